// A scripted stand-in for an automation server that records every call.
// Each object knows the path by which it was reached from the application
// ("Workbooks(Int16(1)).Worksheets(Int16(1)).Range(Text("A:A"))"); calls,
// sets and value reads are logged as
//   call <path>.<Member>(<Name>=<value>, ...)
//   set <path>.<Member> = <value>
//   get <path>.<Member>
// Any get of another name gives a further recording object. A line that
// starts with an entry of `failOn` raises that entry's error instead.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/object.h"
#include "base/error.h"

namespace gm::test {

struct AutomationScript {
  std::vector<std::string> trace;
  // Values of property reads by member name (e.g. "Row").
  std::map<std::string, Variant> values;
  // Trace-line prefix → error to raise there.
  std::vector<std::pair<std::string, Error>> failOn;
  // When set, a SaveAs that is not refused writes this text to its FileName,
  // as a real back end leaves a file behind.
  std::optional<std::string> savedBytes;

  void record(const std::string& line) {
    for (const auto& [prefix, error] : failOn) {
      if (line.compare(0, prefix.size(), prefix) == 0) {
        trace.push_back(line + "  -> error " + std::to_string(error.number()));
        throw error;
      }
    }
    trace.push_back(line);
  }

  // The last line of the trace that starts with `prefix`; empty when none.
  std::string lastStartingWith(const std::string& prefix) const {
    for (auto line = trace.rbegin(); line != trace.rend(); ++line)
      if (line->compare(0, prefix.size(), prefix) == 0) return *line;
    return {};
  }
};

class RecordingObject : public Object {
 public:
  RecordingObject(std::shared_ptr<AutomationScript> script, std::string path)
      : script_(std::move(script)), path_(std::move(path)) {}

  Variant get(const std::string& name, const PositionalArgs& args) override {
    std::string member = qualified(name);
    if (!args.empty()) {
      member += "(";
      for (size_t i = 0; i < args.size(); ++i) member += (i ? ", " : "") + args[i].describe();
      member += ")";
    }
    auto value = script_->values.find(name);
    if (value != script_->values.end()) {
      script_->record("get " + member);
      return value->second;
    }
    return Variant(ObjectRef(std::make_shared<RecordingObject>(script_, member)));
  }

  Variant call(const std::string& name, const NamedArgs& args) override {
    std::string line = "call " + qualified(name) + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i].first + "=" + args[i].second.describe();
    script_->record(line + ")");
    if (name == "SaveAs" && script_->savedBytes) {
      for (const auto& [argName, value] : args)
        if (argName == "FileName") std::ofstream(value.text(), std::ios::binary) << *script_->savedBytes;
    }
    return Variant();
  }

  void set(const std::string& name, const Variant& value) override {
    script_->record("set " + qualified(name) + " = " + value.describe());
  }

 private:
  std::string qualified(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }

  std::shared_ptr<AutomationScript> script_;
  std::string path_;
};

// Creates one RecordingObject application per createObject, or raises
// `createError` when set. `created` lists the progIds asked for, each with
// its hints when there were any: "Excel.Application(FileFormat=Int16(51))".
class RecordingFactory : public ObjectFactory {
 public:
  std::shared_ptr<AutomationScript> script = std::make_shared<AutomationScript>();
  std::vector<std::string> created;
  std::optional<Error> createError;

  using ObjectFactory::createObject;
  ObjectRef createObject(const std::string& progId, const NamedArgs& hints) override {
    std::string entry = progId;
    if (!hints.empty()) {
      entry += "(";
      for (size_t i = 0; i < hints.size(); ++i)
        entry += (i ? ", " : "") + hints[i].first + "=" + hints[i].second.describe();
      entry += ")";
    }
    created.push_back(entry);
    if (createError) throw *createError;
    return std::make_shared<RecordingObject>(script, "");
  }
};

}  // namespace gm::test
