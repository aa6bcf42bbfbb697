#pragma once

#include "shell/PanelTextUnit.h"

// Panel 1: connection state ("Dateimodus", "KEINE VERBINDUNG", "VERBINDUNG HERGESTELLT").
class TConnectStatus final : public TPanelText {
public:
    using TPanelText::TPanelText;
};
