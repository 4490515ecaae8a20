// The services of the main window's presenter that desktop tests fake
// alike: the program's folder (a test's own), the settings written to a
// recorder, a file dialog that gives the answer a test sets, a field-length
// dialog that counts its showings, the end of the program counted. The
// window, the UI services, the file system and the spreadsheet back end
// are each test's own choice:
//
//   test::DesktopFakes fakes{dir.path()};
//   frmMain presenter{window, fakes.services(ui, fs, objects)};
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/frm_main.h"
#include "settings/profile.h"

namespace gm::test {

class FakeProcess : public ProcessInfo {
 public:
  std::string folder = "/opt/gridmorph";
  std::string line;
  std::string programFolder() override { return folder; }
  std::string commandLine() override { return line; }
};

class FakeProfile : public settings::ProfileFile {
 public:
  std::vector<std::string> writes;
  int32_t getInt(const std::string&, const std::string&, int32_t d, const std::string&) override { return d; }
  void writeString(const std::string&, const std::string& key, const std::string& value, const std::string&) override {
    writes.push_back(key + "=" + value);
  }
};

class FakeFileDialog : public FileDialog {
 public:
  std::vector<FileDialogRequest> requests;
  std::optional<std::string> answer;
  std::optional<std::string> show(const FileDialogRequest& r) override {
    requests.push_back(r);
    return answer;
  }
};

class FakeDialogHost : public FieldLengthDialogHost {
 public:
  int loads = 0, shows = 0;
  void load() override { ++loads; }
  void showModal() override { ++shows; }
};

class FakeProgram : public ProgramControl {
 public:
  int ends = 0;
  void endProgram() override { ++ends; }
};

struct DesktopFakes {
  explicit DesktopFakes(const std::string& programFolder) { process.folder = programFolder; }

  MainWindowServices services(UiServices& ui, FileSystem& fs, ObjectFactory& objects) {
    return services(ui, fs, objects, dialogHost);
  }
  // With a field-length dialog of the test's own (a toolkit's real one).
  MainWindowServices services(UiServices& ui, FileSystem& fs, ObjectFactory& objects,
                              FieldLengthDialogHost& fieldLengthDialog) {
    return {ui, fs, process, objects, profile, fileDialog, fieldLengthDialog, program};
  }

  FakeProcess process;
  FakeProfile profile;
  FakeFileDialog fileDialog;
  FakeDialogHost dialogHost;
  FakeProgram program;
};

}  // namespace gm::test
