/*
 * Builds numbered .txt names beside the input and probes the file system for one that is free,
 * without creating it.
 */
#include "app/working_copy.h"

#include "platform/path_parts.h"

namespace gm {

std::string workingCopyCandidate(const std::string& path, const std::string& ext, int n) {
  std::string suffix = n == 0 ? ".txt" : "(" + std::to_string(n) + ").txt";
  // An empty ext would match without ever advancing the loop below.
  if (ext.empty()) return path + suffix;
  size_t slash = lastSeparatorOf(path);
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string result = path.substr(0, nameStart);
  size_t from = nameStart;
  // Inserted suffixes are not searched again: a.csv.csv with .csv and n = 2 gives a(2).txt(2).txt.
  for (size_t at; (at = path.find(ext, from)) != std::string::npos; from = at + ext.size()) {
    result.append(path, from, at - from);
    result += suffix;
  }
  result.append(path, from, std::string::npos);
  return result;
}

std::optional<std::string> findWorkingCopyName(FileSystem& fs, const std::string& path, const std::string& ext,
                                               const std::string& avoid, int first, int* found) {
  for (int n = first; n <= kLastWorkingCopySuffix; ++n) {
    std::string candidate = workingCopyCandidate(path, ext, n);
    // Tested apart from existence: the avoided name is refused even before its file exists.
    if (candidate == avoid || fs.sameFile(candidate, avoid)) continue;
    if (fs.exists(candidate)) continue;
    if (found) *found = n;
    return candidate;
  }
  return std::nullopt;
}

}  // namespace gm
