/*
 * Builds the GALA area: a bold captioned frame holding the boost display and three choice frames
 * at fixed pixel positions. The constructor does all the work and leaves the children in public
 * pointers for other code to use. Values and events are handled by the children themselves.
 */
#include "GalaBereichUnit.h"

#include "FrameStyle.h"
#include "GalaAnhebungUnit.h"
#include "GalaDelayUnit.h"
#include "GalaKopplungUnit.h"
#include "GalaProzentUnit.h"

#include <QCoreApplication>

TGALAbereich::TGALAbereich(QWidget* AOwner, int Left1, int Top1)
    : QGroupBox(AOwner)
{
    setObjectName(QStringLiteral("GALAbereich"));
    StyleAreaFrame(this, QStringLiteral("GALA"), Left1, Top1, 106, 315);
    qx::SetHint(this,
                QCoreApplication::translate(
                    "GalaBereichUnit",
                    "Einstellung der geräuschabhängigen Lautstärkeanpassung (GALA) (Hilfe: Selektieren/F1)"));

    // The tops follow from the frames' height of 88: 32 + 88 = 120 leaves 5 pixels before 125, and
    // the last frame ends at 220 + 88 = 308, inside the area's 315.
    Anhebung = new TAnhebung(this, 6, 32);
    Anhebung->setObjectName(QStringLiteral("Anhebung"));
    Kopplung = new TKopplung(this, 6, 125);
    Kopplung->setObjectName(QStringLiteral("Kopplung"));
    Delay = new GalaDelayUnit::TDelay(this, 6, 220);
    Delay->setObjectName(QStringLiteral("GALAbereich.Delay"));
    Prozent = new TGalaProzent(this, 6, 15);
}
