#pragma once

#include "link/QXSendReceiveUtil.h"
#include "model/DeviceModel.h"
#include "sets/TreeViewUnit.h"
#include "settings/InitUnit.h"
#include "shell/LiveValueDisplay.h"
#include "shell/MainStatusUnit.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QShortcut;
class QTimer;
class TWeiche;
class TWriteXFRDelayed;
class TEingangsPanel;
class TAbsorberPanel;
class TAusgangsPanel;
class TGalaPanel;
class TTree;
class TService;
class TMainServiceHost;

// The program's single main window: tree on the left, control panels, status bar, menus and
// the poll timer that connects to the device.
class TMainForm : public QMainWindow, public IPollTimer, public ITreeHost, public ILinkReport {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 910;
    static constexpr int kClientHeight = 640;
    static constexpr int kSlowPollMs = 1000;
    static constexpr int kFastPollMs = 100;

    struct Environment {
        qx::IPortIO* port = nullptr;
        qx::IPerformanceCounter* counter = nullptr;
        IEscapeKey* escape = nullptr;
        QString settingsFile = QStringLiteral("Qxsetup.Ini");
        // The port library as the user chose it (--portio, QX_PORTIO), for the connection check.
        QString portLibrary;
    };

    explicit TMainForm(const Environment& environment, QWidget* parent = nullptr);
    ~TMainForm() override;

    void TimerOn() override;
    void TimerOff() override;
    // The link's faults are shown in a message box.
    void ReportError(const QString& text) override;
    void VerbindungClearMsg();
    static void GoToURL(const QString& url);

    // One pass of the poll timer.
    void Timer1Timer();
    // The program ends without the window's close (a signal, --quit-after, the end of the
    // session, a lost display): what waits to be stored or saved is, without a question.
    // withDevice: the pending permanent store may still talk to the device.
    // False when a changed set could not be saved; the last such save is remembered for the
    // program's exit code.
    bool SaveWithoutQuestions(bool withDevice = true);
    bool LastSaveFailed() const { return lastSaveFailed_; }

    TStatus& Status() { return *Status_; }
    TSendReceive& Link() { return *Link_; }
    TIni& Settings() { return *Settings_; }
    QTimer& Timer1() { return *Timer1_; }
    bool AlleWerteEingelesen() const { return AlleWerteEingelesen_; }
    QMenu* ServiceMenu() const { return serviceMenu_; }
    TWriteXFRDelayed& WriteXFRDelayed() { return *delayedStore_; }
    TTree& Tree() { return *tree_; }
    qxmodel::DeviceModel& Model() { return *model_; }
    TService& Service() { return *service_; }

    // What the tree asks of the window.
    IStatusBar* TreeStatus() override;
    void ProgressDoneDelayed() override;
    void EnableServiceMenu(bool enabled) override;
    void FinishPendingStores() override;

    // F5: which live-value command the poll uses.
    void ToggleMultiFunctionInput();
    // F1: the help topic of the focused control.
    void ShowFocusedHelp();
    // "Parallelschnittstelle LPTx": the port dialog; an accepted choice reconnects at once.
    void OpenPortDialog();
    // "Programminfo": the About box.
    void ShowAboutBox();
    // "Verbindung prüfen", also a click on "KEINE VERBINDUNG": the connection check, with its
    // report in a text window. Waits for a running exchange; Escape ends its exchanges early.
    void CheckConnection();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SetPollInterval(int ms);
    class EventPump;

    // The phases of the window's making.
    void LoadSettings(const QString& settingsFile);
    void CreateParts();
    void Compose();
    void ConnectLink(const Environment& environment);
    void ShowFirstState();
    void SaveOnEveryWayOut();
    void CreateMenus();
    QMenu* AddMenu(const QString& title, int helpContext);
    void AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut, int helpContext,
                 std::function<void()> action);
    void FocusControl(const char* name);
    void RefuseServiceKeys(QMenu* menu);
    void Layout();
    void FitToScreen();
    void CreateAreas(QWidget* client);
    // After a failed connection: the ports this machine has, once until the next success.
    void NamePresentPorts();
    // What the model reports beside the parameters: the version read, the displays' use.
    void ShowModelReport(qxmodel::DeviceModel::What what);

    std::unique_ptr<TIni> Settings_;
    TTree* tree_ = nullptr;
    std::unique_ptr<EventPump> pump_;
    TStatus* Status_ = nullptr;
    std::unique_ptr<TWeiche> weiche_;
    std::unique_ptr<TLiveValueDisplay> live_;
    // The device's settings the controls show; they are its views.
    std::unique_ptr<qxmodel::DeviceModel> model_;
    TWriteXFRDelayed* delayedStore_ = nullptr;
    std::unique_ptr<TSendReceive> Link_;
    TEingangsPanel* EingangsPanel = nullptr;
    TAbsorberPanel* AbsorberPanel = nullptr;
    TAusgangsPanel* AusgangsPanel = nullptr;
    TGalaPanel* GalaPanel = nullptr;
    QTimer* Timer1_ = nullptr;
    QMenu* serviceMenu_ = nullptr;
    // The service keys while the menu is disabled (a set selected): they say why nothing runs.
    std::vector<QShortcut*> serviceRefusals_;
    QMenu* popup_ = nullptr;
    bool AlleWerteEingelesen_ = false;
    qx::IPortIO* port_ = nullptr;
    qx::IPerformanceCounter* counter_ = nullptr;
    QString portLibrary_;
    bool checking_ = false;
    bool presentPortsNamed_ = false;
    bool lastSaveFailed_ = false;
    TMainServiceHost* serviceHost_ = nullptr;
    std::unique_ptr<TService> service_;
};
