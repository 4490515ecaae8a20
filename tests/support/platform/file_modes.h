// What a test needs of the file permissions and kinds that standard C++
// does not reach: the creation mask, named pipes, and what this process
// may do with a file. Permission bits are given as in 0640.
#pragma once

#include <string>

namespace gm::test {

// The permission bits new files and folders do not get (the umask).
unsigned fileCreationMask();
// Sets it for the whole process; gives the one it replaces.
unsigned setFileCreationMask(unsigned mask);

// Sets the mask for as long as it lives, then puts the old one back (also
// when a test ends early).
class ScopedFileCreationMask {
 public:
  explicit ScopedFileCreationMask(unsigned mask) : previous_(setFileCreationMask(mask)) {}
  ~ScopedFileCreationMask() { setFileCreationMask(previous_); }
  ScopedFileCreationMask(const ScopedFileCreationMask&) = delete;
  ScopedFileCreationMask& operator=(const ScopedFileCreationMask&) = delete;

 private:
  unsigned previous_;
};

// Makes a named pipe (a FIFO): opening it to read waits for a writer.
// False when it cannot be made.
bool makeNamedPipe(const std::string& path, unsigned permissions);

// Makes the existing file hidden as the system hides files: on POSIX its
// name must begin with "." (that alone hides it, and nothing is done); on
// Windows it gets the hidden attribute, a leading "." hiding nothing there.
void hideFile(const std::string& path);

// Whether this process may run the file, or read and write it, by its
// permissions (false also when it is not there).
bool canExecute(const std::string& path);
bool canReadAndWrite(const std::string& path);

}  // namespace gm::test
