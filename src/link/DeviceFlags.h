#pragma once

// Program-wide flags of the device exchange. The link sets them while it reads and writes;
// the controls, the tree and the delayed store read them.

// Values from the device or a set are being put into the controls: handlers send nothing.
extern bool ReadingDevice;
// Register and wiper commands go to the device although a stored set is selected.
extern bool ForceDevice;
// The last status-word write or wiper change reached its target.
extern bool QXConnected;
