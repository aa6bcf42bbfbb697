#include "ProgressUnit.h"

#include <chrono>

TProgress::TProgress(QWidget* statusBar)
    : QProgressBar(statusBar)
{
    setOrientation(Qt::Horizontal);
    setTextVisible(false);
    hide();
}

void TProgress::Init(std::int32_t GesCnt)
{
    GesCount = GesCnt;
    AktCount = 0;
    ShowProgress();
}

void TProgress::Increment(std::int32_t AktLen)
{
    AktCount += AktLen;
    ShowProgress();
}

void TProgress::Count(std::int32_t AktLen)
{
    AktCount = AktLen;
    ShowProgress();
}

void TProgress::ShowProgress()
{
    setVisible(true);
    setMinimum(0);
    // A range of 0..0 would turn the bar into an animated "busy" indicator; nothing to do
    // shows as an empty bar instead.
    if (GesCount <= 0) {
        setMaximum(1);
        setValue(0);
        return;
    }
    // QProgressBar ignores a value outside its range; past the end the bar simply stays full.
    setMaximum(GesCount);
    setValue(AktCount > GesCount ? GesCount : AktCount);
}

void TProgress::Done()
{
    hide();
}

void TProgress::DoneDelayed()
{
    if (halfSecondWait_) {
        halfSecondWait_();
    } else {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() <= end) {}
    }
    hide();
}
