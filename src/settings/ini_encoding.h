// The encodings a settings file may come in, and the text that the INI rules
// (settings/ini_text.h) work on for each. The file is written back in the
// encoding it was read in, its byte order mark included.
//
//   file      := utf16le | utf16be | utf8 | eight-bit
//   utf16le   := FF FE  unit-le*  [odd byte]      what Windows Notepad saves as "Unicode"
//   utf16be   := FE FF  unit-be*  [odd byte]      ... as "Unicode big endian"
//   utf8      := EF BB BF  bytes*                 ... as "UTF-8" (with a BOM)
//   eight-bit := bytes*                           CP932; also a file that does not exist yet
//
// The INI rules look only at ASCII bytes (brackets, "=", blanks, line ends,
// letters for the names) and leave every other byte as it stands, so the
// text of an 8-bit or UTF-8 file is its bytes after the mark. UTF-16 is
// turned into bytes of the same kind, one code unit at a time: ASCII as its
// byte, any other unit (a lone surrogate included) as the two or three bytes
// of the UTF-8 pattern for its 16-bit value, all of them 0x80 or above. That
// way unreadable units survive, and a file read and written back without a
// change is the same to the byte.
#pragma once

#include <string>
#include <string_view>

namespace gm::settings {

enum class IniEncoding { EightBit, Utf8, Utf16Le, Utf16Be };

struct IniText {
  IniEncoding encoding = IniEncoding::EightBit;
  std::string text;  // what the INI rules read and change
  std::string odd;   // a UTF-16 file's last byte when its length is odd; kept as it was
};

IniText decodeIniFile(std::string_view bytes);

// The bytes of the file: its byte order mark, the text in its encoding, the
// odd byte.
std::string encodeIniFile(const IniText& ini);

// A UTF-8 text (a section, a key or a value from the program) as the text of
// a file in `encoding` holds it: CP932 for an 8-bit file (a character CP932
// lacks becomes "?"), UTF-8 for a UTF-8 one, the unit bytes for UTF-16. A
// byte that is not UTF-8 becomes U+FFFD in a Unicode file.
std::string textForEncoding(std::string_view utf8, IniEncoding encoding);

}  // namespace gm::settings
