#include "PortIO.h"

#include "platform/PortWords.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QString>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace qx {

namespace {

std::filesystem::path ExecutableFolder()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return exe.parent_path();
}

std::vector<std::filesystem::path> CandidatesFor(const std::string& name)
{
    const std::string file = PortIOLibrary::FileNameFor(name);
    std::vector<std::filesystem::path> result;
    const auto exeDir = ExecutableFolder();
    if (!exeDir.empty()) {
        result.push_back(exeDir / file);
        result.push_back(exeDir.parent_path() / "lib" / "qxtool" / file);
    }
#ifdef QX_PORTIO_INSTALL_DIR
    result.push_back(std::filesystem::path(QX_PORTIO_INSTALL_DIR) / file);
#endif
    return result;
}

} // namespace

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
    error.clear();
    if (nameOrPath.empty()) {
        error = QCoreApplication::translate("PortIOLibrary", "Es wurde keine Port-Bibliothek angegeben.")
                    .toStdString();
        return nullptr;
    }

    std::vector<std::filesystem::path> candidates;
    if (nameOrPath.find('/') != std::string::npos)
        candidates.emplace_back(nameOrPath);
    else
        candidates = CandidatesFor(nameOrPath);

    void* handle = nullptr;
    std::string path;
    std::string lastDlError;
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec))
            continue;
        handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) {
            path = candidate.string();
            break;
        }
        const char* e = dlerror();
        lastDlError = e ? e : "";
    }

    if (!handle) {
        QString text = QCoreApplication::translate("PortIOLibrary",
                                                   "Die Port-Bibliothek \"%1\" konnte nicht geladen werden")
                           .arg(QString::fromStdString(nameOrPath));
        if (!lastDlError.empty())
            text += QStringLiteral(": ") + QString::fromStdString(lastDlError);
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
    lib->handle_ = handle;
    lib->path_ = path;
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
    if (!select_)
        return 0;
    selectResult_ = select_(base);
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
        const char* fault = lastFault_();
        if (fault && *fault)
            return WordFault(fault).toStdString();
    }
    if (!lastError_)
        return {};
    const char* text = lastError_();
    return text ? std::string(text) : std::string();
}

std::optional<std::string> PortIOLibrary::Diagnose(std::uint16_t base)
{
    if (!diagnose_)
        return std::nullopt;
    const char* text = diagnose_(base);
    return text ? std::string(text) : std::string();
}

std::optional<std::string> PortIOLibrary::PresentPorts() const
{
    if (!portList_)
        return std::nullopt;
    const char* text = portList_();
    return text ? std::string(text) : std::string();
}

} // namespace qx
