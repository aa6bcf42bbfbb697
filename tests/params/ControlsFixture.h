#pragma once

#include "WeicheStub.h"

#include "model/DeviceModel.h"
#include "params/AreaModel.h"
#include "params/WeichenUnit.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A window to put controls on, the model they show (handed to the window as their area) and the
// recording dispatcher behind them; the program-wide instances are cleared again after each test.
class ControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Weiche = &weiche_;
        Model = &model_;
        SetAreaModel(window_, &model_);
        model_.AllButtons(true);
        weichestub::Calls().clear();
        window_.resize(920, 640);
    }

    void TearDown() override
    {
        Weiche = nullptr;
        Model = nullptr;
        Eingangsbereich = nullptr;
        Absorberbereich = nullptr;
        Ausgangsbereich = nullptr;
        GALAbereich = nullptr;
        weichestub::Calls().clear();
    }

    // The handler calls since the last look.
    static std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls = std::move(weichestub::Calls());
        weichestub::Calls().clear();
        return calls;
    }

    // Keyboard focus needs an active window.
    void Activate()
    {
        window_.show();
        QApplication::setActiveWindow(&window_);
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    TWeiche weiche_;
    qxmodel::DeviceModel model_;
    QWidget window_;
};
