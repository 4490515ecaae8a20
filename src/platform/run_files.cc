/*
 * Builds a temporary file's name in the target's folder; sequence 0x10002 gives "0002", so numbers
 * repeat after 65536.
 */
#include "platform/run_files.h"

#include <cstdio>

#include "platform/path_parts.h"

namespace gm {

std::string temporaryNameBeside(const std::string& target, unsigned processId, unsigned sequence) {
  char name[32];
  std::snprintf(name, sizeof name, ".gridmorph-%08x-%04x.tmp", processId, sequence & 0xFFFF);
  return joinPath(folderOf(target), name);
}

}  // namespace gm
