#pragma once

// Texts the transport windows share: their stored titles (scrambled) and the
// names of the files each saves.

#include <QString>

namespace korvane::transport {

inline const QString kStoredCalculatorTitle = QStringLiteral("16232EDF0907075EA22E31E9EACC19FB");
inline const QString kStoredOptimisationTitle = QStringLiteral("16232EDF09072A397E45E8CCEACC");
inline const QString kStoredBookTitle = QStringLiteral("C0CE09E11FBD02BD");

// "嵌岩桩计算书(依据<code>)_文本.txt" and its companions.
struct CodeFiles {
  QString textPage, tablePage, resultGrid, filteredGrid;
};
inline CodeFiles FilesOfCode(const QString& code) {
  const QString basis = QStringLiteral("(依据") + code + QLatin1Char(')');
  return {QStringLiteral("嵌岩桩计算书") + basis + QStringLiteral("_文本.txt"),
          QStringLiteral("嵌岩桩计算书") + basis + QStringLiteral("_表格.txt"),
          QStringLiteral("嵌岩桩优化计算原始结果") + basis + QStringLiteral("_表格.txt"),
          QStringLiteral("嵌岩桩优化计算筛选结果") + basis + QStringLiteral("_表格.txt")};
}

}  // namespace korvane::transport
