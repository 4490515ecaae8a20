// Path pieces the engine needs for the files it opens and writes, besides
// the folder and the name (common/path_parts.h). Paths use "/" as the
// folder separator.
#pragma once

#include <string>
#include <string_view>

#include "common/path_parts.h"

namespace gm::engine {

// "/a/b/data.csv" → "data"; only the last extension goes ("x.tar.gz" → "x.tar").
std::string stemOf(std::string_view path);
// A relative `path` taken from `currentFolder`; an absolute one unchanged.
std::string absolutePath(std::string_view currentFolder, std::string_view path);

}  // namespace gm::engine
