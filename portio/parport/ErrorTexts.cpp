/*
 * Words port failures in two parallel forms: texts gives German sentences for the user, faults
 * gives lines that FaultLine builds from a code and named facts. Callers pass a positive errno.
 * Functions of the same name in both namespaces sort it into the same groups, so a new case has to
 * be added on both sides. Hex and PortsFact also serve the diagnosis, which keeps addresses and
 * port lists in one spelling.
 */
#include "ErrorTexts.h"

#include "protocol/PortFindings.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace qxparport::texts {

namespace {

std::string SystemMessage(int error)
{
    return std::generic_category().message(error);
}

// Listing what the kernel does know turns a wrong base in the settings into an obvious fix.
std::string AfterMissingPort(const std::string& procRoot, const std::vector<Parport>& present)
{
    // Carries on the caller's sentence, hence the leading space and bracket.
    std::string text = " (" + procRoot + ").";
    if (present.empty())
        return text + " Ist das Modul parport_pc geladen? Abhilfe: sudo modprobe parport_pc.";
    text += " Vorhanden:";
    // Ports 0 and 1 at 0x378 and 0x278 give " parport0 (0x0378), parport1 (0x0278)" after the
    // colon.
    for (std::size_t i = 0; i < present.size(); ++i) {
        text += (i == 0 ? " parport" : ", parport") + std::to_string(present[i].number) + " (" +
                Hex(present[i].base) + ")";
    }
    return text + ". Bitte die Basisadresse in den Einstellungen prüfen.";
}

// The holder is not known here, so the text names both possibilities, another program and the
// printer driver lp.
std::string Busy(const std::string& path)
{
    return path + " wird von einem anderen Programm benutzt (oder vom Druckertreiber lp). "
                  "Abhilfe: das andere Programm beenden bzw. den Druckertreiber entladen (sudo rmmod lp).";
}

} // namespace

// Pads to four upper-case digits, so 0x378 becomes "0x0378". Six characters and the terminator fit
// the buffer for the whole 16-bit range.
std::string Hex(std::uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

std::string NoPortWithBase(std::uint16_t base, const std::string& procRoot,
                           const std::vector<Parport>& present)
{
    return "Keine Parallelschnittstelle mit der Basisadresse " + Hex(base) + " gefunden" +
           AfterMissingPort(procRoot, present);
}

std::string NoPortForAddress(std::uint16_t address, const std::string& procRoot,
                             const std::vector<Parport>& present)
{
    return "Keine Parallelschnittstelle mit der Registeradresse " + Hex(address) + " gefunden" +
           AfterMissingPort(procRoot, present);
}

std::string OpenFailed(const std::string& path, int error)
{
    switch (error) {
    case ENOENT:
        return "Die Gerätedatei " + path + " fehlt. Abhilfe: das Modul ppdev laden (sudo modprobe ppdev).";
    // The path is there but no driver answers behind it, so the remedy is the same as for a
    // missing file.
    case ENXIO:
    case ENODEV:
        return "Für " + path +
               " ist kein Treiber geladen. Abhilfe: das Modul ppdev laden (sudo modprobe ppdev).";
    case EACCES:
    case EPERM:
        return "Keine Berechtigung für " + path +
               ". Abhilfe: Benutzer in die Gruppe lp aufnehmen "
               "(sudo usermod -aG lp $USER) und neu anmelden.";
    case EBUSY: return Busy(path);
    default: return path + " kann nicht geöffnet werden: " + SystemMessage(error) + ".";
    }
}

std::string ClaimFailed(const std::string& path, int error)
{
    // ppdev refuses an exclusive claim with ENXIO while another driver has the port registered.
    if (error == EBUSY || error == ENXIO)
        return Busy(path);
    return path + " kann nicht belegt werden: " + SystemMessage(error) + ".";
}

// portName lands in the middle of the sentence, so it has to fit there, as DirectPort's "die
// Adresse 0x0378 (direkter Zugriff)" does.
std::string AccessFailed(const std::string& portName, int error)
{
    return "Zugriff auf " + portName + " fehlgeschlagen: " + SystemMessage(error) + ".";
}

std::string DirectRefused(std::uint16_t base, int error)
{
    // First and last of the three registers: base 0x0378 gives 0x0378–0x037A. The sum is an int,
    // so the cast brings it back to the 16 bits Hex takes.
    const std::string range = Hex(base) + "–" + Hex(static_cast<std::uint16_t>(base + 2));
    if (error == ENOSYS)
        return "Direkter Portzugriff (QX_PORTIO_DIRECT=1) ist auf dieser Rechnerarchitektur nicht möglich.";
    if (error == EPERM || error == EACCES)
        return "Direkter Portzugriff auf " + range +
               " verweigert: er braucht Root-Rechte (ein Programm "
               "mit Fähigkeiten wie CAP_SYS_RAWIO liest QX_PORTIO_DIRECT nicht); bei aktivem "
               "Secure Boot sperrt der Kernel ihn ganz. Ohne QX_PORTIO_DIRECT=1 wird /dev/parportN benutzt.";
    return "Direkter Portzugriff auf " + range + " nicht möglich: " + SystemMessage(error) + ".";
}

} // namespace qxparport::texts

namespace qxparport::faults {

namespace {

using PortFindings::FaultLine;

std::string Errno(int error)
{
    return std::to_string(error);
}

} // namespace

// Ports 0 and 1 at 0x378 and 0x278 give "0:0x0378,1:0x0278". An empty list gives an empty string,
// which still goes into the fault line as a fact.
std::string PortsFact(const std::vector<Parport>& ports)
{
    std::string text;
    // append() rather than operator+ on temporaries: GCC 12's optimiser reports a false
    // -Wrestrict on the latter.
    for (const Parport& port : ports) {
        if (!text.empty())
            text.append(",");
        text.append(std::to_string(port.number)).append(":").append(texts::Hex(port.base));
    }
    return text;
}

std::string NoPortWithBase(std::uint16_t base, const std::string& procRoot,
                           const std::vector<Parport>& present)
{
    return FaultLine("base-missing",
                     {{"base", texts::Hex(base)}, {"proc", procRoot}, {"ports", PortsFact(present)}});
}

std::string NoPortForAddress(std::uint16_t address, const std::string& procRoot,
                             const std::vector<Parport>& present)
{
    return FaultLine("address-missing",
                     {{"address", texts::Hex(address)}, {"proc", procRoot}, {"ports", PortsFact(present)}});
}

// member separates two remedies for a refused file: "user" gives node-relogin, any other value
// node-denied. group and member go unused for the other errors.
std::string OpenFailed(const std::string& path, int error, const std::string& group,
                       const std::string& member)
{
    switch (error) {
    case ENOENT: return FaultLine("node-missing", {{"node", path}});
    case ENXIO:
    case ENODEV: return FaultLine("node-no-driver", {{"node", path}});
    case EACCES:
    case EPERM:
        return FaultLine(member == "user" ? "node-relogin" : "node-denied",
                         {{"node", path}, {"group", group}});
    // The error alone does not tell who has the port, so the holder stays empty.
    case EBUSY: return FaultLine("claim-busy", {{"node", path}, {"holder", ""}});
    default: return FaultLine("open-failed", {{"node", path}, {"errno", Errno(error)}});
    }
}

// ENXIO counts as busy, as in texts::ClaimFailed. The holder "lp" gets a code of its own; another
// name, or none, travels as the holder fact.
std::string ClaimFailed(const std::string& path, int error, const std::string& holder)
{
    if (error == EBUSY || error == ENXIO)
        return holder == "lp" ? FaultLine("claim-lp", {{"node", path}})
                              : FaultLine("claim-busy", {{"node", path}, {"holder", holder}});
    return FaultLine("claim-failed", {{"node", path}, {"errno", Errno(error)}});
}

std::string AccessFailed(const std::string& portName, int error)
{
    return FaultLine("access-failed", {{"node", portName}, {"errno", Errno(error)}});
}

// Uses the same codes and errno groups as the direct check in Diagnosis.cpp; changing one without
// the other would give the same refusal two names.
std::string DirectRefused(std::uint16_t base, int error)
{
    if (error == ENOSYS)
        return FaultLine("direct-unsupported", {{"base", texts::Hex(base)}});
    if (error == EPERM || error == EACCES)
        return FaultLine("direct-denied", {{"base", texts::Hex(base)}});
    return FaultLine("direct-failed", {{"base", texts::Hex(base)}, {"errno", Errno(error)}});
}

} // namespace qxparport::faults
