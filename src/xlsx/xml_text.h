// What every part's XML shares: its declaration, and texts escaped for an
// element's content or an attribute's value as libxlsxwriter escaped them.
#pragma once

#include <string>
#include <string_view>

namespace gm::xlsx {

inline constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// & < > as &amp; &lt; &gt;.
std::string xmlText(std::string_view text);
// The same, and " as &quot;, LF as &#xA;.
std::string xmlAttribute(std::string_view text);

}  // namespace gm::xlsx
