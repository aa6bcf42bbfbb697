#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// "Verbindung prüfen": the connection check's report in a text window, to copy into a mail or
// save for whoever helps.
class TConnectionReport final : public QDialog {
    Q_OBJECT
public:
    TConnectionReport(QWidget* parent, const QString& report);

    QString Report() const;
    // The whole report to the clipboard.
    void CopyReport();
    // Asks where (through the dialog seam) and writes the report there; false when it was not
    // written, which the user has been told.
    bool SaveReport();

private:
    QPlainTextEdit* text_ = nullptr;
};
