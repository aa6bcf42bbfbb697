#pragma once

namespace qx {

// How the window's images reach an X server, chosen while an object of this class lives: the
// application object is to be made meanwhile, since the X connection chooses as it opens.
//
// The connected window repaints a few small areas ten times a second. Through shared memory
// (Qt's default) every such repaint first waits for the server to confirm the previous one (a
// round trip that wakes qxtool, its X event thread and the server); sent over the connection
// itself the same areas are a few kilobytes and nobody waits. A choice
// the user made in the environment (QT_XCB_NO_MITSHM) stands, and programs started later (a
// browser for a web page, say) get the environment as it was.
class WindowImagesOverTheConnection {
public:
    WindowImagesOverTheConnection();
    ~WindowImagesOverTheConnection();
    WindowImagesOverTheConnection(const WindowImagesOverTheConnection&) = delete;
    WindowImagesOverTheConnection& operator=(const WindowImagesOverTheConnection&) = delete;

private:
    bool chosenHere_ = false;
};

} // namespace qx
