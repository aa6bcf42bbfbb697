#pragma once

#include "service/ServiceHost.h"

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

class QAction;
class QMenu;
class TMainForm;

// The main window as the service commands see it.
class TMainServiceHost final : public QObject, public IServiceHost {
    Q_OBJECT
public:
    explicit TMainServiceHost(TMainForm& window);

    QWidget* Owner() override;
    TSendReceive& Link() override;
    IStatusBar& StatusBar() override;
    IPollTimer& PollTimer() override;
    void VerbindungClearMsg() override;
    void ShowProgramVersion(const QString& text) override;
    void ShowSerialNumber(const QString& text) override;
    void ShowResult(const QString& text) override;
    void LockInput(bool locked) override;
    // What closing the window during a service command tells the user.
    static QString CloseRefusedText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CollectActions(const QList<QAction*>& actions);

    TMainForm& window_;
    int lockDepth_ = 0;
    // Every menu action with the state it had before the lock.
    std::vector<std::pair<QPointer<QAction>, bool>> lockedActions_;
};
