#pragma once

#include <QProgressBar>

#include <cstdint>
#include <functional>

// Panel 3: progress of long operations, a bar lying over the panel.
class TProgress : public QProgressBar {
    Q_OBJECT
public:
    explicit TProgress(QWidget* statusBar);

    void Init(std::int32_t GesCnt);
    void Increment(std::int32_t AktLen);
    void Count(std::int32_t AktLen);
    void Done();
    void DoneDelayed();
    std::int32_t MaxCount() const { return GesCount; }
    std::int32_t Current() const { return AktCount; }

    // The wait DoneDelayed uses; the main window binds it to the device link's timing.
    void SetHalfSecondWait(std::function<void()> wait) { halfSecondWait_ = std::move(wait); }

private:
    void ShowProgress();

    std::int32_t AktCount = 0;
    std::int32_t GesCount = 0;
    std::function<void()> halfSecondWait_;
};
