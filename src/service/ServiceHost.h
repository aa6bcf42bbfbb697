#pragma once

#include <QString>

class QWidget;
class IStatusBar;
class IPollTimer;
class TSendReceive;

// What the service commands need of the main window. The shell implements it; tests may
// give their own.
class IServiceHost {
public:
    virtual ~IServiceHost() = default;
    // Owner of the service windows and dialogs.
    virtual QWidget* Owner() = 0;
    virtual TSendReceive& Link() = 0;
    virtual IStatusBar& StatusBar() = 0;
    virtual IPollTimer& PollTimer() = 0;
    // Clears the connection display; the poll reads the whole device state again.
    virtual void VerbindungClearMsg() = 0;
    // The device information display: program version and serial number fields.
    virtual void ShowProgramVersion(const QString& text) = 0;
    virtual void ShowSerialNumber(const QString& text) = 0;
    // A command's result in the message panel, kept readable until the next message.
    virtual void ShowResult(const QString& text) = 0;
    // While a transfer runs the menus, the tree and the controls take no input, and the
    // main window cannot be closed.
    virtual void LockInput(bool locked) = 0;
};
