/*
 * Builds the output area, a frame 96 pixels wide with the level control at the top and Agc and
 * Normpegel placed below it. Object names are given as soon as each control exists; parts inside
 * the level control get its name as a prefix.
 */
#include "AusgangsbereichUnit.h"

#include "AGCUnit.h"
#include "FrameStyle.h"
#include "NormpegelUnit.h"
#include "PegelBereichUnit.h"
#include "ReglerOutputUnit.h"
#include "SchiebereglerUnit.h"
#include "platform/MaskEdit.h"
#include <QCoreApplication>

namespace {

constexpr int kHeight = 600;

} // namespace

TAusgangsbereich::TAusgangsbereich(QWidget* AOwner, int Left1, int Top1)
    : QGroupBox(AOwner)
{
    setObjectName(QStringLiteral("Ausgangsbereich"));
    StyleAreaFrame(this, QCoreApplication::translate("AusgangsbereichUnit", "Ausgang"), Left1, Top1, 96,
                   kHeight);

    // The height passed is 600 - 139 = 461. It follows kHeight, while the tops of Agc and
    // Normpegel are fixed, so a change of kHeight needs those adjusted too.
    ReglerOutput = new TReglerOutput(this, 6, 32, 84, kHeight - 139,
                                     QCoreApplication::translate("AusgangsbereichUnit", "Pegel"));
    ReglerOutput->setObjectName(QStringLiteral("ReglerOutput"));
    ReglerOutput->SchiebeRegler->setObjectName(QStringLiteral("ReglerOutput.SchiebeRegler"));
    ReglerOutput->SchiebeRegler->Level->setObjectName(QStringLiteral("ReglerOutput.Level"));
    ReglerOutput->PegelBereich->setObjectName(QStringLiteral("ReglerOutput.PegelBereich"));
    Agc = new TAgc(this, 6, 445);
    Agc->setObjectName(QStringLiteral("Agc"));
    Normpegel = new TNormpegel(this, 6, 507);
    Normpegel->setObjectName(QStringLiteral("Normpegel"));
}
