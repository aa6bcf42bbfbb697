// Reading the whole device state (or the selected set) into the controls, and writing one
// status word from them.

#include "link/QXSendReceiveUtil.h"

#include "model/ParameterMap.h"
#include "params/AbsorberStatusUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/LabelUnit.h"
#include "params/ReglerInputUnit.h"
#include "params/ReglerOutputUnit.h"
#include "params/SchiebereglerUnit.h"
#include "params/AusgangsbereichUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/WeichenUnit.h"
#include "shell/Globals.h"

#include <array>

namespace {

using qxmodel::kStatusRegisters;

const std::array<std::int32_t (TSendReceive::*)(), 5> kCompose = {
    &TSendReceive::GetQXStatus0, &TSendReceive::GetQXStatus1, &TSendReceive::GetQXStatus2,
    &TSendReceive::GetQXStatus3, &TSendReceive::GetQXStatus4};
const std::array<void (TSendReceive::*)(std::int32_t), 5> kDecode = {
    &TSendReceive::ShowQXStatus0, &TSendReceive::ShowQXStatus1, &TSendReceive::ShowQXStatus2,
    &TSendReceive::ShowQXStatus3, &TSendReceive::ShowQXStatus4};

// The eight reads of the whole state, in their order: wipers 1, 2, 0, then the status words.
struct ReadStep {
    int poti; // a wiper when word < 0
    int word;
};
constexpr std::array<ReadStep, 8> kReadSteps = {
    {{1, -1}, {2, -1}, {0, -1}, {-1, 0}, {-1, 1}, {-1, 2}, {-1, 4}, {-1, 3}}};

TSchiebeRegler* Slider(int poti)
{
    switch (poti) {
    case 0:
        return Ausgangsbereich ? Ausgangsbereich->ReglerOutput->SchiebeRegler : nullptr;
    case 1:
        return Eingangsbereich ? Eingangsbereich->ReglerMikro1->SchiebeRegler : nullptr;
    case 2:
        return Eingangsbereich ? Eingangsbereich->ReglerMikro2->SchiebeRegler : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

bool TSendReceive::ReadVersion()
{
    if (Weiche)
        Weiche->AllStatus(false);
    if (StoredSetSelected())
        return true;

    bool fehler = false;
    std::int32_t low = 0;
    std::int32_t high = 0;
    VersionQX = QX_Function(0, 0, fehler);
    if (!fehler) {
        PerformanceDelay();
        low = ReadReg(1, 2, fehler);
        if (!fehler) {
            PerformanceDelay();
            high = ReadReg(1, 3, fehler);
        }
    }
    if (fehler)
        return false;

    const int serial = (low & 0x7F) + 128 * (high & 0x7F);
    if (Absorberbereich) {
        AbsorberStatusUnit::TStatus* info = Absorberbereich->Status;
        info->ProgrammversionNr->SetTextUser(QString::number(VersionQX & 0xFF));
        info->ModulversionNr->SetTextUser(QString::number(VersionQX >> 8));
        info->SerienNr1->SetTextUser(QString::number(serial));
    }
    if (Weiche)
        Weiche->AllStatus(true);
    return true;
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
        (poti == 1 ? QxSetupDaten.MikrofonPegel1 : poti == 2 ? QxSetupDaten.MikrofonPegel2 : QxSetupDaten.OutputPegel) =
            value;
        if (services_.status)
            services_.status->ProgressIncrement(1);
        if (TSchiebeRegler* slider = Slider(poti))
            slider->SetEinstellWert(value);
        return true;
    }
    const auto index = static_cast<std::size_t>(read.word);
    const std::int32_t value = ReadReg(kStatusRegisters[index].poti, kStatusRegisters[index].reg, fehler);
    if (fehler)
        return false;
    QxSetupDaten.QXStatus[index] = static_cast<std::uint16_t>(value);
    if (services_.status)
        services_.status->ProgressIncrement(1);
    (this->*kDecode[index])(value);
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
        if (Weiche)
            Weiche->AllButtons(false);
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
            if (result && Weiche)
                Weiche->AllButtons(true);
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
    const auto value = static_cast<std::uint16_t>((this->*kCompose[index])());
    const std::int32_t answer =
        WriteQXStat(kStatusRegisters[index].poti, kStatusRegisters[index].reg, value, QXConnected);
    if (services_.timer)
        services_.timer->TimerOn();
    // A choice made while the write ran is newer than this answer; its own send is queued and
    // shows its own answer. A control the answer changes queues its word again the same way.
    if ((this->*kCompose[index])() == value)
        (this->*kDecode[index])(answer);
}

void TSendReceive::SendQXStatus0_ToQX() { SendQXStatus(0); }
void TSendReceive::SendQXStatus1_ToQX() { SendQXStatus(1); }
void TSendReceive::SendQXStatus2_ToQX() { SendQXStatus(2); }
void TSendReceive::SendQXStatus3_ToQX() { SendQXStatus(3); }
void TSendReceive::SendQXStatus4_ToQX() { SendQXStatus(4); }
