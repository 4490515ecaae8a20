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

// The running process. On POSIX the command line is the program's
// arguments (those after its own name) joined by single blanks, and the
// program folder comes from /proc/self/exe. On Windows the command line is
// the text after the program's name in GetCommandLineW(), as the user typed
// it (quotes included; `arguments` is not used), and the program folder
// comes from GetModuleFileNameW().
class NativeProcessInfo : public ProcessInfo {
 public:
  explicit NativeProcessInfo(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}
  std::string programFolder() override;
  std::string commandLine() override;

 private:
  std::vector<std::string> arguments_;
};

// The program's arguments after its own name, in UTF-8: on POSIX argv[1]
// to argv[argc - 1]; on Windows, where argv is in the ANSI code page and
// loses every character outside it, the command line of GetCommandLineW()
// split by the C runtime's rules (platform/command_line.h).
std::vector<std::string> programArguments(int argc, char** argv);

// The process's current folder ("." when it cannot be had).
std::string currentFolder();

unsigned currentProcessId();

// The machine's own name (its host name), empty when it has none.
std::string machineName();

// Whether a process with this id runs (one of another user's included).
bool processRunning(unsigned processId);

// Whether the calling thread may run on more than one core (its CPU
// affinity): only then does work split across two threads run side by side.
bool moreThanOneCore();

// How many cores the calling thread may run on (at least 1).
unsigned usableCores();

}  // namespace gm
