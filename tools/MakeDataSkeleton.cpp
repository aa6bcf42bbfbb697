// Writes the sample sets, the tree file and the sample DSP programs of the installation's
// data folder skeleton. The programs are packed by qxdsp, which must lie beside qxmkdata.
// Usage: qxmkdata FOLDER   (the repository's data/ folder)

#include "sets/NodeFilesUnit.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <vector>

namespace {

struct SampleSet {
    const char* name;
    TNodeRec rec;
};

TNodeRec Sample(std::int32_t output, std::int32_t mikro1, std::int32_t mikro2,
                std::initializer_list<std::int32_t> status)
{
    TNodeRec rec;
    // As the program writes every set file: only changed sets are written.
    rec.Changed = true;
    rec.OutputPegel = output;
    rec.MikrofonPegel1 = mikro1;
    rec.MikrofonPegel2 = mikro2;
    std::int32_t* words[] = {&rec.QXStatus0, &rec.QXStatus1, &rec.QXStatus2, &rec.QXStatus3, &rec.QXStatus4};
    int i = 0;
    for (std::int32_t word : status)
        *words[i++] = word;
    rec.EndMarker = NodeFiles::kEndMarker;
    return rec;
}

// The first is the device's factory setting. The second suits two electret microphones at a
// table: level range 1,8..150mV, both microphones with 680 feed, absorber "Mittel", the
// multi-function input switching the absorber off (its "Mikrofonauswahl" needs the
// microphone choice "Mikro1 oder Mikro2"), VOX "Mittel"/1100ms, GALA +6dB "Mittel"/"Mittel",
// AGC on, Hochpass 3200Hz, Tiefpass 108Hz.
const std::vector<SampleSet>& Samples()
{
    static const std::vector<SampleSet> samples = {
        {"Parameterdatei1", Sample(50, 10, 10, {4, 4, 9, 65, 2})},
        {"Parameterdatei2", Sample(40, 24, 24, {93, 5, 21, 21, 34})},
    };
    return samples;
}

bool Write(const QString& folder)
{
    if (!QDir().mkpath(folder + "/Parameter") || !QDir().mkpath(folder + "/Tree"))
        return false;
    std::vector<THLTreeList> lines = {{0, "Quietrix"}};
    for (const auto& sample : Samples()) {
        const QString path = folder + "/Parameter/" + sample.name + "Node.par";
        if (NodeFiles::WriteNodeFile(path, sample.rec) != 0)
            return false;
        lines.push_back({1, sample.name});
    }
    return NodeFiles::WriteTreeFile(folder + "/Tree/QXTree.par", lines) == 0;
}

// A sample program: generated code whose word 0 carries the program version in its low
// byte, as the device reports it, and whose length word (word 1 on type 2, word 5 on type
// 3) counts the code and the end word.
struct SampleProgram {
    const char* file;
    int type;
    int version;
    int words;
    const char* versionText;
    const char* remark;
};

QByteArray GeneratedCode(const SampleProgram& p)
{
    std::vector<std::uint16_t> code(static_cast<std::size_t>(p.words));
    std::uint32_t x = 0x1234567u + static_cast<std::uint32_t>(p.version);
    for (auto& word : code) {
        x = x * 1103515245u + 12345u;
        word = static_cast<std::uint16_t>(x >> 12);
    }
    code[0] = static_cast<std::uint16_t>(0x3C00 | p.version);
    code[p.type == 3 ? 5 : 1] = static_cast<std::uint16_t>(p.words + 1);
    QByteArray bytes;
    for (std::uint16_t word : code) {
        bytes.append(static_cast<char>(word >> 8));
        bytes.append(static_cast<char>(word & 0xFF));
    }
    return bytes;
}

bool WritePrograms(const QString& folder, const QString& qxdsp)
{
    static const SampleProgram programs[] = {
        {"QX2_V24.dsp", 2, 24, 512, "V 24", "Beispielprogramm fuer Geraetetyp 2"},
        {"QX3_V31.dsp", 3, 31, 1024, "V 31", "Beispielprogramm fuer Geraetetyp 3"},
        // The largest program the device takes, for trying out (and timing) a full transfer.
        {"QX3_V32_4K.dsp", 3, 32, 4096, "V 32", "Beispielprogramm mit 4096 Worten (volle Groesse)"},
    };
    if (!QDir().mkpath(folder + "/DspBin"))
        return false;
    for (const SampleProgram& p : programs) {
        QTemporaryFile code;
        if (!code.open() || code.write(GeneratedCode(p)) != 2 * p.words || !code.flush())
            return false;
        // clang-format off
        const QStringList args = {"pack", code.fileName(), folder + "/DspBin/" + p.file,
                                  "--type", QString::number(p.type),
                                  "--version", p.versionText,
                                  "--date", "15.12.2026",
                                  "--company", "Quietrix Beispiel",
                                  "--remark", p.remark,
                                  "--remark", "Zum Ausprobieren am simulierten Geraet"};
        // clang-format on
        if (QProcess::execute(qxdsp, args) != 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: %s ORDNER\n", argv[0]);
        return 2;
    }
    const QString qxdsp = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + "/qxdsp";
    if (!Write(QString::fromLocal8Bit(argv[1])) || !WritePrograms(QString::fromLocal8Bit(argv[1]), qxdsp)) {
        std::fprintf(stderr, "Die Dateien konnten nicht geschrieben werden.\n");
        return 1;
    }
    return 0;
}
