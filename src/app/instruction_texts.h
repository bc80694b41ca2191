#pragma once

// The fixed texts of the instructions page. A text of several lines has them
// joined by '\n', without a break after the last line.

#include <QString>

namespace instructions {

// 程序简介: terms, functions, operation, statement, warning.
QString TextT1();
QString TextT2();
QString TextT3();
QString TextT4();
QString TextT5();
// 技术条件: the legends of the applicability table.
QString TextT6();
QString TextT7();
// 使用说明: calculation flow and special notes.
QString TextU1();
QString TextU2();
// The explanations of the ten look-alike buttons, E1 for 计算 to E10 for ©.
QString TextE1();
QString TextE2();
QString TextE3();
QString TextE4();
QString TextE5();
QString TextE6();
QString TextE7();
QString TextE8();
QString TextE9();
QString TextE10();

constexpr int kApplicabilityRows = 26;
constexpr int kApplicabilityColumns = 13;
// Every cell is written, an empty mark as a blank.
extern const char16_t* const kApplicabilityCells[kApplicabilityRows][kApplicabilityColumns];

constexpr int kHistoryRows = 31;
constexpr int kHistoryColumns = 3;
// nullptr: the cell stays empty (the continuation rows of an entry).
extern const char16_t* const kHistoryCells[kHistoryRows][kHistoryColumns];

}  // namespace instructions
