/*
 * Builds file names that carry a process id, keeps one text list per folder and process, and reads
 * both back to clear up after processes that have ended. listMadeFile() and unlistMadeFile() each
 * load the whole list, change it in memory and write it out again, so calls for one folder must
 * come one at a time. removeLeftovers() recovers the id from a name through processOf() and acts
 * only when that process no longer runs. The code that writes a name or a list line and the code
 * that parses it must change together.
 */
#include "platform/run_files.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "common/error.h"
#include "common/path_parts.h"
#include "platform/process.h"
#include "platform/utf8_path.h"

namespace gm {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPrefix = ".gridmorph-";

// Pads with zeros to `digits` but never shortens: a larger value comes out longer, and processOf()
// would then reject the name for its length.
std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*x", digits, value);
  return text;
}

std::string inFolder(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The process id in `name` when it is `prefix`, 8 hex digits, then `rest`
// of the given shape ("-NNNN.tmp", ".run", "-NNNN"); nothing otherwise.
std::optional<unsigned> processOf(const std::string& name, const std::string& prefix, const std::string& shape) {
  // The exact length is checked first, so the indexing below stays inside `name`.
  // ".gridmorph-000004d2-0007.tmp" has 11 + 8 + 9 characters and gives id 1234.
  if (name.size() != prefix.size() + 8 + shape.size() || name.compare(0, prefix.size(), prefix) != 0) return {};
  unsigned id = 0;
  for (size_t i = 0; i < 8 + shape.size(); ++i) {
    char c = name[prefix.size() + i];
    char want = i < 8 ? 'h' : shape[i - 8];
    // Lower case only, as hex() writes it.
    bool isHex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (want == 'h' || want == 'N') {
      if (!isHex) return {};
      if (i < 8) id = id * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10);
    } else if (c != want) {
      return {};
    }
  }
  return id;
}

std::string listPath(const std::string& folder) {
  return inFolder(folder, kPrefix + hex(currentProcessId(), 8) + ".run");
}

// What the list says of a file: its name, size and time of change, or
// kAboutToBeMade for both.
struct Entry {
  std::string name;
  uintmax_t size = 0;
  int64_t time = 0;
};
constexpr int64_t kAboutToBeMade = -1;

std::optional<int64_t> timeOf(const std::string& path) {
  std::error_code ec;
  auto time = fs::last_write_time(utf8Path(path), ec);
  if (ec) return {};
  return time.time_since_epoch().count();
}

std::optional<Entry> entryOf(const std::string& path) {
  std::error_code ec;
  Entry e{fileNameOf(path), fs::file_size(utf8Path(path), ec), 0};
  if (ec) return {};
  std::optional<int64_t> time = timeOf(path);
  if (!time) return {};
  e.time = *time;
  return e;
}

std::vector<Entry> readList(const std::string& path) {
  std::vector<Entry> entries;
  std::ifstream in(utf8Path(path), std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Entry e;
    // The name comes last: it may hold blanks.
    int64_t size = 0;
    // Exactly one blank is taken after the time, so a name that begins with blanks keeps them. A
    // line that does not parse is skipped and the rest still count.
    if (fields >> size >> e.time && fields.get() == ' ' && std::getline(fields, e.name) && !e.name.empty()) {
      e.size = size < 0 ? 0 : static_cast<uintmax_t>(size);
      // The size's sign marks a file about to be made; a time cannot, since the file clock's epoch
      // is the library's choice and real counts may be negative.
      if (size < 0) e.time = kAboutToBeMade;
      entries.push_back(e);
    }
  }
  return entries;
}

void writeList(const std::string& path, const std::vector<Entry>& entries) {
  std::error_code ec;
  if (entries.empty()) {
    fs::remove(utf8Path(path), ec);
    return;
  }
  std::string text;
  for (const Entry& e : entries) {
    if (e.time == kAboutToBeMade)
      text += "-1 -1 " + e.name + "\n";
    else
      text += std::to_string(e.size) + " " + std::to_string(e.time) + " " + e.name + "\n";
  }
  std::ofstream out(utf8Path(path), std::ios::binary | std::ios::trunc);
  out << text;
  // Closing writes out what is still buffered, so the check after it also sees a failure that
  // comes only then.
  out.close();
  if (!out) throw Error(err::kPathFileAccess, standardDescription(err::kPathFileAccess) + " (" + path + ")");
}

bool removeQuietly(const std::string& path, std::vector<std::string>& removed) {
  std::error_code ec;
  // False without an error means nothing was there, so only paths really deleted are reported.
  if (!fs::remove(utf8Path(path), ec) || ec) return false;
  removed.push_back(path);
  return true;
}

}  // namespace

std::string temporaryNameBeside(const std::string& target, unsigned processId, unsigned sequence) {
  // The mask keeps the counter to four digits: 70000 (0x11170) becomes "1170". Numbers therefore
  // repeat after 65536, and the caller must cope with a name already taken.
  return inFolder(folderOf(target), kPrefix + hex(processId, 8) + "-" + hex(sequence & 0xFFFF, 4) + ".tmp");
}

std::string privateFolderName(const std::string& parent, unsigned processId, unsigned sequence) {
  return inFolder(parent, "gridmorph-" + hex(processId, 8) + "-" + hex(sequence & 0xFFFF, 4));
}

void listMadeFile(const std::string& path) {
  std::optional<Entry> entry = entryOf(path);
  if (!entry) entry = Entry{fileNameOf(path), 0, kAboutToBeMade};
  std::string list = listPath(folderOf(path));
  std::vector<Entry> entries = readList(list);
  // A second call for the same file replaces its entry, so listing it before and again after it is
  // made turns the "-1 -1" line into its real size and time.
  std::erase_if(entries, [&](const Entry& e) { return e.name == entry->name; });
  entries.push_back(*entry);
  writeList(list, entries);
}

void unlistMadeFile(const std::string& path) noexcept {
  try {
    std::string list = listPath(folderOf(path));
    std::vector<Entry> entries = readList(list);
    std::erase_if(entries, [&](const Entry& e) { return e.name == fileNameOf(path); });
    writeList(list, entries);
  } catch (...) {
    // The list stays; the next run finds the file gone or changed.
  }
}

std::vector<std::string> removeLeftovers(const std::string& folder) noexcept {
  std::vector<std::string> removed;
  try {
    std::error_code ec;
    for (const fs::directory_entry& item : fs::directory_iterator(utf8Path(folder), ec)) {
      std::string name = utf8Of(item.path().filename());
      std::string path = inFolder(folder, name);
      if (auto id = processOf(name, kPrefix, "-NNNN.tmp"); id && !processRunning(*id)) {
        removeQuietly(path, removed);
      } else if (auto id = processOf(name, kPrefix, ".run"); id && !processRunning(*id)) {
        const std::optional<int64_t> listedAt = timeOf(path);
        // An entry "120 5000 a.xls" removes a.xls only if it still has 120 bytes and time 5000.
        // For "-1 -1 a.xls" and a list with time 900, a file of time 900 or later goes and one of
        // 899 stays.
        for (const Entry& listed : readList(path)) {
          std::string made = inFolder(folder, listed.name);
          std::optional<Entry> now = entryOf(made);
          if (!now) continue;
          bool asLeft = listed.time == kAboutToBeMade ? listedAt && now->time >= *listedAt
                                                      : now->size == listed.size && now->time == listed.time;
          if (asLeft) removeQuietly(made, removed);
        }
        // The list goes last, after its entries and its own time have been used.
        fs::remove(utf8Path(path), ec);
      } else if (auto id = processOf(name, "gridmorph-", "-NNNN"); id && !processRunning(*id)) {
        // A private folder: everything in it is the run's.
        for (const fs::directory_entry& inner : fs::directory_iterator(utf8Path(path), ec))
          removeQuietly(utf8Of(inner.path()), removed);
        // Removes the folder only if it is empty by now; it is not added to the paths returned.
        fs::remove(utf8Path(path), ec);
      }
    }
  } catch (...) {
    // A folder that cannot be read has nothing to clear.
  }
  return removed;
}

}  // namespace gm
