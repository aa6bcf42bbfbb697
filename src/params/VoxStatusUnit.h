#pragma once

#include "LabelUnit.h"

namespace VoxStatusUnit {

// The state of the VOX output (Info) and of the voice detector (Info1) after the caption.
class TStatus : public TUserLabel {
    Q_OBJECT

public:
    TStatus(QWidget* AOwner, int Left1, int Top1);

    void SetWert(const QString& value);
    void SetWert1(const QString& value);
    bool GetInfoActive() const;
    void SetInfoActive(bool value);

    TUserLabel* const Info;
    TUserLabel* const Info1;
};

} // namespace VoxStatusUnit
