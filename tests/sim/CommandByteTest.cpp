// The command byte's field table, on bytes written out by hand from the wire's layout.

#include "protocol/CommandByte.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(CommandByte, FieldsOfHandWrittenBytes)
{
    struct Case {
        std::uint8_t byte;
        unsigned type, variant, reg, poti, code;
    };
    const std::vector<Case> cases = {
        {0xD3, 3, 0, 1, 3, 13}, // status word 0: write register (3,1)
        {0x23, 3, 0, 2, 0, 2},  // status word 1: write register (0,2)
        {0x80, 0, 0, 0, 2, 8},  // read wiper 2
        {0x44, 4, 0, 0, 1, 4},  // permanent store of wiper 1
        {0x05, 5, 0, 0, 0, 0},  // live values
        {0x0D, 5, 1, 0, 0, 0},  // live values, the input simulated open
        {0x26, 6, 0, 2, 0, 2},  // function 2: flash checksum
        {0x47, 7, 0, 0, 1, 4},  // program code: next word
        {0xFF, 7, 1, 3, 3, 15},
    };
    for (const auto& c : cases) {
        const auto fields = QXProtocol::SplitCommand(c.byte);
        EXPECT_EQ(fields.type, c.type) << int(c.byte);
        EXPECT_EQ(fields.variant, c.variant) << int(c.byte);
        EXPECT_EQ(fields.reg, c.reg) << int(c.byte);
        EXPECT_EQ(fields.poti, c.poti) << int(c.byte);
        EXPECT_EQ(fields.code, c.code) << int(c.byte);
    }
}

} // namespace
