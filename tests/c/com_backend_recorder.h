// A code generator that writes down the calls it receives instead of
// generating code: the code-list walks are checked against it.
#pragma once

#include <string>

// One line per call received since the last clear_backend_calls, such as
// "define_local i" or "define_address L4". define_symbol only names the
// symbol (its assembly name is its source name) and is not written down.
const std::string& backend_calls();
void clear_backend_calls();
