#pragma once

#include <QString>

#include <cstdint>

// The device link reaches the rest of the program only through these small interfaces, so it
// can run (and be tested) without a window.

// The parameter-set tree's view of the selected entry. While a stored set is selected and
// ForceDevice is clear, register and wiper commands are served from the set.
class INodeAccess {
public:
    virtual ~INodeAccess() = default;
    virtual bool StoredSetSelected() const = 0;
    virtual bool WertToNode(std::uint8_t poti, std::uint8_t reg, int wert) = 0;
    virtual bool WertFromNode(std::uint8_t poti, std::uint8_t reg, int& wert) = 0;
    virtual bool WCRToNode(std::uint8_t poti, int wert) = 0;
    virtual bool WCRFromNode(std::uint8_t poti, int& wert) = 0;
    virtual bool XFRToNode() = 0;
};

// The main window's poll timer.
class IPollTimer {
public:
    virtual ~IPollTimer() = default;
    virtual void TimerOn() = 0;
    virtual void TimerOff() = 0;
};

// The status bar panels the link writes to.
class IStatusBar {
public:
    virtual ~IStatusBar() = default;
    virtual void ShowMessage(const QString& text) = 0; // SMessage.Show
    virtual void ClearMessage() = 0;                   // SMessage.Done
    virtual void ShowPort(const QString& text) = 0;    // LPTStatus.Show
    virtual void ProgressInit(int total) = 0;          // Progress.Init
    virtual void ProgressIncrement(int step) = 0;      // Progress.Increment
    virtual void ProgressCount(int count) = 0;         // Progress.Count
    virtual void ProgressDone() = 0;                   // Progress.Done
};

// The delayed permanent store of wiper values.
class IDelayedStore {
public:
    virtual ~IDelayedStore() = default;
    virtual void Setzen(std::uint8_t poti, std::uint16_t wert) = 0;
};

// Lets the window process its pending events (once per sent word).
class IEventPump {
public:
    virtual ~IEventPump() = default;
    virtual void ProcessEvents() = 0;
    // Called every tenth of a second while the link waits without sending (no device
    // answers, the device writes its flash, a restart): the window repaints and shows that
    // work is under way, while the user's input waits until the operation is over.
    virtual void KeepAlive() {}
    // The link sends again, or its operation is over: the window no longer looks busy.
    virtual void WaitOver() {}
};

// Whether the Escape key was pressed since the last question.
class IEscapeKey {
public:
    virtual ~IEscapeKey() = default;
    virtual bool EscapePressed() = 0;
};

// The port choice and address from the settings file.
class IPortSettings {
public:
    virtual ~IPortSettings() = default;
    virtual int GetPort() const = 0;
    virtual int GetPortIndex() const = 0;
    // The choice as the status bar shows it; empty where no status bar shows it.
    virtual QString PortText() const { return {}; }
};

// The live displays the poll writes to.
class ILiveDisplay {
public:
    virtual ~ILiveDisplay() = default;
    // Which live-value command the poll uses: true = 5, false = 13 (input simulated open).
    virtual bool MFInp() const = 0;
    virtual void ShowLiveValues(std::uint16_t level, std::uint16_t gala, std::uint16_t flags) = 0;
    // The poll failed after all attempts: hide the live displays.
    virtual void LiveValuesFailed() = 0;
};

// The device's settings as the whole-state procedures see them (the window's model, or the
// command line's): what they read is shown here, and the status words they send are composed
// from here. Words and wipers are numbered as on
// the device: status words 0..4, wipers 0 (output), 1 and 2 (microphones).
class IDeviceView {
public:
    virtual ~IDeviceView() = default;
    // The status word the choices shown make up.
    virtual std::int32_t ComposeStatus(int word) = 0;
    // A status word read from the device or a set, or the answer to a write; a negative value
    // is a failed write.
    virtual void ShowStatus(int word, std::int32_t value) = 0;
    virtual void ShowWiper(std::uint8_t poti, std::uint8_t value) = 0;
    virtual void ShowVersion(int programVersion, int moduleVersion, int serial) = 0;
    // The choice buttons and sliders usable or not.
    virtual void AllButtons(bool active) = 0;
    // The version and live displays shown or hidden.
    virtual void AllStatus(bool active) = 0;
    // Nothing answered a whole-state read: what an earlier device reported no longer stands.
    virtual void Forget() {}
};

// Where the link reports a fault the user must see: the window shows a message box, the
// command line writes the text to its error output.
class ILinkReport {
public:
    virtual ~ILinkReport() = default;
    virtual void ReportError(const QString& text) = 0;
};
