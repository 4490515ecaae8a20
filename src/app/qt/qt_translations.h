// Qt's own texts (the file dialog's labels and buttons, the context menus
// of the text boxes) in Japanese, like the rest of the window, whatever the
// system's language: Qt's translations "qtbase_ja" from where Qt keeps them
// (Debian's qt6-translations-l10n).
//
//   QTranslator qtJapanese;
//   if (loadQtJapaneseTexts(qtJapanese)) app.installTranslator(&qtJapanese);
#pragma once

#include <QTranslator>

namespace gm::qt {

// False when the translations are not installed: Qt's texts then stay
// English, and nothing else changes.
bool loadQtJapaneseTexts(QTranslator& translator);

}  // namespace gm::qt
