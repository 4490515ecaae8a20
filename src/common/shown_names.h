// The name the user knows a file by, for the files the program works on
// under another name: while a conversion runs, its working copy stands for
// the input file in every message ("list.csv", not "list.txt").
//
//   ShownAs scope(workingCopy, inputPath);   // for the conversion
//   shownPathOf(workingCopy)  → inputPath
//   shownPathOf(anythingElse) → anythingElse
#pragma once

#include <string>

namespace gm {

class ShownAs {
 public:
  ShownAs(std::string path, std::string shown);
  ~ShownAs();
  ShownAs(const ShownAs&) = delete;
  ShownAs& operator=(const ShownAs&) = delete;

 private:
  std::string path_;
};

// `path` as the user knows it. Thread-safe.
std::string shownPathOf(const std::string& path);

}  // namespace gm
