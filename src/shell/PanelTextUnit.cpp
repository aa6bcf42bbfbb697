#include "PanelTextUnit.h"

#include <QLabel>

void TPanelText::Show(const QString& Text1)
{
    AOwner->setText(Text1);
    Name();
}

void TPanelText::SetCaption(const QString& caption)
{
    caption_ = caption;
    Name();
}

void TPanelText::Name()
{
    if (caption_.isEmpty())
        return;
    // The connection panel is shown again on every poll: a reader hears only a new text.
    const QString text = AOwner->text();
    const QString name = text.isEmpty() ? caption_ : caption_ + QStringLiteral(": ") + text;
    if (name != AOwner->accessibleName())
        AOwner->setAccessibleName(name);
}

QString TPanelText::Text() const
{
    return AOwner->text();
}
