#include "shell/LiveValueDisplay.h"

#include "params/AbsorberbereichUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/GalaProzentUnit.h"
#include "params/MultiFuncUnit.h"
#include "params/VoxStatusUnit.h"
#include "params/VoxUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/GalaBereichUnit.h"
#include "params/WeichenUnit.h"
#include "params/Globals.h"
#include <QCoreApplication>

bool TLiveValueDisplay::MFInp() const
{
    return Absorberbereich && Absorberbereich->MultiFunc->GetMFInp();
}

void TLiveValueDisplay::ShowLiveValues(std::uint16_t level, std::uint16_t gala, std::uint16_t flags)
{
    if (Eingangsbereich)
        Eingangsbereich->Pegel->SetWert(level / kLevelDivisor);
    if (GALAbereich)
        GALAbereich->Prozent->SetWert(gala / kGalaDivisor);
    if (Absorberbereich) {
        Absorberbereich->Vox->Status->SetWert((flags & kVoxOn) ? QCoreApplication::translate("LiveValueDisplay", "Ein") : QCoreApplication::translate("LiveValueDisplay", "Aus"));
        Absorberbereich->Vox->Status->SetWert1((flags & kVoice) ? QCoreApplication::translate("LiveValueDisplay", "Vokal Ein")
                                                                 : QCoreApplication::translate("LiveValueDisplay", "Vokal Aus"));
    }
}

void TLiveValueDisplay::LiveValuesFailed()
{
    if (Weiche)
        Weiche->AllStatus(false);
}
