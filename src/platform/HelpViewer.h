#pragma once

#include <functional>

namespace qx {

// Opens the help topic of a help context (F1, the "Hilfe" button of a message box). Until a
// viewer installs itself this does nothing, so code that offers help runs without one.
void ShowHelpTopic(int context);

using HelpTopicHandler = std::function<void(int context)>;
// Returns the handler installed before.
HelpTopicHandler SetHelpTopicHandler(HelpTopicHandler handler);

// Closes an open help window when the program ends.
void CloseHelp();
using HelpCloseHandler = std::function<void()>;
HelpCloseHandler SetHelpCloseHandler(HelpCloseHandler handler);

} // namespace qx
