#pragma once

// Texts the four windows of the building pile code share: stored titles and
// selector captions (scrambled), and the names of the files they save.

#include <QString>

namespace korvane::jgj94 {

inline const QString kStoredCalculatorTitle = QStringLiteral("16232EDF0907075EA22E31E9EACC19FB");
inline const QString kStoredOptimisationTitle = QStringLiteral("16232EDF09072A397E45E8CCEACC");
inline const QString kStoredBookTitle = QStringLiteral("C0CE09E11FBD02BD");
inline const QString kStoredSelectorTitle = QStringLiteral("15950927090732DBA497E071");
inline const QString kStoredCombinedLine = QStringLiteral("16232EDF0ADB1BDD795B1F89041D");
inline const QString kStoredSeparateLine = QStringLiteral("16232EDF0ADB3727B52A1F89041D");
inline const QString kStoredCodeFormulaLine = QStringLiteral("4B47FBB2E26D344D725C635B");
inline const QString kStoredSideDowndragLine = QStringLiteral("4B47265D2EC9F31A7E99EE6D0504F4576508");
inline const QString kStoredResearchLine = QStringLiteral("4B470A621B1810092D7A");

inline const QString kTextPageFile = QStringLiteral("嵌岩桩计算书(依据JGJ94-2008)_文本.txt");
inline const QString kTablePageFile = QStringLiteral("嵌岩桩计算书(依据JGJ94-2008)_表格.txt");
inline const QString kResultGridFile = QStringLiteral("嵌岩桩优化计算原始结果(依据JGJ94-2008)_表格.txt");
inline const QString kFilteredGridFile = QStringLiteral("嵌岩桩优化计算筛选结果(依据JGJ94-2008)_表格.txt");

}  // namespace korvane::jgj94
