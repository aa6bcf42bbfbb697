#pragma once

#include "protocol/QXProtocol.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class IServiceHost;
class QObject;
class TEingabe;
namespace ServiceChecks {
struct CompareResult;
}

// The handlers of the "Service" menu. Each runs to its end on the window thread, switches
// the poll timer off before it first talks to the device and on again on every path, and
// keeps the menus, the tree and the controls from taking input meanwhile. One chosen while
// the link is busy waits until the link is free and then runs whole.
class TService {
public:
    static constexpr int kMaxSerial = QXProtocol::kMaxSerial;

    explicit TService(IServiceHost& host);
    ~TService();
    TService(const TService&) = delete;
    TService& operator=(const TService&) = delete;

    void Programmbertragen1Click(QObject* Sender = nullptr);
    void PrimaryBoot1Click(QObject* Sender = nullptr);
    void Seriennummereinstellen1Click(QObject* Sender = nullptr);
    void Speichertest1Click(QObject* Sender = nullptr);
    void Speicherinhalt16bit1Click(QObject* Sender = nullptr);
    void Speicherinhalt8bit1Click(QObject* Sender = nullptr);
    void FlashTmpVergleich1Click(QObject* Sender = nullptr);
    void FlashPrgVergleich1Click(QObject* Sender = nullptr);
    void FlashDumpByteseriell1Click(QObject* Sender = nullptr);
    void MemorydumpWortseriell1Click(QObject* Sender = nullptr);

    // True while a handler runs.
    bool Running() const { return running_; }

    // Why a command chosen while a stored set is selected does not run.
    static QString NeedsDeviceText();

private:
    class Session;
    enum class Procedure { Transfer, PrimaryInit };

    // Runs the command now when the link is idle, otherwise once the running exchange is over.
    void WhenLinkFree(std::function<void()> command);
    void Transfer(Procedure procedure);
    void SerialNumber();
    void CompareFlashTmp();
    void CompareFlashProgram();
    void SingleValue(std::uint16_t code);
    void Dump(std::int32_t command);
    void SetSerialNumber(const QString& text);
    void TellComparisonFailure(const ServiceChecks::CompareResult& result);

    IServiceHost& host_;
    std::unique_ptr<TEingabe> eingabe_;
    bool running_ = false;
};
