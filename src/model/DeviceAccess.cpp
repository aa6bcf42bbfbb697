/*
 * Carries out whole device tasks over one TSendReceive link: reading identity, state and live
 * values, and writing levels, status words and the serial number. Failures pass through Fail,
 * which keeps the text for Error(), and the caller gets false or an empty optional. A level can
 * take two routes: WriteLevel sets and stores it in one go, while ChangeLevel only sets it and
 * StoreLevels must follow to make it permanent. Tasks made of several exchanges hold an Operation
 * on the link for their whole length, and these nest, as in ReadInfo. The interface is initialised
 * only in Present.
 */
#include "model/DeviceAccess.h"

#include <array>

namespace qxmodel {

namespace {

// Upper limit of wiper writes per level, shared by WriteLevel and ChangeLevel.
constexpr int kWiperTries = 4;
constexpr std::int64_t kPollPeriodUs = 100'000;
// Both flags are tested in live word 2 by ReadLive.
constexpr std::uint16_t kVoxOnFlag = 0x400;
constexpr std::uint16_t kVokalFlag = 0x80;
constexpr std::int64_t kStoreDelayUs = 500'000;
// The potentiometers as the window's messages name them.
constexpr std::array<const char*, kWipers> kWiperNames = {"Ausgangspegel", "Mikrofon1", "Mikrofon2"};

// The window's text for a permanent store whose answer differs from the level; failed lists
// the potentiometers, each on its own indented line.
QString StoreFailedText(const QString& failed)
{
    // The closing words follow failed directly, so failed must end with a line break, as each
    // WiperLine does.
    return QStringLiteral("Permanente Abspeicherung für das Potentiometer \n") + failed + QStringLiteral("ist fehlgeschlagen");
}

// poti indexes the name table unchecked, so it must be a valid wiper number, 0 to 2.
QString WiperLine(int poti)
{
    return QStringLiteral("  ") + QLatin1String(kWiperNames[static_cast<std::size_t>(poti)]) + QLatin1Char('\n');
}

} // namespace

QString NotConnectedText()
{
    return QStringLiteral("Entweder ist der Quietrix nicht angeschlossen oder es liegt ein Übertragungsfehler vor. "
                          "In diesem Fall wiederholen Sie bitte den letzten Vorgang!");
}

DeviceAccess::DeviceAccess(const LinkServices& services)
    : link_(services)
{
}

// Returns false so that a bool method can end with "return Fail(...)". Success does not clear
// error_, so the text only means something right after a failure.
bool DeviceAccess::Fail(const QString& text)
{
    error_ = text;
    return false;
}

bool DeviceAccess::Present()
{
    link_.InitParallelschnittstelle();
    if (!link_.QxKling())
        return Fail(NotConnectedText());
    return true;
}

// Reads the wipers first, then the status words. The first failed read gives up the whole state,
// so a caller never receives a partly filled one.
std::optional<qxmodel::DeviceState> DeviceAccess::ReadState()
{
    TSendReceive::Operation operation(link_);
    qxmodel::DeviceState state;
    bool fehler = false;
    for (int poti = 0; poti < qxmodel::kWipers; ++poti) {
        state.wipers[static_cast<std::size_t>(poti)] = link_.ReadWCR(static_cast<std::uint8_t>(poti), fehler);
        if (fehler) {
            Fail(NotConnectedText());
            return std::nullopt;
        }
        // Also runs after the last wiper, which spaces it from the first status word read below.
        link_.PerformanceDelay();
    }
    for (int word = 0; word < qxmodel::kStatusWords; ++word) {
        const auto& place = qxmodel::kStatusRegisters[static_cast<std::size_t>(word)];
        state.status[static_cast<std::size_t>(word)] = link_.ReadReg(place.poti, place.reg, fehler);
        if (fehler) {
            Fail(NotConnectedText());
            return std::nullopt;
        }
        link_.PerformanceDelay();
    }
    return state;
}

// The three reads form a chain: after a failure the remaining ones are skipped, and the single
// check at the end reports it.
std::optional<DeviceAccess::Identity> DeviceAccess::ReadIdentity()
{
    TSendReceive::Operation operation(link_);
    bool fehler = false;
    const std::uint16_t version = link_.QX_Function(0, 0, fehler);
    std::int32_t low = 0;
    std::int32_t high = 0;
    if (!fehler) {
        link_.PerformanceDelay();
        low = link_.ReadReg(qxmodel::kSerialLow.poti, qxmodel::kSerialLow.reg, fehler);
    }
    if (!fehler) {
        link_.PerformanceDelay();
        high = link_.ReadReg(qxmodel::kSerialHigh.poti, qxmodel::kSerialHigh.reg, fehler);
    }
    if (fehler) {
        Fail(NotConnectedText());
        return std::nullopt;
    }
    // The version answer holds the program in its low byte and the module above it: 0x0203 gives
    // program 3, module 2. The serial number is put together from two seven-bit parts: low 44 and
    // high 2 give 44 + 128 * 2 = 300. The largest result is 16383.
    return Identity{version & 0xFF, version >> 8, (low & 0x7F) + 128 * (high & 0x7F)};
}

std::optional<DeviceAccess::Info> DeviceAccess::ReadInfo()
{
    // Spans both reads, so identity and state are fetched within one operation; the two methods
    // open their own inside it.
    TSendReceive::Operation operation(link_);
    const auto identity = ReadIdentity();
    if (!identity)
        return std::nullopt;
    auto state = ReadState();
    if (!state)
        return std::nullopt;
    Info info;
    info.program = identity->program;
    info.module = identity->module;
    info.serial = identity->serial;
    info.state = *state;
    return info;
}

// Only the low byte is sent and compared, so a value of 0x1A5 goes out as 0xA5 and succeeds if
// 0xA5 comes back.
bool DeviceAccess::WriteStatusWord(int word, std::int32_t value)
{
    const auto& place = qxmodel::kStatusRegisters[static_cast<std::size_t>(word)];
    bool connected = false;
    const std::int32_t answer =
        link_.WriteQXStat(place.poti, place.reg, static_cast<std::uint16_t>(value & 0xFF), connected);
    // Tested before the answer, so that a silent device gives the connection text and not a
    // mismatch.
    if (!connected)
        return Fail(NotConnectedText());
    if (answer != (value & 0xFF)) {
        return Fail(QStringLiteral("Fehler Im Quietrix: Statuswort %1 entspricht nicht dem Vorgabewert (gesendet %2, "
                                   "gelesen %3)")
                        .arg(word)
                        .arg(value & 0xFF)
                        .arg(answer));
    }
    link_.WaitFor_E2Rom_Rdy();
    return true;
}

// value must not be negative: echo starts at -1, and an equal value would end the loop before its
// first write.
bool DeviceAccess::WriteLevel(int poti, int value)
{
    TSendReceive::Operation operation(link_);
    const auto p = static_cast<std::uint8_t>(poti);
    std::int32_t echo = -1;
    for (int attempt = 0; attempt < kWiperTries && echo != value; ++attempt)
        echo = link_.WriteWCR(p, value);
    // Only the last try counts here. An earlier try without an answer is simply repeated.
    if (echo < 0)
        return Fail(NotConnectedText());
    if (echo != value) {
        // Using poti as the index into kParameters relies on the wiper entries standing first, in
        // wiper order.
        return Fail(QStringLiteral("Fehler Im Quietrix: Potentiometer für %1 entspricht nicht dem Vorgabewert")
                        .arg(QString::fromUtf8(qxmodel::kParameters[static_cast<std::size_t>(poti)].name)));
    }
    // The level is stored permanently at once: nothing waits to do it later. The store answers
    // what the data register holds now; anything but the level is a store that failed.
    const std::int32_t stored = link_.WriteXFR(p, 0);
    if (stored < 0)
        return Fail(NotConnectedText());
    // Waits before the comparison, so the EEPROM is ready for the next command even when the
    // stored value differs.
    link_.WaitFor_E2Rom_Rdy();
    if (stored != value)
        return Fail(StoreFailedText(WiperLine(poti)));
    return true;
}

bool DeviceAccess::ChangeLevel(int poti, int value)
{
    TSendReceive::Operation operation(link_);
    const auto p = static_cast<std::uint8_t>(poti);
    std::int32_t echo = -1;
    for (int attempt = 0; attempt < kWiperTries && echo != value; ++attempt) {
        // A failed poll ends the attempts at once. A failed wiper write is retried instead, and
        // after the last try it is reported as a mismatch, not as a lost connection.
        if (!link_.ExchangeLiveValues(false))
            return Fail(NotConnectedText());
        echo = link_.WriteWCR(p, value);
    }
    if (echo != value) {
        return Fail(QStringLiteral("Fehler Im Quietrix: Potentiometer für \n  %1\nentspricht nicht dem Vorgabewert")
                        .arg(QLatin1String(kWiperNames[static_cast<std::size_t>(poti)])));
    }
    return true;
}

// An empty list still waits the delay and then succeeds.
bool DeviceAccess::StoreLevels(const std::vector<std::pair<int, int>>& levels)
{
    TSendReceive::Operation operation(link_);
    link_.PerformanceWait(kStoreDelayUs);
    QString failed;
    for (const auto& [poti, value] : levels) {
        // WriteXFR is given no level: it stores what the wiper holds, so ChangeLevel must have set
        // value beforehand. A negative answer differs from any level and counts as failed too.
        if (link_.WriteXFR(static_cast<std::uint8_t>(poti), 0) != value)
            failed += WiperLine(poti);
        link_.WaitFor_E2Rom_Rdy();
    }
    if (!failed.isEmpty())
        return Fail(StoreFailedText(failed));
    return true;
}

bool DeviceAccess::WriteSerial(int serial)
{
    TSendReceive::Operation operation(link_);
    // Splits the number the way ReadIdentity joins it: 300 becomes low 44 and high 2. Only 0 to
    // 16383 survives the round trip, because reading keeps seven bits of each part.
    const auto low = static_cast<std::uint16_t>(serial % 128);
    const auto high = static_cast<std::uint16_t>(serial / 128);
    bool connected = false;
    const std::int32_t storedLow = link_.WriteQXStat(qxmodel::kSerialLow.poti, qxmodel::kSerialLow.reg, low, connected);
    const std::int32_t storedHigh =
        link_.WriteQXStat(qxmodel::kSerialHigh.poti, qxmodel::kSerialHigh.reg, high, connected);
    if (storedLow != low || storedHigh != high)
        return Fail(QStringLiteral("Die Seriennummer wurde fehlerhaft übertragen !"));
    return true;
}

std::optional<DeviceAccess::Live> DeviceAccess::ReadLive()
{
    // The multi-function input counts as open, as in the window after every start.
    if (!link_.ExchangeLiveValues(false)) {
        Fail(NotConnectedText());
        return std::nullopt;
    }
    Live live;
    // Integer division drops the remainder: a word of 3100 gives 100 mV, and 3130 gives 100 as
    // well. The next line works alike, with 16400 / 328 = 50 percent.
    live.levelMv = link_.LiveWord(0) / 31;
    live.galaPercent = link_.LiveWord(1) / 328;
    live.vox = (link_.LiveWord(2) & kVoxOnFlag) != 0;
    live.vokal = (link_.LiveWord(2) & kVokalFlag) != 0;
    return live;
}

void DeviceAccess::WaitPollPeriod()
{
    // The scope must outlive the wait, so that the link counts the whole pause as live polling.
    TSendReceive::WorkScope poll(link_, TSendReceive::Work::LivePoll);
    link_.PerformanceWait(kPollPeriodUs);
}

} // namespace qxmodel
