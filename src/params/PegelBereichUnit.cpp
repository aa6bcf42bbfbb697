/*
 * Supplies the four output ranges, while caption, geometry and event handler come from the caller
 * instead of the table.
 */
#include "PegelBereichUnit.h"

#include "model/ParameterMap.h"

namespace {

// The third numbers step by 16, the spacing of the frames' radio buttons. With a button height of
// 17 the last ends at 62 + 17 = 79, within the 81 that TReglerOutput gives the frame.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::Ausgangsbereich,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Ausgangspegelbereich (Hilfe: Selektieren/F1)"),
    .HelpContext = 445,
    .ButtonLeft = 2,
    .Buttons = {{0, "Ber1", 14}, {1, "Ber2", 30}, {2, "Ber3", 46}, {3, "Ber4", 62}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TPegelBereich::TPegelBereich(QWidget* AOwner, TNotifyEvent Caller2, int Left1, int Top1, int Width1,
                             int Height1, const QString& Text1)
    : TChoiceFrame(AOwner, kTable, std::move(Caller2), Left1, Top1, Width1, Height1, Text1)
{
}
