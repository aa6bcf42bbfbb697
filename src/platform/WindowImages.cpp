#include "WindowImages.h"

#include <QByteArray>
#include <QtGlobal>

namespace qx {

void SendWindowImagesOverTheConnection()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
}

} // namespace qx
