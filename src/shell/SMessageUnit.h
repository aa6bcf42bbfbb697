#pragma once

#include "shell/PanelTextUnit.h"

// Panel 0: free message text. A shown text is painted at once, even inside a long operation.
// The hint of the control under the pointer shows here too, but never over a result: a result
// stays readable until the next message (or Done) replaces it.
class TSMessage final : public TPanelText {
public:
    using TPanelText::TPanelText;
    void Show(const QString& Text1) override;
    void ShowResult(const QString& Text1);
    void ShowHint(const QString& hint);
    bool ResultShown() const { return result_; }

private:
    bool result_ = false;
};
