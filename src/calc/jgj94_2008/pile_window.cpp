/*
 * Supplies what the pile calculator windows share: a base declaration, ready-made grid columns,
 * and the traffic between the five pile inputs and the engine. A window first hands over its
 * widgets with setPileFields; the other input methods use those pointers. For a sweep,
 * readPileSweepRows stores the depth notation that sweptPileInput later applies, so the rows have
 * to be read before a combination is evaluated. Axes 0 to 4 mean d, hr, frk, grade and method
 * throughout.
 */
#include "calc/jgj94_2008/pile_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "calc/common/number_text.h"
#include "calc/jgj94_2008/shared_texts.h"
#include "platform/guard.h"

namespace korvane::jgj94 {

CalculatorDeclaration PileDeclaration() {
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_hr", "嵌岩深度数据有错"}, {"edt_frk", "岩石单轴抗压强度值有错"}};
  d.caption = PileCalculatorWindow::kCaption;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = kTextPageFile;
  d.tablePageFile = kTablePageFile;
  d.resultGridFile = kResultGridFile;
  d.filteredGridFile = kFilteredGridFile;
  // Each row holds minimum, maximum and step as text, and ReadPileSweepRows finds the rows by
  // position. The first preset, 1000 to 2000 by 500, gives the diameters 1000, 1500 and 2000.
  d.options = {
      {OptionRow::Sweep, "桩身直径 d(mm)", "1000", "2000", "500", "桩径取值范围"},
      {OptionRow::Sweep, "嵌岩深度 hr(mm)", "1.0d", "3.0d", "1.0d", "也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "岩石强度 frk(MPa)", "30.00", "50.00", "10.00", "岩石单轴抗压强度标准值应大于0"},
      {OptionRow::Sweep, "混凝土强度等级", "C25", "C30", "5", "混凝土强度等级范围C25～C60"},
      {OptionRow::Sweep, "成桩工艺", "1", "3", "1", "人工挖孔1/泥浆护壁2/泥浆护壁后注浆3"},
  };
  return d;
}

void PileCalculatorWindow::setPileFields(const PileFields& fields) {
  // Stored before the connections are made, because handlers and readers reach the widgets through
  // fields_.
  fields_ = fields;
  keepWithRows(depthInD_);
  SectionPanelConfig circle;
  circle.first = fields.d;
  section_ = SectionPanel(circle, fieldChecker());
  // The lambdas call virtual handlers when the signal arrives, so the derived window's version
  // runs.
  connect(fields.d, &QComboBox::currentTextChanged, this, platform::guard([this] { cbe_ddChange(); }));
  connect(fields.hr, &QComboBox::currentTextChanged, this, platform::guard([this] { cbe_hrChange(); }));
  connect(fields.frk, &QLineEdit::textChanged, this, platform::guard([this] { edt_frkChange(); }));
  connect(fields.grade, &QComboBox::currentIndexChanged, this, platform::guard([this] { cbe_hntChange(); }));
  connect(fields.method, &QComboBox::currentIndexChanged, this, platform::guard([this] { cbb_czgyChange(); }));
}

ResultColumn PileNumberColumn(int width) {
  return {QStringLiteral("桩编号"), width, true, true, [](const ResultRowView& v) { return v.pileNumber(); }};
}

// The second function returns the number for sorting; as text, "900" would come after "1000".
ResultColumn PileDiameterColumn(int width) {
  return {QStringLiteral("d(mm)"), width, true, true, [](const ResultRowView& v) { return v.inputText(0); },
          [](const ResultRowView& v) { return v.value(0); }};
}

// The axis is captured by value because the column's function outlives this call.
ResultColumn PileInputColumn(const QString& header, int axis, int width) {
  return {header, width, false, true, [axis](const ResultRowView& v) { return v.inputText(axis); }};
}

// Axis 3 holds an index into kConcreteGrades and not the grade number: C30 is stored as (30 - 25)
// / 5 = 1.
ResultColumn PileGradeColumn(int width) {
  return {QStringLiteral("混凝土"), width, false, true,
          [](const ResultRowView& v) { return QString::fromUtf16(kConcreteGrades[int(v.value(3))]); }};
}

ResultColumn PileMethodColumn(int width) {
  return {QStringLiteral("成桩工艺"), width, false, true,
          [](const ResultRowView& v) { return QString::fromUtf16(kPilingMethods[int(v.value(4))].shortName); }};
}

ResultColumn PilePsiCColumn(int width) {
  return {QStringLiteral("ψc"), width, false, true,
          [](const ResultRowView& v) { return FormatFixed(kPilingMethods[int(v.value(4))].psiC, 10, 2); }};
}

ResultColumn NoteColumn(int width) {
  return {QStringLiteral("备注"), width, false, false, [](const ResultRowView&) { return QString(); }};
}

// A window that uses these must place d, Ra and Rc in columns 1, 2 and 3 of its own list.
QList<SortColumn> PileSortColumns() {
  return {{1, QStringLiteral("d(mm)"), QStringLiteral("d升序排列完成"), QStringLiteral("d降序排列完成")},
          {2, QStringLiteral("Ra(kN)"), QStringLiteral("Ra升序排列完成"), QStringLiteral("Ra降序排列完成")},
          {3, QStringLiteral("Rc(kN)"), QStringLiteral("Rc升序排列完成"), QStringLiteral("Rc降序排列完成")}};
}

FormulaOneInput PileCalculatorWindow::readPileInputs() const {
  FormulaOneInput in;
  in.d = TypedNumber::Read(fields_.d->currentText());
  in.depth = ReadSocketDepth(fields_.hr->currentText());
  in.frk = TypedNumber::Read(fields_.frk->text());
  // Without a selection the index is -1; it is raised to 0 so that it can serve as a table index.
  in.grade = std::max(0, fields_.grade->currentIndex());
  in.method = std::max(0, fields_.method->currentIndex());
  return in;
}

void PileCalculatorWindow::failPileInput(const Failure& failure) {
  // A non-finite number belongs to no single input, so it is handled before a field is chosen.
  if (failure.field == Field::NotFinite) failNonFinite();
  // Follows the checking order d, hr, frk. A rock strength failure turns d and hr black, a depth
  // failure only d, and a diameter failure neither.
  if (failure.field != Field::Diameter) setTextColour(fields_.d, colours::kBlack);
  if (failure.field == Field::RockStrength) setTextColour(fields_.hr, colours::kBlack);
  QWidget* field = failure.field == Field::Diameter      ? static_cast<QWidget*>(fields_.d)
                   : failure.field == Field::SocketDepth ? static_cast<QWidget*>(fields_.hr)
                                                         : static_cast<QWidget*>(fields_.frk);
  failField(field, failure.message);
}

void PileCalculatorWindow::pileInputsPassed() {
  setTextColour(fields_.d, colours::kBlack);
  setTextColour(fields_.hr, colours::kBlack);
}

// Diameter, depth and strength go back as text, so a depth of "2.0d" keeps its notation; grade and
// method are set by index. Changed widgets fire their handlers, which reset earlier results.
void PileCalculatorWindow::writePileCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  fields_.d->setCurrentText(a[0].inputTexts[idx[0]]);
  fields_.hr->setCurrentText(a[1].inputTexts[idx[1]]);
  fields_.frk->setText(a[2].inputTexts[idx[2]]);
  fields_.grade->setCurrentIndex(int(a[3].values[idx[3]]));
  fields_.method->setCurrentIndex(int(a[4].values[idx[4]]));
}

}  // namespace korvane::jgj94

namespace korvane::jgj94 {

PileSweepRows PileCalculatorWindow::readPileSweepRows() {
  PileSweepRows rows = ReadPileSweepRows([this](int row, int column) { return optionCell(row, column); });
  // Kept for sweptPileInput, since the axis values alone do not tell multiples from millimetres.
  depthInD_ = rows.depthInD;
  return rows;
}

FormulaOneInput PileCalculatorWindow::sweptPileInput(const std::uint32_t* idx) const {
  const auto& a = sweepAxes();
  FormulaOneInput in;
  // Each value as typed, so that a bound meets it as on the main layer.
  in.d = a[0].typedValue(idx[0]);
  // One flag serves the whole sweep because a depth row cannot mix notations. A value of 2 means
  // twice the diameter when it is set, and 2 mm otherwise.
  in.depth = SocketDepth{a[1].typedValue(idx[1]), depthInD_ ? DepthForm::MultipleOfD : DepthForm::Millimetres};
  in.frk = a[2].typedValue(idx[2]);
  in.grade = int(a[3].values[idx[3]]);
  in.method = int(a[4].values[idx[4]]);
  return in;
}

}  // namespace korvane::jgj94
