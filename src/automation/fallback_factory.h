// Which spreadsheet program answers: the preferred factory when it can
// create the object, else the fallback. On Windows the desktop program
// prefers Excel through COM and falls back to the built-in engine:
//
//   std::unique_ptr<ObjectFactory> excel = installedExcel();
//   FallbackFactory objects(*excel, engineRegistry);
//   ... TextToExcel({ui, objects}, ...);
//   if (objects.lastAnswer() == FallbackFactory::Answer::Fallback) ...  // the engine converted
//
// Only "cannot create" (429) falls back: any other failure of the preferred
// factory is the user's to see, as it is with Excel alone.
#pragma once

#include "automation/object.h"

namespace gm {

class FallbackFactory : public ObjectFactory {
 public:
  enum class Answer { None, Preferred, Fallback };

  FallbackFactory(ObjectFactory& preferred, ObjectFactory& fallback) : preferred_(preferred), fallback_(fallback) {}
  using ObjectFactory::createObject;
  ObjectRef createObject(const std::string& progId, const NamedArgs& hints) override;
  // Which factory made the last object (None before the first, or when
  // both failed).
  Answer lastAnswer() const { return lastAnswer_; }

 private:
  ObjectFactory& preferred_;
  ObjectFactory& fallback_;
  Answer lastAnswer_ = Answer::None;
};

}  // namespace gm
