#pragma once

#include "protocol/QXProtocol.h"

#include <QString>

#include <cstdint>

class IServiceProgress;
class TSendReceive;

// The device's service tests without a window: single values and the two memory comparisons
// over QX_Function, and the texts that report them.
namespace ServiceChecks {

using QXProtocol::kFnCompareFlashProgram;
using QXProtocol::kFnCompareFlashTemp;
using QXProtocol::kFnFlashChecksum;
using QXProtocol::kFnMemoryTest;
using QXProtocol::kFnProgramLength;

// Comparisons ask for one 32-unit block per request.
constexpr int kCompareStep = 32;
constexpr int kFlashTempEnd = 8192;    // byte addresses 0 .. 8192: 257 blocks
constexpr int kFlashProgramEnd = 4096; // word addresses 0 .. 4064: 128 blocks

struct SingleResult {
    std::uint16_t value = 0;
    bool fehler = false;
};

// A comparison's end: the address after the last block asked for, the device's last answer
// (0 while the blocks were equal), and why it ended early if it did.
struct CompareResult {
    int address = 0;
    std::uint16_t reply = 0;
    bool fehler = false;
    bool stopped = false;
    // Every block was compared and found equal.
    bool Equal() const { return reply == 0 && !fehler && !stopped; }
    // A block differs (the device answered, and not 0).
    bool Differs() const { return reply != 0 && !fehler; }
    // Where the memories part: the device answers the distance from the first differing
    // unit to the end of its block; an answer beyond the block names the block.
    int DifferingAddress() const;
    // Where a link failure stopped the comparison: the block asked for.
    int FailedAddress() const { return address - kCompareStep; }
};

// Function code 1, 2 or 3 with data word 0.
SingleResult SingleValue(TSendReceive& link, std::uint16_t code);
// The message-panel text of a single value: "Ergebnis Speichertest: ", "Crc Flash: " or
// "Programmspeicherlänge: " and the value in decimal.
QString SingleValueText(std::uint16_t code, std::uint16_t value);
QString LinkFailureText();

// Flash against its temporary copy, byte blocks 0 .. 8192 until a block differs or the link
// fails.
CompareResult CompareFlashTmp(TSendReceive& link, IServiceProgress& progress);
// The running text after a block: where the memories part, seen from the block's end.
QString FlashTmpRunningText(int nextAddress, std::uint16_t reply);
// "Ende 0" when all blocks are equal; else what ended it (see ClosingFailureText).
QString FlashTmpClosingText(const CompareResult& result);

// Flash against the program memory, word blocks 0 .. 4064.
CompareResult CompareFlashProgram(TSendReceive& link, IServiceProgress& progress);
// "Speichervergleich OK, bis zur Adresse: 4096" when all blocks are equal; else what ended it.
QString FlashProgramClosingText(const CompareResult& result);
// The end of a comparison that did not find equal memories: the address where they differ,
// or the link failure and the address it stopped at; empty for equal memories.
QString ClosingFailureText(const CompareResult& result);

} // namespace ServiceChecks
