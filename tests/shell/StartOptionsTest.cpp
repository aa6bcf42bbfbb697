// qxtool's command line as a privileged process reads it.

#include "platform/PortIO.h"
#include "shell/ProgramStart.h"

#include <gtest/gtest.h>

namespace {

// Qt takes a plugin folder from the command line; with raised privileges it would load the
// caller's code, so the option is refused there and only there.
TEST(StartOptions, APrivilegedProgramTakesNoPluginFolder)
{
    const QStringList arguments{"qxtool", "-platformpluginpath", "/tmp/plugins", "--simulate"};
    for (const bool raised : {false, true}) {
        SCOPED_TRACE(raised);
        qx::SetRaisedPrivilegesForTesting(raised);
        StartOptions options;
        QString error;
        EXPECT_EQ(ParseStartOptions(arguments, options, error), !raised);
        EXPECT_EQ(error.contains(QStringLiteral("lädt keine Plugins aus -platformpluginpath")), raised)
            << error.toStdString();
    }
    qx::SetRaisedPrivilegesForTesting(std::nullopt);
}

} // namespace
