#include "platform/TraceFile.h"

#include <QDateTime>
#include <QLoggingCategory>

namespace qx {

namespace {

QFile* traceFile = nullptr;

} // namespace

bool TraceFile::Start(const QString& path)
{
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    traceFile = &file_;
    previous_ = qInstallMessageHandler(&TraceFile::Handler);
    QLoggingCategory::setFilterRules(QStringLiteral("qx.*.debug=true"));
    active_ = true;
    return true;
}

TraceFile::~TraceFile()
{
    if (!active_)
        return;
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous_);
    traceFile = nullptr;
}

void TraceFile::Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    (void)type;
    if (!traceFile)
        return;
    const QString line = QStringLiteral("%1 %2 %3\n")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")),
                                  QString::fromLatin1(context.category ? context.category : "default"), message);
    traceFile->write(line.toUtf8());
}

} // namespace qx
