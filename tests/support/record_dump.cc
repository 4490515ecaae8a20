/*
 * Renders a stream of xls records as one line of text that tests can compare, and cuts such a
 * stream into its BOF to EOF parts. Both walks step from header to header: two bytes of id, two of
 * body size, then the body. For the text, each body goes to a renderer that picks the fields to
 * show by id and reads them through a cursor that tolerates short bodies. Records without a layout
 * of their own show just their name and body size, so a change inside them that keeps the size
 * does not show.
 */
#include "support/record_dump.h"

#include <cstdint>
#include <cstdio>
#include <map>

#include "support/little_endian_read.h"
#include "xls/record_ids.h"

namespace gm::test {

namespace rec = xls::rec;

namespace {

// Reads a body's fields in order; a field beyond the body's end reads as 0.
struct Reader {
  std::string_view body;
  size_t pos = 0;
  // Whether `n` more bytes lie within the body; a field that is only partly there counts as
  // missing.
  bool has(size_t n) const { return pos + n <= body.size(); }
  uint32_t u8() { return field(1, has(1) ? static_cast<uint8_t>(body[pos]) : 0); }
  uint32_t u16() { return field(2, has(2) ? readU16(body, pos) : 0); }
  uint32_t u32() { return field(4, has(4) ? readU32(body, pos) : 0); }

 private:
  // The value is worked out before the call, at the old position, and only then does `pos` move
  // on. It moves for missing fields too: with 3 bytes left, u32 gives 0 and steps past the end, so
  // the fields after it give 0 as well.
  uint32_t field(size_t size, uint32_t value) {
    pos += size;
    return value;
  }
};

// At least four upper-case digits, so 0x809 gives "0809". Callers pass 16-bit values, which fit
// the buffer with its terminator.
std::string hex4(uint32_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", v);
  return buf;
}

const std::map<uint16_t, const char*>& names() {
  static const std::map<uint16_t, const char*> m = {
      {rec::kBof, "BOF"},
      {rec::kEof, "EOF"},
      {rec::kInterfaceHdr, "INTERFACEHDR"},
      {rec::kMms, "MMS"},
      {rec::kInterfaceEnd, "INTERFACEEND"},
      {rec::kWriteAccess, "WRITEACCESS"},
      {rec::kCodePage, "CODEPAGE"},
      {rec::kDsf, "DSF"},
      {rec::kTabId, "TABID"},
      {rec::kFnGroupCount, "FNGROUPCOUNT"},
      {rec::kWindowProtect, "WINDOWPROTECT"},
      {rec::kProtect, "PROTECT"},
      {rec::kPassword, "PASSWORD"},
      {rec::kProt4Rev, "PROT4REV"},
      {rec::kProt4RevPass, "PROT4REVPASS"},
      {rec::kWindow1, "WINDOW1"},
      {rec::kBackup, "BACKUP"},
      {rec::kHideObj, "HIDEOBJ"},
      {rec::kDateMode, "DATEMODE"},
      {rec::kPrecision, "PRECISION"},
      {rec::kRefreshAll, "REFRESHALL"},
      {rec::kBookBool, "BOOKBOOL"},
      {rec::kFont, "FONT"},
      {rec::kFormat, "FORMAT"},
      {rec::kXf, "XF"},
      {rec::kStyle, "STYLE"},
      {rec::kUsesElfs, "USESELFS"},
      {rec::kBoundSheet, "BOUNDSHEET"},
      {rec::kCountry, "COUNTRY"},
      {rec::kSupBook, "SUPBOOK"},
      {rec::kExternSheet, "EXTERNSHEET"},
      {rec::kName, "NAME"},
      {rec::kMsoDrawingGroup, "MSODRAWINGGROUP"},
      {rec::kSst, "SST"},
      {rec::kExtSst, "EXTSST"},
      {rec::kContinue, "CONTINUE"},
      {rec::kIndex, "INDEX"},
      {rec::kCalcMode, "CALCMODE"},
      {rec::kCalcCount, "CALCCOUNT"},
      {rec::kRefMode, "REFMODE"},
      {rec::kIteration, "ITERATION"},
      {rec::kDelta, "DELTA"},
      {rec::kSaveRecalc, "SAVERECALC"},
      {rec::kPrintHeaders, "PRINTHEADERS"},
      {rec::kPrintGridLines, "PRINTGRIDLINES"},
      {rec::kGridSet, "GRIDSET"},
      {rec::kGuts, "GUTS"},
      {rec::kDefaultRowHeight, "DEFAULTROWHEIGHT"},
      {rec::kWsBool, "WSBOOL"},
      {rec::kDefColWidth, "DEFCOLWIDTH"},
      {rec::kColInfo, "COLINFO"},
      {rec::kAutoFilterInfo, "AUTOFILTERINFO"},
      {rec::kDimensions, "DIMENSIONS"},
      {rec::kRow, "ROW"},
      {rec::kLabelSst, "LABELSST"},
      {rec::kDbCell, "DBCELL"},
      {rec::kMsoDrawing, "MSODRAWING"},
      {rec::kObj, "OBJ"},
      {rec::kWindow2, "WINDOW2"},
      {rec::kPane, "PANE"},
      {rec::kSelection, "SELECTION"},
  };
  return m;
}

// Renders a string of `cch` characters whose flags byte comes next, as UTF-8
// of the Basic Multilingual Plane (enough for names in tests).
std::string readChars(Reader& r, uint32_t cch) {
  // Bit 0 of the flags chooses two bytes per character over one; the other bits are ignored.
  bool wide = r.u8() & 1;
  std::string out;
  for (uint32_t i = 0; i < cch; ++i) {
    uint32_t c = wide ? r.u16() : r.u8();
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes of UTF-8: 0xE9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three bytes of UTF-8: 0x20AC becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Joins the values as decimal numbers, as in "(0,12,3)". A braced list is evaluated left to right,
// so callers may put a read of the next field last in it.
std::string fields(std::initializer_list<uint32_t> values) {
  std::string s = "(";
  bool first = true;
  for (uint32_t v : values) {
    if (!first) s += ',';
    s += std::to_string(v);
    first = false;
  }
  return s + ")";
}

// Gives one record as its name and chosen fields, or its name and body size, as in "FONT[20]". An
// id without a name appears as REC_ and its hex digits.
std::string render(uint16_t id, std::string_view body) {
  Reader r{body};
  auto it = names().find(id);
  std::string name = it != names().end() ? it->second : "REC_" + hex4(id);
  switch (id) {
    case rec::kBof: {
      // Read into a variable first, because the operands of + have no fixed order of evaluation:
      // two reads in one such expression could swap the fields. The other cases keep to this as
      // well.
      uint32_t vers = r.u16();
      return name + "(" + hex4(vers) + "," + hex4(r.u16()) + ")";
    }
    case rec::kEof: return name;
    case rec::kDimensions: {
      uint32_t r1 = r.u32(), r2 = r.u32(), c1 = r.u16(), c2 = r.u16();
      return name + fields({r1, r2, c1, c2});
    }
    case rec::kRow: {
      // Only the first three fields are shown; whatever follows them in the body does not reach
      // the text.
      uint32_t row = r.u16(), c1 = r.u16(), c2 = r.u16();
      return name + fields({row, c1, c2});
    }
    case rec::kLabelSst: {
      uint32_t row = r.u16(), col = r.u16(), xf = r.u16();
      return name + fields({row, col, xf, r.u32()});
    }
    case rec::kDbCell: {
      // One 32-bit value, then as many 16-bit ones as the body still holds: 8 bytes give three
      // numbers. A single byte left over is dropped.
      std::string s = name + "(" + std::to_string(r.u32());
      while (r.has(2)) s += "," + std::to_string(r.u16());
      return s + ")";
    }
    case rec::kColInfo: {
      uint32_t c1 = r.u16(), c2 = r.u16(), w = r.u16(), xf = r.u16();
      return name + fields({c1, c2, w, xf, r.u16()});
    }
    case rec::kDefColWidth:
    case rec::kAutoFilterInfo:
    case rec::kCodePage: return name + fields({r.u16()});
    case rec::kWindow2: {
      uint32_t flags = r.u16(), top = r.u16();
      return name + "(" + hex4(flags) + "," + std::to_string(top) + "," + std::to_string(r.u16()) + ")";
    }
    case rec::kPane: {
      uint32_t x = r.u16(), y = r.u16(), top = r.u16(), left = r.u16();
      return name + fields({x, y, top, left, r.u8()});
    }
    case rec::kSelection: {
      uint32_t pane = r.u8(), row = r.u16();
      return name + fields({pane, row, r.u16()});
    }
    case rec::kBoundSheet: {
      uint32_t offset = r.u32();
      // Skips two bytes that are not shown, to reach the name's length.
      r.u16();
      uint32_t cch = r.u8();
      return name + "(" + std::to_string(offset) + "," + readChars(r, cch) + ")";
    }
    case rec::kSst: {
      uint32_t total = r.u32(), unique = r.u32();
      // The strings are not decoded; the body size stands in for them.
      return name + fields({total, unique}) + "[" + std::to_string(body.size()) + "]";
    }
    case rec::kName: {
      // Jumps to fixed offsets instead of reading all that lies between: one field at 8, then from
      // 15 on without gaps up to 27. A shorter body is no problem, as the missing fields read as
      // 0.
      r.pos = 8;
      uint32_t itab = r.u16();
      r.pos = 15;
      uint32_t builtIn = r.u8(), ptg = r.u8(), ixti = r.u16(), r1 = r.u16(), r2 = r.u16(), c1 = r.u16(), c2 = r.u16();
      return name + fields({itab, builtIn, ptg, ixti, r1, r2, c1, c2});
    }
    default: return name + "[" + std::to_string(body.size()) + "]";
  }
}

}  // namespace

std::string dumpRecords(std::string_view stream) {
  std::string out;
  size_t pos = 0;
  // Fewer than four bytes at the end cannot hold a header and are left out without a mark.
  while (pos + 4 <= stream.size()) {
    uint16_t id = readU16(stream, pos);
    size_t size = readU16(stream, pos + 2);
    // A body that runs past the end stops the dump: in 12 bytes, a header at 8 with size 2 would
    // need 14, so the text ends in TRUNCATED.
    if (pos + 4 + size > stream.size()) {
      out += (out.empty() ? "" : " ") + std::string("TRUNCATED");
      break;
    }
    if (!out.empty()) out += ' ';
    out += render(id, stream.substr(pos + 4, size));
    pos += 4 + size;
  }
  return out;
}

// The parts are views into `stream`, so its bytes must outlive them. A part is added only when its
// EOF is met; an unfinished one at the end is not returned.
std::vector<std::string_view> splitSubstreams(std::string_view stream) {
  std::vector<std::string_view> parts;
  size_t pos = 0, start = 0;
  while (pos + 4 <= stream.size()) {
    uint16_t id = readU16(stream, pos);
    size_t size = readU16(stream, pos + 2);
    if (id == rec::kBof) start = pos;
    pos += 4 + size;
    // `pos` is already past the EOF record, so the part includes it: a BOF with a 16-byte body at
    // 0 and an empty EOF at 20 give bytes 0 to 23.
    if (id == rec::kEof) parts.push_back(stream.substr(start, pos - start));
    if (id == 0 && size == 0) break;  // zero padding after the last EOF
  }
  return parts;
}

}  // namespace gm::test
