/*
 * Builds and fills a fixed-size information dialog in two stages. The constructor lays out panels,
 * captioned groups and still empty labels at fixed pixel positions, panels first because the
 * groups are children of one of them. Each show event then runs Init, which fetches system facts
 * through a replaceable reader, has them turned into texts and writes these, together with the
 * contact data, into the existing labels. The form keeps its own copy of the contacts, and clicks
 * on the web and mail labels take the address from that copy rather than from the label.
 */
#include "About.h"

#include "params/FrameStyle.h"
#include "platform/ControlStyle.h"
#include "platform/ScreenFit.h"
#include "shell/MainUnit.h"
#include "shell/Pictures.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

// Only marked for translation here, since this runs during static initialisation, before a
// translator can be installed; Init does the lookup.
const QString kTitle = QString::fromUtf8(QT_TRANSLATE_NOOP("About", "Info über Quietrix Setup 2010"));
const QColor kDescriptionGrey(128, 128, 128);
const QColor kPanelColour(255, 255, 255); // the caption-text colour of the classic desktop
constexpr int kValueLeft = 104;
constexpr int kMemoryValueLeft = 88;

// The families are tried in order, and the style hint asks for another monospaced font when none
// of them is installed. The size is in pixels, not points, to match the fixed row positions.
QFont FixedWidthFont()
{
    QFont font(QStringLiteral("Nimbus Mono PS"));
    font.setFamilies({QStringLiteral("Nimbus Mono PS"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(11);
    return font;
}

QLabel* AddLabel(QWidget* parent, int left, int top, const QColor& colour, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->move(left, top);
    QPalette pal = label->palette();
    // WindowText is the role a QLabel draws its text with; the rest of the palette is kept.
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

// A text longer than the room to the frame's right edge (a long contact from the settings
// file) is cut with an ellipsis; its tooltip keeps it whole.
void SetLabelText(QLabel* label, const QString& text)
{
    // Needs the parent's final width and the label's final position and font. In a group 337 wide,
    // a label at x 104 has 337 - 104 - 4 = 229 pixels; a longer text is cut.
    const int room = label->parentWidget()->width() - label->x() - 4;
    const QFontMetrics metrics(label->font());
    const QString shown =
        metrics.horizontalAdvance(text) > room ? metrics.elidedText(text, Qt::ElideRight, room) : text;
    label->setText(shown);
    // Setting an empty tooltip matters when the box is filled again: it clears the one left by an
    // earlier, longer text.
    label->setToolTip(shown == text ? QString() : text);
    // No layout manages these labels, so each has to be resized to its new text here.
    label->adjustSize();
}

void FillPanel(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    // Without this a child widget would show its parent's background instead of the Window colour
    // just set.
    widget->setAutoFillBackground(true);
}

} // namespace

TClickLabel::TClickLabel(QWidget* parent, std::function<void()> click)
    : QLabel(parent)
    , click_(std::move(click))
{
    setCursor(Qt::PointingHandCursor);
}

// Acts on release, and only if the pointer is still over the label, so dragging off before letting
// go cancels the click. The callback runs before the base handler gets the event, so it must not
// destroy the label.
void TClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && click_)
        click_();
    QLabel::mouseReleaseEvent(event);
}

qx::SystemFacts ReadThisMachine()
{
    qx::SystemFacts facts = qx::ReadSystemFacts();
    // With no primary screen the pointer is null, and the screen facts stay as ReadSystemFacts
    // left them.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        facts.screen =
            qx::ScreenFacts{screen->geometry().width(), screen->geometry().height(), screen->depth()};
    return facts;
}

TAboutForm::TAboutForm(QWidget* AOwner, const TAboutContacts& contacts)
    : QDialog(AOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , contacts_(contacts)
    , readFacts_(ReadThisMachine)
{
    setFont(qx::ControlFont());
    setFixedSize(kClientWidth, kClientHeight);
    FillPanel(this, qx::kButtonFace);
    // Must come before CreateGroups: AddGroup makes every group a child of Panel1, which is
    // created here.
    CreatePictures();
    CreateGroups();

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(7, 436, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // Centred; on a screen too small for it, within the screen, its contents scrolling.
    qx::ScrollContents(*this);
    qx::KeepOnScreen(*this, size());
}

void TAboutForm::CreatePictures()
{
    Panel2 = new QFrame(this);
    Panel2->setGeometry(8, 8, 321, 425);
    Panel2->setFrameShape(QFrame::NoFrame);
    Image1 = new QLabel(Panel2);
    Image1->setGeometry(Panel2->rect());
    Image1->setAlignment(Qt::AlignCenter);
    // Scaled to fit 321 by 425 with its proportions kept; the centred alignment spreads whatever
    // space is left over.
    Image1->setPixmap(DevicePicture().scaled(Panel2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    Panel1 = new QFrame(this);
    Panel1->setGeometry(335, 8, 353, 425);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FillPanel(Panel1, kPanelColour);
    Image2 = new QLabel(Panel1);
    Image2->setGeometry(8, 8, 225, 49);
    Image2->setAlignment(Qt::AlignCenter);
    // Unlike the device picture, the logo is stretched to exactly 225 by 49, whatever its own
    // proportions.
    Image2->setScaledContents(true);
    Image2->setPixmap(LogoPicture());

    // Only 4 pixels high, so the sunken frame reads as a dividing line between the Service group,
    // ending at 249, and the system group, starting at 280.
    Panel3 = new QFrame(Panel1);
    Panel3->setGeometry(8, 265, 337, 4);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel3->setLineWidth(1);
}

QGroupBox* TAboutForm::AddGroup(const QString& caption, int left, int top, int width, int height)
{
    auto* group = new QGroupBox(Panel1);
    StyleCaptionFrame(group, caption, false, left, top, width, height);
    return group;
}

void TAboutForm::CreateGroups()
{
    const QFont font = qx::ControlFont();
    // Both helpers hold the font by reference, so they may be used only within this function. They
    // create labels without text; Init supplies it.
    const auto description = [&font](QWidget* group, int left, int top) {
        return AddLabel(group, left, top, kDescriptionGrey, font);
    };
    const auto value = [&font](QWidget* group, int top) {
        return AddLabel(group, kValueLeft, top, qx::kTextBlack, font);
    };

    // Rows are 16 pixels apart and a group's height is 16 per row plus 17: three rows give 65,
    // four give 81, two give 49. An added row therefore needs 16 more here and moves the groups
    // below it.
    Produkt = AddGroup(QCoreApplication::translate("About", "Produkt"), 8, 96, 337, 65);
    Bezeichnung = description(Produkt, 8, 16);
    Version = description(Produkt, 8, 32);
    Copyright = description(Produkt, 8, 48);
    BezName = value(Produkt, 16);
    VersName = value(Produkt, 32);
    CRName = value(Produkt, 48);

    Service = AddGroup(QCoreApplication::translate("About", "Service"), 8, 168, 337, 81);
    Internet = description(Service, 8, 16);
    Email = description(Service, 8, 32);
    Telefon = description(Service, 8, 48);
    Fax = description(Service, 8, 64);
    // Capturing this is sound because the labels are descendants of the form and are destroyed
    // with it.
    Url = new TClickLabel(Service, [this] { UrlClick(); });
    MailTo = new TClickLabel(Service, [this] { MailToClick(); });
    for (auto [label, top] : {std::pair{Url, 16}, std::pair{MailTo, 32}}) {
        label->setFont(font);
        label->move(kValueLeft, top);
        qx::SetTextColour(label, qx::kCaptionBlue);
    }
    TelNummer = value(Service, 48);
    FaxNummer = value(Service, 64);

    SystemMerkmale = AddGroup(QCoreApplication::translate("About", "Systemmerkmale"), 8, 280, 337, 81);
    Prozessor = description(SystemMerkmale, 8, 16);
    BetrSystem = description(SystemMerkmale, 8, 32);
    Grafik = description(SystemMerkmale, 8, 48);
    BitsPixel1 = description(SystemMerkmale, 8, 64);
    ProzName = value(SystemMerkmale, 16);
    BetrSyName = value(SystemMerkmale, 32);
    GrafikName = value(SystemMerkmale, 48);
    BPPName = value(SystemMerkmale, 64);

    // Characters of equal width keep the digits of the total and available rows in line with each
    // other.
    const QFont fixed = FixedWidthFont();
    GroupBox1 =
        AddGroup(QCoreApplication::translate("About", "Physikalischer Speicher (KB)"), 8, 368, 164, 49);
    PhysSpeicherTot = description(GroupBox1, 8, 16);
    PhysSpeicherFre = description(GroupBox1, 8, 32);
    PhysTot = AddLabel(GroupBox1, kMemoryValueLeft, 16, qx::kTextBlack, fixed);
    PhysAkt = AddLabel(GroupBox1, kMemoryValueLeft, 32, qx::kTextBlack, fixed);

    Auslagerungsspeicher =
        AddGroup(QCoreApplication::translate("About", "Auslagerungsspeicher(KB)"), 180, 368, 164, 49);
    AuslSpeicherTot = description(Auslagerungsspeicher, 8, 16);
    AuslSpeicherFre = description(Auslagerungsspeicher, 8, 32);
    AuslTot = AddLabel(Auslagerungsspeicher, kMemoryValueLeft, 16, qx::kTextBlack, fixed);
    AuslAkt = AddLabel(Auslagerungsspeicher, kMemoryValueLeft, 32, qx::kTextBlack, fixed);
}

void TAboutForm::showEvent(QShowEvent* event)
{
    // Filled before the base class handles the event, so the texts are in place first. Repeated
    // showings only replace texts; no widgets are added.
    Init();
    QDialog::showEvent(event);
}

void TAboutForm::Init()
{
    // The lookup takes the UTF-8 source text as its key. The temporary byte array lives until the
    // end of the full expression, so the pointer stays valid during the call.
    setWindowTitle(QCoreApplication::translate("About", kTitle.toUtf8().constData()));
    setToolTip(QCoreApplication::translate("About", kTitle.toUtf8().constData()));
    setWindowIcon(ApplicationIcon());

    // An empty reader would throw when called, so default facts stand in for it. The facts are
    // read once per filling, and MemoryInfo gets the same result, so all figures stem from one
    // reading.
    const qx::SystemTexts system = qx::DescribeSystem(readFacts_ ? readFacts_() : qx::SystemFacts());
    // clang-format off
    const std::pair<QLabel*, QString> texts[] = {
        {Bezeichnung, QCoreApplication::translate("About", "Bezeichnung:")},   {BezName, QStringLiteral("Quietrix Setup 2010")},
        {Version, QCoreApplication::translate("About", "Version:")},           {VersName, QStringLiteral("2010.01")},
        {Copyright, QCoreApplication::translate("About", "Copyright:")},       {CRName, contacts_.AboutCopyright},
        {Internet, QCoreApplication::translate("About", "Internet:")},         {Url, contacts_.AboutUrl},
        {Email, QCoreApplication::translate("About", "Email:")},               {MailTo, contacts_.AboutEmail},
        {Telefon, QCoreApplication::translate("About", "Telefon:")},           {TelNummer, contacts_.AboutTelefon},
        {Fax, QCoreApplication::translate("About", "Fax:")},                   {FaxNummer, contacts_.AboutFax},
        {Prozessor, QCoreApplication::translate("About", "Prozessor:")},       {ProzName, system.processor},
        {BetrSystem, QCoreApplication::translate("About", "Betriebssystem:")}, {BetrSyName, system.os},
        {Grafik, QCoreApplication::translate("About", "Grafikauflösung:")},    {GrafikName, system.resolution},
        {BitsPixel1, QStringLiteral("Bits/Pixel:")},     {BPPName, system.bitsPerPixel},
    };
    // clang-format on
    for (const auto& [label, text] : texts)
        SetLabelText(label, text);
    MemoryInfo(system);
}

// Fills both memory groups from texts that are already formatted; the captions are set in pairs
// because the two groups share the same wording.
void TAboutForm::MemoryInfo(const qx::SystemTexts& texts)
{
    for (QLabel* label : {PhysSpeicherTot, AuslSpeicherTot})
        SetLabelText(label, QCoreApplication::translate("About", "Insgesamt:"));
    for (QLabel* label : {PhysSpeicherFre, AuslSpeicherFre})
        SetLabelText(label, QCoreApplication::translate("About", "Verfügbar:"));
    SetLabelText(PhysTot, texts.physTotal);
    SetLabelText(PhysAkt, texts.physAvail);
    SetLabelText(AuslTot, texts.swapTotal);
    SetLabelText(AuslAkt, texts.swapAvail);
}

void TAboutForm::UrlClick()
{
    // The whole address, also when the label shows it cut.
    TMainForm::GoToURL(contacts_.AboutUrl);
}

void TAboutForm::MailToClick()
{
    // The address comes from contacts_, because the label may hold a version shortened with an
    // ellipsis.
    TMainForm::GoToURL(QStringLiteral("mailto:") + contacts_.AboutEmail);
}
