#pragma once

class QUrl;

namespace qx {

// Opens a web or mail address with the desktop's program for it. When the desktop has none
// (no browser, no mail program, no desktop at all), the user is told so in a message box
// instead of nothing happening; the toolkit's own English complaint is kept off stderr.
bool OpenUrlOrTell(const QUrl& url);

} // namespace qx
