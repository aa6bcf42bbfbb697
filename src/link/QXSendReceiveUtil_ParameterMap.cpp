// Status words <-> choice controls: which bits of which word each control carries.

#include "link/QXSendReceiveUtil.h"

#include "params/AGCUnit.h"
#include "params/AbsorberwirkungUnit.h"
#include "params/ElectretUnit.h"
#include "params/GalaAnhebungUnit.h"
#include "params/GalaDelayUnit.h"
#include "params/GalaKopplungUnit.h"
#include "params/HochpassUnit.h"
#include "params/MikroAuswahlUnit.h"
#include "params/MultiFuncUnit.h"
#include "params/NormpegelUnit.h"
#include "params/PegelBereichUnit.h"
#include "params/ReglerInputUnit.h"
#include "params/ReglerOutputUnit.h"
#include "params/TiefpassUnit.h"
#include "params/VoxDelayUnit.h"
#include "params/VoxSenseUnit.h"
#include "params/VoxUnit.h"
#include "params/ZusatzFunktionUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/AusgangsbereichUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/GalaBereichUnit.h"
#include "shell/Globals.h"

#include <array>
#include <functional>
#include <vector>

namespace {

// One bit field of a status word and the control property it mirrors.
struct Field {
    // Position of the field's lowest bit. The fields of one word must not overlap, because Compose
    // adds them up.
    int shift;
    int mask; // of the field's width, before shifting
    // Both functions deal in the bare field value: Compose masks and shifts what get returns, and
    // Decode hands set a value already shifted down and masked.
    std::function<int()> get;
    std::function<void(int)> set;
};

// A field bound to a control found through the program-wide areas; a missing control reads 0
// and ignores writes, which happens only while the areas are being built.
template <class Control, class Getter, class Setter>
Field FieldOf(int shift, int mask, Control* (*locate)(), Getter get, Setter set)
{
    // The lambdas copy the locate pointer, not a control, so the control is looked up anew at each
    // access. That lets the table in WordFields be built once, even before the areas exist.
    return {shift, mask,
            [=] {
                Control* control = locate();
                return control ? static_cast<int>((control->*get)()) : 0;
            },
            [=](int value) {
                if (Control* control = locate())
                    (control->*set)(value);
            }};
}

// The function codes of the multi-function input, indexed by its choice.
constexpr std::array<int, 7> kFunctionCodes = {0, 1, 2, 6, 10, 14, 15};

// Turns a choice into the code carried by the word, for example 4 into 10. A choice outside 0 to 6
// gives 0, so the array is not read past its ends.
int FunctionCode(int stufe)
{
    return stufe >= 0 && stufe < static_cast<int>(kFunctionCodes.size()) ? kFunctionCodes[static_cast<std::size_t>(stufe)]
                                                                          : 0;
}

// Reverse lookup: code 10 gives choice 4, while an unlisted code such as 3 gives choice 0 and
// would be composed again as code 0.
int StufeOfCode(int code)
{
    for (std::size_t i = 0; i < kFunctionCodes.size(); ++i) {
        if (kFunctionCodes[i] == code)
            return static_cast<int>(i);
    }
    return 0; // every unlisted code reads as "Mikrofonauswahl"
}

// These lookups test only the area pointer. Where a control sits one level deeper, as here behind
// ReglerOutput, the inner object must already exist once the area pointer is set.
TPegelBereich* PegelBereich() { return Ausgangsbereich ? Ausgangsbereich->ReglerOutput->PegelBereich : nullptr; }
TMikrofonAusw* MikrofonAusw() { return Eingangsbereich ? Eingangsbereich->MikrofonAusw : nullptr; }
TElectret* Electret1() { return Eingangsbereich ? Eingangsbereich->ReglerMikro1->Electret : nullptr; }
TElectret* Electret2() { return Eingangsbereich ? Eingangsbereich->ReglerMikro2->Electret : nullptr; }
TWirkung* Wirkung() { return Absorberbereich ? Absorberbereich->Wirkung : nullptr; }
TZusatz* Zusatz() { return Absorberbereich ? Absorberbereich->Zusatz : nullptr; }
TMultiFunc* MultiFunc() { return Absorberbereich ? Absorberbereich->MultiFunc : nullptr; }
TSense* Sense() { return Absorberbereich ? Absorberbereich->Vox->Sense : nullptr; }
VoxDelayUnit::TDelay* VoxDelay() { return Absorberbereich ? Absorberbereich->Vox->Delay : nullptr; }
TAnhebung* Anhebung() { return GALAbereich ? GALAbereich->Anhebung : nullptr; }
TNormpegel* Normpegel() { return Ausgangsbereich ? Ausgangsbereich->Normpegel : nullptr; }
GalaDelayUnit::TDelay* GalaDelay() { return GALAbereich ? GALAbereich->Delay : nullptr; }
TKopplung* Kopplung() { return GALAbereich ? GALAbereich->Kopplung : nullptr; }
TAgc* Agc() { return Ausgangsbereich ? Ausgangsbereich->Agc : nullptr; }
THochpass* HochPass() { return Eingangsbereich ? Eingangsbereich->HochPass : nullptr; }
TTiefpass* TiefPass() { return Eingangsbereich ? Eingangsbereich->TiefPass : nullptr; }

// Wraps the plain field so that the word carries the function code instead of the choice. The mask
// of 15 therefore applies to the code: choice 5 becomes 14 and enters the word as 14 << 2 = 56,
// and decoding takes 56 >> 2 = 14 back to choice 5.
Field MultiFuncField()
{
    Field field = FieldOf(2, 15, &MultiFunc, &TMultiFunc::GetStufe, &TMultiFunc::SetStufe);
    return {field.shift, field.mask, [get = field.get] { return FunctionCode(get()); },
            [set = field.set](int code) { set(StufeOfCode(code)); }};
}

// The fields of each word, in the order a word is decoded into the controls.
const std::vector<Field>& WordFields(int word)
{
    // Built on the first call and shared afterwards. The list order, not the bit order, decides
    // which setter runs first: word 1 sets Zusatz from bits 6 and 7 before Wirkung from bits 0 and
    // 1. In word 4, bits 2 to 4 belong to no field, so they compose as 0 and are ignored on
    // decoding.
    static const std::array<std::vector<Field>, 5> words = {{
        {FieldOf(0, 3, &PegelBereich, &TPegelBereich::GetWert, &TPegelBereich::SetWert),
         FieldOf(2, 3, &MikrofonAusw, &TMikrofonAusw::GetArt, &TMikrofonAusw::SetArt),
         FieldOf(4, 3, &Electret1, &TElectret::GetWert, &TElectret::SetWert),
         FieldOf(6, 3, &Electret2, &TElectret::GetWert, &TElectret::SetWert)},
        {FieldOf(6, 3, &Zusatz, &TZusatz::GetStufe, &TZusatz::SetStufe),
         FieldOf(0, 3, &Wirkung, &TWirkung::GetStaerke, &TWirkung::SetStaerke), MultiFuncField()},
        {FieldOf(0, 3, &Sense, &TSense::GetStufe, &TSense::SetStufe),
         FieldOf(2, 3, &VoxDelay, &VoxDelayUnit::TDelay::GetStufe, &VoxDelayUnit::TDelay::SetStufe),
         FieldOf(4, 3, &Anhebung, &TAnhebung::GetStaerke, &TAnhebung::SetStaerke)},
        {FieldOf(0, 3, &Normpegel, &TNormpegel::GetPower, &TNormpegel::SetPower),
         FieldOf(2, 3, &GalaDelay, &GalaDelayUnit::TDelay::GetStaerke, &GalaDelayUnit::TDelay::SetStaerke),
         FieldOf(4, 3, &Kopplung, &TKopplung::GetStaerke, &TKopplung::SetStaerke),
         FieldOf(6, 1, &Agc, &TAgc::GetAgcOut, &TAgc::SetAgcOut)},
        {FieldOf(0, 3, &HochPass, &THochpass::GetGrenze, &THochpass::SetGrenze),
         FieldOf(5, 3, &TiefPass, &TTiefpass::GetGrenze, &TTiefpass::SetGrenze)},
    }};
    // The index is not checked; word must be 0 to 4.
    return words[static_cast<std::size_t>(word)];
}

// For word 0, the choices 2, 1, 3 and 0 give 2 + (1 << 2) + (3 << 4) + 0 = 54.
std::int32_t Compose(int word)
{
    std::int32_t value = 0;
    // Masking before the shift keeps an out-of-range choice from spilling into the neighbouring
    // field.
    for (const Field& field : WordFields(word))
        value += (field.get() & field.mask) << field.shift;
    return value;
}

// Undoes Compose: 54 in word 0 yields 54 & 3 = 2, then 13 & 3 = 1, then 3, then 0.
void Decode(int word, std::int32_t value)
{
    // A negative value stands for a failed exchange. Decoding it would set false choices, since -1
    // fills every field with ones, so the controls keep what they show.
    if (value < 0)
        return;
    for (const Field& field : WordFields(word))
        field.set((value >> field.shift) & field.mask);
}

} // namespace

std::int32_t TSendReceive::GetQXStatus0() { return Compose(0); }
std::int32_t TSendReceive::GetQXStatus1() { return Compose(1); }
std::int32_t TSendReceive::GetQXStatus2() { return Compose(2); }
std::int32_t TSendReceive::GetQXStatus3() { return Compose(3); }
std::int32_t TSendReceive::GetQXStatus4() { return Compose(4); }

void TSendReceive::ShowQXStatus0(std::int32_t wert)
{
    // A failed write of word 0 locks the level range until word 0 is read or written again.
    if (TPegelBereich* range = PegelBereich())
        range->SetButtonsActive(wert >= 0);
    // With a negative wert this changes nothing, so the last choice stays visible while the
    // buttons are locked.
    Decode(0, wert);
}

void TSendReceive::ShowQXStatus1(std::int32_t wert) { Decode(1, wert); }
void TSendReceive::ShowQXStatus2(std::int32_t wert) { Decode(2, wert); }
void TSendReceive::ShowQXStatus3(std::int32_t wert) { Decode(3, wert); }
void TSendReceive::ShowQXStatus4(std::int32_t wert) { Decode(4, wert); }
