/*
 * Default section rows for a sweep, the map from inputs to those rows, and the pairing of a
 * column's number with its text.
 */
#include "calc/common/calculator_declaration.h"

namespace korvane {

// sectionRows() reads these by position, row 0 as codes 1 to 4, so their order is fixed.
QList<OptionRow> SectionOptionRows() {
  return {
      {OptionRow::Sweep, "桩身截面类型", "1", "4", "1", "圆桩1/椭圆桩2/矩形桩3/方桩4"},
      {OptionRow::Sweep, "桩身直径 d(mm)", "1000", "2000", "500", "桩径取值范围"},
      {OptionRow::Sweep, "椭圆直段长度 c(mm)", "1000", "2000", "500", "椭圆直段取值范围"},
      {OptionRow::Sweep, "矩形桩长边尺寸 a(mm)", "2000", "3000", "500", "矩形桩长边取值范围"},
      {OptionRow::Sweep, "矩形桩短边尺寸 b(mm)", "1000", "2000", "500", "矩形桩短边取值范围"},
      {OptionRow::Sweep, "方桩边长 a(mm)", "1000", "2000", "500", "方桩边长取值范围"},
  };
}

// Row 5 is in both lists: a square's side sets both sizes.
QList<std::pair<QString, QList<int>>> SectionInputRows(const QString& first, const QString& second) {
  return {{first, {1, 3, 5}}, {second, {2, 4, 5}}};
}

// Leaves key and text untouched; precision is captured by value because the lambda outlives this
// call.
void ShowsByMode(ResultColumn& column, std::function<double(const ResultRowView&)> value, int precision) {
  column.rawKey = std::move(value);
  column.rawText = [precision](double x, PrecisionMode mode) { return FormatByMode(x, mode, precision); };
}

}  // namespace korvane
