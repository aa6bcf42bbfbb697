#include "platform/PortWords.h"

#include <QCoreApplication>
#include <QStringList>


namespace qx {

namespace {

using PortFindings::Finding;
using PortFindings::State;
using enum CheckSection;

// One wording: the code it is for, a fact that must hold for it ("key=value"; an empty value
// means the fact is empty or missing), its section, its text and its fix. {key} stands for a
// fact; the first row that fits wins.
struct Wording {
    const char* code;
    const char* condition;
    CheckSection section;
    const char* text;
    const char* fix;
};

#define QX_W(text) QT_TRANSLATE_NOOP("PortWords", text)

constexpr Wording kWordings[] = {
    // What the program itself finds about the library.
    {"library", nullptr, Library, QX_W("Port-Bibliothek {name}: {path}"), nullptr},
    {"library-silent", nullptr, Library,
     QX_W("Die Port-Bibliothek gibt keine Auskunft über Kernel, Zugriff und Belegung"), nullptr},

    // The parallel-port library.
    {"module", nullptr, Kernel, QX_W("Kernelmodul {name} geladen"), nullptr},
    {"module-missing", nullptr, Kernel, QX_W("Kernelmodul {name} nicht geladen"),
     QX_W("Das Modul laden: sudo modprobe {name}")},
    {"module-unneeded", nullptr, Kernel, QX_W("Kernelmodul {name} nicht geladen (hier nicht nötig)"), nullptr},
    {"ports-none", nullptr, Kernel, QX_W("Der Kernel kennt keine Parallelschnittstelle ({proc})"),
     QX_W("Das Modul parport_pc laden (sudo modprobe parport_pc) und prüfen, ob die Karte erkannt ist.")},
    {"port", nullptr, Kernel, QX_W("parport{number}: Basisadresse {base}, {node}"), nullptr},
    {"base", nullptr, Kernel, QX_W("Die eingestellte Basisadresse {base} ist parport{number} ({node})"), nullptr},
    {"base-missing", "ports=", Kernel,
     QX_W("Keine Parallelschnittstelle mit der Basisadresse {base}: der Kernel kennt keine"),
     QX_W("Das Modul parport_pc laden (sudo modprobe parport_pc).")},
    {"base-missing", nullptr, Kernel,
     QX_W("Keine Parallelschnittstelle mit der Basisadresse {base}; vorhanden: {ports}"),
     QX_W("Die Basisadresse in den Einstellungen auf eine der vorhandenen setzen.")},
    {"address-missing", "ports=", Kernel,
     QX_W("Keine Parallelschnittstelle mit der Registeradresse {address}: der Kernel kennt keine"),
     QX_W("Das Modul parport_pc laden (sudo modprobe parport_pc).")},
    {"address-missing", nullptr, Kernel,
     QX_W("Keine Parallelschnittstelle mit der Registeradresse {address}; vorhanden: {ports}"),
     QX_W("Die Basisadresse in den Einstellungen auf eine der vorhandenen setzen.")},
    {"direct-off", "possible=yes", Access, QX_W("Direkter Portzugriff nicht gewählt (er wäre erlaubt)"), nullptr},
    {"direct-off", nullptr, Access, QX_W("Direkter Portzugriff nicht gewählt (er wäre verweigert)"), nullptr},
    {"direct", nullptr, Access, QX_W("Direkter Portzugriff auf {base} gewählt und erlaubt"), nullptr},
    {"direct-denied", nullptr, Access, QX_W("Direkter Portzugriff auf {base} verweigert"),
     QX_W("Root-Rechte oder die Fähigkeit CAP_SYS_RAWIO geben (sudo setcap cap_sys_rawio+ep <Programm>; bei "
          "Secure Boot sperrt der Kernel ihn ganz) oder ohne QX_PORTIO_DIRECT=1 /dev/parportN benutzen.")},
    {"direct-unsupported", nullptr, Access, QX_W("Direkter Portzugriff ist auf dieser Rechnerarchitektur nicht möglich"),
     QX_W("Ohne QX_PORTIO_DIRECT=1 /dev/parportN benutzen.")},
    {"direct-failed", nullptr, Access, QX_W("Direkter Portzugriff auf {base} nicht möglich: {error}"), nullptr},
    {"node", nullptr, Access, QX_W("{node}: Besitzer {owner}, Gruppe {group}, Rechte {mode}"), nullptr},
    {"node-missing", nullptr, Access, QX_W("Die Gerätedatei {node} fehlt"),
     QX_W("Das Modul ppdev laden: sudo modprobe ppdev")},
    {"node-no-driver", nullptr, Access, QX_W("Für {node} ist kein Treiber geladen"),
     QX_W("Das Modul ppdev laden: sudo modprobe ppdev")},
    {"open", nullptr, Access, QX_W("Dieses Programm darf {node} öffnen"), nullptr},
    {"node-denied", nullptr, Access, QX_W("Keine Berechtigung für {node}: der Benutzer ist nicht in der Gruppe {group}"),
     QX_W("Den Benutzer in die Gruppe {group} aufnehmen (sudo usermod -aG {group} $USER) und neu anmelden.")},
    {"node-relogin", nullptr, Access,
     QX_W("Keine Berechtigung für {node}: der Benutzer ist in der Gruppe {group}, diese Anmeldung aber noch nicht"),
     QX_W("Neu anmelden (oder in diesem Terminal: newgrp {group}).")},
    {"node-mode", nullptr, Access,
     QX_W("Keine Berechtigung für {node}: die Gruppe {group} darf die Datei nicht lesen und schreiben (Rechte {mode})"),
     QX_W("Die Rechte auf 0660 setzen (sudo chmod 0660 {node}) und die udev-Regel der Gerätedatei prüfen.")},
    {"open-failed", nullptr, Access, QX_W("{node} kann nicht geöffnet werden: {error}"), nullptr},
    {"claim", "node=", Claim, QX_W("Belegung nicht geprüft: die Schnittstelle ist nicht erreichbar"), nullptr},
    {"claim", nullptr, Claim, QX_W("{node} ist frei und von diesem Programm belegt"), nullptr},
    {"claim-lp", nullptr, Claim, QX_W("Der Druckertreiber lp hält {node}"),
     QX_W("Den Druckertreiber entladen (sudo rmmod lp) und seinen Eintrag in /etc/modules entfernen.")},
    {"claim-busy", "holder=", Claim,
     QX_W("{node} wird von einem anderen Programm benutzt (welchem, zeigt das System nicht)"),
     QX_W("Das andere Programm beenden bzw. den Druckertreiber entladen (sudo rmmod lp).")},
    {"claim-busy", nullptr, Claim, QX_W("{node} wird von {holder} benutzt"), QX_W("Das andere Programm beenden.")},
    {"claim-failed", nullptr, Claim, QX_W("{node} kann nicht belegt werden: {error}"), nullptr},
    {"access-failed", nullptr, Claim, QX_W("Zugriff auf {node} fehlgeschlagen: {error}"), nullptr},

    // The simulated device's library.
    {"sim", nullptr, Library, QX_W("Simulierter Quietrix an {base}, Zustand in {state}"), nullptr},
    {"sim-base", nullptr, Kernel, QX_W("Die eingestellte Basisadresse {base} ist die des simulierten Quietrix"), nullptr},
    {"sim-base-other", nullptr, Kernel, QX_W("Der simulierte Quietrix sitzt an {sim}, eingestellt ist {base}"),
     QX_W("Die Basisadresse in den Einstellungen auf {sim} setzen.")},
    {"sim-claim", nullptr, Claim, QX_W("Der simulierte Quietrix ist von diesem Programm belegt"), nullptr},
    {"sim-busy", nullptr, Claim,
     QX_W("Der simulierte Quietrix ({state}) wird von einem anderen Programm benutzt"),
     QX_W("Das andere Programm beenden.")},
    {"sim-fault", "name=failstore", Device,
     QX_W("Simulierter Fehler failstore: der Quietrix verweigert das permanente Speichern"),
     QX_W("QX_SIM_FAULTS ohne failstore setzen.")},
    {"sim-fault", "name=novoltage", Device, QX_W("Simulierter Fehler novoltage: der Quietrix hat keine Betriebsspannung"),
     QX_W("QX_SIM_FAULTS ohne novoltage setzen.")},
    {"sim-fault", "name=damage", Device, QX_W("Simulierter Fehler damage: der Quietrix verfälscht Antworten"),
     QX_W("QX_SIM_FAULTS ohne damage setzen.")},
    {"sim-fault", "name=drop", Device, QX_W("Simulierter Fehler drop: der Quietrix lässt Rahmen unbeantwortet"),
     QX_W("QX_SIM_FAULTS ohne drop setzen.")},
    {"sim-fault", nullptr, Device, QX_W("Simulierter Fehler {name} eingeschaltet"),
     QX_W("QX_SIM_FAULTS ohne {name} setzen.")},
    {"sim-faults-unknown", nullptr, Library, QX_W("QX_SIM_FAULTS: unbekannter Fehler {names}"),
     QX_W("Bekannt sind: {known}.")},
    {"sim-base-invalid", nullptr, Library,
     QX_W("QX_SIM_BASE=\"{value}\" ist keine hexadezimale Adresse; der simulierte Quietrix sitzt an {base}"),
     QX_W("QX_SIM_BASE auf eine Adresse wie 378 oder D010 setzen.")},

    // The device and the machine, as the connection check finds them.
    {"presence", nullptr, Device, QX_W("Der Quietrix an {base} antwortet (Strobe/Acknowledge)"), nullptr},
    {"presence-none", nullptr, Device, QX_W("Kein Quietrix an {base}: die Acknowledge-Leitung folgt dem Strobe nicht"),
     QX_W("Kabel, Stromversorgung des Quietrix und Basisadresse prüfen: steckt das Kabel in dieser Schnittstelle?")},
    {"presence-novoltage", nullptr, Device,
     QX_W("Der Quietrix an {base} hat keine Betriebsspannung (Busy-Leitung gesetzt)"),
     QX_W("Die Stromversorgung des Quietrix prüfen.")},
    {"presence-unchecked", nullptr, Device, QX_W("Anwesenheit nicht geprüft: die Schnittstelle ist nicht nutzbar"),
     nullptr},
    {"version", nullptr, Device, QX_W("Programmversion {program}, Modulversion {module}, Seriennummer {serial}"),
     nullptr},
    {"version-failed", nullptr, Device, QX_W("Version und Seriennummer nicht lesbar"),
     QX_W("Kabel prüfen; qxctl --trace DATEI check zeichnet die Rahmen auf.")},
    {"version-unchecked", nullptr, Device, QX_W("Version nicht gelesen: der Quietrix antwortet nicht"), nullptr},
    {"exchanges", nullptr, Device,
     QX_W("{count} Austausche: keiner fehlgeschlagen, keine Wiederholung, keine Resynchronisation"), nullptr},
    {"exchanges-errors", nullptr, Device,
     QX_W("{count} Austausche: {failed} fehlgeschlagen, {retries} Wiederholungen, {resyncs} Resynchronisationen"),
     QX_W("Kabel kürzen oder abschirmen, eine andere Schnittstelle versuchen, den Rechner entlasten.")},
    {"exchanges-unchecked", nullptr, Device, QX_W("Austausche nicht geprüft: der Quietrix antwortet nicht"), nullptr},
    {"latency", nullptr, Machine,
     QX_W("Aufwachlatenz p50 {p50} µs, p99 {p99} µs, p99,9 {p999} µs: von der halben Taktperiode ({half} µs) "
          "bleiben {left} µs"),
     nullptr},
    {"latency-high", nullptr, Machine,
     QX_W("Aufwachlatenz p50 {p50} µs, p99 {p99} µs, p99,9 {p999} µs: mehr als die halbe Taktperiode ({half} µs)"),
     QX_W("Den Rechner entlasten (andere Programme beenden); die Wartezeiten laufen sonst ohne Schlafen, mit "
          "mehr Prozessorlast.")},
    {"latency-unchecked", nullptr, Machine, QX_W("Aufwachlatenz nicht gemessen: die Uhr dieses Programms schläft nicht"),
     nullptr},
};

#undef QX_W

QString Fact(const PortFindings::Facts& facts, std::string_view key)
{
    for (const auto& [name, value] : facts) {
        if (name == key)
            return QString::fromStdString(value);
    }
    return {};
}

bool Fits(const Wording& wording, const Finding& finding)
{
    if (finding.code != wording.code)
        return false;
    if (!wording.condition)
        return true;
    const std::string_view condition = wording.condition;
    const auto equals = condition.find('=');
    return Fact(finding.facts, condition.substr(0, equals)) == QLatin1String(condition.substr(equals + 1));
}

// "0:0x0378,1:0xD010" -> "parport0 (0x0378), parport1 (0xD010)"
QString PortsText(const QString& fact)
{
    QStringList ports;
    for (const QString& port : fact.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = port.split(QLatin1Char(':'));
        ports << (parts.size() == 2 ? QStringLiteral("parport%1 (%2)").arg(parts[0], parts[1]) : port);
    }
    return ports.join(QStringLiteral(", "));
}

QString Fill(const char* text, const Finding& finding)
{
    QString result = QCoreApplication::translate("PortWords", text);
    for (const auto& [key, value] : finding.facts) {
        QString shown = QString::fromStdString(value);
        if (key == "ports")
            shown = PortsText(shown);
        result.replace(QLatin1Char('{') + QString::fromStdString(key) + QLatin1Char('}'), shown);
    }
    // The system's own words for an error number.
    const QString error = Fact(finding.facts, "errno");
    if (!error.isEmpty())
        result.replace(QStringLiteral("{error}"), qt_error_string(error.toInt()));
    return result;
}

std::vector<Finding> Parse(std::string_view text, bool withState)
{
    std::vector<Finding> findings;
    const QStringList lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        QStringList fields = line.split(QLatin1Char('\t'));
        Finding finding;
        finding.code = fields.takeFirst().toStdString();
        finding.state = State::Problem;
        if (withState) {
            const QString state = fields.isEmpty() ? QString() : fields.takeFirst();
            if (state == QLatin1String(PortFindings::kOk.data(), PortFindings::kOk.size()))
                finding.state = State::Ok;
            else if (state == QLatin1String(PortFindings::kProblem.data(), PortFindings::kProblem.size()))
                finding.state = State::Problem;
            else if (state == QLatin1String(PortFindings::kUnchecked.data(), PortFindings::kUnchecked.size()))
                finding.state = State::Unchecked;
            else
                continue;
        }
        for (const QString& field : fields) {
            const qsizetype equals = field.indexOf(QLatin1Char('='));
            if (equals > 0)
                finding.facts.emplace_back(field.left(equals).toStdString(), field.mid(equals + 1).toStdString());
        }
        if (!finding.code.empty())
            findings.push_back(std::move(finding));
    }
    return findings;
}

} // namespace

std::vector<Finding> ParseFindings(std::string_view text)
{
    return Parse(text, true);
}

std::vector<Finding> ParseFaults(std::string_view text)
{
    return Parse(text, false);
}

WordedFinding WordFinding(const Finding& finding)
{
    for (const Wording& wording : kWordings) {
        if (!Fits(wording, finding))
            continue;
        return {wording.section, Fill(wording.text, finding), wording.fix ? Fill(wording.fix, finding) : QString()};
    }
    QStringList facts;
    for (const auto& [key, value] : finding.facts)
        facts << QString::fromStdString(key + "=" + value);
    return {Library, QString::fromStdString(finding.code) + (facts.isEmpty() ? QString() : QStringLiteral(": ") + facts.join(QStringLiteral(", "))),
            {}};
}

QString WordFault(std::string_view faultLines)
{
    QStringList texts;
    for (const Finding& fault : ParseFaults(faultLines)) {
        const WordedFinding worded = WordFinding(fault);
        texts << worded.text + QLatin1Char('.') + (worded.fix.isEmpty() ? QString() : QLatin1Char(' ') + worded.fix);
    }
    return texts.join(QLatin1Char(' '));
}

QString SectionTitle(CheckSection section)
{
    switch (section) {
    case Library: return QCoreApplication::translate("PortWords", "Port-Bibliothek");
    case Kernel: return QCoreApplication::translate("PortWords", "Kernel");
    case Access: return QCoreApplication::translate("PortWords", "Zugriff");
    case Claim: return QCoreApplication::translate("PortWords", "Belegung");
    case Device: return QCoreApplication::translate("PortWords", "Gerät");
    case Machine: return QCoreApplication::translate("PortWords", "Rechner");
    }
    return {};
}

QString SectionKey(CheckSection section)
{
    switch (section) {
    case Library: return QStringLiteral("library");
    case Kernel: return QStringLiteral("kernel");
    case Access: return QStringLiteral("access");
    case Claim: return QStringLiteral("claim");
    case Device: return QStringLiteral("device");
    case Machine: return QStringLiteral("machine");
    }
    return {};
}

} // namespace qx
