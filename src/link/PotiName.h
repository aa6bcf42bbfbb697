#pragma once

#include "protocol/WiperNames.h"

#include <QCoreApplication>
#include <QString>

// The name of a potentiometer as the fault messages show it: "  Ausgangspegel\r",
// "  Mikrofon1\r", "  Mikrofon2\r"; empty for any other number.
inline QString PotiName(int poti)
{
    const char* name = QXProtocol::WiperName(poti);
    return name ? QStringLiteral("  %1\r").arg(QCoreApplication::translate("PotiName", name)) : QString();
}
