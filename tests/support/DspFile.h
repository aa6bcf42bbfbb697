#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qxtest {

// Builds program files byte by byte from the documented layout, with its own copy of the
// constants and of the key-stream step, so that a reader sharing a mistake with the packer
// cannot pass.
struct DspFile {
    static constexpr std::uint16_t kMask[4] = {0x3C5A, 0x7E81, 0x1F2E, 0x6D93};
    static constexpr std::uint16_t kKeyAddend = 0x5A3C;
    static constexpr std::uint16_t kPolyMask = 0xB400;

    static std::uint16_t Step(std::uint16_t x)
    {
        const bool out = x & 1;
        x = static_cast<std::uint16_t>(x >> 1);
        return out ? static_cast<std::uint16_t>(x ^ kPolyMask) : x;
    }

    // A program of n words whose version (low byte of word 0) is `version`; word 1 and word 5
    // carry distinct values, so OrgLen shows which was taken.
    static std::vector<std::uint16_t> Code(std::size_t n, std::uint8_t version = 7)
    {
        std::vector<std::uint16_t> code(n);
        for (std::size_t i = 0; i < n; ++i)
            code[i] = static_cast<std::uint16_t>(0x2F11 * (i + 1) + (i << 7));
        code[0] = static_cast<std::uint16_t>(0x3C00 | version);
        if (n > 1)
            code[1] = 1111;
        if (n > 5)
            code[5] = 5555;
        return code;
    }

    std::vector<std::uint16_t> code = Code(16);
    std::uint16_t endWord = 0;
    std::uint16_t type = 2;
    std::uint16_t offset = 400;
    std::optional<std::uint16_t> gesLen; // header word instead of code.size()
    std::optional<std::uint16_t> sum;    // header word instead of the true sum
    std::string version = "V 1.07";
    std::string date = "15.12.2026";
    std::string company = "Testfirma";
    std::string remark[4] = {"eins", "zwei", "drei", "vier"};
    std::optional<std::size_t> size; // the file's size instead of whole blocks

    std::uint16_t TrueSum() const
    {
        std::uint16_t s = 0;
        for (std::uint16_t w : code)
            s = static_cast<std::uint16_t>(s + w);
        return s;
    }

    QByteArray Bytes() const
    {
        const std::size_t used = std::max<std::size_t>(offset + 2 * code.size() + 2, 312);
        QByteArray b(static_cast<qsizetype>(size.value_or((used + 127) / 128 * 128)), '\0');
        if (static_cast<std::size_t>(b.size()) < used)
            b.resize(static_cast<qsizetype>(used));
        const std::uint16_t sumWord = sum.value_or(TrueSum());
        const std::uint16_t words[4] = {gesLen.value_or(static_cast<std::uint16_t>(code.size())), sumWord,
                                        type, offset};
        for (int k = 0; k < 4; ++k) {
            const auto m = static_cast<std::uint16_t>(words[k] ^ kMask[k]);
            b[2 * k] = static_cast<char>(m & 0xFF);
            b[2 * k + 1] = static_cast<char>(m >> 8);
        }
        auto text = [&b](int pos, const std::string& t) {
            b[pos] = static_cast<char>(t.size());
            for (std::size_t i = 0; i < t.size(); ++i)
                b[pos + 1 + static_cast<int>(i)] = t[i];
        };
        text(8, version);
        text(21, date);
        text(38, company);
        text(71, remark[0]);
        text(151, remark[1]);
        text(231, remark[2]);
        text(311, remark[3]);
        auto key = static_cast<std::uint16_t>(sumWord + kKeyAddend);
        for (std::size_t i = 0; i < code.size(); ++i) {
            const auto s = static_cast<std::uint16_t>(code[i] ^ key);
            b[static_cast<int>(offset + 2 * i)] = static_cast<char>(s >> 8);
            b[static_cast<int>(offset + 2 * i + 1)] = static_cast<char>(s & 0xFF);
            key = Step(key);
        }
        const std::size_t end = offset + 2 * code.size();
        b[static_cast<int>(end)] = static_cast<char>(endWord >> 8);
        b[static_cast<int>(end + 1)] = static_cast<char>(endWord & 0xFF);
        if (size)
            b.resize(static_cast<qsizetype>(*size));
        return b;
    }
};

} // namespace qxtest
