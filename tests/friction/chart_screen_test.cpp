#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QPainter>
#include <QRegularExpression>
#include <functional>
#include <iostream>
#include <QFontMetricsF>
#include <QHash>

#include "calc/user_hand.h"
#include "chart_recorder.h"
#include "friction/bearing_stratum.h"
#include "friction/chart_data.h"
#include "friction/chart_painters.h"
#include "friction/chart_picture.h"
#include "friction/chart_screen.h"
#include "friction/group_window.h"
#include "friction/legend_painter.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"
#include "friction/neutral_point.h"
#include "platform/dialogs.h"
#include "platform/text_files.h"
#include "ui_friction_single_window.h"

using namespace korvane::friction;

namespace {

const QString kStem = QStringLiteral("群桩负摩阻力计算结果图示");

class GroupChartScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(docs()).removeRecursively();
    QDir().mkpath(docs());
    FrictionInput in;
    in.d = QStringLiteral("1000");
    in.c = QStringLiteral("0");
    in.p = QStringLiteral("10.00");
    in.eg = QStringLiteral("-0.300");
    in.ep = QStringLiteral("-1.500");
    in.layers = {{"1", "新近填土", "-6.000", "17.50", "0.20", "25.00", "11.00"},
                 {"2", "粉质黏土", "-10.000", "18.50", "0.22", "35.00", "12.00"},
                 {"3", "淤泥质黏土", "-15.000", "17.80", "0.25", "55.00", "11.50"}};
    in = BearingStratumNeutralPoint(QStringLiteral("0.7")).aboveNeutralPoint(in);
    data = MakeChartData(ComputeFriction(in).result, in);
    data.capBottom = true;
    data.innerPile = true;
    data.bearingStratum = QStringLiteral("基岩");
    screen = std::make_unique<ChartScreen>([this] { return &data; }, kStem, 694);
    screen->resize(370, 899);
    screen->show();
  }
  static QString docs() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
  template <class T>
  T* find(const char* name) {
    T* c = screen->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  platform::ScriptedDialogs dialogs;
  ChartData data;
  std::unique_ptr<ChartScreen> screen;
};

bool drawnSomething(const QImage& picture) {
  for (int y = 0; y < picture.height(); y += 3) {
    for (int x = 0; x < picture.width(); x += 3) {
      if (picture.pixel(x, y) != 0xFFFFFFFFu) return true;
    }
  }
  return false;
}

}  // namespace

// The group's image is 370 × 694 and the controls under it move down by 64;
// every layout paints.
TEST_F(GroupChartScreen, TallImageAndEveryLayout) {
  EXPECT_EQ(find<QWidget>("Img_Fmzljg")->geometry(), QRect(0, 50, 370, 694));
  EXPECT_EQ(find<QLabel>("lb_shangxiabianju")->geometry(), QRect(0, 752, 89, 25));
  EXPECT_EQ(find<QScrollBar>("ssb_shangxiabianju")->geometry(), QRect(88, 752, 89, 25));
  EXPECT_EQ(find<QLabel>("lb_zuoyoubianju")->geometry(), QRect(192, 752, 89, 25));
  EXPECT_EQ(find<QScrollBar>("ssb_zuoyoubianju")->geometry(), QRect(280, 752, 89, 25));
  EXPECT_EQ(find<QComboBox>("cbb_shujutushichk")->geometry(), QRect(0, 784, 370, 32));
  EXPECT_EQ(find<QPushButton>("cbt_Jstsfanhui")->geometry(), QRect(40, 831, 100, 33));
  EXPECT_EQ(find<QPushButton>("cbt_daochuPic")->geometry(), QRect(224, 831, 100, 33));
  for (int i = 0; i < 16; ++i) {
    screen->choiceBox()->setCurrentIndex(i);
    const QImage picture = screen->render();
    EXPECT_EQ(picture.size(), QSize(370, 694)) << i;
    EXPECT_TRUE(drawnSomething(picture)) << i;
  }
  // A window scaled up draws the same picture at the design size.
  find<QWidget>("Img_Fmzljg")->resize(740, 1388);
  EXPECT_EQ(screen->render().size(), QSize(370, 694));
  // The bearing-stratum single pile: the same data on the 370 × 630 image.
  ChartData single = data;
  single.capBottom = single.innerPile = false;
  ChartScreen other([&single] { return &single; }, QStringLiteral("单桩负摩阻力计算结果图示"));
  other.show();
  for (int i = 0; i < 16; ++i) {
    other.choiceBox()->setCurrentIndex(i);
    const QImage picture = other.render();
    EXPECT_EQ(picture.size(), QSize(370, 630)) << i;
    EXPECT_TRUE(drawnSomething(picture)) << i;
  }
}

// The ranges follow the layout chosen; painting reads the margins and
// changes no range and no value.
TEST_F(GroupChartScreen, PaintingChangesNoScrollRange) {
  QScrollBar* side = screen->sideMargin();
  QScrollBar* top = screen->topMargin();
  side->setValue(180);
  screen->choiceBox()->setCurrentIndex(14);
  EXPECT_EQ(side->maximum(), 100);
  EXPECT_EQ(top->maximum(), 150);
  EXPECT_EQ(side->value(), 100);
  screen->choiceBox()->setCurrentIndex(0);
  EXPECT_EQ(side->maximum(), 200);
  EXPECT_EQ(top->maximum(), 300);

  side->setMaximum(180);  // a range the layout would not set
  side->setValue(170);
  QSignalSpy ranges(side, &QScrollBar::rangeChanged), values(side, &QScrollBar::valueChanged);
  screen->choiceBox()->blockSignals(true);
  screen->choiceBox()->setCurrentIndex(7);  // its maximum 100 is not applied by a paint
  screen->choiceBox()->blockSignals(false);
  screen->grab();  // runs the image's paintEvent
  screen->render();
  EXPECT_EQ(side->maximum(), 180);
  EXPECT_EQ(side->value(), 170);
  EXPECT_EQ(ranges.count(), 0);
  EXPECT_EQ(values.count(), 0);
}

// "存图": the BMP file holds exactly the painted picture, which is also on the
// clipboard; the button waits for the next change. A file that cannot be
// written is reported and the button stays enabled.
TEST_F(GroupChartScreen, PictureSavedStraightFromTheImage) {
  EXPECT_EQ(ChartPictureName(kStem, 7), kStem + QStringLiteral("07.bmp"));
  EXPECT_EQ(ChartPictureName(kStem, 15), kStem + QStringLiteral("15.bmp"));
  EXPECT_EQ(ChartPictureName(kStem, -1), kStem + QStringLiteral(".bmp"));

  screen->choiceBox()->setCurrentIndex(5);
  auto* save = find<QPushButton>("cbt_daochuPic");
  QTest::mouseClick(save, Qt::LeftButton);
  QFile file(platform::DocumentsPath(kStem + QStringLiteral("05.bmp")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(2), QByteArray("BM"));  // a Windows bitmap, as its name says
  file.close();
  const QImage saved(file.fileName());
  const QImage painted = screen->render().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32), painted);
  if (QGuiApplication::clipboard()) {
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32), painted);
  }
  EXPECT_TRUE(dialogs.texts().isEmpty());
  EXPECT_FALSE(save->isEnabled());

  screen->choiceBox()->setCurrentIndex(6);
  EXPECT_TRUE(save->isEnabled());
  ASSERT_TRUE(QDir(docs()).mkdir(kStem + QStringLiteral("06.bmp")));  // a folder in the file's place
  dialogs.queueAnswer(platform::Answer::Yes);
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_EQ(dialogs.shown().size(), 2);
  EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("文件已存在，是否覆盖?"));
  EXPECT_EQ(dialogs.shown()[1].kind, platform::MessageKind::Error);
  EXPECT_TRUE(dialogs.shown()[1].text.contains(kStem + QStringLiteral("06.bmp")));
  EXPECT_TRUE(save->isEnabled());
}

// The file holds, byte for byte, the bitmap the image encoder makes of the
// picture in memory, whatever the picture's format and transparency: the
// painted one (opaque, premultiplied), a translucent one, an RGB32 one.
TEST_F(GroupChartScreen, PictureFileIsTheEncodersBitmap) {
  QImage translucent(37, 21, QImage::Format_ARGB32_Premultiplied);
  translucent.fill(QColor(200, 40, 10, 128));
  QImage rgb(37, 21, QImage::Format_RGB32);
  rgb.fill(QColor(20, 140, 210));
  const QImage pictures[] = {screen->render(), translucent, rgb};
  for (int choice = 0; choice < 3; ++choice) {
    const QImage& picture = pictures[choice];
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    const QString path = SaveChartPicture(picture, kStem, choice);
    ASSERT_EQ(path, platform::DocumentsPath(ChartPictureName(kStem, choice)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected) << "picture " << choice;
  }
  EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The reference screen of each friction window shows that window's legend.
TEST(FrictionReferenceScreen, EachWindowShowsItsOwnLegend) {
  const auto shown = [](QWidget&& w) {
    const QLabel* picture = w.findChild<QLabel*>(QStringLiteral("img_Fmzlts"));
    return picture ? picture->pixmap().toImage() : QImage();
  };
  EXPECT_EQ(shown(TKRV_FRM_FMZL1()), FrictionLegendPicture(SinglePileLegend()).toImage());
  EXPECT_EQ(shown(TKRV_FRM_FMZL2()), FrictionLegendPicture(StratumLegend()).toImage());
  EXPECT_EQ(shown(TKRV_FRM_FMZL3()), FrictionLegendPicture(GroupLegend()).toImage());
  EXPECT_NE(FrictionLegendPicture(SinglePileLegend()).toImage(), FrictionLegendPicture(StratumLegend()).toImage());
}

// The reference screen of every friction window shows each of its texts
// whole: each note's lines within the note and clear of the next title and
// table, no two texts or tables over each other, every cell as wide as its
// text and every row within its table.
TEST(FrictionReferenceScreen, EveryTextShowsWhole) {
  const auto check = [](QWidget&& w) {
    w.show();
    QWidget* screen = w.findChild<QWidget*>(QStringLiteral("Chankaoshuju_FormLayer"));
    ASSERT_TRUE(screen);
    screen->show();
    const QWidget* tables = screen->findChild<QWidget*>(QStringLiteral("gpb_cksj"));
    ASSERT_TRUE(tables);
    QList<const QWidget*> parts;
    for (const QObject* o : tables->children()) {
      if (const auto* widget = qobject_cast<const QWidget*>(o)) parts << widget;
    }
    ASSERT_EQ(parts.size(), 6);
    for (int i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(tables->rect().contains(parts[i]->geometry())) << parts[i]->objectName().toStdString();
      for (int j = i + 1; j < parts.size(); ++j) {
        EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
            << parts[i]->objectName().toStdString() << " on " << parts[j]->objectName().toStdString();
      }
    }
    for (const char* name : {"lb_fmzlxssm", "lb_fmzlzxdsm", "lb_fmzlxsbiao", "lb_fmzlzxdbiao"}) {
      const QLabel* l = tables->findChild<QLabel*>(QLatin1String(name));
      ASSERT_TRUE(l) << name;
      // The size the text takes as laid out, the CJK fallback's line height included.
      EXPECT_LE(l->sizeHint().height(), l->height()) << name;
      EXPECT_LE(l->sizeHint().width(), l->width()) << name;
    }
    EXPECT_EQ(tables->findChild<QLabel*>(QStringLiteral("lb_fmzlxssm"))->text().count(QLatin1Char('\n')), 4);
    EXPECT_EQ(tables->findChild<QLabel*>(QStringLiteral("lb_fmzlzxdsm"))->text().count(QLatin1Char('\n')), 5);
    for (const char* name : {"Grid2_Fumozhulixishubiao", "Grid3_Fumozhulizhongxingdian"}) {
      const QTableWidget* t = tables->findChild<QTableWidget*>(QLatin1String(name));
      ASSERT_TRUE(t) << name;
      int width = 0, height = 0;
      for (int c = 0; c < t->columnCount(); ++c) width += t->columnWidth(c);
      for (int r = 0; r < t->rowCount(); ++r) height += t->rowHeight(r);
      EXPECT_LE(width, t->viewport()->width()) << name;
      EXPECT_LE(height, t->viewport()->height()) << name;
      for (int r = 0; r < t->rowCount(); ++r) {
        for (int c = 0; c < t->columnCount(); ++c) {
          QStyleOptionViewItem option;
          option.initFrom(t->viewport());
          option.font = t->font();
          const QModelIndex index = t->model()->index(r, c);
          EXPECT_LE(t->itemDelegate()->sizeHint(option, index).width(), t->columnWidth(c))
              << name << " " << index.data().toString().toStdString();
        }
      }
    }
    EXPECT_EQ(tables->findChild<QTableWidget*>(QStringLiteral("Grid3_Fumozhulizhongxingdian"))->item(0, 1)->text(),
              QStringLiteral("黏性土、粉土"));
  };
  check(TKRV_FRM_FMZL1());
  check(TKRV_FRM_FMZL2());
  check(TKRV_FRM_FMZL3());
}

// The single pile window's parameter chart on top of a stacked or three-chart
// layout (S 80: plot area 80 … 275 of the upper half): with the window's 3
// layers in layout 15 and 5 layers in layout 10, nothing is written right of
// the pile between the last bottom (yb = 275 - 3·ys, "中性点" on it) and the
// title, ys = 195 / (Etop - Eb + 3): no legend is pushed below its layer.
TEST(FrictionChartWindow, NoLegendBelowTheLastLayer) {
  QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).removeRecursively();
  platform::ScriptedDialogs dialogs;
  TKRV_FRM_FMZL1 w;
  w.show();
  auto* grid = w.ui()->Grid0_Fumozhulichanshu;
  struct Case {
    int layers, layout;
  };
  for (const Case& c : {Case{3, 15}, Case{5, 10}}) {
    w.ui()->cbb_TuchengshuFu->setCurrentIndex(c.layers - 1);
    ASSERT_EQ(grid->rowCount(), c.layers);
    const QStringList deeper[] = {{"4", "粉土", "-20.000", "18.00", "0.30", "45.00", "10.50"},
                                  {"5", "黏土", "-25.000", "18.20", "0.35", "50.00", "10.80"}};
    for (int r = 3; r < c.layers; ++r) {
      for (int col = 0; col < 7; ++col) grid->setItem(r, col, new QTableWidgetItem(deeper[r - 3][col]));
    }
    QTest::mouseClick(w.ui()->cbt_compute, Qt::LeftButton);
    ASSERT_TRUE(w.ui()->cbt_fmzltushi->isEnabled()) << c.layers;
    QTest::mouseClick(w.ui()->cbt_fmzltushi, Qt::LeftButton);
    ChartScreen* s = w.chartScreen();
    s->choiceBox()->setCurrentIndex(c.layout);
    ASSERT_EQ(s->sideMargin()->value(), 80);
    ASSERT_EQ(s->topMargin()->value(), 80);
    const QImage picture = s->render();
    const double eg = w.ui()->edt_Dimianbiaogao->text().toDouble(), ep = w.ui()->edt_Zhuangdingbiaogao->text().toDouble();
    const double ew = w.ui()->ckb_Dixiashuiwei->isChecked() ? w.ui()->cbe_Dixiashuiwei->currentText().toDouble() : eg;
    const double eb = grid->item(c.layers - 1, 2)->text().toDouble(), etop = std::max({eg, ep, ew});
    const double ys = 195 / (etop - eb + 3), yb = 275 - 3 * ys;
    QStringList ink;
    for (int y = int(std::ceil(yb + 9)); y <= 275 + 18; ++y) {
      for (int x = 93; x < 368; ++x) {
        if (qGray(picture.pixel(x, y)) < 160) ink << QStringLiteral("%1,%2").arg(x).arg(y);
      }
    }
    EXPECT_TRUE(ink.isEmpty()) << c.layers << " layers, layout " << c.layout << ": " << ink.size() << " dark pixels from "
                               << ink.value(0).toStdString();
    QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("cbt_Jstsfanhui")), Qt::LeftButton);
  }
}

namespace {

// The chart image as painted now, recorded: what is drawn where, at what size.
Drawing PaintedChart(ChartScreen* s) {
  RecordingDevice device(s->imageSize().width(), s->imageSize().height());
  {
    QPainter p(&device);
    s->paint(p);
  }
  return static_cast<const Drawing&>(device.engine);
}

// A layout picked as a user picks it: the list opened by a click on the box,
// the item clicked.
void ClickLayout(QComboBox* c, int index) {
  // The list takes no release within a double click's time of opening; a
  // user's second click comes later than the test's.
  const int interval = QApplication::doubleClickInterval();
  QApplication::setDoubleClickInterval(0);
  QTest::mouseClick(c, Qt::LeftButton);
  QAbstractItemView* v = c->view();
  ASSERT_TRUE(v->isVisible());
  QTest::qWait(1);
  const QModelIndex at = v->model()->index(index, 0);
  v->scrollTo(at);
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(at).center());
  QApplication::setDoubleClickInterval(interval);
  ASSERT_EQ(c->currentIndex(), index);
  ASSERT_FALSE(v->isVisible());
}

// A value label or elevation text where its Part puts it: its text, colour
// and size, and its box's anchor: x its left end (left-aligned), right end
// (right-aligned) or middle (centred), y its middle in height.
struct PartText {
  QString s;
  QColor colour;
  int size;
  Qt::Alignment a;
  double x, y;
  bool kept;  // the ground's, pile top's, neutral point's or foot's, or the largest value
  double e = 0;          // its level: where an elevation text names, or the value's point lies
  bool largest = false;  // the chart's largest value
};

struct Box {
  double x, y, w, h, ml, mr, mt, mb;
};
enum class Chart { Parameters, Stress, Friction, Mean, Load, Axial };

// The charts of a layout and their boxes (the layout table of the chart
// screen's Part), at the margins Z and S (80 and 80: within every layout's maxima).
QList<std::pair<Chart, Box>> LayoutCharts(int layout, double W, double H, double Z = 80, double S = 80) {
  const Box single{0, 0, W, H, Z, Z, S, S}, top{0, 0, W, H / 2, Z, Z, S, S / 2}, bottom{0, H / 2, W, H / 2, Z, Z, S / 2, S},
            left{0, 0, W / 2, H, Z, Z / 2, S, S}, right{W / 2, 0, W / 2, H, Z / 2, Z, S, S},
            lowerLeft{0, H / 2, W / 2, H / 2, Z, Z / 2, S, S}, lowerRight{W / 2, H / 2, W / 2, H / 2, Z / 2, Z, S, S};
  using C = Chart;
  switch (layout) {
    case 0: return {{C::Parameters, single}};
    case 1: return {{C::Stress, single}};
    case 2: return {{C::Friction, single}};
    case 3: return {{C::Mean, single}};
    case 4: return {{C::Axial, single}};
    case 5: return {{C::Load, single}};
    case 6: return {{C::Stress, top}, {C::Friction, bottom}};
    case 7: return {{C::Stress, left}, {C::Friction, right}};
    case 8: return {{C::Friction, top}, {C::Axial, bottom}};
    case 9: return {{C::Friction, left}, {C::Axial, right}};
    case 10: return {{C::Parameters, top}, {C::Stress, bottom}};
    case 11: return {{C::Parameters, left}, {C::Stress, right}};
    case 12: return {{C::Parameters, top}, {C::Friction, bottom}};
    case 13: return {{C::Parameters, left}, {C::Friction, right}};
    case 14: return {{C::Parameters, top}, {C::Stress, lowerLeft}, {C::Friction, lowerRight}};
    default: return {{C::Parameters, top}, {C::Friction, lowerLeft}, {C::Axial, lowerRight}};
  }
}

// Every value label and elevation text of a chart where the Parts put it,
// from the window's level inputs and the cells of its process grid, read by
// column as the Parts read them.
class PartPlaces {
 public:
  // `kind`: 0 the neutral point given (FMZL1), 1 from the bearing stratum (FMZL2), 2 a group (FMZL3).
  PartPlaces(FrictionWindow* w, int kind) {
    const auto* u = w->ui();
    eg = u->edt_Dimianbiaogao->text().toDouble();
    ep = u->edt_Zhuangdingbiaogao->text().toDouble();
    water = u->ckb_Dixiashuiwei->isChecked();
    ew = u->cbe_Dixiashuiwei->currentText().toDouble();
    group = kind == 2;
    stratum = kind != 0;
    auto* category = w->findChild<QComboBox*>(QStringLiteral("cbb_jzwz"));
    inner = group && category && category->currentIndex() == 1;
    const QTableWidget* g = u->Grid1_Fumozhulijisuan;
    for (int r = 0; r < g->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < g->columnCount(); ++c) cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
      rows << cells;
    }
    const QTableWidget* soil = u->Grid0_Fumozhulichanshu;
    for (int r = 0; r < soil->rowCount(); ++r) bottoms << soil->item(r, 2)->text().toDouble();
    eb = num(last(), 2);
    // The neutral point: the foot where it is given, else ln below the top of the pile-side soil.
    en = stratum ? eb + num(last(), 16) - num(last(), 35) : eb;
  }
  int last() const { return int(rows.size()) - 1; }
  // The place of level e in the order a chart keeps its levels in: the
  // neutral point, the foot, the pile top (cap bottom), the ground, the water
  // table, the level of the chart's largest value, then the rest (from the top).
  int rank(double e, bool largest) const {
    if (same(e, en, 3)) return 0;
    if (same(e, eb, 3)) return 1;
    if (same(e, ep, 3)) return 2;
    if (same(e, eg, 3)) return 3;
    if (water && same(e, ew, 3)) return 4;
    return largest ? 5 : 6;
  }
  double ground() const { return eg; }
  double neutral() const { return en; }
  double foot() const { return eb; }

  QList<PartText> of(Chart c, const Box& b) const {
    Frame f(*this, b);
    QList<PartText> out;
    switch (c) {
      case Chart::Parameters: parameters(f, out); break;
      case Chart::Stress: stress(f, out); break;
      case Chart::Friction: friction(f, out); break;
      case Chart::Mean: mean(f, out); break;
      case Chart::Load: load(f, out); break;
      case Chart::Axial: axial(f, out); break;
    }
    return out;
  }

 private:
  struct Frame {
    double x0, y0, pw, ph, xa, etop, ys, xs = 0;
    Frame(const PartPlaces& d, const Box& b)
        : x0(b.x + b.ml), y0(b.y + b.mt), pw(b.w - b.ml - b.mr), ph(b.h - b.mt - b.mb), xa(x0 + 10),
          etop(std::max({d.eg, d.ep, d.water ? d.ew : d.eg})), ys(ph / (etop - d.eb + 3)) {}
    double y(double e) const { return y0 + (etop - e) * ys; }
    double X(double v) const { return xa + v * xs; }
  };
  // A cell as a number; "-" counts as 0.
  double num(int r, int c) const {
    const QString t = rows[r][c].trimmed();
    return t == QStringLiteral("-") ? 0 : t.toDouble();
  }
  QString cell(int r, int c) const { return rows[r][c]; }
  static bool same(double a, double c, int decimals) {
    return std::abs(a - c) < 0.5 * std::pow(10.0, -decimals);
  }
  // The levels whose texts are kept: the ground (elevation texts only), the
  // pile top, the neutral point and the foot.
  bool keptLevel(double e, bool ground) const {
    return same(e, ep, 3) || same(e, en, 3) || same(e, eb, 3) || (ground && same(e, eg, 3));
  }
  // Elevation text of level e at height y (the frame's level text).
  void level(const Frame& f, double e, double y, QList<PartText>& out) const {
    out << PartText{korvane::FormatFixed(e, 10, 3), Qt::black, 12, Qt::AlignRight, f.x0 - 4, y, keptLevel(e, true), e};
  }
  void value(QList<PartText>& out, const QString& s, const QColor& c, int size, Qt::Alignment a, double x, double y,
             double e, double v, double most) const {
    out << PartText{s, c, size, a, x, y, keptLevel(e, false) || same(v, most, 2), e, same(v, most, 2)};
  }
  // Row bands stacked upwards from the foot by a thickness column, for the rows passing `drawn`.
  struct Band {
    int row;
    double top, bottom;
  };
  QList<Band> bands(const Frame& f, int thickness, const std::function<bool(int)>& drawn) const {
    QList<Band> out;
    double bottom = f.y(eb);
    for (int r = last(); r >= 0; --r) {
      if (!drawn(r)) continue;
      out << Band{r, bottom - num(r, thickness) * f.ys, bottom};
      bottom = out.last().top;
    }
    return out;
  }
  bool pileRow(int r) const { return num(r, 16) > 0; }
  // Its bottom, and its top on row 0 and on the first row beside the pile.
  void rowLevels(const Frame& f, const Band& band, QList<PartText>& out) const {
    level(f, num(band.row, 2), band.bottom, out);
    if (band.row == 0 || cell(band.row - 1, 16) == QStringLiteral("0.000")) {
      level(f, num(band.row, 2) + num(band.row, 15), band.top, out);
    }
  }
  void pileTop(const Frame& f, QList<PartText>& out) const {
    if (ep > eg) level(f, ep, f.y(ep), out);
  }
  static QString shortest(double v) { return korvane::ShortestNumberText(v); }

  void parameters(const Frame& f, QList<PartText>& out) const {
    const QString head = group ? QStringLiteral("(Ec)") : QStringLiteral("(Ep)");
    out << PartText{head + korvane::FormatFixed(ep, 10, 3), Qt::black, 12, Qt::AlignRight, f.x0 - 4, f.y(ep), true, ep};
    const double yg = f.y(eg);
    out << PartText{QStringLiteral("(Eg)") + korvane::FormatFixed(eg, 10, 3), Qt::black, 12, Qt::AlignRight, f.x0 - 4,
                    yg - 10, true, eg};
    if (water) {
      out << PartText{QStringLiteral("(Ew)") + korvane::FormatFixed(ew, 10, 3), QColor(0xFF008000u), 12,
                      Qt::AlignRight, f.x0 - 4, f.y(ew), false, ew};
    }
    for (int i = 0; i < bottoms.size(); ++i) {
      out << PartText{korvane::FormatFixed(bottoms[i], 10, 3), Qt::black, 12, Qt::AlignRight, f.x0 - 4,
                      f.y(bottoms[i]), i == bottoms.size() - 1, bottoms[i]};
    }
  }
  void stress(Frame f, QList<PartText>& out) const {
    double most = 0;
    for (int r = 0; r <= last(); ++r) most = std::max(most, num(r, 13));
    f.xs = f.pw / most;
    QString prev;
    for (const Band& band : bands(f, 8, [](int) { return true; })) {
      const int r = band.row;
      const double e = num(r, 2), top = e + num(r, 8);
      const double xu = f.X(num(r, 12)), xd = f.X(num(r, 13));
      value(out, shortest(num(r, 12)), kBrown, 12, Qt::AlignLeft, xu + 2, band.top - 8, top, num(r, 12), most);
      if (cell(r, 13) != prev) {
        value(out, shortest(num(r, 13)), kBrown, 12, Qt::AlignLeft, xd + 2, band.bottom - 8, e, num(r, 13), most);
      }
      prev = cell(r, 12);
      // An inner pile of a group labels no level above its cap bottom.
      if (!(inner && e > ep + 1e-9)) {
        level(f, e, band.bottom, out);
        if (r == 0) level(f, top, band.top, out);
      }
    }
    if (ep > eg) level(f, ep, f.y(ep), out);
  }
  void friction(Frame f, QList<PartText>& out) const {
    double most = 0;
    for (int r = 0; r <= last(); ++r) most = std::max(most, num(r, 22));
    f.xs = f.pw / most;
    QString below;
    for (const Band& band : bands(f, 15, [this](int r) { return pileRow(r); })) {
      const int r = band.row;
      const double e = num(r, 2), li = num(r, 15), z = num(r, 24), qu = num(r, 21), qd = num(r, 22), qm = num(r, 23);
      if (z > 0 && z < li) {
        const double yt = band.bottom - (li - z) * f.ys;
        value(out, shortest(qm), kBrown, 12, Qt::AlignLeft, f.X(qm) + 2, yt - 8, e + li - z, qm, most);
        if (cell(r, 22) != below) value(out, shortest(qm), kRed, 12, Qt::AlignHCenter, f.X(qd), band.bottom + 8, e, qm, most);
        level(f, e + li - z, yt, out);
        value(out, shortest(qu), kBrown, 12, Qt::AlignLeft, f.X(qu) + 2, band.top - 8, e + li, qu, most);
        below = cell(r, 21);
      } else if (!stratum || f.X(qm) > f.xa) {
        value(out, shortest(qu), kBrown, 12, Qt::AlignLeft, f.X(qu) + 2, band.top - 8, e + li, qu, most);
        if (cell(r, 22) != below) value(out, shortest(qd), kRed, 12, Qt::AlignHCenter, f.X(qm), band.bottom + 8, e, qd, most);
        below = cell(r, 21);
      }
      rowLevels(f, band, out);
    }
    pileTop(f, out);
  }
  void mean(Frame f, QList<PartText>& out) const {
    double most = 0;
    int withFriction = 0;
    for (int r = 0; r <= last(); ++r) {
      most = std::max(most, num(r, 25));
      if (num(r, 25) > 0) ++withFriction;
    }
    f.xs = f.pw / most;
    for (const Band& band : bands(f, 15, [this](int r) { return pileRow(r); })) {
      const int r = band.row;
      const double x = f.X(num(r, 25)), ym = (band.top + band.bottom) / 2;
      if (!stratum || x > f.xa) {
        value(out, shortest(num(r, 25)), kBrown, 12, Qt::AlignLeft, x + 4, ym, num(r, 2) + num(r, 15) / 2, num(r, 25), most);
      }
      rowLevels(f, band, out);
    }
    pileTop(f, out);
    const double qsn = num(last(), 26), xw = f.X(qsn);
    const double yb = f.y(en), yt = yb - (stratum ? num(last(), 35) : num(last(), 16)) * f.ys, ym = (yt + yb) / 2;
    // One layer's mean, repeated by the weighted mean beside the zone, is cleared.
    const bool clear = stratum ? withFriction == 1 : cell(last(), 25).trimmed() == cell(last(), 26).trimmed();
    if (clear) {
      const QRectF cleared(QPointF(xw + 4, ym - 10), QPointF(xw + 44, ym + 10));
      out.removeIf([&](const PartText& t) { return t.colour == kBrown && cleared.contains(QPointF(t.x + 1, t.y)); });
    }
    // Written at the zone's head: a text of the head's level.
    const double head = en + (stratum ? num(last(), 35) : num(last(), 16));
    out << PartText{shortest(qsn), kFuchsia, 18, Qt::AlignLeft, xw + 4, yt - 2, true, head, same(qsn, most, 2)};
  }
  void load(Frame f, QList<PartText>& out) const {
    const double qgn = num(last(), 28);
    f.xs = f.pw / qgn;
    for (const Band& band : bands(f, 15, [this](int r) { return pileRow(r); })) {
      const int r = band.row;
      const double x = f.X(num(r, 27)), ym = (band.top + band.bottom) / 2;
      if (!stratum || x > f.xa) {
        value(out, shortest(num(r, 27)) + QStringLiteral(" [") + cell(r, 29) + QStringLiteral("]"), kBrown, 12,
              Qt::AlignLeft, x + 4, ym, num(r, 2) + num(r, 15) / 2, num(r, 27), qgn);
      }
      rowLevels(f, band, out);
    }
    pileTop(f, out);
    const double yn = stratum ? f.y(eb) - (num(last(), 16) - num(last(), 35)) * f.ys : f.y(eb);
    out << PartText{QStringLiteral("Qgn=") + shortest(qgn) + QStringLiteral(" [100%]"), kFuchsia, 16, Qt::AlignHCenter,
                    (f.xa + f.X(qgn)) / 2, yn + 30, true, en, true};
  }
  void axial(Frame f, QList<PartText>& out) const {
    const double qgn = num(last(), 28);
    f.xs = f.pw / qgn;
    for (const Band& band : bands(f, 15, [this](int r) { return num(r, 35) > 0; })) {
      const int r = band.row;
      const double h = band.bottom - band.top;
      // Points 1 … 11 of the row, point 11 at its bottom.
      const auto labelled = [h](int k) {
        if (h > 100) return k >= 2;
        if (h > 50) return k % 2 == 1 && k >= 3;
        if (h > 20) return k == 6 || k == 11;
        return k == 11;
      };
      const auto E = [&](int k) { return num(r, 34 + 2 * k); };
      const auto Q = [&](int k) { return num(r, 35 + 2 * k); };
      double w = band.bottom;
      for (int k = 10; k >= 1; --k) {
        const double x = f.X(Q(k + 1));
        if (!(x > f.xa)) continue;
        if (labelled(k + 1)) {
          value(out, korvane::FormatFixed(Q(k + 1), 10, 2), kBlue, 12, Qt::AlignLeft, x + 8, w - 2, E(k + 1), Q(k + 1), qgn);
        }
        w -= (E(k) - E(k + 1)) * f.ys;
      }
      rowLevels(f, band, out);
    }
    pileTop(f, out);
  }

  inline static const QColor kBrown{0xFFA52A2Au}, kRed{0xFFFF0000u}, kBlue{0xFF0000FFu}, kFuchsia{0xFFFF00FFu};
  double eg = 0, ep = 0, ew = 0, eb = 0, en = 0;
  bool water = false, stratum = false, group = false, inner = false;
  QList<QStringList> rows;
  QList<double> bottoms;
};

// `count` layers in the window's soil grid: the count picked, the first rows
// as they open (the defaults, down to -6, -10 and -15) and the rest, 0.5 m
// each, written in; with many layers the water table ticked (at -5.000).
void SetLayers(FrictionWindow* w, int count) {
  auto* u = w->ui();
  u->cbb_TuchengshuFu->setFocus(Qt::TabFocusReason);
  while (u->cbb_TuchengshuFu->currentIndex() < count - 1) QTest::keyClick(u->cbb_TuchengshuFu, Qt::Key_Down);
  while (u->cbb_TuchengshuFu->currentIndex() > count - 1) QTest::keyClick(u->cbb_TuchengshuFu, Qt::Key_Up);
  QTableWidget* grid = u->Grid0_Fumozhulichanshu;
  ASSERT_EQ(grid->rowCount(), count);
  for (int r = 3; r < count; ++r) {
    const QStringList cells = {QString::number(r + 1), QStringLiteral("粉质黏土%1").arg(r + 1),
                               QString::number(-15.0 - 0.5 * (r - 2), 'f', 3), QStringLiteral("18.00"),
                               QString::number(0.2 + 0.01 * (r % 5), 'f', 2), QString::number(30 + 5 * (r % 4), 'f', 2),
                               QStringLiteral("10.00")};
    for (int c = 0; c < cells.size(); ++c) grid->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  if (count > 3) {
    QTest::mouseClick(u->ckb_Dixiashuiwei, Qt::LeftButton);
    ASSERT_TRUE(u->ckb_Dixiashuiwei->isChecked());
  }
}

}  // namespace


namespace {

// A text's ink where a text of `size` px, its line centred at `centreY`, is
// written from `left`.
QRectF InkAt(const QString& s, int size, double left, double centreY) {
  const QFontMetricsF m(ChartFont(size));
  return m.tightBoundingRect(s).translated(left, centreY + (m.ascent() - m.descent()) / 2);
}

// A Part's text: its left end where its anchor puts it.
double PartLeft(const PartText& c) {
  const double w = QFontMetricsF(ChartFont(c.size)).horizontalAdvance(c.s);
  return c.a == Qt::AlignLeft ? c.x : c.a == Qt::AlignRight ? c.x - w : c.x - w / 2;
}
QRectF PartInk(const PartText& c) { return InkAt(c.s, c.size, PartLeft(c), c.y); }
// The picture's edge would cut it: its ink or its width reaches out.
bool Cut(const PartText& c, double W) {
  const QRectF ink = PartInk(c);
  const double left = PartLeft(c), w = QFontMetricsF(ChartFont(c.size)).horizontalAdvance(c.s);
  return ink.left() < 0 || left < 0 || ink.right() > W || left + w > W;
}

bool Meet(const QRectF& a, const QRectF& c, double apart) {
  return a.adjusted(-apart, -apart, apart, apart).intersects(c);
}

// What a text's ink at `ink` meets of a drawing, `apart` pixels kept from
// shapes and `textsApart` from texts: a bar, band, sign or circle (a rect
// or path, white clearings aside), another text (not `self`) and, with
// `lines`, a line that is not along a level. Empty: it stands clear.
QString MeetsDrawn(const Drawing& e, const QRectF& ink, int self, bool lines, double apart = 0, double textsApart = 0) {
  const QRectF wide = ink.adjusted(-apart, -apart, apart, apart);
  for (const DrawnRect& r : e.rects) {
    if (r.brush == QColor(Qt::white) && !r.pen.isValid()) continue;
    const double pen = r.pen.isValid() ? 1 : 0;  // the widest outline is 2 px
    if (r.rect.adjusted(-pen, -pen, pen, pen).intersects(wide)) {
      return QStringLiteral("a bar %1,%2 %3x%4").arg(r.rect.x()).arg(r.rect.y()).arg(r.rect.width()).arg(r.rect.height());
    }
  }
  for (const QPainterPath& path : e.paths) {
    if (path.boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5).intersects(wide)) return QStringLiteral("a sign");
  }
  for (int i = 0; i < e.texts.size(); ++i) {
    if (i != self && !e.texts[i].text.trimmed().isEmpty() && Meet(e.texts[i].ink, ink, textsApart)) {
      return QStringLiteral("the text ") + e.texts[i].text;
    }
  }
  for (const DrawnLine& l : e.lines) {
    if (!lines || l.line.y1() == l.line.y2()) continue;
    const QRectF r = wide.adjusted(-l.width / 2, -l.width / 2, l.width / 2, l.width / 2);
    bool crosses = r.contains(l.line.p1()) || r.contains(l.line.p2());
    const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& edge : edges) crosses = crosses || l.line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    if (crosses) return QStringLiteral("a line %1,%2-%3,%4").arg(l.line.x1()).arg(l.line.y1()).arg(l.line.x2()).arg(l.line.y2());
  }
  return {};
}
// The drawing without the bar that the value `c` names: the load chart's
// row bar whose right end stands 4 px left of the value's box, about its middle.
Drawing WithoutOwnBar(const Drawing& e, const PartText& c) {
  Drawing out = e;
  out.rects.removeIf([&](const DrawnRect& r) {
    return r.brush != QColor(Qt::white) && c.a == Qt::AlignLeft &&
           std::abs(r.rect.right() - (c.x - 4)) < 0.01 && std::abs(r.rect.center().y() - c.y) < 0.01;
  });
  return out;
}
// Whatever line, bar or band drawn before a text's white ground crosses
// the ink of `t` with no white ground laid over the crossing after it: a
// line through "-16.200"'s minus reads "16.200". Empty: its digits are whole.
QString CrossesDigits(const Drawing& e, const DrawnText& t) {
  auto clearedAfter = [&](int order) {
    return std::any_of(e.rects.cbegin(), e.rects.cend(), [&](const DrawnRect& r) {
      return r.order > order && r.brush == QColor(Qt::white) && !r.pen.isValid() && r.rect.contains(t.ink);
    });
  };
  for (const DrawnLine& l : e.lines) {
    const QRectF r = t.ink.adjusted(-l.width / 2, -l.width / 2, l.width / 2, l.width / 2);
    bool crosses = r.contains(l.line.p1()) || r.contains(l.line.p2());
    const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& edge : edges) crosses = crosses || l.line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    if (crosses && !clearedAfter(l.order)) {
      return QStringLiteral("a line %1,%2-%3,%4").arg(l.line.x1()).arg(l.line.y1()).arg(l.line.x2()).arg(l.line.y2());
    }
  }
  for (const DrawnRect& r : e.rects) {
    if (r.brush == QColor(Qt::white) && !r.pen.isValid()) continue;
    if (r.rect.intersects(t.ink) && !clearedAfter(r.order)) {
      return QStringLiteral("a bar %1,%2 %3x%4").arg(r.rect.x()).arg(r.rect.y()).arg(r.rect.width()).arg(r.rect.height());
    }
  }
  return {};
}
// A place, in half-pixel steps, where `ink` moved along its level within
// lo … hi keeps well clear (a pixel from shapes, five from texts) of what
// `MeetsDrawn` names; NaN where there is none.
double ClearPlace(const Drawing& e, const QRectF& ink, int self, bool lines, double lo, double hi) {
  for (double x = lo; x + ink.width() <= hi; x += 0.5) {
    const QRectF at(x, ink.top(), ink.width(), ink.height());
    if (MeetsDrawn(e, at, self, lines, 1, 5).isEmpty()) return x;
  }
  return std::nan("");
}

// A chart's texts by level, with its place in the order of levels.
struct PartLevel {
  qint64 mm;
  int rank;
  QList<int> texts;  // indexes into the layout's Part texts
  double top = 1e9, bottom = -1e9;
};

// A friction window computed on the case's inputs, its chart screen open.
struct ChartCase {
  int window, layers;
  QString ep{}, ew{};  // typed pile top (cap bottom) and water table; empty: as the window opens
  int stratum = -1;   // the bearing stratum's item, -1 as it opens
  const char* what = "";
  QString lastBottom{};  // the last layer's bottom typed; empty: as SetLayers leaves it
};
std::unique_ptr<FrictionWindow> OpenCharts(const ChartCase& k) {
  std::unique_ptr<FrictionWindow> w;
  if (k.window == 0) w = std::make_unique<TKRV_FRM_FMZL1>();
  if (k.window == 1) w = std::make_unique<TKRV_FRM_FMZL2>();
  if (k.window == 2) w = std::make_unique<TKRV_FRM_FMZL3>();
  w->show();
  auto* u = w->ui();
  SetLayers(w.get(), k.layers);
  if (!k.lastBottom.isEmpty()) {
    QTableWidget* grid = u->Grid0_Fumozhulichanshu;
    grid->setItem(k.layers - 1, 2, new QTableWidgetItem(k.lastBottom));
  }
  auto type = [](QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
  };
  if (!k.ep.isEmpty()) type(u->edt_Zhuangdingbiaogao, k.ep);
  if (!k.ew.isEmpty()) {
    if (!u->ckb_Dixiashuiwei->isChecked()) QTest::mouseClick(u->ckb_Dixiashuiwei, Qt::LeftButton);
    type(u->cbe_Dixiashuiwei->lineEdit(), k.ew);
  }
  if (k.stratum >= 0) ClickLayout(u->cbb_chilichengxinzhi, k.stratum);
  QTest::mouseClick(u->cbt_compute, Qt::LeftButton);
  if (!u->cbt_fmzltushi->isEnabled()) return nullptr;
  QTest::mouseClick(u->cbt_fmzltushi, Qt::LeftButton);
  return w;
}

// The cases the charts are read in: each friction window with 1, 2, 3 (as
// it opens) and 20 layers (the water table ticked), FMZL2 and FMZL3 with 20
// layers on 中密以上砂 and the water table at -6.200, each window with the
// pile top (cap bottom) at 0.500 above the ground at -0.300 (1 and 3
// layers), odd digits (Ep/Ec -1.525, water -5.125), and FMZL2 and FMZL3
// with 2 layers on 中密以上砂, the last to -15.000.
const QString kRaised = QStringLiteral("0.500");
QList<ChartCase> LevelCases() {
  const QString& raised = kRaised;
  const QString odd = QStringLiteral("-1.525");
  return {{0, 1}, {0, 2}, {0, 3}, {0, 20}, {1, 1}, {1, 2}, {1, 3}, {1, 20}, {2, 1}, {2, 2}, {2, 3}, {2, 20},
          {1, 20, {}, QStringLiteral("-6.200"), 2, "中密以上砂, water -6.200"},
          {2, 20, {}, QStringLiteral("-6.200"), 2, "中密以上砂, water -6.200"},
          {0, 1, raised, {}, -1, "pile top raised"}, {0, 3, raised, {}, -1, "pile top raised"},
          {1, 1, raised, {}, -1, "pile top raised"}, {1, 3, raised, {}, -1, "pile top raised"},
          {2, 1, raised, {}, -1, "cap bottom raised"}, {2, 3, raised, {}, -1, "cap bottom raised"},
          {0, 3, odd, QStringLiteral("-5.125"), -1, "odd digits"}, {2, 3, odd, QStringLiteral("-5.125"), -1, "odd digits"},
          // The neutral point ln = 0.7 · (-1.500 - -15.000) = 9.450 below the
          // pile top: -10.950, level with layer 2's legend at the smallest margins.
          {1, 2, {}, {}, 2, "中密以上砂, layer 2 to -15.000", QStringLiteral("-15.000")},
          {2, 2, {}, {}, 2, "中密以上砂, layer 2 to -15.000", QStringLiteral("-15.000")}};
}

// The smallest margins, by Home on both bars.
void SmallestMargins(ChartScreen* s) {
  for (QScrollBar* bar : {s->sideMargin(), s->topMargin()}) {
    bar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar, Qt::Key_Home);
  }
}

// One picture of the walk over LevelCases: a case's charts in one layout.
struct ChartPicture {
  const ChartCase& k;
  ChartScreen* s;
  const PartPlaces& part;
  int layout;
  bool smallest;
  std::string at;  // names the picture in a failure
};

// Shows each of LevelCases in every layout picked from the list by clicks, at
// the default margins and then at the smallest, to `look`. A fatal failure
// ends the walk.
void WalkEveryPicture(const std::function<void(const ChartPicture&)>& look) {
  const char* names[] = {"FMZL1", "FMZL2", "FMZL3"};
  for (const ChartCase& k : LevelCases()) {
    const std::unique_ptr<FrictionWindow> w = OpenCharts(k);
    ASSERT_TRUE(w) << names[k.window] << " " << k.layers << " " << k.what;
    ChartScreen* s = w->chartScreen();
    ASSERT_TRUE(s->isVisible());
    const PartPlaces part(w.get(), k.window);
    for (bool smallest : {false, true}) {
      if (smallest) SmallestMargins(s);
      for (int layout = 0; layout < kChartLayouts; ++layout) {
        const std::string at = std::string(names[k.window]) + ", " + std::to_string(k.layers) + " layers" +
                               (*k.what ? std::string(", ") + k.what : std::string()) + ", layout " +
                               std::to_string(layout) + (smallest ? ", smallest margins" : "");
        ASSERT_NO_FATAL_FAILURE(ClickLayout(s->choiceBox(), layout)) << at;
        ASSERT_EQ(std::pair(s->sideMargin()->value(), s->topMargin()->value()),
                  smallest ? std::pair(50, 60) : std::pair(80, 80))
            << at;
        look({k, s, part, layout, smallest, at});
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
    QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("cbt_Jstsfanhui")), Qt::LeftButton);
  }
}

}  // namespace

// A chart reads level by level. In each of LevelCases (with 20 layers on
// 中密以上砂 the neutral point, the foot and the water table decide clashes),
// every layout picked from the list by clicks, at the default margins and at
// the smallest (Home on both bars):
// - every drawn text is one of its Part's, at its size and level, at its
//   place, or moved along its level where the picture's edge would cut it,
//   where an elevation text would reach out of its own chart, or where a
//   named level ("(Eg)-0.300") is crowded, or stacked: a level that falls
//   together with another (lines within 2 px) moved up or down with all its
//   texts, away from that level, at most 42 px and less than halfway to a
//   level beyond; a moved text is whole, an elevation text stays in its
//   chart (a plain one left of its pile), and it meets no bar, band, sign,
//   circle or other text, nor a line where some place along its level is
//   clear of lines (an elevation text with no clear place stands over a
//   shape, on a white ground);
// - an elevation text level with a value names the value's own level (its
//   point, from the process grid's cells);
// - a level left out is crowded out by a level written by its elevation
//   text or before it in the order (the neutral point, the foot, the pile
//   top, the ground, the water table, the largest value's level, then the
//   rest from the top), by a title or a legend, or cut with no clear place
//   along its level; a kept level's text goes only where it is a value
//   under a neighbour chart's elevation text, or one that meets a text
//   drawn or stands level with an elevation text, its level written;
// - no two texts' ink overlaps and none runs out of the picture;
// - every chart names its neutral point and its foot; the parameter chart
//   names the pile top (cap bottom) and, at the default margins or with the
//   pile top below it, the ground; at the smallest margins the axial chart
//   writes Qgn, and with the pile top raised layout 8 names the ground.
TEST(FrictionChartWindow, EachChartReadsLevelByLevel) {
  platform::ScriptedDialogs dialogs;
  static const QRegularExpression elevation(QStringLiteral("^(\\(E[gpcw]\\))?(-?\\d+\\.\\d{3})$"));
  const QStringList titles = {"负摩阻力计算参数", "土竖向有效应力", "桩周负摩阻力", "负摩阻力平均值",
                              "负摩阻力作用下的轴力图", "下拉荷载统计图"};
  const QString& raised = kRaised;
  int valuesChecked = 0, levelsLeftOut = 0, neighbourGone = 0, moved = 0, stacks = 0;
  WalkEveryPicture([&](const ChartPicture& p) {
    const ChartCase& k = p.k;
    ChartScreen* s = p.s;
    const PartPlaces& part = p.part;
    const int layout = p.layout;
    const bool smallest = p.smallest;
    const std::string& at = p.at;
    const bool topRaised = k.ep == raised;
    const double W = s->imageSize().width(), H = s->imageSize().height();
    const double Z = s->sideMargin()->value(), S = s->topMargin()->value();
    // The Part's texts of each chart, grouped by level.
    QList<PartText> places;
    QList<int> chartOf;
    QList<QList<PartLevel>> levels;
    const auto charts = LayoutCharts(layout, W, H, Z, S);
    auto boxOf = [&](int c) {
      const Box& b = charts[c].second;
      return QRectF(b.x, b.y, b.w, b.h);
    };
    for (int c = 0; c < charts.size(); ++c) {
      QList<PartLevel> own;
      for (const PartText& t : part.of(charts[c].first, charts[c].second)) {
        const qint64 mm = std::llround(t.e * 1000);
        auto l = std::find_if(own.begin(), own.end(), [mm](const PartLevel& x) { return x.mm == mm; });
        if (l == own.end()) {
          own << PartLevel{mm, 6, {}};
          l = own.end() - 1;
        }
        l->rank = std::min(l->rank, part.rank(t.e, t.largest));
        l->texts << int(places.size());
        const QRectF ink = PartInk(t);
        l->top = std::min(l->top, ink.top());
        l->bottom = std::max(l->bottom, ink.bottom());
        places << t;
        chartOf << c;
      }
      std::sort(own.begin(), own.end(), [](const PartLevel& a, const PartLevel& b) {
        return std::tie(a.rank, b.mm) < std::tie(b.rank, a.mm);
      });
      levels << own;
    }
    auto isElevation = [&](int j) { return elevation.match(places[j].s).hasMatch(); };
    // Each Part text's level, and each level's line: where its elevation
    // texts stand ("(Eg)" 10 px above its line), NaN for a level of values.
    QList<const PartLevel*> levelOf(places.size(), nullptr);
    QHash<const PartLevel*, double> lineOf;
    for (const QList<PartLevel>& own : levels) {
      for (const PartLevel& l : own) {
        double line = std::nan("");
        for (int j : l.texts) {
          levelOf[j] = &l;
          if (isElevation(j)) line = places[j].y + (places[j].s.startsWith(QStringLiteral("(Eg)")) ? 10 : 0);
        }
        lineOf[&l] = line;
      }
    }
    // A level stacked: it falls together with another level of its chart
    // (their lines within 2 px) and stands moved by `dy`, away from that
    // level, at most three lines (42 px), and less than halfway to a level
    // beyond it that does not fall together with it.
    auto stacked = [&](int j, double dy) {
      const PartLevel* l = levelOf[j];
      const double line = lineOf.value(l, std::nan(""));
      if (!l || std::isnan(line) || std::abs(dy) > 42.01) return false;
      bool together = false;
      for (const PartLevel& o : levels[chartOf[j]]) {
        const double other = lineOf.value(&o, std::nan(""));
        if (&o == l || std::isnan(other)) continue;
        const double beyond = (dy > 0 ? 1 : -1) * (other - line);
        if (std::abs(other - line) <= 2 && (o.mm == l->mm || (dy > 0) == (o.mm > l->mm))) together = true;
        if (beyond > 2 && std::abs(dy) >= beyond / 2) return false;
      }
      return together;
    };
    QList<double> shiftOf(places.size(), 0);  // how far each Part text drawn stands stacked
    // Cut where its Part puts it, with no place along its level clear of
    // shapes and legends (in its chart for an elevation text, left of its
    // pile for a plain one).
    auto nowhere = [&](int j, const Drawing& e) {
      if (!Cut(places[j], W)) return false;
      const Box& b = charts[chartOf[j]].second;
      const double lo = isElevation(j) ? std::max(0.0, b.x) : 0;
      const double hi = !isElevation(j) ? W
                        : places[j].s.startsWith(QLatin1Char('(')) ? std::min(W, b.x + b.w)
                                                                   : b.x + b.ml;
      return std::isnan(ClearPlace(e, PartInk(places[j]), -1, false, lo, hi));
    };
    const Drawing e = PaintedChart(s);
    QList<int> drawnAs(e.texts.size(), -1);  // the Part text each drawn text is
    QList<QRectF> fixed;                     // titles and legends
    QList<bool> drawn(places.size(), false);
    for (int i = 0; i < e.texts.size(); ++i) {
      const DrawnText& t = e.texts[i];
      EXPECT_TRUE(QRectF(0, 0, W, H).contains(t.ink) && t.left >= -0.01 && t.right <= W + 0.01)
          << t.text.toStdString() << " runs out of the picture: " << at;
      // Titles, legends and the surface load over the ground stand in boxes of their own.
      const bool isPart = !titles.contains(t.text) &&
                          (t.colour != QColor(Qt::black) || elevation.match(t.text).hasMatch() ||
                           t.text.contains(QStringLiteral("、")));
      if (!isPart) {
        fixed << t.ink;
        continue;
      }
      // Levels that fall together named in one text, "、" between them: the
      // text stands at its first level's place, naming the others too.
      if (t.text.contains(QStringLiteral("、"))) {
        const QStringList parts = t.text.split(QStringLiteral("、"));
        for (int n = 0; n < parts.size(); ++n) {
          int best = -1;
          for (int j = 0; j < places.size(); ++j) {
            if (drawn[j] || places[j].s != parts[n] || !isElevation(j)) continue;
            if (n == 0 && std::abs(t.centreY - places[j].y) >= 0.6) continue;
            if (n > 0 && chartOf[j] != chartOf[drawnAs[i]]) continue;
            if (best < 0 || std::abs(places[j].y - t.centreY) < std::abs(places[best].y - t.centreY)) best = j;
          }
          EXPECT_GE(best, 0) << parts[n].toStdString() << " of " << t.text.toStdString() << " is no level of its Part: " << at;
          if (best < 0) break;
          if (n == 0) drawnAs[i] = best;
          drawn[best] = true;
        }
        if (drawnAs[i] >= 0) {
          EXPECT_EQ(t.pixelSize, 12) << t.text.toStdString() << ": " << at;
          const QString through = CrossesDigits(e, t);
          EXPECT_TRUE(through.isEmpty()) << through.toStdString() << " runs through " << t.text.toStdString() << ": " << at;
        }
        continue;
      }
      int along = -1;  // a Part text of its level it may be, moved
      for (int j = 0; j < places.size() && drawnAs[i] < 0; ++j) {
        const PartText& c = places[j];
        if (drawn[j] || c.s != t.text || c.colour != t.colour || std::abs(t.centreY - c.y) >= 0.6) continue;
        if (std::abs(t.left - PartLeft(c)) < 0.6) drawnAs[i] = j;
        else if (along < 0) along = j;
      }
      for (int j = 0; j < places.size() && drawnAs[i] < 0 && along < 0; ++j) {
        const PartText& c = places[j];
        // A named level reads as itself wherever it stands along its level, stacked too.
        const bool named = c.s.startsWith(QLatin1Char('('));
        if (drawn[j] || c.s != t.text || c.colour != t.colour || (!named && std::abs(t.left - PartLeft(c)) >= 0.6)) continue;
        if (stacked(j, t.centreY - c.y)) {
          drawnAs[i] = j;
          shiftOf[j] = t.centreY - c.y;
          ++stacks;
        }
      }
      if (drawnAs[i] < 0 && along >= 0) {
        // Moved along its level: only for a reason, and to a clear place.
        const PartText& c = places[along];
        const QRectF own = boxOf(chartOf[along]), ink = PartInk(c);
        const bool outOfChart = isElevation(along) && (ink.left() < own.left() || ink.right() > own.right());
        const bool named = c.s.startsWith(QLatin1Char('('));
        // A value moves off a text where its Part puts it (a neighbour chart's, beside it).
        bool taken = false;
        for (int n = 0; n < e.texts.size() && !isElevation(along); ++n) taken = taken || (n != i && Meet(e.texts[n].ink, ink, 3));
        EXPECT_TRUE(Cut(c, W) || outOfChart || named || taken)
            << t.text.toStdString() << " moved to " << t.left << " from " << PartLeft(c) << " for no reason: " << at;
        double lo = 0, hi = W;
        if (isElevation(along)) {
          lo = own.left();
          hi = named ? own.right() : own.left() + charts[chartOf[along]].second.ml;  // left of its pile
          EXPECT_TRUE(t.ink.left() >= lo - 0.01 && t.ink.right() <= hi + 0.01)
              << t.text.toStdString() << " moved to " << t.ink.left() << "-" << t.ink.right() << " out of " << lo
              << "-" << hi << ": " << at;
        }
        // A value may stand on its own bar where nothing else is free.
        const Drawing others = WithoutOwnBar(e, c);
        const QString meets = MeetsDrawn(others, t.ink, i, false);
        // A level's elevation text with no clear place along its level
        // stands whole over a shape, on a white ground.
        EXPECT_TRUE(meets.isEmpty() || (isElevation(along) && nowhere(along, e)))
            << t.text.toStdString() << " moved onto " << meets.toStdString() << ": " << at;
        if (others.rects.size() < e.rects.size()) {
          const double clear = ClearPlace(e, t.ink, i, false, lo, hi);
          EXPECT_TRUE(std::isnan(clear)) << t.text.toStdString() << " moved onto its bar though " << clear
                                         << " along its level is clear: " << at;
        }
        const QString line = MeetsDrawn(e, t.ink, i, true);
        if (!line.isEmpty()) {
          const double clear = ClearPlace(e, t.ink, i, true, lo, hi);
          EXPECT_TRUE(std::isnan(clear)) << t.text.toStdString() << " moved onto " << line.toStdString()
                                         << " though " << clear << " along its level is clear: " << at;
        }
        drawnAs[i] = along;
        ++moved;
      }
      EXPECT_GE(drawnAs[i], 0) << t.text.toStdString() << " at " << t.left << "-" << t.right << ", " << t.centreY
                               << " is no text of its Part on its level: " << at;
      if (drawnAs[i] < 0) continue;
      drawn[drawnAs[i]] = true;
      EXPECT_EQ(t.pixelSize, places[drawnAs[i]].size) << t.text.toStdString() << ": " << at;
      const QString through = CrossesDigits(e, t);
      EXPECT_TRUE(through.isEmpty()) << through.toStdString() << " runs through " << t.text.toStdString() << ": " << at;
    }
    // An elevation text level with a value names the value's level.
    for (int i = 0; i < e.texts.size(); ++i) {
      if (drawnAs[i] < 0 || elevation.match(e.texts[i].text).hasMatch()) continue;
      const PartText& v = places[drawnAs[i]];
      ++valuesChecked;
      for (int j = 0; j < e.texts.size(); ++j) {
        if (drawnAs[j] < 0 || chartOf[drawnAs[j]] != chartOf[drawnAs[i]]) continue;
        const auto m = elevation.match(e.texts[j].text);
        const QStringList joined = e.texts[j].text.split(QStringLiteral("、"));
        if (!m.hasMatch() && joined.size() < 2) continue;
        const QRectF a = e.texts[i].ink, b = e.texts[j].ink;
        // Level: the middle of either's ink within the other's height.
        if (!(a.center().y() >= b.top() && a.center().y() <= b.bottom()) &&
            !(b.center().y() >= a.top() && b.center().y() <= a.bottom())) {
          continue;
        }
        if (joined.size() > 1) {
          // A joined text names each of its levels.
          const bool names = std::any_of(joined.cbegin(), joined.cend(), [&](const QString& x) {
            const auto n = elevation.match(x);
            return n.hasMatch() && std::llround(n.captured(2).toDouble() * 1000) == std::llround(v.e * 1000);
          });
          EXPECT_TRUE(names) << v.s.toStdString() << " (its point at " << v.e << ") stands level with "
                             << e.texts[j].text.toStdString() << ": " << at;
          continue;
        }
        EXPECT_EQ(std::llround(m.captured(2).toDouble() * 1000), std::llround(v.e * 1000))
            << v.s.toStdString() << " (its point at " << v.e << ") stands level with the elevation text "
            << e.texts[j].text.toStdString() << ": " << at;
      }
    }
    // Levels drawn whole, or left out for a level before them, a title or
    // a legend, or cut with no clear place along their level.
    for (int c = 0; c < levels.size(); ++c) {
      QList<const PartLevel*> kept;
      for (const PartLevel& l : levels[c]) {
        const int shown = int(std::count_if(l.texts.cbegin(), l.texts.cend(), [&](int j) { return drawn[j]; }));
        if (shown > 0) {
          kept << &l;
          // A level stacked moves all its texts together.
          for (int j : l.texts) {
            for (int o : l.texts) {
              EXPECT_TRUE(!drawn[j] || !drawn[o] || std::abs(shiftOf[j] - shiftOf[o]) < 0.01)
                  << places[j].s.toStdString() << " stands " << shiftOf[j] << " off its place, "
                  << places[o].s.toStdString() << " of its level " << shiftOf[o] << ": " << at;
            }
          }
          for (int j : l.texts) {
            if (drawn[j]) continue;
            // It goes only where it is a value under a neighbour chart's
            // elevation text, or where its own level's name stands in its
            // place ("(Ew)-4.000" over "-4.000"); a value also where it
            // meets a text drawn, its level kept by its elevation text.
            const QRectF ink = PartInk(places[j]);
            bool under = !isElevation(j) &&
                         std::any_of(e.texts.cbegin(), e.texts.cend(), [&](const DrawnText& o) {
                           // Level: the middle of either's ink within the other's height.
                           const bool levelWith = (o.text.contains(QStringLiteral("、")) || elevation.match(o.text).hasMatch()) &&
                                                  ((ink.center().y() >= o.ink.top() && ink.center().y() <= o.ink.bottom()) ||
                                                   (o.ink.center().y() >= ink.top() && o.ink.center().y() <= ink.bottom()));
                           return !o.text.trimmed().isEmpty() && (Meet(o.ink, ink, 3) || levelWith);
                         });
            for (int n = 0; n < e.texts.size(); ++n) {
              const int o = drawnAs[n];
              if (o < 0) continue;
              under = under || (chartOf[o] != c && isElevation(o) && !isElevation(j) && Meet(e.texts[n].ink, ink, 3)) ||
                      (chartOf[o] == c && std::llround(places[o].e * 1000) == l.mm && Meet(PartInk(places[o]), ink, 3));
            }
            neighbourGone += under;
            EXPECT_TRUE(under) << places[j].s.toStdString() << " of the kept level " << l.mm / 1000.0
                               << " is left out: " << at;
          }
          continue;
        }
        ++levelsLeftOut;
        // A kept level crowds where it is drawn, stacked or not: one written
        // by its elevation text whatever its place in the order.
        QList<const PartLevel*> before = kept;
        for (const PartLevel& b : levels[c]) {
          const bool written = std::any_of(b.texts.cbegin(), b.texts.cend(), [&](int j) { return drawn[j] && isElevation(j); });
          if (written && !before.contains(&b)) before << &b;
        }
        const bool crowded = std::any_of(before.cbegin(), before.cend(), [&](const PartLevel* b) {
          double dy = 0;
          for (int j : b->texts) dy = drawn[j] ? shiftOf[j] : dy;
          return l.top < b->bottom + dy + 1.5 && b->top + dy < l.bottom + 1.5;
        });
        const bool underFixed = std::any_of(l.texts.cbegin(), l.texts.cend(), [&](int j) {
          return std::any_of(fixed.cbegin(), fixed.cend(), [&](const QRectF& r) { return Meet(r, PartInk(places[j]), 3); });
        });
        const bool cut = std::any_of(l.texts.cbegin(), l.texts.cend(), [&](int j) { return nowhere(j, e); });
        QStringList what;
        for (int j : l.texts) what << places[j].s;
        EXPECT_TRUE(crowded || underFixed || cut)
            << "level " << l.mm / 1000.0 << " (" << what.join(", ").toStdString()
            << ") is left out with no level before it there: " << at;
      }
    }
    // No two texts' ink overlaps (the lines of a layer's legend are laid out by their own rule).
    for (int i = 0; i < e.texts.size(); ++i) {
      for (int j = i + 1; j < e.texts.size(); ++j) {
        if (drawnAs[i] < 0 && drawnAs[j] < 0) continue;
        EXPECT_FALSE(e.texts[i].ink.intersects(e.texts[j].ink))
            << e.texts[i].text.toStdString() << " | " << e.texts[j].text.toStdString() << ": " << at;
      }
    }
    // The ends of the pile are never left out: every chart's neutral
    // point and foot, the parameter chart's pile top (cap bottom) and
    // its ground (at the smallest margins only where the pile top is
    // below it), unless the picture cuts them with no clear place along
    // their level; at the smallest margins the axial chart's Qgn and,
    // with the pile top raised, layout 8's axial chart names the ground.
    for (int j = 0; j < places.size(); ++j) {
      const PartText& t = places[j];
      const Chart c = charts[chartOf[j]].first;
      const qint64 mm = std::llround(t.e * 1000);
      const bool head = t.s.startsWith("(Ep)") || t.s.startsWith("(Ec)"), ground = t.s.startsWith("(Eg)");
      const bool end =
          (isElevation(j) && !t.s.startsWith('(') &&
           (mm == std::llround(part.neutral() * 1000) || mm == std::llround(part.foot() * 1000))) ||
          (c == Chart::Parameters && (head || (ground && (!smallest || !topRaised))) && !nowhere(j, e)) ||
          (smallest && c == Chart::Axial && t.largest) ||
          (smallest && topRaised && layout == 8 && c == Chart::Axial && mm == std::llround(part.ground() * 1000));
      EXPECT_TRUE(!end || drawn[j]) << t.s.toStdString() << " is left out: " << at;
    }
  });
  // The sums keep the walk honest: crowded charts leave levels out.
  std::cout << valuesChecked << " values checked against the elevation texts level with them, " << levelsLeftOut
            << " levels left out, " << neighbourGone << " values under a neighbour chart's elevation text, " << moved
            << " texts moved along their level, " << stacks << " stacked\n";
  EXPECT_GT(valuesChecked, 3000);
  EXPECT_GT(levelsLeftOut, 100);
}

// A named level moved along its level past the load arrows: a line may pass
// through its name, never between its digits, where "-0.3|00" would read as
// another number. The pile top (cap bottom) at 0.500 over the ground at
// -0.300, the single parameter chart at the default margins: "(Eg)-0.300"
// is drawn, and where some place along its level keeps its name clear of
// shapes and texts and its digits clear of everything, no line or shape
// meets the ink of its "-0.300".
TEST(FrictionChartWindow, AMovedGroundTextKeepsLinesOffItsDigits) {
  platform::ScriptedDialogs dialogs;
  const QString ground = QStringLiteral("(Eg)-0.300"), digits = QStringLiteral("-0.300");
  const char* names[] = {"FMZL1", "FMZL2", "FMZL3"};
  int clearChecked = 0;
  for (int window : {0, 1, 2}) {
    for (int layers : {1, 3}) {
      const std::unique_ptr<FrictionWindow> w = OpenCharts({window, layers, QStringLiteral("0.500")});
      ASSERT_TRUE(w) << names[window];
      ChartScreen* s = w->chartScreen();
      for (int layout : {0, 10, 11, 12, 13, 14, 15}) {
        const std::string at = std::string(names[window]) + ", " + std::to_string(layers) + " layers, layout " +
                               std::to_string(layout);
        ASSERT_NO_FATAL_FAILURE(ClickLayout(s->choiceBox(), layout)) << at;
        const Drawing e = PaintedChart(s);
        int found = -1;
        for (int i = 0; i < e.texts.size(); ++i) {
          if (e.texts[i].text == ground) found = i;
        }
        ASSERT_GE(found, 0) << "no " << ground.toStdString() << ": " << at;
        const DrawnText& t = e.texts[found];
        const QFontMetricsF m(ChartFont(t.pixelSize));
        const double name = m.horizontalAdvance(QStringLiteral("(Eg)"));
        auto digitsAt = [&](double left) { return InkAt(digits, t.pixelSize, left + name, t.centreY); };
        auto nameAt = [&](double left) { return InkAt(QStringLiteral("(Eg)"), t.pixelSize, left, t.centreY); };
        // Within the parameter chart's own box.
        const Box b = LayoutCharts(layout, s->imageSize().width(), s->imageSize().height()).front().second;
        bool somewhere = false;
        for (double x = b.x; x + m.horizontalAdvance(ground) <= b.x + b.w && !somewhere; x += 0.5) {
          somewhere = MeetsDrawn(e, nameAt(x), found, false).isEmpty() &&
                      MeetsDrawn(e, digitsAt(x), found, true).isEmpty();
        }
        if (!somewhere) continue;
        ++clearChecked;
        EXPECT_EQ(MeetsDrawn(e, digitsAt(t.left), found, true).toStdString(), "")
            << "the digits of " << ground.toStdString() << ": " << at;
      }
    }
  }
  // Layouts 0, 10, 12, 14 and 15 leave room between the arrows, whatever the layers.
  EXPECT_GE(clearChecked, 30);
}


// Every chart names its levels whole, through the window: each case picks
// its layout by clicks (the smallest margins by Home on both bars) and looks
// for the named text of a chart level with where its Part puts it, whole in
// the picture, its ink clear of every other text and of every line, bar or
// band (or on a white ground laid over them).
// - The neutral point beats a neighbour's legend: 2 layers, layer 2 down to
//   -15.000, 中密以上砂 (ln/l0 0.7): ln = 0.7 · (-1.500 - -15.000) = 9.450
//   below the pile top, -10.950, level with layer 2's "γ  = 18.50 kN/m3" of
//   the parameter chart at the smallest margins (layouts 11 and 13, right chart).
// - No line through a level's digits: 20 layers, layout 9 and 15 at the
//   smallest margins: the friction chart's largest friction stands at the
//   layer bottom -15.000, its lines reach the axial chart's "-15.000".
// - The one-layer load chart names its row: FMZL1, 1 layer (ground -0.300,
//   pile top -1.500, layer 1 down to -6.000, γ 17.50, ξn 0.20, p 10):
//   σ' 10 + 17.5 · 1.2 = 31 and 10 + 17.5 · 5.7 = 109.75, qsin 0.2 · σ' =
//   6.2 and 21.95 (below qsik 25), Qgin = π · 1.0 · (6.2 + 21.95) / 2 · 4.5
//   = 198.98, the whole of Qgn: "198.98 [100.00%]" on its own bar (layout 5).
// - The stress chart names the ground (layouts 6 and 10, default margins):
//   "-0.300" and its σ' = p = "10". And FMZL2, 3 layers, 中密以上砂: the
//   neutral point -10.950 (as above, layer 3 to -15.000), σ' there
//   10 + 17.5 · 5.7 + 18.5 · 4.0 + 17.8 · 0.95 = 200.66 (layouts 7 and 14).
TEST(FrictionChartWindow, EveryChartNamesItsLevelsWhole) {
  platform::ScriptedDialogs dialogs;
  const char* names[] = {"FMZL1", "FMZL2", "FMZL3"};
  struct Case {
    ChartCase open;
    QList<int> layouts;
    bool smallest;
    QString text;  // drawn at its Part's level, whole and clear
    int chart;     // of the layout's charts
  };
  const QString sand = QStringLiteral("-15.000");
  const Case cases[] = {
      {{1, 2, {}, {}, 2, "", sand}, {11, 13}, true, QStringLiteral("-10.950"), 1},
      {{2, 2, {}, {}, 2, "", sand}, {11, 13}, true, QStringLiteral("-10.950"), 1},
      {{0, 20}, {9}, true, QStringLiteral("-15.000"), 1},
      {{1, 20}, {9}, true, QStringLiteral("-15.000"), 1},
      {{2, 20}, {9}, true, QStringLiteral("-15.000"), 1},
      {{0, 1}, {5}, false, QStringLiteral("198.98 [100.00%]"), 0},
      {{0, 1}, {5}, true, QStringLiteral("198.98 [100.00%]"), 0},
      {{0, 3}, {6}, false, QStringLiteral("-0.300"), 0},
      {{0, 3}, {6}, false, QStringLiteral("10"), 0},
      {{0, 3}, {10}, false, QStringLiteral("-0.300"), 1},
      {{0, 3}, {10}, false, QStringLiteral("10"), 1},
      {{1, 3}, {6}, false, QStringLiteral("-0.300"), 0},
      {{2, 3}, {10}, false, QStringLiteral("10"), 1},
      {{1, 3, {}, {}, 2}, {7}, false, QStringLiteral("200.66"), 0},
      {{1, 3, {}, {}, 2}, {14}, false, QStringLiteral("200.66"), 1},
  };
  for (const Case& k : cases) {
    const std::unique_ptr<FrictionWindow> w = OpenCharts(k.open);
    ASSERT_TRUE(w) << names[k.open.window];
    ChartScreen* s = w->chartScreen();
    if (k.smallest) SmallestMargins(s);
    const PartPlaces part(w.get(), k.open.window);
    const double W = s->imageSize().width(), H = s->imageSize().height();
    for (int layout : k.layouts) {
      const std::string at = std::string(names[k.open.window]) + ", " + std::to_string(k.open.layers) + " layers, layout " +
                             std::to_string(layout) + (k.smallest ? ", smallest margins" : "") + ": " +
                             k.text.toStdString();
      ASSERT_NO_FATAL_FAILURE(ClickLayout(s->choiceBox(), layout)) << at;
      const auto charts = LayoutCharts(layout, W, H, s->sideMargin()->value(), s->topMargin()->value());
      ASSERT_LT(k.chart, charts.size()) << at;
      const QList<PartText> own = part.of(charts[k.chart].first, charts[k.chart].second);
      const auto p = std::find_if(own.cbegin(), own.cend(), [&](const PartText& t) { return t.s == k.text; });
      ASSERT_NE(p, own.cend()) << "no such text in its Part: " << at;
      const Box& b = charts[k.chart].second;
      const Drawing e = PaintedChart(s);
      int found = -1;
      for (int i = 0; i < e.texts.size(); ++i) {
        const DrawnText& t = e.texts[i];
        if (t.text == k.text && std::abs(t.centreY - p->y) < 0.6 && t.ink.center().x() > b.x - 45 &&
            t.ink.center().x() < b.x + b.w + 45) {
          found = i;
        }
      }
      EXPECT_GE(found, 0) << "left out: " << at;
      if (found < 0) continue;
      const DrawnText& t = e.texts[found];
      EXPECT_TRUE(QRectF(0, 0, W, H).contains(t.ink)) << "cut: " << at;
      for (int i = 0; i < e.texts.size(); ++i) {
        EXPECT_TRUE(i == found || !e.texts[i].ink.intersects(t.ink)) << e.texts[i].text.toStdString() << " over " << at;
      }
      EXPECT_EQ(CrossesDigits(e, t).toStdString(), "") << at;
    }
  }
}

namespace {

// What of a picture stands where a minus would stand before a number text
// (one that starts with a digit): empty when nothing does, else where and
// how far. In the chart face at 12 px a minus is a level stroke 4 px long
// and 1 px thick at the middle of the digits' height, 1-2 px before the
// first digit: with its gap it takes 6 px, about one digit's width (6.7
// px). So a line reads as the number's sign when, in a row from a quarter
// of the first glyph's ink height down to an eighth above its foot (the
// middle and the lower middle), a level run of thin line
// ink at least 3 px long ends closer to that glyph than one digit of the
// text's size is wide. Ink: a pixel with a channel below 200, so the
// shaded edge of a grey dash counts; other texts' ink (and a pixel about
// it) is theirs, not a line's. Thin: no more than 3 px high through that
// row, a line of 1 or 2 px, not a bar, a band or the pile. Level: the
// run's ink stays within 3 rows (a diagonal reaching a corner reads as a
// line, not a sign). A tall pixel on the way (a corner, a bar, a thick
// curve) ends the search: the line turns or is crossed there. The Parts'
// own places keep clear: the axial chart's leader ends at its point, its
// value 8 px on.
QString ReadsAsSign(const QImage& picture, const Drawing& e, int index) {
  const DrawnText& t = e.texts[index];
  if (t.text.isEmpty() || !t.text.front().isDigit()) return {};
  const QRectF first = InkAt(t.text.left(1), t.pixelSize, t.left, t.centreY);
  const double from = first.left() - QFontMetricsF(ChartFont(t.pixelSize)).horizontalAdvance(QLatin1Char('0'));
  auto ink = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return false;
    const QRgb c = picture.pixel(x, y);
    if (std::min({qRed(c), qGreen(c), qBlue(c)}) >= 200) return false;
    const QPointF at(x + 0.5, y + 0.5);
    return std::none_of(e.texts.cbegin(), e.texts.cend(),
                        [&](const DrawnText& o) { return o.ink.adjusted(-1, -1, 1, 1).contains(at); });
  };
  // The rows of the ink through (x, y), as far as 3 px each way.
  auto column = [&](int x, int y) {
    int top = y, bottom = y;
    while (ink(x, top - 1) && y - top < 3) --top;
    while (ink(x, bottom + 1) && bottom - y < 3) ++bottom;
    return std::pair(top, bottom);
  };
  // From a quarter of the glyph's height down to an eighth above its foot:
  // a stroke at the digits' lower middle reads as a minus too.
  const double band = first.height() / 4;
  for (int y = int(std::ceil(first.top() + band - 0.5)); y + 0.5 <= first.bottom() - first.height() / 8; ++y) {
    for (int x = int(std::ceil(first.left() - 0.5)) - 1; x + 0.5 >= from; --x) {
      if (!ink(x, y)) continue;
      auto [top, bottom] = column(x, y);
      if (bottom - top + 1 > 3) break;
      // The run goes on leftwards while it stays within 3 rows.
      int run = 1;
      for (; ink(x - run, y); ++run) {
        const auto [t2, b2] = column(x - run, y);
        if (std::max(bottom, b2) - std::min(top, t2) + 1 > 3) break;
        top = std::min(top, t2);
        bottom = std::max(bottom, b2);
      }
      if (run >= 3) {
        return QStringLiteral("line ink in row %1 ends %2 px before \"%3\" at %4, %5")
            .arg(y)
            .arg(first.left() - (x + 1), 0, 'f', 1)
            .arg(t.text)
            .arg(t.left, 0, 'f', 1)
            .arg(t.centreY, 0, 'f', 1);
      }
      x -= run - 1;
    }
  }
  return {};
}

}  // namespace

// No line reads as a sign: in every case of LevelCases (1, 2, 3 and 20
// layers of each window among them), every layout picked from the list by
// clicks, at the default and the smallest margins (Home on both bars), no
// number text of the picture the screen paints has line ink where its minus
// would stand (ReadsAsSign): a value "2348.53" with a dashed leader's last
// dash 3 px before it reads "-2348.53" beside elevation texts that carry a
// real minus.
TEST(FrictionChartWindow, NoLineReadsAsASign) {
  platform::ScriptedDialogs dialogs;
  int numbers = 0;
  QStringList signs;
  WalkEveryPicture([&](const ChartPicture& p) {
    const QImage picture = p.s->render();
    const Drawing e = PaintedChart(p.s);
    for (int i = 0; i < e.texts.size(); ++i) {
      if (e.texts[i].text.isEmpty() || !e.texts[i].text.front().isDigit()) continue;
      ++numbers;
      const QString sign = ReadsAsSign(picture, e, i);
      if (!sign.isEmpty()) signs << QString::fromStdString(p.at) + QStringLiteral(": ") + sign;
    }
  });
  EXPECT_TRUE(signs.isEmpty()) << signs.size() << " number texts read as negative:\n"
                               << signs.join(QLatin1Char('\n')).toStdString();
  // The walk reaches thousands of numbers.
  std::cout << numbers << " number texts looked at\n";
  EXPECT_GT(numbers, 5000);
}

namespace {

// Black or grey line ink (a leader, a layer line: a pixel whose channels
// agree within 40 and fall below 200) where a number's minus would stand:
// from a quarter of its first glyph's ink height down to an eighth above
// its foot, within one digit's width and a pixel before its ink. Pixels of
// other texts, bars and circles (a pixel about them) are theirs; a coloured curve
// may end there, a level line run under its end may not ("-901.66").
QString LevelLineBefore(const QImage& picture, const Drawing& e, int index) {
  const DrawnText& t = e.texts[index];
  if (t.text.isEmpty() || !t.text.front().isDigit()) return {};
  const QRectF first = InkAt(t.text.left(1), t.pixelSize, t.left, t.centreY);
  const double from = first.left() - QFontMetricsF(ChartFont(t.pixelSize)).horizontalAdvance(QLatin1Char('0')) - 1;
  for (int y = int(std::ceil(first.top() + first.height() / 4 - 0.5)); y + 0.5 <= first.bottom() - first.height() / 8; ++y) {
    for (int x = int(std::ceil(from - 0.5)); x + 0.5 < first.left(); ++x) {
      if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
      const QPointF at(x + 0.5, y + 0.5);
      const bool others = std::any_of(e.texts.cbegin(), e.texts.cend(), [&](const DrawnText& o) {
        return o.ink.adjusted(-1, -1, 1, 1).contains(at);
      }) || std::any_of(e.rects.cbegin(), e.rects.cend(), [&](const DrawnRect& r) {
        return r.brush != QColor(Qt::white) && r.rect.adjusted(-1.5, -1.5, 1.5, 1.5).contains(at);
      }) || std::any_of(e.paths.cbegin(), e.paths.cend(), [&](const QPainterPath& path) {
        return path.boundingRect().adjusted(-1.5, -1.5, 1.5, 1.5).contains(at);
      });
      if (others) continue;
      const QRgb c = picture.pixel(x, y);
      const int lo = std::min({qRed(c), qGreen(c), qBlue(c)}), hi = std::max({qRed(c), qGreen(c), qBlue(c)});
      if (lo < 200 && hi - lo <= 40) {
        return QStringLiteral("line ink at %1, %2 before \"%3\" at %4").arg(x).arg(y).arg(t.text).arg(t.left, 0, 'f', 1);
      }
    }
  }
  return {};
}

// Whether a drawn text names `s`: it reads `s`, or `s` is one of the levels
// it names, "、" between them.
bool NamesLevel(const QString& drawn, const QString& s) {
  return drawn == s || drawn.split(QStringLiteral("、")).contains(s);
}

}  // namespace

// No kept chart text is dropped. Each case typed into its window with real
// keys (the layer count stepped by the arrow keys, cells and edits typed,
// the ratio's switch clicked), 计算 and 图示 clicked, then every layout
// picked from the list by clicks, at the default margins and at the smallest
// (Home on both bars): every chart writes its Part's texts of the ground,
// the pile top, the neutral point and the foot, the parameter chart its
// "(Ep)" or "(Ec)", "(Eg)" and last layer bottom, the load chart "Qgn=…"
// and the axial chart Qgn at the curve's end; each whole in the picture,
// inside its chart's box in height (elevation texts may reach 45 px past it
// sideways), its ink meeting no other text. Two levels share one text only
// where they write one number; levels that fall together with two numbers
// are each written, stacked in their order (the higher above).
// A level typed is written as typed (three decimals at least); the neutral
// point worked from a ratio to the millimetre, with more decimals where the
// millimetre would read as a typed level beside it. The defaults: Eg -0.300, Ep (Ec) -1.500, p 10, d 1000
// (μ = π m), layers 1 to -6.000 (γ 17.5, ξn 0.20, qsik 25), 2 to -10.000
// (18.5, 0.22, 35), 3 to -15.000 (17.8, 0.25, 55); σ' from p = 10, 31 at
// the pile top; qsin = ξn·σ' capped by qsik; Qgin = μ·∫qsin.
// - FMZL1, Ep -1.50004, water ticked at -1.50003: the pile top and the water
//   table, 0.01 mm apart, each written as typed in the parameter chart,
//   "(Ew)-1.50003" above "(Ep)-1.50004", and the stress chart's two row
//   bottoms there both, never one text "(Ep)(Ew)-1.500".
// - FMZL1, FMZL2, FMZL3, Ep (Ec) -0.3001, 0.1 mm under the ground -0.300: "(Eg)-0.300"
//   above "(Ep)-0.3001" ("(Ec)-0.3001"), never "(Ep)(Eg)-0.300", and the
//   stress chart's row 1-1 from "-0.300" to "-0.3001". Row 1-1 carries
//   σ' 10 → 10.00175; layer 1 beside the pile, 5.6999 m: σ' → 109.75, q 2.00035
//   → 21.95, Qgin π·5.6999·11.975175 = 214.4366; layers 2 and 3 as the
//   defaults', π·125.5231 = 394.3467 and π·265.7715 = 834.9475:
//   Qgn 1443.73 (ηns of the group above 1: ηn = 1).
// - FMZL1, layer 2 typed to -6.001, and FMZL1 and FMZL3 to -6.000001, 1 mm
//   and 1 µm under layer 1's -6.000: both bottoms in every chart, -6.000
//   above. Layer 2 (t = 0.001, 0.000001 m): σ' 109.75 → 109.7685 (109.7500185),
//   Qgin π·t·24.147 = 0.0759 (0.0000759); layer 3 from there, 8.999 m
//   (8.999999): q 27.4421 (27.4375) capped 55 at z = 27.5579/4.45 = 6.19278
//   (6.19382), ∫ = 41.22106·6.19278 + 55·2.80622 = 409.6151 (41.21875·6.19382
//   + 55·2.80618 = 409.6414), Qgin 1286.8437 (1286.9264); with layer 1's
//   198.9806: Qgn 1485.90 (1485.91).
// - FMZL2 as FMZL1 (基岩, ln/l0 1.0: the point at the foot). FMZL3's 内部桩 with
//   layer 2 to -6.001: σ' from 10 at the cap bottom: layer 1 10 → 88.75,
//   Qgin π·4.5·9.875 = 139.6045; layer 2 → 88.7685, π·0.0195270 = 0.0613;
//   layer 3 q 22.1921 capped 55 at z 7.37256, ∫ 38.59606·7.37256 + 55·1.62644
//   = 374.0060, Qgin 1174.9747: Qgn 1314.64 (γm 17.70, qsn 31.00: ηns 1.43).
// - FMZL2, 2 layers, ratio typed 0.99999: l0 = -1.5 - -10 = 8.5, ln =
//   8.499915, En = -9.999915, 0.085 mm above the foot -10.000: "-9.9999",
//   which stands in every chart (the foot joins it where the two fit).
//   Layer 1: 31 → 109.75, q 6.2 → 21.95, Qgin π·4.5·14.075 = 198.98; layer 2
//   to En (3.999915 m): q 24.145 → 35 at z = 10.855/4.07 = 2.66708,
//   ∫ = 29.5725·2.66708 + 35·1.33284 = 125.522, Qgin 394.34: Qgn 593.32.
// - FMZL2 and FMZL3, ratio 0.75, layer 3 to -15.123: l0 = 13.623, ln =
//   10.21725, En = -11.71725 ("-11.717"); layer 3 to En (1.71725 m): q
//   45.9375 → 53.579, ∫ 85.448, Qgin 268.44; with 198.98 and layer 2 whole
//   (q capped from z 2.66708: ∫ 125.525, 394.35): Qgn 861.77.
// - FMZL2, ratio 0.123456789: ln = 1.6666666515, En = -3.1666666515
//   ("-3.167"); layer 1 to En: q 6.2 → 12.0333, ∫ 15.1944, Qgn 47.73.
// - FMZL1, layer 3 to -15.03125: q 45.9375 → 55 at z = 9.0625/4.45 =
//   2.03652, ∫ = 50.46875·2.03652 + 55·2.99473 = 267.491, Qgin 840.34;
//   Qgn = 198.98 + 394.35 + 840.34 = 1433.67.
// - FMZL1, one layer to -15.000: q 6.2 → 25 at z = 94/17.5 = 5.37143,
//   ∫ = 15.6·5.37143 + 25·8.12857 = 287.009, Qgn 901.66.
// And no line reads as a number's sign (ReadsAsSign) in any of these
// pictures: the axial chart's leader at Qgn's level, 2 px under its digits'
// middle, ends clear of "901.66" moved off the picture's edge.
TEST(FrictionChartWindow, NoKeptTextIsDropped) {
  using korvane::test::Hand;
  const char* names[] = {"FMZL1", "FMZL2", "FMZL3"};
  struct Kept {
    Chart chart;
    QStringList texts;
  };
  struct Case {
    const char* what;
    int window, layers;
    QList<std::pair<int, QString>> bottoms;  // soil row, its bottom typed
    QString ep, ew, ratio;
    QList<Kept> kept;
    // At the smallest margins in these layouts the text named first has no
    // place in its chart: the second stands for it.
    QList<int> narrow = {};
    std::pair<QString, QString> narrowed = {};
    // Kept texts drawn as themselves, never joined with another, and in
    // the order of their levels in each chart.
    QStringList apart = {};
    bool inner = false;  // the group's 内部桩
  };
  using C = Chart;
  // Qgn as the load chart writes it (general) and as the axial chart does (two decimals).
  auto piled = [](const QStringList& levels, const QString& qgn, const QString& axial = {}) {
    return QList<Kept>{{C::Friction, levels},
                       {C::Mean, levels},
                       {C::Load, levels + QStringList{QStringLiteral("Qgn=") + qgn + QStringLiteral(" [100%]")}},
                       {C::Axial, levels + QStringList{axial.isEmpty() ? qgn : axial}}};
  };
  const QList<Case> cases = {
      {"Ep -1.50004, Ew -1.50003", 0, 3, {}, "-1.50004", "-1.50003", {},
       QList<Kept>{{C::Parameters, {"(Ew)-1.50003", "(Ep)-1.50004", "(Eg)-0.300", "-15.000"}},
                   {C::Stress, {"-0.300", "-1.50003", "-1.50004", "-15.000"}},
                   {C::Friction, {"-1.50004", "-15.000"}},
                   {C::Mean, {"-1.50004", "-15.000"}},
                   {C::Load, {"-1.50004", "-15.000"}},
                   {C::Axial, {"-1.50004", "-15.000"}}},
       // The parameter chart half the picture wide, at the smallest margins:
       // past the pile, "(Ep)-1.50004" keeps clear of layer 1's number under it,
       // and "(Ew)-1.50003" above it would stand more than halfway to the
       // ground's line: no room for it.
       {11, 13}, {"(Ew)-1.50003", "(Ep)-1.50004"}, {"(Ew)-1.50003", "(Ep)-1.50004", "-1.50003", "-1.50004"}},
      {"Ep -0.3001", 0, 3, {}, "-0.3001", {}, {},
       QList<Kept>{{C::Parameters, {"(Eg)-0.300", "(Ep)-0.3001", "-15.000"}},
                   {C::Stress, {"-0.300", "-0.3001", "-15.000"}}} +
           piled({"-0.3001", "-15.000"}, "1443.73"),
       {}, {}, {"(Eg)-0.300", "(Ep)-0.3001", "-0.300", "-0.3001"}},
      {"Ep -0.3001", 1, 3, {}, "-0.3001", {}, {},
       QList<Kept>{{C::Parameters, {"(Eg)-0.300", "(Ep)-0.3001", "-15.000"}},
                   {C::Stress, {"-0.300", "-0.3001", "-15.000"}}} +
           piled({"-0.3001", "-15.000"}, "1443.73"),
       {}, {}, {"(Eg)-0.300", "(Ep)-0.3001", "-0.300", "-0.3001"}},
      {"Ec -0.3001", 2, 3, {}, "-0.3001", {}, {},
       QList<Kept>{{C::Parameters, {"(Eg)-0.300", "(Ec)-0.3001", "-15.000"}},
                   {C::Stress, {"-0.300", "-0.3001", "-15.000"}}} +
           piled({"-0.3001", "-15.000"}, "1443.73"),
       {}, {}, {"(Eg)-0.300", "(Ec)-0.3001", "-0.300", "-0.3001"}},
      {"layer 2 to -6.001", 0, 3, {{1, "-6.001"}}, {}, {}, {},
       QList<Kept>{{C::Parameters, {"(Ep)-1.500", "(Eg)-0.300", "-6.000", "-6.001", "-15.000"}},
                   {C::Stress, {"-0.300", "-1.500", "-6.000", "-6.001", "-15.000"}}} +
           piled({"-1.500", "-6.000", "-6.001", "-15.000"}, "1485.9", "1485.90"),
       {}, {}, {"-6.000", "-6.001"}},
      {"layer 2 to -6.000001", 0, 3, {{1, "-6.000001"}}, {}, {}, {},
       QList<Kept>{{C::Parameters, {"(Ep)-1.500", "(Eg)-0.300", "-6.000", "-6.000001", "-15.000"}},
                   {C::Stress, {"-0.300", "-1.500", "-6.000", "-6.000001", "-15.000"}}} +
           piled({"-1.500", "-6.000", "-6.000001", "-15.000"}, "1485.91"),
       {}, {}, {"-6.000", "-6.000001"}},
      {"layer 2 to -6.000001", 2, 3, {{1, "-6.000001"}}, {}, {}, {},
       QList<Kept>{{C::Parameters, {"(Ec)-1.500", "(Eg)-0.300", "-6.000", "-6.000001", "-15.000"}},
                   {C::Stress, {"-0.300", "-1.500", "-6.000", "-6.000001", "-15.000"}}} +
           piled({"-1.500", "-6.000", "-6.000001", "-15.000"}, "1485.91"),
       {}, {}, {"-6.000", "-6.000001"}},
      {"内部桩, layer 2 to -6.001", 2, 3, {{1, "-6.001"}}, {}, {}, {},
       QList<Kept>{{C::Parameters, {"(Ec)-1.500", "-6.000", "-6.001", "-15.000"}},
                   {C::Stress, {"-1.500", "-6.000", "-6.001", "-15.000"}}} +
           piled({"-1.500", "-6.000", "-6.001", "-15.000"}, "1314.64"),
       {}, {}, {"-6.000", "-6.001"}, true},
      {"ratio 0.99999, the neutral point 0.085 mm above the foot", 1, 2, {}, {}, {}, "0.99999",
       QList<Kept>{{C::Parameters, {"(Ep)-1.500", "(Eg)-0.300", "-10.000"}},
                   {C::Stress, {"-0.300", "-1.500", "-9.9999"}}} +
           piled({"-1.500", "-9.9999"}, "593.32")},
      {"ratio 0.75, layer 3 to -15.123", 1, 3, {{2, "-15.123"}}, {}, {}, "0.75",
       QList<Kept>{{C::Parameters, {"(Ep)-1.500", "(Eg)-0.300", "-15.123"}},
                   {C::Stress, {"-0.300", "-1.500", "-11.717", "-15.123"}}} +
           piled({"-1.500", "-11.717", "-15.123"}, "861.77")},
      {"ratio 0.75, layer 3 to -15.123", 2, 3, {{2, "-15.123"}}, {}, {}, "0.75",
       QList<Kept>{{C::Parameters, {"(Ec)-1.500", "(Eg)-0.300", "-15.123"}},
                   {C::Stress, {"-0.300", "-1.500", "-11.717", "-15.123"}}} +
           piled({"-1.500", "-11.717", "-15.123"}, "861.77")},
      {"ratio 0.123456789", 1, 3, {}, {}, {}, "0.123456789",
       QList<Kept>{{C::Parameters, {"(Ep)-1.500", "(Eg)-0.300", "-15.000"}},
                   {C::Stress, {"-0.300", "-1.500", "-3.167", "-15.000"}}} +
           piled({"-1.500", "-3.167", "-15.000"}, "47.73")},
      {"layer 3 to -15.03125", 0, 3, {{2, "-15.03125"}}, {}, {}, {},
       QList<Kept>{{C::Parameters, {"(Ep)-1.500", "(Eg)-0.300", "-15.03125"}},
                   {C::Stress, {"-0.300", "-1.500", "-15.03125"}}} +
           piled({"-1.500", "-15.03125"}, "1433.67")},
      {"one layer to -15.000", 0, 1, {{0, "-15.000"}}, {}, {}, {},
       QList<Kept>{{C::Parameters, {"(Ep)-1.500", "(Eg)-0.300", "-15.000"}},
                   {C::Stress, {"-0.300", "-1.500", "-15.000"}}} +
           piled({"-1.500", "-15.000"}, "901.66")},
  };
  const QString soil = QStringLiteral("Grid0_Fumozhulichanshu");
  int looked = 0;
  for (const Case& k : cases) {
    const std::string what = std::string(names[k.window]) + ", " + k.what;
    Hand h;
    if (k.window == 0) h.w = std::make_unique<TKRV_FRM_FMZL1>();
    if (k.window == 1) h.w = std::make_unique<TKRV_FRM_FMZL2>();
    if (k.window == 2) h.w = std::make_unique<TKRV_FRM_FMZL3>();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_TuchengshuFu"), k.layers - 1)) << what;
    if (k.inner) {
      ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jzwz"), 1)) << what;
    }
    for (const auto& [row, text] : k.bottoms) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(soil, row, 2, text)) << what;
    }
    if (!k.ep.isEmpty()) {
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_Zhuangdingbiaogao"), k.ep));
    }
    if (!k.ew.isEmpty()) {
      QTest::mouseClick(h.find<QCheckBox>(QStringLiteral("ckb_Dixiashuiwei")), Qt::LeftButton);
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_Dixiashuiwei"), k.ew));
    }
    if (!k.ratio.isEmpty()) {
      QTest::mouseClick(h.find<QCheckBox>(QStringLiteral("ckb_zhongxingdianshendubi")), Qt::LeftButton);
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_zhongxingdianshendubi"), k.ratio));
    }
    ASSERT_NO_FATAL_FAILURE(h.compute());
    auto* show = h.find<QPushButton>(QStringLiteral("cbt_fmzltushi"));
    ASSERT_TRUE(show->isEnabled()) << what << ": " << h.message().toStdString();
    QTest::mouseClick(show, Qt::LeftButton);
    ChartScreen* s = static_cast<FrictionWindow*>(h.w.get())->chartScreen();
    ASSERT_TRUE(s->isVisible()) << what;
    const double W = s->imageSize().width(), H = s->imageSize().height();
    for (bool smallest : {false, true}) {
      if (smallest) SmallestMargins(s);
      for (int layout = 0; layout < kChartLayouts; ++layout) {
        const std::string at = what + ", layout " + std::to_string(layout) + (smallest ? ", smallest margins" : "");
        ASSERT_NO_FATAL_FAILURE(ClickLayout(s->choiceBox(), layout)) << at;
        const Drawing e = PaintedChart(s);
        const QImage picture = s->render();
        for (int i = 0; i < e.texts.size(); ++i) {
          const QString sign = ReadsAsSign(picture, e, i);
          EXPECT_TRUE(sign.isEmpty()) << sign.toStdString() << ": " << at;
          const QString stub = LevelLineBefore(picture, e, i);
          EXPECT_TRUE(stub.isEmpty()) << stub.toStdString() << ": " << at;
        }
        for (const auto& [chart, b] : LayoutCharts(layout, W, H, s->sideMargin()->value(), s->topMargin()->value())) {
          for (const Kept& kept : k.kept) {
            if (kept.chart != chart) continue;
            QList<std::pair<double, double>> levels;  // the level each text kept apart names, and its height
            for (QString text : kept.texts) {
              if (smallest && k.narrow.contains(layout) && text == k.narrowed.first) text = k.narrowed.second;
              ++looked;
              int found = -1;
              for (int i = 0; i < e.texts.size() && found < 0; ++i) {
                const DrawnText& t = e.texts[i];
                if ((k.apart.contains(text) ? t.text == text : NamesLevel(t.text, text)) && t.centreY >= b.y && t.centreY <= b.y + b.h &&
                    t.ink.center().x() > b.x - 45 && t.ink.center().x() < b.x + b.w + 45) {
                  found = i;
                }
              }
              EXPECT_GE(found, 0) << text.toStdString() << " left out: " << at;
              if (found < 0) continue;
              static const QRegularExpression level(QStringLiteral("^(\\(E[gpcw]\\))?(-?\\d+\\.\\d{3,})$"));
              if (const auto m = level.match(text); m.hasMatch() && k.apart.contains(text)) {
                levels << std::pair(m.captured(2).toDouble(), e.texts[found].centreY);
              }
              const DrawnText& t = e.texts[found];
              EXPECT_TRUE(QRectF(0, 0, W, H).contains(t.ink)) << t.text.toStdString() << " cut: " << at;
              for (int i = 0; i < e.texts.size(); ++i) {
                EXPECT_TRUE(i == found || !e.texts[i].ink.intersects(t.ink))
                    << e.texts[i].text.toStdString() << " over " << t.text.toStdString() << ": " << at;
              }
            }
            for (const auto& [e1, y1] : levels) {
              for (const auto& [e2, y2] : levels) {
                EXPECT_TRUE(!(e1 > e2) || y1 < y2)
                    << e1 << " written at " << y1 << ", under " << e2 << " at " << y2 << ": " << at;
              }
            }
          }
        }
      }
    }
  }
  EXPECT_GT(looked, 1000);
}
