#include "settings/InitUnit.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <QSettings>

// German; translated where shown (PortName).
const std::array<const char*, kPortCount> PortNames = {
    QT_TRANSLATE_NOOP("TIni", "LPT1: 0378"),
    QT_TRANSLATE_NOOP("TIni", "LPT2: 0278"),
    QT_TRANSLATE_NOOP("TIni", "PC-Card: FED8 (W2000/XP)"),
    QT_TRANSLATE_NOOP("TIni", "PC-Card: 1420 (W98/ME)"),
    QT_TRANSLATE_NOOP("TIni", "PC-Card: individuelle Adresse"),
};

const std::array<const char*, kPortCount> PortAddressTexts = {"0378", "0278", "FED8", "1420", "    "};

const std::array<int, kPortCount> PortAddresses = {0x378, 0x278, 0xFED8, 0x1420, 0};

int SafePortIndex(int portIndex)
{
    return (portIndex >= 0 && portIndex < kPortCount) ? portIndex : kIndividualPortIndex;
}

QString TIni::PortText() const
{
    const int index = SafePortIndex(FPortIndex);
    if (index == kIndividualPortIndex) {
        const int port = FPort & 0xFFFF;
        return QStringLiteral("PC-Card:") + QStringLiteral("%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    }
    return PortName(index);
}

QString PortName(int portIndex)
{
    return QCoreApplication::translate("TIni", PortNames[static_cast<std::size_t>(SafePortIndex(portIndex))]);
}

namespace {

const QString kSection = QStringLiteral("Interface");
const QString kPortKey = QStringLiteral("Port");
const QString kPortIndexKey = QStringLiteral("PortIndex");

QString ResolveFilePath(const QString& fileName)
{
    if (fileName.contains(u'/'))
        return fileName;
    const QString folder = qx::ConfigFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + fileName; // no settings folder: no file
}

// A settings file that cannot be read or written is told with a beep, as the window tells it.
void ReportFileError(const QString& text)
{
    qx::Beep();
    qx::MessageDlg(text, qx::MsgType::Error, qx::Btn::OK, 0);
}

bool RegularOrAbsent(const QString& path)
{
    return qx::PlaceOf(QFile::encodeName(path).toStdString()) != qx::FilePlace::Other;
}

// Two keys and the About box's contacts fit many times over; a larger file is no settings
// file, and parsing it whole (QSettings does) could take the memory of the machine.
constexpr qint64 kMaxIniBytes = 64 * 1024;

bool TooLarge(const QString& path)
{
    return QFileInfo(path).size() > kMaxIniBytes;
}

QString TooLargeText(const QString& path)
{
    return QCoreApplication::translate("TIni", "%1 ist größer als 64 KiB und keine Einstellungsdatei.")
        .arg(path);
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The exact spelling first, then any other case of it: a hand-edited "[interface]" or
// "port=632" counts, as it did for the Windows program.
QStringList SpellingsOf(const QString& name, const QStringList& present)
{
    QStringList found;
    if (present.contains(name))
        found << name;
    for (const QString& candidate : present) {
        if (candidate != name && SameName(candidate, name))
            found << candidate;
    }
    return found;
}

// The key's value in the section, whatever the case of either; empty when missing.
QString ReadValue(QSettings& settings, const QString& section, const QString& key)
{
    for (const QString& group : SpellingsOf(section, settings.childGroups())) {
        settings.beginGroup(group);
        const QStringList keys = SpellingsOf(key, settings.childKeys());
        const QString value = keys.isEmpty() ? QString() : settings.value(keys.first()).toString();
        settings.endGroup();
        if (!keys.isEmpty())
            return value;
    }
    return {};
}

// A value that is no decimal number counts as missing, as the Windows program read it.
int ReadInteger(QSettings& settings, const QString& key, int defaultValue)
{
    bool ok = false;
    const int value = ReadValue(settings, kSection, key).toInt(&ok);
    return ok ? value : defaultValue;
}

// Other spellings of our keys would be read before (or instead of) what is written now.
void RemoveOtherSpellings(QSettings& settings)
{
    for (const QString& group : SpellingsOf(kSection, settings.childGroups())) {
        settings.beginGroup(group);
        for (const QString& key : {kPortKey, kPortIndexKey}) {
            for (const QString& spelling : SpellingsOf(key, settings.childKeys())) {
                if (group != kSection || spelling != key)
                    settings.remove(spelling);
            }
        }
        settings.endGroup();
    }
}

} // namespace

// Reading and writing both go through QSettings: it caches the parsed file per process and
// trusts the cache while size and time stamp (in milliseconds) match, so a second writer could
// leave it stale. QSettings writes the keys of a section sorted, which puts "Port" before
// "PortIndex" as the Windows program wrote them.

TIni::TIni(const QString& fileName)
    : filePath_(ResolveFilePath(fileName))
{
}

int TIni::LoadSettings()
{
    // QSettings parses the whole file on opening, so a file it cannot read is known before
    // any value is taken: the values stay as they were. A FIFO or device in its place would
    // block the start or never end, so it is not opened at all.
    if (filePath_.isEmpty())
        return 0; // the defaults; the program that needs the file has said there is no place
    if (!RegularOrAbsent(filePath_)) {
        ReportFileError(QCoreApplication::translate("TIni", "Fehler bei Lesen von Qxsetup.Ini!"));
        return 0;
    }
    if (TooLarge(filePath_)) {
        ReportFileError(QCoreApplication::translate("TIni", "Fehler bei Lesen von Qxsetup.Ini!") +
                        QLatin1Char('\r') + TooLargeText(filePath_));
        return 0;
    }
    QSettings settings(filePath_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        ReportFileError(QCoreApplication::translate("TIni", "Fehler bei Lesen von Qxsetup.Ini!"));
        return 0;
    }
    FPortIndex = ReadInteger(settings, kPortIndexKey, kDefaultPortIndex);
    FPort = ReadInteger(settings, kPortKey, kDefaultPort);
    LoadAboutContacts(settings);
    return 0;
}

void TIni::LoadAboutContacts(QSettings& settings)
{
    // An empty value keeps the built-in one: the About box shows no blank line. Section and
    // keys in any case, as for the port.
    const auto read = [&settings](const char* key, QString& value) {
        const QString text = ReadValue(settings, QStringLiteral("About"), QLatin1String(key)).trimmed();
        if (!text.isEmpty())
            value = text;
    };
    read("AboutCopyright", contacts_.AboutCopyright);
    read("AboutUrl", contacts_.AboutUrl);
    read("AboutEmail", contacts_.AboutEmail);
    read("AboutTelefon", contacts_.AboutTelefon);
    read("AboutFax", contacts_.AboutFax);
}

bool TIni::SaveSettings()
{
    // QSettings would rename its new file over whatever stands in the place.
    if (filePath_.isEmpty() || !RegularOrAbsent(filePath_)) {
        ReportFileError(QCoreApplication::translate("TIni", "Fehler bei Schreiben von Qxsetup.Ini!"));
        return false;
    }
    // It is left as it is: QSettings would read it whole before it writes.
    if (TooLarge(filePath_)) {
        ReportFileError(QCoreApplication::translate("TIni", "Fehler bei Schreiben von Qxsetup.Ini!") +
                        QLatin1Char('\r') + TooLargeText(filePath_));
        return false;
    }
    QSettings settings(filePath_, QSettings::IniFormat);
    RemoveOtherSpellings(settings);
    settings.beginGroup(kSection);
    settings.setValue(kPortKey, FPort);
    settings.setValue(kPortIndexKey, FPortIndex);
    settings.endGroup();
    settings.sync();
    // Only a failed write gives AccessError here. A FormatError stems from reading the old
    // file, which QSettings then rewrites with what it could parse; it says nothing about
    // the write, and QSettings keeps the first error it saw.
    const bool written = settings.status() != QSettings::AccessError;
    if (!written)
        ReportFileError(QCoreApplication::translate("TIni", "Fehler bei Schreiben von Qxsetup.Ini!"));
    return written;
}
