/*
 * Joins the failure text as Japanese lines separated by CR LF: what happened, the path, and why.
 */
#include "engine/open_failure_text.h"

#include "common/path_parts.h"

namespace gm::engine {

std::string openFailureText(const std::string& path, bool recoveryCopy, const OpenOutcome& outcome) {
  const bool noProgram = outcome.status == OpenOutcome::Status::kNoProgram;
  std::string text = recoveryCopy ? "ブックの控えを保存しましたが、" : "ブックを保存しましたが、";
  text += noProgram ? "開くプログラムが見つかりません。" : "開けませんでした。";
  text += "\r\n" + nativePath(path) + "\r\n";
  // outcome.reason is rendered only here; the no-program case words its reason from the path's
  // extension, dot included.
  if (!noProgram) return text + render(outcome.reason, Language::Japanese);
  size_t dot = extensionDotOf(path);
  return text + (dot == std::string::npos ? std::string("この種類のファイル") : path.substr(dot) + " ファイル") +
         "を開くプログラムが設定されていません。";
}

}  // namespace gm::engine
