#include "ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace qx {

QSize FittedSize(const QSize& design, const QRect& available, const QMargins& frame)
{
    const QSize room = available.size().shrunkBy(frame);
    return design.boundedTo(room.expandedTo(QSize(1, 1)));
}

QPoint FittedFramePosition(const QRect& frame, const QRect& available)
{
    // Right or bottom edge first, then left or top: a frame larger than the area keeps its
    // title bar on the screen.
    const int left =
        std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int top = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return {left, top};
}

QScrollArea* ScrollAround(QWidget* client, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The window's own background shows through, as it did without the area.
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(client);
    // The client's size from the start, before a layout gives the area its place.
    area->resize(client->size());
    return area;
}

void ScrollContents(QWidget& window)
{
    auto* client = new QWidget;
    client->setFixedSize(window.size());
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        // A new parent hides a widget and may move it.
        const bool hidden = child->isHidden();
        const QRect place = child->geometry();
        child->setParent(client);
        child->setGeometry(place);
        child->setHidden(hidden);
    }
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollAround(client, &window));
}

namespace {

class ScreenKeeper final : public QObject {
public:
    ScreenKeeper(QWidget& window, const QSize& design)
        : QObject(&window)
        , window_(window)
        , design_(design)
    {
        window_.installEventFilter(this);
        Fit();
        // Centred like the design's window; the first show pushes the frame onto the screen
        // once the frame's size is known.
        if (const QScreen* screen = window_.screen())
            window_.move(screen->availableGeometry().center() - window_.rect().center());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show) {
            Watch();
            FitAndPushOn();
        }
        return false;
    }

private:
    // The native window exists from the first show on; it tells when it comes to another screen.
    void Watch()
    {
        QWindow* handle = window_.windowHandle();
        if (!handle || handle == handle_)
            return;
        handle_ = handle;
        // Queued: the change comes while Qt handles the window's move, which would undo a
        // resize made inside it.
        connect(
            handle, &QWindow::screenChanged, this,
            [this](QScreen* screen) {
                WatchScreen(screen);
                FitAndPushOn();
            },
            Qt::QueuedConnection);
        WatchScreen(handle->screen());
    }

    void WatchScreen(QScreen* screen)
    {
        disconnect(screenWatch_);
        if (screen)
            screenWatch_ = connect(
                screen, &QScreen::availableGeometryChanged, this, [this] { FitAndPushOn(); },
                Qt::QueuedConnection);
    }

    QMargins Frame() const
    {
        const QWindow* handle = window_.windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    }

    void Fit()
    {
        if (const QScreen* screen = window_.screen())
            window_.setFixedSize(FittedSize(design_, screen->availableGeometry(), Frame()));
    }

    void FitAndPushOn()
    {
        // Moving the frame onto the area never takes the window to another screen, but a
        // screen's change may come while one is handled.
        if (fitting_)
            return;
        fitting_ = true;
        Fit();
        if (const QScreen* screen = window_.screen()) {
            const QRect frame(window_.pos(), window_.size().grownBy(Frame()));
            const QPoint place = FittedFramePosition(frame, screen->availableGeometry());
            if (place != frame.topLeft())
                window_.move(place);
        }
        fitting_ = false;
    }

    QWidget& window_;
    const QSize design_;
    QPointer<QWindow> handle_;
    QMetaObject::Connection screenWatch_;
    bool fitting_ = false;
};

} // namespace

void KeepOnScreen(QWidget& window, const QSize& design)
{
    new ScreenKeeper(window, design);
}

} // namespace qx
