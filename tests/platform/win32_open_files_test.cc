// Writing and replacing files on Windows: what the POSIX calls promise,
// kept where the Windows calls behave otherwise (a positioned write moves
// the file pointer, a rename does not replace), and Windows' errors as the
// errno values the callers word their messages from.
#include <windows.h>

#include <aclapi.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "base/file_error.h"
#include "platform/file_system.h"
#include "platform/replacement_file.h"
#include "platform/utf8_path.h"
#include "platform/win32/wide_text.h"
#include "platform/write_all.h"
#include "support/temp_dir.h"

namespace gm {
namespace {

void writeText(OutputFile& file, const std::string& text, int64_t at = kAtTheEnd) {
  writeAll(file, text.data(), text.size(), at);
}

TEST(Win32OpenFiles, APositionedWriteLeavesTheEndWhereItWas) {
  test::TempDir dir;
  OutputFile file = nativeFileSystem().createNew(dir / "book.xls", FileAccess::kUsual);
  writeText(file, "header--");
  writeText(file, "HEAD", 0);  // a patch over written bytes
  writeText(file, "body");
  writeText(file, "Z", 20);  // and one beyond them
  writeText(file, "!");
  file.flush();
  file.close();
  EXPECT_EQ(test::TempDir::read(dir / "book.xls"), std::string("HEADer--body!") + std::string(7, '\0') + "Z");
}

TEST(Win32OpenFiles, ReplaceTakesThePlaceOfAnExistingFile) {
  test::TempDir dir;
  std::string target = dir.write("一覧 表.xls", "the old workbook");
  ::SetFileAttributesW(win32::widen(target).c_str(), FILE_ATTRIBUTE_HIDDEN);
  replaceFileAtomically(nativeFileSystem(), target, "the new one");
  EXPECT_EQ(test::TempDir::read(target), "the new one");
  // The attribute the user gave the old file stays with the name.
  EXPECT_TRUE(::GetFileAttributesW(win32::widen(target).c_str()) & FILE_ATTRIBUTE_HIDDEN);

  // A workbook another program holds open, and a read-only one, stay as
  // they were; no temporary is left.
  std::string held = dir.write("held.xls", "held"), readOnly = dir.write("read-only.xls", "kept");
  ::SetFileAttributesW(win32::widen(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
  HANDLE holder =
      ::CreateFileW(win32::widen(held).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  for (const std::string& path : {held, readOnly}) {
    try {
      replaceFileAtomically(nativeFileSystem(), path, "new");
      ADD_FAILURE() << path;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), err::kPermissionDenied) << path << ": " << e.description();
    }
  }
  ::CloseHandle(holder);
  ::SetFileAttributesW(win32::widen(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(test::TempDir::read(held), "held");
  EXPECT_EQ(test::TempDir::read(readOnly), "kept");
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(utf8Path(dir.path()))) ++entries;
  EXPECT_EQ(entries, 3u);
}

// Windows' counterpart of mode 0600: an access list that lets no one but
// the user (and the system itself) in. A usual file lets in whom its folder
// does (Wine, which keeps access lists as Unix modes, shows the 0600 and
// 0644 of each this way).
TEST(Win32OpenFiles, AnOwnerOnlyFileIsTheUsersAlone) {
  test::TempDir dir;
  HANDLE token = nullptr;
  ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token));
  unsigned char user[256];
  DWORD size = sizeof user;
  ASSERT_TRUE(::GetTokenInformation(token, TokenUser, user, size, &size));
  ::CloseHandle(token);
  PSID self = reinterpret_cast<TOKEN_USER*>(user)->User.Sid;
  // Whom the file's access list lets in, the user and the system aside.
  auto othersAllowed = [&](FileAccess access, const std::string& name) {
    nativeFileSystem().createNew(dir / name, access).close();
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    EXPECT_EQ(::GetNamedSecurityInfoW(win32::widen(dir / name).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                      nullptr, nullptr, &dacl, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    int others = 0;
    bool userAllowed = false;
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
      void* ace = nullptr;
      if (!::GetAce(dacl, i, &ace) || static_cast<ACE_HEADER*>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
      PSID sid = &static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
      if (::EqualSid(sid, self))
        userAllowed = true;
      else if (!::IsWellKnownSid(sid, WinLocalSystemSid))
        ++others;
    }
    EXPECT_TRUE(userAllowed) << name;
    ::LocalFree(descriptor);
    return others;
  };
  EXPECT_EQ(othersAllowed(FileAccess::kOwnerOnly, "copy.txt"), 0);
  EXPECT_GT(othersAllowed(FileAccess::kUsual, "book.xls"), 0);
}

TEST(Win32OpenFiles, WindowsErrorsAsErrnoValues) {
  test::TempDir dir;
  FileSystem& fs = nativeFileSystem();
  std::string taken = dir.write("taken.xls", "x");
  auto causeOf = [](auto call) {
    try {
      call();
    } catch (const FileError& e) {
      return e.cause();
    }
    return 0;
  };
  struct Case {
    const char* label;
    std::string path;
    int error;
  } cases[] = {
      {"an existing file", taken, EEXIST},
      {"a folder that is not there", dir / "no such folder/book.xls", ENOENT},
      {"a name Windows does not allow", dir / "a<b>.xls", EINVAL},
  };
  for (const Case& c : cases) EXPECT_EQ(causeOf([&] { fs.createNew(c.path, FileAccess::kUsual); }), c.error) << c.label;
  EXPECT_EQ(causeOf([&] { fs.removeFile(dir / "missing.xls"); }), ENOENT);
  EXPECT_EQ(causeOf([&] { fs.replaceFile(dir / "missing.tmp", taken); }), ENOENT);
  EXPECT_EQ(test::TempDir::read(taken), "x");
}

}  // namespace
}  // namespace gm
