#include "PanelTextUnit.h"

#include <QLabel>

void TPanelText::Show(const QString& Text1)
{
    AOwner->setText(Text1);
}

QString TPanelText::Text() const
{
    return AOwner->text();
}
