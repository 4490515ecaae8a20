// The name of the working copy that the export opens: the input's name with
// its extension replaced by ".txt", then "(1).txt" ... "(1000).txt" — the
// first of these 1001 candidates that the existence rule calls absent.
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace gm {

inline constexpr int kLastWorkingCopySuffix = 1000;

// Candidate n for the input `path` whose extension is `ext` (from
// GetFileExt): every occurrence of `ext` in the file name, left to right
// without overlap and case-sensitive, is replaced by the suffix; with an
// empty `ext` the suffix is appended. The folders stay as they are, so the
// copy is always made beside the input.
std::string workingCopyCandidate(const std::string& path, const std::string& ext, int n);

// The first free candidate, skipping any that names the file `avoid` names
// in whatever spelling (the output workbook, which the final clean-up must
// never delete); nothing when all 1001 are taken.
// The search starts at candidate `first`; `found` receives the number of
// the candidate given.
std::optional<std::string> findWorkingCopyName(FileSystem& fs, const std::string& path, const std::string& ext,
                                               const std::string& avoid, int first = 0, int* found = nullptr);

}  // namespace gm
