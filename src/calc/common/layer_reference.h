#pragma once

// The reference table a layer screen shows under its grid: each code gives its
// own title, column headers, rows and note.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace korvane {

struct LayerReference {
  QString title;
  QStringList headers;  // none where the first row is the table's heading
  QList<QStringList> rows;
  QString note;  // lines joined by "\n"
};

// The rows of a table written as literals; an empty cell continues the soil above.
template <std::size_t R, std::size_t C>
QList<QStringList> ReferenceRows(const char16_t* const (&cells)[R][C]) {
  QList<QStringList> rows;
  for (const auto& row : cells) {
    QStringList texts;
    for (const char16_t* cell : row) texts << QString::fromUtf16(cell);
    rows << texts;
  }
  return rows;
}

// A note of lines, each after its count of leading blanks: a label breaks its
// lines at "\n" only.
QString ReferenceNote(std::initializer_list<std::pair<int, const char16_t*>> lines);

}  // namespace korvane
