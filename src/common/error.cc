#include "common/error.h"

#include <cerrno>
#include <cstring>

namespace gm {

// The base class is initialized first, so it has copied the text before the member moves it away.
Error::Error(int32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

Error::Error(int32_t number) : Error(number, standardDescription(number)) {}

std::string standardDescription(int32_t number) {
  switch (number) {
    case err::kOverflow: return "オーバーフローしました。";
    case err::kSubscriptOutOfRange: return "インデックスが有効範囲にありません。";
    case err::kUserInterrupt: return "ユーザーによる割り込みが発生しました。";
    case err::kTypeMismatch: return "型が一致しません。";
    case err::kFileNotFound: return "ファイルが見つかりません。";
    case err::kFileAlreadyExists: return "既に同名のファイルが存在しています。";
    case err::kDiskFull: return "ディスクの空き容量が不足しています。";
    case err::kPermissionDenied: return "書き込みできません。";
    case err::kPathFileAccess: return "パス名が無効です。";
    case err::kPathNotFound: return "パスが見つかりません。";
    case err::kCannotCreateObject: return "ActiveX コンポーネントはオブジェクトを作成できません。";
    case err::kUnknownMember:
      return "オブジェクトは、このプロパティまたはメソッドをサポートしていません。";
    case err::kNamedArgNotFound: return "名前付き引数が見つかりません。";
    case err::kArgNotOptional: return "引数は省略できません。";
    case err::kApplicationDefined:
      return "アプリケーション定義またはオブジェクト定義のエラーです。";
    default: return "アプリケーション定義またはオブジェクト定義のエラーです。";
  }
}

Error fileError(int errnoValue, const std::string& what) {
  int32_t number;
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR: number = err::kPathNotFound; break;
    case EACCES:
    case EPERM:
    case EROFS: number = err::kPermissionDenied; break;
    case ENOSPC:
#ifdef EDQUOT  // Windows has no quotas of its own errno (a full quota is ENOSPC there)
    case EDQUOT:
#endif
      number = err::kDiskFull;
      break;
    case EEXIST: number = err::kFileAlreadyExists; break;
    default: number = err::kPathFileAccess; break;
  }
  std::string description = standardDescription(number);
  if (!what.empty()) description += " (" + what + ": " + std::strerror(errnoValue) + ")";
  return Error(number, description);
}

}  // namespace gm
