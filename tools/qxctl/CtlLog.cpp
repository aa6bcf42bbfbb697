#include "qxctl/CtlLog.h"

#include <QDateTime>
#include <QStringList>

namespace {

QString Number(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

// A field with a comma, quote or line break is quoted, its quotes doubled.
QString Field(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

bool CtlLog::Open(const QString& path)
{
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void CtlLog::Append(const Record& record)
{
    if (!file_.isOpen())
        return;
    const QStringList fields = {QDateTime::currentDateTime().toString(Qt::ISODate), Number(record.serial),
                                Number(record.programBefore), Number(record.programAfter),
                                Field(record.command), Field(record.result)};
    file_.write((fields.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
    file_.flush();
}
