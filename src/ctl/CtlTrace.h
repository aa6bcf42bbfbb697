#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

// --trace FILE: every message of the qx.* logging categories, debug level included, goes to
// the file with its time. Only one trace at a time; the previous handler and rules come back
// when it ends.
class CtlTrace {
public:
    CtlTrace() = default;
    ~CtlTrace();
    CtlTrace(const CtlTrace&) = delete;
    CtlTrace& operator=(const CtlTrace&) = delete;

    // false when the file cannot be written.
    bool Start(const QString& path);

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QFile file_;
    QtMessageHandler previous_ = nullptr;
    bool active_ = false;
};
