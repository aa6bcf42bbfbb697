#include "ElectretUnit.h"

#include "model/ParameterMap.h"

namespace {

const TChoiceFrameTable kTable{
    .ButtonLeft = 2,
    .Buttons = {{qxmodel::CaptionOf(qxmodel::Elektret1, 2), 2, "Phantom10k", 14}, {qxmodel::CaptionOf(qxmodel::Elektret1, 1), 1, "Phantom680", 30}, {qxmodel::CaptionOf(qxmodel::Elektret1, 0), 0, "PhantomAus", 46}},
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
