// The main window as a screen reader reads it through Qt's accessibility interface (the tree
// that AT-SPI passes on): names, roles, values, relations and value-change events.

#include "SimPort.h"

#include "params/AbsorberStatusUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/DisplayUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/GalaBereichUnit.h"
#include "params/GalaProzentUnit.h"
#include "params/Globals.h"
#include "params/LabelUnit.h"
#include "params/ReglerInputUnit.h"
#include "params/SchiebereglerUnit.h"
#include "params/VoxStatusUnit.h"
#include "params/VoxUnit.h"
#include "platform/Accessibility.h"
#include "platform/MaskEdit.h"
#include "platform/MessageBoxWidgets.h"
#include "platform/MessageScript.h"
#include "shell/MainStatusUnit.h"
#include "shell/MainUnit.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace qxtest {
namespace {

QString Name(QAccessibleInterface* iface)
{
    return iface->text(QAccessible::Name);
}

void Collect(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& all)
{
    all.push_back(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i))
            Collect(child, all);
}

// Every interface a reader reaches from the window, depth first.
std::vector<QAccessibleInterface*> Tree(QWidget* window)
{
    std::vector<QAccessibleInterface*> all;
    Collect(QAccessible::queryAccessibleInterface(window), all);
    return all;
}

std::vector<QAccessibleInterface*> WithRole(QWidget* window, QAccessible::Role role)
{
    std::vector<QAccessibleInterface*> found;
    for (QAccessibleInterface* iface : Tree(window))
        if (iface->role() == role)
            found.push_back(iface);
    return found;
}

QAccessibleInterface* Find(QWidget* window, QAccessible::Role role, const QString& name)
{
    for (QAccessibleInterface* iface : WithRole(window, role))
        if (Name(iface) == name)
            return iface;
    return nullptr;
}

QStringList Names(const QList<QPair<QAccessibleInterface*, QAccessible::Relation>>& relations)
{
    QStringList names;
    for (const auto& [iface, relation] : relations)
        names << Name(iface);
    return names;
}

// Records the value changes readers are told of, per object, while it lives.
class ValueEvents {
public:
    ValueEvents()
    {
        qx::SpyOnAnnouncements(
            [this](QObject* object, const QVariant& value) { events_.emplace_back(object, value); });
    }
    ~ValueEvents() { qx::SpyOnAnnouncements({}); }

    std::vector<QVariant> Of(QObject* object) const
    {
        std::vector<QVariant> values;
        for (const auto& [target, value] : events_)
            if (target == object)
                values.push_back(value);
        return values;
    }

private:
    std::vector<std::pair<QObject*, QVariant>> events_;
};

class ScreenReader : public ::testing::Test {
protected:
    ScreenReader()
    {
        qputenv("APPDATA", dir.path().toUtf8());
        window = std::make_unique<TMainForm>(
            TMainForm::Environment{&port, &port.Clock(), nullptr, dir.filePath("Qxsetup.Ini")});
        window->Timer1Timer();
    }

    QTemporaryDir dir;
    SimPort port;
    qx::MessageScript script;
    std::unique_ptr<TMainForm> window;
};

// Each radio group is heard by its own caption, never by its area's, and no two groups share
// a name: the two microphones' "Elektret" frames and the four frames of similar choices can be
// told apart. Every choice is labelled by its group.
TEST_F(ScreenReader, EveryGroupHasItsOwnCaptionAsName)
{
    QStringList groups;
    for (QAccessibleInterface* group : WithRole(window.get(), QAccessible::Grouping))
        groups << Name(group);
    for (const char* name : {"Eingang",
                             "Absorber",
                             "Ausgang",
                             "GALA",
                             "Tiefpass",
                             "Hochpass",
                             "Mikrofonauswahl",
                             "Mikro1",
                             "Mikro2",
                             "Mikro1 Elektret",
                             "Mikro2 Elektret",
                             "Absorberwirkung",
                             "Schwelle",
                             "Haltezeit",
                             "Zusatzfunktion",
                             "Multifunktionseingang",
                             "Geräteinformationen",
                             "Pegel",
                             "Pegel Bereich",
                             "AGC",
                             "Messtonpegel",
                             "Anhebung (max.)",
                             "Kopplung",
                             "Steuergeschw."})
        EXPECT_EQ(groups.count(QString::fromUtf8(name)), 1) << name;
    EXPECT_FALSE(groups.contains(QString())) << groups.join(u'|').toStdString();

    QAccessibleInterface* lowPass = Find(window.get(), QAccessible::Grouping, QStringLiteral("Tiefpass"));
    ASSERT_NE(lowPass, nullptr);
    QStringList choices;
    for (int i = 0; i < lowPass->childCount(); ++i) {
        QAccessibleInterface* choice = lowPass->child(i);
        ASSERT_EQ(choice->role(), QAccessible::RadioButton);
        choices << Name(choice);
        EXPECT_EQ(Names(choice->relations(QAccessible::Label)), QStringList{"Tiefpass"});
    }
    EXPECT_EQ(choices.size(), 4);
    EXPECT_TRUE(choices.contains(QStringLiteral("324Hz"))) << choices.join(u'|').toStdString();
}

// A slider is heard with the level its field shows and the range 0 to 63, not its track's
// inverted position; a reader that sets it sets the level, as a person's change does.
TEST_F(ScreenReader, SlidersSayTheLevelTheFieldShows)
{
    const auto sliders = WithRole(window.get(), QAccessible::Slider);
    QStringList names;
    for (QAccessibleInterface* slider : sliders)
        names << Name(slider);
    names.sort();
    EXPECT_EQ(names, (QStringList{"Mikro1", "Mikro2", "Pegel"}));

    QAccessibleInterface* mikro1 = Find(window.get(), QAccessible::Slider, QStringLiteral("Mikro1"));
    ASSERT_NE(mikro1, nullptr);
    QAccessibleValueInterface* value = mikro1->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 63);

    value->setCurrentValue(10);
    QApplication::processEvents();
    auto* field = Eingangsbereich->ReglerMikro1->SchiebeRegler->Level;
    EXPECT_EQ(field->text().trimmed(), QStringLiteral("10"));
    EXPECT_EQ(value->currentValue().toInt(), 10);
    EXPECT_EQ(mikro1->text(QAccessible::Value), QStringLiteral("10"));
    EXPECT_EQ(Eingangsbereich->ReglerMikro1->SchiebeRegler->value(), 53) << "the track's own position";
    EXPECT_EQ(port.Device().Wiper(1), 10);

    QAccessibleInterface* fieldIface = QAccessible::queryAccessibleInterface(field);
    EXPECT_EQ(Name(fieldIface), QStringLiteral("Mikro1"));
}

// Without a device the thumb is hidden and the field empty: a reader hears no level, not the
// last one, and cannot set one; with the device back it hears the level again.
TEST_F(ScreenReader, ASliderWithoutItsThumbClaimsNoLevel)
{
    QAccessibleInterface* mikro1 = Find(window.get(), QAccessible::Slider, QStringLiteral("Mikro1"));
    ASSERT_NE(mikro1, nullptr);
    QAccessibleValueInterface* value = mikro1->valueInterface();
    ASSERT_NE(value, nullptr);
    TSchiebeRegler* slider = Eingangsbereich->ReglerMikro1->SchiebeRegler;
    ASSERT_TRUE(slider->GetSliderVisible());
    ASSERT_FALSE(mikro1->text(QAccessible::Value).isEmpty());

    port.SetAttached(false);
    window->Timer1Timer(); // the live poll fails
    window->Timer1Timer(); // and then the whole read
    ASSERT_FALSE(slider->GetSliderVisible()) << "no device, no thumb";
    EXPECT_EQ(slider->Level->text().trimmed(), QString());
    EXPECT_EQ(mikro1->text(QAccessible::Value), QString());
    EXPECT_FALSE(value->currentValue().isValid()) << value->currentValue().toString().toStdString();
    EXPECT_TRUE(mikro1->state().disabled);
    value->setCurrentValue(20);
    QApplication::processEvents();
    EXPECT_FALSE(slider->GetSliderVisible()) << "a reader sets no level a person could not";
    EXPECT_EQ(mikro1->text(QAccessible::Value), QString());

    port.Device().SetWiper(1, 12);
    port.SetAttached(true);
    window->Timer1Timer();
    ASSERT_TRUE(slider->GetSliderVisible());
    EXPECT_EQ(mikro1->text(QAccessible::Value), QStringLiteral("12"));
    EXPECT_EQ(value->currentValue().toInt(), 12);
}

// "Status:" stands before two states, the VOX output's and the voice detector's: a reader
// finds it as the label of each, as every value's caption.
TEST_F(ScreenReader, BothVoxStatesAreLabelledByTheirCaption)
{
    VoxStatusUnit::TStatus* status = Absorberbereich->Vox->Status;
    status->SetWert(QStringLiteral("Ein"));
    status->SetWert1(QStringLiteral("Vokal Aus"));

    QAccessibleInterface* vox = QAccessible::queryAccessibleInterface(status->Info);
    QAccessibleInterface* vokal = QAccessible::queryAccessibleInterface(status->Info1);
    EXPECT_EQ(Name(vokal), QStringLiteral("Vokal Aus"));
    EXPECT_EQ(vokal->role(), QAccessible::StaticText);
    EXPECT_EQ(Names(vox->relations(QAccessible::Label)), (QStringList{"Status:", "VOX"}));
    EXPECT_EQ(Names(vokal->relations(QAccessible::Label)), (QStringList{"Status:", "VOX"}));

    QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(status);
    EXPECT_EQ(Name(caption), QStringLiteral("Status:"));
    EXPECT_EQ(caption->role(), QAccessible::StaticText);
    EXPECT_EQ(Names(caption->relations(QAccessible::Labelled)), (QStringList{"Ein", "Vokal Aus"}));
}

// The live bar and the GALA boost are values with a name; the value labels are labelled by
// their captions, so "47" is heard as the level, the version as the program version.
TEST_F(ScreenReader, DisplaysAndValueLabelsAreHeardWithTheirCaptions)
{
    Eingangsbereich->Pegel->SetWert(470);
    GALAbereich->Prozent->SetWert(47);

    QAccessibleInterface* bar = Find(window.get(), QAccessible::ProgressBar, QStringLiteral("Pegel(mV)"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 470);
    EXPECT_EQ(bar->valueInterface()->maximumValue().toInt(), 1057);

    QAccessibleInterface* level = QAccessible::queryAccessibleInterface(Eingangsbereich->Pegel->PegelNumAkt);
    EXPECT_EQ(Name(level), QStringLiteral("Pegel(mV)"));
    EXPECT_EQ(level->valueInterface()->currentValue().toInt(), 470);
    EXPECT_EQ(Names(level->relations(QAccessible::Label)).value(0), QStringLiteral("Pegel(mV):"));

    QAccessibleInterface* gala = QAccessible::queryAccessibleInterface(GALAbereich->Prozent->ProzentAnzeige);
    EXPECT_EQ(Name(gala), QStringLiteral("Anhebung(%)"));
    EXPECT_EQ(gala->text(QAccessible::Value), QStringLiteral("47"));
    EXPECT_EQ(gala->valueInterface()->currentValue().toInt(), 47);
    QAccessibleInterface* galaCaption = QAccessible::queryAccessibleInterface(GALAbereich->Prozent);
    EXPECT_EQ(Names(galaCaption->relations(QAccessible::Labelled)), QStringList{"Anhebung(%)"});

    // The device's version, found by its caption as a reader finds it.
    QAccessibleInterface* version = nullptr;
    for (QAccessibleInterface* text : WithRole(window.get(), QAccessible::StaticText))
        if (Names(text->relations(QAccessible::Label)).value(0) == QStringLiteral("Programmversion:"))
            version = text;
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(Name(version).isEmpty());
    EXPECT_EQ(Name(version), Absorberbereich->Status->ProgrammversionNr->text());
}

// Readers are told of a new live value at most every quarter second, never of an unchanged
// one, and always of the last one of a quick run.
TEST_F(ScreenReader, LiveValuesAreToldAtAReadersPace)
{
    TDisplay* bar = Eingangsbereich->Pegel->Display;
    QWidget* gala = GALAbereich->Prozent->ProzentAnzeige;
    window->Timer1().stop(); // the device's own live values stay out of it
    QTest::qWait(300);       // past the window's first values
    ValueEvents events;

    QElapsedTimer burst;
    burst.start();
    for (int poll = 0; poll < 20; ++poll) {
        Eingangsbereich->Pegel->SetWert(100);
        GALAbereich->Prozent->SetWert(10);
    }
    EXPECT_EQ(events.Of(bar), std::vector<QVariant>{100.0});
    EXPECT_EQ(events.Of(gala), std::vector<QVariant>{10.0});

    for (int poll = 1; poll <= 20; ++poll) {
        Eingangsbereich->Pegel->SetWert(100 + poll);
        GALAbereich->Prozent->SetWert(10 + poll);
    }
    const qint64 took = burst.elapsed();
    EXPECT_LE(events.Of(bar).size(), static_cast<std::size_t>(1 + took / 250 + 1));
    QTest::qWait(400);
    ASSERT_GE(events.Of(bar).size(), 2u);
    EXPECT_EQ(events.Of(bar).back().toInt(), 120);
    EXPECT_EQ(events.Of(gala).back().toInt(), 30);
    const std::size_t told = events.Of(bar).size();

    Eingangsbereich->Pegel->SetWert(120);
    QTest::qWait(300);
    EXPECT_EQ(events.Of(bar).size(), told) << "an unchanged value is not told again";
}

// While no reader listens nothing is told and no gap is timed, so the first change a reader
// hears comes at once.
TEST_F(ScreenReader, NoReaderNoGap)
{
    TDisplay* bar = Eingangsbereich->Pegel->Display;
    window->Timer1().stop();
    Eingangsbereich->Pegel->SetWert(55);
    ValueEvents events;
    Eingangsbereich->Pegel->SetWert(56);
    EXPECT_EQ(events.Of(bar), std::vector<QVariant>{56.0});
}

// The status panels and the progress bar have names; the set tree has a name and a header.
TEST_F(ScreenReader, StatusBarAndTreeAreNamed)
{
    QStringList texts;
    for (QAccessibleInterface* text : WithRole(window.get(), QAccessible::StaticText))
        texts << Name(text);
    EXPECT_TRUE(texts.contains(QStringLiteral("Verbindung: VERBINDUNG HERGESTELLT")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.filter(QRegularExpression(QStringLiteral("^Schnittstelle: \\S"))).size() == 1);
    EXPECT_TRUE(texts.filter(QRegularExpression(QStringLiteral("^Meldung(: .*)?$"))).size() == 1);
    QAccessibleInterface* progress =
        Find(window.get(), QAccessible::ProgressBar, QStringLiteral("Fortschritt"));
    ASSERT_NE(progress, nullptr);
    // Every panel by its caption, the empty one beneath the progress bar too, as the bar's.
    QStringList panels;
    for (int panel = 0; panel < 4; ++panel)
        panels
            << Name(QAccessible::queryAccessibleInterface(window->Status().Panel(panel))).section(u':', 0, 0);
    EXPECT_EQ(panels, (QStringList{"Meldung", "Verbindung", "Schnittstelle", "Fortschritt"}));
    EXPECT_EQ(Names(progress->relations(QAccessible::Label)), QStringList{"Fortschritt"});

    QAccessibleInterface* tree = Find(window.get(), QAccessible::Tree, QStringLiteral("Parametersätze"));
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->tableInterface(), nullptr);
    EXPECT_EQ(tree->tableInterface()->columnDescription(0), QStringLiteral("Parametersätze"));
}

// A message box is heard by its title and its whole text, "(J/N)" as written, and answered by
// pressing a button found by its name.
TEST(ScreenReaderBoxes, AMessageBoxIsReadWithItsTextAndAnsweredByItsButtons)
{
    QString name;
    QString description;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        name = Name(iface);
        description = iface->text(QAccessible::Description);
        std::vector<QAccessibleInterface*> all;
        Collect(iface, all);
        for (QAccessibleInterface* button : all)
            if (button->role() == QAccessible::Button && Name(button) == QStringLiteral("Nein"))
                button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    qx::MessageRequest request;
    request.text = QStringLiteral("Die Datei ist geändert.\rÜbertragen (J/N)?");
    request.type = qx::MsgType::Confirmation;
    request.buttons = qx::Btn::Yes | qx::Btn::No;
    EXPECT_EQ(qx::ShowMessageBox(request), qx::ModalResult::No);
    EXPECT_EQ(name, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(description, QStringLiteral("Die Datei ist geändert.\nÜbertragen (J/N)?"));
}

} // namespace
} // namespace qxtest
