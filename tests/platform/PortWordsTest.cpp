// The program's words for what a port library reports as codes and facts.

#include "platform/PortWords.h"
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// One line as a library reports it, with the two German texts it must turn into. An empty fix
// means the program has no advice to give for that code.
struct Worded {
    const char* line;
    const char* text;
    const char* fix;
};

// The problems a technician meets, as the parallel-port library reports them.
TEST(PortWords, EachProblemHasItsFindingAndFix)
{
    // Fields are separated by tabs: the code, the state, then key=value facts. In ports each entry
    // is number:base, so "0:0x0278,1:0x0378" is worded as parport0 (0x0278), parport1 (0x0378).
    // The same code can lead to different advice: base-missing with an empty ports value asks for
    // the module to be loaded, not for another base address. An errno is shown as the system's own
    // text, so 5 reads "Input/output error".
    const Worded cases[] = {
        {"module-missing\tproblem\tname=ppdev", "Kernelmodul ppdev nicht geladen",
         "Das Modul laden: sudo modprobe ppdev"},
        {"ports-none\tproblem\tproc=/proc/sys/dev/parport",
         "Der Kernel kennt keine Parallelschnittstelle (/proc/sys/dev/parport)",
         "Das Modul parport_pc laden (sudo modprobe parport_pc) und prüfen, ob die Karte erkannt ist."},
        {"base-missing\tproblem\tbase=0x03BC\tports=0:0x0278,1:0x0378",
         "Keine Parallelschnittstelle mit der Basisadresse 0x03BC; vorhanden: parport0 (0x0278), parport1 "
         "(0x0378)",
         "Die Basisadresse in den Einstellungen auf eine der vorhandenen setzen."},
        {"base-missing\tproblem\tbase=0x0378\tports=",
         "Keine Parallelschnittstelle mit der Basisadresse 0x0378: der Kernel kennt keine",
         "Das Modul parport_pc laden (sudo modprobe parport_pc)."},
        {"node-denied\tproblem\tnode=/dev/parport0\tgroup=lp",
         "Keine Berechtigung für /dev/parport0: der Benutzer ist nicht in der Gruppe lp",
         "Den Benutzer in die Gruppe lp aufnehmen (sudo usermod -aG lp $USER) und neu anmelden."},
        {"node-relogin\tproblem\tnode=/dev/parport0\tgroup=lp",
         "Keine Berechtigung für /dev/parport0: der Benutzer ist in der Gruppe lp, diese Anmeldung aber noch "
         "nicht",
         "Neu anmelden (oder in diesem Terminal: newgrp lp)."},
        {"claim-lp\tproblem\tnode=/dev/parport0", "Der Druckertreiber lp hält /dev/parport0",
         "Den Druckertreiber entladen (sudo rmmod lp) und seinen Eintrag in /etc/modules entfernen."},
        {"claim-busy\tproblem\tnode=/dev/parport0\tholder=",
         "/dev/parport0 wird von einem anderen Programm benutzt (welchem, zeigt das System nicht)",
         "Das andere Programm beenden bzw. den Druckertreiber entladen (sudo rmmod lp)."},
        {"direct-denied\tproblem\tbase=0x0378", "Direkter Portzugriff auf 0x0378 verweigert",
         "Das Programm als root starten (ein Programm mit Fähigkeiten wie CAP_SYS_RAWIO liest "
         "QX_PORTIO_DIRECT nicht; bei Secure Boot sperrt der Kernel den Zugriff ganz) oder ohne "
         "QX_PORTIO_DIRECT=1 /dev/parportN benutzen."},
        {"open-failed\tproblem\tnode=/dev/parport0\terrno=5",
         "/dev/parport0 kann nicht geöffnet werden: Input/output error", ""},
        // A code this program does not know yet still shows what the library said.
        {"ieee1284-mode\tproblem\tmode=ecp", "ieee1284-mode: mode=ecp", ""},
    };
    // The trace names the line at fault, since all the cases fail at the same few expectations.
    for (const Worded& c : cases) {
        SCOPED_TRACE(c.line);
        // The line is passed without a closing newline, so the last line of a report has to count
        // even when it is not terminated.
        const auto findings = qx::ParseFindings(c.line);
        // This has to stop the test, because findings[0] is read next.
        ASSERT_EQ(findings.size(), 1u);
        const qx::WordedFinding worded = qx::WordFinding(findings[0]);
        EXPECT_EQ(worded.text.toStdString(), c.text);
        EXPECT_EQ(worded.fix.toStdString(), c.fix);
    }
}

TEST(PortWords, LinesWithoutAKnownStateAreSkipped)
{
    // Of the four lines, the second has a state the parser does not know and the third is empty.
    // The first and last remain, so the claim line moves up to index 1.
    const auto findings =
        qx::ParseFindings("module\tok\tname=ppdev\nmodule\tvielleicht\n\nclaim\tunchecked\n");
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[1].code, "claim");
    EXPECT_EQ(findings[1].state, PortFindings::State::Unchecked);
}

// A fault is told as one text: each reason with its fix, in the user's language.
TEST(PortWords, AFaultIsOneTextInTheUsersLanguage)
{
    // Fault lines carry no state field: the facts follow the code directly, unlike the diagnosis
    // lines above. The proc fact goes unused here because ports is not empty. Both reasons end up
    // in one text, joined by a space, and the second has no separate fix.
    const char* fault = "base-missing\tbase=0x0378\tproc=/proc/sys/dev/parport\tports=0:0xD010\n"
                        "sim-faults-unknown\tnames=kaputt\tknown=drop, damage\n";
    EXPECT_EQ(qx::WordFault(fault).toStdString(),
              "Keine Parallelschnittstelle mit der Basisadresse 0x0378; vorhanden: parport0 (0xD010). Die "
              "Basisadresse in den Einstellungen auf eine der vorhandenen setzen. QX_SIM_FAULTS: unbekannter "
              "Fehler \"kaputt\". Bekannt sind: drop, damage.");

    // The German text is checked first, while no translator is installed. The translator lives on
    // the stack, so it must be taken out again before the test ends.
    QTranslator english;
    // Without the catalogue the test stops here, before anything is installed that would need
    // removing.
    ASSERT_TRUE(english.load(QStringLiteral("qxtool_en.qm"), qx::FindTranslationsFolder()));
    QCoreApplication::installTranslator(&english);
    // The wording is looked up during the call, so the text has to be formed while the translator
    // is installed. The comparison can wait until after its removal.
    const std::string text = qx::WordFault("base-missing\tbase=0x0378\tports=0:0xD010").toStdString();
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(text,
              "No parallel port with base address 0x0378; present: parport0 (0xD010). Set the base address "
              "in the settings to one of those present.");
}

} // namespace
