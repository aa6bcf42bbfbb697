/*
 * Sets, clears and reads back the text of one status label.
 */
#include "LPTStatusUnit.h"

#include <QLabel>

void TLPTStatus::Show(const QString& Text1)
{
    AOwner->setText(Text1);
}

void TLPTStatus::Done()
{
    AOwner->clear();
}

QString TLPTStatus::Text() const
{
    return AOwner->text();
}
