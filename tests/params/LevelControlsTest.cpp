// The slider with its numeric field: one dispatcher call per user change, the hidden thumb.
#include "ControlsFixture.h"

#include "params/SchiebereglerUnit.h"
#include "platform/MaskEdit.h"

#include <QKeyEvent>
#include <QStyleOptionSlider>

namespace {

// Builds one slider with its numeric field and keeps the values its callback reports. Tests empty
// that record with TakeSent just before a step and look at it right after, so a value left over
// from the setup of a step does not count.
class LevelControls : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        regler_ = new TSchiebeRegler(
            &window_,
            [this](QObject* sender) {
                // A failed check returns from the callback here, before the sender is cast and
                // read. The value is read back from the slider, so sent_ holds what
                // GetEinstellWert gives at the moment of the call.
                ASSERT_NE(sender, nullptr);
                sent_.push_back(static_cast<TSchiebeRegler*>(sender)->GetEinstellWert());
            },
            4, 5, 46, 283, QStringLiteral("Pegelsteller"), 230, QStringLiteral("Pegeleingabe"), 240);
    }

    // Values the dispatcher was called with since the last look.
    std::vector<int> TakeSent() { return std::exchange(sent_, {}); }

    // Keys arrive one at a time, as from a user, so each character can cause a dispatcher call of
    // its own.
    void TypeInLevel(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(regler_->Level, c.toLatin1());
    }

    // Where the thumb would be drawn for the present position.
    QRect HandleRect() const
    {
        QStyleOptionSlider option;
        option.initFrom(regler_);
        option.orientation = regler_->orientation();
        option.minimum = regler_->minimum();
        option.maximum = regler_->maximum();
        option.sliderPosition = regler_->value();
        option.sliderValue = regler_->value();
        // This is how Qt derives the flag for a vertical slider; a horizontal one would need the
        // opposite sense.
        option.upsideDown = !regler_->invertedAppearance();
        option.rect = regler_->rect();
        return regler_->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, regler_);
    }

    TSchiebeRegler* regler_ = nullptr;
    std::vector<int> sent_;
};

TEST_F(LevelControls, StartsWithoutThumbAndEmpty)
{
    EXPECT_FALSE(regler_->GetReglerActive());
    EXPECT_EQ(regler_->Level->Text(), QStringLiteral("  "));
    // The top passed in was 5, yet the slider starts at 19, 14 pixels lower. The field follows
    // directly below: 19 + 283 = 302.
    EXPECT_EQ(regler_->geometry(), QRect(4, 19, 46, 283));
    EXPECT_EQ(regler_->Level->geometry(), QRect(4, 302, 46, 14));
    EXPECT_EQ(TakeSent().size(), 1u) << "the construction's own change, ignored by the dispatcher";
}

TEST_F(LevelControls, WritingEinstellWertPlacesSliderAndField)
{
    // The position runs against the value: position = 63 - wert, so 20 sits at 43.
    struct Case {
        int wert;
        int position;
        QString shown;
    };
    for (const Case& c : {Case{0, 63, QStringLiteral("0")}, Case{63, 0, QStringLiteral("63")},
                          Case{20, 43, QStringLiteral("20")}}) {
        TakeSent();
        SCOPED_TRACE(c.wert);
        regler_->SetEinstellWert(c.wert);
        EXPECT_EQ(regler_->value(), c.position);
        EXPECT_EQ(regler_->GetEinstellWert(), c.wert);
        EXPECT_EQ(regler_->Level->text(), c.shown);
        EXPECT_TRUE(regler_->GetReglerActive()) << "a value shows the thumb";
        // The number of calls is left open here; what counts is that no intermediate value goes
        // out.
        for (int v : TakeSent())
            EXPECT_EQ(v, c.wert);
        regler_->SetEinstellWert(c.wert);
        EXPECT_TRUE(TakeSent().empty()) << "the same value again";
    }

    regler_->SetEinstellWert(63);
    // Widget y grows downwards, so the higher thumb has the smaller y.
    const int top = HandleRect().center().y();
    regler_->SetEinstellWert(0);
    EXPECT_LT(top, HandleRect().center().y()) << "63 at the top, 0 at the bottom";
}

TEST_F(LevelControls, EachSliderMoveSendsOnce)
{
    Activate();
    regler_->SetReglerActive(true);
    regler_->SetEinstellWert(30);
    regler_->setFocus();
    TakeSent();

    struct Case {
        Qt::Key key;
        int wert;
    };
    // The keys build on each other from 30: up 31, down 30, a page of ten 40. Home goes to
    // position 0, which is value 63.
    for (const Case& c : {Case{Qt::Key_Up, 31}, Case{Qt::Key_Down, 30}, Case{Qt::Key_PageUp, 40},
                          Case{Qt::Key_Home, 63}, Case{Qt::Key_End, 0}}) {
        SCOPED_TRACE(c.key);
        QTest::keyClick(regler_, c.key);
        // Comparing the whole vector also catches a second call, such as one from the field
        // following the slider.
        EXPECT_EQ(TakeSent(), std::vector<int>{c.wert});
        EXPECT_EQ(regler_->Level->text(), QString::number(c.wert));
    }
}

TEST_F(LevelControls, EachTypedChangeSendsOnce)
{
    Activate();
    regler_->SetReglerActive(true);
    regler_->SetEinstellWert(50);

    regler_->Level->setFocus(); // selects the field, so typing replaces it
    TakeSent();
    TypeInLevel(QStringLiteral("9"));
    EXPECT_EQ(TakeSent(), std::vector<int>{9});
    // The field would now read 99; it is corrected to 63, and 99 itself must not be sent.
    TypeInLevel(QStringLiteral("9"));
    EXPECT_EQ(TakeSent(), std::vector<int>{63}) << "64..99 mean 63";
    EXPECT_EQ(regler_->Level->text(), QStringLiteral("63"));
    EXPECT_EQ(regler_->GetEinstellWert(), 63);

    regler_->Level->selectAll();
    QTest::keyClick(regler_->Level, Qt::Key_Backspace);
    EXPECT_EQ(TakeSent(), std::vector<int>{0}) << "no digits mean 0";
    EXPECT_EQ(regler_->GetEinstellWert(), 0);

    regler_->SetEinstellWert(7);
    regler_->Level->selectAll();
    // Drops what writing 7 sent, so that only the typing is judged.
    TakeSent();
    TypeInLevel(QStringLiteral("7"));
    EXPECT_TRUE(TakeSent().empty()) << "typing the present value";
}

TEST_F(LevelControls, InactiveEmptiesAndDisablesUntilReactivated)
{
    regler_->SetReglerActive(true);
    regler_->SetEinstellWert(40);

    regler_->SetReglerActive(false);
    EXPECT_FALSE(regler_->GetReglerActive());
    EXPECT_EQ(regler_->Level->text(), QString());
    EXPECT_FALSE(regler_->isEnabled());
    EXPECT_FALSE(regler_->Level->isEnabled());

    // Writing a value brings back thumb and digits but not the enabled state: GetReglerActive is
    // true again while both widgets stay disabled.
    regler_->SetEinstellWert(12);
    EXPECT_TRUE(regler_->GetReglerActive());
    EXPECT_EQ(regler_->Level->text(), QStringLiteral("12"));
    EXPECT_FALSE(regler_->isEnabled());
    EXPECT_FALSE(regler_->Level->isEnabled());
}

TEST_F(LevelControls, HiddenThumbIsNotDrawn)
{
    window_.show();
    regler_->SetEinstellWert(10);
    const QImage shownAt10 = regler_->grab().toImage();
    regler_->SetEinstellWert(50);
    const QImage shownAt50 = regler_->grab().toImage();
    // Proves that the position is visible with a thumb; without this the equality at the end would
    // say nothing.
    EXPECT_NE(shownAt10, shownAt50);

    regler_->SetReglerActive(false);
    const QImage hiddenAt50 = regler_->grab().toImage();
    regler_->SetEinstellWert(10);
    // Writing 10 has shown the thumb again, so it must be hidden once more before the picture is
    // taken.
    regler_->SetReglerActive(false);
    EXPECT_EQ(regler_->grab().toImage(), hiddenAt50) << "without a thumb the position does not show";
}

} // namespace
