// How COM results become the errors an automation client reports, and back:
// a failed IDispatch call gives a BASIC error number and description as
// Windows clients (VBA, VB6, VBScript) show them, so that the export's
// reports read the same with Excel as with the built-in engine.
//
//   DISP_E_MEMBERNOTFOUND, DISP_E_UNKNOWNNAME  438   DISP_E_TYPEMISMATCH    13
//   DISP_E_PARAMNOTFOUND                      448   DISP_E_BADPARAMCOUNT  450
//   DISP_E_PARAMNOTOPTIONAL                   449   DISP_E_OVERFLOW         6
//   DISP_E_EXCEPTION: EXCEPINFO's wCode, or the low word of an scode of
//   FACILITY_CONTROL (0x800A03EC is Excel's 1004), with its description
//   anything else: the HRESULT itself (negative), "オートメーション エラーです。"
//
// Plain C++ (the HRESULT values are written out here), so that the table is
// tested on every system.
#pragma once

#include <cstdint>
#include <string>

#include "base/error.h"

namespace gm::com {

// The results the mapping knows, as winerror.h defines them.
namespace result {
inline constexpr int32_t kNotImplemented = static_cast<int32_t>(0x80004001);   // E_NOTIMPL
inline constexpr int32_t kNoInterface = static_cast<int32_t>(0x80004002);      // E_NOINTERFACE
inline constexpr int32_t kUnexpected = static_cast<int32_t>(0x8000FFFF);       // E_UNEXPECTED
inline constexpr int32_t kAccessDenied = static_cast<int32_t>(0x80070005);     // E_ACCESSDENIED
inline constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000E);      // E_OUTOFMEMORY
inline constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057);  // E_INVALIDARG
inline constexpr int32_t kMemberNotFound = static_cast<int32_t>(0x80020003);
inline constexpr int32_t kParamNotFound = static_cast<int32_t>(0x80020004);
inline constexpr int32_t kTypeMismatch = static_cast<int32_t>(0x80020005);
inline constexpr int32_t kUnknownName = static_cast<int32_t>(0x80020006);
inline constexpr int32_t kNoNamedArgs = static_cast<int32_t>(0x80020007);
inline constexpr int32_t kBadVarType = static_cast<int32_t>(0x80020008);
inline constexpr int32_t kException = static_cast<int32_t>(0x80020009);
inline constexpr int32_t kOverflow = static_cast<int32_t>(0x8002000A);
inline constexpr int32_t kBadIndex = static_cast<int32_t>(0x8002000B);
inline constexpr int32_t kUnknownLcid = static_cast<int32_t>(0x8002000C);
inline constexpr int32_t kArrayIsLocked = static_cast<int32_t>(0x8002000D);
inline constexpr int32_t kBadParamCount = static_cast<int32_t>(0x8002000E);
inline constexpr int32_t kParamNotOptional = static_cast<int32_t>(0x8002000F);
inline constexpr int32_t kNotACollection = static_cast<int32_t>(0x80020011);
inline constexpr int32_t kDivByZero = static_cast<int32_t>(0x80020012);
inline constexpr int32_t kFail = static_cast<int32_t>(0x80004005);  // E_FAIL
// FACILITY_CONTROL: the facility of errors that carry a BASIC number.
inline constexpr int32_t kControlFacilityBase = static_cast<int32_t>(0x800A0000);
}  // namespace result

// The error for a failed call's result (not DISP_E_EXCEPTION: see
// errorFromException). `systemText` is the system's message for the code,
// added to the description of codes without a number of their own.
Error errorFromResult(int32_t hresult, const std::string& systemText = {});

// The error a server raised (DISP_E_EXCEPTION), from its EXCEPINFO: `code`
// (wCode) or `scode`, one of them set, and its description, which the
// standard one for the number replaces when it is empty.
Error errorFromException(uint16_t code, int32_t scode, const std::string& description,
                         const std::string& systemText = {});

// CLSIDFromProgID or CoCreateInstance failed: 429, as clients report every
// failure to create an object, except running out of memory (7).
Error creationError(int32_t hresult);

// The other way, for a server: how an Error goes back to its client. The
// numbers with a DISP_E code of their own return it, as Excel does (a
// missing required argument is not an exception), when the description is
// the standard one that the client will give it again; any other error is
// DISP_E_EXCEPTION with `scode` and `description` for the EXCEPINFO.
struct ServerFailure {
  int32_t result = 0;
  int32_t scode = 0;        // DISP_E_EXCEPTION only
  std::string description;  // DISP_E_EXCEPTION only
};
ServerFailure serverFailure(const Error& error);

}  // namespace gm::com
