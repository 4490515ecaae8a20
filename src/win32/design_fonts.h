// The designs' fonts as GDI fonts, chosen by the same rule as the Qt
// windows': the first of the design's faces that the system has, at the
// design's size in points for the window's dots per inch; when it has
// none of them, the system's own dialog (message) font at that size.
#pragma once

#include <windows.h>

#include <string>

#include "common/window_design.h"

namespace gm::win32 {

// Whether a font family of this face name is installed.
bool fontFaceInstalled(const std::wstring& face);

// The face `font` resolves to on this system.
std::wstring chosenFace(const design::FontDesign& font);

// The character height for LOGFONT's lfHeight (negative: the em height)
// of `points` at `dpi`.
int fontHeightFor(double points, unsigned dpi);

// A new font for `font` at `dpi`; the caller deletes it (DeleteObject).
HFONT createDesignFont(const design::FontDesign& font, unsigned dpi);

}  // namespace gm::win32
