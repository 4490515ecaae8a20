/*
 * Takes path strings apart and puts them together by searching for separators, dots and drive
 * colons, under the PathSyntax each caller passes in. Most of the cutting rests on
 * lastSeparatorOf: the file name is what follows that position, the folder what precedes it, and a
 * dot counts as the extension's only when it lies behind it. stemOf works on the result of
 * fileNameOf and so inherits its handling of folders and drives. The drive rules apply only when
 * the syntax has drives, so POSIX paths pass them untouched. No state is kept between calls, and
 * the texts returned are new strings that do not depend on the caller's buffer.
 */
#include "base/path_text.h"

namespace gm {
namespace {

// Compares with the ASCII ranges instead of calling isalpha, so the answer does not change with
// the locale, and a byte of a multi-byte character, which may be negative as a char, is simply no
// letter.
bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether the separator at `slash` in `path` ends a drive's root ("C:\").
bool endsDriveRoot(const PathSyntax& syntax, std::string_view path, size_t slash) {
  // A separator at index 2 proves that path[1] exists, so no length check is needed. With the last
  // separator passed in, "C:\list.csv" gives 2 and is a root, while "C:\data\list.csv" gives 7 and
  // is not.
  return syntax.drives && slash == 2 && path[1] == ':';
}

// The length of a drive prefix that is no folder ("C:" in "C:list.csv").
size_t drivePrefixLength(const PathSyntax& syntax, std::string_view name) {
  // The length is tested before name[1] is read, so an empty or one-character name gives 0. The
  // result is never more than the name's size, which remove_prefix in fileNameOf requires.
  return syntax.drives && name.size() >= 2 && name[1] == ':' ? 2 : 0;
}

}  // namespace

bool isFolderSeparator(const PathSyntax& syntax, char c) { return syntax.separators.find(c) != std::string_view::npos; }

// Finds the rightmost of all the characters in the set, so mixed spellings work: for "C:/a\b"
// under Windows rules it returns 4, the backslash, and not 2.
size_t lastSeparatorOf(const PathSyntax& syntax, std::string_view path) { return path.find_last_of(syntax.separators); }

std::string fileNameOf(const PathSyntax& syntax, std::string_view path) {
  size_t slash = lastSeparatorOf(syntax, path);
  // A path that ends in its separator is no special case: for "/a/b/" the slash is at 4 and
  // substr(5) starts exactly at the end, which is allowed and gives an empty name.
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // "C:list.csv" on Windows: a name in drive C:'s current folder.
  if (slash == std::string_view::npos) name.remove_prefix(drivePrefixLength(syntax, name));
  return std::string(name);
}

std::string folderOf(const PathSyntax& syntax, std::string_view path) {
  size_t slash = lastSeparatorOf(syntax, path);
  if (slash == std::string_view::npos) return ".";
  // A root keeps its separator, since cutting it off would change the meaning: "/data.csv" would
  // leave an empty string, and "C:\data.csv" would leave "C:", which stands for the drive's
  // current folder and not its root.
  if (slash == 0 || endsDriveRoot(syntax, path, slash)) return std::string(path.substr(0, slash + 1));
  return std::string(path.substr(0, slash));
}

std::string stemOf(const PathSyntax& syntax, std::string_view path) {
  std::string name = fileNameOf(syntax, path);
  // Searching the bare file name keeps folder dots out of it: "/data.2014/list" is first reduced
  // to "list", which has no dot and stays whole.
  if (size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

size_t extensionDotOf(const PathSyntax& syntax, std::string_view path) {
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return dot;
  size_t slash = lastSeparatorOf(syntax, path);
  // The last dot of the whole path belongs to a folder when a separator follows it. In
  // "/data.2014/list" the dot is at 5 and the slash at 10, so the answer is npos; in
  // "/data.2014/list.txt" the dot at 15 lies behind the slash and is returned. The index counts
  // from the start of the path, not of the file name.
  return slash != std::string_view::npos && slash > dot ? std::string_view::npos : dot;
}

std::string joinPath(const PathSyntax& syntax, std::string_view folder, std::string_view name) {
  std::string joined(folder);
  // The emptiness test has to come first, because back() on an empty string is undefined. Any
  // separator the syntax reads counts as present, so "C:/data/" gets no backslash added after its
  // slash.
  if (!joined.empty() && !isFolderSeparator(syntax, joined.back())) joined += syntax.separator;
  return joined + std::string(name);
}

std::string nativePath(const PathSyntax& syntax, std::string_view path) {
  std::string native(path);
  // Replaces characters in place, one for one, so the length and every index into the path stay
  // the same. Where the syntax reads only the separator it writes, as kPosixPaths does, the text
  // comes back unchanged.
  for (char& c : native)
    if (isFolderSeparator(syntax, c)) c = syntax.separator;
  return native;
}

bool isAbsolutePath(const PathSyntax& syntax, std::string_view path) {
  // starts_with is false for an empty path, so that counts as relative.
  if (!syntax.drives) return path.starts_with(syntax.separator);
  auto separator = [&](char c) { return isFolderSeparator(syntax, c); };
  // The third character decides: "C:\data" passes, while "C:list.csv" has a letter there and
  // depends on the drive's current folder. The size test guards the three index reads after it.
  if (path.size() >= 3 && isDriveLetter(path[0]) && path[1] == ':' && separator(path[2])) return true;
  // A share needs exactly two separators and then something else. "\data" fails on its second
  // character, as it is still relative to the current drive, and three separators in a row fail on
  // the third.
  return path.size() >= 3 && separator(path[0]) && separator(path[1]) && !separator(path[2]);
}

}  // namespace gm
