#pragma once

#include <string>
#include <vector>

// The dispatcher as the controls see it, recording instead of sending: the name of every
// handler called, in order.
namespace weichestub {

std::vector<std::string>& Calls();

} // namespace weichestub
