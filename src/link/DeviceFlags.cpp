/*
 * Holds the single definition of each exchange flag, all starting clear.
 */
#include "link/DeviceFlags.h"

bool ReadingDevice = false;
bool ForceDevice = false;
bool QXConnected = false;
