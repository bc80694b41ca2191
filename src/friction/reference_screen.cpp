/*
 * Builds a fixed reading page at pixel positions: a title, a box with the drawn legend, a box with
 * the two coefficient tables and their notes, and a return button. Two helpers in the unnamed
 * namespace make the labels and tables and hand each one to its Qt parent, which owns it. The page
 * keeps no state and reads no input. The button's click leaves it as backRequested, and the owner
 * decides which layer comes next. The layer height passed in sets the height of the tables box,
 * the place of the button and a 9 px shift of what lies below the first table.
 */
#include "friction/reference_screen.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "friction/legend_painter.h"
#include "platform/form_instance.h"
#include "platform/text_colour.h"

namespace korvane::friction {

namespace {

// The first row sets the number of columns, so `rows` must not be empty and no row may be longer
// than the first. Editing is off, and selection goes by whole rows.
QTableWidget* table(QWidget* parent, const char* name, QRect place, const QList<QStringList>& rows) {
  auto* t = new QTableWidget(int(rows.size()), int(rows[0].size()), parent);
  t->setObjectName(QLatin1String(name));
  t->setGeometry(place);
  t->horizontalHeader()->hide();
  t->verticalHeader()->hide();
  t->verticalHeader()->setDefaultSectionSize(25);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  QFont f = t->font();
  f.setPixelSize(10);
  t->setFont(f);
  for (int r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(rows[r][c]);
      item->setTextAlignment(Qt::AlignCenter);
      // The table takes ownership of the item here, so nothing else has to delete it.
      t->setItem(r, c, item);
    }
  }
  return t;
}

// The single-pile windows' layer height.
constexpr int kShortLayer = 835;

// `size` is in pixels, not points: the rectangles are fixed in pixels too, so the text keeps its
// proportion to them.
QLabel* label(QWidget* parent, const char* name, QRect place, const QString& text, int size, bool centred) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(place);
  l->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  QFont f = l->font();
  f.setPixelSize(size);
  l->setFont(f);
  return l;
}

}  // namespace

ReferenceScreen::ReferenceScreen(const FrictionLegend& legend, int height, QWidget* parent) : QWidget(parent) {
  platform::EnsureScreenRoom();
  setObjectName(QStringLiteral("Chankaoshuju_FormLayer"));
  QLabel* title = label(this, "lb_chankaoshuju", QRect(88, 2, 192, 33), QStringLiteral("参考内容"), 24, true);
  SetTextColour(title, QColor(0x00, 0x00, 0xFF));
  auto* legendBox = new QGroupBox(QStringLiteral("图例"), this);
  legendBox->setObjectName(QStringLiteral("gbp_txsl"));
  legendBox->setGeometry(0, 40, 370, 268);
  // The rectangle's 350 by 230 repeats kLegendWidth and kLegendHeight of the painter's header;
  // change them together.
  QLabel* picture = label(legendBox, "img_Fmzlts", QRect(10, 30, 350, 230), QString(), 10, true);
  picture->setPixmap(FrictionLegendPicture(legend));
  auto* tables = new QGroupBox(QStringLiteral("表格"), this);
  tables->setObjectName(QStringLiteral("gpb_cksj"));
  // The tables group and 返回 keep their distance from the layer's foot.
  tables->setGeometry(0, 312, 370, height - 387);
  label(tables, "lb_fmzlxsbiao", QRect(10, 24, 350, 32), QStringLiteral("表5.4.4-1 负摩阻力系数 ξn"), 14, true);
  // The places are the design's, moved only where its text would not show:
  // in the short group table 5.4.4-1 is as high as its five rows, so that its
  // note's five lines end above the next title; a taller group keeps the
  // design's 136 px, what lies below moving down with it. The columns of
  // table 5.4.4-2 are as wide as their texts.
  const int below = height > kShortLayer ? 9 : 0;
  QTableWidget* t1 = table(tables, "Grid2_Fumozhulixishubiao", QRect(10, 60, 350, 127 + below),
                           {{"土    类", "ξn"},
                            {"饱和软土", "0.15～0.25"},
                            {"黏性土、粉土", "0.25～0.40"},
                            {"砂土", "0.35～0.50"},
                            {"新近填土", "0.20～0.50"}});
  t1->setColumnWidth(0, 170);
  t1->setColumnWidth(1, 170);
  // At the short height this label ends at 188 + 75 = 263, just where the next title begins. Both
  // places carry `below`, so the two stay joined in the taller layer.
  label(tables, "lb_fmzlxssm", QRect(12, 188 + below, 346, 75),
        QStringList{QStringLiteral("注：1 在同一类土中，对于挤土桩，取表中较大值，对于非挤土桩，"),
                    QString(10, QLatin1Char(' ')) + QStringLiteral("取表中较小值；"),
                    QString(8, QLatin1Char(' ')) + QStringLiteral("2 干作业成孔时，取表中较大值，湿作业成孔时，取表中较小值；"),
                    QString(8, QLatin1Char(' ')) + QStringLiteral("3 新近碎块石填土，当块石空隙被粘性土充填时，取表中较大值，"),
                    QString(11, QLatin1Char(' ')) + QStringLiteral("当无充填时，取表中较小值。")}
            .join(QLatin1Char('\n')),
        10, false);
  label(tables, "lb_fmzlzxdbiao", QRect(10, 263 + below, 350, 27), QStringLiteral("表5.4.4-2 中性点深度 ln"), 14, true);
  QTableWidget* t2 = table(tables, "Grid3_Fumozhulizhongxingdian", QRect(10, 290 + below, 350, 55),
                           {{"持力层性质", "黏性土、粉土", "中密以上砂", "砾石、卵石", "基岩"},
                            {"中性点深度比 ln/l0", "0.5～0.6", "0.7～0.8", "0.9", "1.0"}});
  // The widths add up to 342, which fits the 350 px table without a horizontal scroll bar.
  const int widths[] = {100, 74, 62, 66, 40};
  for (int c = 0; c < 5; ++c) t2->setColumnWidth(c, widths[c]);
  label(tables, "lb_fmzlzxdsm", QRect(12, 350 + below, 346, 90),
        QStringList{QStringLiteral("注：1 ln、l0--分别为自桩顶算起的中性点深度和桩周软弱土层下限深度；"),
                    QString(8, QLatin1Char(' ')) + QStringLiteral("2 桩穿过自重湿陷性黄土层时，ln可按表列值增大10%（持力层为"),
                    QString(11, QLatin1Char(' ')) + QStringLiteral("基岩除外）；"),
                    QString(8, QLatin1Char(' ')) + QStringLiteral("3 当桩周土层固结与桩基固结沉降同时完成时，取 ln=0；"),
                    QString(8, QLatin1Char(' ')) + QStringLiteral("4 当桩周土层计算沉降量小于20mm时，ln应按表列值乘以0.4～0.8"),
                    QString(10, QLatin1Char(' ')) + QStringLiteral("折减。")}
            .join(QLatin1Char('\n')),
        10, false);
  auto* back = new QPushButton(QStringLiteral("返回"), this);
  back->setObjectName(QStringLiteral("cbt_Gfbgfanhui"));
  // The tables box ends at 312 + height - 387 = height - 75, so the button starts 7 px below it at
  // every layer height.
  back->setGeometry(140, height - 68, 89, 33);
  // Signal to signal: the click is passed on as it is, and the page does not hide itself.
  connect(back, &QPushButton::clicked, this, &ReferenceScreen::backRequested);
}

}  // namespace korvane::friction
