#include "base/error.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace gm {

Error::Error(int32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

Error::Error(int32_t number) : Error(number, standardDescription(number)) {}

std::string standardDescription(int32_t number) {
  switch (number) {
    case err::kInvalidCall: return "プロシージャの呼び出し、または引数が不正です。";
    case err::kOverflow: return "オーバーフローしました。";
    case err::kSubscriptOutOfRange: return "インデックスが有効範囲にありません。";
    case err::kArrayLocked: return "配列は固定されているか、または一時的にロックされています。";
    case err::kDivisionByZero: return "0 で除算しました。";
    case err::kUserInterrupt: return "ユーザーによる割り込みが発生しました。";
    case err::kOutOfMemory: return "メモリが不足しています。";
    case err::kInternalError: return "内部エラーです。";
    case err::kTypeMismatch: return "型が一致しません。";
    case err::kFileNotFound: return "ファイルが見つかりません。";
    case err::kFileAlreadyExists: return "既に同名のファイルが存在しています。";
    case err::kDiskFull: return "ディスクの空き容量が不足しています。";
    case err::kPermissionDenied: return "書き込みできません。";
    case err::kPathFileAccess: return "パス名が無効です。";
    case err::kPathNotFound: return "パスが見つかりません。";
    case err::kCannotCreateObject: return "ActiveX コンポーネントはオブジェクトを作成できません。";
    case err::kNoAutomation: return "クラスはオートメーションまたは予期されたインターフェイスをサポートしていません。";
    case err::kUnknownMember: return "オブジェクトは、このプロパティまたはメソッドをサポートしていません。";
    case err::kAutomationError: return "オートメーション エラーです。";
    case err::kActionNotSupported: return "オブジェクトはこの動作をサポートしていません。";
    case err::kNoNamedArgs: return "オブジェクトは名前付き引数をサポートしていません。";
    case err::kLocaleNotSupported: return "オブジェクトは現在の地域別設定をサポートしていません。";
    case err::kNamedArgNotFound: return "名前付き引数が見つかりません。";
    case err::kArgNotOptional: return "引数は省略できません。";
    case err::kWrongArgumentCount: return "引数の数が一致していないか、不正なプロパティを指定しています。";
    case err::kNotACollection:
      return "Property Let プロシージャが定義されておらず、Property Get プロシージャからオブジェクトが返されませんでした。";
    case err::kUnsupportedAutomationType:
      return "変数が Visual Basic でサポートされていないオートメーションの型を使用しています。";
    case err::kApplicationDefined: return "アプリケーション定義またはオブジェクト定義のエラーです。";
    default: return "アプリケーション定義またはオブジェクト定義のエラーです。";
  }
}

Error currentFailure() {
  try {
    throw;
  } catch (const Error& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return Error(err::kOutOfMemory);
  } catch (const std::exception& e) {
    return Error(err::kInternalError, standardDescription(err::kInternalError) + " (" + e.what() + ")");
  } catch (...) {
    return Error(err::kInternalError);
  }
}

namespace {

int32_t fileErrorNumber(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR: return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return err::kPermissionDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return err::kDiskFull;
    case EEXIST: return err::kFileAlreadyExists;
    default: return err::kPathFileAccess;
  }
}

Error withCause(int32_t number, std::string description, int errnoValue, const std::string& what) {
  if (!what.empty()) description += " (" + what + ": " + std::strerror(errnoValue) + ")";
  return Error(number, description);
}

}  // namespace

Error fileError(int errnoValue, const std::string& what) {
  int32_t number = fileErrorNumber(errnoValue);
  return withCause(number, standardDescription(number), errnoValue, what);
}

Error readError(int errnoValue, const std::string& what) {
  int32_t number = fileErrorNumber(errnoValue);
  std::string description =
      number == err::kPermissionDenied ? "ファイルを読み込めません。" : standardDescription(number);
  return withCause(number, description, errnoValue, what);
}

}  // namespace gm
