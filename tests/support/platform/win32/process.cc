// runProcess on Windows: CreateProcessW with the arguments quoted as the C
// runtime splits them again, inside a job object so that the deadline ends
// the program and everything it started; the two outputs are read through
// pipes by a thread each. BackgroundProcess: the same start, its outputs
// into a file, the job ended by stop().
#include "support/platform/process.h"

#include <windows.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/win32/wide_text.h"

namespace gm::test {
namespace {

// One argument in the form the C runtime turns back into it
// (platform/command_line.h): quoted when it is empty or holds a blank, a
// tab or a double quote; backslashes doubled only where a quote follows.
std::wstring quoted(const std::string& argument) {
  std::wstring arg = win32::widen(argument);
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  for (size_t i = 0;; ++i) {
    size_t backslashes = 0;
    while (i < arg.size() && arg[i] == L'\\') ++backslashes, ++i;
    if (i == arg.size()) {
      out.append(backslashes * 2, L'\\');
      break;
    }
    if (arg[i] == L'"')
      out.append(backslashes * 2 + 1, L'\\');
    else
      out.append(backslashes, L'\\');
    out += arg[i];
  }
  return out + L"\"";
}

// The environment block: this process's variables, then `extra`
// ("NAME=value"), each of which replaces a variable of the same name.
std::wstring environmentWith(const std::vector<std::string>& extra) {
  std::vector<std::wstring> added;
  for (const std::string& e : extra) added.push_back(win32::widen(e));
  auto nameOf = [](const std::wstring& entry) { return entry.substr(0, entry.find(L'=', 1)); };
  std::wstring block;
  wchar_t* strings = ::GetEnvironmentStringsW();
  for (const wchar_t* p = strings; p && *p; p += wcslen(p) + 1) {
    std::wstring entry = p;
    bool replaced = false;
    for (const std::wstring& a : added) replaced |= _wcsicmp(nameOf(a).c_str(), nameOf(entry).c_str()) == 0;
    if (!replaced) block += entry + L'\0';
  }
  if (strings) ::FreeEnvironmentStringsW(strings);
  for (const std::wstring& a : added) block += a + L'\0';
  return block + L'\0';
}

// A program started in a job of its own, which ends it and everything it
// starts once the job is closed or terminated. The program gets `in`,
// `out` and `err` as its standard handles and inherits nothing else, so
// that a program of another test running at the same time never holds this
// one's pipes or files open. An empty `environment` is this process's.
// Both handles are null when it could not be started.
struct JobProcess {
  HANDLE process = nullptr;
  HANDLE job = nullptr;
};

JobProcess startInJob(const std::vector<std::string>& args, HANDLE in, HANDLE out, HANDLE err,
                      std::wstring environment) {
  HANDLE handles[] = {in, out, err};
  const size_t inherited = out == err ? 2 : 3;  // the list may not name a handle twice
  SIZE_T size = 0;
  ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<unsigned char> attributes(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  ::InitializeProcThreadAttributeList(list, 1, 0, &size);
  ::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles, inherited * sizeof(HANDLE), nullptr,
                              nullptr);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = in;
  startup.StartupInfo.hStdOutput = out;
  startup.StartupInfo.hStdError = err;

  std::wstring commandLine;
  for (const std::string& a : args) commandLine += (commandLine.empty() ? L"" : L" ") + quoted(a);
  HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

  PROCESS_INFORMATION process{};
  DWORD flags = EXTENDED_STARTUPINFO_PRESENT | CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT;
  bool started =
      ::CreateProcessW(win32::widen(args[0]).c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags,
                       environment.empty() ? nullptr : environment.data(), nullptr, &startup.StartupInfo, &process);
  ::DeleteProcThreadAttributeList(list);
  if (!started) {
    ::CloseHandle(job);
    return {};
  }
  ::AssignProcessToJobObject(job, process.hProcess);
  ::ResumeThread(process.hThread);
  ::CloseHandle(process.hThread);
  return {process.hProcess, job};
}

std::future<void> readAll(HANDLE pipe, std::string& into) {
  return std::async(std::launch::async, [pipe, &into] {
    char buffer[65536];
    DWORD n = 0;
    while (::ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) into.append(buffer, n);
    ::CloseHandle(pipe);
  });
}

// Delivers the console event of `signal` (2 Ctrl-C, 15 Ctrl-Break, 1 the
// console closed) the way the console itself does: a thread started in the
// program at kernel32's CtrlRoutine, which runs its handlers. (kernel32 lies
// at the same address in every process; GenerateConsoleCtrlEvent would need
// a console shared with the program, which a test run need not have.) Any
// other signal has no console event: the program is ended.
void interrupt(HANDLE process, int signal, ProcessResult& result) {
  DWORD event = signal == 2 ? CTRL_C_EVENT : signal == 15 ? CTRL_BREAK_EVENT : signal == 1 ? CTRL_CLOSE_EVENT : ~0u;
  auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
  if (event != ~0u && routine) {
    HANDLE thread =
        ::CreateRemoteThread(process, nullptr, 0, routine, reinterpret_cast<void*>(uintptr_t{event}), 0, nullptr);
    if (thread) {
      ::CloseHandle(thread);
      return;
    }
  }
  ::TerminateProcess(process, 128 + static_cast<UINT>(signal));
  result.killedBy = signal;
}

}  // namespace

unsigned aRunningProcessId() { return ::GetCurrentProcessId(); }

ProcessResult runProcess(const std::vector<std::string>& args, int timeoutSeconds, const std::vector<std::string>& env,
                         Interruption interruption) {
  ProcessResult result;
  if (args.empty()) return result;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!::CreatePipe(&outRead, &outWrite, &inherited, 0)) return result;
  if (!::CreatePipe(&errRead, &errWrite, &inherited, 0)) {
    ::CloseHandle(outRead);
    ::CloseHandle(outWrite);
    return result;
  }
  ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  HANDLE input =
      ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);

  JobProcess child = startInJob(args, input, outWrite, errWrite, env.empty() ? std::wstring() : environmentWith(env));
  ::CloseHandle(input);
  ::CloseHandle(outWrite);
  ::CloseHandle(errWrite);
  std::future<void> out = readAll(outRead, result.output);
  std::future<void> err = readAll(errRead, result.errors);
  if (!child.process) {
    out.wait();
    err.wait();
    result.exitCode = 127;  // as the shell reports a program it cannot start
    return result;
  }

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::seconds(timeoutSeconds);
  auto millisecondsUntil = [](Clock::time_point t) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
    return static_cast<DWORD>(left > 0 ? left : 0);
  };
  if (interruption.signal != 0) {
    const auto at = start + std::chrono::milliseconds(interruption.afterMilliseconds);
    bool running = ::WaitForSingleObject(child.process, millisecondsUntil(std::min(at, deadline))) == WAIT_TIMEOUT;
    const std::wstring awaited = win32::widen(interruption.oncePathExists);
    while (running && !awaited.empty() && ::GetFileAttributesW(awaited.c_str()) == INVALID_FILE_ATTRIBUTES &&
           Clock::now() < deadline)
      running = ::WaitForSingleObject(child.process, 2) == WAIT_TIMEOUT;
    if (running && Clock::now() < deadline) interrupt(child.process, interruption.signal, result);
  }
  // After the program ends its outputs close, unless something it started
  // holds them: that is ended at the deadline all the same.
  bool ended = ::WaitForSingleObject(child.process, millisecondsUntil(deadline)) == WAIT_OBJECT_0;
  ended = ended && out.wait_until(deadline) == std::future_status::ready &&
          err.wait_until(deadline) == std::future_status::ready;
  if (!ended) {
    result.timedOut = true;
    ::TerminateJobObject(child.job, 1);
  }
  out.wait();
  err.wait();
  DWORD code = 0;
  if (!result.timedOut && !result.killedBy && ::GetExitCodeProcess(child.process, &code))
    result.exitCode = static_cast<int>(code);
  ::CloseHandle(child.process);
  ::CloseHandle(child.job);
  return result;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& args, const std::string& logFile) {
  if (args.empty()) return;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE log = ::CreateFileW(win32::widen(logFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return;
  HANDLE input =
      ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
  JobProcess child = startInJob(args, input, log, log, {});
  ::CloseHandle(input);
  ::CloseHandle(log);
  if (!child.process) return;
  process_ = reinterpret_cast<std::intptr_t>(child.process);
  job_ = reinterpret_cast<std::intptr_t>(child.job);
}

bool BackgroundProcess::running() const {
  return process_ != kNone && ::WaitForSingleObject(reinterpret_cast<HANDLE>(process_), 0) == WAIT_TIMEOUT;
}

void BackgroundProcess::stop() {
  if (process_ == kNone) return;
  ::TerminateJobObject(reinterpret_cast<HANDLE>(job_), 1);
  ::WaitForSingleObject(reinterpret_cast<HANDLE>(process_), INFINITE);
  ::CloseHandle(reinterpret_cast<HANDLE>(process_));
  ::CloseHandle(reinterpret_cast<HANDLE>(job_));
  process_ = job_ = kNone;
}

}  // namespace gm::test
