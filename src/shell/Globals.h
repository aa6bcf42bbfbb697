#pragma once

#include <QString>

class TWeiche;
class TEingangsbereich;
class TAbsorberbereich;
class TAusgangsbereich;
class TGALAbereich;
class TSendReceive;

// Program-wide instances, flags and paths shared by the link, the controls and the tree. The
// instances are null until the main window has created them; code that can run while the
// window is being built tests them first.

extern TWeiche* Weiche;
extern TEingangsbereich* Eingangsbereich;
extern TAbsorberbereich* Absorberbereich;
extern TAusgangsbereich* Ausgangsbereich;
extern TGALAbereich* GALAbereich;
// The device link.
extern TSendReceive* SendReceive;

// Values from the device or a set are being put into the controls: handlers send nothing.
extern bool ReadingDevice;
// Register and wiper commands go to the device although a stored set is selected.
extern bool ForceDevice;
// The last status-word write or wiper change reached its target.
extern bool QXConnected;
// The user's data folder: sets, tree file and program files live below it.
extern QString AppDataFolder;
