/*
 * Connects the transfer window with the transfer engine in both directions. The procedures pass
 * the decoded header globals and the program buffer to a single engine, which is built on first
 * use and then kept. While it works, the engine calls back through the IUser overrides below,
 * which turn its questions, messages and progress into message boxes, status bar output and calls
 * to the service host. Nothing is checked here, so a file must be loaded and its header decoded
 * before a procedure runs.
 */
#include "service/PrgTransferUnit.h"

#include "link/LinkInterfaces.h"
#include "link/QXSendReceiveUtil.h"
#include "model/DeviceModel.h"
#include "params/Globals.h"
#include "platform/MessageBox.h"
#include "service/ServiceHost.h"

namespace {

qx::MsgType BoxType(PrgTransfer::Kind kind)
{
    return kind == PrgTransfer::Kind::Error ? qx::MsgType::Error : qx::MsgType::Information;
}

} // namespace

template <typename Step> auto TPrgTransfer::RunEngine(Step step)
{
    // Rebuilt from the globals and members on every call, so a step works with the file selected
    // last even when the engine was built for an earlier one.
    const PrgFile::Header header{GesLen, PrgSumme, GerType, OffsetP, OrgLen};
    if (engine_)
        engine_->SetHeader(header);
    else
        engine_.emplace(host_.Link(), static_cast<PrgTransfer::IUser&>(*this), PrgBuffer, header);
    return step(*engine_);
}

void TPrgTransfer::PrgCodeToQX()
{
    RunEngine([](PrgTransfer::Engine& engine) {
        // What the window last read from the device, to note a version that stayed the same.
        std::optional<std::uint16_t> before;
        // The module goes into the high byte and the program into the low byte: module 2 and
        // program 5 give 0x0205. If no version was read, the engine gets an empty optional.
        if (Model && Model->VersionRead())
            before = static_cast<std::uint16_t>(Model->VersionRead()->module << 8 |
                                                (Model->VersionRead()->program & 0xFF));
        engine.SetVersionBefore(before);
        return engine.PrgCodeToQX(), true;
    });
}

bool TPrgTransfer::CompareCtrlSumme()
{
    return RunEngine([](PrgTransfer::Engine& engine) { return engine.CompareCtrlSumme(); });
}

bool TPrgTransfer::ReadNewVersion()
{
    return RunEngine([](PrgTransfer::Engine& engine) { return engine.ReadNewVersion(); });
}

void TPrgTransfer::PrimaryInit()
{
    RunEngine([](PrgTransfer::Engine& engine) { return engine.PrimaryInit(), true; });
}

void TPrgTransfer::PrimaryInitResult(std::int32_t res)
{
    RunEngine([res](PrgTransfer::Engine& engine) { return engine.PrimaryInitResult(res), true; });
}

bool TPrgTransfer::Ask(const QString& text, PrgTransfer::Kind kind)
{
    // Every result other than Yes counts as a refusal.
    return qx::MessageDlg(text, BoxType(kind), qx::Btn::Yes | qx::Btn::No) == qx::ModalResult::Yes;
}

void TPrgTransfer::Tell(const QString& text, PrgTransfer::Kind kind)
{
    qx::MessageDlg(text, BoxType(kind), qx::Btn::OK);
}

void TPrgTransfer::Beep()
{
    qx::Beep();
}

void TPrgTransfer::Status(const QString& text)
{
    host_.StatusBar().ShowMessage(text);
}

void TPrgTransfer::ClearStatus()
{
    host_.StatusBar().ClearMessage();
}

void TPrgTransfer::ProgressInit(int total)
{
    host_.StatusBar().ProgressInit(total);
}

void TPrgTransfer::Progress(int sent, int total, int errors)
{
    Status(PrgTransfer::ProgressText(sent, total, errors));
    host_.StatusBar().ProgressCount(sent);
}

// Escape, recorded by the application's event filter, reaches the link's abort flag.
bool TPrgTransfer::StopRequested()
{
    return host_.Link().EscapeKeyPressed();
}

void TPrgTransfer::ClearStopRequest()
{
    host_.Link().Abbruch = false;
}

void TPrgTransfer::ShowProgramVersion(int version)
{
    host_.ShowProgramVersion(QString::number(version));
}

void TPrgTransfer::ConnectionCleared()
{
    host_.VerbindungClearMsg();
}
