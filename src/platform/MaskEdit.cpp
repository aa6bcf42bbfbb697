#include "MaskEdit.h"

#include "platform/CodePage.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

namespace qx {

namespace {

constexpr QChar kLiteral{u'\0'};
constexpr QChar kBlank{u' '};

// VCL position characters and the Qt ones that take the same characters; the keyboard
// filter below narrows Qt's wider classes (Qt's optional positions also take the blank, its
// digit positions every Unicode number).
QChar QtMaskChar(QChar vcl)
{
    // clang-format off
    switch (vcl.unicode()) {
    case u'a': return u'n';
    case u'A': return u'N';
    case u'l': return u'a';
    case u'L': return u'A';
    case u'9': return u'0';
    case u'0': return u'9';
    default: return kLiteral;
    }
    // clang-format on
}

bool IsQtMetaChar(QChar c)
{
    return QStringView(u"AaNnXx90DdHhBb#><!{}[]\\;").contains(c);
}

// Texts of masked fields end up in files of the Windows code page (the tree file holds the set
// names): a letter or digit it cannot hold would name a file the tree file cannot name.
bool InCodePage(QChar c)
{
    return FromCp1252(ToCp1252(QStringView(&c, 1))) == QStringView(&c, 1);
}

bool Accepts(QChar position, QChar c)
{
    switch (position.unicode()) {
    case u'a':
    case u'A': return (c.isLetter() || c.isDigit()) && InCodePage(c);
    case u'l':
    case u'L': return c.isLetter() && InCodePage(c);
    case u'9':
    case u'0': return c >= u'0' && c <= u'9';
    default: return false;
    }
}

} // namespace

TMaskEdit::TMaskEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void TMaskEdit::SetEditMask(const QString& vclMask)
{
    editMask_ = vclMask;
    positions_.clear();
    literals_.clear();

    QString qtMask;
    for (qsizetype i = 0; i < vclMask.size(); ++i) {
        QChar c = vclMask[i];
        QChar qt = QtMaskChar(c);
        if (qt == kLiteral) {
            if (c == u'\\' && i + 1 < vclMask.size())
                c = vclMask[++i];
            if (IsQtMetaChar(c))
                qtMask += u'\\';
            qtMask += c;
            positions_ += kLiteral;
            literals_ += c;
        } else {
            qtMask += qt;
            positions_ += c;
            literals_ += kLiteral;
        }
    }
    setInputMask(qtMask.isEmpty() ? QString() : qtMask + u';' + kBlank);
}

QString TMaskEdit::Text() const
{
    if (positions_.isEmpty())
        return text();
    // With a mask Qt keeps one character per position, the blank standing for an empty one.
    return displayText();
}

void TMaskEdit::SetText(const QString& value)
{
    QString shown = value;
    if (!positions_.isEmpty() && shown.size() < positions_.size())
        shown += QString(positions_.size() - shown.size(), kBlank);
    if (Text() == shown)
        return;

    const int cursor = cursorPosition();
    const bool typing = hasFocus();
    setText(value);
    if (typing)
        setCursorPosition(std::min(cursor, static_cast<int>(displayText().size())));
}

void TMaskEdit::keyPressEvent(QKeyEvent* event)
{
    keyOrder_.Press(event, [this](QKeyEvent* key) { HandleKey(key); });
}

void TMaskEdit::HandleKey(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!positions_.isEmpty() && printable) {
        qsizetype pos = hasSelectedText() ? selectionStart() : cursorPosition();
        // Qt steps over literals, and a typed literal just moves past its own position.
        while (pos < positions_.size() && positions_[pos] == kLiteral && literals_[pos] != typed[0])
            ++pos;
        const bool overLiteral = pos < positions_.size() && positions_[pos] == kLiteral;
        if (pos < positions_.size() && !overLiteral && !Accepts(positions_[pos], typed[0])) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TMaskEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Entering the field from the keyboard or the program selects it, so typing replaces the
    // value; a mouse click places the cursor instead.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: selectAll(); break;
    default: break;
    }
}

} // namespace qx
