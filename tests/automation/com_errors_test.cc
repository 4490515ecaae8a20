/*
 * Checks how COM result codes and BASIC-style error numbers are turned into each other. On the
 * client side a failed call, a server's exception and a failed creation each have their own
 * translation to gm::Error. On the server side serverFailure goes the other way, and a round trip
 * shows that number and text survive. The last test covers how long a busy server is retried.
 */
#include "automation/com/com_errors.h"

#include <gtest/gtest.h>

#include "automation/com/retry_policy.h"

namespace gm::com {
namespace {

// The codes have their top bit set, so as literals they are unsigned and would be a narrowing
// error in the braces of the tables. The cast keeps the bits: 0x80020003 becomes -2147352573.
constexpr int32_t hr(uint32_t code) { return static_cast<int32_t>(code); }

struct Expected {
  int32_t number;
  std::string description;
};

// The label goes into both messages because the callers loop over tables, where the source line
// alone would not tell which row failed.
void expectError(const Error& e, const Expected& expected, const std::string& label) {
  EXPECT_EQ(e.number(), expected.number) << label;
  EXPECT_EQ(e.description(), expected.description) << label;
}

// Codes of the form 0x800Axxxx carry the number in their low 16 bits: 0x03EC is 1004 and 0x01A8 is
// 424. A code with no number of its own, such as 0x800706BA, becomes the error number itself under
// the generic automation text.
TEST(ComErrors, FailedCallsGetTheNumbersClientsReport) {
  const std::string automation = "オートメーション エラーです。";
  struct Case {
    const char* label;
    int32_t result;
    std::string systemText;
    Expected expected;
  } cases[] = {
      {"DISP_E_MEMBERNOTFOUND", hr(0x80020003), "", {438, standardDescription(438)}},
      {"DISP_E_UNKNOWNNAME", hr(0x80020006), "", {438, standardDescription(438)}},
      {"DISP_E_PARAMNOTFOUND", hr(0x80020004), "", {448, "名前付き引数が見つかりません。"}},
      {"DISP_E_PARAMNOTOPTIONAL", hr(0x8002000F), "", {449, "引数は省略できません。"}},
      {"DISP_E_TYPEMISMATCH", hr(0x80020005), "", {13, "型が一致しません。"}},
      {"DISP_E_BADPARAMCOUNT",
       hr(0x8002000E),
       "",
       {450, "引数の数が一致していないか、不正なプロパティを指定しています。"}},
      {"DISP_E_OVERFLOW", hr(0x8002000A), "", {6, "オーバーフローしました。"}},
      {"DISP_E_BADINDEX", hr(0x8002000B), "", {9, standardDescription(9)}},
      {"DISP_E_NONAMEDARGS", hr(0x80020007), "", {446, standardDescription(446)}},
      {"DISP_E_BADVARTYPE", hr(0x80020008), "", {458, standardDescription(458)}},
      {"E_OUTOFMEMORY", hr(0x8007000E), "", {7, "メモリが不足しています。"}},
      {"E_INVALIDARG", hr(0x80070057), "", {5, standardDescription(5)}},
      {"E_NOINTERFACE", hr(0x80004002), "", {430, standardDescription(430)}},
      {"a BASIC number (FACILITY_CONTROL)", hr(0x800A03EC), "", {1004, standardDescription(1004)}},
      {"another BASIC number", hr(0x800A01A8), "", {424, standardDescription(424)}},
      // The system's own text follows the generic one.
      {"RPC_E_SERVERCALL_RETRYLATER",
       hr(0x8001010A),
       "呼び出し先がビジーです。",
       {hr(0x8001010A), automation + "\r\n呼び出し先がビジーです。"}},
      {"a code the system has no text for", hr(0x800706BA), "", {hr(0x800706BA), automation}},
  };
  for (const Case& c : cases) expectError(errorFromResult(c.result, c.systemText), c.expected, c.label);
}

// The number may come in either field: wCode 1004 with scode 0 gives the same error as scode
// 0x800A03EC with wCode 0. When both are 0 the result falls back to 0x80004005. A text from the
// server wins over the standard one.
TEST(ComErrors, AServersExceptionKeepsItsNumberAndText) {
  const std::string excelText = "Range クラスの Insert メソッドが失敗しました。";
  struct Case {
    const char* label;
    uint16_t code;
    int32_t scode;
    std::string description;
    Expected expected;
  } cases[] = {
      {"Excel's 1004 with its text", 0, hr(0x800A03EC), excelText, {1004, excelText}},
      {"no text: the standard one", 0, hr(0x800A03EC), "", {1004, standardDescription(1004)}},
      {"wCode instead of scode", 1004, 0, excelText, {1004, excelText}},
      {"a DISP_E code as scode", 0, hr(0x80020005), "", {13, "型が一致しません。"}},
      {"an HRESULT without a number keeps the server's text", 0, hr(0x80004005), "失敗", {hr(0x80004005), "失敗"}},
      {"neither code", 0, 0, "", {hr(0x80004005), "オートメーション エラーです。"}},
  };
  for (const Case& c : cases) expectError(errorFromException(c.code, c.scode, c.description), c.expected, c.label);
}

TEST(ComErrors, AnObjectThatCannotBeCreatedIs429) {
  // Four different causes all become 429 with one text; the label is the code in decimal.
  for (uint32_t code : {0x800401F3u /* CO_E_CLASSSTRING */, 0x80040154u /* REGDB_E_CLASSNOTREG */,
                        0x80080005u /* CO_E_SERVER_EXEC_FAILURE */, 0x80070005u /* E_ACCESSDENIED */})
    expectError(creationError(hr(code)), {429, "ActiveX コンポーネントはオブジェクトを作成できません。"},
                std::to_string(code));
  // Running out of memory is the exception here: it keeps its own number 7 instead of becoming
  // 429.
  EXPECT_EQ(creationError(hr(0x8007000E)).number(), 7);
}

// What a server sends back for an error must give the client the same
// number and description again.
TEST(ComErrors, AServersFailureReachesTheClientUnchanged) {
  struct Case {
    // Errors with a matching DISP_E or memory code and the standard text travel as that plain code
    // with scode 0. The others go as exceptions, with the number added to 0x800A0000: 76 is 0x4C,
    // giving 0x800A004C. A number that is already an HRESULT is sent as it is.
    Error error;
    int32_t result;  // what goes back: a code, or DISP_E_EXCEPTION
    int32_t scode;
  } cases[] = {
      {Error(438), hr(0x80020003), 0},
      {Error(448), hr(0x80020004), 0},
      {Error(449), hr(0x8002000F), 0},
      {Error(13), hr(0x80020005), 0},
      {Error(450), hr(0x8002000E), 0},
      {Error(6), hr(0x8002000A), 0},
      {Error(7), hr(0x8007000E), 0},
      {Error(1004, "'Range' メソッドは失敗しました: セル範囲「X」が正しくありません。"), hr(0x80020009),
       hr(0x800A03EC)},
      {Error(1004), hr(0x80020009), hr(0x800A03EC)},
      // A number with a code of its own but a text of its own goes as an
      // exception, so that the text survives.
      {Error(13, "ファイルの形式が違います。"), hr(0x80020009), hr(0x800A000D)},
      {Error(76, "パスが見つかりません。 (x.xls: No such file)"), hr(0x80020009), hr(0x800A004C)},
      {Error(hr(0x80004005), "失敗"), hr(0x80020009), hr(0x80004005)},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.error.number()) + " " + c.error.description();
    ServerFailure failure = serverFailure(c.error);
    EXPECT_EQ(failure.result, c.result) << label;
    EXPECT_EQ(failure.scode, c.scode) << label;
    // Decodes as a client would, choosing the path by the result code. wCode is passed as 0, so
    // the number has to be recovered from scode alone.
    Error back = failure.result == result::kException ? errorFromException(0, failure.scode, failure.description)
                                                      : errorFromResult(failure.result);
    expectError(back, {c.error.number(), c.error.description()}, label);
  }
}

TEST(RetryPolicy, ABusyServerIsWaitedForUpToTheLimitAndARefusalIsNot) {
  // A delay of 40 ms and a limit of 1500 ms, unlike the default, to show that the policy passed in
  // is the one used.
  const BusyRetry injected{40, 1500};
  struct Case {
    // A reference, so the policies must outlive the table; `injected` is declared before it for
    // that reason.
    const BusyRetry& retry;
    bool retryLater;
    uint32_t elapsed;
    int32_t delay;
  } cases[] = {
      {kBusyRetry, true, 0, 250},
      {kBusyRetry, true, kBusyLimitMilliseconds - 1, 250},
      {kBusyRetry, true, kBusyLimitMilliseconds, -1},
      {kBusyRetry, false, 0, -1},
      {injected, true, 1499, 40},
      {injected, true, 1500, -1},
      {injected, false, 0, -1},
  };
  // A delay of -1 means give up. Only the time already elapsed is compared with the limit: at 1499
  // of 1500 ms another wait of 40 ms is still granted, and at exactly 1500 it is not.
  for (const Case& c : cases)
    EXPECT_EQ(retryDelay(c.retry, c.retryLater, c.elapsed), c.delay)
        << c.retryLater << " after " << c.elapsed << " ms of " << c.retry.limitMilliseconds;
}

}  // namespace
}  // namespace gm::com
