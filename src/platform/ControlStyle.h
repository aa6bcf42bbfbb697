#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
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

// Sets the colour of a widget's own text (caption) without touching its children: this colour
// where it reads on what lies behind the text, else the nearest one that does (ReadableOn).
void SetTextColour(QWidget* widget, const QColor& colour);
// The colour SetTextColour was given (invalid: none).
QColor WantedTextColour(const QWidget* widget);

// Readable text (WCAG 2): the contrast ratio of text to its background, (L1 + 0.05) / (L2 + 0.05)
// of the relative luminances, at least 4.5:1; a disabled control's text, which only needs to
// be made out, at least 3:1.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kDisabledTextContrast = 3.0;
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);
// The wanted colour where it reaches the ratio on the background; else the wanted colour moved
// towards black or white, as little as reaches it (a blue caption stays a blue on a dark
// background, a grey stays a grey).
QColor ReadableOn(const QColor& background, const QColor& wanted, double ratio = kTextContrast);
// The colour painted behind a widget's text: its own background where it fills one, else that
// of the nearest parent that does.
QColor BackgroundBehind(const QWidget* widget, QPalette::ColorGroup group = QPalette::Active);

// The window keeps its design's colours (fixed backgrounds, blue, black and purple texts). A
// user's palette or style sheet may give texts colours that do not read on them (white on the
// beige of the window): every text of the window that would not read is given the readable
// colour, after each change of style, palette or style sheet.
void KeepTextReadable(QWidget& window);

} // namespace qx
