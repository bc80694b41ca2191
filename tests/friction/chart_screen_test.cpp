#include <gtest/gtest.h>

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

// The axial-force chart's value labels as a paint of the chart image writes
// them: each label's text, the middle of its place and of its point in height.
struct AxialLabel {
  QString text;
  double at, point;
};
QList<AxialLabel> PaintedAxialLabels(ChartScreen* screen) {
  QList<AxialLabel> out;
  SetValueLabelSearch([&out](const QList<ValueLabel>& labels, const LabelRoom& room) {
    const QList<LabelSpot> spots = PlaceValueLabels(labels, room);
    for (const LabelSpot& s : spots) {
      const ValueLabel& l = labels[s.label];
      if (l.colour == QColor(0xFF0000FFu)) out << AxialLabel{l.s, s.r.center().y(), l.point.y()};
    }
    return spots;
  });
  screen->findChild<QWidget*>(QStringLiteral("Img_Fmzljg"))->grab();
  SetValueLabelSearch({});
  std::stable_sort(out.begin(), out.end(), [](const AxialLabel& a, const AxialLabel& c) { return a.at < c.at; });
  return out;
}

}  // namespace

// The axial-force chart of the default inputs in each friction window, in
// every layout that draws it: its value labels may move apart to find room,
// never past each other, so that top to bottom they read in the order of
// their points' depths. The lowest rows from the Part's numbers: Qgn =
// 1428.27 kN at the foot (-15.000); layer 3 is capped at qsik 55 kPa from its
// turning depth 2.037 m below -10.000 down, so each half metre above the
// foot holds π·1.0·0.5·55 = 86.39 kN less: 1341.88 at -14.500, 1255.49 at
// -14.000, 1169.09 at -13.500, 1082.70 at -13.000.
TEST(FrictionChartWindow, AxialLabelsKeepTheirPointsOrder) {
  platform::ScriptedDialogs dialogs;
  const char* names[] = {"FMZL1", "FMZL2", "FMZL3"};
  std::unique_ptr<FrictionWindow> windows[] = {std::make_unique<TKRV_FRM_FMZL1>(), std::make_unique<TKRV_FRM_FMZL2>(),
                                               std::make_unique<TKRV_FRM_FMZL3>()};
  for (int n = 0; n < 3; ++n) {
    FrictionWindow* w = windows[n].get();
    w->show();
    QTest::mouseClick(w->ui()->cbt_compute, Qt::LeftButton);
    ASSERT_EQ(w->ui()->edt_Qgn->text(), QStringLiteral("1428")) << names[n];
    QTest::mouseClick(w->ui()->cbt_fmzltushi, Qt::LeftButton);
    ChartScreen* s = w->chartScreen();
    QComboBox* choice = s->choiceBox();
    for (int layout : {4, 8, 9, 15}) {
      SCOPED_TRACE(std::string(names[n]) + " layout " + std::to_string(layout));
      // The layout picked from the list by the arrow keys.
      choice->setFocus(Qt::TabFocusReason);
      while (choice->currentIndex() < layout) QTest::keyClick(choice, Qt::Key_Down);
      while (choice->currentIndex() > layout) QTest::keyClick(choice, Qt::Key_Up);
      ASSERT_EQ(choice->currentIndex(), layout);
      const QList<AxialLabel> labels = PaintedAxialLabels(s);
      ASSERT_GE(labels.size(), 3);
      QStringList read;
      for (const AxialLabel& l : labels) read << l.text;
      for (int k = 1; k < labels.size(); ++k) {
        EXPECT_LT(labels[k - 1].point, labels[k].point) << read.join(", ").toStdString();
      }
      // The foot's Qgn is the lowest label; the rows above it, where written, above it in turn.
      const QStringList foot = {"1082.70", "1169.09", "1255.49", "1341.88", "1428.27"};
      QStringList tail;
      for (const QString& t : read) {
        if (foot.contains(t)) tail << t;
      }
      ASSERT_FALSE(tail.isEmpty());
      EXPECT_EQ(tail.last(), QStringLiteral("1428.27")) << read.join(", ").toStdString();
      QStringList sorted = tail;
      std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& c) { return a.toDouble() < c.toDouble(); });
      EXPECT_EQ(tail, sorted) << read.join(", ").toStdString();
      if (layout == 4) {
        EXPECT_EQ(read.mid(read.size() - 4), (QStringList{"1169.09", "1255.49", "1341.88", "1428.27"}));
      }
    }
  }
}
