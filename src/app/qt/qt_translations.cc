/*
 * Looks texts up in a loaded Japanese catalogue, trying a second context when the first has no
 * entry.
 */
#include "app/qt/qt_translations.h"

#include <QLibraryInfo>
#include <cstring>

namespace gm::qt {

QString QtJapaneseTexts::translate(const char* context, const char* sourceText, const char* disambiguation,
                                   int n) const {
  QString text = QTranslator::translate(context, sourceText, disambiguation, n);
  // Qt 5's QFileIconProvider asked under the dialog's context.
  if (text.isEmpty() && context && std::strcmp(context, "QAbstractFileIconProvider") == 0)
    text = QTranslator::translate("QFileDialog", sourceText, disambiguation, n);
  // Still empty when both lookups fail, which lets Qt go on to another translator or the source
  // text.
  return text;
}

bool loadQtJapaneseTexts(QtJapaneseTexts& translator) {
  return translator.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace gm::qt
