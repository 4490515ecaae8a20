// The name of the file a save writes beside its target before it replaces
// the target with it (platform/replacement_file.h):
//
//   .gridmorph-PPPPPPPP-NNNN.tmp
//
// PPPPPPPP is the process id and NNNN a counter, both in hexadecimal: hidden
// on POSIX, the same length whatever the target is called, and telling which
// process made it. A run that is stopped while it saves may leave one; the
// run's record (platform/run_record.h) lets a later run remove it.
#pragma once

#include <string>

namespace gm {

// The temporary beside `target` for the given sequence number.
std::string temporaryNameBeside(const std::string& target, unsigned processId, unsigned sequence);

}  // namespace gm
