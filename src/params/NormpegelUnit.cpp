#include "NormpegelUnit.h"

namespace {

const TChoiceFrameTable kTable{
    .Caption = "Messtonpegel",
    .Width = 84,
    .Height = 88,
    .Hint = "Testsignal Normpegel (Hilfe: Selektieren/F1)",
    .HelpContext = 460,
    .Handler = &TWeiche::AnzeigeNormpegel,
    .ButtonWidth = 60,
    .Buttons = {{"+ 6dBm", 0, "Peg1"}, {"  0dBm", 1, "Peg2"}, {"- 6dBm", 2, "Peg3"}, {"-12dBm", 3, "Peg4"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TNormpegel::TNormpegel(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
