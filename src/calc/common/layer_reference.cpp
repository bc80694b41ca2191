/*
 * Turns literal lines and their indents into one note text.
 */
#include "calc/common/layer_reference.h"

#include "calc/common/units.h"

namespace korvane {

QString ReferenceNote(std::initializer_list<std::pair<int, const char16_t*>> lines) {
  QStringList texts;
  for (const auto& [blanks, text] : lines) texts << SpaceString(blanks) + QString::fromUtf16(text);
  // No "\n" follows the last line; an empty list gives an empty text.
  return texts.join(QLatin1Char('\n'));
}

}  // namespace korvane
