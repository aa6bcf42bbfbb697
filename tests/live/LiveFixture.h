/*
 * Builds the main window on a simulated port with its settings in a temporary folder, and gives
 * tests the means to connect, to activate the window and to read what the device received. Connect
 * comes first, since it runs the first poll and then empties the device's frame list. TakeCommands
 * and TakeFrames both empty that same list, so a frame seen by one is gone for the other.
 * WriteWord and StoreWiper compute the command bytes to compare with.
 */
#pragma once

#include "SimPort.h"

#include "link/QXSendReceiveUtil.h"
#include "params/AGCUnit.h"
#include "params/AbsorberStatusUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/AbsorberwirkungUnit.h"
#include "params/AusgangsbereichUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/ElectretUnit.h"
#include "params/GalaAnhebungUnit.h"
#include "params/GalaBereichUnit.h"
#include "params/GalaDelayUnit.h"
#include "params/GalaKopplungUnit.h"
#include "params/GalaProzentUnit.h"
#include "params/HochpassUnit.h"
#include "params/LabelUnit.h"
#include "params/MikroAuswahlUnit.h"
#include "params/MultiFuncUnit.h"
#include "params/NormpegelUnit.h"
#include "params/PegelBereichUnit.h"
#include "params/RadioButtonUnit.h"
#include "params/ReglerInputUnit.h"
#include "params/ReglerOutputUnit.h"
#include "params/SchiebereglerUnit.h"
#include "params/TiefpassUnit.h"
#include "params/VoxDelayUnit.h"
#include "params/VoxSenseUnit.h"
#include "params/VoxStatusUnit.h"
#include "params/VoxUnit.h"
#include "params/WriteXFRDelaydUnit.h"
#include "params/ZusatzFunktionUnit.h"
#include "platform/MaskEdit.h"
#include "platform/MessageScript.h"
#include "shell/Globals.h"
#include "shell/MainUnit.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace qxtest {

// The whole program on the simulated device: main window, areas, dispatcher, link.
class LiveTest : public ::testing::Test {
protected:
    LiveTest()
    {
        // Set before the window is built, so that paths derived from these variables during its
        // construction lie in the temporary folder.
        qputenv("APPDATA", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        window = std::make_unique<TMainForm>(
            TMainForm::Environment{&port, &port.Clock(), nullptr, dir.filePath("Qxsetup.Ini")});
    }

    void Connect()
    {
        window->Timer1Timer();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(window->AlleWerteEingelesen());
        port.Device().ClearAcceptedFrames();
    }

    // Command bytes of the frames the device took since the last look.
    std::vector<int> TakeCommands()
    {
        std::vector<int> commands;
        for (const auto& frame : port.Device().AcceptedFrames())
            commands.push_back(frame.command);
        port.Device().ClearAcceptedFrames();
        return commands;
    }

    void Activate()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Members are destroyed in reverse order: the window goes before the port and clock it points
    // to, and the folder goes last.
    QTemporaryDir dir;
    SimPort port;
    qx::MessageScript script;
    std::unique_ptr<TMainForm> window;
};

// Write commands: type 3 for a status word at (poti, reg), type 4 for a permanent store.
constexpr int WriteWord(int poti, int reg)
{
    // The potentiometer starts at bit 6 and the register at bit 4: (1, 1) gives 64 + 16 + 3 = 83,
    // or 0x53.
    return poti * 64 + reg * 16 + 3;
}
constexpr int StoreWiper(int poti)
{
    // Potentiometer 2 gives 2 * 64 + 4 = 132.
    return poti * 64 + 4;
}

// Command and value of the frames the device took since the last look.
using Frames = std::vector<std::pair<int, int>>;
// Use this instead of TakeCommands when the value sent matters as well as the order.
inline Frames TakeFrames(SimPort& port)
{
    Frames frames;
    for (const auto& frame : port.Device().AcceptedFrames())
        frames.emplace_back(frame.command, frame.value);
    port.Device().ClearAcceptedFrames();
    return frames;
}

} // namespace qxtest
