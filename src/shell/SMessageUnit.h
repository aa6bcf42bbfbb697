#pragma once

#include "shell/PanelTextUnit.h"

// Panel 0: free message text. A shown text is painted at once, even inside a long operation.
class TSMessage final : public TPanelText {
public:
    using TPanelText::TPanelText;
    void Show(const QString& Text1) override;
};
