/*
 * Turns a drop handle into a list of UTF-8 names. The handle is only read here: the caller
 * finishes the drop.
 */
#include "app/win32/file_drops.h"

#include <string>

#include "platform/win32/wide_text.h"

namespace gm::win32 {

DroppedFiles droppedFilesOf(HDROP drop) {
  DroppedFiles dropped;
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
    // One unit more for the NUL: a name of 5 units is read into 6 and cut back to 5 below.
    std::wstring name(length + 1, L'\0');
    if (length == 0 || ::DragQueryFileW(drop, i, name.data(), length + 1) != length) {
      // The empty entry keeps the later names at their places in the list.
      dropped.names.emplace_back(std::nullopt);
      continue;
    }
    name.resize(length);
    dropped.names.emplace_back(narrow(name));
  }
  return dropped;
}

}  // namespace gm::win32
