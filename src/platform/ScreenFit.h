#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

// Windows of the design's fixed pixel size on screens that may be smaller: at a scale factor
// of 1.5 a 1280 x 1024 screen has 853 x 682 pixels to offer, less than the main window needs.
namespace qx {

// The size of a window of the design's size on a screen's free area: the design's, or less in
// the direction where the window and its frame would not fit.
QSize FittedSize(const QSize& design, const QRect& available, const QMargins& frame);

// Where a window's frame goes: where it stands, pushed onto the free area where it would hang
// off; a frame larger than the area starts at the area's left or top edge, so that the title
// bar with its close box and the menu stay on the screen.
QPoint FittedFramePosition(const QRect& frame, const QRect& available);

// A scroll area around a client of fixed size, without a frame and without scroll bars while
// the client fits: at the design's size nothing of it shows.
QScrollArea* ScrollAround(QWidget* client, QWidget* parent);

// Moves a window's children, at their places, onto a client of the window's size in a
// ScrollAround that fills the window: for a dialog laid out by pixels.
void ScrollContents(QWidget& window);

// Keeps a window (its contents in a ScrollAround) within the free area of its screen: at the
// design's size, centred, where that fits; smaller otherwise. Again whenever the window comes
// to another screen or the free area of its screen changes (a panel, a new resolution).
void KeepOnScreen(QWidget& window, const QSize& design);

} // namespace qx
