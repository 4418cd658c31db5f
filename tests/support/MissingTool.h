#pragma once
// A test that needs a program, a display, a runtime or a model the set-up script
// installs. On a developer's machine without it the test skips and says why; under
// CI (CI=true) the machine was made by the set-up script, so anything missing there
// is a set-up fault a new user would meet, and the test fails naming it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>

namespace Okavel::Testing {

inline bool RunningInCi() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace Okavel::Testing

// CTest marks a program that prints "okavel: skipped, missing" as skipped rather
// than passed (SKIP_REGULAR_EXPRESSION in okavel_test).
#define OKAVEL_SKIP_OR_FAIL_MISSING(what)                                         \
    do {                                                                          \
        std::ostringstream okavelMissing;                                         \
        okavelMissing << what;                                                    \
        if (::Okavel::Testing::RunningInCi()) {                                   \
            FAIL() << "missing under CI (tools/setup.sh must provide it): "       \
                   << okavelMissing.str();                                        \
        }                                                                         \
        std::cout << "okavel: skipped, missing: " << okavelMissing.str() << std::endl; \
        GTEST_SKIP() << okavelMissing.str();                                      \
    } while (0)
