// What proves that a file or folder is the one a run made, and the only
// ways a later run may remove it: by that proof, without ever following a
// link. A run notes the identity of what it made right after making it
// (platform/run_record.h); whatever stands at the name later is removed
// only while every part of the identity that matters still holds.
//
// The POSIX build reads identities with lstat (fstatat, AT_SYMLINK_NOFOLLOW)
// and removes through unlinkat relative to a folder opened with O_NOFOLLOW;
// the Windows build opens with FILE_FLAG_OPEN_REPARSE_POINT (a link or a
// junction is never followed) and deletes through the very handle whose
// identity it checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gm {

struct FileIdentity {
  enum class Kind : char { kFile = 'f', kFolder = 'd' };
  Kind kind = Kind::kFile;
  uint64_t device = 0;  // the volume
  uint64_t file = 0;    // the inode; on Windows the file index
  std::string owner;    // the owner's user id in decimal; on Windows the owner's SID
  uint64_t size = 0;
  int64_t changed = 0;  // the last change of the contents or the attributes, in ns (st_ctim; ChangeTime)
  uint32_t links = 1;   // hard links to a file (a second name made since changes `changed` too)
};

// How much of a noted identity must still hold for a removal.
enum class IdentityMatch {
  // The whole of it: a finished file, which nobody has written, renamed,
  // linked or had its attributes changed since it was noted.
  kUnchanged,
  // Where it is and who owns it, for a file that was still being written
  // when it was noted (a workbook's temporary) and for a folder.
  kSamePlace,
};

bool matches(const FileIdentity& now, const FileIdentity& noted, IdentityMatch match);

// The identity of the entry at `path` itself: a regular file or a folder.
// Nothing for a link (never followed), anything else, or no entry.
std::optional<FileIdentity> identityOf(const std::string& path);

// The identity of the file `path` leads to, links followed (the names the
// user gave). Nothing when it does not exist.
std::optional<FileIdentity> followedIdentityOf(const std::string& path);

// The current user, as FileIdentity::owner names owners.
std::string currentOwner();

// The absolute path of `path`'s entry, its folder written the way the system
// finds it again from any current folder ("." and ".." steps resolved); empty
// when the folder cannot be had.
std::string notedPathOf(const std::string& path);

// Removes the regular file at `path` when it is still the one `noted`
// describes and not one of `keep` (compared by device and file); a link at
// the name, or anything else there, stays. True when it removed the file.
bool removeIfStill(const std::string& path, const FileIdentity& noted, IdentityMatch match,
                   const std::vector<FileIdentity>& keep);

// Removes the folder at `path` when it is still the one `noted` describes:
// first the files and links directly in it (links removed, not followed;
// folders in it and `keep` stay), then the folder when it is empty. Adds
// the paths of the files removed to `removed`; true when the folder went.
bool removeFolderIfStill(const std::string& path, const FileIdentity& noted, const std::vector<FileIdentity>& keep,
                         std::vector<std::string>& removed);

// A folder only the current user may use, `path`, made (mode 0700; on
// Windows an access list naming the user alone) when missing. True when it
// is there, is no link, is the user's own and nobody else may write in it.
bool ownPrivateFolder(const std::string& path);

// The contents of the regular file at `path` when it can be trusted as the
// user's own writing: no link, owned by the current user and writable by
// nobody else. Nothing otherwise.
std::optional<std::string> readOwnFile(const std::string& path);

// Replaces the contents of the user's own file `path` (made for the user
// alone when missing; a link there is not followed and fails). Not flushed
// to disk. False when it cannot.
bool writeOwnFile(const std::string& path, const std::string& contents);

// Removes the user's own file `path` (no link followed). Never throws.
void removeOwnFile(const std::string& path);

// The names in `folder` (not "." and ".."); empty when it cannot be read.
std::vector<std::string> namesIn(const std::string& folder);

}  // namespace gm
