/*
 * Builds, as strings, the parts of an .xlsx package that hold no cells: content types,
 * relationships, document properties, workbook and styles. workbookParts calls one builder for
 * each of them and pairs its text with its path. The builders share no state and can run in any
 * order, but their output must agree: the sheet at index i is number i + 1 in its part name, its
 * sheetId and its relationship id. Sheet names are escaped for XML wherever they are written, and
 * quotedSheetName first puts them into the form a formula needs.
 */
#include "xlsx/workbook_parts.h"

#include <algorithm>

#include "model/default_font.h"
#include "xlsx/cell_names.h"
#include "xlsx/xml_text.h"

namespace gm::xlsx {
namespace {

using model::Workbook;

// ASCII only and independent of the locale: the bytes of a multi-byte UTF-8 character are neither
// letters nor digits here, so a name that holds one ends up quoted.
bool asciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool asciiDigit(char c) { return c >= '0' && c <= '9'; }
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "A1" to "XFD1048576" in either case: up to three letters, then digits.
bool looksLikeA1(const std::string& name) {
  size_t letters = 0;
  while (letters < name.size() && asciiLetter(name[letters])) ++letters;
  // At least one digit must follow the letters: "AB12" passes, "ABC" and "ABCD1" do not. The
  // column and row limits are not checked, so "XFE1" passes too, which only means that it gets
  // quoted.
  if (letters == 0 || letters > 3 || letters == name.size()) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(letters), name.end(), asciiDigit);
}

// What Excel would read as the start of an R1C1 reference: R or C alone, or
// followed by a digit, or RC.
bool looksLikeR1C1(const std::string& name) {
  // For an empty name, name[0] is the terminating null, which matches neither letter.
  const char first = asciiUpper(name[0]);
  if (first != 'R' && first != 'C') return false;
  if (name.size() == 1) return true;
  // name[1] exists, since one-letter names have returned above. Only the start counts: "R2", "c1x"
  // and "RC" match, "Rate" and "CR" do not.
  return asciiDigit(name[1]) || (first == 'R' && asciiUpper(name[1]) == 'C');
}

std::string contentTypes(const Workbook& workbook) {
  std::string xml =
      std::string(kXmlDeclaration) +
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/docProps/app.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
      "<Override PartName=\"/docProps/core.xml\" "
      "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  // Part names in this list start with a slash, which sheetPartName leaves out: sheet 0 becomes
  // "/xl/worksheets/sheet1.xml".
  for (size_t i = 0; i < workbook.sheets.size(); ++i)
    xml += "<Override PartName=\"/" + sheetPartName(i) +
           "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  return xml + "</Types>";
}

// Targets are relative to the package's root. Relationship ids need to be unique only within their
// own .rels part, so rId1 here does not clash with the first sheet's rId1 in
// workbookRelationships.
std::string packageRelationships() {
  return std::string(kXmlDeclaration) +
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"xl/workbook.xml\"/>"
         "<Relationship Id=\"rId2\" "
         "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
         "Target=\"docProps/core.xml\"/>"
         "<Relationship Id=\"rId3\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
         "Target=\"docProps/app.xml\"/>"
         "</Relationships>";
}

std::string appProperties(const Workbook& workbook) {
  // Used twice, as the number of worksheets and as the size of the vector of titles, which must
  // equal the number of elements the loop below adds.
  const std::string count = std::to_string(workbook.sheets.size());
  std::string xml = std::string(kXmlDeclaration) +
                    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
                    "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
                    "<Application>Microsoft Excel</Application><DocSecurity>0</DocSecurity>"
                    "<ScaleCrop>false</ScaleCrop><HeadingPairs><vt:vector size=\"2\" baseType=\"variant\">"
                    "<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant><vt:variant><vt:i4>" +
                    count + "</vt:i4></vt:variant></vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"" +
                    count + "\" baseType=\"lpstr\">";
  for (const model::Sheet& sheet : workbook.sheets) xml += "<vt:lpstr>" + xmlText(sheet.name) + "</vt:lpstr>";
  return xml +
         "</vt:vector></TitlesOfParts><Company></Company><LinksUpToDate>false</LinksUpToDate>"
         "<SharedDoc>false</SharedDoc><HyperlinksChanged>false</HyperlinksChanged><AppVersion>12.0000</AppVersion>"
         "</Properties>";
}

std::string coreProperties(UnixSeconds created) {
  // Creation and modification get the same text, so the part depends on nothing but the time
  // passed in.
  const std::string when = w3cdtfText(created);
  return std::string(kXmlDeclaration) +
         "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
         "<dc:creator></dc:creator><cp:lastModifiedBy></cp:lastModifiedBy>"
         "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
         when + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + when +
         "</dcterms:modified></cp:coreProperties>";
}

// Each autofilter's hidden name, in the order Excel sorts them: by the
// sheet's name as the formula quotes it, ignoring the case of ASCII letters.
std::string definedNames(const Workbook& workbook) {
  // The key serves only for sorting; the xml keeps the sheet name's own case.
  struct Name {
    std::string key, xml;
  };
  std::vector<Name> names;
  for (size_t i = 0; i < workbook.sheets.size(); ++i) {
    const model::Sheet& sheet = workbook.sheets[i];
    if (!sheet.autoFilter) continue;
    const std::string quoted = quotedSheetName(sheet.name);
    // Quoted names begin with an apostrophe, which sorts before digits and letters: the sheets
    // "beta", "Alpha" and "My Data" have the keys "beta", "alpha" and "'my data'" and come out as
    // My Data, Alpha, beta.
    std::string key = quoted;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    // localSheetId is the sheet's index from 0, unlike sheetId, and is fixed before the sort moves
    // the entries. Quoting comes before the XML escaping, so that it judges the real name and not
    // its entities.
    names.push_back({key, "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"" + std::to_string(i) +
                              "\" hidden=\"1\">" + xmlText(quoted + "!" + absoluteRangeName(*sheet.autoFilter)) +
                              "</definedName>"});
  }
  // Without an autofilter the whole element is left out.
  if (names.empty()) return "";
  // Stable, so that equal keys stay in sheet order.
  std::stable_sort(names.begin(), names.end(), [](const Name& a, const Name& b) { return a.key < b.key; });
  std::string xml = "<definedNames>";
  for (const Name& n : names) xml += n.xml;
  return xml + "</definedNames>";
}

std::string workbookXml(const Workbook& workbook) {
  std::string xml = std::string(kXmlDeclaration) +
                    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                    "<fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/>"
                    "<workbookPr defaultThemeVersion=\"124226\"/><bookViews>"
                    "<workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" windowHeight=\"9660\"";
  // Counted from 0, and 0 is the default, so it is left out for the first sheet. headOf in
  // sheet_xml.cc marks the same sheet with tabSelected.
  if (workbook.activeSheet != 0) xml += " activeTab=\"" + std::to_string(workbook.activeSheet) + "\"";
  xml += "/></bookViews><sheets>";
  for (size_t i = 0; i < workbook.sheets.size(); ++i) {
    // One number serves as both ids; r:id must name the relationship that workbookRelationships
    // writes for the same sheet.
    const std::string id = std::to_string(i + 1);
    xml +=
        "<sheet name=\"" + xmlAttribute(workbook.sheets[i].name) + "\" sheetId=\"" + id + "\" r:id=\"rId" + id + "\"/>";
  }
  // The schema fixes the order of these elements: sheets, definedNames, calcPr.
  return xml + "</sheets>" + definedNames(workbook) + "<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";
}

std::string workbookRelationships(const Workbook& workbook) {
  std::string xml = std::string(kXmlDeclaration) +
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // Targets are relative to xl/, the folder of the workbook part, so the full path from
  // sheetPartName would not do here; the numbering must still match it.
  for (size_t i = 0; i < workbook.sheets.size(); ++i)
    xml += "<Relationship Id=\"rId" + std::to_string(i + 1) +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
           "Target=\"worksheets/sheet" +
           std::to_string(i + 1) + ".xml\"/>";
  // The styles take the first id after the sheets': with three sheets, rId1 to rId3 are theirs and
  // this is rId4.
  return xml + "<Relationship Id=\"rId" + std::to_string(workbook.sheets.size() + 1) +
         "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
         "Target=\"styles.xml\"/></Relationships>";
}

// Style 0 is the workbook's default, Calibri 11 (its digits, 7 pixels wide,
// are the columns' unit); style 1 every cell's, in the model's default font.
std::string styles() {
  // Fonts and cell formats are referred to by position, from 0: the s="1" that writeRows puts on
  // each cell picks the second xf of cellXfs, which takes the second font and number format 49,
  // the built-in text format. Inserting an entry before them would restyle every cell, and each
  // count attribute must follow its list. Excel reserves the first two fills for none and gray125,
  // so both stand here though the formats use only fill 0.
  return std::string(kXmlDeclaration) +
         "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
         "<font><sz val=\"" +
         std::to_string(model::kDefaultFontPoints) + "\"/><name val=\"" + xmlAttribute(model::kDefaultFontName) +
         "\"/><family val=\"" + std::to_string(model::kDefaultFontFamily) +
         "\"/></font></fonts>"
         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
         "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
         "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
         "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
         "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" "
         "applyFont=\"1\"/></cellXfs>"
         "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
         "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
         "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
}

}  // namespace

std::string sheetPartName(size_t index) { return "xl/worksheets/sheet" + std::to_string(index + 1) + ".xml"; }

std::string quotedSheetName(const std::string& name) {
  // Names that could be read as a number or a cell reference need quotes even when all their
  // characters are plain: "Q1" becomes 'Q1', while "Sheet1" stays bare because five letters are
  // too many for a column.
  bool plain = !name.empty() && !asciiDigit(name[0]) && name[0] != '.' && !looksLikeA1(name) && !looksLikeR1C1(name);
  for (char c : name) plain = plain && (asciiLetter(c) || asciiDigit(c) || c == '_' || c == '.');
  if (plain) return name;
  std::string quoted = "'";
  // An apostrophe within the name is doubled: It's becomes 'It''s'. An empty name gives just the
  // two quotes.
  for (char c : name) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

// The paths are the zip entries' names, without a leading slash, and must match those in
// contentTypes and the relationship targets. The worksheets are not among them: writeSheetXml
// streams those.
std::vector<Part> workbookParts(const Workbook& workbook, UnixSeconds created) {
  return {
      {"[Content_Types].xml", contentTypes(workbook)},
      {"_rels/.rels", packageRelationships()},
      {"docProps/app.xml", appProperties(workbook)},
      {"docProps/core.xml", coreProperties(created)},
      {"xl/workbook.xml", workbookXml(workbook)},
      {"xl/_rels/workbook.xml.rels", workbookRelationships(workbook)},
      {"xl/styles.xml", styles()},
  };
}

}  // namespace gm::xlsx
