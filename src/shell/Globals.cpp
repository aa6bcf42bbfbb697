/*
 * Defines the program-wide state flags and the data folder path.
 */
#include "Globals.h"

bool ReadingDevice = false;
bool ForceDevice = false;
bool QXConnected = false;
QString AppDataFolder;
