/*
 * Moves a parameter set between a set file and the device. Parsing comes first: it finds the set
 * by list name or path, and for loading reads and checks the whole record, so that these errors
 * appear before the device is used. The commands convert between the file record and the device
 * state, and pass the state through Rules::Transferred in both directions. Messages and JSON then
 * show that transferred state rather than the raw input.
 */
#include "qxctl/CtlSets.h"

#include "model/Rules.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "qxctl/CtlOutput.h"
#include "qxctl/Qxctl.h"
#include "sets/NodeFilesUnit.h"
#include "sets/SetFolderUnit.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <optional>
#include <utility>
#include <vector>

namespace {

using SetPlace = CtlSetPlace;

// The ending is compared with case: "a.par" and "./a" are files, while "a" and "a.PAR" are looked
// up in the list.
bool IsFileArgument(const QString& arg)
{
    return arg.endsWith(QLatin1String(".par")) || arg.contains(QLatin1Char('/'));
}

QString NoDataFolderText()
{
    return QCoreApplication::translate("CtlSets",
                                       "Es gibt keinen Datenordner: weder APPDATA noch XDG_DATA_HOME noch "
                                       "ein nutzbares HOME ist gesetzt");
}

// A file argument is returned as it stands, without a look at the disk; ReadSet or MayReplace
// judges it later. A name must be in the data folder's list, and on failure error holds the
// reason.
std::optional<SetPlace> LocateSet(const QString& arg, QString& error)
{
    if (IsFileArgument(arg))
        return SetPlace{{}, arg};
    const QString folder = qx::AppDataFolderPath();
    if (folder.isEmpty()) {
        error = NoDataFolderText();
        return std::nullopt;
    }
    NodeFiles::TreeFileProblem problem = NodeFiles::TreeFileProblem::None;
    const auto listed = SetFolder::ListedSets(folder, &problem);
    // The two problems of the list file are told apart before its content is used; otherwise they
    // would be reported as a set that is not listed.
    if (problem == NodeFiles::TreeFileProblem::TooLarge) {
        error =
            QCoreApplication::translate("CtlSets", "Die Liste %1 ist größer als 1 MiB und wird nicht gelesen")
                .arg(SetFolder::TreeFileName(folder));
        return std::nullopt;
    }
    if (problem == NodeFiles::TreeFileProblem::Unreadable) {
        error = QCoreApplication::translate("CtlSets", "Die Liste %1 kann nicht gelesen werden")
                    .arg(SetFolder::TreeFileName(folder));
        return std::nullopt;
    }
    // A list that gave no names without a problem ends here too, with the message that the set is
    // not in it.
    if (!listed || !listed->contains(arg)) {
        error = QCoreApplication::translate("CtlSets", "Der Parametersatz \"%1\" steht nicht in der Liste %2")
                    .arg(arg, SetFolder::TreeFileName(folder));
        return std::nullopt;
    }
    return SetPlace{arg, SetFolder::NodeFileName(folder, arg)};
}

// The window's message for a set file it cannot read, its line breaks as on a terminal.
QString UnreadableText(int code, const QString& path)
{
    return NodeFiles::IOErrorText(code) + QLatin1Char('\n') + path +
           QCoreApplication::translate("CtlSets", " konnte nicht gelesen werden!");
}

// Only a whole, valid set is sent: a short, long or unmarked file is no set, and a FIFO or a
// device in the file's place would block or never end. Read-only files are read.
std::optional<TNodeRec> ReadSet(const QString& path, QString& error)
{
    // isFile follows links, so a link to a regular file is accepted. It is asked before open,
    // because opening a FIFO could already block.
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        error = UnreadableText(NodeFiles::kNotOpen, path);
        return std::nullopt;
    }
    // One byte more than a record is asked for, which tells the three cases apart without loading
    // a large file: a 44-byte file gives 44, a shorter one less, and a longer one 45.
    const QByteArray bytes = file.read(NodeFiles::kNodeRecSize + 1);
    if (bytes.size() < NodeFiles::kNodeRecSize) {
        error = UnreadableText(NodeFiles::kReadError, path);
        return std::nullopt;
    }
    if (bytes.size() > NodeFiles::kNodeRecSize) {
        error =
            QCoreApplication::translate("CtlSets", "%1 ist keine Parameterdatei: sie hat %2 statt 44 Bytes")
                .arg(path)
                .arg(info.size());
        // The message takes the size from info, since bytes stops one byte past the record and
        // would say 45 for any longer file.
        return std::nullopt;
    }
    const TNodeRec rec = NodeFiles::DecodeNodeRec(bytes);
    // The right length alone does not make a set; the marker is compared after decoding, and
    // without it nothing of the record is passed on.
    if (rec.EndMarker != NodeFiles::kEndMarker) {
        error = QCoreApplication::translate(
                    "CtlSets", "%1 ist keine gültige Parameterdatei (die Endmarke AA AA 55 55 fehlt)")
                    .arg(path);
        return std::nullopt;
    }
    return rec;
}

// A set file is replaced only where a regular file or nothing stands (a link to one is
// replaced itself); a device or a FIFO in its place is left as it is.
bool MayReplace(const QString& path, QString& error)
{
    // A missing file passes, as a new set may be created there.
    if (qx::PlaceOf(NativePath(path)) != qx::FilePlace::Other)
        return true;
    error = NotRegularText(path);
    return false;
}

// The order of wipers is output, microphone 1, microphone 2. RecordOf takes them apart by the same
// positions, so a change here needs the same change there.
qxmodel::DeviceState StateOf(const TNodeRec& rec)
{
    qxmodel::DeviceState state;
    state.wipers = {rec.OutputPegel, rec.MikrofonPegel1, rec.MikrofonPegel2};
    state.status = {rec.QXStatus0, rec.QXStatus1, rec.QXStatus2, rec.QXStatus3, rec.QXStatus4};
    return state;
}

// A set the program writes is always marked changed and no longer a default record.
TNodeRec RecordOf(const qxmodel::DeviceState& state)
{
    // Changed, Default and EndMarker have no counterpart in the device state and are set here.
    // Without the end marker ReadSet would refuse the written file.
    TNodeRec rec;
    rec.Changed = true;
    rec.OutputPegel = state.wipers[0];
    rec.MikrofonPegel1 = state.wipers[1];
    rec.MikrofonPegel2 = state.wipers[2];
    rec.QXStatus0 = state.status[0];
    rec.QXStatus1 = state.status[1];
    rec.QXStatus2 = state.status[2];
    rec.QXStatus3 = state.status[3];
    rec.QXStatus4 = state.status[4];
    rec.Default = false;
    rec.EndMarker = NodeFiles::kEndMarker;
    return rec;
}

// The text ends with its own line break, so PrintResult adds none after it.
QString ValuesText(const qxmodel::DeviceState& state)
{
    QStringList words;
    for (const std::int32_t word : state.status)
        words << QString::number(word);
    QStringList wipers;
    for (const int wiper : state.wipers)
        wipers << QString::number(wiper);
    return QStringLiteral("QXStatus0..4: %1  Potentiometer 0..2: %2\n")
        .arg(words.join(' '), wipers.join(' '));
}

// done must hold a %1, which takes the set's name in quotes or, for a file named directly, its
// bare path. It is used for plain text only.
void PrintResult(CtlContext& context, const SetPlace& place, const qxmodel::DeviceState& state,
                 const QString& done)
{
    if (!context.json) {
        const QString what =
            place.name.isEmpty() ? place.path : QLatin1Char('"') + place.name + QLatin1Char('"');
        context.out << done.arg(what) << '\n' << ValuesText(state);
        return;
    }
    // "set" is null for a file named directly, which keeps it apart from a set of the list; "file"
    // is filled in both cases.
    const QJsonObject result{
        {QStringLiteral("set"), place.name.isEmpty() ? QJsonValue() : QJsonValue(place.name)},
        {QStringLiteral("file"), place.path},
        {QStringLiteral("status"), StatusJson(state)},
        {QStringLiteral("wipers"), WipersJson(state)}};
    PrintJson(context.out, result);
}

// The one set the command names; gives 0, or the code of a usage or file error.
int LocateOne(const CtlCall& call, SetPlace& place, QString& error)
{
    if (call.operands.size() != 1) {
        error = QCoreApplication::translate("CtlSets",
                                            "%1 erwartet genau einen Parametersatz: NAME oder DATEI.par")
                    .arg(call.command);
        return kCtlUsage;
    }
    // A wrong number of operands is a usage error, while a name that cannot be found is a file
    // error. place is written on success alone.
    const auto located = LocateSet(call.operands[0], error);
    if (!located)
        return kCtlFileError;
    place = *located;
    return kCtlOk;
}

} // namespace

int ParseLoadSet(const CtlCall& call, CtlLoadSetArguments& arguments, QString& error)
{
    if (const int code = LocateOne(call, arguments.place, error); code != kCtlOk)
        return code;
    // The record is read once and kept in arguments, so CmdLoadSet sends what was checked here
    // even if the file changes in the meantime.
    const auto rec = ReadSet(arguments.place.path, error);
    if (!rec)
        return kCtlFileError;
    arguments.rec = *rec;
    return kCtlOk;
}

int ParseSaveSet(const CtlCall& call, CtlSaveSetArguments& arguments, QString& error)
{
    if (const int code = LocateOne(call, arguments.place, error); code != kCtlOk)
        return code;
    // Refuses an unsuitable target before the device is read. The file itself is not touched yet.
    return MayReplace(arguments.place.path, error) ? kCtlOk : kCtlFileError;
}

int CmdLoadSet(CtlContext& context, const CtlLoadSetArguments& arguments)
{
    // The same transferred state is sent and printed, so the output shows the values sent even
    // where they differ from the file's.
    const qxmodel::DeviceState state = qxmodel::Rules::Transferred(StateOf(arguments.rec));
    if (!context.device.SendSet(state))
        return DeviceFailure(context);
    PrintResult(context, arguments.place, state,
                QCoreApplication::translate(
                    "CtlSets", "Parametersatz %1 zum Quietrix übertragen, Pegel permanent gespeichert."));
    return kCtlOk;
}

int CmdSaveSet(CtlContext& context, const CtlSaveSetArguments& arguments)
{
    QString error;
    const SetPlace& place = arguments.place;
    // The device is read before the file is touched, so a failed read leaves an existing set as it
    // was.
    const auto read = context.device.ReadState();
    if (!read)
        return DeviceFailure(context);
    const qxmodel::DeviceState state = qxmodel::Rules::Transferred(*read);
    // Asked again although ParseSaveSet did so: something else may have taken the place since
    // then.
    if (!MayReplace(place.path, error)) {
        context.err << error << '\n';
        return kCtlFileError;
    }
    // The writer's own code only picks the message; the command's exit code is the file error.
    if (const int code = NodeFiles::WriteNodeFile(place.path, RecordOf(state)); code != 0) {
        context.err << NodeFiles::IOErrorText(code)
                    << QCoreApplication::translate("CtlSets", "\nFehler beim Schreiben der Knotendatei\n")
                    << place.path << '\n';
        return kCtlFileError;
    }
    PrintResult(context, place, state,
                QCoreApplication::translate("CtlSets",
                                            "Einstellungen vom Quietrix in Parametersatz %1 gespeichert."));
    return kCtlOk;
}
