#pragma once

#include "link/DeviceFlags.h"

#include <QString>

class TWeiche;
class TEingangsbereich;
class TAbsorberbereich;
class TAusgangsbereich;
class TGALAbereich;
class TSendReceive;
namespace qxmodel {
class DeviceModel;
}

// Program-wide instances and paths shared by the controls, the tree and the service menu (the
// flags of the device exchange live with the link). The instances are null until the main
// window has created them; code that can run while the window is being built tests them first.

extern TWeiche* Weiche;
extern TEingangsbereich* Eingangsbereich;
extern TAbsorberbereich* Absorberbereich;
extern TAusgangsbereich* Ausgangsbereich;
extern TGALAbereich* GALAbereich;
// The device link.
extern TSendReceive* SendReceive;
// The device's settings as the window shows them and a person changes them; the controls are
// its views, the link reports into it.
extern qxmodel::DeviceModel* Model;

// The user's data folder: sets, tree file and program files live below it.
extern QString AppDataFolder;
