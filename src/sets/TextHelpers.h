/*
 * Declares free functions that trim, pad and check text, read hex digits and show a message with a
 * beep.
 */
#pragma once

#include "link/PotiName.h"
#include "platform/MessageBox.h"

#include <QChar>
#include <QString>

#include <cstdint>

// Small text helpers used across the program.
QString StripBlanks(const QString& text);
QString StripBlanksOrZero(const QString& text);
qx::ModalResult BeepMessage(const QString& text, qx::MsgType type, unsigned buttons, int helpContext);
bool IsHexString(const QString& text);
int HexDigitValue(QChar c);
std::int32_t HexStrToInt(const QString& text);
// Text of width characters or more comes back uncut.
QString PadLeft(const QString& text, QChar fill, int width);
