/*
 * Escapes in one pass, byte by byte; UTF-8 text survives this because its multi-byte sequences
 * contain no ASCII bytes.
 */
#include "xlsx/xml_text.h"

namespace gm::xlsx {
namespace {

std::string escaped(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      // An XML parser turns a literal line feed in an attribute into a space; the character
      // reference keeps it.
      case '\n': out += attribute ? "&#xA;" : "\n"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string xmlText(std::string_view text) { return escaped(text, false); }
std::string xmlAttribute(std::string_view text) { return escaped(text, true); }

}  // namespace gm::xlsx
