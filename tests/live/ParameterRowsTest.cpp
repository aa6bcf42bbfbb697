// Every row of the parameter table has its place in the window: one control that shows it, a
// handler that sends its change to the row's place, one entry of the "Selektieren" menu, a help
// page in both languages and an English caption. Each failure names the parameter that lacks
// it, so a new row that was not carried through the window says what was forgotten.

#include "LiveFixture.h"

#include "model/DeviceState.h"
#include "platform/ControlStyle.h"
#include "platform/HelpWindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QXmlStreamReader>

#include <map>

namespace qxtest {
namespace {

using qxmodel::ParameterId;

constexpr int kWriteWiper = 1;
constexpr int kWriteRegister = 3;

class ParameterRows : public LiveTest {
protected:
    // The choice frames and level sliders of the window, by the parameter each shows.
    std::map<ParameterId, std::vector<QWidget*>> Controls() const
    {
        std::map<ParameterId, std::vector<QWidget*>> controls;
        for (TChoiceFrame* frame : window->findChildren<TChoiceFrame*>())
            controls[frame->Parameter()].push_back(frame);
        for (TSchiebeRegler* slider : window->findChildren<TSchiebeRegler*>())
            controls[slider->Parameter()].push_back(slider);
        return controls;
    }

    // The one control of a parameter, or nullptr.
    QWidget* ControlOf(ParameterId id) const
    {
        const auto controls = Controls();
        const auto found = controls.find(id);
        return found != controls.end() && found->second.size() == 1 ? found->second.front() : nullptr;
    }

    // The control a widget belongs to: itself or the nearest frame or slider around it.
    static std::optional<ParameterId> ParameterOf(QWidget* widget)
    {
        for (; widget; widget = widget->parentWidget()) {
            if (auto* frame = qobject_cast<TChoiceFrame*>(widget))
                return frame->Parameter();
            if (auto* slider = qobject_cast<TSchiebeRegler*>(widget))
                return slider->Parameter();
        }
        return std::nullopt;
    }

    // The device and the window at the defaults of a new set.
    void ShowDefaults()
    {
        const qxmodel::DeviceState defaults = qxmodel::DeviceState::Defaults();
        for (std::size_t word = 0; word < defaults.status.size(); ++word) {
            const auto place = qxmodel::kStatusRegisters[word];
            port.Device().SetDataRegister(place.poti, place.reg,
                                          static_cast<std::uint8_t>(defaults.status[word]));
        }
        for (std::size_t poti = 0; poti < defaults.wipers.size(); ++poti)
            port.Device().SetWiper(static_cast<int>(poti), static_cast<std::uint8_t>(defaults.wipers[poti]));
        ASSERT_TRUE(SendReceive->ReadAll());
        port.Device().ClearAcceptedFrames();
    }

    // The command bytes of the writes the device took since the last look (no reads, no polls).
    std::vector<int> TakeWrites()
    {
        std::vector<int> writes;
        for (const auto& [command, value] : TakeFrames(port)) {
            if ((command & 7) == kWriteWiper || (command & 7) == kWriteRegister)
                writes.push_back(command);
        }
        return writes;
    }

    // The write command of the row's place: its wiper, or the register of its status word.
    static int WriteOf(const qxmodel::Parameter& p)
    {
        if (p.place == qxmodel::Place::Wiper)
            return p.index << 6 | kWriteWiper;
        const auto place = qxmodel::kStatusRegisters[static_cast<std::size_t>(p.index)];
        return place.poti << 6 | place.reg << 4 | kWriteRegister;
    }

    // A person's change of the control: another enabled button, or the slider one step on.
    static void Change(QWidget* control)
    {
        if (auto* frame = qobject_cast<TChoiceFrame*>(control)) {
            for (TRButton* button : frame->Buttons()) {
                if (button->isEnabled() && !button->isChecked()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
            ADD_FAILURE() << "no other choice can be clicked";
            return;
        }
        auto* slider = qobject_cast<TSchiebeRegler*>(control);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Up);
    }

    static ParameterId Id(std::size_t i) { return static_cast<ParameterId>(i); }
    static const char* Name(std::size_t i) { return qxmodel::kParameters[i].name; }
};

TEST_F(ParameterRows, EachHasExactlyOneControl)
{
    const auto controls = Controls();
    for (std::size_t i = 0; i < qxmodel::kParameters.size(); ++i) {
        const auto found = controls.find(Id(i));
        EXPECT_EQ(found == controls.end() ? 0U : found->second.size(), 1U) << Name(i);
    }
}

TEST_F(ParameterRows, EachChangeAndEachTransferStepWritesTheRowsPlaceOnce)
{
    Connect();
    Activate();
    for (std::size_t i = 0; i < qxmodel::kParameters.size(); ++i) {
        SCOPED_TRACE(Name(i));
        QWidget* control = ControlOf(Id(i));
        ASSERT_NE(control, nullptr);
        const int write = WriteOf(qxmodel::kParameters[i]);

        ShowDefaults();
        Change(control);
        EXPECT_EQ(TakeWrites(), std::vector<int>{write}) << "a person's change";

        ShowDefaults();
        EXPECT_TRUE(Weiche->Transfer(Id(i), window.get()));
        EXPECT_EQ(TakeWrites(), std::vector<int>{write}) << "the set transfer's step";
    }
}

TEST_F(ParameterRows, EachHasOneEntryInTheSelektierenMenu)
{
    Connect();
    Activate();
    QMenu* menu = nullptr;
    for (QAction* top : window->menuBar()->actions()) {
        if (top->text().remove(QLatin1Char('&')) == QLatin1String("Selektieren"))
            menu = top->menu();
    }
    ASSERT_NE(menu, nullptr);
    QWidget* elsewhere = window->findChild<TTreeView1*>();
    ASSERT_NE(elsewhere, nullptr);

    std::map<ParameterId, int> entries;
    for (QAction* entry : menu->actions()) {
        if (entry->isSeparator())
            continue;
        elsewhere->setFocus();
        QTest::keySequence(window.get(), entry->shortcut());
        // A slider's level field, beside the slider, is a second way to the same level.
        if (const auto id = ParameterOf(QApplication::focusWidget()))
            ++entries[*id];
    }
    for (std::size_t i = 0; i < qxmodel::kParameters.size(); ++i)
        EXPECT_EQ(entries[Id(i)], 1) << Name(i);
}

// The German texts that have finished English in the program's translation.
QSet<QString> TranslatedTexts()
{
    QSet<QString> texts;
    QFile file(QStringLiteral(QX_TS_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            // A control character comes as a child element.
            if (finished && !xml.readElementText(QXmlStreamReader::IncludeChildElements).isEmpty())
                texts.insert(source);
        }
    }
    if (xml.hasError())
        ADD_FAILURE() << xml.errorString().toStdString();
    return texts;
}

TEST_F(ParameterRows, EachHasAHelpPageInBothLanguagesAndAnEnglishCaption)
{
    const QString helpFolder = qx::FindHelpFolder();
    const std::map<int, QString> pages = qx::ReadHelpContexts(helpFolder);
    const QSet<QString> english = TranslatedTexts();
    ASSERT_FALSE(english.isEmpty());
    for (std::size_t i = 0; i < qxmodel::kParameters.size(); ++i) {
        SCOPED_TRACE(Name(i));
        QWidget* control = ControlOf(Id(i));
        ASSERT_NE(control, nullptr);

        const auto page = pages.find(qx::HelpContextOf(control));
        ASSERT_NE(page, pages.end()) << "help context " << qx::HelpContextOf(control);
        EXPECT_NE(page->second, QLatin1String("index.html"));
        EXPECT_TRUE(QFileInfo::exists(helpFolder + QLatin1Char('/') + page->second))
            << page->second.toStdString();
        EXPECT_TRUE(QFileInfo::exists(helpFolder + QStringLiteral("/en/") + page->second))
            << page->second.toStdString();

        // A slider's caption is its frame's.
        auto* frame = qobject_cast<QGroupBox*>(
            qobject_cast<TChoiceFrame*>(control) ? control : control->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(english.contains(frame->title())) << frame->title().toStdString();
    }
}

} // namespace
} // namespace qxtest
