// The simulated device's port library, loaded as the programs load it, logs its side of the
// wire under qx.sim, so a trace shows what the device received and did beside what was sent.

#include "qxctl/Qxctl.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Settings final : IPortSettings {
    int GetPort() const override { return 0x378; }
    int GetPortIndex() const override { return 0; }
};

TEST(SimTrace, TheSimulatedDeviceLogsFramesAndFaultsUnderQxSim)
{
    QTemporaryDir dir;
    qputenv("QX_SIM_STATE", dir.filePath(QStringLiteral("quietrix.state")).toUtf8());
    qputenv("QX_SIM_FAULTS", "drop=1");
    qunsetenv("QX_SIM_BASE");
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    Settings settings;
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = RunQxctl({QStringLiteral("--portio"), QStringLiteral(QX_SIM_PORTIO_LIBRARY),
                               QStringLiteral("--trace"), path, QStringLiteral("get"), QStringLiteral("agc")},
                              {nullptr, nullptr, &settings}, outStream, errStream);
    errStream.flush();
    qunsetenv("QX_SIM_FAULTS");
    qunsetenv("QX_SIM_STATE");
    ASSERT_EQ(code, 0) << err.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString trace = QString::fromUtf8(file.readAll());
    // Status word 3 is register 1 of potentiometer 1: read command 1 * 64 + 1 * 16 + 2. A new
    // device holds 65 there.
    EXPECT_TRUE(trace.contains(QStringLiteral("qx.sim received command 0x52 value 0x0000, check ok"))) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral("qx.sim answer 0x0041, check 0x")));
    EXPECT_TRUE(trace.contains(QStringLiteral("qx.sim fault drop: frame left unanswered")));
}

} // namespace

namespace {

// The simulated device's library answers the connection check with the faults it was started
// with; a refused store cannot show in a check that writes nothing, so the library tells it.
TEST(SimCheck, TheSimulatedDeviceNamesItsFaultsInTheCheck)
{
    QTemporaryDir dir;
    qputenv("QX_SIM_STATE", dir.filePath(QStringLiteral("quietrix.state")).toUtf8());
    qputenv("QX_SIM_FAULTS", "failstore");
    qunsetenv("QX_SIM_BASE");
    Settings settings;
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = RunQxctl({QStringLiteral("--portio"), QStringLiteral(QX_SIM_PORTIO_LIBRARY),
                               QStringLiteral("check"), QStringLiteral("--count"), QStringLiteral("3")},
                              {nullptr, nullptr, &settings}, outStream, errStream);
    outStream.flush();
    qunsetenv("QX_SIM_FAULTS");
    qunsetenv("QX_SIM_STATE");
    EXPECT_EQ(code, 0) << "the device answers: " << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(
        "Gerät\n"
        "  Problem        Simulierter Fehler failstore: der Quietrix verweigert das permanente Speichern\n"
        "                 Abhilfe: QX_SIM_FAULTS ohne failstore setzen.\n"
        "  ok             Der Quietrix an 0x0378 antwortet (Strobe/Acknowledge)\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(
        QStringLiteral("Die eingestellte Basisadresse 0x0378 ist die des simulierten Quietrix")));
}

} // namespace
