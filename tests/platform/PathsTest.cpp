/*
 * Runs the folder functions under controlled environments and compares the paths they give. Each
 * case starts from the same base, with all listed variables unset except HOME and TMPDIR, and then
 * applies its own changes on top. A guard created in every round saves the real environment first
 * and restores it at the end of the round, so no case sees the settings of another. The folders
 * are held as functions and called only once the environment is in place.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Both the guard and the clearing loop go by this list. A variable that a case sets but that is
// missing here would stay set for the following cases.
const char* const kVariables[] = {"APPDATA",         "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                  "XDG_RUNTIME_DIR", "HOME",          "TMPDIR"};

// Puts the environment back as it was, whatever a case set.
class EnvironmentGuard {
public:
    EnvironmentGuard()
    {
        // An absent variable is saved as nullopt and an empty one as an empty value, because the
        // two must be told apart when they are restored.
        for (const char* name : kVariables)
            saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                          ? std::optional<QByteArray>(qgetenv(name))
                                          : std::nullopt);
    }
    ~EnvironmentGuard()
    {
        for (const auto& [name, value] : saved_)
            value ? qputenv(name, *value) : qunsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// One environment and the folder expected from it. The pairs are changes to the common base, so an
// empty list means HOME is /home/u and no APPDATA or XDG variable is set.
struct PathCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> environment; // null value: unset
    std::function<QString()> folder;
    QString expected; // "<tmp>" stands for the test's temp folder
};

TEST(Paths, FoldersFollowTheEnvironment)
{
    const std::vector<PathCase> cases = {
        {"APPDATA wins",
         {{"APPDATA", "/win/appdata"}, {"XDG_DATA_HOME", "/xdg/data"}},
         qx::AppDataFolderPath,
         "/win/appdata/Quietrix"},
        {"APPDATA with a trailing slash",
         {{"APPDATA", "/win/appdata/"}},
         qx::AppDataFolderPath,
         "/win/appdata/Quietrix"},
        {"empty APPDATA counts as unset",
         {{"APPDATA", ""}, {"XDG_DATA_HOME", "/xdg/data"}},
         qx::AppDataFolderPath,
         "/xdg/data/Quietrix"},
        {"data default", {}, qx::AppDataFolderPath, "/home/u/.local/share/Quietrix"},
        {"config from XDG", {{"XDG_CONFIG_HOME", "/xdg/config"}}, qx::ConfigFolderPath, "/xdg/config"},
        {"config default", {{"XDG_CONFIG_HOME", ""}}, qx::ConfigFolderPath, "/home/u/.config"},
        {"state from XDG", {{"XDG_STATE_HOME", "/xdg/state"}}, qx::StateFolderPath, "/xdg/state/qxtool"},
        {"state default", {{"XDG_STATE_HOME", ""}}, qx::StateFolderPath, "/home/u/.local/state/qxtool"},
        // Without a home nothing is made below the root.
        {"no home, no data folder", {{"HOME", nullptr}}, qx::AppDataFolderPath, ""},
        {"the root is no home", {{"HOME", "/"}}, qx::AppDataFolderPath, ""},
        {"no home, no settings folder", {{"HOME", nullptr}}, qx::ConfigFolderPath, ""},
        {"no home, no state folder", {{"HOME", ""}}, qx::StateFolderPath, ""},
        {"APPDATA needs no home",
         {{"HOME", nullptr}, {"APPDATA", "/win/appdata"}},
         qx::AppDataFolderPath,
         "/win/appdata/Quietrix"},
        {"a relative XDG folder is ignored",
         {{"XDG_DATA_HOME", "rel/data"}},
         qx::AppDataFolderPath,
         "/home/u/.local/share/Quietrix"},
        {"runtime from XDG",
         {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
         qx::RuntimeFolderPath,
         "/run/user/1000"},
        // Another user's lock under a shared name would keep this user's program from starting.
        {"runtime falls back to the user's folder in temp",
         {{"XDG_RUNTIME_DIR", ""}},
         qx::RuntimeFolderPath,
         "<tmp>/qxtool-<uid>"},
    };

    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Links in the temp path are resolved once, so TMPDIR and the expected text use the same
    // spelling.
    const QString tempFolder = QDir(temp.path()).canonicalPath();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be created before anything is unset, since it saves what it finds at that moment.
        EnvironmentGuard guard;
        for (const char* name : kVariables)
            qunsetenv(name);
        qputenv("HOME", "/home/u");
        qputenv("TMPDIR", tempFolder.toLocal8Bit());
        // Applied after the base values, so a case can replace HOME or, with a null value, take it
        // away again.
        for (const auto& [name, value] : c.environment)
            value ? qputenv(name, value) : qunsetenv(name);

        // Works on a copy because replace() changes the string in place. With user id 1000 and a
        // temp folder /tmp/x, "<tmp>/qxtool-<uid>" becomes /tmp/x/qxtool-1000.
        EXPECT_EQ(c.folder(), QString(c.expected)
                                  .replace(QStringLiteral("<tmp>"), tempFolder)
                                  .replace(QStringLiteral("<uid>"), QString::number(::getuid())));
    }
}

} // namespace
