#pragma once

#include "shell/PanelTextUnit.h"

// Panel 2: the port in use.
class TLPTStatus final : public TPanelText {
public:
    using TPanelText::TPanelText;
};
