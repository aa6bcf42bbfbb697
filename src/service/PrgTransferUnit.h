#pragma once

#include "service/PrgFile.h"
#include "service/PrgTransfer.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class IServiceHost;
class QDateTime;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The program buffer and the decoded header words of the file last selected. The transfer
// sends the code and the end word straight out of the buffer.
extern PrgFile::Buffer PrgBuffer;
extern std::uint16_t GesLen;
extern std::uint16_t PrgSumme;

// One step of the key-stream register.
std::uint16_t NextPoly(std::uint16_t x);

// The program-transfer window: the user picks a program file from "DspBin", sees its header
// and starts. After Execute returned true, PrgCodeToQX or PrimaryInit runs the chosen
// procedure with the window closed; the procedures themselves are the widget-free
// PrgTransfer::Engine, which talks to the user through message boxes and the status bar.
class TPrgTransfer : public QDialog, private PrgTransfer::IUser {
    Q_OBJECT
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 330;
    static constexpr int kHelpContext = 120;

    // Which procedure "Start" leads to; the window tells the user.
    enum class Purpose { Transfer, PrimaryInit };

    TPrgTransfer(QWidget* owner, IServiceHost& host, Purpose purpose = Purpose::Transfer);
    static QString PurposeCaption(Purpose purpose);

    bool Execute();
    bool GetExecute() const { return FExecute; }

    // Checks the file of a list line (path: the folder and the line, date included), and
    // tells a refusal in a box naming the file. The file opened is `file` when given, else
    // the path cut after ".dsp" with its case kept.
    bool CheckPrgFile(const QString& path, const QString& file = QString());
    static QString PrgFileName(const QString& path);
    // Loads the file of that exact name, or where it does not exist, the one that matches it
    // ignoring case.
    bool LoadPrgFile(const QString& path);
    bool CheckPrgHeader();
    void ShowPrgHeader();
    static QString ByteStringToString(std::size_t pos);

    // The list of program files.
    void ListPrgFiles();
    // Checks the file of the current row without a box: the memo shows its header, or why it
    // was refused; "Start" is enabled only for a file that passed.
    void ListBox1Click();
    // One line of the list: the name, then its date and time ending in column 40.
    static QString ListEntry(const QString& name, const QDateTime& changed);

    // The procedures.
    void PrgCodeToQX();
    void PrimaryInit();
    // What follows the boot upload, by its result code.
    void PrimaryInitResult(std::int32_t res);
    bool CompareCtrlSumme();
    bool ReadNewVersion();

    std::uint16_t OrgLen = 0;
    std::uint16_t GerType = 0;
    std::uint16_t OffsetP = 0;

    QListWidget* ListBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* ButtonAccept = nullptr;
    QPushButton* ButtonRelease = nullptr;
    QPushButton* ButtonHelp = nullptr;
    QLabel* PurposeText = nullptr;

private:
    void ButtonAcceptClick();
    void ButtonReleaseClick();
    void ButtonHelpClick();
    // Runs one step of the window's engine on the decoded header; the engine keeps the flags
    // one step leaves for the next.
    template <typename Step> auto RunEngine(Step step);
    // Loads and checks a file; nothing is told.
    PrgFile::Verdict Verify(const QString& file);
    PrgFile::Verdict DecodeHeader();
    static QString WrongFormatText(const QString& file);
    void ShowRefusal(const QString& file, PrgFile::Verdict verdict);

    // The user of the engine: message boxes, the status bar and the Escape key.
    bool Ask(const QString& text, PrgTransfer::Kind kind) override;
    void Tell(const QString& text, PrgTransfer::Kind kind) override;
    void Beep() override;
    void Status(const QString& text) override;
    void ClearStatus() override;
    void ProgressInit(int total) override;
    void Progress(int sent, int total, int errors) override;
    bool StopRequested() override;
    void ClearStopRequest() override;
    void ShowProgramVersion(int version) override;
    void ConnectionCleared() override;

    IServiceHost& host_;
    std::optional<PrgTransfer::Engine> engine_;
    std::size_t loaded_ = 0;
    bool FExecute = false;
};
