/*
 * Carries one command to the device and its answer back. StandardExchange repeats Attempt until an
 * answer passes its check; Attempt builds the frame, clocks it out with SendWords and fetches the
 * reply with ReceiveWords. The received bytes stay in shared buffers, QxWCRDaten for one-word
 * answers and QxWCRDaten11 for three-word ones, where AnswerWord and LiveWord pick them up. They
 * must be read after a successful attempt and before the next one overwrites them.
 */
#include "link/LinkLog.h"
#include "link/QXSendReceiveUtil.h"
#include "protocol/QXProtocol.h"

std::uint16_t TSendReceive::CalcCRC(const std::uint8_t* data, std::size_t count, std::uint16_t init,
                                    std::uint16_t poly)
{
    return QXProtocol::CalcCRC(data, count, init, poly);
}

void TSendReceive::SendWords(const std::uint16_t* words, int count)
{
    Out(dataAddr_, PortLines::kDataIdle);
    // The device must show one full low-high cycle before the first bit; otherwise nothing is
    // sent.
    if (WaitAckLow() && WaitAckHigh()) {
        for (int i = 0; i < count; ++i) {
            // Events are handled between words, not between the bits of a word.
            PumpEvents();
            // PutBit takes its word by reference, so it works on a copy and the caller's frame
            // stays intact for the log.
            std::uint16_t w = words[i];
            bool lineAlive = true;
            for (int bit = 0; bit < 16 && lineAlive; ++bit) {
                lineAlive = WaitAckLow();
                if (lineAlive) {
                    PutBit(w);
                    lineAlive = WaitAckHigh();
                }
            }
            // A device that stops clocking is noticed by the missing or damaged answer.
            if (!lineAlive)
                break;
        }
    }
    // Reached on every path, so a broken-off send also leaves the clock high.
    ClockHigh();
}

bool TSendReceive::ReceiveWords(std::uint16_t* words, int count)
{
    Out(dataAddr_, PortLines::kDataIdle);
    // This is the only wait for the device. The bits after it are clocked at a fixed pace, so a
    // device that drops out midway shows up as a bad check, not as a missing answer.
    if (!WaitAckLowTimeOut())
        return false;
    for (int i = 0; i < count; ++i) {
        std::uint16_t w = 0;
        for (int bit = 0; bit < 16; ++bit) {
            ClockLow();
            PerformanceDelay();
            // Shifting before each OR moves earlier bits down: a first bit delivered in bit 15
            // ends in bit 0 after the fifteen later shifts.
            w = static_cast<std::uint16_t>((w >> 1) | ReadDataBit());
            ClockHigh();
            PerformanceDelay();
        }
        words[i] = w;
    }
    return true;
}

void TSendReceive::BuildCommandFrame(std::uint8_t command, std::uint16_t value, std::uint16_t words[3])
{
    // The check covers the command and the value, low byte first, but not the start mark. Command
    // 0x41 with value 0x1234 is checked as 0x41, 0x34, 0x12.
    const std::uint8_t covered[3] = {command, static_cast<std::uint8_t>(value & 0xFF),
                                     static_cast<std::uint8_t>(value >> 8)};
    words[0] = static_cast<std::uint16_t>(QXProtocol::kStartMark | (command << 8));
    words[1] = value;
    words[2] = CalcCRC(covered, 3, QXProtocol::kCrcInit, QXProtocol::kCrcPoly);
}

TSendReceive::AttemptResult TSendReceive::Attempt(std::uint8_t command, std::uint16_t value, int answerWords)
{
    std::uint16_t frame[3];
    BuildCommandFrame(command, value, frame);
    // The sent frame fills QxWCRDaten until an answer replaces it, so after a missing answer the
    // buffer holds no device data.
    for (int i = 0; i < 3; ++i) {
        QxWCRDaten[2 * i] = static_cast<std::uint8_t>(frame[i] & 0xFF);
        QxWCRDaten[2 * i + 1] = static_cast<std::uint8_t>(frame[i] >> 8);
    }
    SendWords(frame, 3);

    std::uint16_t answer[4] = {};
    // The check word comes on top: one answer word means 4 bytes, three mean 8, which exactly fill
    // QxWCRDaten11.
    const int received = answerWords + 1;
    if (!ReceiveWords(answer, received)) {
        qCDebug(lcLink).noquote() << QStringLiteral("sent %1 %2 %3 no answer")
                                         .arg(frame[0], 4, 16, QLatin1Char('0'))
                                         .arg(frame[1], 4, 16, QLatin1Char('0'))
                                         .arg(frame[2], 4, 16, QLatin1Char('0'));
        return AttemptResult::NoAnswer;
    }

    // The separate buffer keeps the last live values from being overwritten by one-word commands.
    std::uint8_t* bytes = (answerWords == 1) ? QxWCRDaten : QxWCRDaten11;
    for (int i = 0; i < received; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(answer[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(answer[i] >> 8);
    }
    // The calculation runs over the answer together with its check word, so an intact answer
    // leaves 0.
    const auto check =
        CalcCRC(bytes, static_cast<std::size_t>(2 * received), QXProtocol::kCrcInit, QXProtocol::kCrcPoly);
    if (lcLink().isDebugEnabled()) {
        QString answerText;
        for (int i = 0; i < received; ++i)
            answerText += QStringLiteral(" %1").arg(answer[i], 4, 16, QLatin1Char('0'));
        qCDebug(lcLink).noquote() << QStringLiteral("sent %1 %2 %3 answer%4 check %5")
                                         .arg(frame[0], 4, 16, QLatin1Char('0'))
                                         .arg(frame[1], 4, 16, QLatin1Char('0'))
                                         .arg(frame[2], 4, 16, QLatin1Char('0'))
                                         .arg(answerText,
                                              check == 0 ? QStringLiteral("ok") : QStringLiteral("bad"));
    }
    return check == 0 ? AttemptResult::Ok : AttemptResult::BadCheck;
}

std::uint16_t TSendReceive::AnswerWord() const
{
    return static_cast<std::uint16_t>(QxWCRDaten[0] | (QxWCRDaten[1] << 8));
}

std::uint16_t TSendReceive::LiveWord(int index) const
{
    // Index 1 joins bytes 2 and 3, low byte first. Indexes 0 to 2 are values; 3 would be the check
    // word.
    return static_cast<std::uint16_t>(QxWCRDaten11[2 * index] | (QxWCRDaten11[2 * index + 1] << 8));
}

bool TSendReceive::StandardExchange(std::uint8_t command, std::uint16_t value, int answerWords,
                                    std::uint16_t& answer)
{
    // An event handler run from inside our own send must never start a second exchange.
    if (pumping_)
        return false;
    // Held across all attempts, so deferred actions cannot slip in between two retries.
    Operation operation(*this);
    ++counts_.exchanges;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // An exchange that fails all ten attempts adds nine retries and one failure.
        if (attempt > 0)
            ++counts_.retries;
        TimeOut_us = kCommandTimeoutUs;
        const AttemptResult result = Attempt(command, value, answerWords);
        if (result == AttemptResult::Ok) {
            answer = answerWords == 1 ? AnswerWord() : LiveWord(0);
            return true;
        }
        qCDebug(lcLink).noquote()
            << QStringLiteral("attempt %1 of %2 failed").arg(attempt + 1).arg(kAttempts);
        // After a bad check the whole answer has already been clocked in, so only a missing one
        // calls for resynchronising.
        if (result == AttemptResult::NoAnswer) {
            ++counts_.resyncs;
            ClockPulses(32);
        }
        if (AbortedByUser())
            break;
    }
    // An exchange stopped by the user is counted as failed too.
    ++counts_.failed;
    return false;
}
