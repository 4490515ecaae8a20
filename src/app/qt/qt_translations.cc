/*
 * Fills the caller's translator from Qt's own translations folder; installing it is left to the
 * caller.
 */
#include "app/qt/qt_translations.h"

#include <QLibraryInfo>

namespace gm::qt {

bool loadQtJapaneseTexts(QTranslator& translator) {
  return translator.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace gm::qt
