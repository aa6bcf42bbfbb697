/*
 * Describes the electret feed frame for TChoiceFrame; caption, size and handler come from the
 * owner, so the table leaves them out.
 */
#include "ElectretUnit.h"

#include "model/ParameterMap.h"

namespace {

// Starts on the first microphone's parameter; View moves a frame to the second.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::Elektret1,
    .ButtonLeft = 2,
    .Buttons = {{2, "Phantom10k", 14}, {1, "Phantom680", 30}, {0, "PhantomAus", 46}},
    .NotListed = 0,
    .NothingChecked = 0,
    .ReadOrder = {2, 1, 0},
};

} // namespace

TElectret::TElectret(QWidget* AOwner, TNotifyEvent Caller2, int Left1, int Top1, int Width1, int Height1,
                     const QString& Text1)
    : TChoiceFrame(AOwner, kTable, std::move(Caller2), Left1, Top1, Width1, Height1, Text1)
{
}
