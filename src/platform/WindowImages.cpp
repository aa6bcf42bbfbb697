/*
 * Sets an environment variable on construction and removes it on destruction, but only if it was
 * not set before; an empty value counts as set.
 */
#include "WindowImages.h"

#include <QByteArray>
#include <QtGlobal>

namespace qx {

namespace {

constexpr const char* kNoSharedMemory = "QT_XCB_NO_MITSHM";

} // namespace

WindowImagesOverTheConnection::WindowImagesOverTheConnection()
    : chosenHere_(!qEnvironmentVariableIsSet(kNoSharedMemory))
{
    if (chosenHere_)
        qputenv(kNoSharedMemory, QByteArray("1"));
}

WindowImagesOverTheConnection::~WindowImagesOverTheConnection()
{
    if (chosenHere_)
        qunsetenv(kNoSharedMemory);
}

} // namespace qx
