#pragma once

// How many cases of a long seeded run a build checks. The normal build
// checks them all. The sanitizer build runs the same code several times
// slower and is there for memory and undefined-behaviour faults, which the
// first share of such a run meets as well: it checks the first quarter of
// the cases (the same cases, drawn from the same seeds, in the same order),
// at least one.

#if defined(ZOR_SANITIZE)
inline constexpr int zor_sanitizer_share = 4;
#else
inline constexpr int zor_sanitizer_share = 1;
#endif

constexpr int zor_test_cases(int full) { return full / zor_sanitizer_share > 0 ? full / zor_sanitizer_share : 1; }
