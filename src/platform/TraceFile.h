#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

// A program's --trace FILE: every message of the qx.* logging categories, debug level included, goes to
// the file with its time. Only one trace at a time; the previous handler and rules come back
// when it ends.
namespace qx {

class TraceFile {
public:
    TraceFile() = default;
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // false when the file cannot be written; only a regular file or a new one is. A trace that
    // another run is writing (it holds the file's lock) is not cut short: false, and
    // HeldByAnother() says why.
    bool Start(const QString& path);
    bool HeldByAnother() const { return heldByAnother_; }
    // Pushes what is buffered to the file; false when any line of the trace was lost.
    bool Finish();

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QFile file_;
    QtMessageHandler previous_ = nullptr;
    bool active_ = false;
    bool lost_ = false;
    bool heldByAnother_ = false;
};

} // namespace qx
