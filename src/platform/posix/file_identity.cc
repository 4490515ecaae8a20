/*
 * Records which file or folder stands at a path, and later removes it only while the same one is
 * still there. An identity is built from one stat result; the two removers open the parent folder
 * first, then check and unlink by name relative to that descriptor, so renaming a folder higher up
 * cannot redirect them midway. The remaining functions make, read, write and list the current
 * user's own files and folders. Failures come back as false, nothing or an empty result rather
 * than as exceptions.
 */
#include "platform/file_identity.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/path_parts.h"

namespace gm {
namespace {

// Closes the descriptor on whichever return is taken; -1 means none is held.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

FileIdentity identityFrom(const struct stat& st) {
  FileIdentity id;
  id.kind = S_ISDIR(st.st_mode) ? FileIdentity::Kind::kFolder : FileIdentity::Kind::kFile;
  id.device = static_cast<uint64_t>(st.st_dev);
  id.file = static_cast<uint64_t>(st.st_ino);
  id.owner = std::to_string(st.st_uid);
  id.size = static_cast<uint64_t>(st.st_size);
  // Status-change time in nanoseconds, which moves on a chmod as well as on a write: 2 s and 5 ns
  // give 2000000005.
  id.changed = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  id.links = static_cast<uint32_t>(st.st_nlink);
  return id;
}

bool fileOrFolder(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); }

// Compares device and inode alone, so a file to keep is still recognised after its size or time
// has changed.
bool kept(const FileIdentity& id, const std::vector<FileIdentity>& keep) {
  for (const FileIdentity& k : keep)
    if (k.device == id.device && k.file == id.file) return true;
  return false;
}

// The folder that holds `path`'s entry, opened as it is named there (the
// user's own path to it may pass links: the entry's identity decides),
// and the entry's name.
int openFolderOf(const std::string& path, std::string& name) {
  name = fileNameOf(path);
  // Without a proper name there is no entry to check or unlink; -1 stands for this as well as for
  // a failed open.
  if (name.empty() || name == "." || name == "..") return -1;
  return ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Mode 0755 passes and 0775 does not: write permission for group or others would let someone else
// change the contents.
bool ownedByNobodyElse(const struct stat& st) {
  return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

// lstat describes the entry itself, so a link gives nothing here, whereas followedIdentityOf
// describes what it leads to.
std::optional<FileIdentity> identityOf(const std::string& path) {
  struct stat st;
  if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !fileOrFolder(st)) return {};
  return identityFrom(st);
}

std::optional<FileIdentity> followedIdentityOf(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return identityFrom(st);
}

std::string currentOwner() { return std::to_string(::geteuid()); }

// Only the folder is resolved, and it must exist; the last name is appended as it stands, so the
// entry itself may be missing or be a link.
std::string notedPathOf(const std::string& path) {
  std::string name = fileNameOf(path);
  if (name.empty() || name == "." || name == "..") return {};
  char folder[PATH_MAX];
  if (!::realpath(folderOf(path).c_str(), folder)) return {};
  std::string noted = folder;
  // The root already ends in a slash: "/" and "a" give "/a", not "//a".
  return noted == "/" ? "/" + name : noted + "/" + name;
}

bool removeIfStill(const std::string& path, const FileIdentity& noted, IdentityMatch match,
                   const std::vector<FileIdentity>& keep) {
  std::string name;
  Descriptor folder{openFolderOf(path, name)};
  if (folder.fd < 0) return false;
  struct stat st;
  if (::fstatat(folder.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
  FileIdentity now = identityFrom(st);
  if (!matches(now, noted, match) || kept(now, keep)) return false;
  return ::unlinkat(folder.fd, name.c_str(), 0) == 0;
}

// Empties one level only. Subfolders and kept files stay, and then the final rmdir fails and the
// result is false, although other entries may be gone; `removed` names those in either case.
bool removeFolderIfStill(const std::string& path, const FileIdentity& noted, const std::vector<FileIdentity>& keep,
                         std::vector<std::string>& removed) {
  std::string name;
  Descriptor parent{openFolderOf(path, name)};
  if (parent.fd < 0) return false;
  // O_NOFOLLOW: a link planted at the folder's name is not entered.
  Descriptor folder{::openat(parent.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
  struct stat st;
  if (folder.fd < 0 || ::fstat(folder.fd, &st) != 0) return false;
  if (!matches(identityFrom(st), noted, IdentityMatch::kSamePlace) || !ownedByNobodyElse(st)) return false;

  // closedir also closes the descriptor it reads from, so the listing gets a duplicate and
  // folder.fd stays open for the calls below.
  int listing = ::dup(folder.fd);
  if (listing < 0) return false;
  DIR* dir = ::fdopendir(listing);
  if (!dir) {
    ::close(listing);
    return false;
  }
  // All names are gathered before the first removal, because POSIX leaves open what readdir
  // returns for entries deleted during the walk.
  std::vector<std::string> names;
  while (struct dirent* entry = ::readdir(dir)) {
    std::string inner = entry->d_name;
    if (inner != "." && inner != "..") names.push_back(inner);
  }
  ::closedir(dir);
  for (const std::string& inner : names) {
    struct stat in;
    if (::fstatat(folder.fd, inner.c_str(), &in, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(in.st_mode)) continue;
    if (kept(identityFrom(in), keep)) continue;
    // A link is removed itself; what it points to is never looked at.
    if (::unlinkat(folder.fd, inner.c_str(), 0) == 0) removed.push_back(path + "/" + inner);
  }
  // The folder goes only while its name still leads to the one emptied.
  struct stat again;
  if (::fstatat(parent.fd, name.c_str(), &again, AT_SYMLINK_NOFOLLOW) != 0 || again.st_dev != st.st_dev ||
      again.st_ino != st.st_ino)
    return false;
  return ::unlinkat(parent.fd, name.c_str(), AT_REMOVEDIR) == 0;
}

bool ownPrivateFolder(const std::string& path) {
  if (path.empty()) return false;
  // An existing entry is accepted for now; the lstat below then turns down a link, a plain file or
  // a folder others may write to.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ownedByNobodyElse(st);
}

std::optional<std::string> readOwnFile(const std::string& path) {
  // O_NONBLOCK keeps a pipe at this name from stalling the open. The checks use the descriptor, so
  // they concern the very file that is read.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  struct stat st;
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || !ownedByNobodyElse(st)) return {};
  // A record is a few lines: anything larger is nobody's record.
  constexpr off_t kLargest = 1 << 20;
  if (st.st_size > kLargest) return {};
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < text.size()) {
    ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // Ends early when the file has shrunk since fstat; the resize below drops the bytes that never
    // came.
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return text;
}

bool writeOwnFile(const std::string& path, const std::string& contents) {
  Descriptor file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600)};
  if (file.fd < 0) return false;
  size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = ::write(file.fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  // Taken out of the guard so that it is closed once, here, where a write error reported only at
  // close still turns the result into false.
  int fd = file.fd;
  file.fd = -1;
  return ::close(fd) == 0;
}

void removeOwnFile(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(path.c_str());
}

// A folder that cannot be opened gives the same empty list as an empty one; the order is whatever
// readdir yields.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (struct dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace gm
