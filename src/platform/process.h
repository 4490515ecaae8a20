// What the program learns about its own process: where it was started
// from, its command line, its current folder, its id and its cores.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gm {

class ProcessInfo {
 public:
  virtual ~ProcessInfo() = default;
  // The folder that holds the program's executable, without a final "/".
  virtual std::string programFolder() = 0;
  // The command-line text: everything after the program's own name.
  virtual std::string commandLine() = 0;
};

// The running process. Here the command line is the program's arguments
// (those after its own name) joined by single blanks, and the program
// folder comes from /proc/self/exe.
class NativeProcessInfo : public ProcessInfo {
 public:
  explicit NativeProcessInfo(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}
  std::string programFolder() override;
  std::string commandLine() override;

 private:
  std::vector<std::string> arguments_;
};

// The process's current folder ("." when it cannot be had).
std::string currentFolder();

unsigned currentProcessId();

// Whether a process with this id runs (one of another user's included).
bool processRunning(unsigned processId);

// Whether the calling thread may run on more than one core (its CPU
// affinity): only then does work split across two threads run side by side.
bool moreThanOneCore();

}  // namespace gm
