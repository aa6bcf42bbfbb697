#pragma once

#include <QString>

// The name of a potentiometer as the fault messages show it: "  Ausgangspegel\r",
// "  Mikrofon1\r", "  Mikrofon2\r"; empty for any other number.
inline QString PotiName(int poti)
{
    switch (poti) {
    case 0:
        return QStringLiteral("  Ausgangspegel\r");
    case 1:
        return QStringLiteral("  Mikrofon1\r");
    case 2:
        return QStringLiteral("  Mikrofon2\r");
    default:
        return {};
    }
}
