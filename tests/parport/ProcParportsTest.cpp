/*
 * Checks how base addresses are read from the port tree and how a port is then found, either by
 * its exact base or by any of its three registers.
 */
#include "ProcParports.h"
#include "ProcTree.h"

#include <gtest/gtest.h>

using qxparport::Parport;

// Leading blanks and a second number are ignored. Text without a leading number gives nothing, and
// so does 70000, which exceeds the 16-bit limit of 65535.
TEST(ProcParports, BaseAddrTakesTheFirstNumber)
{
    const struct {
        const char* text;
        std::optional<std::uint16_t> base;
    } cases[] = {
        {"888\n", 888},     {"888\t1912\n", 888}, {"  632 -1\n", 632},    {"53264\n", 53264},
        {"", std::nullopt}, {"\n", std::nullopt}, {"x888", std::nullopt}, {"70000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qxparport::ParseBaseAddr(c.text), c.base) << '"' << c.text << '"';
}

TEST(ProcParports, ListsPortsByNumberAndSkipsOtherEntries)
{
    qxparporttest::ProcTree tree;
    // Added out of order, because the result must be sorted by port number. Port 2 has no readable
    // base and is left out, as is the "default" folder that ProcTree creates.
    tree.AddPort(10, "956\n");
    tree.AddPort(1, "888\t1912\n");
    tree.AddPort(0, "632\n");
    tree.AddPort(2, "garbage\n");

    const std::vector<Parport> expected{{0, 632}, {1, 888}, {10, 956}};
    EXPECT_EQ(qxparport::ListParports(tree.Root()), expected);
    EXPECT_TRUE(qxparport::ListParports(tree.Root() + "/missing").empty());
}

// A base must match exactly, so 0x379 finds nothing there. The register search takes base to base
// + 2: 0x27A still belongs to 0x278, 0x27B no longer does.
TEST(ProcParports, FindsPortsByBaseAndByRegisterAddress)
{
    const std::vector<Parport> ports{{0, 0x278}, {1, 0x378}};
    EXPECT_EQ(qxparport::FindByBase(ports, 0x378), (Parport{1, 0x378}));
    EXPECT_EQ(qxparport::FindByBase(ports, 0x379), std::nullopt);

    // clang-format off
    const struct {
        std::uint16_t address;
        std::optional<int> number;
    } cases[] = {
        {0x277, std::nullopt}, {0x278, 0}, {0x27A, 0}, {0x27B, std::nullopt},
        {0x378, 1}, {0x379, 1}, {0x37A, 1}, {0x37B, std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto found = qxparport::FindContaining(ports, c.address);
        EXPECT_EQ(found ? std::optional<int>(found->number) : std::nullopt, c.number) << c.address;
    }
}
