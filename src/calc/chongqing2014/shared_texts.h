#pragma once

// Texts both windows of the 2014 Chongqing pile code share: stored titles
// (scrambled) and the names of the files they save.

#include <QString>

namespace korvane::cq2014 {

inline const QString kStoredCalculatorTitle = QStringLiteral("16232EDF0907075EA22E31E9EACC19FB");
inline const QString kStoredOptimisationTitle = QStringLiteral("16232EDF09072A397E45E8CCEACC");
inline const QString kStoredBookTitle = QStringLiteral("C0CE09E11FBD02BD");
inline const QString kStoredSelectorTitle = QStringLiteral("DAA22CF0090732DBA497E071");
inline const QString kStoredFormulaOne = QStringLiteral("1A032D792F6E");
inline const QString kStoredFormulaTwo = QStringLiteral("1A032D792FE2");

inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (DBJ50-200-2014)");
inline const QString kTextPageFile = QStringLiteral("嵌岩桩计算书(依据DBJ50-200-2014)_文本.txt");
inline const QString kTablePageFile = QStringLiteral("嵌岩桩计算书(依据DBJ50-200-2014)_表格.txt");
inline const QString kResultGridFile = QStringLiteral("嵌岩桩优化计算原始结果(依据DBJ50-200-2014)_表格.txt");
inline const QString kFilteredGridFile = QStringLiteral("嵌岩桩优化计算筛选结果(依据DBJ50-200-2014)_表格.txt");

}  // namespace korvane::cq2014
