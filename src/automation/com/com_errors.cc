/*
 * Translates between COM result codes and BASIC error numbers without keeping any state. On the
 * client side numberOf looks for a number, and a code that has none becomes an automation error
 * carrying the code itself. On the server side serverFailure chooses between a bare result code
 * and an exception with an scode and text.
 */
#include "automation/com/com_errors.h"

namespace gm::com {
namespace {

// The result codes that clients report under a number of their own.
struct NumberedResult {
  int32_t hresult;
  int32_t number;
};
// Two codes share kUnknownMember, so this is not one to one. serverFailure keeps its own shorter
// list, and a pair added here is not returned as a bare code until it is added there too.
constexpr NumberedResult kNumberedResults[] = {
    {result::kMemberNotFound, err::kUnknownMember},
    {result::kUnknownName, err::kUnknownMember},
    {result::kParamNotFound, err::kNamedArgNotFound},
    {result::kParamNotOptional, err::kArgNotOptional},
    {result::kTypeMismatch, err::kTypeMismatch},
    {result::kBadParamCount, err::kWrongArgumentCount},
    {result::kOverflow, err::kOverflow},
    {result::kBadIndex, err::kSubscriptOutOfRange},
    {result::kNoNamedArgs, err::kNoNamedArgs},
    {result::kBadVarType, err::kUnsupportedAutomationType},
    {result::kUnknownLcid, err::kLocaleNotSupported},
    {result::kArrayIsLocked, err::kArrayLocked},
    {result::kNotACollection, err::kNotACollection},
    {result::kDivByZero, err::kDivisionByZero},
    {result::kOutOfMemory, err::kOutOfMemory},
    {result::kInvalidArgument, err::kInvalidCall},
    {result::kNotImplemented, err::kActionNotSupported},
    {result::kNoInterface, err::kNoAutomation},
    {result::kAccessDenied, err::kPermissionDenied},
};

bool isControlFacility(int32_t hresult) {
  return (static_cast<uint32_t>(hresult) & 0xFFFF0000u) == static_cast<uint32_t>(result::kControlFacilityBase);
}

// The number a client gives the code, or 0 when it has none.
int32_t numberOf(int32_t hresult) {
  // 0x800A03EC has the low word 0x03EC, so it gives 1004. A zero low word gives 0, which callers
  // read as no number.
  if (isControlFacility(hresult)) return static_cast<int32_t>(static_cast<uint32_t>(hresult) & 0xFFFFu);
  for (const NumberedResult& r : kNumberedResults)
    if (r.hresult == hresult) return r.number;
  return 0;
}

// The standard description, and on the line after it what the system says
// of the code (in its own words).
Error automationError(int32_t hresult, const std::string& systemText) {
  Message message(MessageId::kAutomationError);
  if (!systemText.empty()) message = lineAfterLine(message, Message::verbatim(systemText));
  return Error(hresult, message);
}

}  // namespace

Error errorFromResult(int32_t hresult, const std::string& systemText) {
  if (int32_t number = numberOf(hresult)) return Error(number);
  return automationError(hresult, systemText);
}

Error errorFromException(uint16_t code, int32_t scode, const std::string& description, const std::string& systemText) {
  // A nonzero code wins, and scode is then ignored.
  int32_t number = code != 0 ? code : numberOf(scode);
  if (number == 0) {
    // With neither value set, kFail keeps the error from carrying number 0.
    if (scode == 0) scode = result::kFail;
    return description.empty() ? automationError(scode, systemText) : Error(scode, description);
  }
  return description.empty() ? Error(number) : Error(number, description);
}

Error creationError(int32_t hresult) {
  return Error(hresult == result::kOutOfMemory ? err::kOutOfMemory : err::kCannotCreateObject);
}

ServerFailure serverFailure(const Error& error) {
  const int32_t n = error.number();
  // The reverse of the table, for the numbers Excel returns as codes.
  constexpr NumberedResult kAsCodes[] = {
      {result::kMemberNotFound, err::kUnknownMember},     {result::kParamNotFound, err::kNamedArgNotFound},
      {result::kParamNotOptional, err::kArgNotOptional},  {result::kTypeMismatch, err::kTypeMismatch},
      {result::kBadParamCount, err::kWrongArgumentCount}, {result::kOverflow, err::kOverflow},
      {result::kOutOfMemory, err::kOutOfMemory},
  };
  // Error 13 with wording of its own fails this test and leaves as an exception with scode
  // 0x800A000D, so its text survives.
  for (const NumberedResult& r : kAsCodes)
    if (r.number == n && error.description() == standardDescription(n)) return {r.hresult, 0, {}};
  // 1004 becomes 0x800A03EC, which numberOf turns back into 1004. A negative number is passed on
  // as the code itself; 0 and anything above 0xFFFF, which the low word cannot hold, become kFail.
  int32_t scode = n > 0 && n <= 0xFFFF ? result::kControlFacilityBase | n : n < 0 ? n : result::kFail;
  return {result::kException, scode, error.description()};
}

}  // namespace gm::com
