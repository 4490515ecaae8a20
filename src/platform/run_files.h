// The files a run of the program makes among the user's files, named so
// that a later run tells them apart from the user's own and removes what a
// run that was stopped (killed, crashed, the machine off) left behind:
//
//   .gridmorph-PPPPPPPP-NNNN.tmp  a file being written beside its target
//                                 (platform/replacement_file.h)
//   .gridmorph-PPPPPPPP.run       the run's list of the working copies it made
//                                 in that folder, each with its size and time
//   gridmorph-PPPPPPPP-NNNN/      a private folder (in the temporary folder)
//                                 that holds a working copy
//
// PPPPPPPP is the process id and NNNN a counter, both in hexadecimal. A
// leftover is removed only when its process no longer runs, and a listed
// working copy only while it is as the run left it: nothing the user made
// or changed is touched.
#pragma once

#include <string>
#include <vector>

namespace gm {

// The temporary beside `target` for the given sequence number.
std::string temporaryNameBeside(const std::string& target, unsigned processId, unsigned sequence);

// The name of this run's private folder number `sequence` in `parent`.
std::string privateFolderName(const std::string& parent, unsigned processId, unsigned sequence);

// Adds `path` to this run's list in its folder, or takes it off again (the
// list goes with its last entry). A file listed before it exists is one
// about to be made: a stopped run's such file is removed when it is newer
// than the list, that is, when the run made it and was stopped before it
// could list its size and time. The list is a hint for the next run, not
// a record to keep: it is not flushed to disk. Throws gm::Error when it
// cannot be written.
void listMadeFile(const std::string& path);
void unlistMadeFile(const std::string& path) noexcept;

// Removes from `folder` what runs that no longer run left there; gives the
// paths removed. Never throws: what cannot be removed stays.
std::vector<std::string> removeLeftovers(const std::string& folder) noexcept;

}  // namespace gm
