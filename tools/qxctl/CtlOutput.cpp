/*
 * Formats what the commands print: compact JSON, German messages and a progress bar. The text
 * helpers build strings and leave the printing to their callers, while PrintJson, DeviceFailure
 * and the bar write to a stream themselves. The bar remembers whether it has drawn, so that ending
 * it moves to a new line just once.
 */
#include "qxctl/CtlOutput.h"

#include "qxctl/Qxctl.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

void PrintJson(QTextStream& out, const QJsonObject& object)
{
    // Compact output holds no line breaks, so one object takes one line and the '\n' ends it.
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
}

QJsonArray StatusJson(const qxmodel::DeviceState& state)
{
    QJsonArray words;
    for (const std::int32_t word : state.status)
        words.append(word);
    return words;
}

QJsonArray WipersJson(const qxmodel::DeviceState& state)
{
    QJsonArray wipers;
    for (const int wiper : state.wipers)
        wipers.append(wiper);
    return wipers;
}

int DeviceFailure(CtlContext& context)
{
    context.err << context.device.Error() << '\n';
    return kCtlDeviceFailure;
}

QString OneLine(const QString& text)
{
    return QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

QString CannotWriteText(const QString& path)
{
    return QCoreApplication::translate("CtlOutput", "Die Datei \"%1\" kann nicht geschrieben werden")
        .arg(path);
}

QString NotRegularText(const QString& path)
{
    return QCoreApplication::translate(
               "CtlOutput",
               "Die Datei \"%1\" kann nicht geschrieben werden: an ihrer Stelle steht ein Gerät, eine "
               "FIFO oder ein Ordner, und das bleibt unberührt")
        .arg(path);
}

QString NotRegularInputText(const QString& path)
{
    return QCoreApplication::translate(
               "CtlOutput",
               "Die Datei \"%1\" kann nicht gelesen werden: sie ist keine gewöhnliche Datei, sondern ein "
               "Gerät, eine FIFO oder ein Ordner")
        .arg(path);
}

std::string NativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool OutputWritten(QTextStream& out)
{
    // The stream buffers, so a write error may show in its status only after the flush.
    out.flush();
    return out.status() == QTextStream::Ok;
}

QString OutputLostText()
{
    return QCoreApplication::translate(
        "CtlOutput", "Die Ausgabe kann nicht geschrieben werden (Datenträger voll, Ausgabe geschlossen "
                     "oder Empfänger beendet): das Ergebnis ist unvollständig");
}

CtlProgressBar::CtlProgressBar(QTextStream* err, const QString& label)
    : err_(err)
    , label_(label)
{
}

// Leaves a drawn line even when the owner returns early.
CtlProgressBar::~CtlProgressBar()
{
    End();
}

void CtlProgressBar::Draw(int percent, const QString& detail)
{
    if (!err_)
        return;
    constexpr int kWidth = 30;
    // Integer division rounds down: 50 gives 15 of the 30 marks, 99 gives 29, and the bar is full
    // from 100 on.
    const int filled = kWidth * std::clamp(percent, 0, 100) / 100;
    *err_ << '\r' << label_ << '[' << QString(filled, u'#') << QString(kWidth - filled, u'-') << "] "
          << detail << Qt::flush;
    shown_ = true;
}

void CtlProgressBar::End()
{
    // Nothing drawn or already ended: no stray line break. A null err_ also stops here, since Draw
    // then never sets shown_.
    if (!shown_)
        return;
    *err_ << '\n' << Qt::flush;
    shown_ = false;
}
