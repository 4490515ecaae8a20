// The fuzz targets' assertion: a property that does not hold is a finding,
// reported with its place and a short description, and the input saved by
// libFuzzer (which treats the abort as a crash).
#pragma once

#include <cstdio>
#include <cstdlib>

#define GM_FUZZ_CHECK(condition, what)                                                             \
  do {                                                                                             \
    if (!(condition)) {                                                                            \
      std::fprintf(stderr, "%s:%d: %s does not hold: %s\n", __FILE__, __LINE__, #condition, what); \
      std::abort();                                                                                \
    }                                                                                              \
  } while (0)
