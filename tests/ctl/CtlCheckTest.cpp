// qxctl check: the connection check on the simulated device, with the faults a technician
// meets, and on a port another program holds.

#include "CtlFixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>
#include <functional>
#include <ostream>

namespace {

using CtlCheckTest = QxctlTest;

// Only function 0 (version) and register reads may reach the device.
bool OnlyReads(const sim::Quietrix& device)
{
    // An empty list passes too, so a caller that needs proof of contact has to check the number of
    // frames as well.
    for (const auto& frame : device.AcceptedFrames()) {
        const auto fields = QXProtocol::SplitCommand(frame.command);
        // Type 6 is shared by other function requests, so the code must be 0 as well; a register
        // read passes whatever its code is.
        const bool versionRead = fields.type == 6 && fields.code == 0;
        const bool registerRead = fields.type == 2;
        if (!versionRead && !registerRead)
            return false;
    }
    return true;
}

TEST_F(CtlCheckTest, AnAnsweringDeviceIsReportedSectionBySectionAndNothingIsWritten)
{
    port.Device().SetSerialNumber(4711);
    port.Clock().SetSleeps(true);
    port.Clock().SetWakeLatency(30'000);
    // Emptied after the setup, so that the count at the end covers the check's own frames alone.
    port.Device().ClearAcceptedFrames();
    ASSERT_EQ(Run({"check"}), 0) << err.toStdString();
    EXPECT_EQ(err, QString());
    const QString device =
        QStringLiteral("Gerät\n"
                       "  ok             Der Quietrix an 0x0378 antwortet (Strobe/Acknowledge)\n"
                       "  ok             Programmversion 23, Modulversion 2, Seriennummer 4711\n"
                       "  ok             50 Austausche: keiner fehlgeschlagen, keine Wiederholung, "
                       "keine Resynchronisation\n");
    // Beginning, device section and end are compared separately; what the report prints between
    // these pieces is left open.
    EXPECT_TRUE(out.startsWith(
        QStringLiteral("Port-Bibliothek\n  ok             Port-Bibliothek parport: im Programm\n"
                       "  nicht geprüft  Die Port-Bibliothek gibt keine Auskunft über Kernel, "
                       "Zugriff und Belegung\n\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(device)) << out.toStdString();
    // The clock is given one fixed latency, so the three percentiles agree. The remainder follows
    // from the line itself: 101 µs less 31 µs leaves 70 µs.
    EXPECT_TRUE(out.endsWith(
        QStringLiteral("Rechner\n  ok             Aufwachlatenz p50 31 µs, p99 31 µs, p99,9 31 µs: "
                       "von der halben Taktperiode (101 µs)\n"
                       "                 bleiben 70 µs\n")))
        << out.toStdString();
    EXPECT_TRUE(OnlyReads(port.Device()));
    // 50 + 3 = 53. The count also keeps OnlyReads from passing on an empty list.
    EXPECT_EQ(port.Device().AcceptedFrames().size(), 53u) << "50 exchanges and the version read's three";
}

// Each fault with the finding and the fix a person reads, and the exit code.
struct DeviceFault {
    // Ends up in the test's name, so it must be unique in the table and use only letters, digits
    // and underscores.
    const char* name;
    // Runs before the command, on the port of a fixture built anew for each test, so no fault
    // carries over to the next.
    std::function<void(qxtest::SimPort&)> arrange;
    int code;
    // UTF-8 text that must occur in the report as it stands, including line breaks and
    // indentation: a changed wrap width breaks the match.
    const char* finding;
};

// googletest finds this by argument-dependent lookup and shows the name when a case fails; without
// it the struct would be printed as raw bytes.
void PrintTo(const DeviceFault& fault, std::ostream* os)
{
    *os << fault.name;
}

class CtlCheckFault : public QxctlTest, public testing::WithParamInterface<DeviceFault> {};

TEST_P(CtlCheckFault, IsNamedWithItsFix)
{
    GetParam().arrange(port);
    EXPECT_EQ(Run({"check"}), GetParam().code);
    EXPECT_TRUE(out.contains(QString::fromUtf8(GetParam().finding))) << out.toStdString();
}

// A device that cannot be used gives exit code 1, while faults the retries repair are reported as
// a problem and still give 0. Three damaged answers cost 3 retries and no resynchronisation; two
// dropped frames cost 2 retries and 2 resynchronisations.
const DeviceFault kDeviceFaults[] = {
    {"Silent", [](qxtest::SimPort& p) { p.SetAttached(false); }, 1,
     "  Problem        Kein Quietrix an 0x0378: die Acknowledge-Leitung folgt dem Strobe nicht\n"
     "                 Abhilfe: Kabel, Stromversorgung des Quietrix und Basisadresse prüfen: steckt das "
     "Kabel\n"
     "                 in dieser Schnittstelle?\n"
     "  nicht geprüft  Version nicht gelesen: der Quietrix antwortet nicht\n"},
    {"NoVoltage", [](qxtest::SimPort& p) { p.Device().SetNoVoltage(true); }, 1,
     "  Problem        Der Quietrix an 0x0378 hat keine Betriebsspannung (Busy-Leitung gesetzt)\n"
     "                 Abhilfe: Die Stromversorgung des Quietrix prüfen.\n"},
    {"BitErrors", [](qxtest::SimPort& p) { p.Device().DamageNextAnswers(3); }, 0,
     "  Problem        50 Austausche: 0 fehlgeschlagen, 3 Wiederholungen, 0 Resynchronisationen\n"
     "                 Abhilfe: Kabel kürzen oder abschirmen, eine andere Schnittstelle versuchen, den "
     "Rechner\n"
     "                 entlasten.\n"},
    {"LostFrames", [](qxtest::SimPort& p) { p.Device().DropNextFrames(2); }, 0,
     "  Problem        50 Austausche: 0 fehlgeschlagen, 2 Wiederholungen, 2 Resynchronisationen\n"},
};

INSTANTIATE_TEST_SUITE_P(Device, CtlCheckFault, testing::ValuesIn(kDeviceFaults),
                         [](const testing::TestParamInfo<DeviceFault>& info) {
                             return std::string(info.param.name);
                         });

// The port itself is held by another program: the report says so, the device is not tried,
// and the exit code is the busy port's.
TEST_F(CtlCheckTest, AHeldPortEndsWithFiveAndLeavesTheDeviceUnchecked)
{
    // Selecting the base fails with -EBUSY and reads give 0xFF, so nothing behind this port can
    // answer.
    struct HeldPort final : qx::IPortIO {
        std::uint8_t Inp32(std::uint16_t) override { return 0xFF; }
        void Out32(std::uint16_t, std::uint8_t) override {}
        int SelectBase(std::uint16_t) override { return -EBUSY; }
        int SelectResult() const override { return -EBUSY; }
        std::string LastError() const override { return "gesperrt"; }
        std::optional<std::string> Diagnose(std::uint16_t) override
        {
            // One finding per line, tab-separated: code, state, then key=value facts. Node and
            // holder reappear in the German sentence expected below.
            return "claim-busy\tproblem\tnode=/dev/parport0\tholder=cupsd (PID 812)\n";
        }
    } held;
    // Run prefers this pointer to the simulated port. The fixture does not own it.
    ioPort = &held;
    EXPECT_EQ(Run({"check"}), 5);
    EXPECT_TRUE(out.contains(
        QStringLiteral("Belegung\n  Problem        /dev/parport0 wird von cupsd (PID 812) benutzt\n"
                       "                 Abhilfe: Das andere Programm beenden.\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(
        QStringLiteral("nicht geprüft  Anwesenheit nicht geprüft: die Schnittstelle ist nicht nutzbar")));
    // held ends with this function while the fixture lives on, so the pointer must not outlast it.
    ioPort = nullptr;
}

TEST_F(CtlCheckTest, JsonGivesOneObjectPerFindingAndTheOutcome)
{
    port.Device().DamageNextAnswers(1);
    ASSERT_EQ(Run({"--json", "check", "--count", "5"}), 0) << err.toStdString();
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // ASSERT, because lines.last() below needs a line to exist.
    ASSERT_GE(lines.size(), 3);
    QJsonObject exchanges;
    for (const QString& line : lines) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        // If no line has this code, the object stays empty and the comparisons below fail.
        if (object.value("code") == QStringLiteral("exchanges-errors"))
            exchanges = object;
    }
    EXPECT_EQ(exchanges.value("section").toString(), "device");
    EXPECT_EQ(exchanges.value("state").toString(), "problem");
    // Facts are strings even where they are numbers, unlike the numeric exit in the last line. One
    // damaged answer among 5 exchanges gives one retry.
    EXPECT_EQ(exchanges.value("facts").toObject(),
              (QJsonObject{{"count", "5"}, {"failed", "0"}, {"retries", "1"}, {"resyncs", "0"}}));
    EXPECT_TRUE(exchanges.value("fix").toString().startsWith("Kabel kürzen"));
    EXPECT_EQ(QJsonDocument::fromJson(lines.last().toUtf8()).object(),
              (QJsonObject{{"outcome", "answers"}, {"exit", 0}}));
}

// Without a loadable library the check still reports, with exit code 3.
TEST(CtlCheck, WithoutAPortLibraryTheReportSaysWhyWithCodeThree)
{
    CtlTestSettings settings;
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // Port and clock are null here, unlike in the fixture's Run, so the library named by --portio
    // is the one that counts.
    const int code = RunQxctl({"--portio", "/nirgends/libqxportio_weg.so", "check"},
                              {nullptr, nullptr, &settings}, outStream, errStream);
    outStream.flush();
    EXPECT_EQ(code, 3);
    // Compared whole: the report ends after the library section, with no device or computer
    // section.
    EXPECT_EQ(out, QStringLiteral(
                       "Port-Bibliothek\n"
                       "  Problem        Die Port-Bibliothek \"/nirgends/libqxportio_weg.so\" konnte nicht "
                       "geladen werden (Datei\n"
                       "                 nicht gefunden).\n"
                       "                 Abhilfe: Mit --portio NAME|PFAD eine vorhandene Port-Bibliothek "
                       "wählen (installiert in\n"
                       "                 lib/qxtool).\n"));
}

} // namespace
