// Reading the whole device state (or the selected set) into the window's view, and writing
// one status word composed there.

#include "link/QXSendReceiveUtil.h"

#include "link/DeviceFlags.h"
#include "protocol/QXProtocol.h"

#include <array>

namespace {

using QXProtocol::kSerialHigh;
using QXProtocol::kSerialLow;
using QXProtocol::kStatusRegisters;

// The eight reads of the whole state, in their order: wipers 1, 2, 0, then the status words.
struct ReadStep {
    int poti; // a wiper when word < 0
    int word;
};
constexpr std::array<ReadStep, 8> kReadSteps = {
    {{1, -1}, {2, -1}, {0, -1}, {-1, 0}, {-1, 1}, {-1, 2}, {-1, 4}, {-1, 3}}};

} // namespace

bool TSendReceive::ReadVersion()
{
    if (services_.view)
        services_.view->AllStatus(false);
    if (StoredSetSelected())
        return true;

    bool fehler = false;
    std::int32_t low = 0;
    std::int32_t high = 0;
    VersionQX = QX_Function(QXProtocol::kFnVersion, 0, fehler);
    if (!fehler) {
        PerformanceDelay();
        low = ReadReg(kSerialLow.poti, kSerialLow.reg, fehler);
        if (!fehler) {
            PerformanceDelay();
            high = ReadReg(kSerialHigh.poti, kSerialHigh.reg, fehler);
        }
    }
    if (fehler)
        return false;

    const int serial = QXProtocol::SerialOf(low, high);
    if (services_.view) {
        services_.view->ShowVersion(VersionQX & 0xFF, VersionQX >> 8, serial);
        services_.view->AllStatus(true);
    }
    return true;
}

bool TSendReceive::WriteSerialNumber(int serial)
{
    Operation operation(*this);
    const std::uint16_t low = QXProtocol::SerialLowPart(serial);
    const std::uint16_t high = QXProtocol::SerialHighPart(serial);
    const std::int32_t storedLow = WriteQXStat(kSerialLow.poti, kSerialLow.reg, low, QXConnected);
    // No answer at all: the second part would only wait as long again for nothing.
    if (!QXConnected)
        return false;
    const std::int32_t storedHigh = WriteQXStat(kSerialHigh.poti, kSerialHigh.reg, high, QXConnected);
    return storedLow == low && storedHigh == high;
}

bool TSendReceive::ReadStateStep(int step)
{
    const ReadStep& read = kReadSteps[static_cast<std::size_t>(step)];
    bool fehler = false;
    if (read.word < 0) {
        const auto poti = static_cast<std::uint8_t>(read.poti);
        const std::uint8_t value = ReadWCR(poti, fehler);
        if (fehler)
            return false;
        (poti == 1   ? QxSetupDaten.MikrofonPegel1
         : poti == 2 ? QxSetupDaten.MikrofonPegel2
                     : QxSetupDaten.OutputPegel) = value;
        if (services_.status)
            services_.status->ProgressIncrement(1);
        if (services_.view)
            services_.view->ShowWiper(poti, value);
        return true;
    }
    const auto index = static_cast<std::size_t>(read.word);
    const std::int32_t value = ReadReg(kStatusRegisters[index].poti, kStatusRegisters[index].reg, fehler);
    if (fehler)
        return false;
    QxSetupDaten.QXStatus[index] = static_cast<std::uint16_t>(value);
    if (services_.status)
        services_.status->ProgressIncrement(1);
    ShowStatus(read.word, value);
    return true;
}

bool TSendReceive::ReadAll()
{
    bool result = false;
    {
        Operation operation(*this);
        if (services_.timer)
            services_.timer->TimerOff();
        ReadingDevice = true;
        if (services_.view)
            services_.view->AllButtons(false);
        InitParallelschnittstelle();

        if (QxKling()) {
            if (services_.status)
                services_.status->ProgressInit(static_cast<int>(kReadSteps.size()));
            result = ReadVersion();
            for (int step = 0; result && step < static_cast<int>(kReadSteps.size()); ++step) {
                result = ReadStateStep(step);
                if (result)
                    PerformanceDelay();
            }
            if (result && services_.view)
                services_.view->AllButtons(true);
        }
        // Nothing answered, or not all of it (a new port without a device, a device lost
        // midway): no value of an earlier device stays shown, as after a failed poll.
        if (!result && services_.view) {
            services_.view->AllStatus(false);
            services_.view->Forget();
        }
        ReadingDevice = false;
        if (services_.timer)
            services_.timer->TimerOn();
    }
    return result;
}

void TSendReceive::SendQXStatus(int word)
{
    const auto index = static_cast<std::size_t>(word);
    // The answer is decoded before the operation ends: ending it runs the changes the user
    // made meanwhile, and those must come after this answer, never be undone by it.
    Operation operation(*this);
    if (services_.timer)
        services_.timer->TimerOff();
    const auto value = static_cast<std::uint16_t>(ComposeStatus(word));
    const std::int32_t answer =
        WriteQXStat(kStatusRegisters[index].poti, kStatusRegisters[index].reg, value, QXConnected);
    if (services_.timer)
        services_.timer->TimerOn();
    // A choice made while the write ran is newer than this answer; its own send is queued and
    // shows its own answer. A control the answer changes queues its word again the same way.
    if (ComposeStatus(word) == value)
        ShowStatus(word, answer);
}

// clang-format off
void TSendReceive::SendQXStatus0_ToQX() { SendQXStatus(0); }
void TSendReceive::SendQXStatus1_ToQX() { SendQXStatus(1); }
void TSendReceive::SendQXStatus2_ToQX() { SendQXStatus(2); }
void TSendReceive::SendQXStatus3_ToQX() { SendQXStatus(3); }
void TSendReceive::SendQXStatus4_ToQX() { SendQXStatus(4); }
// clang-format on

std::int32_t TSendReceive::ComposeStatus(int word)
{
    // Without a view every choice counts as its first, whose field values are all 0.
    return services_.view ? services_.view->ComposeStatus(word) : 0;
}

void TSendReceive::ShowStatus(int word, std::int32_t value)
{
    if (services_.view)
        services_.view->ShowStatus(word, value);
}

// clang-format off
std::int32_t TSendReceive::GetQXStatus0() { return ComposeStatus(0); }
std::int32_t TSendReceive::GetQXStatus1() { return ComposeStatus(1); }
std::int32_t TSendReceive::GetQXStatus2() { return ComposeStatus(2); }
std::int32_t TSendReceive::GetQXStatus3() { return ComposeStatus(3); }
std::int32_t TSendReceive::GetQXStatus4() { return ComposeStatus(4); }

void TSendReceive::ShowQXStatus0(std::int32_t wert) { ShowStatus(0, wert); }
void TSendReceive::ShowQXStatus1(std::int32_t wert) { ShowStatus(1, wert); }
void TSendReceive::ShowQXStatus2(std::int32_t wert) { ShowStatus(2, wert); }
void TSendReceive::ShowQXStatus3(std::int32_t wert) { ShowStatus(3, wert); }
void TSendReceive::ShowQXStatus4(std::int32_t wert) { ShowStatus(4, wert); }
// clang-format on
