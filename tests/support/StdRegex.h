#pragma once
// <regex> for the tests. GCC 12 reports its regex automaton's std::function
// members as "may be used uninitialized" when optimising with sanitizers (GCC
// bug 105562, a false alarm inside the standard library); the warning is
// silenced for the library's own lines only, so our code still gets it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
