/*
 * Turns a failed condition into a warning and an optional handler call, then returns the result so
 * the caller can bail out.
 */
#include "core/Assert.h"

#include "core/Log.h"

namespace stage {
namespace {
AssertHandler& handler() {
    static AssertHandler h;
    return h;
}
}  // namespace

bool check(bool condition, const char* message) {
    if (condition) return true;
    logWarning("Assert failed: %s", message);
    // Calling a copy lets the handler replace itself through setAssertHandler() while it runs.
    if (AssertHandler h = handler()) h(message);
    return false;
}

AssertHandler setAssertHandler(AssertHandler h) {
    AssertHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

}  // namespace stage
