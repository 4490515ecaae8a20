// The COM client (ComObject) against a hand-made IDispatch that records what
// arrives, as any server sees it; the adapter that serves the program's own
// objects; the message filter of the apartment (Windows).
#include "automation/com/com_object.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "automation/com/com_apartment.h"
#include "automation/com/com_variant.h"
#include "automation/com/dispatch_adapter.h"
#include "automation/factory_registry.h"
#include "common/globals.h"
#include "export/text_to_excel.h"
#include "platform/win32/wide_text.h"
#include "support/fake_ui.h"
#include "support/recording_automation.h"

namespace gm::com {
namespace {

// One IDispatch call as it arrived: the names asked for, or the Invoke's
// member, flags and arguments in the order of rgvarg, with the DISPIDs of
// the named ones.
struct Arrival {
  std::vector<std::string> names;
  DISPID member = 0;
  WORD flags = 0;
  // Kept as text so that a whole argument list can be compared with literals in a table.
  std::vector<std::string> arguments;  // "vt:value"
  std::vector<DISPID> namedIds;
};

// Shows the raw value together with its type, so a right value sent as the wrong type still fails.
// A true is "BOOL:-1", as VARIANT_TRUE is -1. An array shows only the element count of its first
// bound, and a type without a case shows its number.
std::string render(const VARIANT& v) {
  switch (v.vt) {
    case VT_I2: return "I2:" + std::to_string(v.iVal);
    case VT_I4: return "I4:" + std::to_string(v.lVal);
    case VT_BOOL: return "BOOL:" + std::to_string(v.boolVal);
    case VT_BSTR: return "BSTR:" + textOf(v.bstrVal);
    case VT_ARRAY | VT_VARIANT: return "ARRAY:" + std::to_string(v.parray->rgsabound[0].cElements);
    default: return "vt" + std::to_string(v.vt);
  }
}

// Members and argument names are numbered by `ids`; an unknown one is
// DISP_E_UNKNOWNNAME. Invoke answers with `result`, or fails with
// `failure` and `exception`; the first `busyAnswers` Invokes (every one when
// it is negative) are turned away as busy before anything else.
class RawDispatch final : public IDispatch {
 public:
  std::map<std::string, DISPID> ids;
  std::vector<Arrival> arrivals;
  HRESULT failure = S_OK;
  EXCEPINFO exception{};
  bool deferException = false;  // fill EXCEPINFO only through pfnDeferredFillIn
  int busyAnswers = 0;
  Variant result;
  // Starts at 1 for the fixture, which holds the object as a plain member. Release therefore only
  // counts and does not delete, and a balanced client brings the count back to 1.
  ULONG references = 1;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown && iid != IID_IDispatch) return *out = nullptr, E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return *n = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* out) override {
    Arrival a;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
      a.names.push_back(win32::narrow(names[i]));
      auto it = ids.find(a.names.back());
      out[i] = it == ids.end() ? DISPID_UNKNOWN : it->second;
      if (it == ids.end()) hr = DISP_E_UNKNOWNNAME;
    }
    arrivals.push_back(a);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* p, VARIANT* out,
                                   EXCEPINFO* info, UINT*) override {
    Arrival a{{}, member, flags, {}, {}};
    for (UINT i = 0; i < p->cArgs; ++i) a.arguments.push_back(render(p->rgvarg[i]));
    for (UINT i = 0; i < p->cNamedArgs; ++i) a.namedIds.push_back(p->rgdispidNamedArgs[i]);
    arrivals.push_back(a);
    if (busyAnswers != 0) {
      if (busyAnswers > 0) --busyAnswers;
      return RPC_E_SERVERCALL_RETRYLATER;
    }
    if (failure == DISP_E_EXCEPTION) {
      *info = EXCEPINFO{};
      if (deferException) {
        info->pfnDeferredFillIn = [](EXCEPINFO* e) {
          e->scode = static_cast<SCODE>(0x800A03EC);
          e->bstrDescription = ::SysAllocString(L"あとから埋めた説明");
          return S_OK;
        };
      } else {
        info->scode = exception.scode;
        info->wCode = exception.wCode;
        info->bstrSource = ::SysAllocString(L"Microsoft Excel");
        info->bstrDescription = exception.bstrDescription ? ::SysAllocString(exception.bstrDescription) : nullptr;
      }
    }
    if (failure != S_OK) return failure;
    if (out) toComVariant(result, *out);
    return S_OK;
  }
};

class ComObjectTest : public ::testing::Test {
 protected:
  ComObjectTest() {
    // Members and argument names share one map because GetIDsOfNames receives them in one list.
    // FileName has the DISPID 0, which is a valid id and must not be taken for a missing one.
    raw.ids = {{"Workbooks", 10}, {"OpenText", 20}, {"FileName", 0}, {"DataType", 1},
               {"Comma", 2},      {"Visible", 30},  {"Range", 40},   {"Row", 50}};
  }
  ~ComObjectTest() override {
    // Every path released what it took.
    EXPECT_EQ(raw.references, 1u);
    EXPECT_EQ(liveDispatchAdapters(), 0);
  }
  // Makes a new wrapper each time, so a call does not depend on anything an earlier wrapper may
  // have kept.
  ObjectRef client() { return wrapDispatch(ComPtr<IDispatch>::share(&raw)); }
  // Returns 0 if `f` throws no Error, and then leaves the description untouched. The temporary
  // client lives until `f` has returned.
  int32_t errorOf(const std::function<void(Object&)>& f, std::string* description = nullptr) {
    try {
      f(*client());
    } catch (const Error& e) {
      if (description) *description = e.description();
      return e.number();
    }
    return 0;
  }

  RawDispatch raw;
};

// Arguments go last first; named ones with their DISPIDs in the same order;
// a put is one argument named DISPID_PROPERTYPUT.
TEST_F(ComObjectTest, CallsArriveAsIDispatchTakesThem) {
  // A get is sent with both flags because a server may offer a member with arguments as either a
  // property or a method.
  const WORD getFlags = DISPATCH_PROPERTYGET | DISPATCH_METHOD;
  struct Case {
    const char* label;
    std::function<void(Object&)> make;
    std::vector<std::string> names;
    // What Invoke should receive. Its names stay empty, since names arrive with the other call and
    // are compared separately.
    Arrival invoke;
  } cases[] = {
      {"get with an index",
       [](Object& o) { o.get("Workbooks", {Variant(int16_t{1})}); },
       {"Workbooks"},
       {{}, 10, getFlags, {"I2:1"}, {}}},
      {"get with two arguments",
       [](Object& o) {
         o.get("Range", {Variant("A1"), Variant("B2")});
       },
       {"Range"},
       {{}, 40, getFlags, {"BSTR:B2", "BSTR:A1"}, {}}},
      {"call with named arguments",
       [](Object& o) {
         // The member and the argument names go out in a single lookup, which yields 20, 0, 1 and
         // 2. Reversing the arguments puts Comma first, hence the ids 2, 1, 0 beside the values in
         // that order.
         o.call("OpenText",
                {{"FileName", Variant("データ.csv")}, {"DataType", Variant(int16_t{2})}, {"Comma", Variant(true)}});
       },
       {"OpenText", "FileName", "DataType", "Comma"},
       {{}, 20, DISPATCH_METHOD, {"BOOL:-1", "I2:2", "BSTR:データ.csv"}, {2, 1, 0}}},
      {"call without arguments", [](Object& o) { o.call("Range"); }, {"Range"}, {{}, 40, DISPATCH_METHOD, {}, {}}},
      {"put",
       [](Object& o) { o.set("Visible", Variant(true)); },
       {"Visible"},
       {{}, 30, DISPATCH_PROPERTYPUT, {"BOOL:-1"}, {DISPID_PROPERTYPUT}}},
  };
  for (const Case& c : cases) {
    raw.arrivals.clear();
    c.make(*client());
    // One name lookup and one Invoke, in that order. The check is an ASSERT because the lines
    // below index both entries.
    ASSERT_EQ(raw.arrivals.size(), 2u) << c.label;
    EXPECT_EQ(raw.arrivals[0].names, c.names) << c.label;
    const Arrival& a = raw.arrivals[1];
    EXPECT_EQ(a.member, c.invoke.member) << c.label;
    EXPECT_EQ(a.flags, c.invoke.flags) << c.label;
    EXPECT_EQ(a.arguments, c.invoke.arguments) << c.label;
    EXPECT_EQ(a.namedIds, c.invoke.namedIds) << c.label;
  }
  // 65536 does not fit in 16 bits, so a result narrowed on the way back would be noticed.
  raw.result = Variant(int32_t{65536});
  EXPECT_EQ(client()->get("Row"), Variant(int32_t{65536}));
}

TEST_F(ComObjectTest, FailuresBecomeTheNumbersAClientReports) {
  // A writable array, since BSTR is a pointer to non-const wchar_t. It has no BSTR length prefix,
  // which suffices here because RawDispatch only reads it up to its terminator to make a real
  // BSTR.
  wchar_t excelText[] = L"Range クラスの Insert メソッドが失敗しました。";
  struct Case {
    const char* label;
    std::function<void(Object&)> make;
    // What Invoke is told to return. It is S_OK in the rows where the name lookup already refuses,
    // so their error can come only from the lookup.
    HRESULT failure;
    SCODE scode;
    BSTR description;
    // When true, the row's scode and description are not used; the deferred function supplies 1004
    // and its own text.
    bool deferred;
    int32_t number;
    std::string text;
    size_t arrivals;  // 1: refused at GetIDsOfNames, before any Invoke
  } cases[] = {
      {"unknown member", [](Object& o) { o.get("Nope"); }, S_OK, 0, nullptr, false, 438, standardDescription(438), 1},
      {"unknown member of a call",
       [](Object& o) {
         o.call("Nope", {{"FileName", Variant("x")}});
       },
       S_OK, 0, nullptr, false, 438, standardDescription(438), 1},
      {"unknown named argument",
       [](Object& o) {
         o.call("OpenText", {{"Nope", Variant("x")}});
       },
       S_OK, 0, nullptr, false, 448, "名前付き引数が見つかりません。", 1},
      {"unknown member of a put", [](Object& o) { o.set("Nope", Variant(1.0)); }, S_OK, 0, nullptr, false, 438,
       standardDescription(438), 1},
      {"Excel's exception", [](Object& o) { o.call("Range"); }, DISP_E_EXCEPTION, static_cast<SCODE>(0x800A03EC),
       excelText, false, 1004, "Range クラスの Insert メソッドが失敗しました。", 2},
      {"an exception filled in later", [](Object& o) { o.call("Range"); }, DISP_E_EXCEPTION, 0, nullptr, true, 1004,
       "あとから埋めた説明", 2},
      {"a required argument left out", [](Object& o) { o.call("OpenText"); }, DISP_E_PARAMNOTOPTIONAL, 0, nullptr,
       false, 449, "引数は省略できません。", 2},
      {"a put of the wrong kind", [](Object& o) { o.set("Visible", Variant("x")); }, DISP_E_TYPEMISMATCH, 0, nullptr,
       false, 13, "型が一致しません。", 2},
  };
  for (const Case& c : cases) {
    raw.arrivals.clear();
    // Every setting is written for each row, so nothing carries over from the row before.
    raw.failure = c.failure;
    raw.exception.scode = c.scode;
    raw.exception.bstrDescription = c.description;
    raw.deferException = c.deferred;
    std::string text;
    EXPECT_EQ(errorOf(c.make, &text), c.number) << c.label;
    EXPECT_EQ(text, c.text) << c.label;
    EXPECT_EQ(raw.arrivals.size(), c.arrivals) << c.label;
  }
}

// A server that is busy turns the call away without running it: the call is
// made again after a pause until it runs, or until the apartment's limit
// has passed, and then fails with the code and the system's text for it.
// A call COM has already given up (RPC_E_CALL_REJECTED, after the message
// filter's -1) is not retried a second time.
TEST_F(ComObjectTest, ACallTurnedAwayAsBusyIsMadeAgainUpToTheLimit) {
  constexpr uint32_t kLimit = 300;
  ComApartment apartment(BusyRetry{20, kLimit});
  raw.busyAnswers = 3;
  raw.result = Variant(int32_t{7});
  EXPECT_EQ(client()->get("Row"), Variant(int32_t{7}));
  EXPECT_EQ(raw.arrivals.size(), 5u);  // the name once, four Invokes

  raw.arrivals.clear();
  raw.busyAnswers = -1;
  const auto start = std::chrono::steady_clock::now();
  std::string text;
  EXPECT_EQ(errorOf([](Object& o) { o.get("Row"); }, &text), RPC_E_SERVERCALL_RETRYLATER);
  // The tick count the limit is measured in moves in steps of up to 16 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kLimit - 20));
  const std::string system = systemMessage(RPC_E_SERVERCALL_RETRYLATER);  // none under Wine
  EXPECT_EQ(text, standardDescription(err::kAutomationError) + (system.empty() ? "" : "\r\n" + system));
  EXPECT_GT(raw.arrivals.size(), 3u);

  raw.arrivals.clear();
  raw.busyAnswers = 0;
  raw.failure = RPC_E_CALL_REJECTED;
  EXPECT_EQ(errorOf([](Object& o) { o.get("Row"); }), RPC_E_CALL_REJECTED);
  EXPECT_EQ(raw.arrivals.size(), 2u);
}

// TextToExcel over COM in this process: the program's recording object
// behind the adapter sees exactly the calls it sees without COM.
TEST(DispatchAdapter, TheExportsCallsCrossUnchanged) {
  test::FakeUi ui;
  // Sets the field globals anew before each run, so that the direct run and the one over COM start
  // from the same values.
  auto runExport = [&](ObjectFactory& objects) {
    gFieldLen = {4, 2};
    gFieldCount = 2;
    return TextToExcel({ui, objects}, "C:\\in\\データ.txt", "C:\\out\\結果.xls", 1, 1, 1, 2, 1, {true, false}, 2);
  };
  test::RecordingFactory direct;
  direct.script->values["Row"] = Variant(int32_t{3});
  EXPECT_EQ(runExport(direct), kExportSaved);

  // Puts an adapter and a client wrapper around the recording object. A call then goes from the
  // export through ComObject and IDispatch to the adapter, and from there to the object that
  // writes the trace.
  class OverCom : public ObjectFactory {
   public:
    test::RecordingFactory recording;
    ObjectRef createObject(const std::string& progId, const NamedArgs& hints) override {
      return wrapDispatch(newDispatchAdapter(recording.createObject(progId, hints)));
    }
  } overCom;
  // The same answer as in the direct run; a different Row could send the export down another path
  // and make the traces differ for no fault of COM.
  overCom.recording.script->values["Row"] = Variant(int32_t{3});
  EXPECT_EQ(runExport(overCom), kExportSaved);
  EXPECT_EQ(overCom.recording.script->trace, direct.script->trace);
  // Two empty traces would also be equal, so this makes sure that the export really made calls.
  EXPECT_GT(direct.script->trace.size(), 10u);
  EXPECT_EQ(liveDispatchAdapters(), 0);
}

TEST(DispatchAdapter, AFailureOfTheObjectReachesTheClientWithItsText) {
  test::RecordingFactory recording;
  // Keys name the kind of access and the member. One error has a text of its own and the other the
  // standard text, the two forms that serverFailure sends differently: as an exception and as a
  // bare code.
  recording.script->failOn = {{"call Insert", Error(1004, "Range クラスの Insert メソッドが失敗しました。")},
                              {"set Name", Error(13)}};
  {
    ObjectRef app = wrapDispatch(newDispatchAdapter(recording.createObject("Excel.Application")));
    try {
      app->call("Insert", {{"Shift", Variant(int16_t{-4121})}});
      // Without this a call that quietly succeeded would skip the catch block and pass.
      ADD_FAILURE() << "Insert did not fail";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), 1004);
      EXPECT_EQ(e.description(), "Range クラスの Insert メソッドが失敗しました。");
    }
    try {
      app->set("Name", Variant(int16_t{1}));
      ADD_FAILURE() << "the put did not fail";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), 13);
    }
  }
  // Checked after the inner block, because `app` holds the adapter until that block ends.
  EXPECT_EQ(liveDispatchAdapters(), 0);
}

// COM asks this filter when a server turns a call away as busy. Wine's COM
// never does: it takes a server's SERVERCALL_RETRYLATER as handled and runs
// the call, so no busy server can be staged under it that way, and the
// filter's answers are checked here directly. (A server that answers
// RPC_E_SERVERCALL_RETRYLATER itself is retried by ComObject, on the same
// terms: tests/com_server stages one.)
TEST(ComApartment, RegistersTheRetryingMessageFilterOnItsThreadAndPutsBackThePrevious) {
  auto currentFilter = [] {
    ComPtr<IMessageFilter> current;
    ::CoRegisterMessageFilter(nullptr, current.put());
    // Asking took it away: put it back.
    ComPtr<IMessageFilter> none;
    ::CoRegisterMessageFilter(current.get(), none.put());
    return current;
  };
  ComApartment outer;
  ComPtr<IMessageFilter> filter = currentFilter();
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->RetryRejectedCall(nullptr, 0, SERVERCALL_RETRYLATER), 250u);
  EXPECT_EQ(filter->RetryRejectedCall(nullptr, kBusyLimitMilliseconds - 1, SERVERCALL_RETRYLATER), 250u);
  EXPECT_EQ(filter->RetryRejectedCall(nullptr, kBusyLimitMilliseconds, SERVERCALL_RETRYLATER), static_cast<DWORD>(-1));
  EXPECT_EQ(filter->RetryRejectedCall(nullptr, 0, SERVERCALL_REJECTED), static_cast<DWORD>(-1));
  EXPECT_EQ(filter->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr),
            static_cast<DWORD>(SERVERCALL_ISHANDLED));
  EXPECT_EQ(busyRetryOfThisThread().limitMilliseconds, kBusyLimitMilliseconds);
  {
    // A test's shorter terms hold for the filter and the thread's own
    // retries while its apartment lives.
    ComApartment inner(BusyRetry{40, 1500});
    ComPtr<IMessageFilter> innerFilter = currentFilter();
    EXPECT_NE(innerFilter.get(), filter.get());
    EXPECT_EQ(innerFilter->RetryRejectedCall(nullptr, 1499, SERVERCALL_RETRYLATER), 40u);
    EXPECT_EQ(innerFilter->RetryRejectedCall(nullptr, 1500, SERVERCALL_RETRYLATER), static_cast<DWORD>(-1));
    EXPECT_EQ(busyRetryOfThisThread().limitMilliseconds, 1500u);
  }
  EXPECT_EQ(currentFilter().get(), filter.get());
  EXPECT_EQ(busyRetryOfThisThread().limitMilliseconds, kBusyLimitMilliseconds);
}

}  // namespace
}  // namespace gm::com
