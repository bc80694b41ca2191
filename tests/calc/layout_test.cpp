// What every calculator window paints, layer by layer, in each state the
// conformance table opens: no control lies on another or runs out of its
// group, every caption fits its control at the design size in a legible
// font, and no label, header or reference cell is cut or elided.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "calc/common/number_text.h"
#include "calc/conformance_windows.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

namespace {

using conformance::Window;

// Places a window's design gives on purpose: a fault found here with this
// control's name and this text is no fault.
struct Allowed {
  const char* window;  // the first word of a table name ("GBZJ1" covers "GBZJ1 ellipse")
  const char* fault;   // the start of the fault's text
  const char* why;
};

const Allowed kDesigned[] = {
    {"GBZJ1", "img_Logo runs out of", "the logo overhangs the window by 8 px on each side, its picture centred"},
    {"GBZJ1_1", "img_Logo runs out of", "the same logo as formula one, at the bottom of the taller window"},
};

bool allowed(const char* window, const QString& fault) {
  const QString first = QString::fromLatin1(window).section(QLatin1Char(' '), 0, 0);
  auto match = [&](const Allowed& a) {
    return first == QLatin1String(a.window) && fault.startsWith(QString::fromUtf8(a.fault));
  };
  return std::any_of(std::begin(kDesigned), std::end(kDesigned), match);
}

// A widget that only holds others: its children are the controls.
bool holdsOnly(const QWidget* w) {
  const QByteArray kind = w->metaObject()->className();
  return kind == "QWidget" || kind == "QFrame" || kind == "QStackedWidget";
}

QString nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The visible controls of a layer: group boxes and every control in them,
// not the parts a control is built of.
void collect(QWidget* parent, QList<QWidget*>& out) {
  for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isWindow() || !c->isVisible()) continue;
    if (holdsOnly(c)) {
      collect(c, out);
      continue;
    }
    out << c;
    if (qobject_cast<QGroupBox*>(c)) collect(c, out);
  }
}

// The blank a line edit keeps either side of its text (fixed inside Qt).
constexpr int kLineEditMargin = 2;

QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

bool within(const QWidget* inner, const QWidget* outer) {
  for (const QWidget* p = inner->parentWidget(); p; p = p->parentWidget()) {
    if (p == outer) return true;
  }
  return false;
}

QStringList lines(const QString& text) { return text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n"))); }

// The text of a label as it shows it: rich text by its plain words.
QString shownText(const QLabel* l) {
  if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText) {
    QTextDocument doc;
    doc.setHtml(l->text());
    return doc.toPlainText();
  }
  return l->text();
}

// Where `texts` are painted when drawn with `alignment` in `room`: the
// advance of the widest line across, the ink of the glyphs up and down (a
// line box of this face is taller than what it paints).
QRect paintedText(const QFont& font, const QStringList& texts, const QRect& room, Qt::Alignment alignment) {
  const QFontMetrics m(font);
  const int n = int(texts.size());
  const int boxes = m.height() + (n - 1) * m.lineSpacing();
  const int y0 = alignment & Qt::AlignTop      ? room.top()
                 : alignment & Qt::AlignBottom ? room.bottom() + 1 - boxes
                                               : room.top() + (room.height() - boxes) / 2;
  int width = 0, top = INT_MAX, bottom = INT_MIN;
  for (int i = 0; i < n; ++i) {
    width = std::max(width, m.horizontalAdvance(texts[i]));
    const QRect ink = m.tightBoundingRect(texts[i]);
    if (ink.isEmpty()) continue;
    top = std::min(top, y0 + i * m.lineSpacing() + m.ascent() + ink.top());
    bottom = std::max(bottom, y0 + i * m.lineSpacing() + m.ascent() + ink.bottom());
  }
  if (top > bottom) return {};
  const int x = alignment & Qt::AlignRight     ? room.right() + 1 - width
                : alignment & Qt::AlignHCenter ? room.left() + (room.width() - width) / 2
                                               : room.left();
  return QRect(x, top, width, bottom - top + 1);
}

// A glyph's ink measured to a pixel may round one pixel past what is drawn.
void expectInside(const QWidget* w, const QString& text, const QRect& painted, const QRect& room, QStringList& faults) {
  if (painted.isEmpty() || room.adjusted(-1, -1, 1, 1).contains(painted)) return;
  faults << QStringLiteral("%1 \"%2\": painted %3 x %4 in %5 x %6")
                .arg(nameOf(w), text)
                .arg(painted.width())
                .arg(painted.height())
                .arg(room.width())
                .arg(room.height());
}

QRect labelRoom(const QLabel* l) {
  return l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
}

// What a label paints, in its own coordinates.
QRect labelText(const QLabel* l) {
  if (l->text().isEmpty()) return {};
  if (l->wordWrap()) return QRect(QPoint(0, 0), QSize(l->width(), l->heightForWidth(l->width())));
  return paintedText(l->font(), lines(shownText(l)), labelRoom(l), l->alignment());
}

void checkLabel(const QLabel* l, QStringList& faults) {
  expectInside(l, l->text(), labelText(l), l->wordWrap() ? l->rect() : labelRoom(l), faults);
}

// What a check box or radio button paints: its indicator and caption.
QRect buttonCaption(const QAbstractButton* b) {
  const QSize hint = b->sizeHint();
  const int height = b->hasHeightForWidth() ? b->heightForWidth(b->width()) : hint.height();
  const int width = b->hasHeightForWidth() ? b->width() : hint.width();
  return QRect(0, (b->height() - height) / 2, width, height);
}

void checkButton(QAbstractButton* b, QStringList& faults) {
  if (b->text().isEmpty()) return;
  if (auto* push = qobject_cast<QPushButton*>(b)) {
    QStyleOptionButton option;
    option.initFrom(push);
    option.text = push->text();
    const QRect content = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    expectInside(b, b->text(), paintedText(b->font(), lines(b->text()), content, Qt::AlignCenter), content, faults);
    return;
  }
  // The hint's height is the line box; the caption's ink must stay inside.
  const QRect caption = buttonCaption(b);
  QStyleOptionButton option;
  option.initFrom(b);
  const int indicator = b->style()->pixelMetric(
      qobject_cast<QRadioButton*>(b) ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &option, b);
  const QRect ink =
      b->hasHeightForWidth() ? QRect() : paintedText(b->font(), lines(b->text()), b->rect(), Qt::AlignVCenter);
  const bool inkCut = !ink.isEmpty() && !b->rect().adjusted(-1, -1, 1, 1).contains(ink);
  if (caption.width() > b->width() || indicator > b->height() || inkCut ||
      (b->hasHeightForWidth() && caption.height() > b->height())) {
    faults << QStringLiteral("%1 \"%2\": needs %3 x %4 in %5 x %6")
                  .arg(nameOf(b), b->text())
                  .arg(caption.width())
                  .arg(b->hasHeightForWidth() ? caption.height() : std::max(indicator, ink.height()))
                  .arg(b->width())
                  .arg(b->height());
  }
}

// Where a control paints, in the window: a label or a check box only where
// its text and indicator are, anything else its whole frame.
QRect paintedPlace(const QWidget* w) {
  QRect r = w->rect();
  if (auto* l = qobject_cast<const QLabel*>(w); l && l->pixmap().isNull()) r = labelText(l).intersected(w->rect());
  if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !qobject_cast<const QPushButton*>(w)) {
    r = buttonCaption(b).intersected(w->rect());
  }
  return r.translated(w->mapTo(w->window(), QPoint(0, 0)));
}

void checkGroupBox(const QGroupBox* g, QStringList& faults) {
  QStyleOptionGroupBox option;
  option.initFrom(g);
  option.text = g->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
  if (!g->rect().contains(label)) faults << QStringLiteral("%1: title \"%2\" runs out of the box").arg(nameOf(g), g->title());
}

// Header captions and cells of a grid are drawn whole in their sections.
void checkGrid(const QTableView* v, QStringList& faults) {
  const QHeaderView* h = v->horizontalHeader();
  QAbstractItemModel* model = v->model();
  if (!model) return;
  const int headerMargin = v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  const int cellMargin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
  for (int c = 0; c < model->columnCount(); ++c) {
    if (h->isSectionHidden(c)) continue;
    const int width = h->sectionSize(c);
    if (h->isVisible()) {
      const QFontMetrics m(h->font());
      for (const QString& t : lines(model->headerData(c, Qt::Horizontal).toString())) {
        if (m.horizontalAdvance(t) > width - 2 * headerMargin) {
          faults << QStringLiteral("%1 header %2 \"%3\": needs %4 px in %5")
                        .arg(nameOf(v))
                        .arg(c)
                        .arg(t)
                        .arg(m.horizontalAdvance(t) + 2 * headerMargin)
                        .arg(width);
        }
      }
    }
    // A cell paints inside its visual rectangle, which leaves out the grid
    // line, in its own font where it carries one.
    for (int r = 0; r < model->rowCount(); ++r) {
      const QModelIndex index = model->index(r, c);
      // The text the cell's delegate paints, which may show fewer decimals than the cell holds.
      const auto* delegate = qobject_cast<const QStyledItemDelegate*>(v->itemDelegateForIndex(index));
      const QString t = delegate ? delegate->displayText(index.data(), v->locale()) : index.data().toString();
      const QVariant own = index.data(Qt::FontRole);
      // The painter lays text out in fractions of a pixel and elides what passes its room by any.
      const QFontMetricsF f(own.isValid() ? own.value<QFont>() : v->font());
      const int advance = int(std::ceil(f.horizontalAdvance(t)));
      const int room = (v->showGrid() ? width - 1 : width) - 2 * cellMargin;
      if (advance > room) {
        faults << QStringLiteral("%1 cell %2,%3 \"%4\": needs %5 px in %6")
                      .arg(nameOf(v))
                      .arg(r)
                      .arg(c)
                      .arg(t)
                      .arg(advance + width - room)
                      .arg(width);
      }
    }
  }
}

// Every item of a combo box shows whole once chosen: in the edit of a combo
// edit, beside the arrow of a combo box, whether the box is shown now or not.
void checkCombo(const QComboBox* box, QStringList& faults) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = box->isEditable();
  option.frame = box->hasFrame();
  const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
  // The label is drawn a pixel in on either side; an edit keeps its own margins.
  int room = field.width() - 2;
  if (const QLineEdit* edit = box->lineEdit()) {
    const QMargins m = edit->textMargins();
    room = edit->contentsRect().width() - m.left() - m.right() - 2 * kLineEditMargin;
  }
  const QFontMetrics m(box->font());
  for (int i = 0; i < box->count(); ++i) {
    const QString t = box->itemText(i);
    if (m.horizontalAdvance(t) > room) {
      faults << QStringLiteral("%1 item %2 \"%3\": needs %4 px in %5")
                    .arg(nameOf(box))
                    .arg(i)
                    .arg(t)
                    .arg(m.horizontalAdvance(t))
                    .arg(room);
    }
  }
}

// Everything a user sees of the layer shown now.
QStringList faultsOfLayer(QWidget* layer) {
  QStringList faults;
  QList<QWidget*> controls;
  collect(layer, controls);
  for (int i = 0; i < controls.size(); ++i) {
    QWidget* a = controls[i];
    QWidget* holder = a->parentWidget();
    while (holdsOnly(holder) && holder != layer) holder = holder->parentWidget();
    const QRect room = holder == layer ? QRect(QPoint(0, 0), a->window()->size()) : inWindow(holder);
    if (!room.contains(inWindow(a))) faults << QStringLiteral("%1 runs out of %2").arg(nameOf(a), nameOf(holder));
    for (int j = i + 1; j < controls.size(); ++j) {
      QWidget* b = controls[j];
      if (within(a, b) || within(b, a)) continue;
      // Frames that share a one-pixel line do not hide each other.
      const QRect both = paintedPlace(a).intersected(paintedPlace(b));
      if (both.width() <= 1 || both.height() <= 1) continue;
      faults << QStringLiteral("%1 lies on %2 at %3,%4 %5 x %6")
                    .arg(nameOf(a), nameOf(b))
                    .arg(both.x())
                    .arg(both.y())
                    .arg(both.width())
                    .arg(both.height());
    }
    // A caption shrunk below 8 points (10 pixels here) to fit is not read.
    const bool caption = qobject_cast<QLabel*>(a) || qobject_cast<QAbstractButton*>(a);
    if (const QFontInfo f(a->font()); caption && f.pixelSize() < 10) {
      faults << QStringLiteral("%1: drawn in a %2-pixel font").arg(nameOf(a)).arg(f.pixelSize());
    }
    if (auto* l = qobject_cast<QLabel*>(a)) checkLabel(l, faults);
    if (auto* b = qobject_cast<QAbstractButton*>(a)) checkButton(b, faults);
    if (auto* g = qobject_cast<QGroupBox*>(a)) checkGroupBox(g, faults);
    if (auto* v = qobject_cast<QTableView*>(a)) checkGrid(v, faults);
  }
  for (const QComboBox* box : layer->findChildren<QComboBox*>()) checkCombo(box, faults);
  return faults;
}

class Layout : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    w = GetParam().open();
    w->show();
  }
  // The window's layers: its full-size children, the spare one aside.
  QList<QWidget*> layers() const {
    QList<QWidget*> out;
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!c->isWindow() && c->objectName() != QLatin1String("ComFormLayer") && c->size() == w->size()) out << c;
    }
    return out;
  }
  void expectPainted(QWidget* layer, const QString& state) {
    // KORVANE_GRAB_DIR keeps a picture of every screen checked, to look at.
    if (const QString dir = qEnvironmentVariable("KORVANE_GRAB_DIR"); !dir.isEmpty()) {
      QString name = QString::fromLatin1(GetParam().name) + QLatin1Char('_') + state;
      name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
      QDir().mkpath(dir);
      w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    QStringList faults = faultsOfLayer(layer);
    faults.removeIf([this](const QString& f) { return allowed(GetParam().name, f); });
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ", " << state.toStdString() << ":\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();
  }

  platform::ScriptedDialogs dialogs;
  std::unique_ptr<korvane::CalculatorWindow> w;
};

TEST_P(Layout, EveryLayerPaintsWhole) {
  const QList<QWidget*> all = layers();
  QWidget* main = w->findChild<QWidget*>(QStringLiteral("MainFormLayer"));
  ASSERT_NE(main, nullptr);
  expectPainted(main, QStringLiteral("main layer"));

  // The book with a calculation in it, both pages.
  platform::guard([this] { w->cbt_computeClick(); })();
  ASSERT_EQ(w->calculationCount(), 1) << dialogs.texts().join('|').toStdString();
  platform::guard([this] { w->cbt_ViewClick(); })();
  QWidget* book = w->findChild<QWidget*>(QStringLiteral("JieGuo_DocLayer"));
  ASSERT_TRUE(book && book->isVisible());
  expectPainted(book, QStringLiteral("book, text page"));
  platform::guard([this] { w->cbt_PageBookClick(); })();
  expectPainted(book, QStringLiteral("book, table page"));
  platform::guard([this] { w->cbt_ExitClick(); })();

  // Every other screen, shown alone.
  for (QWidget* layer : all) {
    if (layer == main || layer == book) continue;
    for (QWidget* l : all) l->setVisible(l == layer);
    expectPainted(layer, layer->objectName());
  }

  // A refused sweep names its row with the reason: the longest row name with
  // the general message still paints whole on the status line.
  if (auto* status = w->findChild<QLabel*>(QStringLiteral("lb_YHxingxi"))) {
    QWidget* options = w->findChild<QWidget*>(QStringLiteral("YouHuaFormLayer"));
    const auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
    ASSERT_TRUE(options && grid);
    QString longest;
    for (int r = 0; r < grid->rowCount(); ++r) {
      const QString name = grid->item(r, 0) ? grid->item(r, 0)->text().trimmed() : QString();
      if (name.size() > longest.size()) longest = name;
    }
    for (QWidget* l : all) l->setVisible(l == options);
    status->setText(longest + QStringLiteral("：计算结果超出数值范围，请检查输入数据"));
    options->grab();  // painted once, as the user sees it
    expectPainted(options, QStringLiteral("refused sweep"));
  }
}

// The window the conformance table names `name`, shown; none if it names none.
std::unique_ptr<korvane::CalculatorWindow> OpenShown(const char* name) {
  const auto all = conformance::Windows();
  const auto it = std::find_if(all.begin(), all.end(), [&](const Window& w) { return QLatin1String(w.name) == name; });
  if (it == all.end()) return nullptr;
  auto w = it->open();
  w->show();
  return w;
}

class LayoutAfterRun : public ::testing::Test {
 protected:
  // The window `name` after one good 计算.
  void run(const char* name) {
    w = OpenShown(name);
    ASSERT_TRUE(w) << name;
    platform::guard([&] { w->cbt_computeClick(); })();
    ASSERT_EQ(w->calculationCount(), 1) << dialogs.texts().join('|').toStdString();
  }
  // Every shown cell of `grid` paints whole; KORVANE_GRAB_DIR keeps the picture.
  void expectWhole(const QTableView* grid, const QString& picture) {
    if (const QString dir = qEnvironmentVariable("KORVANE_GRAB_DIR"); !dir.isEmpty()) {
      QDir().mkpath(dir);
      w->grab().save(dir + QLatin1Char('/') + picture + QStringLiteral(".png"));
    }
    QStringList faults;
    checkGrid(grid, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n  ")).toStdString();
  }

  platform::ScriptedDialogs dialogs;
  std::unique_ptr<korvane::CalculatorWindow> w;
};

// A run on frk writes qpk and qsrk in general format into the cells that
// given values are then read from: switched over, they show whole.
TEST_F(LayoutAfterRun, ComputedResistancesShowWholeAsGivenValues) {
  ASSERT_NO_FATAL_FAILURE(run("GZZJ2"));
  auto* basis = w->findChild<QComboBox*>(QStringLiteral("cbb_qiangduzhi"));
  auto* grid = w->findChild<QTableView*>(QStringLiteral("StringGrid_QB2"));
  ASSERT_TRUE(basis && grid);
  basis->setCurrentIndex(0);
  const QString qpk = grid->model()->index(0, 10).data().toString();
  EXPECT_GE(qpk.size(), 16) << qpk.toStdString();  // a 15-digit text, as written
  ASSERT_FALSE(grid->isColumnHidden(10));
  expectWhole(grid, QStringLiteral("GZZJ2_given_after_frk_run"));
}

// A run writes each coefficient ζ with 15 digits for the steps after it to
// read back; expanded, the grid shows it with 4 decimals and every other
// working column whole, the resistances of 16 characters too.
TEST_F(LayoutAfterRun, FormulaThreeWorkingColumnsShowWhole) {
  ASSERT_NO_FATAL_FAILURE(run("GBZJ3"));
  auto* grid = w->findChild<QTableView*>(QStringLiteral("StringGrid_GBZJ3"));
  auto* expand = w->findChild<QPushButton*>(QStringLiteral("cbt_kuozhanbiaoge"));
  ASSERT_TRUE(grid && expand);
  QTest::mouseClick(expand, Qt::LeftButton);
  for (int c : {8, 10, 14, 16, 17}) ASSERT_FALSE(grid->isColumnHidden(c)) << c;
  const QModelIndex zeta = grid->model()->index(0, 10);
  const auto* delegate = qobject_cast<const QStyledItemDelegate*>(grid->itemDelegateForIndex(zeta));
  ASSERT_TRUE(delegate);
  const QString whole = zeta.data().toString();
  EXPECT_GT(whole.size(), 6) << whole.toStdString();  // more than 4 decimals kept
  EXPECT_EQ(delegate->displayText(zeta.data(), grid->locale()), korvane::FormatFixed(korvane::ReadLenient(whole), 15, 4));
  EXPECT_GE(grid->model()->index(0, 14).data().toString().size(), 16);
  expectWhole(grid, QStringLiteral("GBZJ3_expanded_after_run"));
}

// The layer grids' first column takes the width the design gives it, not a
// header's minimum; every other column given a width keeps it too.
TEST(LayoutWidths, LayerGridsTakeTheirDesignWidths) {
  const int d = -1;  // the header's default
  const struct {
    const char* window;
    const char* grid;
    std::vector<int> widths;
  } grids[] = {
      {"GBZJ1_1", "Grid1_Fumozhulijisuan", {36, 70, 84, 72, 40, 68, 70, 80, 85, 95, 85, 85, 95, 85, 95,
                                            85, 85, d, d, 130, 130, 85, 120, 95, 80, 80, 70, 70, 140, 140}},
      {"GBZJ3", "StringGrid_GBZJ3", {35, 70, 130, 90, 90, d, d, 120, d, d, d, d, d, 120, 110, 110, 110, 110, d, d, 150}},
  };
  for (const auto& g : grids) {
    SCOPED_TRACE(g.window);
    platform::ScriptedDialogs dialogs;
    const auto w = OpenShown(g.window);
    ASSERT_TRUE(w);
    auto* view = w->findChild<QTableView*>(QLatin1String(g.grid));
    ASSERT_TRUE(view);
    ASSERT_EQ(view->model()->columnCount(), int(g.widths.size()));
    for (int c = 0; c < int(g.widths.size()); ++c) {
      if (g.widths[std::size_t(c)] == d) continue;
      view->setColumnHidden(c, false);  // a hidden column has no width to read
      EXPECT_EQ(view->columnWidth(c), g.widths[std::size_t(c)]) << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, Layout, ::testing::ValuesIn(conformance::Windows()), [](const auto& info) {
  QString n = QString::fromLatin1(info.param.name);
  return n.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
});

}  // namespace
