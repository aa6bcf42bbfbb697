/*
 * Assembles one microphone channel from a slider above and an electret frame below. The caller
 * passes all texts, help contexts and both event handlers, so one class can serve several
 * channels. The slider takes whatever height the fixed lower part leaves.
 */
#include "ReglerInputUnit.h"

#include "ElectretUnit.h"
#include "FrameStyle.h"
#include "SchiebereglerUnit.h"
#include "platform/ControlStyle.h"
#include <QCoreApplication>

namespace {

// The slider leaves room below it for the level field and the electret frame.
constexpr int kBelowSlider = 102;
// Measured from the slider's height, not its lower edge. Gap and frame take 35 + 65 = 100 of the
// 102 pixels kept free, leaving 2 at the bottom.
constexpr int kElectretGap = 35;
constexpr int kElectretHeight = 65;

} // namespace

TReglerIn::TReglerIn(QWidget* AOwner, TNotifyEvent Caller1, TNotifyEvent Caller2, int Left1, int Top1,
                     int Width1, int Height1, const QString& Text1, const QString& ReglerHint,
                     int ReglerContext, const QString& ReglerLevelHint, int ReglerLevelContext,
                     const QString& ElectretHint, int ElectretContext)
    : QGroupBox(AOwner)
{
    StyleCaptionFrame(this, Text1, false, Left1, Top1, Width1, Height1 - 34);

    // Needs the size StyleCaptionFrame has just set. With Height1 = 400 the frame is 366 high, the
    // slider 264, and the electret frame runs from 299 to 364.
    const int sliderHeight = height() - kBelowSlider;
    SchiebeRegler = new TSchiebeRegler(this, std::move(Caller1), 4, 5, Width1 - 9, sliderHeight, ReglerHint,
                                       ReglerContext, ReglerLevelHint, ReglerLevelContext);
    SchiebeRegler->SetCaption(Text1);

    Electret = new TElectret(this, std::move(Caller2), 2, sliderHeight + kElectretGap, Width1,
                             kElectretHeight, QCoreApplication::translate("ReglerInputUnit", "Elektret"));
    // The help suffix is added here, so ElectretHint must come without it.
    qx::SetHint(Electret,
                ElectretHint + QCoreApplication::translate("ReglerInputUnit", " (Hilfe: Selektieren/F1)"));
    qx::SetHelpContext(Electret, ElectretContext);
}
