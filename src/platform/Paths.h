#pragma once

#include <QString>

namespace qx {

// The folders the program keeps its files in. Each is read from the environment at every call,
// so tests can redirect them; none of them is created here. Data, settings and state are
// empty when neither their variable nor a usable HOME (set, absolute, not "/") names a
// place: the caller says so rather than writing below the root.

// The data folder (parameter sets, tree file, DSP program files): $APPDATA when set, so a
// Windows-style setup keeps working, else the XDG data folder; then "/Quietrix".
QString AppDataFolderPath();

// Where "Qxsetup.Ini" lives: $XDG_CONFIG_HOME, default ~/.config.
QString ConfigFolderPath();

// Program state that is no setting (e.g. the simulated device's registers):
// $XDG_STATE_HOME, default ~/.local/state; then "/qxtool".
QString StateFolderPath();

// Where the single-instance lock lives: $XDG_RUNTIME_DIR, else the user's own folder
// "qxtool-UID" in the temp folder (made and checked by SingleInstance), so no other user can
// hold the lock that keeps this user's program from starting.
QString RuntimeFolderPath();

} // namespace qx
