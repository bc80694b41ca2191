#pragma once

// The pile-section inputs of a calculator's main layer: the section kind
// (circle, ellipse, rectangle), the first size (d or a) and the second (c or
// b) with their labels, and the socket depth whose items count in d or b.
// A change of kind relabels the sizes and refills their lists; the size
// handlers check their values. What a window does beyond that stays in its
// own handlers; a window states its differences in its SectionPanelConfig.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QWidget;

namespace korvane {

// A rectangle's sides put in order by a calculation, the longer first, on
// the decimals typed (SecondSideLonger): where the second is the longer,
// each input takes the other's text as typed, every digit kept; sides of
// one decimal keep their own texts. Whether they were exchanged.
bool ExchangeSideTexts(QComboBox* first, QComboBox* second);

// The two size labels of each kind; windows pad them with their own blanks.
struct SectionLabels {
  QString diameter;         // circle and ellipse
  QString ellipseStraight;  // circle and ellipse
  QString longSide;         // rectangle
  QString shortSide;        // rectangle
  // The same number of blanks before every size letter.
  static SectionLabels Padded(int blanks);
};

// A size list for one kind: from…to by step, and the item selected (-1: none,
// the box then shows `text`).
struct SizeList {
  int from = 100;
  int to = 1200;
  int step = 100;
  int index = -1;
  QString text;
};

// How a box is refilled on a change of kind.
enum class Refill {
  Settled,  // the list quietly, then the selection as an edit: the box's handler runs
  Quiet,    // wholly quietly: no handler runs
  Notify,   // wholly quietly, then the box's handler once if its text changed
};

struct SectionPanelConfig {
  QComboBox* kind = nullptr;  // none: a circle-only panel, the first size alone
  QComboBox* first = nullptr;
  QComboBox* second = nullptr;
  QLabel* firstLabel = nullptr;
  QLabel* secondLabel = nullptr;
  // The socket depth: "1.0d" … "4.0d" ("…b" for a rectangle), then 1000 to 3000 mm.
  QComboBox* depth = nullptr;
  SectionLabels labels = SectionLabels::Padded(1);
  // The second size's list by kind (circle, ellipse, rectangle).
  std::array<SizeList, 3> secondLists = {SizeList{100, 1200, 100, -1, QStringLiteral("0")},
                                         SizeList{100, 1200, 100, 4, {}}, SizeList{1000, 2000, 100, 0, {}}};
  // A circle leaves the last list in place and only shows its text.
  bool circleKeepsList = false;
  Refill secondRefill = Refill::Settled;
  Refill depthRefill = Refill::Quiet;
  // The handlers Refill::Notify runs.
  std::function<void()> secondHandler;
  std::function<void()> depthHandler;
  // What a change of kind or size empties in the window (after the kind's
  // refill, before a size's check); see kindChanged() and the size handlers.
  std::function<void()> reset;
  bool firstAcceptsZero = false;
  bool secondAcceptsZero = true;
  QString firstMessage = QStringLiteral("桩身直径数据有错");
  QString secondMessage = QStringLiteral("椭圆直段长度数据有错");

  // The controls of `layer` by their names: the kind box (cbb_jmlx or
  // cbe_jmlx), cbe_dd, cbe_tyzd, lb_dd, lb_tyzd; those it lacks stay empty.
  // The depth box is a window's own choice.
  static SectionPanelConfig Of(const QWidget* layer);
};

class SectionPanel {
 public:
  // The window's field check: a value above 0 (or ≥ 0) passes, else `message`.
  using FieldCheck = std::function<void(QWidget* field, bool acceptZero, const QString& message)>;

  SectionPanel() = default;
  SectionPanel(SectionPanelConfig config, FieldCheck check);

  // The kind selected (0 on a circle-only panel).
  int kind() const;
  // Labels and enabled states of the sizes for `kind`.
  void showKind(int kind);
  // The second size's and the depth's lists for `kind`, as configured.
  void refillLists(int kind);
  // Both, for the kind selected.
  void applyKind();

  void checkFirst();
  void checkSecond();

  // Whole handlers, for windows that do nothing else: the kind applied then
  // the reset; the reset then the size's check.
  void kindChanged();
  void firstChanged();
  void secondChanged();

  // The depth items of a kind: multiples of d (of b for a rectangle), then millimetres.
  static QStringList DepthItems(int kind);

 private:
  SectionPanelConfig c_;
  FieldCheck check_;
};

}  // namespace korvane
