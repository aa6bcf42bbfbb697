#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qx {

// The two register operations the device link needs. Everything that touches a port goes
// through this: the loaded library in the program, the simulated device in tests.
class IPortIO {
public:
    virtual ~IPortIO() = default;
    virtual std::uint8_t Inp32(std::uint16_t address) = 0;
    virtual void Out32(std::uint16_t address, std::uint8_t value) = 0;
    // Tells the library which base address the link uses now. Optional for a library; the
    // program calls it whenever it (re)derives its register addresses. 0 when the port is
    // usable there, else a negative errno: -EBUSY another program holds it, -EACCES no
    // permission, -ENOENT no port at that address, ...
    virtual int SelectBase(std::uint16_t /*base*/) { return 0; }
    // What the last SelectBase gave, for whoever decides later how to end.
    virtual int SelectResult() const { return 0; }
    // A text describing why the port cannot be used, empty while all is well; in the user's
    // language where the library gives its reasons as codes.
    virtual std::string LastError() const { return {}; }
    // The ports this machine has, e.g. "0378 (/dev/parport0), D010 (/dev/parport1)", empty
    // when it has none; nothing when the library cannot tell.
    virtual std::optional<std::string> PresentPorts() const { return std::nullopt; }
    // What the library finds between the program and the port at base, as lines of
    // protocol/PortFindings.h; nothing when the library cannot tell.
    virtual std::optional<std::string> Diagnose(std::uint16_t /*base*/) { return std::nullopt; }
};

// The names of the exported C functions of a port-I/O library.
//   required: unsigned char Inp32(unsigned short); void Out32(unsigned short, unsigned char);
//   optional: int QxPortSelect(unsigned short base);      0 when the port is usable, else a
//                                                         negative errno (-EBUSY: in use)
//             const char* QxPortLastError(void);          UTF-8, empty or null when fine
//             const char* QxPortList(void);               UTF-8, the present ports as above
//             const char* QxPortLastFault(void);          the reason of QxPortLastError as codes
//                                                         and facts, one line each (see
//                                                         protocol/PortFindings.h); empty when fine
//             const char* QxPortDiagnose(unsigned short base);
//                                                         everything between the program and the
//                                                         port at base, one finding a line with
//                                                         its state; selects base first
// Each text stays valid until the next call into the library.
inline constexpr const char* kInpSymbol = "Inp32";
inline constexpr const char* kOutSymbol = "Out32";
inline constexpr const char* kSelectSymbol = "QxPortSelect";
inline constexpr const char* kLastErrorSymbol = "QxPortLastError";
inline constexpr const char* kPortListSymbol = "QxPortList";
inline constexpr const char* kLastFaultSymbol = "QxPortLastFault";
inline constexpr const char* kDiagnoseSymbol = "QxPortDiagnose";

// Whether this process runs with raised privileges (setuid, setgid or file capabilities such
// as CAP_SYS_RAWIO), as glibc decides for secure_getenv: the kernel's AT_SECURE.
bool RunsWithRaisedPrivileges();
// Tests play a privileged process without being root; nullopt gives the decision back.
void SetRaisedPrivilegesForTesting(std::optional<bool> raised);

// Where the name of the library came from.
enum class PortIOSource { Default, CommandLine, Environment };

// Which library a run loads and from where. One rule for qxtool, qxctl and whatever reports
// on them: a request from the command line wins over QX_PORTIO, which wins over "parport".
// A process with raised privileges reads no QX_PORTIO and loads a library only by its name
// from the installed library folder: a path, or a file beside a program that was linked or
// copied into someone's folder, would run that person's code with the process's rights.
struct PortIOResolution {
    std::string request; // the NAME or PATH asked for
    PortIOSource source = PortIOSource::Default;
    bool raisedPrivileges = false;
    // The files tried in order; the first that exists is loaded.
    std::vector<std::string> candidates;
    // Not empty: nothing is loaded, and this German text says why.
    std::string refusal;
    // Not empty: a German note that a setting of the environment was not followed.
    std::string notice;

    // The file the loader would open, empty when none of the candidates exists.
    std::string WouldLoad() const;
};

// commandLine: the value of --portio ("sim" for --simulate), empty when none was given.
PortIOResolution ResolvePortIOLibrary(const std::string& commandLine);

// A port-I/O library loaded with dlopen at start.
class PortIOLibrary final : public IPortIO {
public:
    ~PortIOLibrary() override;
    PortIOLibrary(const PortIOLibrary&) = delete;
    PortIOLibrary& operator=(const PortIOLibrary&) = delete;

    // nameOrPath: a path (contains '/') is opened as given; a bare NAME is looked up as
    // libqxportio_NAME.so beside the program and in the installed library folder.
    // On failure returns null and sets error to a German text fit for the user.
    // Loads what ResolvePortIOLibrary(nameOrPath) chooses, so the privilege rule holds here too.
    static std::unique_ptr<PortIOLibrary> Load(const std::string& nameOrPath, std::string& error);
    static std::unique_ptr<PortIOLibrary> Load(const PortIOResolution& choice, std::string& error);

    // The file names tried for NAME, in order.
    static std::string FileNameFor(const std::string& name);

    std::uint8_t Inp32(std::uint16_t address) override;
    void Out32(std::uint16_t address, std::uint8_t value) override;
    int SelectBase(std::uint16_t base) override;
    int SelectResult() const override { return selectResult_; }
    std::string LastError() const override;
    std::optional<std::string> PresentPorts() const override;
    std::optional<std::string> Diagnose(std::uint16_t base) override;

    const std::string& Path() const { return path_; }

private:
    using InpFn = unsigned char (*)(unsigned short);
    using OutFn = void (*)(unsigned short, unsigned char);
    using SelectFn = int (*)(unsigned short);
    using LastErrorFn = const char* (*)();
    using PortListFn = const char* (*)();
    using DiagnoseFn = const char* (*)(unsigned short);

    PortIOLibrary() = default;

    void* handle_ = nullptr;
    InpFn inp_ = nullptr;
    OutFn out_ = nullptr;
    SelectFn select_ = nullptr;
    LastErrorFn lastError_ = nullptr;
    PortListFn portList_ = nullptr;
    LastErrorFn lastFault_ = nullptr;
    DiagnoseFn diagnose_ = nullptr;
    int selectResult_ = 0;
    std::string path_;
};

} // namespace qx
