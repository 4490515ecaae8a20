// The process's standard streams, where a program needs more of them than
// the C++ streams give: whether standard error is a terminal (a progress
// line that redraws itself belongs there and never in a file or a pipe),
// whether standard output is one (binary data does not belong there),
// and reading standard input in a way that a termination request ends the
// wait for it.
#pragma once

#include <cstddef>

namespace gm {

// Whether standard error is a terminal the user watches. Never throws.
bool standardErrorIsTerminal();
// Whether standard output is a terminal (a console on Windows). Never throws.
bool standardOutputIsTerminal();

// From now on a write to a pipe whose reader has gone (`| head`) fails
// with EPIPE instead of ending the process without a word, so that the
// program can say so, clean up and end with its own code. Programs it
// starts get the usual handling. (On Windows such a write fails anyway.)
void failWritesToBrokenPipes();

// Reads up to `capacity` bytes of standard input; 0 at its end. While it
// waits for input (a pipe, a terminal), a termination request
// (platform/termination.h) ends the wait with gm::Error 18; a read that
// fails throws the file error (base/file_error.h, a read error).
size_t readStandardInput(char* buffer, size_t capacity);

}  // namespace gm
