// Any set file: the record read or the defaults, never a crash; what is written back reads
// back the same.

#include "FuzzDataFolder.h"

#include "sets/NodeFilesUnit.h"

namespace {

TTreeView1* tree = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    tree = new TTreeView1(nullptr, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::WriteFile(TTreeView1::NodeFileName(QStringLiteral("fuzz")), data, size);
    TNodeRec rec;
    tree->LoadNode(QStringLiteral("fuzz"), rec);
    const bool whole = size >= 44;
    const auto read = NodeFiles::ReadNodeFile(TTreeView1::NodeFileName(QStringLiteral("fuzz")));
    if (read.code != (whole ? 0 : 100) || rec.EndMarker != NodeFiles::kEndMarker)
        std::abort();

    tree->NewNodeData(rec);
    tree->SaveNode(QStringLiteral("again"), *tree->NodePtr);
    TNodeRec again;
    tree->LoadNode(QStringLiteral("again"), again);
    if (!(again == *tree->NodePtr))
        std::abort();
    return 0;
}
