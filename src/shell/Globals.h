#pragma once

#include <QString>

// Program-wide flags and paths shared by the link, the controls and the tree.

// Values from the device or a set are being put into the controls: handlers send nothing.
extern bool ReadingDevice;
// Register and wiper commands go to the device although a stored set is selected.
extern bool ForceDevice;
// The last status-word write or wiper change reached its target.
extern bool QXConnected;
// The user's data folder: sets, tree file and program files live below it.
extern QString AppDataFolder;
