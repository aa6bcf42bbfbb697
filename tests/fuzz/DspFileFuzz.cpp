// Any program file: loaded and checked without reading past the buffer; a file that passes
// has its code and end word inside what was read, and its sum holds.

#include "service/PrgFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string path;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char name[] = "/tmp/qxfuzz-dsp-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        std::abort();
    close(fd);
    path = name;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);

    PrgFile::Buffer buffer;
    buffer.fill(0xEE); // whatever an earlier file left
    std::size_t loaded = 0;
    PrgFile::Verdict verdict = PrgFile::LoadBlocks(path, buffer, loaded);
    const bool tooLarge = size / PrgFile::kBlockSize > PrgFile::kMaxBlocks;
    if ((verdict == PrgFile::Verdict::TooLarge) != tooLarge)
        std::abort();
    if (verdict != PrgFile::Verdict::Ok)
        return 0;
    if (loaded != size / PrgFile::kBlockSize * PrgFile::kBlockSize)
        std::abort();
    for (std::size_t i = loaded; i < buffer.size(); ++i) {
        if (buffer[i] != 0)
            std::abort(); // nothing of an earlier file survives
    }

    PrgFile::Header header;
    verdict = PrgFile::CheckHeader(buffer, loaded, header);
    const auto lines = PrgFile::HeaderLines(buffer, header);
    if (lines.size() != 14)
        std::abort();
    if (verdict == PrgFile::Verdict::Ok) {
        const std::size_t end = std::size_t{header.OffsetP} + 2 * std::size_t{header.GesLen} + 2;
        if (header.GesLen == 0 || end > loaded ||
            PrgFile::CodeSum(buffer, header.OffsetP, header.GesLen) != header.PrgSumme)
            std::abort();
    }
    return 0;
}
