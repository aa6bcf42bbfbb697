#include "SMessageUnit.h"

#include <QCoreApplication>
#include <QLabel>

void TSMessage::Show(const QString& Text1)
{
    AOwner->setText(Text1);
    AOwner->repaint();
    QCoreApplication::processEvents();
}

void TSMessage::Done()
{
    Show(QString());
}

QString TSMessage::Text() const
{
    return AOwner->text();
}
