#include "calc/jgj94_2008/sweep_rows.h"

#include <QLocale>
#include <algorithm>

#include "platform/failures.h"
#include "calc/common/number_text.h"
#include "calc/jgj94_2008/formula_one.h"

namespace korvane::jgj94 {

std::vector<qint64> PileSweepRows::counts() const {
  return {qint64(d.size()), qint64(hr.size()), qint64(frk.size()), qint64(grades.size()), qint64(methods.size())};
}

PileSweepRows ReadPileSweepRows(const OptionCellReader& cell, int first) {
  // Rows are read in order, each completely before the next; every row is
  // counted before any of them is built.
  auto real = [&](int row, const QString& negative, auto&& cellValue) {
    const double a = cellValue(cell(row, 1));
    const double b = cellValue(cell(row, 2));
    const double s = cellValue(cell(row, 3));
    if (a < 0 || b < 0) throw SweepRowError(negative);
    return TypedSweepRange(a, b, s, cell(row, 1), cell(row, 2), cell(row, 3));
  };
  auto number = [](const QString& t) { return ReadLocaleNumberOrThrow(t); };
  PileSweepRows rows;
  rows.first = first;
  const SweepRange d = real(first, QStringLiteral("桩径不能为负值"), number);
  rows.depthInD = cell(first + 1, 1).contains(QLatin1Char('d'));
  // Every cell of the row in the notation of its minimum: a cell without "d"
  // beside a minimum with one does not convert.
  auto depthCell = [&rows](const QString& t) { return ReadDepthCell(t, rows.depthInD); };
  const SweepRange hr = real(first + 1, QStringLiteral("嵌岩深度不能为负值"), depthCell);
  const SweepRange frk = real(first + 2, QStringLiteral("岩石单轴抗压强度不能为负值"), number);
  rows.grades = ConcreteGradeValues(cell(first + 3, 1), cell(first + 3, 2), cell(first + 3, 3));
  rows.methods = CodeValues(cell(first + 4, 1), cell(first + 4, 2), cell(first + 4, 3), 1, 3);
  CheckCombinationLimit({d.count(), hr.count(), frk.count(), double(rows.grades.size()), double(rows.methods.size())});
  rows.d = d.values();
  rows.hr = hr.values();
  rows.frk = frk.values();
  return rows;
}

std::vector<SweepAxis> PileSweepAxes(const PileSweepRows& rows) {
  std::vector<SweepAxis> axes(5);
  // A row typed with digits its doubles lose keeps each value's decimal as
  // typed; the others decide on their doubles.
  const auto add = AddSweptTexts;
  add(axes[0], rows.d, SweptGeneralTexts(rows.d), false);
  add(axes[1], rows.hr, SweptDepthTexts(rows.hr, rows.depthInD), true);
  add(axes[2], rows.frk, SweptTexts(rows.frk, 2), false);
  for (int g : rows.grades) {
    axes[3].values.push_back((g - 25) / 5);
    axes[3].inputTexts << QString::fromUtf16(kConcreteGrades[(g - 25) / 5]);
  }
  for (int m : rows.methods) {
    axes[4].values.push_back(m - 1);
    axes[4].inputTexts << QString::fromUtf16(kPilingMethods[m - 1].shortName);
  }
  for (int a = 0; a < 5; ++a) axes[std::size_t(a)].row = rows.first + a;
  return axes;
}

}  // namespace korvane::jgj94
