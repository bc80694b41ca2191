#include "calc/common/expand_button.h"
#include "calc/common/side_resistance_screen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "calc/common/calculator_window.h"
#include "calc/common/units.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/scaled_layer.h"
#include "ui_side_resistance_screen.h"

namespace korvane {

void ShareBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto share = ReadLayerCell(index.data().toString());
  if (!share) return;
  const double f = std::clamp(*share / 100.0, 0.0, 1.0);
  QRect bar = option.rect.adjusted(3, 6, -3, -6);
  painter->save();
  painter->setPen(QColor(0xFF7A8DA6u));
  painter->drawRect(bar);
  bar.setWidth(int(bar.width() * f));
  painter->fillRect(bar.adjusted(1, 1, 0, 0), QColor(0xFF1E90FFu));
  painter->restore();
}

void SetLayerRows(QTableWidget* grid, int count, const QList<int>& inputColumns) {
  const QSignalBlocker quiet(grid);
  // Rows beyond the count are only hidden: their cells wait for the count to grow again.
  const int before = grid->rowCount();
  if (before < count) grid->setRowCount(count);
  for (int r = before; r < count; ++r) {
    for (int c = 0; c < grid->columnCount(); ++c) {
      auto* item = new QTableWidgetItem;
      if (!inputColumns.contains(c)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      item->setTextAlignment(Qt::AlignCenter);
      grid->setItem(r, c, item);
    }
  }
  for (int r = 0; r < grid->rowCount(); ++r) {
    grid->setRowHidden(r, r >= count);
    if (r < count) grid->item(r, 0)->setText(QString::number(r + 1));
  }
}

void WriteLayerRow(QTableWidget* grid, int row, const QStringList& cells, int firstColumn, int redColumn) {
  const QSignalBlocker quiet(grid);
  for (int c = firstColumn; c < cells.size() && c < grid->columnCount(); ++c) {
    QTableWidgetItem* item = grid->item(row, c);
    item->setText(cells[c]);
    item->setForeground(c == redColumn ? QBrush(colours::kRed) : QBrush());
  }
}

void WidenLayerScreen(QWidget* screen, int width) {
  const int delta = width - screen->width();
  if (delta <= 0) return;
  // Decide every move from the design geometry before anything changes.
  std::vector<std::pair<QWidget*, QRect>> places;
  const std::function<void(QWidget*, int)> visit = [&](QWidget* parent, int parentWidth) {
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isWindow()) continue;
      QRect g = w->geometry();
      const bool top = parent == screen;
      if (top && qobject_cast<QPushButton*>(w)) {
        g.translate(delta / 2, 0);
      } else if (g.width() * 5 >= parentWidth * 3) {
        g.setWidth(g.width() + delta);
      } else if (g.x() >= parentWidth / 2) {
        g.translate(delta, 0);
      }
      places.emplace_back(w, g);
      if (qobject_cast<QGroupBox*>(w)) visit(w, w->width());
    }
  };
  visit(screen, screen->width());
  screen->resize(width, screen->height());
  for (const auto& [w, g] : places) platform::ScaledLayer::Place(w, g);
}

void ShowLayerMessage(QWidget* label, const QString& text, bool red) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, red ? colours::kRed : colours::kBlack);
  label->setPalette(pal);
  static_cast<QLabel*>(label)->setText(text);
}

namespace {

const QList<int> kSideInputs = {kSideThickness, kSideQsik};

const char16_t* const kReference[29][6] = {
    {u"填土", u"－", u"－", u"20～28", u"20～28", u"22～30"},
    {u"淤泥", u"－", u"－", u"12～18", u"12～18", u"14～20"},
    {u"淤泥质土", u"－", u"－", u"20～28", u"20～28", u"22～30"},
    {u"黏性土", u"流塑", u"IL＞1", u"21～38", u"21～38", u"24～40"},
    {u"", u"软塑", u"0.75＜IL≤1", u"38～53", u"38～53", u"40～55"},
    {u"", u"可塑", u"0.50<IL≤0.75", u"53～66", u"53～68", u"55～70"},
    {u"", u"硬可塑", u"0.25<IL≤0.50", u"66～82", u"68～84", u"70～86"},
    {u"", u"硬塑", u"0＜IL≤0.25", u"82～94", u"84～96", u"86～98"},
    {u"", u"坚硬", u"IL≤0", u"94～104", u"96～102", u"98～105"},
    {u"红黏土", u"－", u"0.7＜aw≤1", u"12～30", u"12～30", u"13～32"},
    {u"", u"－", u"0.5＜aw≤0.7", u"30～70", u"30～70", u"32～74"},
    {u"粉土", u"稍密", u"e＞0.9", u"24～42", u"24～42", u"26～46"},
    {u"", u"中密", u"0.75≤e≤0.9", u"42～62", u"42～62", u"46～66"},
    {u"", u"密实", u"e＜0.75", u"62～82", u"62～82", u"66～88"},
    {u"粉细砂", u"稍密", u"10＜N≤15", u"22～46", u"22～46", u"24～48"},
    {u"", u"中密", u"15＜N≤30", u"46～64", u"46～64", u"48～66"},
    {u"", u"密实", u"N＞30", u"64～86", u"64～86", u"66～88"},
    {u"中砂", u"中密", u"15＜N≤30", u"53～72", u"53～72", u"54～74"},
    {u"", u"密实", u"N＞30", u"72～94", u"72～94", u"74～95"},
    {u"粗砂", u"中密", u"15＜N≤30", u"76～98", u"74～95", u"74～95"},
    {u"", u"密实", u"N＞30", u"98～120", u"95～116", u"95～116"},
    {u"砾砂", u"稍密", u"5＜N63.5≤15", u"60～100", u"50～90", u"70～110"},
    {u"", u"中密(密实)", u"N63.5＞15", u"112～130", u"116～130", u"116～138"},
    {u"圆砾、角砾", u"中密、密实", u"N63.5＞10", u"135～150", u"135～150", u"160～200"},
    {u"碎石、卵石", u"中密、密实", u"N63.5＞10", u"150～170", u"140～170", u"200～300"},
    {u"全风化软质岩", u"－", u"30＜N≤50", u"80～100", u"80～100", u"100～120"},
    {u"全风化硬质岩", u"－", u"30＜N≤50", u"120～150", u"120～140", u"140～160"},
    {u"强风化软质岩", u"－", u"N63.5＞10", u"140～220", u"140～200", u"160～240"},
    {u"强风化硬质岩", u"－", u"N63.5＞10", u"160～260", u"160～240", u"220～300"},
};

}  // namespace

SideResistanceScreen::SideResistanceScreen(std::function<double()> diameter, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::SideResistanceScreenLayer>()), diameter_(std::move(diameter)) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Zhengmozhuli_FormLayer"));

  QTableWidget* ref = ui_->Grid2_Zhengmozhulizhibiao;
  ref->setColumnCount(6);
  ref->setRowCount(29);
  ref->setHorizontalHeaderLabels({QStringLiteral("土的名称"), QStringLiteral("土的状态"), QStringLiteral("土的状态"),
                                  QStringLiteral("干作业钻孔桩"), QStringLiteral("泥浆护壁钻(冲)孔桩"),
                                  QStringLiteral("混凝土预制桩")});
  const int refWidths[] = {70, 65, 65, 95, 130, 95};
  for (int c = 0; c < 6; ++c) ref->setColumnWidth(c, refWidths[c]);
  for (int r = 0; r < 29; ++r) {
    ref->setRowHeight(r, 25);
    for (int c = 0; c < 6; ++c) {
      auto* item = new QTableWidgetItem(QString::fromUtf16(kReference[r][c]));
      item->setTextAlignment(Qt::AlignCenter);
      ref->setItem(r, c, item);
    }
  }
  ref->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ref->setSelectionBehavior(QAbstractItemView::SelectRows);
  ref->verticalHeader()->hide();
  const QString cr = QStringLiteral("\n");  // a label breaks its lines at "\n" only
  ui_->lb_Zmzlzsm->setText(QStringLiteral("注：1 对于尚未完成自重固结的填土和以生活垃圾为主的") + cr + SpaceString(11) +
                           QStringLiteral("杂填土，不计算其侧阻力；") + cr + SpaceString(8) +
                           QStringLiteral("2 αw为含水比，αw=ω/ωl，ω为土的天然含水量，") + cr + SpaceString(11) +
                           QStringLiteral("ωl为土的液限；") + cr + SpaceString(8) +
                           QStringLiteral("3 N为标准贯入击数；N63.5为重型圆锥动力触探击数；") + cr + SpaceString(8) +
                           QStringLiteral("4 全风化、强风化软质岩和全风化、强风化硬质岩系") + cr + SpaceString(11) +
                           QStringLiteral("指其母岩分别为frk≤15MPa、frk＞30MPa的岩石。"));

  QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  g->setColumnCount(kSideColumnCount);
  g->setHorizontalHeaderLabels({QStringLiteral("土层"), QStringLiteral("土厚li(m)"), QStringLiteral("qsik(kPa)"),
                                QStringLiteral("周长μ(m)"), QStringLiteral("Qsik(kN)"), QStringLiteral("∑Qsik(kN)"),
                                QStringLiteral("Qsik/Qsk"), QStringLiteral("占比图例"), QStringLiteral("备注")});
  const int widths[] = {40, 70, 70, 70, 70, 75, 75, 75, 75};
  for (int c = 0; c < kSideColumnCount; ++c) {
    g->setColumnWidth(c, widths[c]);
    g->setColumnHidden(c, c > kSideQsik);
  }
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(32);
  g->setItemDelegateForColumn(kSideShareBar, new ShareBarDelegate(g));
  SetLayerRows(g, 1, kSideInputs);
  WriteLayerRow(g, 0, {QStringLiteral("1"), QStringLiteral("10.000"), QStringLiteral("40.00")}, 1);

  connect(ui_->cbb_ZhengTuchengshu, &QComboBox::currentIndexChanged, this,
          platform::guard([this] { cbb_ZhengTuchengshuChange(); }));
  connect(g, &QTableWidget::cellChanged, this,
          platform::guard([this](int row, int column) { Grid1_ZhengmozhulijisuanEditingDone(row, column); }));
  connect(ui_->cbt_ZmzlComputer, &QPushButton::clicked, this, platform::guard([this] { cbt_ZmzlComputerClick(); }));
  connect(ui_->cbt_ZhengZhankai, &QPushButton::clicked, this, platform::guard([this] { cbt_ZhengZhankaiClick(); }));
}

SideResistanceScreen::~SideResistanceScreen() = default;

QPushButton* SideResistanceScreen::backButton() const { return ui_->cbt_Zmzlfanhui; }

void CheckLayerName(const QString& name) {
  if (CountWideCharsExt(name) > 6) {
    platform::ShowInformation(QStringLiteral("土层名称最多6个汉字"));
  } else if (DisplayWidth(name, WideRule::CjkAndGreek) > 12) {
    platform::ShowInformation(QStringLiteral("土层名称字符超长"));
  }
}

void SideResistanceScreen::useLayerNames(const QString& prefix, const QString& firstName) {
  if (nameOffset_ == 1) return;
  QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  const QSignalBlocker quiet(g);
  nameOffset_ = 1;
  namePrefix_ = prefix;
  g->insertColumn(1);
  g->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("土层名称")));
  g->setColumnWidth(1, 90);
  g->setItemDelegateForColumn(kSideShareBar, nullptr);
  g->setItemDelegateForColumn(gridColumn(kSideShareBar), new ShareBarDelegate(g));
  for (int r = 0; r < g->rowCount(); ++r) {
    auto* item = new QTableWidgetItem(r == 0 ? firstName : prefix + QString::number(r + 1));
    item->setTextAlignment(Qt::AlignCenter);
    g->setItem(r, 1, item);
  }
}

void SideResistanceScreen::setReference(const QStringList& headers, const QList<QStringList>& rows,
                                        const QString& note) {
  QTableWidget* ref = ui_->Grid2_Zhengmozhulizhibiao;
  ref->setColumnCount(int(headers.size()));
  ref->setRowCount(int(rows.size()));
  ref->setHorizontalHeaderLabels(headers);
  for (int r = 0; r < rows.size(); ++r) {
    ref->setRowHeight(r, 25);
    for (int col = 0; col < rows[r].size(); ++col) {
      auto* item = new QTableWidgetItem(rows[r][col]);
      item->setTextAlignment(Qt::AlignCenter);
      ref->setItem(r, col, item);
    }
  }
  ui_->lb_Zmzlzsm->setText(note);
}

void SideResistanceScreen::setPerimeter(std::function<double()> perimeter) { perimeter_ = std::move(perimeter); }

QString SideResistanceScreen::layerCountText() const { return ui_->cbb_ZhengTuchengshu->currentText(); }

SideResistanceInput SideResistanceScreen::input() const {
  SideResistanceInput in;
  in.d = diameter_();
  if (perimeter_) in.mu = perimeter_();
  const QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  const int count = std::max(0, ui_->cbb_ZhengTuchengshu->currentIndex()) + 1;
  for (int r = 0; r < count && r < g->rowCount(); ++r) {
    in.layers.append({g->item(r, gridColumn(kSideThickness))->text(), g->item(r, gridColumn(kSideQsik))->text(),
                      nameOffset_ ? g->item(r, 1)->text() : QString()});
  }
  return in;
}

SideResistanceOutcome SideResistanceScreen::cbt_ZmzlComputerClick() {
  const SideResistanceInput in = input();
  const SideResistanceOutcome out = ComputeSideResistance(in);
  QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  for (int r = 0; r < in.layers.size(); ++r) {
    const int red = out.error && out.error->layer == r ? gridColumn(out.error->column) : -1;
    QStringList cells = SideResistanceRowTexts(in, out, r);
    if (nameOffset_) cells.insert(1, in.layers[r].name);
    WriteLayerRow(g, r, cells, gridColumn(kSideThickness), red);
  }
  if (out.error) {
    ShowLayerMessage(ui_->lb_ZMZxinxi, out.error->message, true);
    ui_->lb_Qsk->clear();
    return out;
  }
  ShowLayerMessage(ui_->lb_ZMZxinxi, QString(), false);
  ui_->lb_Qsk->setText(SideResistanceTotalText(out.total));
  ui_->cbt_ZmzlComputer->setEnabled(false);
  return out;
}

void SideResistanceScreen::cbb_ZhengTuchengshuChange() {
  QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  const int count = std::max(0, ui_->cbb_ZhengTuchengshu->currentIndex()) + 1;
  SetLayerRows(g, count, nameOffset_ ? QList<int>{1, gridColumn(kSideThickness), gridColumn(kSideQsik)} : kSideInputs);
  if (nameOffset_) {
    const QSignalBlocker quiet(g);
    for (int r = 0; r < count; ++r) {
      if (g->item(r, 1)->text().isEmpty()) g->item(r, 1)->setText(namePrefix_ + QString::number(r + 1));
    }
  }
  ui_->lb_Qsk->clear();
  ui_->cbt_ZmzlComputer->setEnabled(true);
}

void SideResistanceScreen::Grid1_ZhengmozhulijisuanEditingDone(int row, int column) {
  if (column != gridColumn(kSideThickness) && column != gridColumn(kSideQsik) && !(nameOffset_ && column == 1)) return;
  ui_->lb_Qsk->clear();
  ui_->cbt_ZmzlComputer->setEnabled(true);
  if (nameOffset_) CheckLayerName(ui_->Grid1_Zhengmozhulijisuan->item(row, 1)->text());
}

void SideResistanceScreen::cbt_ZhengZhankaiClick() {
  QPushButton* b = ui_->cbt_ZhengZhankai;
  const std::optional<bool> expand = ToggleExpandButton(b);
  if (!expand) return;
  const bool show = *expand;
  QTableWidget* g = ui_->Grid1_Zhengmozhulijisuan;
  for (int c = gridColumn(kSidePerimeter); c < g->columnCount(); ++c) g->setColumnHidden(c, !show);
}

}  // namespace korvane
