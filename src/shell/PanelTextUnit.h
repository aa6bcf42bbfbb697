#pragma once

#include <QString>

class QLabel;

// A status-bar panel that shows one line of text.
class TPanelText {
public:
    explicit TPanelText(QLabel* panel)
        : AOwner(panel)
    {
    }
    virtual ~TPanelText() = default;
    TPanelText(const TPanelText&) = delete;
    TPanelText& operator=(const TPanelText&) = delete;

    virtual void Show(const QString& Text1);
    void Done() { Show(QString()); }
    QString Text() const;

    // A screen reader hears the panel as "caption: text", or the caption alone while it is
    // empty, and is told of each new text.
    void SetCaption(const QString& caption);

protected:
    QLabel* AOwner;

private:
    void Name();

    QString caption_;
};
