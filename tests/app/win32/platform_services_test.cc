// The Windows services of the desktop program, with the system calls that
// would wait for a user answered by fakes: MessageBoxW's flags, texts,
// owner and answers; GetOpenFileNameA's record for both choosers; the busy
// pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "app/win32/win32_file_dialog.h"
#include "app/win32/win32_main_window.h"
#include "app/win32/win32_ui_services.h"
#include "common/file_dialog.h"
#include "platform/cp932.h"
#include "platform/win32/wide_text.h"
#include "win32/message_loop.h"

namespace gm::test {
namespace {

// Holds its own copies of the strings, since the fake gets them by reference and the tests compare
// them after messageBox has returned.
struct ShownBox {
  HWND owner;
  std::wstring text, title;
  UINT type;
};

// Puts a lambda in place of MessageBoxW: it records its arguments in `shown` and returns `answer`,
// which a test sets before each call it wants answered differently. The lambda reaches both
// members through `this`. They are declared after `ui`, so the lambda must not run while the
// fixture is still being constructed.
class MessageBoxTest : public ::testing::Test {
 protected:
  win32::Win32UiServices ui{[this](HWND owner, const std::wstring& text, const std::wstring& title, UINT type) {
    shown.push_back({owner, text, title, type});
    return answer;
  }};
  std::vector<ShownBox> shown;
  int answer = IDOK;
};

TEST_F(MessageBoxTest, IconsButtonsAndDefaultsAsRequested) {
  struct Case {
    MsgIcon icon;
    MsgButtons buttons;
    MsgAnswer defaultButton;
    UINT type;
  };
  // MB_OK and MB_DEFBUTTON1 are both zero, so the Yes row comes to 0x24 and only the No row adds a
  // default-button bit, giving 0x124. The None row expects plain 0: no icon bit may slip in.
  const Case cases[] = {
      {MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, MB_ICONEXCLAMATION | MB_OK},
      {MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON1},
      {MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2},
      {MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, MB_ICONINFORMATION | MB_OK},
      {MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, MB_ICONERROR | MB_OK},
      {MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok, MB_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(win32::messageBoxType({"t", "x", c.icon, c.buttons, c.defaultButton}), c.type);
  }
}

TEST_F(MessageBoxTest, TextTitleAndAnswerPassUnchanged) {
  const std::string text =
      "ファイル名：C:\\a.xls\r\n\r\n既存ファイルを削除し処理を続ける場合は[はい]をクリックしてください。\r\n";
  // The user's refusal must come back as No even though Yes was the default button of the request.
  answer = IDNO;
  EXPECT_EQ(ui.messageBox({text, "変換して作るのと同じ名前のファイルがあります", MsgIcon::Question, MsgButtons::YesNo,
                           MsgAnswer::Yes}),
            MsgAnswer::No);
  answer = IDYES;
  EXPECT_EQ(ui.messageBox({"x", "t", MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes}), MsgAnswer::Yes);
  answer = 0;  // the box could not be shown
  EXPECT_EQ(ui.messageBox({"x", "t", MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes}), MsgAnswer::No)
      << "never Yes without the user";
  answer = IDOK;
  EXPECT_EQ(ui.messageBox({"ファイルが見つかりません。", "入力ファイル指定エラー"}), MsgAnswer::Ok);
  // An ASSERT, because the lines below index up to shown[3]; with fewer boxes recorded the test
  // stops here instead of reading past the end.
  ASSERT_EQ(shown.size(), 4u);
  // Comparing with the widened original covers the line ends as well: the CR LF pairs must arrive
  // as they were given.
  EXPECT_EQ(shown[0].text, win32::widen(text));
  EXPECT_EQ(shown[0].title, L"変換して作るのと同じ名前のファイルがあります");
  EXPECT_EQ(shown[3].text, L"ファイルが見つかりません。");
}

// The same window serves both halves. It has a handle from the start but is not yet shown at the
// first call, so it is visibility, not the mere presence of an owner, that decides between a null
// owner with MB_TASKMODAL and the window itself.
TEST_F(MessageBoxTest, OwnedByTheShownWindowElseModalToTheProgram) {
  win32::Win32MainWindow window(96);
  ui.setOwner(window.hwnd());
  ui.messageBox({"x", "t"});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, nullptr) << "a one-shot run shows no window";
  // Masking leaves the icon and button bits out of the comparison, and the cast keeps both sides
  // unsigned.
  EXPECT_EQ(shown[0].type & (MB_TASKMODAL | MB_SETFOREGROUND), UINT(MB_TASKMODAL | MB_SETFOREGROUND));

  ::ShowWindow(window.hwnd(), SW_SHOW);
  ui.messageBox({"x", "t"});
  EXPECT_EQ(shown[1].owner, window.hwnd());
  EXPECT_EQ(shown[1].type & MB_TASKMODAL, 0u);
}

// Loading a predefined system cursor gives the same shared handle each time, so handles can be
// compared directly. busyPointer() takes no services object, so ending on kPointerNormal also
// keeps the busy state from reaching later tests.
TEST(Win32PointerTest, HourglassWhileBusy) {
  win32::Win32UiServices ui;
  ui.setMousePointer(kPointerHourglass);
  EXPECT_TRUE(win32::busyPointer());
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_WAIT));
  ui.setMousePointer(kPointerNormal);
  EXPECT_FALSE(win32::busyPointer());
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
}

// What the fake GetOpenFileNameA saw, copied while the record was alive.
struct SeenRequest {
  DWORD structSize = 0, flags = 0, filterIndex = 0, maxFile = 0, maxFileTitle = 0;
  HWND owner = nullptr;
  HINSTANCE instance = nullptr;
  std::string filter, title;
  // Optional, so that a null pointer in the record (nullopt) can be told from a pointer to an
  // empty text (""). InputChooserRecord expects one of each.
  std::optional<std::string> defaultExtension, initialDir;
  bool fileEmpty = false, fileTitleEmpty = false;
};

// Copies a list of NUL-terminated strings that ends with an empty one, keeping the NULs so that
// the layout can be compared byte for byte. "A", NUL, "*.*", NUL, NUL comes back as 7 characters.
// The list must really end with the empty string, or the loop runs on past it.
std::string doubleNulList(const char* list) {
  std::string s;
  for (const char* p = list; *p; p += std::strlen(p) + 1) s.append(p, std::strlen(p) + 1);
  return s + '\0';
}

class FileDialogTest : public ::testing::Test {
 protected:
  // The dialog "chooses" `reply` (CP932 bytes), or fails when it is empty.
  win32::Win32FileDialog dialog{[this](OPENFILENAMEA* ofn) {
    // The request is copied before anything is written, because lpstrFile is both input and
    // output: after the reply is in place the check for an empty buffer would see the reply.
    seen.structSize = ofn->lStructSize;
    seen.flags = ofn->Flags;
    seen.filterIndex = ofn->nFilterIndex;
    seen.maxFile = ofn->nMaxFile;
    seen.maxFileTitle = ofn->nMaxFileTitle;
    seen.owner = ofn->hwndOwner;
    seen.instance = ofn->hInstance;
    seen.filter = doubleNulList(ofn->lpstrFilter);
    seen.title = ofn->lpstrTitle;
    if (ofn->lpstrDefExt) seen.defaultExtension = ofn->lpstrDefExt;
    if (ofn->lpstrInitialDir) seen.initialDir = ofn->lpstrInitialDir;
    seen.fileEmpty = std::all_of(ofn->lpstrFile, ofn->lpstrFile + ofn->nMaxFile, [](char c) { return c == 0; });
    seen.fileTitleEmpty =
        std::all_of(ofn->lpstrFileTitle, ofn->lpstrFileTitle + ofn->nMaxFileTitle, [](char c) { return c == 0; });
    // By now `seen` is filled in, so the record can be examined after a cancelled dialog too.
    if (reply.empty()) return FALSE;
    // Never writes past nMaxFile. With a buffer of 256, a reply of 255 bytes gets its NUL at index
    // 255, while one of 256 bytes fills the buffer and leaves it without a NUL.
    std::memcpy(ofn->lpstrFile, reply.data(), std::min<size_t>(reply.size(), ofn->nMaxFile));
    if (reply.size() < ofn->nMaxFile) ofn->lpstrFile[reply.size()] = '\0';
    return TRUE;
  }};
  SeenRequest seen;
  std::string reply;
  // Not a real window handle; the fake just records it, so the value only has to come through
  // unchanged.
  const uintptr_t owner = 0x4242;
};

TEST_F(FileDialogTest, InputChooserRecord) {
  reply = utf8ToCp932("C:\\データ\\名簿.csv");
  EXPECT_EQ(ShowOpenDialog(dialog, owner, 0, "", ""), "C:\\データ\\名簿.csv");
  EXPECT_EQ(seen.structSize, sizeof(void*) == 8 ? 136u : 76u);
  EXPECT_EQ(seen.flags, 6150u);
  EXPECT_EQ(seen.owner, reinterpret_cast<HWND>(owner));
  EXPECT_EQ(seen.instance, ::GetModuleHandleW(nullptr));
  // The length 6 is needed because the literal begins with a NUL: without it the string would be
  // empty. The bytes are NUL, the three of "*.*", and two NULs that end the pattern and the list.
  EXPECT_EQ(seen.filter, utf8ToCp932("すべてのファイル(*.*)") + std::string("\0*.*\0\0", 6));
  EXPECT_EQ(seen.filterIndex, 1u);
  EXPECT_EQ(seen.title, utf8ToCp932("ファイルを開く"));
  EXPECT_EQ(seen.defaultExtension, "") << "an empty text, not none";
  EXPECT_EQ(seen.initialDir, std::nullopt);
  EXPECT_EQ(seen.maxFile, 256u);
  EXPECT_EQ(seen.maxFileTitle, 256u);
  EXPECT_TRUE(seen.fileEmpty && seen.fileTitleEmpty) << "the dialog starts with no name";
}

TEST_F(FileDialogTest, OutputChooserRecord) {
  reply = "D:\\out.xls";
  // The separator is appended as a char, since a NUL inside the literal would cut the text short
  // there. The caller gives no final NUL; the expected filter below has one after "*.xls",
  // followed by the pair for all files.
  EXPECT_EQ(ShowOpenDialog(dialog, owner, 1, std::string("Excelファイル(*.xls)") + '\0' + "*.xls", ".xls"),
            "D:\\out.xls");
  EXPECT_EQ(seen.flags, 2054u);
  EXPECT_EQ(seen.filter, utf8ToCp932("Excelファイル(*.xls)") + std::string("\0*.xls\0", 7) +
                             utf8ToCp932("すべてのファイル(*.*)") + std::string("\0*.*\0\0", 6));
  EXPECT_EQ(seen.filterIndex, 1u) << "the .xls pair selected";
  EXPECT_EQ(seen.defaultExtension, ".xls");
}

TEST_F(FileDialogTest, CancelAndNamesBeyondTheBufferGiveNothing) {
  reply = "";
  EXPECT_EQ(ShowOpenDialog(dialog, owner, 0, "", ""), "");
  reply = "C:\\" + std::string(252, 'a');  // 255 bytes and the NUL: fits
  EXPECT_EQ(ShowOpenDialog(dialog, owner, 0, "", ""), reply);
  // 3 + 253 = 256 bytes, the whole buffer. The result must be empty rather than a shortened name,
  // which could be that of another file.
  reply = "C:\\" + std::string(253, 'a');  // no room for the NUL
  EXPECT_EQ(ShowOpenDialog(dialog, owner, 0, "", ""), "");
}

}  // namespace
}  // namespace gm::test
