#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QGroupBox;
class QWidget;

// The look every control of the program shares: one small font that fits the fixed pixel
// geometry, blue frame captions, black fixed texts, bold purple device values.
namespace qx {

inline const QColor kCaptionBlue{0, 0, 255};
inline const QColor kTextBlack{0, 0, 0};
inline const QColor kValuePurple{128, 0, 128};
inline const QColor kButtonFace{236, 233, 216};

QFont ControlFont();
QFont CaptionFont(bool bold);

// A control's hint: its tooltip, and the message panel shows it while the mouse is over it.
// The caller passes the whole text, " (Hilfe: Selektieren/F1)" included.
void SetHint(QWidget* widget, const QString& hint);
// The help topic F1 opens for this control (0: none).
void SetHelpContext(QWidget* widget, int context);
// The help context of the widget or of its nearest parent that has one.
int HelpContextOf(const QWidget* widget);

// Paints a group box the classic way: the etched frame line runs through the middle of the
// caption, so the whole box below the caption is free for the children placed at the
// design's fixed positions. The caption uses the box's WindowText colour.
void PaintAsCaptionFrame(QGroupBox* frame);

// Sets the colour of a widget's own text (caption) without touching its children.
void SetTextColour(QWidget* widget, const QColor& colour);

} // namespace qx
