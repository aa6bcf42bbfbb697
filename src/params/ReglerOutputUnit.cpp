/*
 * Stacks the output level slider over the range choice in a frame of fixed height. Both children
 * report to TWeiche through handlers chosen here, so the caller supplies only position, width and
 * caption.
 */
#include "ReglerOutputUnit.h"

#include "FrameStyle.h"
#include "PegelBereichUnit.h"
#include "SchiebereglerUnit.h"
#include "WeichenUnit.h"
#include "platform/ControlStyle.h"
#include <QCoreApplication>

namespace {

constexpr int kFrameHeight = 408;
constexpr int kSliderHeight = 284;
// The range frame spans 324 to 324 + 81 = 405, which leaves 3 pixels of the 408; changing one of
// these heights means checking the sum again.
constexpr int kRangeTop = kSliderHeight + 40;
constexpr int kRangeHeight = 81;

} // namespace

TReglerOutput::TReglerOutput(QWidget* AOwner, int Left1, int Top1, int Width1, int /*Height1*/,
                             const QString& Text1)
    : QGroupBox(AOwner)
{
    StyleCaptionFrame(this, Text1, false, Left1, Top1, Width1, kFrameHeight);

    SchiebeRegler = new TSchiebeRegler(
        this, WeicheEvent(&TWeiche::AnzeigePegelFine), 4, 5, Width1 - 9, kSliderHeight,
        QCoreApplication::translate("ReglerOutputUnit", "Pegelsteller Ausgangspegel"), 430,
        QCoreApplication::translate("ReglerOutputUnit", "Pegeleinstellung numerisch Ausgangspegel"), 440);
    SchiebeRegler->SetCaption(Text1);
    // Names the parameter the slider stands for; TReglerIn makes no such call for its own slider.
    SchiebeRegler->View(qxmodel::ParameterId::Ausgang);
    PegelBereich =
        new TPegelBereich(this, WeicheEvent(&TWeiche::AnzeigePegelBereich), 2, kRangeTop, Width1,
                          kRangeHeight, QCoreApplication::translate("ReglerOutputUnit", "Bereich"));
}
