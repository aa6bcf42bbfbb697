/*
 * Chooses a port-I/O library, loads it and passes port accesses on to it. ResolvePortIOLibrary
 * turns the request into an ordered list of files or a refusal, and whether the process is
 * privileged decides which sources and folders count. Load opens a file from that list and looks
 * up its functions, of which only the read and the write are required. The resulting object owns
 * the library handle, so the function pointers hold exactly as long as it lives.
 */
#include "PortIO.h"

#include "platform/PortWords.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QString>

#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace qx {

namespace {

// Asks the kernel for the running file, so neither the working directory nor argv[0] matters. An
// empty path on failure makes CandidatesFor skip the folders around the program.
std::filesystem::path ExecutableFolder()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return exe.parent_path();
}

// Three states: empty asks the kernel, while a stored true or false overrides it.
std::optional<bool> g_raisedForTesting;

// A name the installed folder can hold and nothing else: no path, no "..", no hidden file.
bool IsPlainName(const std::string& name)
{
    // The empty test must come first, since front() needs a character. "sim" passes, "../sim"
    // fails on its first character, and "a..b" gets as far as the last test and fails there.
    return !name.empty() && name.front() != '.' && name.front() != '-' &&
           std::all_of(name.begin(), name.end(),
                       [](char c) {
                           // Spelled-out ASCII ranges keep the locale from letting other letters
                           // in.
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
                       }) &&
           name.find("..") == std::string::npos;
}

// For "sim" and a program in /opt/x/bin the order is /opt/x/bin/libqxportio_sim.so,
// /opt/x/lib/qxtool/libqxportio_sim.so, then the build-time folder. With raised privileges and no
// build-time folder defined the list is empty, and Load reports that nothing was found.
std::vector<std::string> CandidatesFor(const std::string& name, bool raised)
{
    const std::string file = PortIOLibrary::FileNameFor(name);
    std::vector<std::string> result;
    // A privileged program may have been hard-linked into a folder its caller owns: only the
    // folder fixed at build time is trusted then.
    if (!raised) {
        if (const auto exeDir = ExecutableFolder(); !exeDir.empty()) {
            result.push_back((exeDir / file).string());
            result.push_back((exeDir.parent_path() / "lib" / "qxtool" / file).string());
        }
    }
#ifdef QX_PORTIO_INSTALL_DIR
    result.push_back((std::filesystem::path(QX_PORTIO_INSTALL_DIR) / file).string());
#endif
    return result;
}

} // namespace

bool RunsWithRaisedPrivileges()
{
    if (g_raisedForTesting)
        return *g_raisedForTesting;
    return ::getauxval(AT_SECURE) != 0;
}

void SetRaisedPrivilegesForTesting(std::optional<bool> raised)
{
    g_raisedForTesting = raised;
}

std::string PortIOResolution::WouldLoad() const
{
    for (const auto& candidate : candidates) {
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec))
            return candidate;
    }
    return {};
}

// Settles the request first, then the files for it. With QX_PORTIO=sim and no command line, a
// normal process gets "sim" from Environment; a privileged one gets "parport" from Default, plus
// the notice.
PortIOResolution ResolvePortIOLibrary(const std::string& commandLine)
{
    PortIOResolution choice;
    choice.raisedPrivileges = RunsWithRaisedPrivileges();
    const char* environment = std::getenv("QX_PORTIO");
    // A variable that is set but empty counts as not set, so it neither chooses a library nor
    // causes a notice.
    const bool environmentSet = environment && *environment;
    if (!commandLine.empty()) {
        choice.request = commandLine;
        choice.source = PortIOSource::CommandLine;
    } else if (environmentSet && !choice.raisedPrivileges) {
        choice.request = environment;
        choice.source = PortIOSource::Environment;
    } else {
        choice.request = "parport";
    }
    if (environmentSet && choice.raisedPrivileges)
        choice.notice = QCoreApplication::translate(
                            "PortIOLibrary", "Das Programm läuft mit erhöhten Rechten: QX_PORTIO wird nicht "
                                             "beachtet.")
                            .toStdString();

    // A path is the only candidate, with no search elsewhere. In a privileged process it falls
    // through to the next test, which refuses it because of its slash.
    if (!choice.raisedPrivileges && choice.request.find('/') != std::string::npos) {
        choice.candidates.push_back(choice.request);
        return choice;
    }
    if (choice.raisedPrivileges && !IsPlainName(choice.request)) {
        choice.refusal = QCoreApplication::translate(
                             "PortIOLibrary",
                             "Das Programm läuft mit erhöhten Rechten (setuid, setgid oder Fähigkeiten wie "
                             "CAP_SYS_RAWIO): es lädt nur eine installierte Port-Bibliothek über ihren Namen "
                             "(parport, sim), nicht \"%1\".")
                             .arg(QString::fromStdString(choice.request))
                             .toStdString();
        return choice;
    }
    choice.candidates = CandidatesFor(choice.request, choice.raisedPrivileges);
    return choice;
}

std::string PortIOLibrary::FileNameFor(const std::string& name)
{
    return "libqxportio_" + name + ".so";
}

namespace {

// Which library was loaded from where, and what it says when a base address is chosen.
Q_LOGGING_CATEGORY(lcPortio, "qx.portio", QtWarningMsg)

} // namespace

std::unique_ptr<PortIOLibrary> PortIOLibrary::Load(const std::string& nameOrPath, std::string& error)
{
    // Stopped here because the resolver reads an empty string as "no command line" and would go on
    // to the environment or the default.
    if (nameOrPath.empty()) {
        error = QCoreApplication::translate("PortIOLibrary", "Es wurde keine Port-Bibliothek angegeben.")
                    .toStdString();
        return nullptr;
    }
    return Load(ResolvePortIOLibrary(nameOrPath), error);
}

std::unique_ptr<PortIOLibrary> PortIOLibrary::Load(const PortIOResolution& choice, std::string& error)
{
    error.clear();
    if (!choice.refusal.empty()) {
        error = choice.refusal;
        return nullptr;
    }
    const std::string& nameOrPath = choice.request;
    const auto& candidates = choice.candidates;

    void* handle = nullptr;
    std::string path;
    std::string lastDlError;
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec))
            continue;
        // RTLD_NOW resolves the library's functions at once, so a missing one fails here and not
        // in the middle of a port access; RTLD_LOCAL keeps its symbols out of libraries loaded
        // later. A file that exists but does not open lets the search go on.
        handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) {
            path = candidate;
            break;
        }
        // Fetched right after the failed dlopen, because later dl calls replace the message; the
        // copy keeps the reason of the last file that failed.
        const char* e = dlerror();
        lastDlError = e ? e : "";
    }

    if (!handle) {
        QString text = QCoreApplication::translate("PortIOLibrary",
                                                   "Die Port-Bibliothek \"%1\" konnte nicht geladen werden")
                           .arg(QString::fromStdString(nameOrPath));
        // The loader's own reason comes first, as it means a file was there. The other branches
        // cover the case that no candidate existed and say where the search went.
        if (!lastDlError.empty())
            text += QStringLiteral(": ") + QString::fromStdString(lastDlError);
        else if (choice.raisedPrivileges)
            text +=
                QCoreApplication::translate("PortIOLibrary", " (gesucht nur im installierten Ordner %1, da "
                                                             "das Programm mit erhöhten Rechten läuft)")
                    .arg(QString::fromStdString(
                        std::filesystem::path(candidates.empty() ? std::string() : candidates.back())
                            .parent_path()
                            .string()));
        else if (nameOrPath.find('/') == std::string::npos)
            text += QCoreApplication::translate("PortIOLibrary",
                                                " (gesucht: %1 neben dem Programm und in lib/qxtool)")
                        .arg(QString::fromStdString(FileNameFor(nameOrPath)));
        else
            text += QCoreApplication::translate("PortIOLibrary", " (Datei nicht gefunden)");
        error = (text + QLatin1Char('.')).toStdString();
        qCDebug(lcPortio).noquote() << QString::fromStdString(error);
        return nullptr;
    }
    qCDebug(lcPortio).noquote() << QStringLiteral("loaded %1").arg(QString::fromStdString(path));

    std::unique_ptr<PortIOLibrary> lib(new PortIOLibrary);
    // From here the object owns the handle, so the early return below also closes the library.
    lib->handle_ = handle;
    lib->path_ = path;
    // dlsym gives null for a name the library does not export. The optional pointers may stay
    // null, and each method that uses one tests it first.
    lib->inp_ = reinterpret_cast<InpFn>(dlsym(handle, kInpSymbol));
    lib->out_ = reinterpret_cast<OutFn>(dlsym(handle, kOutSymbol));
    lib->select_ = reinterpret_cast<SelectFn>(dlsym(handle, kSelectSymbol));
    lib->lastError_ = reinterpret_cast<LastErrorFn>(dlsym(handle, kLastErrorSymbol));
    lib->portList_ = reinterpret_cast<PortListFn>(dlsym(handle, kPortListSymbol));
    lib->lastFault_ = reinterpret_cast<LastErrorFn>(dlsym(handle, kLastFaultSymbol));
    lib->diagnose_ = reinterpret_cast<DiagnoseFn>(dlsym(handle, kDiagnoseSymbol));
    if (!lib->inp_ || !lib->out_) {
        error = QCoreApplication::translate(
                    "PortIOLibrary", "Die Port-Bibliothek \"%1\" ist unbrauchbar: ihr fehlt die Funktion %2.")
                    .arg(QString::fromStdString(path), QLatin1String(!lib->inp_ ? kInpSymbol : kOutSymbol))
                    .toStdString();
        return nullptr;
    }
    return lib;
}

PortIOLibrary::~PortIOLibrary()
{
    if (handle_)
        dlclose(handle_);
}

// Needs no null test, as Load hands out no object without both inp_ and out_.
std::uint8_t PortIOLibrary::Inp32(std::uint16_t address)
{
    return inp_(address);
}

void PortIOLibrary::Out32(std::uint16_t address, std::uint8_t value)
{
    out_(address, value);
}

int PortIOLibrary::SelectBase(std::uint16_t base)
{
    // A library without this function counts as usable at every base, and selectResult_ keeps its
    // initial 0.
    if (!select_)
        return 0;
    selectResult_ = select_(base);
    // The base is padded to four hex digits, so 0x378 is logged as "0378". LastError is asked only
    // after a nonzero result.
    qCDebug(lcPortio).noquote() << QStringLiteral("base %1: %2")
                                       .arg(base, 4, 16, QLatin1Char('0'))
                                       .arg(selectResult_ == 0 ? QStringLiteral("usable")
                                                               : QStringLiteral("%1 (%2)")
                                                                     .arg(QString::fromStdString(LastError()))
                                                                     .arg(selectResult_));
    return selectResult_;
}

std::string PortIOLibrary::LastError() const
{
    // The library's reasons as codes are worded here, in the user's language; its own text is
    // for a library that gives none.
    if (lastFault_) {
        // Null or empty codes do not yet mean that all is well: the library's own text is still
        // asked below.
        const char* fault = lastFault_();
        if (fault && *fault)
            return WordFault(fault).toStdString();
    }
    if (!lastError_)
        return {};
    // Copied into a string because the library's text is valid only until the next call into it.
    const char* text = lastError_();
    return text ? std::string(text) : std::string();
}

std::optional<std::string> PortIOLibrary::Diagnose(std::uint16_t base)
{
    if (!diagnose_)
        return std::nullopt;
    // Keeps two cases apart: nullopt means the library has no such function, an empty string that
    // it was asked and gave no text.
    const char* text = diagnose_(base);
    return text ? std::string(text) : std::string();
}

std::optional<std::string> PortIOLibrary::PresentPorts() const
{
    if (!portList_)
        return std::nullopt;
    // As in Diagnose, a null text becomes an empty string, which callers read as a machine without
    // ports, not as a library that cannot tell.
    const char* text = portList_();
    return text ? std::string(text) : std::string();
}

} // namespace qx
