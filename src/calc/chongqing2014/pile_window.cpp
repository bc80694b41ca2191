/*
 * Runs the pile window in two ways, by hand and by sweep, both of which compute through
 * ComputePile. By hand, the change handlers keep labels, lists and enabled fields in step with the
 * section and rock mode and empty the results a change makes stale; calculate then reads the
 * widgets, checks and computes the pile, shows it and keeps it for the book. In a sweep,
 * readPileSweepAxes turns the option rows into axes, pileTree says which combinations exist, and
 * evaluatePile computes one of them without touching the widgets. writeCombination puts a
 * combination back into the widgets. The axes have to be read first, because that step also sets
 * the depth notation and slope flag used later.
 */
#include "calc/chongqing2014/pile_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "calc/common/section_panel.h"
#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/precision.h"
#include "calc/common/sweep.h"
#include "platform/guard.h"

namespace korvane::cq2014 {

QString ZetaLabel() { return QStringLiteral("嵌岩段侧阻和端阻综合系数 ζr"); }
QString BetaLabel() { return QStringLiteral("考虑嵌固力影响后承载力系数"); }

namespace {

const QString kClause537 = QStringLiteral("单桩竖向承载力计算依据: 第 5.3.7 条");
const QString kClause538 = QStringLiteral("单桩竖向承载力计算依据: 第 5.3.8 条");
const QString kClause539 = QStringLiteral("单桩竖向承载力计算依据: 第 5.3.9 条");

template <class T>
T* child(QWidget* layer, const char* name) {
  // findChild gives null when no widget of type T carries the name, so the names the constructor
  // passes must match the object names in the layer. The assertion stops a debug build at the
  // first mismatch.
  T* w = layer->findChild<T*>(QString::fromLatin1(name));
  Q_ASSERT(w);
  return w;
}

}  // namespace

PileWindow::PileWindow(CalculatorDeclaration declaration, QWidget* mainLayer, QWidget* parent)
    : CalculatorWindow(
          [&declaration] {
            // The largest pile of each kind, mode and method, every size, depth,
            // strength and grade at its last value, is tried before the grids.
            declaration.trialAllRowsLast = true;
            // The lambda runs while the base's arguments are evaluated, so the flag is set before
            // the base receives the declaration. The parameter is moved from here, and the
            // constructor body must not read it.
            return std::move(declaration);
          }(),
          mainLayer, parent),
      cbb_jmlx(child<QComboBox>(mainLayer, "cbb_jmlx")),
      cbe_dd(child<QComboBox>(mainLayer, "cbe_dd")),
      cbe_tyzd(child<QComboBox>(mainLayer, "cbe_tyzd")),
      cbe_hr(child<QComboBox>(mainLayer, "cbe_hr")),
      cbb_hnt(child<QComboBox>(mainLayer, "cbb_hnt")),
      cbb_czgy(child<QComboBox>(mainLayer, "cbb_czgy")),
      rdb_frk(child<QRadioButton>(mainLayer, "rdb_frk")),
      rdb_fuk(child<QRadioButton>(mainLayer, "rdb_fuk")),
      edt_frk(child<QLineEdit>(mainLayer, "edt_frk")),
      edt_fuk(child<QLineEdit>(mainLayer, "edt_fuk")),
      ckb_ystj(child<QCheckBox>(mainLayer, "ckb_ystj")),
      lb_frk_ystj(child<QLabel>(mainLayer, "lb_frk_ystj")),
      lb_kesair(child<QLabel>(mainLayer, "lb_kesair")),
      lb_tiaowen(child<QLabel>(mainLayer, "lb_tiaowen")),
      edt_kesair(child<QLineEdit>(mainLayer, "edt_kesair")),
      edt_ra(child<QLineEdit>(mainLayer, "edt_ra")),
      edt_rc(child<QLineEdit>(mainLayer, "edt_rc")) {
  // This comes before the connections below, so setting the text does not run cbe_tyzdChange. "0"
  // is also what writeCombination writes for a section without a second size.
  cbe_tyzd->setCurrentIndex(-1);
  cbe_tyzd->setEditText(QStringLiteral("0"));
  SectionPanelConfig panel = SectionPanelConfig::Of(mainLayer);
  panel.labels = SectionLabels::Padded(6);
  panel.depth = cbe_hr;
  // The lists are refilled quietly; a size whose text changed runs its handler once.
  panel.secondRefill = panel.depthRefill = Refill::Notify;
  panel.secondHandler = [this] { cbe_tyzdChange(); };
  panel.depthHandler = [this] { cbe_hrChange(); };
  section_ = SectionPanel(panel, fieldChecker());
  // Both flags are set while the option rows are read and used later by sweptPile and
  // writeCombination, so they must belong to the same rows as the axes.
  keepWithRows(depthMultiple_, sweepSlope_);
  for (QLineEdit* e : {edt_kesair, edt_ra, edt_rc}) setTextColour(e, colours::kGreen);
  using platform::guard;
  connect(cbb_jmlx, &QComboBox::currentIndexChanged, this, guard([this] { cbb_jmlxChange(); }));
  connect(rdb_frk, &QRadioButton::toggled, this, guard([this] { rdb_frkChange(); }));
  connect(rdb_fuk, &QRadioButton::toggled, this, guard([this] { rdb_fukChange(); }));
  connect(ckb_ystj, &QCheckBox::toggled, this, guard([this] { ckb_ystjChange(); }));
  connect(cbe_dd, &QComboBox::currentTextChanged, this, guard([this] { cbe_ddChange(); }));
  connect(cbe_tyzd, &QComboBox::currentTextChanged, this, guard([this] { cbe_tyzdChange(); }));
  connect(cbe_hr, &QComboBox::currentTextChanged, this, guard([this] { cbe_hrChange(); }));
  connect(edt_frk, &QLineEdit::textChanged, this, guard([this] { edt_frkChange(); }));
  connect(edt_fuk, &QLineEdit::textChanged, this, guard([this] { edt_fukChange(); }));
  connect(cbb_hnt, &QComboBox::currentIndexChanged, this, guard([this] { cbb_hntChange(); }));
  connect(cbb_czgy, &QComboBox::currentIndexChanged, this, guard([this] { cbb_czgyChange(); }));
}

// With nothing selected the index is -1, which the clamp turns into Circle. Code that must tell
// "no selection" apart tests currentIndex itself, as calculate and cbb_jmlxChange do.
Section PileWindow::section() const { return Section(std::clamp(cbb_jmlx->currentIndex(), 0, 2)); }
RockMode PileWindow::rockMode() const { return rdb_frk->isChecked() ? RockMode::Frk : RockMode::Fuk; }

// The flags name the results that the changed input makes stale. A new frk, fuk or depth empties
// the coefficient and Ra but leaves Rc; a new concrete grade empties Rc alone; a new size or
// method empties all three.
void PileWindow::emptyResults(bool coefficient, bool ra, bool rc) {
  if (coefficient) edt_kesair->clear();
  if (ra) edt_ra->clear();
  if (rc) edt_rc->clear();
}

void PileWindow::setMethodList(MethodList list) {
  QStringList items;
  int index = 0;
  switch (list) {
    case MethodList::CircleFrk:
      for (const PilingMethod& m : kPilingMethods) items << QString::fromUtf16(m.name);
      // The circle list opens on its second item. The other two lists hold a single item, so 0 is
      // their one valid index. This index becomes PileInput::method.
      index = 1;
      break;
    case MethodList::Fuk:
      items << QStringLiteral("干作业成孔且清底干净");
      break;
    case MethodList::HandDug:
      items << QStringLiteral("人工挖孔");
      break;
  }
  {
    // Without the blocker, clearing, filling and selecting could each run cbb_czgyChange, with the
    // list still half built. The block ends before the handler is called by hand, so it runs once
    // on the finished list.
    const QSignalBlocker quiet(cbb_czgy);
    cbb_czgy->clear();
    cbb_czgy->addItems(items);
    cbb_czgy->setCurrentIndex(index);
  }
  // The list was emptied and refilled: a change in any case.
  cbb_czgyChange();
}

// Sets what depends on the rock mode, except the method list, which the callers refill where
// needed. A switch of mode drops the slope tick, whereas cbb_jmlxChange keeps it as long as the
// box stays available.
void PileWindow::setRockStates(bool frk, bool circle) {
  const bool slope = frk && !circle;
  ckb_ystj->setChecked(false);
  ckb_ystj->setEnabled(slope);
  edt_frk->setEnabled(frk);
  edt_fuk->setEnabled(!frk);
  lb_frk_ystj->setEnabled(slope);
  lb_kesair->setText(frk && circle ? ZetaLabel() : BetaLabel());
  lb_tiaowen->setText(!frk ? kClause538 : circle ? kClause537 : kClause539);
  emptyResults(true, true, false);
}

void PileWindow::cbb_jmlxChange() {
  const int s = cbb_jmlx->currentIndex();
  // An emptied or unselected list reports -1; the window then stays as it is.
  if (s < 0 || s > 2) return;
  const bool frk = rdb_frk->isChecked();
  const bool circle = s == 0;
  section_.showKind(s);
  if (circle || !frk) {
    ckb_ystj->setChecked(false);
    ckb_ystj->setEnabled(false);
  } else {
    ckb_ystj->setEnabled(true);  // its tick stays
  }
  edt_frk->setEnabled(frk);
  edt_fuk->setEnabled(!frk);
  lb_frk_ystj->setEnabled(!circle && frk);
  // A circle under fuk keeps the label it has, since setRockStates writes BetaLabel when the mode
  // goes to fuk.
  if (!(circle && !frk)) lb_kesair->setText(frk && circle ? ZetaLabel() : BetaLabel());
  lb_tiaowen->setText(!frk ? kClause538 : circle ? kClause537 : kClause539);
  setMethodList(!frk ? MethodList::Fuk : circle ? MethodList::CircleFrk : MethodList::HandDug);
  // The refill can run cbe_tyzdChange and cbe_hrChange through the panel's handlers. The full
  // clear and reset below come after it, so the window ends in the same state whether or not they
  // ran.
  section_.refillLists(s);
  dimensionsChanged();
  emptyResults(true, true, true);
  inputChangeReset({});
}

// toggled fires on switching off as well as on, so both branches set a complete state, method list
// included.
void PileWindow::rdb_frkChange() {
  const bool circle = section() == Section::Circle;
  if (rdb_frk->isChecked()) {
    setRockStates(true, circle);
    setMethodList(circle ? MethodList::CircleFrk : MethodList::HandDug);
  } else {
    setRockStates(false, circle);
    setMethodList(MethodList::Fuk);
  }
  // Called from this handler and not from rdb_fukChange, so a click that flips both buttons
  // reports the new mode once.
  rockModeChanged();
}

void PileWindow::rdb_fukChange() {
  const bool circle = section() == Section::Circle;
  if (rdb_fuk->isChecked()) {
    setRockStates(false, circle);
    setMethodList(MethodList::Fuk);
  } else if (rdb_frk->isChecked()) {
    // The method list is left alone here because rdb_frkChange fills it when frk goes on.
    // calculate relies on this too: it calls this handler for a circle, and a refill would put the
    // user's method back to the default.
    setRockStates(true, circle);
  }
}

void PileWindow::ckb_ystjChange() {
  emptyResults(true, true, false);
  inputChangeReset({});
}

void PileWindow::cbe_ddChange() {
  emptyResults(true, true, true);
  dimensionsChanged();
  inputChangeReset({});
  // The check runs last, so nothing later in this handler resets the window after a complaint
  // about the size.
  section_.checkFirst();
}

void PileWindow::cbe_tyzdChange() {
  emptyResults(true, true, true);
  dimensionsChanged();
  inputChangeReset({});
  section_.checkSecond();
}

void PileWindow::cbe_hrChange() {
  emptyResults(true, true, false);
  inputChangeReset({});
}

void PileWindow::edt_frkChange() {
  emptyResults(true, true, false);
  inputChangeReset({});
  fieldCheck(edt_frk, true, QStringLiteral("岩石单轴抗压强度值有错"));
}

void PileWindow::edt_fukChange() {
  emptyResults(true, true, false);
  inputChangeReset({});
  fieldCheck(edt_fuk, true, QStringLiteral("桩端地基极限承载力值有错"));
}

void PileWindow::cbb_hntChange() {
  emptyResults(false, false, true);
  inputChangeReset({});
}

void PileWindow::cbb_czgyChange() {
  emptyResults(true, true, true);
  inputChangeReset({});
}

// Perimeter in metres from sizes in mm. A circle of 1000 gives 3.142. An ellipse is taken as two
// half circles joined by straight sides of length c, so d = 1000 and c = 500 give (3141.6 + 1000)
// / 1000 = 4.142. A rectangle of 1500 by 1000 gives 5, whichever side was typed first.
double PileWindow::sectionPerimeter() const {
  const PileInput in = readInputs();
  switch (in.section) {
    case Section::Circle: return std::numbers::pi * in.first / 1000;
    case Section::Ellipse: return (std::numbers::pi * in.first + 2 * in.second) / 1000;
    case Section::Rectangle: return 2 * (in.first + in.second) / 1000;
  }
  // Not reached with the three enumerators, and section() clamps to them; it gives the function a
  // value on every path.
  return 0;
}

PileInput PileWindow::readInputs() const {
  PileInput in;
  in.section = section();
  in.first = TypedNumber::Read(cbe_dd->currentText());
  // The second size field may still hold text when the section is a circle, so it is ignored there
  // and an empty number is passed.
  in.second = in.section == Section::Circle ? TypedNumber() : TypedNumber::Read(cbe_tyzd->currentText());
  // The depth goes in as text and in.depth stays unset, which leaves the reading to ComputePile.
  // sweptPile does the opposite.
  in.depthText = cbe_hr->currentText();
  in.mode = rockMode();
  in.frk = TypedNumber::Read(edt_frk->text());
  in.fuk = ReadLenient(edt_fuk->text());
  in.slope = ckb_ystj->isChecked();
  // An index of -1 becomes the first item, so the method and grade are never negative when they
  // reach the calculation.
  in.method = std::max(0, cbb_czgy->currentIndex());
  in.grade = std::max(0, cbb_hnt->currentIndex());
  in.sideFollows = sideResistanceFollows(false);
  return in;
}

void PileWindow::failInput(const Failure& f, Section s) {
  // The checks before the failing one passed (every one, for a result beyond
  // range): their fields are black again, whatever an earlier run painted.
  QList<std::pair<Field, QWidget*>> order = {{Field::First, cbe_dd}};
  // The list follows the order of the checks. If the depth of an ellipse fails, both sizes turn
  // black and the loop stops at the depth. SectionRatio, Frk and Fuk are not in the list in their
  // own cases, so the loop runs through both sizes and the depth; failField then receives the
  // field at fault.
  if (s != Section::Circle) order.append({Field::Second, cbe_tyzd});
  order.append({Field::SocketDepth, cbe_hr});
  if (f.field == Field::None) order.append({Field::Frk, rockMode() == RockMode::Frk ? edt_frk : edt_fuk});
  for (const auto& [field, widget] : order) {
    if (field == f.field) break;
    setTextColour(widget, colours::kBlack);
  }
  if (f.field == Field::None) failNonFinite();
  QWidget* w = nullptr;
  switch (f.field) {
    case Field::First: w = cbe_dd; break;
    case Field::Second:
    case Field::SectionRatio: w = cbe_tyzd; break;
    case Field::SocketDepth: w = cbe_hr; break;
    case Field::Frk: w = edt_frk; break;
    case Field::Fuk: w = edt_fuk; break;
    // No single field is to blame, so w stays null and failField gets the message alone.
    case Field::None: break;
  }
  failField(w, f.message);
}

PileResult PileWindow::checkedPile() {
  const PileInput in = readInputs();
  const PileOutcome out = ComputePile(in);
  // The exchange comes before the failure is reported, because a rectangle's failing field refers
  // to the ordered sides: First must already show the long one when failInput picks the widget.
  if (out.swapped) {
    // The long side goes first, as typed; sides of one decimal keep their texts.
    ExchangeSideTexts(cbe_dd, cbe_tyzd);
  }
  // failInput must not return normally. The lines below blacken the fields as passed and then
  // dereference out.result, which holds a value only when the pile was computed.
  if (out.failure) failInput(*out.failure, in.section);
  clearMessage();
  setTextColour(cbe_dd, colours::kBlack);
  if (in.section != Section::Circle) setTextColour(cbe_tyzd, colours::kBlack);
  setTextColour(cbe_hr, colours::kBlack);
  return *out.result;
}

void PileWindow::showPile(const PileResult& r) {
  if (rockMode() == RockMode::Frk) {
    showMessage(r.rockClass, colours::kBlack);
  } else {
    clearMessage();
  }
  // The label follows the result and not the widgets, so it names the coefficient that
  // coefficient() returns: ζr for a circle given by frk, βr otherwise.
  lb_kesair->setText(r.usesZeta ? ZetaLabel() : BetaLabel());
  edt_kesair->setText(FormatFixed(r.coefficient(), 7, 4));
  const PrecisionMode mode = precisionMode();
  edt_ra->setText(FormatByMode(r.ra, mode, 7));
  edt_rc->setText(FormatByMode(r.rc, mode, 7));
}

void PileWindow::keepForBook(const PileResult& r) {
  last_ = r;
  // The inputs are read afresh because checkedPile may have exchanged the side texts since its own
  // reading. The kept texts and numbers then agree with the window.
  const PileInput in = readInputs();
  lastInputs_ = {in.section, in.mode, cbe_dd->currentText(), cbe_tyzd->currentText(), cbe_hr->currentText(),
                 cbb_czgy->currentText(), cbb_hnt->currentText(), in.method, in.frk, in.fuk, in.slope};
}

void PileWindow::calculate() {
  const int s = cbb_jmlx->currentIndex();
  if (s < 0 || s > 2) throw SilentAbort();
  // Brings the mode-dependent states of a circle up to date before the inputs are read. Under frk
  // the chosen method survives; under fuk the one-item list is filled again.
  if (s == 0) rdb_fukChange();
  PileResult r = checkedPile();
  finishPile(r);
  // Comes after finishPile, so the book gets r as that step leaves it.
  keepForBook(r);
}

}  // namespace korvane::cq2014

// ---- sweep ----

namespace korvane::cq2014 {

namespace {

// Tells the shared section helpers which axes hold the kind and the sizes. The tree, the axis
// filling, the swept pile and the size columns all use this one mapping.
constexpr SectionAxes kSection{PileWindow::kKind, PileWindow::kD, PileWindow::kC,
                                PileWindow::kA,    PileWindow::kB, PileWindow::kS};

// Each kind its own sizes, then the depth; under each rock mode its strength
// (0 frk, 1 fuk) and the grade; only circles given by frk sweep the method.
SweepTree pileTree(const std::vector<SweepAxis>* a) {
  std::vector<SweepLoop> loops = SectionLoops(a, kSection);
  // The conditions compare axis values, which are the typed codes less one: 0 is frk, 1 is fuk.
  // They look into the vector behind a whenever the tree is walked or counted, so that vector must
  // outlive the tree.
  const auto byFrk = WhenValue(a, PileWindow::kMode, {0});
  loops.insert(loops.end(), {{PileWindow::kHr},
                             {PileWindow::kMode, {}, true},
                             {PileWindow::kFrk, byFrk},
                             {PileWindow::kFuk, WhenValue(a, PileWindow::kMode, {1})},
                             {PileWindow::kGrade},
                             {PileWindow::kMethod, [a, byFrk](const std::uint32_t* idx) {
                                // The method loop depends on both kind and mode, so it has to stay
                                // inside those two loops, whose indices it reads.
                                return byFrk(idx) && (*a)[PileWindow::kKind].values[idx[PileWindow::kKind]] == 0;
                              }}});
  return SweepTree(a, std::move(loops));
}

}  // namespace

QList<std::pair<QString, QList<int>>> PileWindow::PileInputRows() {
  // The numbers are option rows as readPileSweepAxes counts them. Moving a row there means
  // changing it here as well.
  return SectionInputRows() + QList<std::pair<QString, QList<int>>>{{"cbe_hr", {6}}, {"edt_frk", {8}}, {"edt_fuk", {9}}};
}

QList<OptionRow> PileWindow::PileOptionRows() {
  QList<OptionRow> sections = SectionOptionRows();
  // Index 4 is the short side's row. The six rows appended below are read as rows 6 to 11, so
  // their order, and the six section rows before them, must stay in step with readPileSweepAxes.
  sections[4].min = QStringLiteral("1500");  // the short side starts higher here
  return sections + QList<OptionRow>{
      {OptionRow::Sweep, "嵌岩深度 hr(mm)", "2.0d", "3.0d", "1.0d", "矩形为短边倍数,也可直接输入数值(不可混用)"},
      {OptionRow::Sweep, "岩石强度类型", "1", "2", "1", "岩石单轴抗压强度(frk)1/岩石地基极限承载力(fuk)2"},
      {OptionRow::Sweep, "单轴抗压强度 frk(MPa)", "35.00", "40.00", "5.00", "岩石单轴抗压强度标准值取值应大于0"},
      {OptionRow::Sweep, "地基极限承载力 fuk(MPa)", "35.00", "40.00", "5.00", "地基极限承载力标准值取值应大于0"},
      {OptionRow::Sweep, "混凝土强度等级", "C25", "C30", "5", "混凝土强度等级范围C25～C60"},
      {OptionRow::Sweep, "成桩工艺", "1", "2", "1", "人工挖孔1/泥浆护壁2/后注浆3"},
  };
}

std::vector<SweepAxis> PileWindow::readPileSweepAxes() {
  const SectionRows sections = sectionRows();
  // The row's first cell settles the notation for the whole row: "2.0d" makes the depths
  // multiples, "2000" makes them millimetres. The letter typed is d for rectangles too.
  depthMultiple_ = optionCell(6, 1).contains(QLatin1Char('d'));
  // No sign check: a negative depth, as a zero size or strength, is refused
  // by the calculation of the first pile that uses it, named with its value.
  const SweepRange hrRange = depthRange(6, {});
  const std::vector<int> modes = codeRow(7, 1, 2);
  const SweepRange frkRange = rangeRow(8, QStringLiteral("岩石单轴抗压强度不能为负值"));
  const SweepRange fukRange = rangeRow(9, QStringLiteral("地基极限承载力不能为负值"));
  const std::vector<int> grades = ConcreteGradeValues(optionCell(10, 1), optionCell(10, 2), optionCell(10, 3));
  const std::vector<int> methods = codeRow(11, 1, 3);

  // The tree's count from the rows' bounds, before any row is built.
  {
    std::vector<SweepAxis> shape(kPileAxes);
    std::vector<double> counts(kPileAxes, 1.0);
    sections.countInto(shape, counts, kSection);
    // The modes go in with their real values because the tree's conditions test them; for the
    // depth, strengths, grade and method a count is enough.
    for (int m : modes) shape[kMode].values.push_back(m - 1);
    counts[kHr] = hrRange.count();
    counts[kFrk] = frkRange.count();
    counts[kFuk] = fukRange.count();
    counts[kGrade] = double(grades.size());
    counts[kMethod] = double(methods.size());
    // For one circle size with 2 depths, both modes, 2 frk, 3 fuk, 2 grades and 3 methods, frk
    // gives 2·2·2·3 = 24 and fuk gives 2·3·2 = 12, so 36 in total. A plain product of the axes
    // would give 144.
    CheckCombinationLimit({pileTree(&shape).count(&counts)});
  }
  const SweptValues hrValues = hrRange.values();

  std::vector<SweepAxis> axes(kPileAxes);
  FillSectionAxes(axes, sections, kSection);
  // The number before the letter, read back as the calculation reads it.
  const QStringList hrTexts = SweptDepthTexts(hrValues, depthMultiple_, QChar());
  for (qsizetype i = 0; i < hrTexts.size(); ++i) {
    axes[kHr].inputTexts << hrTexts[i];
    // The value is read back from its text, so the sweep computes with the number the row shows.
    // If the text cannot be read, the range's own value is used.
    axes[kHr].values.push_back(ReadLocaleNumber(hrTexts[i]).value_or(hrValues[std::size_t(i)]));
    // A row typed with more digits than its doubles keep: the depth's decimal for its bands.
    if (!hrValues.typed.isEmpty()) axes[kHr].typed.push_back(TypedNumber::Written(axes[kHr].values.back(), hrTexts[i]));
  }
  // Depths and grades are magnitudes, however few and whole; modes and methods are codes.
  axes[kHr].codes = axes[kGrade].codes = false;
  axes[kMode].codes = axes[kMethod].codes = true;
  for (int m : modes) {
    axes[kMode].values.push_back(m - 1);
    axes[kMode].inputTexts << QString::number(m);
  }
  AddNumberAxis(axes[kFrk], frkRange.values(), 2);
  AddNumberAxis(axes[kFuk], fukRange.values(), 2);
  for (int g : grades) {
    // Turns a grade into its place in the list: C25 gives 0, C30 gives 1, C60 gives 7. The same
    // number indexes kConcreteGrades and the grade box, so grades must come in steps of 5 from 25.
    axes[kGrade].values.push_back((g - 25) / 5);
    axes[kGrade].inputTexts << QString::fromUtf16(kConcreteGrades[std::size_t((g - 25) / 5)]);
  }
  // A method is named by the item its result column shows ("人工挖孔").
  for (int m : methods) {
    axes[kMethod].values.push_back(m - 1);
    axes[kMethod].inputTexts << QString::number(m);
    axes[kMethod].rowTexts << QString::fromUtf16(kPilingMethods[std::size_t(m - 1)].shortName);
  }
  // An axis with a single value, which lets depthText tell multiples from millimetres from the row
  // itself, without access to the window's flag.
  axes[kNotation].values.push_back(depthMultiple_ ? 1 : 0);
  axes[kNotation].inputTexts << QString();
  GivenByRows(axes, kHr, kMethod);
  if (depthMultiple_) axes[kHr].unit = QStringLiteral("d");
  // The slope condition holds for the whole sweep as the user left it.
  sweepSlope_ = ckb_ystj->isChecked();
  return axes;
}

std::optional<SweepTree> PileWindow::combinationTree() const {
  // Until the rows have been read there are too few axes for pileTree, which indexes them by slot.
  if (sweepAxes().size() < std::size_t(kPileAxes)) return std::nullopt;
  return pileTree(&sweepAxes());
}

qint64 PileWindow::plannedCombinations() const {
  const auto& a = sweepAxes();
  if (a.size() < std::size_t(kPileAxes)) return 0;
  // The count is a double and may exceed what qint64 holds, where the cast would be undefined. The
  // cap at 1e15 keeps it well inside the range.
  return qint64(std::min(pileTree(&a).count(), 1e15));
}

void PileWindow::forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const {
  pileTree(&sweepAxes()).visit(visit);
}

PileInput PileWindow::sweptPile(const std::uint32_t* idx) const {
  const auto& a = sweepAxes();
  auto v = [&](int axis) { return a[std::size_t(axis)].typedValue(idx[axis]); };
  const int kind = int(v(kKind));
  PileInput in;
  const SweptSection x = SweptSectionAt(a, idx, kSection);
  in.section = kind == kSweptCircle ? Section::Circle : kind == kSweptEllipse ? Section::Ellipse : Section::Rectangle;
  // The sizes as typed: their ratio's bounds and their order are met on them.
  in.first = v(x.axis1);
  in.second = x.axis2 < 0 ? TypedNumber() : v(x.axis2);
  in.depth = SocketDepth{v(kHr), depthMultiple_ ? DepthForm::MultipleOfD : DepthForm::Millimetres};
  if (in.depth->value < 0) in.depth.reset();  // refused as the depth field refuses it
  const bool frk = v(kMode) == 0;
  in.mode = frk ? RockMode::Frk : RockMode::Fuk;
  in.frk = v(kFrk);
  in.fuk = v(kFuk);
  // Same rule as the window, where the slope box is enabled only for a non-circular pile given by
  // frk.
  in.slope = frk && kind != 0 && sweepSlope_;
  // Outside circles given by frk the window's method list has one item, so the swept pile uses
  // index 0 as the window would.
  in.method = frk && kind == 0 ? int(v(kMethod)) : 0;
  in.grade = int(v(kGrade));
  in.sideFollows = sideResistanceFollows(true);
  return in;
}

bool PileWindow::evaluatePile(const std::uint32_t* idx, double* results, PileResult* pile) {
  const PileOutcome out = ComputePile(sweptPile(idx));
  // On failure both results and *pile stay untouched, so the caller must go by the return value
  // before reading them.
  if (!out.result) return false;
  *pile = *out.result;
  results[kRa] = pile->ra;
  results[kRc] = pile->rc;
  results[kCoefficient] = pile->coefficient();
  return true;
}

void PileWindow::writeCombination(const std::uint32_t* idx) {
  const auto& a = sweepAxes();
  auto text = [&](int axis) { return a[std::size_t(axis)].inputTexts[int(idx[axis])]; };
  auto item = [&](int axis) { return int(a[std::size_t(axis)].values[idx[axis]]); };
  const int kind = item(kKind);
  // Outside in: what an outer change resets, an inner write sets again.
  cbb_jmlx->setCurrentIndex(std::min(kind, 2));
  // A rectangle as its row shows it: the longer side first; the combination
  // that ends a sweep as the rows gave them.
  SweptSection sides = SweptSectionAt(a, idx, kSection);
  if (!isStoppingCombination(idx)) {
    sides = LongerSideFirst(sides);
  }
  cbe_dd->setCurrentText(text(sides.axis1));
  cbe_tyzd->setCurrentText(sides.axis2 < 0 ? QStringLiteral("0") : text(sides.axis2));
  // The axis text has no letter, so it is added for the kind: "2.0" becomes "2.0d" for a circle or
  // ellipse and "2.0b" for a rectangle.
  cbe_hr->setCurrentText(depthMultiple_ ? text(kHr) + QLatin1Char(kind >= 2 ? 'b' : 'd') : text(kHr));
  const bool frk = item(kMode) == 0;
  if (frk) {
    rdb_frk->setChecked(true);
    edt_frk->setText(text(kFrk));
  } else {
    rdb_fuk->setChecked(true);
    edt_fuk->setText(text(kFuk));
  }
  // The slope box as the sweep used it.
  if (frk && kind != 0) ckb_ystj->setChecked(sweepSlope_);
  cbb_hnt->setCurrentIndex(item(kGrade));
  // Also after the mode and section, since either may refill the list and select its default item.
  cbb_czgy->setCurrentIndex(frk && kind == 0 ? item(kMethod) : 0);
}

void PileWindow::rowTakenOver() {
  // The row is computed again on the main layer.
  emptyResults(true, true, true);
  inputChangeReset({});
}

// The long side first, as the calculation orders them.
QString PileWindow::sizeText(const ResultRowView& v, bool first) {
  const SweptSection x = LongerSideFirst(SweptSectionOf(v, kSection));
  const int axis = first ? x.axis1 : x.axis2;
  // A circle has no second size axis, shown as a dash.
  return axis < 0 ? QStringLiteral("-") : v.inputText(axis);
}

double PileWindow::sizeValue(const ResultRowView& v, bool first) {
  const SweptSection x = LongerSideFirst(SweptSectionOf(v, kSection));
  return first ? x.size1 : x.size2;
}

QString PileWindow::depthText(const ResultRowView& v) {
  // Multiples carry the section's letter; millimetres have none.
  if (v.value(kNotation) == 0) return v.inputText(kHr);
  return v.inputText(kHr) + QLatin1Char(kindOf(v) >= 2 ? 'b' : 'd');
}

QString PileWindow::methodCell(const ResultRowView& v) {
  // Only a circle given by frk has a swept method. The other piles were computed with item 0, so
  // the row's method value is not consulted for them.
  if (v.value(kMode) != 0) return QString::fromUtf16(kPilingMethods[0].shortName);
  if (kindOf(v) != 0) return QStringLiteral("人工挖孔");
  return QString::fromUtf16(kPilingMethods[std::size_t(v.value(kMethod))].shortName);
}

}  // namespace korvane::cq2014

namespace korvane::cq2014 {

QList<ResultColumn> PileWindow::PileResultColumns() {
  auto force = [](int slot) {
    return [slot](const ResultRowView& v) { return FormatByMode(v.result(slot), v.mode(), 7); };
  };
  // The sort key passes through the precision mode as the cell text does, so sorting follows the
  // figures on show.
  auto forceKey = [](int slot) { return [slot](const ResultRowView& v) { return ModeValue(v.result(slot), v.mode()); }; };
  QList<ResultColumn> columns = {
      // A sweep that stopped early leaves its rows with their running numbers.
      {"桩编号", 66, true, true,
       [](const ResultRowView& v) {
         return v.storedRows() < v.plannedRows() ? QString::number(v.row() + 1) : v.pileNumber();
       }},
      {"截面类型", 62, true, true, [](const ResultRowView& v) { return QString::fromUtf16(kSweptKindNames[kindOf(v)]); }},
      {"d|a(mm)", 62, true, true, [](const ResultRowView& v) { return sizeText(v, true); },
       [](const ResultRowView& v) { return sizeValue(v, true); }},
      {"c|b(mm)", 62, true, true, [](const ResultRowView& v) { return sizeText(v, false); }},
      {"Ra(kN)", 66, true, true, force(kRa), forceKey(kRa)},
      {"Rc(kN)", 66, true, true, force(kRc), forceKey(kRc)},
      {"hr(mm)", 62, false, true, depthText},
      {"强度类别", 62, false, true, [](const ResultRowView& v) { return v.inputText(kMode); }},
      {"frk(fuk)", 62, false, true,
       [](const ResultRowView& v) { return v.inputText(v.value(kMode) == 0 ? kFrk : kFuk); }},
      {"成桩工艺", 66, false, true, methodCell},
      {"ζr(βr)", 62, false, true, [](const ResultRowView& v) { return FormatFixed(v.result(kCoefficient), 7, 4); }},
      {"混凝土", 56, false, true, [](const ResultRowView& v) { return v.inputText(kGrade); }},
  };
  // 4 and 5 are the positions of Ra and Rc in the list above, counted from 0; a column inserted
  // before them shifts these numbers.
  for (const auto& [column, slot] : {std::pair{4, int(kRa)}, {5, int(kRc)}}) {
    ShowsByMode(columns[column], [slot](const ResultRowView& v) { return v.result(slot); });
  }
  return columns;
}

QList<SortColumn> PileWindow::PileSortColumns() {
  // The first number is again a column position in PileResultColumns: 2 for d|a, 4 for Ra, 5 for
  // Rc.
  return {{2, QStringLiteral("d|a(mm)"), QStringLiteral("d升序排列完成"), QStringLiteral("d降序排列完成")},
          {4, QStringLiteral("Ra(kN)"), QStringLiteral("Ra升序排列完成"), QStringLiteral("Ra降序排列完成")},
          {5, QStringLiteral("Rc(kN)"), QStringLiteral("Rc升序排列完成"), QStringLiteral("Rc降序排列完成")}};
}

}  // namespace korvane::cq2014
