// stage/core: checked preconditions.
//
// A failed check logs "Assert failed: <message>" at warning level and then
// calls the installed handler. By default the handler does nothing more:
// the caller goes on and takes its own way out (a factory returns null), so
// a child's game never stops on a programming slip. Tests install a handler
// that records the messages.
#pragma once

#include <functional>
#include <string>

namespace stage {

using AssertHandler = std::function<void(const std::string& message)>;

// Returns `condition`; when false, reports `message` as above.
bool check(bool condition, const char* message);
// Replaces the handler; returns the previous one. Empty: the default.
AssertHandler setAssertHandler(AssertHandler handler);

}  // namespace stage
