// The folder and the name of a path, "/" separating folders. Only the text
// is looked at: the file need not exist.
#pragma once

#include <string>
#include <string_view>

namespace gm {

// "/a/b/data.csv" → "data.csv"; "data.csv" → "data.csv".
std::string fileNameOf(std::string_view path);
// "/a/b/data.csv" → "/a/b"; "data.csv" → "."; "/data.csv" → "/".
std::string folderOf(std::string_view path);

}  // namespace gm
