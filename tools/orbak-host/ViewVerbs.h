// The driver's verbs view, mouse and key (ViewVerbs.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/host/sim/Host.h"

namespace orbak_driver {

bool IsViewVerb(const std::string& verb);
// Runs one line of those verbs in the active document; false with error.
bool RunViewVerb(orbak_host::Host& host, const std::vector<std::string>& words, std::string& error);

} // namespace orbak_driver
