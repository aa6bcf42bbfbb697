// Any tree file: the tree is built from it or from the single root, never a crash, and no
// entry names a file outside the folder of the sets.

#include "FuzzDataFolder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::WriteFile(TTreeView1::TreeFileName(), data, size);
    TTreeView1 tree(nullptr, nullptr);
    fuzz::CheckNames(tree);
    if (tree.topLevelItemCount() == 0)
        std::abort();
    return 0;
}
