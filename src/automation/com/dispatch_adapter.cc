/*
 * Lets COM clients drive one of the program's objects through late-bound IDispatch. A client has
 * GetIDsOfNames turn names into numbers and passes those to Invoke, which turns them back into
 * names and hands the converted arguments to the object's get, call or set. The numbers come from
 * the object's member directory or, without one, from two tables the adapter fills as names
 * arrive, so those mean something only to the adapter that gave them. Exceptions from the object
 * become result codes at the COM boundary. A process-wide count of adapters decides when the
 * observer runs.
 */
#include "automation/com/dispatch_adapter.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "automation/com/com_errors.h"
#include "automation/com/com_unknown.h"
#include "automation/com/com_variant.h"
#include "base/error.h"
#include "common/ascii_case.h"
#include "platform/win32/wide_text.h"

namespace gm::com {
namespace {

std::atomic<long> liveAdapters{0};
// Guards lastReleaseObserver, which one thread may replace while the last adapter goes on another.
std::mutex observerLock;
std::function<void()> lastReleaseObserver;

// The source an EXCEPINFO names.
constexpr const wchar_t* kExceptionSource = L"Gridmorph";

// Names numbered in the order first seen, letter case ignored.
class NameNumbers {
 public:
  // A linear search; a new name is appended and nothing is removed, so a number once given stays
  // valid: "Name", "Value", "NAME" give 0, 1, 0.
  size_t numberOf(const std::string& name) {
    for (size_t i = 0; i < names_.size(); ++i)
      if (sameIgnoringAsciiCase(names_[i], name)) return i;
    names_.push_back(name);
    return names_.size() - 1;
  }
  std::optional<std::string> nameOf(size_t number) const {
    if (number >= names_.size()) return std::nullopt;
    return names_[number];
  }

 private:
  std::vector<std::string> names_;
};

class DispatchAdapter final : public UnknownOf<IDispatch, IID_IDispatch> {
 public:
  explicit DispatchAdapter(ObjectRef object) : object_(std::move(object)), directory_(object_->memberDirectory()) {
    ++liveAdapters;
  }
  ~DispatchAdapter() {
    if (--liveAdapters == 0) {
      // Copied under the lock but run after it is released, so that an observer may call
      // whenNoDispatchAdapterIsLeft without deadlocking on the mutex. object_ is still held while
      // it runs.
      std::function<void()> observer;
      {
        std::lock_guard<std::mutex> lock(observerLock);
        observer = lastReleaseObserver;
      }
      if (observer) observer();
    }
  }
  DispatchAdapter(const DispatchAdapter&) = delete;
  DispatchAdapter& operator=(const DispatchAdapter&) = delete;

  // No type information: clients bind by name, as they do with late binding.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
  }

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    try {
      bool allKnown = true;
      std::optional<size_t> member = memberNumber(win32::narrow(names[0]));
      // Member indexes start at 0, but DISPID 0 is DISPID_VALUE, the default member, so index 0
      // goes out as 1 and Invoke takes the 1 off again.
      ids[0] = member ? static_cast<DISPID>(*member + 1) : DISPID_UNKNOWN;
      for (UINT i = 1; i < count; ++i) {
        // Argument numbers go out unshifted. The loop carries on past an unknown name, so that
        // every slot of ids is filled.
        std::optional<size_t> argument = member ? argumentNumber(*member, win32::narrow(names[i])) : std::nullopt;
        ids[i] = argument ? static_cast<DISPID>(*argument) : DISPID_UNKNOWN;
        allKnown = allKnown && argument;
      }
      return member && allKnown ? S_OK : DISP_E_UNKNOWNNAME;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argumentError) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!params) return E_INVALIDARG;
    if (argumentError) *argumentError = 0;
    try {
      // Zero and negative ids, DISPID_VALUE and DISPID_UNKNOWN among them, have no member index
      // and end as DISP_E_MEMBERNOTFOUND.
      std::optional<size_t> member = id > 0 ? std::optional<size_t>(static_cast<size_t>(id) - 1) : std::nullopt;
      std::optional<std::string> name = member ? memberName(*member) : std::nullopt;
      if (!name) return DISP_E_MEMBERNOTFOUND;
      Variant value = dispatch(*member, *name, flags, *params);
      if (result) {
        ::VariantInit(result);
        toComVariant(value, *result);
      }
      return S_OK;
    } catch (...) {
      ServerFailure failure = serverFailure(currentFailure());
      if (failure.result == DISP_E_EXCEPTION && exception) {
        *exception = EXCEPINFO{};
        exception->scode = failure.scode;
        exception->bstrSource = ::SysAllocString(kExceptionSource);
        // The description is optional: if making it throws, bstrDescription stays null from the
        // reset above and the failure code still goes back.
        try {
          exception->bstrDescription = newBstr(failure.description);
        } catch (...) {
        }
      }
      return failure.result;
    }
  }

 private:
  Variant dispatch(size_t member, const std::string& name, WORD flags, const DISPPARAMS& params) {
    const UINT named = params.cNamedArgs;
    // cArgs counts the named arguments too, so named may not exceed it; the loops below index both
    // arrays on the strength of this check.
    if (named > params.cArgs || (named && !params.rgdispidNamedArgs) || (params.cArgs && !params.rgvarg))
      throw Error(err::kInvalidCall);
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
      if (params.cArgs != 1 || named != 1 || params.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
        throw Error(err::kWrongArgumentCount);
      object_->set(name, fromComVariant(params.rgvarg[0]));
      return Variant();
    }
    // rgvarg holds the arguments last first: the named ones, then the
    // positional ones.
    PositionalArgs positional;
    // With cArgs 3 and named 1, i visits 2 and then 1, which restores the caller's order and stops
    // before the named argument at 0.
    for (UINT i = params.cArgs; i-- > named;) positional.push_back(fromComVariant(params.rgvarg[i]));
    // Late-bound clients send PROPERTYGET and METHOD together, which counts as a get unless there
    // are named arguments, since get takes none.
    const bool asCall = named > 0 || (flags & DISPATCH_PROPERTYGET) == 0;
    if (!asCall) return object_->get(name, positional);
    // Without a directory there are no parameter names to give positional arguments, so they can
    // only go through get, and named ones beside them are refused.
    if (!positional.empty() && !directory_) {
      if (named) throw Error(err::kNoNamedArgs);
      return object_->get(name, positional);
    }
    NamedArgs arguments;
    std::vector<std::string_view> declared =
        directory_ ? directory_->parameters(member) : std::vector<std::string_view>{};
    // Without a directory, positional is empty by now, so declared[i] stays in range in both
    // cases.
    if (positional.size() > declared.size() && directory_) throw Error(err::kWrongArgumentCount);
    for (size_t i = 0; i < positional.size(); ++i) arguments.emplace_back(std::string(declared[i]), positional[i]);
    // rgdispidNamedArgs[i] names rgvarg[i]; both are walked backwards to undo the reversed order.
    for (UINT i = named; i-- > 0;) {
      std::optional<std::string> argument = argumentName(member, params.rgdispidNamedArgs[i]);
      if (!argument) throw Error(err::kNamedArgNotFound);
      arguments.emplace_back(*argument, fromComVariant(params.rgvarg[i]));
    }
    return object_->call(name, arguments);
  }

  std::optional<size_t> memberNumber(const std::string& name) {
    if (directory_) return directory_->find(name);
    return memberNames_.numberOf(name);
  }
  std::optional<std::string> memberName(size_t member) const {
    if (!directory_) return memberNames_.nameOf(member);
    std::optional<std::string_view> name = directory_->name(member);
    return name ? std::optional<std::string>(std::string(*name)) : std::nullopt;
  }
  std::optional<size_t> argumentNumber(size_t member, const std::string& name) {
    if (!directory_) return argumentNames_.numberOf(name);
    std::vector<std::string_view> declared = directory_->parameters(member);
    for (size_t i = 0; i < declared.size(); ++i)
      if (sameIgnoringAsciiCase(declared[i], name)) return i;
    return std::nullopt;
  }
  std::optional<std::string> argumentName(size_t member, DISPID id) const {
    if (id < 0) return std::nullopt;
    if (!directory_) return argumentNames_.nameOf(static_cast<size_t>(id));
    std::vector<std::string_view> declared = directory_->parameters(member);
    if (static_cast<size_t>(id) >= declared.size()) return std::nullopt;
    return std::string(declared[static_cast<size_t>(id)]);
  }

  ObjectRef object_;
  // Null when the object lists no members. It is initialised from object_, so it must stay
  // declared after it.
  const MemberDirectory* directory_;
  NameNumbers memberNames_;    // objects without a directory
  NameNumbers argumentNames_;  // the same
};

}  // namespace

ComPtr<IDispatch> newDispatchAdapter(ObjectRef object) {
  return ComPtr<IDispatch>::adopt(new DispatchAdapter(std::move(object)));
}

long liveDispatchAdapters() { return liveAdapters.load(); }

void whenNoDispatchAdapterIsLeft(std::function<void()> observer) {
  std::lock_guard<std::mutex> lock(observerLock);
  lastReleaseObserver = std::move(observer);
}

}  // namespace gm::com
