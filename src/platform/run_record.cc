#include "platform/run_record.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>

#include "platform/file_system.h"
#include "platform/path_parts.h"
#include "platform/process.h"
#include "platform/utf8_path.h"

namespace gm {
namespace {

constexpr const char* kRecordEnd = ".run";
constexpr size_t kRecordNameSize = 8 + 1 + 8 + 1 + 8 + 4;  // MMMMMMMM-PPPPPPPP-RRRRRRRR.run

std::string hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// The machine's name as 8 hex digits (FNV-1a), so that a record's name
// holds nothing but hex digits whatever the machine is called.
std::string machineTag() {
  uint32_t hash = 2166136261u;
  for (unsigned char c : machineName()) hash = (hash ^ c) * 16777619u;
  return hex8(hash);
}

uint32_t randomTag() {
  std::random_device random;
  return static_cast<uint32_t>(random());
}

bool allHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The machine and process of a record's file name; nothing for any other
// name.
struct RecordOwner {
  std::string machine;
  unsigned processId;
};
std::optional<RecordOwner> ownerOfRecord(const std::string& name) {
  if (name.size() != kRecordNameSize || name.compare(kRecordNameSize - 4, 4, kRecordEnd) != 0 || name[8] != '-' ||
      name[17] != '-')
    return {};
  std::string_view text(name);
  if (!allHex(text.substr(0, 8)) || !allHex(text.substr(9, 8)) || !allHex(text.substr(18, 8))) return {};
  return RecordOwner{name.substr(0, 8), static_cast<unsigned>(std::stoul(name.substr(9, 8), nullptr, 16))};
}

// A workbook's temporary is always named ".gridmorph-PPPPPPPP-NNNN.tmp"
// (platform/run_files.h): a record that names anything else for one is
// not believed.
bool temporaryName(const std::string& name) {
  const std::string prefix = ".gridmorph-";
  return name.size() == prefix.size() + 8 + 1 + 4 + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
         allHex(std::string_view(name).substr(prefix.size(), 8)) && name[prefix.size() + 8] == '-' &&
         allHex(std::string_view(name).substr(prefix.size() + 9, 4)) && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// Whether a noted path may name what a run made: absolute, no "." or ".."
// step anywhere, and a last name that is a plain one (a copy's has no
// leading dot; a temporary's is a temporary's).
bool plausiblePath(const std::string& path, MadeKind kind) {
  if (path.empty() || !utf8Path(path).is_absolute()) return false;
  size_t start = 0;
  for (;;) {
    size_t end = path.find_first_of(folderSeparators(), start);
    std::string_view step = std::string_view(path).substr(start, end == std::string::npos ? end : end - start);
    if (step == "." || step == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::string name = fileNameOf(path);
  if (name.empty()) return false;
  switch (kind) {
    case MadeKind::kCopy: return name[0] != '.';
    case MadeKind::kTemporary: return temporaryName(name);
    case MadeKind::kFolder: return name[0] != '.';
  }
  return false;
}

std::string entryLine(MadeKind kind, const FileIdentity& id, const std::string& path) {
  std::ostringstream line;
  line << static_cast<char>(kind) << ' ' << id.device << ' ' << id.file << ' ' << id.owner << ' ' << id.size << ' '
       << id.changed << ' ' << id.links << ' ' << path << '\n';
  return line.str();
}

struct ParsedEntry {
  MadeKind kind;
  FileIdentity identity;
  std::string path;
};

std::vector<ParsedEntry> parseRecord(const std::string& text) {
  std::vector<ParsedEntry> entries;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    char kind = 0;
    ParsedEntry e{};
    if (!(fields >> kind >> e.identity.device >> e.identity.file >> e.identity.owner >> e.identity.size >>
          e.identity.changed >> e.identity.links) ||
        fields.get() != ' ' || !std::getline(fields, e.path))
      continue;
    if (kind != 'c' && kind != 't' && kind != 'd') continue;
    e.kind = static_cast<MadeKind>(kind);
    e.identity.kind = e.kind == MadeKind::kFolder ? FileIdentity::Kind::kFolder : FileIdentity::Kind::kFile;
    if (plausiblePath(e.path, e.kind)) entries.push_back(std::move(e));
  }
  return entries;
}

std::string inFolder(const std::string& folder, const std::string& name) { return joinPath(folder, name); }

}  // namespace

std::string userRecordFolder() {
  std::string cache = nativeFileSystem().userCacheFolder();
  if (cache.empty()) return {};
  std::string folder = inFolder(cache, "runs");
  return ownPrivateFolder(folder) ? folder : std::string();
}

RunRecord::RunRecord(std::string folder, std::string machine, unsigned processId)
    : folder_(std::move(folder)), machine_(std::move(machine)), processId_(processId) {}

RunRecord::RunRecord(FollowingTheCacheFolder) : machine_(thisMachine()), processId_(currentProcessId()) {
  followsCacheFolder_ = true;
}

RunRecord& RunRecord::ofThisRun() {
  static RunRecord record{FollowingTheCacheFolder{}};
  return record;
}

void RunRecord::keepIn(std::string folder) {
  std::lock_guard lock(mutex_);
  folder_ = std::move(folder);
  followsCacheFolder_ = false;
}

std::string RunRecord::thisMachine() { return machineTag(); }

std::string RunRecord::recordName(const std::string& machine, unsigned processId) {
  // The random part keeps a record of an ended process that had the same
  // id apart from this one's: it is a stopped run's, to be cleaned up.
  static const std::string tag = hex8(randomTag());
  return machine + "-" + hex8(processId) + "-" + tag + kRecordEnd;
}

void RunRecord::noteMade(const std::string& path, MadeKind kind) noexcept {
  try {
    std::lock_guard lock(mutex_);
    if (entries_.empty() && followsCacheFolder_) folder_ = userRecordFolder();
    if (folder_.empty()) return;
    std::string noted = notedPathOf(path);
    std::optional<FileIdentity> identity = identityOf(path);
    if (noted.empty() || !identity || noted.find_first_of("\r\n") != std::string::npos || !plausiblePath(noted, kind))
      return;
    std::erase_if(entries_, [&](const Entry& e) { return e.path == noted; });
    entries_.push_back({kind, *identity, noted});
    write();
  } catch (...) {
    // Not noted: only not cleaned up after a stop.
  }
}

void RunRecord::forget(const std::string& path) noexcept {
  try {
    std::lock_guard lock(mutex_);
    if (entries_.empty()) return;
    std::string noted = notedPathOf(path);
    size_t before = entries_.size();
    std::erase_if(entries_, [&](const Entry& e) { return e.path == noted || e.path == path; });
    if (entries_.size() != before) write();
  } catch (...) {
  }
}

void RunRecord::write() {
  const std::string path = inFolder(folder_, recordName(machine_, processId_));
  if (entries_.empty()) {
    removeOwnFile(path);
    return;
  }
  std::string text;
  for (const Entry& e : entries_) text += entryLine(e.kind, e.identity, e.path);
  if (writeOwnFile(path, text)) written_ = true;
}

std::vector<std::string> RunRecord::removeLeftoversOfStoppedRuns(const std::vector<std::string>& keep) noexcept {
  std::vector<std::string> removed;
  try {
    std::string folder;
    {
      std::lock_guard lock(mutex_);
      folder = followsCacheFolder_ && entries_.empty() ? userRecordFolder() : folder_;
    }
    if (folder.empty()) return removed;
    std::vector<FileIdentity> kept;
    for (const std::string& path : keep)
      if (std::optional<FileIdentity> id = followedIdentityOf(path)) kept.push_back(*id);

    const std::string own = recordName(machine_, processId_);
    for (const std::string& name : namesIn(folder)) {
      std::optional<RecordOwner> owner = ownerOfRecord(name);
      if (!owner || owner->machine != machine_) continue;
      // A record of this process's id that is not this run's own is an
      // ended process's: the id is this one's now.
      if (owner->processId == processId_ ? name == own : processRunning(owner->processId)) continue;
      const std::string recordPath = inFolder(folder, name);
      std::optional<std::string> text = readOwnFile(recordPath);
      if (!text) continue;
      std::vector<ParsedEntry> entries = parseRecord(*text);
      // The newest first: a folder's files go before the folder.
      for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        if (e->kind == MadeKind::kFolder) {
          removeFolderIfStill(e->path, e->identity, kept, removed);
        } else {
          IdentityMatch match = e->kind == MadeKind::kCopy ? IdentityMatch::kUnchanged : IdentityMatch::kSamePlace;
          if (removeIfStill(e->path, e->identity, match, kept)) removed.push_back(e->path);
        }
      }
      removeOwnFile(recordPath);
    }
  } catch (...) {
    // What could not be looked at stays.
  }
  return removed;
}

}  // namespace gm
