/*
 * Defines the shared pointers, which are null before any code runs, and the data folder's path.
 */
#include "params/Globals.h"

TWeiche* Weiche = nullptr;
TEingangsbereich* Eingangsbereich = nullptr;
TAbsorberbereich* Absorberbereich = nullptr;
TAusgangsbereich* Ausgangsbereich = nullptr;
TGALAbereich* GALAbereich = nullptr;
TSendReceive* SendReceive = nullptr;
qxmodel::DeviceModel* Model = nullptr;

QString AppDataFolder;
