#pragma once

#include "platform/ControlStyle.h"

#include <QApplication>
#include <QColor>
#include <QGroupBox>
#include <QPalette>
#include <QString>
#include <QWidget>

// A group box used as a captioned frame: blue caption over the frame line, fixed pixel
// geometry.
inline void StyleCaptionFrame(QGroupBox* frame, const QString& caption, bool bold, int left, int top,
                              int width, int height)
{
    frame->setGeometry(left, top, width, height);
    frame->setFixedSize(width, height);
    frame->setFont(qx::CaptionFont(bold));
    qx::SetTextColour(frame, qx::kCaptionBlue);
    frame->setTitle(caption);
    // Qt would name a frame inside another by the outer frame's title.
    frame->setAccessibleName(caption);
    qx::PaintAsCaptionFrame(frame);
    // Visible from the start, like every control of the design, even on a shown parent.
    frame->show();
}

// One of the four areas of the main window: bold caption on the button face.
inline void StyleAreaFrame(QGroupBox* area, const QString& caption, int left, int top, int width, int height)
{
    StyleCaptionFrame(area, caption, true, left, top, width, height);
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, qx::kButtonFace);
    area->setPalette(pal);
}
