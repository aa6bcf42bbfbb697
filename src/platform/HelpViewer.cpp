/*
 * Passes help requests on to two replaceable handlers; while a handler is empty, its request does
 * nothing.
 */
#include "HelpViewer.h"

#include <utility>

namespace qx {

namespace {

HelpTopicHandler& CurrentHelpHandler()
{
    // Built on the first call, so it exists however early a handler is set.
    static HelpTopicHandler handler;
    return handler;
}

HelpCloseHandler& CurrentCloseHandler()
{
    static HelpCloseHandler handler;
    return handler;
}

} // namespace

void CloseHelp()
{
    if (auto& handler = CurrentCloseHandler())
        handler();
}

HelpCloseHandler SetHelpCloseHandler(HelpCloseHandler handler)
{
    return std::exchange(CurrentCloseHandler(), std::move(handler));
}

void ShowHelpTopic(int context)
{
    if (auto& handler = CurrentHelpHandler())
        handler(context);
}

HelpTopicHandler SetHelpTopicHandler(HelpTopicHandler handler)
{
    // The previous handler goes back to the caller, who can restore it later.
    return std::exchange(CurrentHelpHandler(), std::move(handler));
}

} // namespace qx
