/*
 * Makes a GDI font from a font design. createDesignFont fills a LOGFONTW with the height from
 * fontHeightFor and the face from chosenFace, which asks fontFaceInstalled about each face in turn
 * before it settles for systemDialogFace.
 */
#include "win32/design_fonts.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "platform/win32/wide_text.h"

namespace gm::win32 {
namespace {

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

std::wstring systemDialogFace() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    return metrics.lfMessageFont.lfFaceName;
  return L"MS Shell Dlg";
}

}  // namespace

bool fontFaceInstalled(const std::wstring& face) {
  // lfFaceName has room for LF_FACESIZE characters with the closing null, so a longer name cannot
  // be looked up. An empty one would list all families and count as found.
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  std::wmemcpy(wanted.lfFaceName, face.c_str(), face.size() + 1);
  bool found = false;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  return found;
}

std::wstring chosenFace(const design::FontDesign& font) {
  for (std::string_view face : font.faces) {
    std::wstring wide = widen(face);
    if (fontFaceInstalled(wide)) return wide;
  }
  return systemDialogFace();
}

// For example, 8 points at 96 dpi is 10.67, which rounds to 11 and gives -11.
int fontHeightFor(double points, unsigned dpi) { return -static_cast<int>(std::lround(points * dpi / 72.0)); }

HFONT createDesignFont(const design::FontDesign& font, unsigned dpi) {
  LOGFONTW lf{};
  lf.lfHeight = fontHeightFor(font.points, dpi);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = static_cast<BYTE>(font.charset);
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = static_cast<BYTE>(font.fixedPitch ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS);
  std::wstring face = chosenFace(font);
  // The structure starts zeroed, so a name cut here still ends in a null.
  std::wmemcpy(lf.lfFaceName, face.c_str(), std::min<size_t>(face.size(), LF_FACESIZE - 1));
  return ::CreateFontIndirectW(&lf);
}

}  // namespace gm::win32
