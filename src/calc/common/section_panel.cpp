/*
 * Keeps the section inputs of a main layer in step with the chosen kind and hands size edits to
 * the window's check. A change of kind runs applyKind(), which sets the labels and enabled states
 * first and then refills the second size and the depth through refill(). Each box's Refill mode
 * decides whether its handler hears of the refill. The controls and settings sit in one config,
 * and a label or list box it lacks is passed over.
 */
#include "calc/common/section_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

#include "calc/common/section_sweep.h"
#include "calc/common/typed_number.h"

namespace korvane {

namespace {

// `to` is included only when a step lands on it, and `step` must be above 0 for the loop to end:
// 1000 to 3000 by 500 gives five items.
QStringList steps(int from, int to, int step) {
  QStringList items;
  for (int v = from; v <= to; v += step) items << QString::number(v);
  return items;
}

// Refills `box` with `items` selecting `index` (or showing `text`); the list
// itself is never an edit. `keepList` leaves the items as they are.
void refill(QComboBox* box, const QStringList& items, int index, const QString& text, Refill how, bool keepList,
            const std::function<void()>& changed) {
  const QString before = box->currentText();
  auto select = [&] {
    if (index < 0) {
      box->setEditText(text);
    } else {
      box->setCurrentIndex(index);
    }
  };
  {
    const QSignalBlocker quiet(box);
    if (!keepList) {
      box->clear();
      box->addItems(items);
      // addItems() on an emptied box selects its first item. Back at -1, a later choice of index 0
      // is still a change and reaches the handler.
      box->setCurrentIndex(-1);
    }
    if (how != Refill::Settled) select();
  }
  // The blocker has ended, so this selection emits its signals. Notify compares with the text
  // before the refill and stays silent when the same text comes back.
  if (how == Refill::Settled) {
    select();
  } else if (how == Refill::Notify && changed && box->currentText() != before) {
    changed();
  }
}

}  // namespace

SectionLabels SectionLabels::Padded(int blanks) {
  const QString pad(blanks, QLatin1Char(' '));
  return {QStringLiteral("桩  身   直   径") + pad + QStringLiteral("d (mm)"),
          QStringLiteral("椭圆直段长度") + pad + QStringLiteral("c (mm)"),
          QStringLiteral("矩形长边尺寸") + pad + QStringLiteral("a (mm)"),
          QStringLiteral("矩形短边尺寸") + pad + QStringLiteral("b (mm)")};
}

SectionPanelConfig SectionPanelConfig::Of(const QWidget* layer) {
  auto box = [layer](const char* name) { return layer->findChild<QComboBox*>(QLatin1String(name)); };
  auto label = [layer](const char* name) { return layer->findChild<QLabel*>(QLatin1String(name)); };
  SectionPanelConfig c;
  c.kind = box("cbb_jmlx");
  if (!c.kind) c.kind = box("cbe_jmlx");
  c.first = box("cbe_dd");
  c.second = box("cbe_tyzd");
  c.firstLabel = label("lb_dd");
  c.secondLabel = label("lb_tyzd");
  return c;
}

SectionPanel::SectionPanel(SectionPanelConfig config, FieldCheck check)
    : c_(std::move(config)), check_(std::move(check)) {}

int SectionPanel::kind() const { return c_.kind ? c_.kind->currentIndex() : 0; }

void SectionPanel::showKind(int kind) {
  const bool rectangle = kind == 2;
  if (c_.firstLabel) c_.firstLabel->setText(rectangle ? c_.labels.longSide : c_.labels.diameter);
  if (c_.secondLabel) {
    c_.secondLabel->setText(rectangle ? c_.labels.shortSide : c_.labels.ellipseStraight);
    c_.secondLabel->setEnabled(kind != 0);
  }
  if (c_.second) c_.second->setEnabled(kind != 0);
}

void SectionPanel::refillLists(int kind) {
  // A box with nothing selected gives -1, which would index outside the three lists; it is filled
  // as a circle.
  const int k = std::clamp(kind, 0, 2);
  if (c_.second) {
    // By default an ellipse gets 100 to 1200 with index 4, so 500; a circle has index -1 and shows
    // "0".
    const SizeList& l = c_.secondLists[std::size_t(k)];
    refill(c_.second, steps(l.from, l.to, l.step), l.index, l.text, c_.secondRefill, k == 0 && c_.circleKeepsList,
           c_.secondHandler);
  }
  if (c_.depth) refill(c_.depth, DepthItems(k), 0, {}, c_.depthRefill, false, c_.depthHandler);
}

void SectionPanel::applyKind() {
  const int k = kind();
  showKind(k);
  refillLists(k);
}

// Needs a panel built with a check: calling an empty std::function throws.
void SectionPanel::checkFirst() { check_(c_.first, c_.firstAcceptsZero, c_.firstMessage); }

void SectionPanel::checkSecond() { check_(c_.second, c_.secondAcceptsZero, c_.secondMessage); }

void SectionPanel::kindChanged() {
  applyKind();
  if (c_.reset) c_.reset();
}

void SectionPanel::firstChanged() {
  if (c_.reset) c_.reset();
  checkFirst();
}

void SectionPanel::secondChanged() {
  if (c_.reset) c_.reset();
  checkSecond();
}

QStringList SectionPanel::DepthItems(int kind) {
  const QChar letter = QLatin1Char(kind == 2 ? 'b' : 'd');
  QStringList items;
  for (const char* m : {"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0"}) items << QLatin1String(m) + letter;
  return items + steps(1000, 3000, 500);
}

bool ExchangeSideTexts(QComboBox* first, QComboBox* second) {
  // Both read before either is written: a change handler may touch the other.
  const QString a = first->currentText(), b = second->currentText();
  // 800 and 1000 become 1000 and 800; equal sides return here with neither box written, so no
  // change handler runs.
  if (!SecondSideLonger(TypedNumber::Read(a), TypedNumber::Read(b))) return false;
  first->setEditText(b);
  second->setEditText(a);
  return true;
}

}  // namespace korvane
