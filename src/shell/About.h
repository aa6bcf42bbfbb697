#pragma once

#include "platform/SystemInfo.h"
#include "settings/InitUnit.h"

#include <QDialog>
#include <QLabel>

#include <functional>

class QFrame;
class QGroupBox;
class QPushButton;

// A label that does something when clicked: the web and e-mail addresses of the About box.
class TClickLabel final : public QLabel {
    Q_OBJECT
public:
    TClickLabel(QWidget* parent, std::function<void()> click);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> click_;
};

// The About box: program, version and how to reach the maker beside a picture of the device,
// and facts about this PC. Every showing reads the facts anew.
class TAboutForm final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 696;
    static constexpr int kClientHeight = 469;

    using FactsReader = std::function<qx::SystemFacts()>;

    TAboutForm(QWidget* AOwner, const TAboutContacts& contacts);

    // Fills caption and labels; runs whenever the box is shown.
    void Init();
    // Where Init takes the system facts from; this machine's by default.
    void SetFactsReader(FactsReader reader) { readFacts_ = std::move(reader); }

    void UrlClick();
    void MailToClick();

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QGroupBox* Produkt = nullptr;
    QGroupBox* Service = nullptr;
    QGroupBox* SystemMerkmale = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* Auslagerungsspeicher = nullptr;
    QLabel *Bezeichnung = nullptr, *BezName = nullptr, *Version = nullptr, *VersName = nullptr;
    QLabel *Copyright = nullptr, *CRName = nullptr;
    QLabel *Internet = nullptr, *Email = nullptr, *Telefon = nullptr, *TelNummer = nullptr;
    QLabel *Fax = nullptr, *FaxNummer = nullptr;
    TClickLabel *Url = nullptr, *MailTo = nullptr;
    QLabel *Prozessor = nullptr, *ProzName = nullptr, *BetrSystem = nullptr, *BetrSyName = nullptr;
    QLabel *Grafik = nullptr, *GrafikName = nullptr, *BitsPixel1 = nullptr, *BPPName = nullptr;
    QLabel *PhysSpeicherTot = nullptr, *PhysSpeicherFre = nullptr, *PhysTot = nullptr, *PhysAkt = nullptr;
    QLabel *AuslSpeicherTot = nullptr, *AuslSpeicherFre = nullptr, *AuslTot = nullptr, *AuslAkt = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreatePictures();
    void CreateGroups();
    void MemoryInfo(const qx::SystemTexts& texts);
    QGroupBox* AddGroup(const QString& caption, int top, int left, int width, int height);

    TAboutContacts contacts_;
    FactsReader readFacts_;
};

// This machine's facts, the screen the box appears on included.
qx::SystemFacts ReadThisMachine();
