/*
 * Builds a FileError from one errno value, which both chooses the reported error and is kept as
 * cause().
 */
#include "base/file_error.h"

namespace gm {

FileError FileError::of(int cause, const std::string& what) { return FileError(fileError(cause, what), cause); }

// Only the wording for a refused permission differs from of(); number() and cause() come out the
// same for the same errno value.
FileError FileError::ofReading(int cause, const std::string& what) { return FileError(readError(cause, what), cause); }

}  // namespace gm
