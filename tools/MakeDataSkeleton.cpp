// Writes the sample sets and the tree file of the installation's data folder skeleton.
// Usage: qxmkdata FOLDER   (the repository's data/ folder)

#include "sets/NodeFilesUnit.h"

#include <QDir>
#include <QString>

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: %s ORDNER\n", argv[0]);
        return 2;
    }
    if (!Write(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "Die Dateien konnten nicht geschrieben werden.\n");
        return 1;
    }
    return 0;
}
