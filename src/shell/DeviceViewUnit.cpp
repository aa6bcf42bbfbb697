/*
 * Translates between the device's status words and the controls on screen. A table pairs choice
 * parameters with a getter and a setter on their controls: composing a word reads through the
 * getters, decoding one writes through the setters, and the model decides which bits belong to
 * which parameter. Wiper values bypass the table and go to a slider picked by number. Controls are
 * looked up through the global area pointers at each access, so no control pointer is kept between
 * calls.
 */
#include "shell/DeviceViewUnit.h"

#include "model/DeviceState.h"
#include "params/AGCUnit.h"
#include "params/AbsorberStatusUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/AbsorberwirkungUnit.h"
#include "params/AusgangsbereichUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/ElectretUnit.h"
#include "params/GalaAnhebungUnit.h"
#include "params/GalaBereichUnit.h"
#include "params/GalaDelayUnit.h"
#include "params/GalaKopplungUnit.h"
#include "params/HochpassUnit.h"
#include "params/LabelUnit.h"
#include "params/MikroAuswahlUnit.h"
#include "params/MultiFuncUnit.h"
#include "params/NormpegelUnit.h"
#include "params/PegelBereichUnit.h"
#include "params/ReglerInputUnit.h"
#include "params/ReglerOutputUnit.h"
#include "params/SchiebereglerUnit.h"
#include "params/TiefpassUnit.h"
#include "params/VoxDelayUnit.h"
#include "params/VoxSenseUnit.h"
#include "params/VoxUnit.h"
#include "params/WeichenUnit.h"
#include "params/ZusatzFunktionUnit.h"
#include "params/Globals.h"

#include <array>
#include <functional>

namespace {

// The control property that mirrors one parameter; the bit places come from the model.
struct Binding {
    // Both functions are empty in a default-constructed Binding, and calling an empty
    // std::function throws std::bad_function_call.
    std::function<int()> get;
    std::function<void(int)> set;
};

// A binding to a control found through the program-wide areas; a missing control reads 0 and
// ignores writes, which happens only while the areas are being built.
template <class Control, class Getter, class Setter>
Binding BindingOf(Control* (*locate)(), Getter get, Setter set)
{
    // The lambdas copy the locator and the member pointers, not the control, and run the locator
    // on each call. A binding made before its area exists therefore starts working once the area
    // is there, and reads 0 again after the global is cleared.
    return {[=] {
                Control* control = locate();
                return control ? static_cast<int>((control->*get)()) : 0;
            },
            [=](int value) {
                if (Control* control = locate())
                    (control->*set)(value);
            }};
}

// These locators test the area pointer alone and rely on the area's parts existing once it is set.
// TMainForm keeps to this by assigning each global after the area's constructor has returned.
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

// The control of each choice parameter; the levels are not carried by status words.
const Binding& BindingFor(qxmodel::ParameterId id)
{
    namespace m = qxmodel;
    // Built once, on the first call, by the lambda run in place. The array has a slot for every
    // parameter id, but ids without a row below keep empty functions and must not be used through
    // get or set. A parameter newly carried by a status word needs a row here.
    static const std::array<Binding, m::kParameterCount> bindings = [] {
        std::array<Binding, m::kParameterCount> b;
        // Names with m:: are parameter ids; the same name without it, as in Ausgangsbereich, is
        // the global pointer to the area.
        b[m::Ausgangsbereich] = BindingOf(&PegelBereich, &TPegelBereich::GetWert, &TPegelBereich::SetWert);
        b[m::Mikrofonauswahl] = BindingOf(&MikrofonAusw, &TMikrofonAusw::GetArt, &TMikrofonAusw::SetArt);
        b[m::Elektret1] = BindingOf(&Electret1, &TElectret::GetWert, &TElectret::SetWert);
        b[m::Elektret2] = BindingOf(&Electret2, &TElectret::GetWert, &TElectret::SetWert);
        b[m::Absorberwirkung] = BindingOf(&Wirkung, &TWirkung::GetStaerke, &TWirkung::SetStaerke);
        b[m::Multifunktion] = BindingOf(&MultiFunc, &TMultiFunc::GetStufe, &TMultiFunc::SetStufe);
        b[m::Zusatzfunktion] = BindingOf(&Zusatz, &TZusatz::GetStufe, &TZusatz::SetStufe);
        b[m::VoxSchwelle] = BindingOf(&Sense, &TSense::GetStufe, &TSense::SetStufe);
        // VOX and GALA each have their own TDelay class, so the namespace is needed, and the
        // accessors differ too: GetStufe here, GetStaerke for GALA.
        b[m::VoxHaltezeit] = BindingOf(&VoxDelay, &VoxDelayUnit::TDelay::GetStufe, &VoxDelayUnit::TDelay::SetStufe);
        b[m::GalaAnhebung] = BindingOf(&Anhebung, &TAnhebung::GetStaerke, &TAnhebung::SetStaerke);
        b[m::Messtonpegel] = BindingOf(&Normpegel, &TNormpegel::GetPower, &TNormpegel::SetPower);
        b[m::GalaSteuergeschwindigkeit] =
            BindingOf(&GalaDelay, &GalaDelayUnit::TDelay::GetStaerke, &GalaDelayUnit::TDelay::SetStaerke);
        b[m::GalaKopplung] = BindingOf(&Kopplung, &TKopplung::GetStaerke, &TKopplung::SetStaerke);
        b[m::Agc] = BindingOf(&Agc, &TAgc::GetAgcOut, &TAgc::SetAgcOut);
        b[m::Hochpass] = BindingOf(&HochPass, &THochpass::GetGrenze, &THochpass::SetGrenze);
        b[m::Tiefpass] = BindingOf(&TiefPass, &TTiefpass::GetGrenze, &TTiefpass::SetGrenze);
        return b;
    }();
    return bindings[static_cast<std::size_t>(id)];
}

TSchiebeRegler* Slider(int poti)
{
    // Wiper 0 is the output level, 1 and 2 are the two microphone levels. Other numbers give null,
    // as does an area that is not there.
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

std::int32_t Compose(int word)
{
    // The model asks for the parameters of this word one by one, and the callback answers with the
    // choice the control shows now. A missing control contributes 0.
    return qxmodel::ComposeWord(word, [](qxmodel::ParameterId id) { return BindingFor(id).get(); });
}

void Decode(int word, std::int32_t value)
{
    // The reverse of Compose: the model takes the value apart and the callback sets each choice on
    // its control.
    qxmodel::DecodeWord(word, value, [](qxmodel::ParameterId id, int choice) { BindingFor(id).set(choice); });
}

} // namespace

std::int32_t TDeviceView::ComposeStatus(int word) { return Compose(word); }

void TDeviceView::ShowStatus(int word, std::int32_t value)
{
    // A failed write of word 0 locks the level range until word 0 is read or written again.
    if (word == 0) {
        // Zero and above activate the buttons, a negative value deactivates them: -1 locks the
        // range, 0 releases it. Other words leave the buttons as they are.
        if (TPegelBereich* range = PegelBereich())
            range->SetButtonsActive(value >= 0);
    }
    // Runs after the buttons are switched, and is called for a negative value as well.
    Decode(word, value);
}

void TDeviceView::ShowWiper(std::uint8_t poti, std::uint8_t value)
{
    // A wiper number without a slider is ignored, so ShowWiper(3, value) changes nothing.
    if (TSchiebeRegler* slider = Slider(poti))
        slider->SetEinstellWert(value);
}

void TDeviceView::ShowVersion(int programVersion, int moduleVersion, int serial)
{
    // The globals are null before the window has built its areas and again once its destructor has
    // cleared them.
    if (!Absorberbereich)
        return;
    AbsorberStatusUnit::TStatus* info = Absorberbereich->Status;
    info->ProgrammversionNr->SetTextUser(QString::number(programVersion));
    info->ModulversionNr->SetTextUser(QString::number(moduleVersion));
    info->SerienNr1->SetTextUser(QString::number(serial));
}

void TDeviceView::AllButtons(bool active)
{
    // Weiche is cleared by the window's destructor, after which this does nothing.
    if (Weiche)
        Weiche->AllButtons(active);
}

void TDeviceView::AllStatus(bool active)
{
    if (Weiche)
        Weiche->AllStatus(active);
}
