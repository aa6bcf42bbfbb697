/*
 * Loads icons and pixmaps from the resources compiled into the program; each call builds a fresh
 * object, so nothing is cached here.
 */
#include "Pictures.h"

#include <QString>

QIcon ApplicationIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/qxtool/icons/qxtool-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap DevicePicture()
{
    return QPixmap(QStringLiteral(":/qxtool/quietrix-device.png"));
}

QPixmap LogoPicture()
{
    return QPixmap(QStringLiteral(":/qxtool/quietrix-logo.png"));
}
