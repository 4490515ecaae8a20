// Qt's own texts (the file dialog's labels, buttons and type names, the
// context menus of the text boxes) in Japanese, like the rest of the
// window, whatever the system's language: Qt's translations "qtbase_ja"
// from where Qt keeps them (Debian's qt6-translations-l10n).
//
//   QtJapaneseTexts qtJapanese;
//   if (loadQtJapaneseTexts(qtJapanese)) app.installTranslator(&qtJapanese);
#pragma once

#include <QTranslator>

namespace gm::qt {

// Qt's translations, with the texts that Qt 6 looks up under a new
// context answered from the context that translations made for Qt 5 keep
// them under: Debian 12's qtbase_ja has the file dialog's type names
// ("Folder", "Drive") under QFileDialog, where Qt 6 asks for them under
// QAbstractFileIconProvider. A translation that has the new context is
// taken as it is.
class QtJapaneseTexts : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
};

// False when the translations are not installed: Qt's texts then stay
// English, and nothing else changes.
bool loadQtJapaneseTexts(QtJapaneseTexts& translator);

}  // namespace gm::qt
