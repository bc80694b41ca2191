/*
 * Gathers fixed texts as inline constants, so every source file that includes the header uses the
 * same objects. The stored titles and captions are scrambled and have to be decoded before they
 * are shown, whereas the file names and warnings are plain and can be used as they stand.
 */
#pragma once

// Texts the windows of DBJ 50/T-200-2024 share: stored titles and captions
// (scrambled) and the names of the files they save.

#include <QString>

namespace korvane::cq2024 {

inline const QString kStoredSelectorTitle = QStringLiteral("DAA22CF0090732DB455432B4");       // 重庆桩基标准
inline const QString kStoredCapacityLine = QStringLiteral("31B926670311EA5C7FC8");            // 竖向承载力
inline const QString kStoredStandardLine = QStringLiteral("4B471A7130A80F00725C635B");        // (标准模式)
inline const QString kStoredExtendedLine = QStringLiteral("4B4710A53D3B0F00725C635B");        // (拓展模式)
inline const QString kStoredCalculatorTitle = QStringLiteral("16232EDF09071FF77942010DEE1030F7EE8030F8");
inline const QString kStoredOptimisationTitle = QStringLiteral("16232EDF09072A397E45E8CCEACC");
inline const QString kStoredBookTitle = QStringLiteral("C0CE09E11FBD02BD");

// The names in each pair differ only in one marker, 文本 against 表格 or 原始 against 筛选, which keeps
// one saved page or grid from replacing its partner in the same folder.
inline const QString kTextPageFile = QStringLiteral("嵌岩桩竖向承载力计算书(依据DBJ50T-200-2024)_文本.txt");
inline const QString kTablePageFile = QStringLiteral("嵌岩桩竖向承载力计算书(依据DBJ50T-200-2024)_表格.txt");
inline const QString kResultGridFile =
    QStringLiteral("嵌岩桩竖向承载力优化计算原始结果(依据DBJ50T-200-2024)_表格.txt");
inline const QString kFilteredGridFile =
    QStringLiteral("嵌岩桩竖向承载力优化计算筛选结果(依据DBJ50T-200-2024)_表格.txt");

inline const QString kWarningStandard =
    QStringLiteral("测试版(20250318),依据公示电子版标准编制，请注意校核计算结果。");
inline const QString kWarningExtended =
    QStringLiteral("测试版(20250328),依据公示电子版标准编制，纯属数字游戏，仅供对比研究。");

}  // namespace korvane::cq2024
