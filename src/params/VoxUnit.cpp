/*
 * Lays out the VOX frame with its status line above two choice frames, all created with the frame
 * as their owner.
 */
#include "VoxUnit.h"

#include "FrameStyle.h"
#include "VoxDelayUnit.h"
#include "VoxSenseUnit.h"
#include "VoxStatusUnit.h"
#include <QCoreApplication>

TVox::TVox(QWidget* AOwner, int Left1, int Top1)
    : QGroupBox(AOwner)
{
    StyleCaptionFrame(this, QStringLiteral("VOX"), false, Left1, Top1, 144, 125);
    qx::SetHint(
        this, QCoreApplication::translate("VoxUnit", "Einstellung des Voxausganges (Hilfe: Selektieren/F1)"));

    Status = new VoxStatusUnit::TStatus(this, 2, 17);
    // Sense is 65 wide and so ends at 67, where Delay starts; Delay's 75 end at 142 of 144.
    Sense = new TSense(this, 2, 35);
    Sense->setObjectName(QStringLiteral("Vox.Sense"));
    Delay = new VoxDelayUnit::TDelay(this, 67, 35);
    Delay->setObjectName(QStringLiteral("Vox.Delay"));
}
