// Widgets need one QApplication for the whole run; it must be gone before main returns.
#include "OffscreenScreens.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtApplicationEnvironment final : public testing::Environment {
public:
    void SetUp() override
    {
        // The offscreen platform's own screen (800 x 800) is narrower than the main window; the
        // tests' screen is a desktop's that holds it, as the program's pictures are made on.
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
            screens_ = qxtest::UseOffscreenScreens({{QStringLiteral("desktop"), QRect(0, 0, 1280, 1024)}});
        static int argc = 1;
        static char name[] = "qxtests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<qxtest::OffscreenScreens> screens_;
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
