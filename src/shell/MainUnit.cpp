#include "MainUnit.h"

#include "params/AbsorberStatusUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/AreaModel.h"
#include "params/AusgangsbereichUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/GalaBereichUnit.h"
#include "params/Globals.h"
#include "params/LabelUnit.h"
#include "params/WeichenUnit.h"
#include "params/WriteXFRDelaydUnit.h"
#include "platform/ControlStyle.h"
#include "platform/EventPump.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ScreenFit.h"
#include "platform/UrlOpener.h"
#include "service/ServiceUnit.h"
#include "sets/DataFolderUnit.h"
#include "sets/TreeUnit.h"
#include "sets/TreeViewUnit.h"
#include "shell/MainPanels.h"
#include "shell/MainServiceHost.h"
#include "shell/Pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QSessionManager>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <cerrno>

namespace {

const QColor kWindowColour(222, 216, 188);

} // namespace

// While the link waits long without sending, the main window keeps its picture and wears
// the busy cursor; its input is locked as before (menus and panels take none meanwhile).
class TMainForm::EventPump final : public IEventPump {
public:
    explicit EventPump(QWidget& window)
        : window_(window)
    {
    }
    void ProcessEvents() override { qx::ProcessPendingEvents(); }
    void KeepAlive() override
    {
        if (!busy_) {
            busy_ = true;
            window_.setCursor(Qt::WaitCursor);
        }
        qx::ProcessEventsExceptInput();
    }
    void WaitOver() override
    {
        if (busy_) {
            busy_ = false;
            window_.unsetCursor();
        }
    }
    bool Busy() const { return busy_; }

private:
    QWidget& window_;
    bool busy_ = false;
};

TMainForm::TMainForm(const Environment& environment, QWidget* parent)
    : QMainWindow(parent)
    , port_(environment.port)
    , counter_(environment.counter)
    , portLibrary_(environment.portLibrary)
{
    LoadSettings(environment.settingsFile);
    CreateParts();
    Compose();
    ConnectLink(environment);
    ShowFirstState();
    SaveOnEveryWayOut();
}

void TMainForm::LoadSettings(const QString& settingsFile)
{
    Settings_ = std::make_unique<TIni>(settingsFile);
    Settings_->LoadSettings();
    AppDataFolder = qx::AppDataFolderPath();
    SeedAppDataFolder(AppDataFolder);
}

void TMainForm::CreateParts()
{
    weiche_ = std::make_unique<TWeiche>();
    Weiche = weiche_.get();
    pump_ = std::make_unique<EventPump>(*this);
    serviceHost_ = new TMainServiceHost(*this);
    service_ = std::make_unique<TService>(*serviceHost_);
    model_ = std::make_unique<qxmodel::DeviceModel>();
    // The dispatcher and the program transfer reach the model through the program-wide
    // instance; the controls are handed it with their area.
    ::Model = model_.get();
    live_ = std::make_unique<TLiveValueDisplay>(*model_);
}

void TMainForm::Compose()
{
    CreateMenus();
    Layout();
    tree_ = new TTree(centralWidget(), this);
    SetAreaModel(*centralWidget(), model_.get());
    CreateAreas(centralWidget());
    FitToScreen();
    model_->Subscribe(
        [this](qxmodel::DeviceModel::What what, qxmodel::ParameterId) { ShowModelReport(what); });

    Status_ = new TStatus(this, kClientWidth);
    setStatusBar(Status_);
    connect(Status_, &TStatus::ConnectionCheckRequested, this, &TMainForm::CheckConnection);

    Timer1_ = new QTimer(this);
    connect(Timer1_, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    delayedStore_ = new TWriteXFRDelayed(this, this);
}

void TMainForm::ConnectLink(const Environment& environment)
{
    LinkServices services;
    services.port = environment.port;
    services.counter = environment.counter;
    services.settings = Settings_.get();
    services.nodes = tree_->BaseTreeView;
    services.status = Status_;
    services.timer = this;
    services.events = pump_.get();
    services.escape = environment.escape;
    services.delayedStore = delayedStore_;
    services.live = live_.get();
    services.view = model_.get();
    services.report = this;
    Link_ = std::make_unique<TSendReceive>(services);
    SendReceive = Link_.get();
    delayedStore_->SetLink(Link_.get());
    Status_->Progress->SetHalfSecondWait([this] { Link_->PerformanceWait(500'000); });
}

void TMainForm::ShowFirstState()
{
    Weiche->AllButtons(false);
    Weiche->AllStatus(false);
    // Hints show on yellow; the message panel shows them too (see event()).
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, Qt::yellow);
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);
    model_->SetMFInput(false);

    Timer1_->setInterval(kSlowPollMs);
    Timer1_->start();
    AlleWerteEingelesen_ = false;

    setWindowTitle(QStringLiteral("Quietrix Setup 2010"));
    setWindowIcon(ApplicationIcon());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowColour);
    setPalette(pal);
    setAutoFillBackground(true);
    qx::KeepTextReadable(*this);

    ReadingDevice = false;
    ForceDevice = false;
}

void TMainForm::SaveOnEveryWayOut()
{
    // Every way out of the event loop passes here; after a close through the window the
    // sets are released and nothing is left to do.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { SaveWithoutQuestions(); });
#if QT_CONFIG(sessionmanager)
    // The desktop session ends: it may end the program without a close.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { SaveWithoutQuestions(); });
#endif
}

bool TMainForm::SaveWithoutQuestions(bool withDevice)
{
    if (withDevice && delayedStore_)
        delayedStore_->StorePending();
    lastSaveFailed_ = !tree_->BaseTreeView->SaveQuietly();
    return !lastSaveFailed_;
}

TMainForm::~TMainForm()
{
    Timer1_->stop();
    delayedStore_->stop();
    // Nothing may reach the window's parts through the globals after.
    SendReceive = nullptr;
    Eingangsbereich = nullptr;
    Absorberbereich = nullptr;
    Ausgangsbereich = nullptr;
    GALAbereich = nullptr;
    Weiche = nullptr;
    ::Model = nullptr;
    // The controls go before the model they show.
    delete EingangsPanel;
    delete AbsorberPanel;
    delete AusgangsPanel;
    delete GalaPanel;
}

void TMainForm::ShowModelReport(qxmodel::DeviceModel::What what)
{
    if (what == qxmodel::DeviceModel::What::Status) {
        Weiche->AllStatus(model_->StatusActive());
    } else if (what == qxmodel::DeviceModel::What::Version) {
        const qxmodel::DeviceModel::Information& shown = model_->ShownInformation();
        AbsorberStatusUnit::TStatus* info = Absorberbereich->Status;
        info->ProgrammversionNr->SetTextUser(shown.program);
        info->ModulversionNr->SetTextUser(shown.module);
        info->SerienNr1->SetTextUser(shown.serial);
    }
}

void TMainForm::CreateAreas(QWidget* client)
{
    EingangsPanel = new TEingangsPanel(client, 272, 5);
    Eingangsbereich = new TEingangsbereich(EingangsPanel, 5, 5);
    AbsorberPanel = new TAbsorberPanel(client, 454, 5);
    Absorberbereich = new TAbsorberbereich(AbsorberPanel, 5, 5);
    AusgangsPanel = new TAusgangsPanel(client, 642, 5);
    Ausgangsbereich = new TAusgangsbereich(AusgangsPanel, 5, 5);
    GalaPanel = new TGalaPanel(client, 770, 5);
    GALAbereich = new TGALAbereich(GalaPanel, 5, 5);
}

void TMainForm::ToggleMultiFunctionInput()
{
    model_->SetMFInput(!model_->MFInput());
}

void TMainForm::ShowFocusedHelp()
{
    qx::ShowHelpTopic(qx::HelpContextOf(QApplication::focusWidget()));
}

void TMainForm::Layout()
{
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight - TStatus::kHeight);
    setCentralWidget(client);
}

void TMainForm::FitToScreen()
{
    // A single, not resizable border: the client area keeps the design's size. On a screen too
    // small for it (a scale factor, a small display) the window keeps to the screen, so that
    // its menu and title bar stay in reach, and the client scrolls inside it.
    setCentralWidget(qx::ScrollAround(takeCentralWidget(), this));
    const int menuHeight = menuBar()->sizeHint().height();
    qx::KeepOnScreen(*this, QSize(kClientWidth, kClientHeight + menuHeight));
}

IStatusBar* TMainForm::TreeStatus()
{
    return Status_;
}

void TMainForm::ProgressDoneDelayed()
{
    if (Status_)
        Status_->Progress->DoneDelayed();
}

void TMainForm::EnableServiceMenu(bool enabled)
{
    serviceMenu_->setEnabled(enabled);
    for (QShortcut* refusal : serviceRefusals_)
        refusal->setEnabled(!enabled);
}

void TMainForm::FinishPendingStores()
{
    // The tree is built before the store.
    if (delayedStore_)
        delayedStore_->StorePending();
}

void TMainForm::ReportError(const QString& text)
{
    qx::MessageDlg(text, qx::MsgType::Error, qx::Btn::OK);
}

void TMainForm::TimerOn()
{
    Timer1_->start();
}

void TMainForm::TimerOff()
{
    Timer1_->stop();
}

void TMainForm::VerbindungClearMsg()
{
    Status_->ConnectStatus->Done();
    AlleWerteEingelesen_ = false;
}

void TMainForm::GoToURL(const QString& url)
{
    qx::OpenUrlOrTell(QUrl::fromUserInput(url));
}

void TMainForm::Timer1Timer()
{
    // A tick that finds an exchange running is skipped; the next one comes soon enough.
    if (Link_->Busy())
        return;

    if (!tree_->RootLevelSelected()) {
        Status_->ConnectStatus->Show(QCoreApplication::translate("MainUnit", "Dateimodus"));
        Status_->OfferConnectionCheck(false);
        AlleWerteEingelesen_ = false;
        SetPollInterval(kSlowPollMs);
        return;
    }

    if (AlleWerteEingelesen_) {
        Status_->Progress->Done();
        SetPollInterval(kFastPollMs);
        AlleWerteEingelesen_ = Link_->ReadQXWerte();
        if (!AlleWerteEingelesen_) {
            Status_->ConnectStatus->Show(QCoreApplication::translate("MainUnit", "KEINE VERBINDUNG"));
            Status_->OfferConnectionCheck(true);
            SetPollInterval(kSlowPollMs);
        }
        return;
    }

    // The whole pass is one operation: a tick arriving while a message box of it is open
    // finds the link busy and is skipped.
    TSendReceive::Operation operation(*Link_);
    Link_->InitLPTChannel();
    TimerOff();
    if (Link_->ReadAll()) {
        Status_->ConnectStatus->Show(QCoreApplication::translate("MainUnit", "VERBINDUNG HERGESTELLT"));
        Status_->OfferConnectionCheck(false);
        AlleWerteEingelesen_ = true;
        presentPortsNamed_ = false;
    } else {
        // A port another program holds is no device here; the next tick tries to take it.
        const bool busy = port_ && port_->SelectResult() == -EBUSY;
        Status_->ConnectStatus->Show(busy ? QCoreApplication::translate("MainUnit", "SCHNITTSTELLE BELEGT")
                                          : QCoreApplication::translate("MainUnit", "KEINE VERBINDUNG"));
        Status_->OfferConnectionCheck(true);
        AlleWerteEingelesen_ = false;
        NamePresentPorts();
    }
    TimerOn();
    SetPollInterval(kSlowPollMs);
}

void TMainForm::SetPollInterval(int ms)
{
    // A new interval restarts a running timer; the same one every tick would cost each poll a
    // timer taken down and set up again.
    if (Timer1_->interval() != ms)
        Timer1_->setInterval(ms);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    const auto answer =
        qx::MessageDlg(QCoreApplication::translate("MainUnit", "Wollen Sie das Programm wiklich verlassen?"),
                       qx::MsgType::Confirmation, qx::Btn::Yes | qx::Btn::No);
    if (answer != qx::ModalResult::Yes) {
        event->ignore();
        return;
    }
    TimerOff();
    tree_->ClearNodeData1();
    qx::CloseHelp();
    event->accept();
}

bool TMainForm::event(QEvent* event)
{
    // The hint of whatever the mouse is over goes to the message panel, unless a result
    // stands there.
    if (event->type() == QEvent::StatusTip && Status_) {
        Status_->SMessage->ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::contextMenuEvent(QContextMenuEvent* event)
{
    popup_->exec(event->globalPos());
}
