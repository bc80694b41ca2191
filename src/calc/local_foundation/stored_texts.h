#pragma once

// Scrambled screen titles of the local codes' calculators.

#include <QString>

namespace korvane::local {

inline const QString kStoredCalculatorTitle = QStringLiteral("16232EDF0907075EA22E31E9EACC19FB");  // 嵌岩桩承载力计算
inline const QString kStoredOptimisationTitle = QStringLiteral("16232EDF09072A397E45E8CCEACC");  // 嵌岩桩优化设计
inline const QString kStoredBookTitle = QStringLiteral("C0CE09E11FBD02BD");                        // 计算结果

}  // namespace korvane::local
