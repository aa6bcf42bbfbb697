#pragma once

#include "service/PrgFile.h"

#include <QString>

#include <cstdint>
#include <optional>

class TSendReceive;

namespace PrgTransfer {

// How a result or a question is presented: the window shows an information or an error box,
// the command line writes to its output or its error output.
// FailedInformation: the window shows an information box, but the text reports a failure.
enum class Kind { Information, FailedInformation, Error };

// Everything the transfer needs of whoever started it. The window answers with message
// boxes and its status bar, qxctl with the terminal.
class IUser {
public:
    virtual ~IUser() = default;
    // A question with the answers yes and no, its text exactly as the window shows it.
    virtual bool Ask(const QString& text, Kind kind) = 0;
    // A result the user confirms with OK.
    virtual void Tell(const QString& text, Kind kind) = 0;
    virtual void Beep() = 0;
    virtual void Status(const QString& text) = 0;
    virtual void ClearStatus() = 0;
    // Before the first word of a pass: total bytes (code words and end word).
    virtual void ProgressInit(int total) = 0;
    // After every word: bytes sent so far, the total and the answers that failed their check.
    virtual void Progress(int sent, int total, int errors) = 0;
    // Whether the user asked to stop (Escape, Ctrl+C) since the last call; polled after
    // every word, so the word on the wire is always completed.
    virtual bool StopRequested() = 0;
    // Forgets a stop asked for before the words start.
    virtual void ClearStopRequest() = 0;
    // The program version the device reports after a restart (the device information display).
    virtual void ShowProgramVersion(int version) = 0;
    // The device is about to run a new program: the connection display starts over.
    virtual void ConnectionCleared() = 0;
};

// "[b][total] <errors>", the status text after each word.
QString ProgressText(int sent, int total, int errors);
// The device does not answer at all after the restart that follows a written flash.
QString SilentAfterRestartText();
// The device answers after the restart with the version word it reported before the transfer.
QString SameVersionText();

// How a procedure ended, for callers that report more than the boxes (qxctl).
enum class Outcome {
    NotRun,  // nothing sent: no program in the buffer
    Flashed, // the flash holds the program, the device runs it
    Aborted, // the user stopped the words or declined to write the flash
    Failed,  // the device did not answer, refused or wrote less
};

// The normal transfer and the primary initialisation of a checked program file, without a
// window. The code words and the end word go out of the buffer from header.OffsetP.
class Engine {
public:
    static constexpr std::int32_t kWordTimeoutUs = 100'000;
    static constexpr std::int32_t kFlashTimeoutUs = 4'000'000;
    static constexpr std::int64_t kRestartWaitUs = 4'000'000;

    Engine(TSendReceive& link, IUser& user, const PrgFile::Buffer& buffer, const PrgFile::Header& header);
    // Another file's header for the next step; the flags stay.
    void SetHeader(const PrgFile::Header& header) { header_ = header; }

    void PrgCodeToQX();
    void PrimaryInit();
    // What follows the boot upload, by its result code.
    void PrimaryInitResult(std::int32_t res);
    bool CompareCtrlSumme();
    // Reads the version the device reports after a restart; true when it answers with one.
    // How a device numbers its programs is its own matter: any version is the new one.
    bool ReadNewVersion();
    // The version word the device reported before the transfer, if known: the same word after
    // the restart earns a note (a program flashed again reports what it did before).
    void SetVersionBefore(std::optional<std::uint16_t> word) { versionBefore_ = word; }

    Outcome Result() const { return outcome_; }
    // The version word was read after the restart.
    bool VersionRead() const { return versionRead_; }

    bool abbr = false;
    std::uint16_t CtrlSumme = 0;
    bool fehler = false;
    bool rpt = false;
    bool rpt1 = false;
    std::uint16_t VersionQX = 0;

private:
    // One pass of the normal transfer; sets rpt when the user wants another.
    void TransferPass();
    bool CodeInBuffer() const;
    void WriteFlash();
    void Restart();
    void Wait4s();

    TSendReceive& link_;
    IUser& user_;
    const PrgFile::Buffer& buffer_;
    PrgFile::Header header_;
    Outcome outcome_ = Outcome::NotRun;
    bool versionRead_ = false;
    bool silentAfterRestart_ = false;
    std::optional<std::uint16_t> versionBefore_;
};

} // namespace PrgTransfer
