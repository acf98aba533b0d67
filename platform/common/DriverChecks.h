#pragma once
// How a test driver tells the running test that the test itself went wrong: an answer queued for a
// window that never opened, or a window that waited for a user no one played. The drivers live in
// libraries that know nothing of the test framework, so the test programs install a handler that
// fails the current test; without one the report goes to the standard error.

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace drivers {

using FailureHandler = std::function<void(const std::string&)>;

inline FailureHandler& InstalledFailureHandler()
{
    static FailureHandler handler;
    return handler;
}

// Installs `handler` (an empty one restores the standard error) and returns the one before.
inline FailureHandler SetFailureHandler(FailureHandler handler)
{
    return std::exchange(InstalledFailureHandler(), std::move(handler));
}

inline void ReportFailure(const std::string& what)
{
    if (const FailureHandler& h = InstalledFailureHandler())
        h(what);
    else
        std::fprintf(stderr, "%s\n", what.c_str());
}

} // namespace drivers
