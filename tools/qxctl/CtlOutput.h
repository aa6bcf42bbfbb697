#pragma once

#include "qxctl/CtlCommands.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTextStream>

#include <string>

// What every qxctl command writes the same way: JSON lines, the device's failure text,
// messages made for a box, and the progress bar on a terminal.

void PrintJson(QTextStream& out, const QJsonObject& object);
// The five status words and the three wipers, raw, as JSON arrays.
QJsonArray StatusJson(const qxmodel::DeviceState& state);
QJsonArray WipersJson(const qxmodel::DeviceState& state);

// The device's German failure text on the error output; gives the exit code.
int DeviceFailure(CtlContext& context);

// A box's text on one line: its carriage returns become blanks.
QString OneLine(const QString& text);
QString CannotWriteText(const QString& path);
// A FIFO, a device or a folder where a file was named: it is neither replaced nor read.
QString NotRegularText(const QString& path);
QString NotRegularInputText(const QString& path);
// The path as the system takes it, for the file helpers below Qt.
std::string NativePath(const QString& path);
// Pushes the output out; false when any of it did not reach its place (a full disk, a closed
// output, a reader gone).
bool OutputWritten(QTextStream& out);
QString OutputLostText();

// A bar redrawn in place on the error output ("\r" label "[###---] " detail). Without a
// terminal it draws nothing. The caller decides how often it redraws.
class CtlProgressBar {
public:
    CtlProgressBar(QTextStream* err, const QString& label);
    ~CtlProgressBar();
    CtlProgressBar(const CtlProgressBar&) = delete;
    CtlProgressBar& operator=(const CtlProgressBar&) = delete;

    bool Drawn() const { return err_ != nullptr; }
    void Draw(int percent, const QString& detail);
    // Leaves the line of the bar, so that the next text starts on its own line.
    void End();

private:
    QTextStream* err_;
    QString label_;
    bool shown_ = false;
};
