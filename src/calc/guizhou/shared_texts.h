/*
 * Holds constants only, with no logic; being inline, each string is one object shared by all
 * sources that include it.
 */
#pragma once

// Texts the windows of DBJ 52/T088-2018 share: stored titles and selector
// captions (scrambled), and the four file names every window saves under.

#include <QString>

namespace korvane::guizhou {

// The nine stored strings are not readable text and cannot be shown on a window as they stand.
inline const QString kStoredCalculatorTitle = QStringLiteral("16232EDF0907075EA22E31E9EACC19FB");
inline const QString kStoredOptimisationTitle = QStringLiteral("16232EDF09072A397E45E8CCEACC");
inline const QString kStoredBookTitle = QStringLiteral("C0CE09E11FBD02BD");
inline const QString kStoredSelectorTitle = QStringLiteral("C65A2FA8090732DBA4971979");
inline const QString kStoredOneStratumLine = QStringLiteral("183A2E343DC72A72701F3FDB30013D63");
inline const QString kStoredLayersLine = QStringLiteral("12752E343DC72A72701F3FDB30013D63");
inline const QString kStoredFormulaOneLine = QStringLiteral("C2ABF17530023A2E63182D72");
inline const QString kStoredFormulaTwoLine = QStringLiteral("C2ABF17530023A2E63182DFE");
inline const QString kStoredFormulaThreeLine = QStringLiteral("337B08001446344D725C2D7B");

// The standard's number is written without its slash, which would act as a path separator in a
// file name. The ending tells the text page, 文本, from the three tables, 表格.
inline const QString kTextPageFile = QStringLiteral("嵌岩桩计算书(依据DBJ52T088-2018)_文本.txt");
inline const QString kTablePageFile = QStringLiteral("嵌岩桩计算书(依据DBJ52T088-2018)_表格.txt");
inline const QString kResultGridFile = QStringLiteral("嵌岩桩优化计算原始结果(依据DBJ52T088-2018)_表格.txt");
inline const QString kFilteredGridFile = QStringLiteral("嵌岩桩优化计算筛选结果(依据DBJ52T088-2018)_表格.txt");

}  // namespace korvane::guizhou
