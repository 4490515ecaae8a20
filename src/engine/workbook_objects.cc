/*
 * Answers the calls made on the Workbooks collection and on a workbook. Each members() table ties
 * a member's name and parameters to a handler, which reads its arguments by position in that
 * parameter list. The handlers keep no workbook of their own: both classes share one EngineState,
 * whose book decides what count, the lookups and SaveAs find. OpenText passes that state on to
 * engine::openText, and item and worksheets hand out new objects on the same state.
 */
#include "engine/workbook_objects.h"

#include "base/error.h"
#include "common/ascii_case.h"
#include "engine/open_text.h"
#include "engine/save_as.h"
#include "engine/sheet_objects.h"

namespace gm::engine {

const MemberTable<WorkbooksObject>& WorkbooksObject::members() {
  static const MemberTable<WorkbooksObject> table{
      {"Count", {}, &WorkbooksObject::count},
      {"Item", {{"Index", true}}, &WorkbooksObject::itemMember},
      {"OpenText",
       {{"Filename", true}, {"DataType"}, {"TextQualifier"}, {"Comma"}, {"Tab"}, {"FieldInfo"}},
       &WorkbooksObject::openText},
  };
  return table;
}

// Static and given the state, so it can be called without a WorkbooksObject; itemMember goes
// through it too. With no book open every index ends in the subscript error.
Variant WorkbooksObject::item(const std::shared_ptr<EngineState>& state, const Variant& index) {
  bool found = false;
  if (index.kind() == VariantKind::Text) {
    found = state->book && sameIgnoringAsciiCase(index.text(), state->book->name());
  } else {
    // The book is tested first, so without one the index is not even converted to a number.
    found = state->book && asInteger(index) == 1;
  }
  if (!found) throw Error(err::kSubscriptOutOfRange);
  return Variant(ObjectRef(std::make_shared<WorkbookObject>(state)));
}

Variant WorkbooksObject::count(const Arguments&) { return Variant(int32_t{state_->book ? 1 : 0}); }

Variant WorkbooksObject::itemMember(const Arguments& args) { return item(state_, args.required(0)); }

Variant WorkbooksObject::openText(const Arguments& args) {
  OpenTextRequest request;
  request.fileName = asText(args.required(0));
  // An argument left out leaves the request's own default standing.
  if (const Variant* v = args.find(1)) request.dataType = asInteger(*v);
  if (const Variant* v = args.find(2)) request.textQualifier = asInteger(*v);
  if (const Variant* v = args.find(3)) request.comma = asBoolean(*v);
  if (const Variant* v = args.find(4)) request.tab = asBoolean(*v);
  // Only a pointer into args, good no longer than this call; null when FieldInfo is left out.
  request.fieldInfo = args.find(5);
  // The qualifier is needed: plain openText would name this member function.
  engine::openText(*state_, request);
  return Variant();
}

const MemberTable<WorkbookObject>& WorkbookObject::members() {
  static const MemberTable<WorkbookObject> table{
      {"Worksheets", {{"Index"}}, &WorkbookObject::worksheets},
      {"Name", {}, &WorkbookObject::name},
      {"SaveAs", {{"Filename", true}, {"FileFormat"}}, &WorkbookObject::saveAs},
  };
  return table;
}

Variant WorkbookObject::worksheets(const Arguments& args) {
  Book& book = state_->requireBook("Worksheets");
  const Variant* index = args.find(0);
  // The collection itself is not modelled; Worksheets without an index is
  // not used by any client of the engine.
  if (!index) throw Error(err::kArgNotOptional);
  // A text index is compared only with the sheet's name, so the text "1" does not mean the first
  // sheet unless the sheet is called that.
  bool found = index->kind() == VariantKind::Text ? sameIgnoringAsciiCase(index->text(), book.sheet().name)
                                                  : asInteger(*index) == 1;
  if (!found) throw Error(err::kSubscriptOutOfRange);
  return Variant(ObjectRef(std::make_shared<WorksheetObject>(state_)));
}

Variant WorkbookObject::name(const Arguments&) { return Variant(state_->requireBook("Name").name()); }

Variant WorkbookObject::saveAs(const Arguments& args) {
  const std::string& fileName = asText(args.required(0));
  // Left out, the format is the one the application was created for.
  int32_t fileFormat = state_->format == BookFormat::kXlsx ? kXlOpenXMLWorkbook : kXlWorkbookNormal;
  if (const Variant* v = args.find(1)) fileFormat = asInteger(*v);
  saveBookAs(*state_, fileName, fileFormat);
  // Reached only when saveBookAs returns; a save that throws gives the caller no value.
  return Variant(true);
}

}  // namespace gm::engine
