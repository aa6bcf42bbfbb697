#pragma once

namespace qx {

// How the window's images reach an X server; to be called before the application object.
//
// The connected window repaints a few small areas ten times a second. Through shared memory
// (Qt's default) every such repaint first waits for the server to confirm the previous one (a
// round trip that wakes both processes), and on a virtual machine the shared pages cost more
// than copying; sent over the connection itself the same areas are a few kilobytes. A choice
// the user made in the environment (QT_XCB_NO_MITSHM) stands.
void SendWindowImagesOverTheConnection();

} // namespace qx
