// How the window's images reach an X server.

#include "platform/WindowImages.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// Each test starts with the variable unset and gives the user's value back afterwards, since the
// environment belongs to the whole test process.
class WindowImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set and empty differ from unset, and qgetenv returns an empty array for both, so the
        // flag is kept apart.
        wasSet_ = qEnvironmentVariableIsSet(kName);
        was_ = qgetenv(kName);
        qunsetenv(kName);
    }
    void TearDown() override
    {
        if (wasSet_)
            qputenv(kName, was_);
        else
            qunsetenv(kName);
    }

    static constexpr const char* kName = "QT_XCB_NO_MITSHM";

private:
    bool wasSet_ = false;
    QByteArray was_;
};

TEST_F(WindowImages, GoOverTheConnectionWhileChosenUnlessTheUserChoseOtherwise)
{
    {
        const qx::WindowImagesOverTheConnection choice;
        EXPECT_EQ(qgetenv(kName), "1");
    }
    EXPECT_FALSE(qEnvironmentVariableIsSet(kName)) << "programs started later get the environment as it was";

    // A value that is already there wins, and must outlive the object too.
    qputenv(kName, QByteArray("0"));
    {
        const qx::WindowImagesOverTheConnection choice;
        EXPECT_EQ(qgetenv(kName), "0");
    }
    EXPECT_EQ(qgetenv(kName), "0");
}

} // namespace
