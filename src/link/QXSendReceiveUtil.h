#pragma once

#include "link/LinkInterfaces.h"
#include "platform/IdleWait.h"
#include "platform/PerformanceCounter.h"
#include "platform/PortIO.h"
#include "protocol/PortLines.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

// Answers that failed their check during program-code frames; the transfer resets and shows it.
extern std::int32_t PrgCodeErrors;

// What the device link needs from the rest of the program. Only port, counter and settings
// are required; every other service may be absent (a null pointer), which tests use.
struct LinkServices {
    qx::IPortIO* port = nullptr;
    qx::IPerformanceCounter* counter = nullptr;
    IPortSettings* settings = nullptr;
    INodeAccess* nodes = nullptr;
    IStatusBar* status = nullptr;
    IPollTimer* timer = nullptr;
    IDelayedStore* delayedStore = nullptr;
    IEventPump* events = nullptr;
    IEscapeKey* escape = nullptr;
    ILiveDisplay* live = nullptr;
    // Without a view the whole state is read and written without being shown.
    IDeviceView* view = nullptr;
    // Where the faults go; without one they are not told (a test's link).
    ILinkReport* report = nullptr;
};

// The one object that owns the parallel port: line operations and timing, the framed
// exchange with its check value and retries, and the device commands.
class TSendReceive {
public:
    static constexpr std::uint8_t kStatusAck = PortLines::kAck;
    static constexpr std::uint8_t kStatusBusy = PortLines::kBusy;
    static constexpr std::int64_t kLineWaitUs = 300'000;
    static constexpr std::int32_t kCommandTimeoutUs = 100'000;
    static constexpr int kAttempts = 10;
    // A wait this long without a word sent lets the window repaint, and so on every such stretch.
    static constexpr std::int64_t kKeepAliveUs = 100'000;

    // Results of PrimaryBoot.
    static constexpr std::int32_t kBootOk = 0;
    static constexpr std::int32_t kBootNoVoltage = 150;
    static constexpr std::int32_t kBootTimeout = 151;

    explicit TSendReceive(const LinkServices& services);
    ~TSendReceive();
    TSendReceive(const TSendReceive&) = delete;
    TSendReceive& operator=(const TSendReceive&) = delete;

    // --- port and state --------------------------------------------------------------
    void InitPortAddresses();
    void InitLPTChannel();
    QString PortText() const;
    void ParallelPortNeutralstellung();
    void InitParallelschnittstelle();
    void DataLinesHigh();
    void ClockLow();
    void ClockHigh();
    void ClockPulses(int n);
    void PutBit(std::uint16_t& w);
    std::uint16_t ReadDataBit();
    void ResetPulse();
    bool WaitAckHigh();
    bool WaitAckLow();
    bool WaitAckLowTimeOut();

    // --- timing ----------------------------------------------------------------------
    void PerformanceDelayInit();
    bool PerformanceDelayGT(std::int64_t us);
    // PerformanceDelayGT on the reading already in hrT2.
    bool ElapsedGT(std::int64_t us);
    void PerformanceDelay();
    // Waits more than `us` microseconds without keeping the processor busy for all of it.
    void PerformanceWait(std::int64_t us);
    void WaitFor_E2Rom_Rdy();

    // What the link is doing decides how its waits spend the processor (PolicyFor).
    enum class Work { Bulk, LivePoll };
    static qx::WaitPolicy PolicyFor(Work work);
    // The waits inside the scope follow the policy of `work`; the one outside returns after.
    class WorkScope {
    public:
        WorkScope(TSendReceive& link, Work work);
        ~WorkScope();
        WorkScope(const WorkScope&) = delete;
        WorkScope& operator=(const WorkScope&) = delete;

    private:
        TSendReceive& link_;
        qx::WaitPolicy outer_;
    };
    qx::WaitPolicy CurrentWaitPolicy() const { return waitPolicy_; }
    // The machine's wake-up latency as the waits have learnt it.
    const qx::WakeLatency& WakeLatency() const { return idle_.Latency(); }

    // How the standard exchanges went since the last reset: every exchange, those that failed
    // all their attempts, the attempts after a first one, and the resynchronisations (the
    // clock pulses after a missing answer). For the connection check.
    struct ExchangeCounts {
        int exchanges = 0;
        int failed = 0;
        int retries = 0;
        int resyncs = 0;
    };
    const ExchangeCounts& Counts() const { return counts_; }
    void ResetCounts() { counts_ = {}; }

    // --- presence and environment ------------------------------------------------------
    bool QxKling();
    bool StoredSetSelected() const;
    static bool IsWin9x() { return false; }
    bool EscapeKeyPressed();

    // --- frames ----------------------------------------------------------------------
    static std::uint16_t CalcCRC(const std::uint8_t* data, std::size_t count, std::uint16_t init,
                                 std::uint16_t poly);
    // The three words of a command frame: start mark and command, value, check word.
    static void BuildCommandFrame(std::uint8_t command, std::uint16_t value, std::uint16_t words[3]);
    void SendWords(const std::uint16_t* words, int count);
    bool ReceiveWords(std::uint16_t* words, int count);

    // --- device commands -------------------------------------------------------------
    std::uint8_t ReadWCR(std::uint8_t poti, bool& fehler);
    std::int32_t WriteWCR(std::uint8_t poti, int wert);
    std::int32_t ReadReg(std::uint8_t poti, std::uint8_t reg, bool& fehler);
    std::int32_t WriteQXStat(std::uint8_t poti, std::uint8_t reg, std::uint16_t wert, bool& QXConnect);
    std::int32_t WriteXFR(std::uint8_t poti, std::uint8_t reg);
    // One step of the permanent store: copies the wiper into its data register 0, then waits
    // until the EEPROM has written it. True when the register answers with the level it should
    // hold.
    bool StoreWiper(std::uint8_t poti, int level);
    // The permanent store of each (potentiometer, level) in turn; every entry is tried. Empty
    // when all were stored, else the fault text naming each potentiometer that failed.
    QString StoreWipers(const std::vector<std::pair<int, int>>& levels);
    // The text for a device that does not answer.
    static QString NotConnectedText();
    std::uint16_t QX_Function(std::uint16_t cmd, std::uint16_t wert, bool& fehler);
    std::uint16_t WtPrgCode(std::uint16_t PrgCode, std::uint16_t Poly, std::uint16_t Commando,
                            std::uint16_t maxcnt, std::int32_t timeout, bool& fehler);
    std::int32_t PrimaryBoot(const std::uint8_t* buffer, int FileLength);
    bool ChangeWiper(std::uint8_t poti, int wert);

    // --- whole state: device (or selected set) <-> controls ------------------------------
    // The controls are reached through the window's view (LinkServices::view).
    bool ReadVersion();
    bool ReadAll();
    // Writes the serial number (0..16383) into its two registers, 7 bits each; true when the
    // device holds both parts afterwards. QXConnected tells whether the last write got through.
    bool WriteSerialNumber(int serial);
    std::int32_t GetQXStatus0();
    std::int32_t GetQXStatus1();
    std::int32_t GetQXStatus2();
    std::int32_t GetQXStatus3();
    std::int32_t GetQXStatus4();
    void ShowQXStatus0(std::int32_t wert);
    void ShowQXStatus1(std::int32_t wert);
    void ShowQXStatus2(std::int32_t wert);
    void ShowQXStatus3(std::int32_t wert);
    void ShowQXStatus4(std::int32_t wert);
    void SendQXStatus0_ToQX();
    void SendQXStatus1_ToQX();
    void SendQXStatus2_ToQX();
    void SendQXStatus3_ToQX();
    void SendQXStatus4_ToQX();

    // What ReadAll read last.
    struct TQxSetupDaten {
        std::uint8_t MikrofonPegel1 = 0;
        std::uint8_t MikrofonPegel2 = 0;
        std::uint8_t OutputPegel = 0;
        std::uint16_t QXStatus[5] = {};
    } QxSetupDaten;

    // The live-value poll: three words into QxWCRDaten11, shown on the live displays.
    bool ReadQXWerte();
    // The live-value exchange alone; the words are in QxWCRDaten11 when it succeeds.
    bool ExchangeLiveValues(bool mfInp);
    std::uint16_t LiveWord(int index) const;

    // --- one exchange at a time --------------------------------------------------------
    // True while a device operation runs. Event handlers that would talk to the device must
    // then defer their work instead of starting a second exchange.
    bool Busy() const { return operationDepth_ > 0; }
    // Runs action now when the link is idle (and nothing else waits, unless it is called by a
    // queued action that runs), otherwise as soon as the running operation ends.
    // An action with a key (>= 0) is queued once: a later one with the same key is dropped,
    // since it would only send the same control's current value again.
    void Defer(std::function<void()> action, int key = -1);
    // For a change that lets the window process its events before it goes out (a level
    // field): the place in the queue it had when it began, and its own part put there, so that
    // whatever a person did meanwhile (a click on another set) comes after it. The caller
    // holds an Operation meanwhile. A key is queued once, as with Defer.
    std::size_t QueuePlace() const { return deferred_.size(); }
    void DeferAt(std::size_t place, std::function<void()> action, int key);

    // Marks a multi-exchange operation (whole-state read, transfers) as one unit, so that
    // nothing slips in between its exchanges.
    class Operation {
    public:
        explicit Operation(TSendReceive& link);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        TSendReceive& link_;
    };

    // While a person may stop the work (a service command): a long wait for a device that
    // does not answer takes the window's input too, and Escape (or Abbruch, set by a window
    // that closes) ends that wait and the attempts left. Nests; `allowed` false keeps a step
    // that must not be cut short (a flash write, the restart) whole.
    class UserAbort {
    public:
        explicit UserAbort(TSendReceive& link, bool allowed = true);
        ~UserAbort();
        UserAbort(const UserAbort&) = delete;
        UserAbort& operator=(const UserAbort&) = delete;

    private:
        TSendReceive& link_;
        bool outer_;
    };
    // The person stopped the work while the link waited or between its attempts.
    bool AbortedByUser() const { return abortAllowed_ && Abbruch; }

    // --- fields ------------------------------------------------------------------------
    std::int64_t hrRes = 0;
    std::int64_t hrT1 = 0;
    std::int64_t hrT2 = 0;
    std::int64_t hrDif = 0;
    bool Abbruch = false;
    std::int32_t TimeOut_us = kCommandTimeoutUs;
    std::uint8_t QxWCRDaten[6] = {};
    std::uint8_t QxWCRDaten11[8] = {};
    std::uint16_t VersionQX = 0;

    std::uint16_t DataAddress() const { return dataAddr_; }
    std::uint16_t StatusAddress() const { return statusAddr_; }
    std::uint16_t ControlAddress() const { return controlAddr_; }

private:
    void SendQXStatus(int word);
    std::int32_t ComposeStatus(int word);
    void ShowStatus(int word, std::int32_t value);
    // One of the eight reads of ReadAll: reads, records and shows it; false when it failed.
    bool ReadStateStep(int step);

    enum class AttemptResult { Ok, NoAnswer, BadCheck };

    std::uint8_t In(std::uint16_t address);
    void Out(std::uint16_t address, std::uint8_t value);
    bool WaitAck(bool high, std::int64_t limitUs);
    void PumpEvents();
    // During a long wait: the window's keep-alive when one is due (judged by hrT2, the last
    // reading), the wait's own timing untouched. takeInput: a wait the user may stop also
    // takes the window's input and looks for Escape.
    void KeepWindowAlive(bool takeInput);
    void WaitOver();

    // One send-and-receive of a command frame. answerWords is 1 or 3.
    AttemptResult Attempt(std::uint8_t command, std::uint16_t value, int answerWords);
    // Up to kAttempts attempts with 33 pulses after a missing answer. On success answer
    // holds the answer word (for three-word answers see QxWCRDaten11).
    bool StandardExchange(std::uint8_t command, std::uint16_t value, int answerWords, std::uint16_t& answer);
    std::uint16_t AnswerWord() const;
    void ReportPortProblem();
    void ReportError(const QString& text);
    void RunDeferred();

    LinkServices services_;
    qx::IdleWait idle_;
    qx::WaitPolicy waitPolicy_ = PolicyFor(Work::Bulk);
    std::uint16_t dataAddr_ = 0;
    std::uint16_t statusAddr_ = 0;
    std::uint16_t controlAddr_ = 0;
    int operationDepth_ = 0;
    bool pumping_ = false;
    // Counter value of the last word sent, operation start or keep-alive.
    std::int64_t lastAlive_ = 0;
    bool keepingAlive_ = false;
    bool abortAllowed_ = false;
    bool lookingBusy_ = false;
    bool runningDeferred_ = false;
    struct Deferred {
        std::function<void()> action;
        int key;
    };
    std::deque<Deferred> deferred_;
    std::string reportedPortProblem_;
    ExchangeCounts counts_;
};
