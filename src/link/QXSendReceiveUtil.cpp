#include "link/QXSendReceiveUtil.h"

#include "link/LinkLog.h"

#include "platform/PortWords.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <utility>

std::int32_t PrgCodeErrors = 0;

TSendReceive::TSendReceive(const LinkServices& services)
    : services_(services)
    , idle_(*services.counter)
{
    InitPortAddresses();
    ParallelPortNeutralstellung();
    if (!services_.counter->Frequency(hrRes) || hrRes <= 0) {
        ReportError(
            QCoreApplication::translate("TSendReceive", "QueryPerformanceFrequency - fehlgeschlagen"));
        // Without a time base every wait would divide by zero; nanoseconds keep the waits sane.
        hrRes = 1'000'000'000;
    }
    if (services_.status)
        services_.status->ShowMessage(QStringLiteral("CPU Speed (rel): ") + QString::number(hrRes));
}

TSendReceive::~TSendReceive()
{
    ParallelPortNeutralstellung();
}

// --- port and state ------------------------------------------------------------------

std::uint8_t TSendReceive::In(std::uint16_t address)
{
    return services_.port->Inp32(address);
}

void TSendReceive::Out(std::uint16_t address, std::uint8_t value)
{
    services_.port->Out32(address, value);
}

void TSendReceive::InitPortAddresses()
{
    const auto base = static_cast<std::uint16_t>(services_.settings->GetPort());
    dataAddr_ = static_cast<std::uint16_t>(base + PortLines::kDataOffset);
    statusAddr_ = static_cast<std::uint16_t>(base + PortLines::kStatusOffset);
    controlAddr_ = static_cast<std::uint16_t>(base + PortLines::kControlOffset);
    services_.port->SelectBase(base);
}

void TSendReceive::ReportPortProblem()
{
    const std::string problem = services_.port->LastError();
    if (problem.empty())
        reportedPortProblem_.clear(); // a port held again later is told again
    if (problem.empty() || problem == reportedPortProblem_)
        return;
    // Once per distinct problem: the poll retries every second and must not nag.
    reportedPortProblem_ = problem;
    const QString text = qx::PortProblemText(services_.port->SelectResult(), problem);
    if (services_.status)
        services_.status->ShowMessage(text);
    ReportError(text);
}

void TSendReceive::ReportError(const QString& text)
{
    if (services_.report)
        services_.report->ReportError(text);
}

void TSendReceive::InitLPTChannel()
{
    InitPortAddresses();
    if (services_.status)
        services_.status->ShowPort(PortText());
    ReportPortProblem();
}

QString TSendReceive::PortText() const
{
    return services_.settings->PortText();
}

void TSendReceive::ParallelPortNeutralstellung()
{
    const auto base = static_cast<std::uint16_t>(dataAddr_ - PortLines::kDataOffset);
    for (const auto& write : PortLines::kNeutralSequence)
        Out(static_cast<std::uint16_t>(base + write.offset), write.value);
}

void TSendReceive::InitParallelschnittstelle()
{
    Out(dataAddr_, PortLines::kDataIdle);
}

void TSendReceive::DataLinesHigh()
{
    Out(dataAddr_, PortLines::kDataIdle);
}

void TSendReceive::ClockLow()
{
    Out(controlAddr_,
        static_cast<std::uint8_t>(In(controlAddr_) | PortLines::kStrobe | PortLines::kSelectIn));
}

void TSendReceive::ClockHigh()
{
    Out(controlAddr_, static_cast<std::uint8_t>(In(controlAddr_) & ~PortLines::kStrobe));
}

void TSendReceive::ClockPulses(int n)
{
    qCDebug(lcLink).noquote() << QStringLiteral("resynchronisation: %1 clock pulses").arg(n + 1);
    for (int i = 0; i <= n; ++i) {
        ClockLow();
        PerformanceDelay();
        ClockHigh();
        PerformanceDelay();
    }
}

void TSendReceive::PutBit(std::uint16_t& w)
{
    const std::uint8_t control = In(controlAddr_);
    // The strobe pin is inverted, so writing the complement puts the bit's own level on it.
    const std::uint8_t bit = (w & 1u) ? 0u : PortLines::kStrobe;
    Out(controlAddr_, static_cast<std::uint8_t>((control & ~PortLines::kStrobe) | bit));
    w = static_cast<std::uint16_t>(w >> 1);
}

std::uint16_t TSendReceive::ReadDataBit()
{
    return (In(statusAddr_) & kStatusAck) ? 0u : 0x8000u;
}

void TSendReceive::ResetPulse()
{
    Out(controlAddr_, PortLines::kAutoFeed | PortLines::kInit);
    PerformanceDelay();
    Out(controlAddr_, PortLines::kAutoFeed);
    PerformanceDelay();
}

bool TSendReceive::WaitAck(bool high, std::int64_t limitUs)
{
    PerformanceDelayInit();
    for (;;) {
        // Register first, clock second: a line already at its level ends the wait at once.
        const bool ackHigh = (In(statusAddr_) & kStatusAck) != 0;
        if (ackHigh == high)
            return true;
        if (PerformanceDelayGT(limitUs))
            return false;
        KeepWindowAlive(true);
        if (AbortedByUser())
            return false;
    }
}

bool TSendReceive::WaitAckHigh()
{
    return WaitAck(true, kLineWaitUs);
}

bool TSendReceive::WaitAckLow()
{
    return WaitAck(false, kLineWaitUs);
}

bool TSendReceive::WaitAckLowTimeOut()
{
    return WaitAck(false, TimeOut_us);
}

// --- timing --------------------------------------------------------------------------

void TSendReceive::PerformanceDelayInit()
{
    hrT1 = services_.counter->Counter();
}

bool TSendReceive::PerformanceDelayGT(std::int64_t us)
{
    hrT2 = services_.counter->Counter();
    return ElapsedGT(us);
}

bool TSendReceive::ElapsedGT(std::int64_t us)
{
    hrDif = (hrT2 - hrT1) * 1'000'000 / hrRes;
    return hrDif > us;
}

void TSendReceive::PerformanceWait(std::int64_t us)
{
    PerformanceDelayInit();
    hrT2 = hrT1;
    if (services_.events) {
        // A long wait sleeps in slices, and the window repaints between them.
        const std::int64_t slice = kKeepAliveUs * hrRes / 1'000'000;
        const std::int64_t end = hrT1 + us * hrRes / 1'000'000;
        for (std::int64_t next = hrT1 + slice; next < end; next += slice) {
            services_.counter->IdleUntil(next);
            hrT2 = services_.counter->Counter();
            // A timed wait (the restart) is never cut short.
            KeepWindowAlive(false);
        }
        if (operationDepth_ == 0)
            WaitOver();
        // The window's work took time of its own: the sleep starts from a fresh reading.
        if (us > kKeepAliveUs || operationDepth_ == 0)
            hrT2 = services_.counter->Counter();
    }
    // Sleep as far as the policy allows, then spin up to the exact end; ElapsedGT alone
    // decides it. The end is the first whole microsecond past `us`. The wait's own start and
    // wake-up readings serve the sleep too: a sleeping wait reads the counter twice.
    hrT2 = idle_.Until(hrT2, hrT1 + (us + 1) * hrRes / 1'000'000, waitPolicy_);
    while (!ElapsedGT(us))
        hrT2 = services_.counter->Counter();
}

void TSendReceive::PerformanceDelay()
{
    PerformanceWait(100);
}

void TSendReceive::WaitFor_E2Rom_Rdy()
{
    PerformanceWait(5000);
}

qx::WaitPolicy TSendReceive::PolicyFor(Work work)
{
    switch (work) {
    case Work::LivePoll:
        // A poll reads one frame every 100 ms: a few percent more frame time cost nothing,
        // a spinning processor would cost the user's machine all the time.
        return qx::WaitPolicy::Frugal;
    case Work::Bulk: break;
    }
    // Transfers, the primary initialisation, dumps, comparisons and whole-state reads run
    // thousands of frames back to back, and the user waits for every one.
    return qx::WaitPolicy::Precise;
}

TSendReceive::WorkScope::WorkScope(TSendReceive& link, Work work)
    : link_(link)
    , outer_(link.waitPolicy_)
{
    link_.waitPolicy_ = PolicyFor(work);
    // A poll's frame takes 13 ms at the protocol's pace; this much more still ends it well
    // inside its 100 ms, with room for the window's own work.
    constexpr std::int64_t kPollLatenessNs = 40'000'000;
    if (work == Work::LivePoll)
        link_.idle_.AllowLateness(kPollLatenessNs);
}

TSendReceive::WorkScope::~WorkScope()
{
    link_.waitPolicy_ = outer_;
}

// --- presence and environment ----------------------------------------------------------

bool TSendReceive::StoredSetSelected() const
{
    return services_.nodes && services_.nodes->StoredSetSelected();
}

bool TSendReceive::QxKling()
{
    if (StoredSetSelected())
        return true;
    Out(dataAddr_, PortLines::kDataIdle);
    const std::uint8_t first = In(statusAddr_) & kStatusAck;
    for (int pulse = 0; pulse < 100; ++pulse) {
        ClockLow();
        PerformanceDelay();
        ClockHigh();
        PerformanceDelay();
        if ((In(statusAddr_) & kStatusAck) != first)
            return true;
    }
    return false;
}

bool TSendReceive::EscapeKeyPressed()
{
    if (services_.escape && services_.escape->EscapePressed())
        Abbruch = true;
    return Abbruch;
}

// --- one exchange at a time ------------------------------------------------------------

TSendReceive::Operation::Operation(TSendReceive& link)
    : link_(link)
{
    if (link_.operationDepth_++ == 0 && link_.services_.events)
        link_.lastAlive_ = link_.services_.counter->Counter();
}

TSendReceive::Operation::~Operation()
{
    if (--link_.operationDepth_ == 0) {
        link_.WaitOver();
        link_.RunDeferred();
    }
}

void TSendReceive::Defer(std::function<void()> action, int key)
{
    // A queued action that runs has its turn: what it sends belongs to it and goes out now,
    // before the actions queued after it (a set transfer chosen while an exchange ran judges
    // each of its sends, and a change is sent to the set it was made on).
    if (!Busy() && (deferred_.empty() || runningDeferred_)) {
        action();
        return;
    }
    if (key >= 0) {
        for (const auto& pending : deferred_) {
            if (pending.key == key)
                return;
        }
    }
    deferred_.push_back({std::move(action), key});
}

void TSendReceive::DeferAt(std::size_t place, std::function<void()> action, int key)
{
    for (const auto& pending : deferred_) {
        if (pending.key == key)
            return;
    }
    const auto at = deferred_.begin() + static_cast<std::ptrdiff_t>(std::min(place, deferred_.size()));
    deferred_.insert(at, {std::move(action), key});
}

void TSendReceive::RunDeferred()
{
    // A deferred action may itself run operations; their end must not recurse in here.
    if (runningDeferred_)
        return;
    runningDeferred_ = true;
    while (!deferred_.empty() && !Busy()) {
        auto action = std::move(deferred_.front().action);
        deferred_.pop_front();
        action();
    }
    runningDeferred_ = false;
}

void TSendReceive::PumpEvents()
{
    if (!services_.events)
        return;
    WaitOver();
    // The start of the handshake wait just done: recent enough, and no extra reading.
    lastAlive_ = hrT1;
    pumping_ = true;
    services_.events->ProcessEvents();
    pumping_ = false;
}

void TSendReceive::KeepWindowAlive(bool takeInput)
{
    if (!services_.events || keepingAlive_ || pumping_)
        return;
    if ((hrT2 - lastAlive_) * 1'000'000 / hrRes < kKeepAliveUs)
        return;
    lastAlive_ = hrT2;
    lookingBusy_ = true;
    keepingAlive_ = true;
    // Whatever runs meanwhile must not move the start of the wait under way.
    const std::int64_t start = hrT1;
    services_.events->KeepAlive();
    if (takeInput && abortAllowed_) {
        // The window's input is locked for the command; what gets through is Escape and a
        // request to close, which is told why it must wait. Nothing run from here may start
        // an exchange of its own.
        pumping_ = true;
        services_.events->ProcessEvents();
        pumping_ = false;
        EscapeKeyPressed();
    }
    hrT1 = start;
    keepingAlive_ = false;
}

TSendReceive::UserAbort::UserAbort(TSendReceive& link, bool allowed)
    : link_(link)
    , outer_(std::exchange(link.abortAllowed_, allowed))
{
}

TSendReceive::UserAbort::~UserAbort()
{
    link_.abortAllowed_ = outer_;
}

void TSendReceive::WaitOver()
{
    if (lookingBusy_ && services_.events) {
        lookingBusy_ = false;
        services_.events->WaitOver();
    }
}
