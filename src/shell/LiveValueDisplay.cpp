/*
 * Decodes the three polled words into live values and passes them to the level, GALA and VOX
 * displays, skipping areas that do not exist. Level and percentage are set on every call, the VOX
 * texts just when their state changes.
 */
#include "shell/LiveValueDisplay.h"

#include "model/DeviceModel.h"
#include "model/LiveValues.h"

#include "params/AbsorberbereichUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/GalaBereichUnit.h"
#include "params/GalaProzentUnit.h"
#include "params/Globals.h"
#include "params/VoxStatusUnit.h"
#include "params/VoxUnit.h"
#include <QCoreApplication>

bool TLiveValueDisplay::MFInp() const
{
    return model_.MFInput();
}

void TLiveValueDisplay::ShowLiveValues(std::uint16_t level, std::uint16_t gala, std::uint16_t flags)
{
    const auto live = qxmodel::LiveValues::FromWords(level, gala, flags);
    if (Eingangsbereich)
        Eingangsbereich->Pegel->SetWert(live.levelMv);
    if (GALAbereich)
        GALAbereich->Prozent->SetWert(live.galaPercent);
    // The VOX texts are only ever set here: while its lines stay as they are, so do they.
    const std::pair<bool, bool> vox{live.vox, live.vokal};
    // voxShown_ starts empty, and an empty optional differs from any pair, so the first call with
    // the area present sets both texts.
    if (Absorberbereich && vox != voxShown_) {
        Absorberbereich->Vox->Status->SetWert(live.vox
                                                  ? QCoreApplication::translate("LiveValueDisplay", "Ein")
                                                  : QCoreApplication::translate("LiveValueDisplay", "Aus"));
        Absorberbereich->Vox->Status->SetWert1(
            live.vokal ? QCoreApplication::translate("LiveValueDisplay", "Vokal Ein")
                       : QCoreApplication::translate("LiveValueDisplay", "Vokal Aus"));
        // Recorded inside the branch, so a state that arrives before the area exists is not taken
        // as shown.
        voxShown_ = vox;
    }
}

void TLiveValueDisplay::LiveValuesFailed()
{
    model_.AllStatus(false);
}
