// This run's record of what it has made among the user's files and not yet
// removed: a working copy beside the input, a workbook's temporary beside
// the workbook, a private folder in the temporary folder. A run that is
// stopped (killed, crashed, the machine off) leaves its record behind, and
// a later run of the same user on the same machine removes what the record
// names, but only what it can prove is still as the stopped run made it:
//
//   - the record lies in the user's own record folder (runs/ in the user's
//     cache folder, platform/file_system.h: ~/.cache/gridmorph/runs, on Windows
//     in %LOCALAPPDATA%), which nobody else may write; the record and the folder
//     are the user's, are no links, and nobody else may write them;
//   - the record's process no longer runs; records of other machines
//     (a home folder shared over the network) are never touched;
//   - each file's identity (platform/file_identity.h) still holds: device,
//     file number, owner, and for a finished copy also size, last change and
//     link count; no link is followed, no name is taken from anywhere but
//     the user's own record;
//   - it is neither the new run's input nor its output.
//
// A file that was made but not yet noted when the run was stopped (the copy
// being written) stays where it is: it is a copy of the input, and nothing
// but the user may decide to remove it.
//
//   .../runs/MMMMMMMM-PPPPPPPP.run   MMMMMMMM: the machine's name hashed,
//                                    PPPPPPPP: the process id, both in hex
//
// One line per entry: kind (c a finished copy, t a temporary, d a private
// folder), device, file, owner, size, change, links, then the path.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/file_identity.h"

namespace gm {

enum class MadeKind : char { kCopy = 'c', kTemporary = 't', kFolder = 'd' };

class RunRecord {
 public:
  // The record of process `processId` on machine `machine` in `folder`;
  // an empty folder records nothing.
  RunRecord(std::string folder, std::string machine, unsigned processId);
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // This process's record, in the user's record folder as it is when the
  // record starts (or starts again after its last entry went).
  static RunRecord& ofThisRun();
  // Keeps the record in `folder` from now on, wherever the cache folder is
  // (for tests, which must not share a folder).
  void keepIn(std::string folder);
  // The machine's name as records name it.
  static std::string thisMachine();

  // Notes the file or folder just made at `path`. Never throws: what
  // cannot be noted (no record folder, a name with a line break) is only
  // not cleaned up after a stop.
  void noteMade(const std::string& path, MadeKind kind) noexcept;
  // Takes `path` off again: this run has removed it (or handed it on).
  void forget(const std::string& path) noexcept;

  // Removes what the stopped runs' records in the folder name and what is
  // still as they made it, then their records; gives the paths removed.
  // `keep`: this run's input and output, never removed whatever a record
  // says. Never throws.
  std::vector<std::string> removeLeftoversOfStoppedRuns(const std::vector<std::string>& keep) noexcept;

  // The record's file name for a machine and a process.
  static std::string recordName(const std::string& machine, unsigned processId);

 private:
  struct Entry {
    MadeKind kind;
    FileIdentity identity;
    std::string path;
  };
  struct FollowingTheCacheFolder {};
  explicit RunRecord(FollowingTheCacheFolder);
  void write();

  std::mutex mutex_;
  std::string folder_;
  std::string machine_;
  unsigned processId_;
  bool followsCacheFolder_ = false;
  bool written_ = false;  // whether this process has written its record yet
  std::vector<Entry> entries_;
};

// The user's record folder, made when missing; empty when there is none to
// be had or it cannot be trusted.
std::string userRecordFolder();

}  // namespace gm
