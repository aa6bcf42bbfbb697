#pragma once

#include "platform/KeyOrder.h"

#include <QLineEdit>
#include <QString>

namespace qx {

// A line edit driven by a VCL edit mask, one character per position:
//   "a" an optional letter or digit that Windows-1252 holds (umlauts, ß and accented Latin
//       letters included; other scripts refused, as no file of the Windows program could hold them)
//   "A" a letter or digit          "l" / "L" an optional / required letter
//   "9" an optional digit 0-9      "0" a required digit 0-9
//   "\" takes the next character literally; any other character is a literal.
// The number of positions is the maximum length. Typing overwrites the position at the
// cursor; a character the position does not take (a blank in "a", a letter in "9") is
// refused. Empty positions show as blanks. A field without mask is a plain line edit.
//
// Reading: Text() gives every position, empty ones as blanks, so a single digit in "99"
// reads "5 " and an empty field "  " (trailing blanks do appear; callers strip them).
// QLineEdit::text() keeps Qt's meaning and drops the empty positions ("5", "").
class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    void SetEditMask(const QString& vclMask);
    QString GetEditMask() const { return editMask_; }

    QString Text() const;
    // Shows text; a text that already shows changes nothing: no change notification, and
    // the cursor stays where the user is typing.
    void SetText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void HandleKey(QKeyEvent* event);

    KeyOrder keyOrder_;
    // The mask character of each position, escapes resolved; literals are marked '\0'.
    QString positions_;
    QString literals_;
    QString editMask_;
};

} // namespace qx
