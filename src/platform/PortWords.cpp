/*
 * Turns findings, each a code with key=value facts, into sentences for the user. Lines of text
 * become findings in Parse; WordFinding then takes the first row of kWordings that fits, and Fill
 * translates its text and its fix and puts the facts into them. WordFault runs that whole path for
 * the lines of a fault and joins the results into one text. The literals are German source texts
 * in the translation context "PortWords", and marking and lookup must both use that name. Apart
 * from the constant table nothing is kept between calls, so the functions can be called in any
 * order.
 */
#include "platform/PortWords.h"

#include <QCoreApplication>
#include <QStringList>

#include <cerrno>

namespace qx {

namespace {

using PortFindings::Finding;
using PortFindings::State;
using enum CheckSection;

// One wording: the code it is for, a fact that must hold for it ("key=value"; an empty value
// means the fact is empty or missing), its section, its text and its fix. {key} stands for a
// fact; the first row that fits wins.
struct Wording {
    // Compared with a finding's code as text, exactly. Several rows may share a code and differ in
    // their condition.
    const char* code;
    // nullptr fits every finding with this code. Otherwise the string must contain '=', because
    // Fits splits it there into the key and the expected value.
    const char* condition;
    // Passed on unchanged as the section of the WordedFinding, so a code's place in a report is
    // decided by its row here and not by the library that sent it.
    CheckSection section;
    // Written without a full stop at its end, since WordFault adds one when it strings several
    // reasons together.
    const char* text;
    // nullptr where the user has nothing to do; WordFinding then gives an empty QString. A fix is
    // a whole sentence with its own punctuation and may use the same {key} places as the text.
    const char* fix;
};

// Rows with a condition must stand before the row of the same code without one, which would
// otherwise catch everything. Example: "base-missing" with an empty ports fact takes the "ports="
// row and says that the kernel knows no port; with ports "0:0xD010" it falls to the next row,
// which lists parport0 (0xD010). QT_TRANSLATE_NOOP only marks a literal for the translation tools
// and leaves it as it is, which is why the table can be constexpr; the translation itself happens
// in Fill.
constexpr Wording kWordings[] = {
    // What the program itself finds about the library.
    {"library", nullptr, Library, QT_TRANSLATE_NOOP("PortWords", "Port-Bibliothek {name}: {path}"), nullptr},
    {"library-silent", nullptr, Library,
     QT_TRANSLATE_NOOP("PortWords",
                       "Die Port-Bibliothek gibt keine Auskunft über Kernel, Zugriff und Belegung"),
     nullptr},

    // The parallel-port library.
    {"module", nullptr, Kernel, QT_TRANSLATE_NOOP("PortWords", "Kernelmodul {name} geladen"), nullptr},
    {"module-missing", nullptr, Kernel, QT_TRANSLATE_NOOP("PortWords", "Kernelmodul {name} nicht geladen"),
     QT_TRANSLATE_NOOP("PortWords", "Das Modul laden: sudo modprobe {name}")},
    {"module-unneeded", nullptr, Kernel,
     QT_TRANSLATE_NOOP("PortWords", "Kernelmodul {name} nicht geladen (hier nicht nötig)"), nullptr},
    {"ports-none", nullptr, Kernel,
     QT_TRANSLATE_NOOP("PortWords", "Der Kernel kennt keine Parallelschnittstelle ({proc})"),
     QT_TRANSLATE_NOOP(
         "PortWords",
         "Das Modul parport_pc laden (sudo modprobe parport_pc) und prüfen, ob die Karte erkannt ist.")},
    {"port", nullptr, Kernel, QT_TRANSLATE_NOOP("PortWords", "parport{number}: Basisadresse {base}, {node}"),
     nullptr},
    {"base", nullptr, Kernel,
     QT_TRANSLATE_NOOP("PortWords", "Die eingestellte Basisadresse {base} ist parport{number} ({node})"),
     nullptr},
    {"base-missing", "ports=", Kernel,
     QT_TRANSLATE_NOOP("PortWords",
                       "Keine Parallelschnittstelle mit der Basisadresse {base}: der Kernel kennt keine"),
     QT_TRANSLATE_NOOP("PortWords", "Das Modul parport_pc laden (sudo modprobe parport_pc).")},
    {"base-missing", nullptr, Kernel,
     QT_TRANSLATE_NOOP("PortWords",
                       "Keine Parallelschnittstelle mit der Basisadresse {base}; vorhanden: {ports}"),
     QT_TRANSLATE_NOOP("PortWords",
                       "Die Basisadresse in den Einstellungen auf eine der vorhandenen setzen.")},
    {"address-missing", "ports=", Kernel,
     QT_TRANSLATE_NOOP(
         "PortWords",
         "Keine Parallelschnittstelle mit der Registeradresse {address}: der Kernel kennt keine"),
     QT_TRANSLATE_NOOP("PortWords", "Das Modul parport_pc laden (sudo modprobe parport_pc).")},
    {"address-missing", nullptr, Kernel,
     QT_TRANSLATE_NOOP("PortWords",
                       "Keine Parallelschnittstelle mit der Registeradresse {address}; vorhanden: {ports}"),
     QT_TRANSLATE_NOOP("PortWords",
                       "Die Basisadresse in den Einstellungen auf eine der vorhandenen setzen.")},
    {"direct-off", "possible=yes", Access,
     QT_TRANSLATE_NOOP("PortWords", "Direkter Portzugriff nicht gewählt (er wäre erlaubt)"), nullptr},
    {"direct-off", nullptr, Access,
     QT_TRANSLATE_NOOP("PortWords", "Direkter Portzugriff nicht gewählt (er wäre verweigert)"), nullptr},
    {"direct", nullptr, Access,
     QT_TRANSLATE_NOOP("PortWords", "Direkter Portzugriff auf {base} gewählt und erlaubt"), nullptr},
    {"direct-denied", nullptr, Access,
     QT_TRANSLATE_NOOP("PortWords", "Direkter Portzugriff auf {base} verweigert"),
     QT_TRANSLATE_NOOP(
         "PortWords", "Das Programm als root starten (ein Programm mit Fähigkeiten wie CAP_SYS_RAWIO liest "
                      "QX_PORTIO_DIRECT nicht; bei Secure Boot sperrt der Kernel den Zugriff ganz) oder ohne "
                      "QX_PORTIO_DIRECT=1 /dev/parportN benutzen.")},
    {"direct-unsupported", nullptr, Access,
     QT_TRANSLATE_NOOP("PortWords", "Direkter Portzugriff ist auf dieser Rechnerarchitektur nicht möglich"),
     QT_TRANSLATE_NOOP("PortWords", "Ohne QX_PORTIO_DIRECT=1 /dev/parportN benutzen.")},
    {"direct-failed", nullptr, Access,
     QT_TRANSLATE_NOOP("PortWords", "Direkter Portzugriff auf {base} nicht möglich: {error}"), nullptr},
    {"node", nullptr, Access,
     QT_TRANSLATE_NOOP("PortWords", "{node}: Besitzer {owner}, Gruppe {group}, Rechte {mode}"), nullptr},
    {"node-missing", nullptr, Access, QT_TRANSLATE_NOOP("PortWords", "Die Gerätedatei {node} fehlt"),
     QT_TRANSLATE_NOOP("PortWords", "Das Modul ppdev laden: sudo modprobe ppdev")},
    {"node-no-driver", nullptr, Access, QT_TRANSLATE_NOOP("PortWords", "Für {node} ist kein Treiber geladen"),
     QT_TRANSLATE_NOOP("PortWords", "Das Modul ppdev laden: sudo modprobe ppdev")},
    {"open", nullptr, Access, QT_TRANSLATE_NOOP("PortWords", "Dieses Programm darf {node} öffnen"), nullptr},
    {"node-denied", nullptr, Access,
     QT_TRANSLATE_NOOP("PortWords",
                       "Keine Berechtigung für {node}: der Benutzer ist nicht in der Gruppe {group}"),
     QT_TRANSLATE_NOOP(
         "PortWords",
         "Den Benutzer in die Gruppe {group} aufnehmen (sudo usermod -aG {group} $USER) und neu anmelden.")},
    {"node-relogin", nullptr, Access,
     QT_TRANSLATE_NOOP("PortWords", "Keine Berechtigung für {node}: der Benutzer ist in der Gruppe {group}, "
                                    "diese Anmeldung aber noch nicht"),
     QT_TRANSLATE_NOOP("PortWords", "Neu anmelden (oder in diesem Terminal: newgrp {group}).")},
    {"node-mode", nullptr, Access,
     QT_TRANSLATE_NOOP("PortWords", "Keine Berechtigung für {node}: die Gruppe {group} darf die Datei nicht "
                                    "lesen und schreiben (Rechte {mode})"),
     QT_TRANSLATE_NOOP(
         "PortWords",
         "Die Rechte auf 0660 setzen (sudo chmod 0660 {node}) und die udev-Regel der Gerätedatei prüfen.")},
    {"open-failed", nullptr, Access,
     QT_TRANSLATE_NOOP("PortWords", "{node} kann nicht geöffnet werden: {error}"), nullptr},
    {"claim", "node=", Claim,
     QT_TRANSLATE_NOOP("PortWords", "Belegung nicht geprüft: die Schnittstelle ist nicht erreichbar"),
     nullptr},
    {"claim", nullptr, Claim,
     QT_TRANSLATE_NOOP("PortWords", "{node} ist frei und von diesem Programm belegt"), nullptr},
    {"claim-lp", nullptr, Claim, QT_TRANSLATE_NOOP("PortWords", "Der Druckertreiber lp hält {node}"),
     QT_TRANSLATE_NOOP(
         "PortWords",
         "Den Druckertreiber entladen (sudo rmmod lp) und seinen Eintrag in /etc/modules entfernen.")},
    {"claim-busy", "holder=", Claim,
     QT_TRANSLATE_NOOP("PortWords",
                       "{node} wird von einem anderen Programm benutzt (welchem, zeigt das System nicht)"),
     QT_TRANSLATE_NOOP("PortWords",
                       "Das andere Programm beenden bzw. den Druckertreiber entladen (sudo rmmod lp).")},
    {"claim-busy", nullptr, Claim, QT_TRANSLATE_NOOP("PortWords", "{node} wird von {holder} benutzt"),
     QT_TRANSLATE_NOOP("PortWords", "Das andere Programm beenden.")},
    {"claim-failed", nullptr, Claim,
     QT_TRANSLATE_NOOP("PortWords", "{node} kann nicht belegt werden: {error}"), nullptr},
    {"access-failed", nullptr, Claim,
     QT_TRANSLATE_NOOP("PortWords", "Zugriff auf {node} fehlgeschlagen: {error}"), nullptr},

    // The simulated device's library.
    {"sim", nullptr, Library,
     QT_TRANSLATE_NOOP("PortWords", "Simulierter Quietrix an {base}, Zustand in {state}"), nullptr},
    {"sim-base", nullptr, Kernel,
     QT_TRANSLATE_NOOP("PortWords", "Die eingestellte Basisadresse {base} ist die des simulierten Quietrix"),
     nullptr},
    {"sim-base-other", nullptr, Kernel,
     QT_TRANSLATE_NOOP("PortWords", "Der simulierte Quietrix sitzt an {sim}, eingestellt ist {base}"),
     QT_TRANSLATE_NOOP("PortWords", "Die Basisadresse in den Einstellungen auf {sim} setzen.")},
    {"sim-claim", nullptr, Claim,
     QT_TRANSLATE_NOOP("PortWords", "Der simulierte Quietrix ist von diesem Programm belegt"), nullptr},
    {"sim-busy", nullptr, Claim,
     QT_TRANSLATE_NOOP("PortWords",
                       "Der simulierte Quietrix ({state}) wird von einem anderen Programm benutzt"),
     QT_TRANSLATE_NOOP("PortWords", "Das andere Programm beenden.")},
    {"sim-lock-failed", nullptr, Claim,
     QT_TRANSLATE_NOOP("PortWords",
                       "Schnittstelle belegt: die Sperrdatei {lock} des simulierten Quietrix kann "
                       "nicht angelegt oder gesperrt werden ({error}); ein anderes Programm könnte "
                       "ihn zugleich benutzen"),
     QT_TRANSLATE_NOOP("PortWords", "QX_SIM_STATE auf eine Datei in einem beschreibbaren Ordner setzen.")},
    {"sim-homeless", nullptr, Library,
     QT_TRANSLATE_NOOP("PortWords",
                       "Der simulierte Quietrix hat keinen Ort für seinen Zustand: weder QX_SIM_STATE noch "
                       "XDG_STATE_HOME noch ein HOME (nicht /) ist gesetzt; er bleibt aus, denn jede "
                       "Speicherung ginge verloren"),
     QT_TRANSLATE_NOOP("PortWords", "HOME oder QX_SIM_STATE setzen.")},
    {"sim-fault", "name=failstore", Device,
     QT_TRANSLATE_NOOP("PortWords",
                       "Simulierter Fehler failstore: der Quietrix verweigert das permanente Speichern"),
     QT_TRANSLATE_NOOP("PortWords", "QX_SIM_FAULTS ohne failstore setzen.")},
    {"sim-fault", "name=novoltage", Device,
     QT_TRANSLATE_NOOP("PortWords", "Simulierter Fehler novoltage: der Quietrix hat keine Betriebsspannung"),
     QT_TRANSLATE_NOOP("PortWords", "QX_SIM_FAULTS ohne novoltage setzen.")},
    {"sim-fault", "name=damage", Device,
     QT_TRANSLATE_NOOP("PortWords", "Simulierter Fehler damage: der Quietrix verfälscht Antworten"),
     QT_TRANSLATE_NOOP("PortWords", "QX_SIM_FAULTS ohne damage setzen.")},
    {"sim-fault", "name=drop", Device,
     QT_TRANSLATE_NOOP("PortWords", "Simulierter Fehler drop: der Quietrix lässt Rahmen unbeantwortet"),
     QT_TRANSLATE_NOOP("PortWords", "QX_SIM_FAULTS ohne drop setzen.")},
    {"sim-fault", nullptr, Device, QT_TRANSLATE_NOOP("PortWords", "Simulierter Fehler {name} eingeschaltet"),
     QT_TRANSLATE_NOOP("PortWords", "QX_SIM_FAULTS ohne {name} setzen.")},
    {"sim-faults-unknown", nullptr, Library,
     QT_TRANSLATE_NOOP("PortWords", "QX_SIM_FAULTS: unbekannter Fehler \"{names}\""),
     QT_TRANSLATE_NOOP("PortWords", "Bekannt sind: {known}.")},
    {"sim-faults-bad", nullptr, Library,
     QT_TRANSLATE_NOOP("PortWords", "QX_SIM_FAULTS: unlesbarer Wert in \"{names}\""),
     QT_TRANSLATE_NOOP("PortWords",
                       "drop, damage und shortflash nehmen eine Anzahl bis 100000, stuckwiper ein "
                       "Potentiometer 0 bis 3, die anderen keinen Wert.")},
    {"sim-base-invalid", nullptr, Library,
     QT_TRANSLATE_NOOP(
         "PortWords",
         "QX_SIM_BASE=\"{value}\" ist keine hexadezimale Adresse; der simulierte Quietrix sitzt an {base}"),
     QT_TRANSLATE_NOOP("PortWords", "QX_SIM_BASE auf eine Adresse wie 378 oder D010 setzen.")},

    // The device and the machine, as the connection check finds them.
    {"presence", nullptr, Device,
     QT_TRANSLATE_NOOP("PortWords", "Der Quietrix an {base} antwortet (Strobe/Acknowledge)"), nullptr},
    {"presence-none", nullptr, Device,
     QT_TRANSLATE_NOOP("PortWords",
                       "Kein Quietrix an {base}: die Acknowledge-Leitung folgt dem Strobe nicht"),
     QT_TRANSLATE_NOOP("PortWords", "Kabel, Stromversorgung des Quietrix und Basisadresse prüfen: steckt das "
                                    "Kabel in dieser Schnittstelle?")},
    {"presence-novoltage", nullptr, Device,
     QT_TRANSLATE_NOOP("PortWords",
                       "Der Quietrix an {base} hat keine Betriebsspannung (Busy-Leitung gesetzt)"),
     QT_TRANSLATE_NOOP("PortWords", "Die Stromversorgung des Quietrix prüfen.")},
    {"presence-unchecked", nullptr, Device,
     QT_TRANSLATE_NOOP("PortWords", "Anwesenheit nicht geprüft: die Schnittstelle ist nicht nutzbar"),
     nullptr},
    {"version", nullptr, Device,
     QT_TRANSLATE_NOOP("PortWords",
                       "Programmversion {program}, Modulversion {module}, Seriennummer {serial}"),
     nullptr},
    {"version-failed", nullptr, Device,
     QT_TRANSLATE_NOOP("PortWords", "Version und Seriennummer nicht lesbar"),
     QT_TRANSLATE_NOOP("PortWords", "Kabel prüfen; qxctl --trace DATEI check zeichnet die Rahmen auf.")},
    {"version-unchecked", nullptr, Device,
     QT_TRANSLATE_NOOP("PortWords", "Version nicht gelesen: der Quietrix antwortet nicht"), nullptr},
    {"exchanges", nullptr, Device,
     QT_TRANSLATE_NOOP(
         "PortWords",
         "{count} Austausche: keiner fehlgeschlagen, keine Wiederholung, keine Resynchronisation"),
     nullptr},
    {"exchanges-errors", nullptr, Device,
     QT_TRANSLATE_NOOP("PortWords", "{count} Austausche: {failed} fehlgeschlagen, {retries} Wiederholungen, "
                                    "{resyncs} Resynchronisationen"),
     QT_TRANSLATE_NOOP(
         "PortWords",
         "Kabel kürzen oder abschirmen, eine andere Schnittstelle versuchen, den Rechner entlasten.")},
    {"exchanges-unchecked", nullptr, Device,
     QT_TRANSLATE_NOOP("PortWords", "Austausche nicht geprüft: der Quietrix antwortet nicht"), nullptr},
    {"latency", nullptr, Machine,
     QT_TRANSLATE_NOOP(
         "PortWords",
         "Aufwachlatenz p50 {p50} µs, p99 {p99} µs, p99,9 {p999} µs: von der halben Taktperiode ({half} µs) "
         "bleiben {left} µs"),
     nullptr},
    {"latency-high", nullptr, Machine,
     QT_TRANSLATE_NOOP("PortWords", "Aufwachlatenz p50 {p50} µs, p99 {p99} µs, p99,9 {p999} µs: mehr als die "
                                    "halbe Taktperiode ({half} µs)"),
     QT_TRANSLATE_NOOP(
         "PortWords",
         "Den Rechner entlasten (andere Programme beenden); die Wartezeiten laufen sonst ohne Schlafen, mit "
         "mehr Prozessorlast.")},
    {"latency-unchecked", nullptr, Machine,
     QT_TRANSLATE_NOOP("PortWords", "Aufwachlatenz nicht gemessen: die Uhr dieses Programms schläft nicht"),
     nullptr},
};

// Looks a fact up by its key. A missing fact and one with an empty value both come back as an
// empty string, and the conditions that end in '=' rely on that.
QString Fact(const PortFindings::Facts& facts, std::string_view key)
{
    // A plain search from the front: if a key came twice, the first value counts, as it does in
    // Fill, where the first replacement leaves no place for the second.
    for (const auto& [name, value] : facts) {
        if (name == key)
            return QString::fromStdString(value);
    }
    return {};
}

// Decides whether a row may word this finding: the code must be the same and the row's condition,
// if it has one, must hold for the facts as they came, before PortsText rewrites them.
bool Fits(const Wording& wording, const Finding& finding)
{
    if (finding.code != wording.code)
        return false;
    // The general row of a code, the fallback once the conditioned rows above it have been passed
    // over.
    if (!wording.condition)
        return true;
    const std::string_view condition = wording.condition;
    // Example: in "possible=yes" the sign is at 8, so the key is "possible" and the expected value
    // is "yes". In "ports=" it is at 5 and the part from 6 on is empty, which matches a fact that
    // is empty or absent.
    const auto equals = condition.find('=');
    return Fact(finding.facts, condition.substr(0, equals)) == QLatin1String(condition.substr(equals + 1));
}

// "0:0x0378,1:0xD010" -> "parport0 (0x0378), parport1 (0xD010)"
QString PortsText(const QString& fact)
{
    // An empty fact gives an empty list and so an empty text, because empty parts are skipped.
    QStringList ports;
    for (const QString& port : fact.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = port.split(QLatin1Char(':'));
        // An entry that isn't exactly number:address is shown as it came, so an unexpected form
        // still reaches the user. Both values go into one arg() call, so a percent sign in the
        // first can't be taken for a place marker of the second.
        ports << (parts.size() == 2 ? QStringLiteral("parport%1 (%2)").arg(parts[0], parts[1]) : port);
    }
    return ports.join(QStringLiteral(", "));
}

// Makes the final sentence from a row's text or fix. A place whose fact did not come keeps its
// braces in the result, so the facts a row names have to match what is sent with its code.
QString Fill(const char* text, const Finding& finding)
{
    // Translation comes before the facts are filled in: the lookup goes by the literal from the
    // table, and a text with an address already in it would find no entry.
    QString result = QCoreApplication::translate("PortWords", text);
    for (const auto& [key, value] : finding.facts) {
        QString shown = QString::fromStdString(value);
        // The list of ports comes in a compact form, "0:0x0378,1:0xD010", and is the one fact
        // rewritten for reading; the others are shown as sent.
        if (key == "ports")
            shown = PortsText(shown);
        // The braces belong to the search text, so keys that begin alike don't disturb each other:
        // replacing {p99} leaves {p999} alone.
        result.replace(QLatin1Char('{') + QString::fromStdString(key) + QLatin1Char('}'), shown);
    }
    // The system's own words for an error number.
    const QString error = Fact(finding.facts, "errno");
    // The number comes in the fact "errno", while the texts have the place {error}, so the loop
    // above doesn't fill it from that fact. With errno=13, for example, the system's text for
    // EACCES is put in. Without the fact, {error} is left as the loop left it.
    if (!error.isEmpty())
        result.replace(QStringLiteral("{error}"), qt_error_string(error.toInt()));
    return result;
}

// Reads one finding per line, its fields separated by tabs. withState tells whether the second
// field is a state, as in a diagnosis, or already the first fact, as in a fault. Lines that can't
// be used are dropped one by one and the rest keep their order.
std::vector<Finding> Parse(std::string_view text, bool withState)
{
    std::vector<Finding> findings;
    // The length is passed along because a string_view need not end in a null character. Skipping
    // empty parts means that a newline at the end makes no extra finding.
    const QStringList lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // Empty fields are kept here, unlike the empty lines above, so that the position of code
        // and state stays fixed.
        QStringList fields = line.split(QLatin1Char('\t'));
        Finding finding;
        // There is always a first field, since split returns at least one part. It is taken out of
        // the list, so that what remains starts with the state or the facts.
        finding.code = fields.takeFirst().toStdString();
        // This stands for the lines of a fault, which carry no state; with a state the branches
        // below set it anew.
        finding.state = State::Problem;
        if (withState) {
            // A line with nothing after its code gets an empty state here instead of a takeFirst
            // on an empty list, which is not allowed.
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
        // Only the facts are left in the list by now, the code and any state having been taken off
        // the front.
        for (const QString& field : fields) {
            const qsizetype equals = field.indexOf(QLatin1Char('='));
            // Splits at the first '=', so a value may contain more of them: "error=a=b" gives the
            // key "error" and the value "a=b". A field without '=' (-1) or with nothing before it
            // (0) has no key and is left out, while an empty value is kept.
            if (equals > 0)
                finding.facts.emplace_back(field.left(equals).toStdString(),
                                           field.mid(equals + 1).toStdString());
        }
        // A line that begins with a tab has an empty code, which no row could word.
        if (!finding.code.empty())
            findings.push_back(std::move(finding));
    }
    return findings;
}

} // namespace

// Every line needs its state in the second field. The lines of a fault don't belong here: their
// first fact would be read as a state and the line skipped.
std::vector<Finding> ParseFindings(std::string_view text)
{
    return Parse(text, true);
}

// The second field is already a fact here, and each finding keeps the state Problem that Parse
// starts with.
std::vector<Finding> ParseFaults(std::string_view text)
{
    return Parse(text, false);
}

// Goes through the table from the top and words the finding by the first row that fits. The
// finding's state plays no part in the choice; a caller that needs it takes it from the finding
// itself.
WordedFinding WordFinding(const Finding& finding)
{
    for (const Wording& wording : kWordings) {
        if (!Fits(wording, finding))
            continue;
        // The fix is filled from the same facts as the text, so a command in it names the real
        // thing: with name=ppdev, "sudo modprobe {name}" becomes "sudo modprobe ppdev".
        return {wording.section, Fill(wording.text, finding),
                wording.fix ? Fill(wording.fix, finding) : QString()};
    }
    // No row knows the code, as can happen when a library sends one that the table lacks. Code
    // "abc" with the facts a=1 and b=2 is shown as "abc: a=1, b=2", and without facts as "abc"
    // alone; it is listed under Library and has no fix.
    QStringList facts;
    for (const auto& [key, value] : finding.facts)
        facts << QString::fromStdString(key + "=" + value);
    return {Library,
            QString::fromStdString(finding.code) +
                (facts.isEmpty() ? QString() : QStringLiteral(": ") + facts.join(QStringLiteral(", "))),
            {}};
}

// Several reasons become running text in the order of their lines, for example "Der Druckertreiber
// lp hält /dev/parport0. Den Druckertreiber entladen ...". If there is no usable line, the result
// is empty.
QString WordFault(std::string_view faultLines)
{
    QStringList texts;
    for (const Finding& fault : ParseFaults(faultLines)) {
        const WordedFinding worded = WordFinding(fault);
        // The full stop is added here because the table's texts have none; the space before the
        // fix comes only with a fix, so that none is left dangling.
        texts << worded.text + QLatin1Char('.') +
                     (worded.fix.isEmpty() ? QString() : QLatin1Char(' ') + worded.fix);
    }
    return texts.join(QLatin1Char(' '));
}

// selectResult is a negative error number, so a positive EBUSY would not count as busy. For any
// other result the problem is returned word for word.
QString PortProblemText(int selectResult, const std::string& problem)
{
    const QString text = QString::fromStdString(problem);
    if (selectResult != -EBUSY)
        return text;
    const QString busy = QCoreApplication::translate("PortWords", "Schnittstelle belegt");
    // The wording of "sim-lock-failed" already begins with these words, and the check keeps them
    // from appearing twice. It compares translated texts, so a translation of that wording has to
    // begin with the translation of "Schnittstelle belegt" as well.
    return text.startsWith(busy) ? text : busy + QStringLiteral(": ") + text;
}

// Gives the heading in the user's language, looked up at each call. It is text for display only;
// code that has to recognise a section uses SectionKey.
QString SectionTitle(CheckSection section)
{
    // There is no default label, so that a compiler that checks switches over an enum can report a
    // section added later without a title.
    switch (section) {
    case Library: return QCoreApplication::translate("PortWords", "Port-Bibliothek");
    case Kernel: return QCoreApplication::translate("PortWords", "Kernel");
    case Access: return QCoreApplication::translate("PortWords", "Zugriff");
    case Claim: return QCoreApplication::translate("PortWords", "Belegung");
    case Device: return QCoreApplication::translate("PortWords", "Gerät");
    case Machine: return QCoreApplication::translate("PortWords", "Rechner");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

// These names are not translated, so whatever reads the JSON finds the same ones in every
// language. Changing one changes the output format.
QString SectionKey(CheckSection section)
{
    // Without a default label here too: a new section needs its key as well as its title, or its
    // name comes out empty.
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
