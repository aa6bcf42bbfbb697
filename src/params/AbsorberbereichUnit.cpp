/*
 * Builds the absorber area: a titled frame of 156 by 600 pixels with its five panels stacked in
 * one column at x = 6, by fixed tops. Wirkung looks for its model by climbing from this area while
 * it is constructed, so SetAreaModel must have run on an enclosing widget before this constructor
 * does.
 */
#include "AbsorberbereichUnit.h"

#include "AbsorberStatusUnit.h"
#include "AbsorberwirkungUnit.h"
#include "FrameStyle.h"
#include "MultiFuncUnit.h"
#include "VoxUnit.h"
#include "ZusatzFunktionUnit.h"
#include <QCoreApplication>

TAbsorberbereich::TAbsorberbereich(QWidget* AOwner, int Left1, int Top1)
    : QGroupBox(AOwner)
{
    setObjectName(QStringLiteral("Absorberbereich"));
    StyleAreaFrame(this, QCoreApplication::translate("AbsorberbereichUnit", "Absorber"), Left1, Top1, 156,
                   600);
    qx::SetHint(this, QCoreApplication::translate("AbsorberbereichUnit",
                                                  "Absorbereigenschaften (Hilfe: Selektieren/F1)"));

    Wirkung = new TWirkung(this, 6, 32);
    Wirkung->setObjectName(QStringLiteral("Wirkung"));
    Vox = new TVox(this, 6, 130);
    Vox->setObjectName(QStringLiteral("Vox"));
    Zusatz = new TZusatz(this, 6, 265);
    Zusatz->setObjectName(QStringLiteral("Zusatz"));
    MultiFunc = new TMultiFunc(this, 6, 330);
    MultiFunc->setObjectName(QStringLiteral("MultiFunc"));
    Status = new AbsorberStatusUnit::TStatus(this, 6, 507);
}
