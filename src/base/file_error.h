// A file operation's failure as the file system reports it
// (platform/file_system.h): the file error a user reads (base/error.h:
// fileError, or readError for a file that was to be read), with the
// system's own error number, an errno value, kept beside it for the few
// callers that word their own message (the import answers as Excel does)
// or act on the cause (a name already taken is tried again with another).
#pragma once

#include <string>

#include "base/error.h"

namespace gm {

class FileError : public Error {
 public:
  // fileError(cause, what): the operation on `what` failed.
  static FileError of(int cause, const std::string& what);
  // readError(cause, what): `what` could not be read.
  static FileError ofReading(int cause, const std::string& what);

  int cause() const { return cause_; }

 private:
  FileError(Error reported, int cause) : Error(std::move(reported)), cause_(cause) {}

  int cause_;
};

}  // namespace gm
