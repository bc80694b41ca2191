#pragma once

// The optimisation result file of the DBJ 50/T-200-2024 standard mode: a
// 240-column table of the grid's rows and a boxed appendix with the soil
// parameters of the layer tables.

#include <QString>
#include <QStringList>

#include "calc/common/downdrag.h"
#include "calc/common/side_resistance.h"

namespace korvane::cq2024 {

QStringList ResultFileHeader(const QString& titleWord);  // "原始结果" or "筛选结果"
// One line from the 32 cells of a grid row; `position` counts from 0.
QString ResultFileLine(const QStringList& cells, qint64 position, qint64 count);
// Footer, time line, an empty line and the appendix; a table is null when its
// switch is off. Throws UserFacingError when Eg, Ep or p is no number.
QStringList ResultFileFooter(const QString& time, const DowndragInput* drag, const SideResistanceInput* side);

}  // namespace korvane::cq2024
