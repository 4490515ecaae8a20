// Every test program's own cache folder: what the code under test keeps
// among the user's caches (recovery copies, the run's record) goes to a
// temporary folder of the program's, removed when it ends, never to the
// real user's. Set before main(), so before any test asks for it; Windows
// has no such variable (its tests run in a Wine prefix of their own).
#include <cstdlib>

#include "support/temp_dir.h"

namespace {

#ifndef _WIN32
struct PrivateCache {
  gm::test::TempDir folder;
  PrivateCache() { ::setenv("XDG_CACHE_HOME", folder.path().c_str(), 1); }
};
const PrivateCache privateCache;
#endif

}  // namespace
