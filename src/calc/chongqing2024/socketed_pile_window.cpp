#include "calc/chongqing2024/socketed_pile_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>
#include <numbers>

#include "calc/chongqing2024/socketed_pile_book.h"
#include "calc/chongqing2024/texts.h"
#include "calc/common/downdrag_screen.h"
#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/common/units.h"
#include "platform/guard.h"
#include "ui_chongqing2024_window.h"

using namespace korvane;
using namespace korvane::cq2024;

namespace {

const QColor kOrangeRed{0xFFFF4500u};
const QColor kDarkOrange{0xFFFF8C00u};

const QString kZetaLabel = QStringLiteral("嵌岩段侧阻和端阻综合系数 ζr");
const QString kBetaLabel = QStringLiteral("考虑嵌固力影响后承载力修正系数");
QString clause(const char* number) { return QStringLiteral("单桩竖向承载力计算依据: 第 %1 条").arg(QLatin1String(number)); }

QStringList rangeItems(int from, int to) {
  QStringList items;
  for (int v = from; v <= to; v += 100) items << QString::number(v);
  return items;
}

QStringList depthItems(QChar suffix) {
  QStringList items;
  for (const char* m : {"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0"}) items << QLatin1String(m) + suffix;
  return items + QStringList{"1000", "1500", "2000", "2500", "3000"};
}

// Table 4.3.6-1 of the code: qsik by soil and state.
QList<QStringList> sideReference() {
  const char16_t* const rows[24][5] = {
      {u"黏性土", u"流塑", u"IL＞1", u"21～38", u"21～38"},
      {u"", u"软塑", u"0.75＜IL≤1", u"38～53", u"38～53"},
      {u"", u"可塑", u"0.50<IL≤0.75", u"53～66", u"53～68"},
      {u"", u"硬可塑", u"0.25<IL≤0.50", u"66～82", u"68～84"},
      {u"", u"硬塑", u"0＜IL≤0.25", u"82～94", u"84～96"},
      {u"", u"坚硬", u"IL≤0", u"94～104", u"96～102"},
      {u"红黏土", u"－", u"0.7＜aw≤1", u"12～30", u"12～30"},
      {u"", u"－", u"0.5＜aw≤0.7", u"30～70", u"30～70"},
      {u"粉土", u"稍密", u"e＞0.9", u"24～42", u"24～42"},
      {u"", u"中密", u"0.75≤e≤0.9", u"42～62", u"42～62"},
      {u"", u"密实", u"e＜0.75", u"62～82", u"62～82"},
      {u"粉细砂", u"稍密", u"10＜N≤15", u"22～46", u"22～46"},
      {u"", u"中密", u"15＜N≤30", u"46～64", u"46～64"},
      {u"", u"密实", u"N＞30", u"64～86", u"64～86"},
      {u"中砂", u"中密", u"15＜N≤30", u"53～72", u"53～72"},
      {u"", u"密实", u"N＞30", u"72～94", u"72～94"},
      {u"粗砂", u"中密", u"15＜N≤30", u"76～98", u"74～95"},
      {u"", u"密实", u"N＞30", u"98～120", u"95～116"},
      {u"砾砂", u"稍密", u"5＜N63.5≤15", u"60～100", u"50～90"},
      {u"", u"中密(密实)", u"N63.5＞15", u"112～130", u"116～130"},
      {u"圆砾、角砾", u"中密、密实", u"N63.5＞10", u"135～150", u"135～150"},
      {u"碎石、卵石", u"中密、密实", u"N63.5＞10", u"150～170", u"140～170"},
      {u"强风化软质岩", u"－", u"N63.5＞10", u"140～220", u"140～200"},
      {u"强风化硬质岩", u"－", u"N63.5＞10", u"160～260", u"160～240"},
  };
  QList<QStringList> out;
  for (const auto& row : rows) {
    QStringList cells;
    for (const char16_t* cell : row) cells << QString::fromUtf16(cell);
    out << cells;
  }
  return out;
}

void styleLayerScreens(SideResistanceScreen* side, DowndragScreen* drag) {
  const QString cr = QStringLiteral("\r");
  side->useLayerNames(QStringLiteral("正摩阻土层 "), QStringLiteral("正摩阻土层 1"));
  side->setReference({QStringLiteral("土的名称"), QStringLiteral("土的状态"), QStringLiteral("土的状态"),
                      QStringLiteral("干作业钻孔桩"), QStringLiteral("泥浆护壁钻(冲)孔桩")},
                     sideReference(),
                     QStringLiteral("注：1 对于尚未完成自重固结的填土和以生活垃圾为主的杂填土，不计算其侧阻力；") + cr +
                         SpaceString(8) + QStringLiteral("2 αw为含水比，αw=ω/ωl，ω为土的天然含水量，ωl为土的液限；") +
                         cr + SpaceString(8) + QStringLiteral("3 N为标准贯入击数；N63.5为重型圆锥动力触探击数；") + cr +
                         SpaceString(8) + QStringLiteral("4 强风化软质岩和强风化硬质岩系指其母岩分别为frk≤15MPa、") +
                         cr + SpaceString(11) + QStringLiteral("frk＞30MPa的岩石。"));
  drag->useLayerNames(QStringLiteral("负摩阻土层 "), QStringLiteral("负摩阻土层 1"));
  drag->setReference({{QStringLiteral("土    类"), QStringLiteral("ξn")},
                      {QStringLiteral("饱和软土"), QStringLiteral("0.15～0.25")},
                      {QStringLiteral("黏性土、粉土"), QStringLiteral("0.25～0.40")},
                      {QStringLiteral("砂土"), QStringLiteral("0.35～0.50")},
                      {QStringLiteral("新近填土"), QStringLiteral("0.20～0.50")}},
                     QStringLiteral("注：1 在同一类土中，对于挤土桩，取表中较大值，对于非挤土桩，取表中较小值；") + cr +
                         SpaceString(8) + QStringLiteral("2 干作业成孔时，取表中较大值，湿作业成孔时，取表中较小值；") +
                         cr + SpaceString(8) + QStringLiteral("3 新近碎块石填土，当块石空隙被黏性土充填时，取表中较大值，") +
                         cr + SpaceString(11) + QStringLiteral("当无充填时，取表中较小值。"));
  drag->setCapRemarks(true);
}

CalculatorDeclaration declaration() {
  CalculatorDeclaration d;
  d.caption = QStringLiteral("嵌岩桩竖向承载力计算 (DBJ50/T-200-2024)");
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = kTextPageFile;
  d.tablePageFile = kTablePageFile;
  d.resultGridFile = kResultGridFile;
  d.filteredGridFile = kFilteredGridFile;
  d.designSize = QSize(491, 1014);
  d.precisionHiddenAfterBookRun = true;
  d.bookClosingLine = kBookClosingLine;
  d.textPageName = QStringLiteral("meo_jisuanjieguo_DocNew");
  d.columns = {{QStringLiteral("桩编号"), 80, true, true, [](const ResultRowView& v) { return v.pileNumber(); }}};
  return d;
}

}  // namespace

TKRV_FRM_CQZB1::TKRV_FRM_CQZB1(QWidget* parent)
    : TKRV_FRM_CQZB1(std::make_unique<Ui::Chongqing2024MainLayer>(), new QWidget, parent) {}

TKRV_FRM_CQZB1::TKRV_FRM_CQZB1(std::unique_ptr<Ui::Chongqing2024MainLayer> ui, QWidget* mainLayer, QWidget* parent)
    : CalculatorWindow(
          [&] {
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)) {
  Ui::Chongqing2024MainLayer* u = ui_.get();
  u->cbe_tyzd->setCurrentIndex(-1);
  u->cbe_tyzd->setEditText(QStringLiteral("0"));
  u->cbe_tyzd->setEnabled(false);
  u->lb_tyzd->setEnabled(false);
  u->edt_kesaitzxs->hide();
  u->edt_kesaitzxs->setEnabled(false);
  u->lb_kesaitzxs->hide();
  u->edt_fuk->setEnabled(false);
  u->cbb_ysyd_fuk->hide();
  u->ckb_djtjxs->setEnabled(false);
  u->edt_djtjxs->setEnabled(false);
  u->cbt_fumozhuli->setEnabled(false);
  u->cbt_zhengmozhuli->setEnabled(false);
  for (QLineEdit* e : {u->edt_Qck, u->edt_Quk, u->edt_K, u->edt_Qsk, u->edt_frk_ysydsx}) e->hide();
  for (QLineEdit* e : {u->edt_kesair, u->edt_ra, u->edt_Qgn, u->edt_rc, u->edt_Qck, u->edt_Quk, u->edt_K, u->edt_Qsk}) {
    setTextColour(e, colours::kGreen);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{u->edt_Nkxianzhi, u->edt_Nxianzhi, u->edt_NxianzhiBi,
                                                    u->edt_frk_ysydsx, u->lb_Nkxianzhi, u->lb_Nxianzhi,
                                                    u->lb_NxianzhiBi}) {
    setTextColour(w, kOrangeRed);
  }

  // The interpolation memos: filled by every run, never shown.
  alphaMemo_ = new QPlainTextEdit(this);
  alphaMemo_->setObjectName(QStringLiteral("meo_jisuanjieguo_chazhi_alfa"));
  betaMemo_ = new QPlainTextEdit(this);
  betaMemo_->setObjectName(QStringLiteral("meo_jisuanjieguo_chazhi_beta"));
  for (QPlainTextEdit* m : {alphaMemo_, betaMemo_}) {
    m->setReadOnly(true);
    m->hide();
  }

  // Layer screens on the section's own perimeter.
  auto diameter = [this] { return ReadLenient(ui_->cbe_dd->currentText()); };
  side_ = new SideResistanceScreen(diameter);
  side_->setPerimeter([this] { return layerPerimeter(); });
  downdrag_ = new DowndragScreen(diameter);
  downdrag_->setPerimeter([this] { return layerPerimeter(); });
  styleLayerScreens(side_, downdrag_);
  addLayer(side_);
  addLayer(downdrag_);
  connect(side_->backButton(), &QPushButton::clicked, this, platform::guard([this] { cbt_ZmzlfanhuiClick(); }));
  connect(downdrag_->backButton(), &QPushButton::clicked, this, platform::guard([this] { cbt_FmzlfanhuiClick(); }));

  auto on = [this](auto* sender, auto signal, void (TKRV_FRM_CQZB1::*handler)()) {
    connect(sender, signal, this, platform::guard([this, handler] {
              if (!settingState_) (this->*handler)();
            }));
  };
  on(u->cbb_jmlx, &QComboBox::currentIndexChanged, &TKRV_FRM_CQZB1::cbb_jmlxChange);
  on(u->rdb_frk, &QRadioButton::toggled, &TKRV_FRM_CQZB1::rdb_frkChange);
  on(u->rdb_fuk, &QRadioButton::toggled, &TKRV_FRM_CQZB1::rdb_fukChange);
  on(u->rdb_zhonghexishufa, &QRadioButton::toggled, &TKRV_FRM_CQZB1::rdb_zhonghexishufaChange);
  on(u->cbb_czgy, &QComboBox::currentIndexChanged, &TKRV_FRM_CQZB1::cbb_czgyChange);
  on(u->cbe_dd, &QComboBox::currentTextChanged, &TKRV_FRM_CQZB1::cbe_ddChange);
  on(u->cbe_tyzd, &QComboBox::currentTextChanged, &TKRV_FRM_CQZB1::cbe_tyzdChange);
  on(u->cbe_czgyxs, &QComboBox::currentTextChanged, &TKRV_FRM_CQZB1::cbe_czgyxsChange);
  on(u->cbe_hr, &QComboBox::currentTextChanged, &TKRV_FRM_CQZB1::plainChange);
  on(u->cbb_hnt, &QComboBox::currentIndexChanged, &TKRV_FRM_CQZB1::plainChange);
  on(u->cbb_ysyd_fuk, &QComboBox::currentIndexChanged, &TKRV_FRM_CQZB1::plainChange);
  on(u->cbb_yswzcd, &QComboBox::currentIndexChanged, &TKRV_FRM_CQZB1::cbb_yswzcdChange);
  on(u->edt_fuk, &QLineEdit::textChanged, &TKRV_FRM_CQZB1::edt_fukChange);
  on(u->edt_djtjxs, &QLineEdit::textChanged, &TKRV_FRM_CQZB1::edt_djtjxsChange);
  on(u->edt_kesaitzxs, &QLineEdit::textChanged, &TKRV_FRM_CQZB1::edt_kesaitzxsChange);
  on(u->edt_frk, &QLineEdit::textChanged, &TKRV_FRM_CQZB1::edt_frkChange);
  on(u->ckb_djtjxs, &QCheckBox::toggled, &TKRV_FRM_CQZB1::ckb_djtjxsChange);
  on(u->ckb_fumozhuli, &QCheckBox::toggled, &TKRV_FRM_CQZB1::ckb_fumozhuliChange);
  on(u->ckb_zhengmozhuli, &QCheckBox::toggled, &TKRV_FRM_CQZB1::ckb_zhengmozhuliChange);
  on(u->cbt_zhengmozhuli, &QPushButton::clicked, &TKRV_FRM_CQZB1::cbt_zhengmozhuliClick);
  on(u->cbt_fumozhuli, &QPushButton::clicked, &TKRV_FRM_CQZB1::cbt_fumozhuliClick);
  finishSetup();
}

TKRV_FRM_CQZB1::~TKRV_FRM_CQZB1() = default;

// ---- state of the inputs ----

void TKRV_FRM_CQZB1::setCraftList(bool full, int index) {
  QComboBox* c = ui_->cbb_czgy;
  const QStringList wanted = full ? QStringList{QString::fromUtf16(kCraftNames[0]), QString::fromUtf16(kCraftNames[1]),
                                                QString::fromUtf16(kCraftNames[2]), QString::fromUtf16(kCraftNames[3])}
                                  : QStringList{QString::fromUtf16(kCraftNames[2]), QString::fromUtf16(kCraftNames[3])};
  QStringList now;
  for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
  if (now != wanted) {
    c->clear();
    c->addItems(wanted);
  }
  c->setCurrentIndex(index);
}

void TKRV_FRM_CQZB1::applyInputState(bool resetMethod) {
  Ui::Chongqing2024MainLayer* u = ui_.get();
  const QSignalBlocker b1(u->cbb_czgy), b2(u->rdb_zhonghexishufa), b3(u->rdb_jingyanxishufa), b4(u->ckb_djtjxs);
  settingState_ = true;
  const int section = std::max(0, u->cbb_jmlx->currentIndex());
  const bool fuk = u->rdb_fuk->isChecked();
  const QString craft = u->cbb_czgy->currentText();
  const int fullIndex = [&] {
    for (int i = 0; i < 4; ++i) {
      if (craft == QString::fromUtf16(kCraftNames[i])) return i;
    }
    return 0;
  }();
  const bool circleFrk = section == 0 && !fuk;
  if (!circleFrk) {
    u->rdb_jingyanxishufa->setChecked(true);
  } else if (resetMethod) {
    u->rdb_zhonghexishufa->setChecked(true);
  }
  const bool combined = u->rdb_zhonghexishufa->isChecked();
  u->rdb_zhonghexishufa->setEnabled(circleFrk);
  u->rdb_jingyanxishufa->setEnabled(true);
  u->edt_frk->setEnabled(!fuk);
  u->edt_fuk->setEnabled(fuk);
  u->cbb_ysyd_fuk->setVisible(fuk);
  bool zetaShown = false;
  if (circleFrk) {
    // The full list; the empirical method takes no craft without a clean base.
    int index = resetMethod ? 0 : fullIndex;
    if (!combined && index < 2) index = 2;
    setCraftList(true, index);
    zetaShown = combined && index >= 2;
  } else {
    setCraftList(false, !resetMethod && fullIndex == 3 ? 1 : 0);
  }
  u->lb_kesaitzxs->setVisible(zetaShown);
  u->edt_kesaitzxs->setVisible(zetaShown);
  u->edt_kesaitzxs->setEnabled(zetaShown);
  const bool etaAllowed = !fuk && !combined;
  u->ckb_djtjxs->setEnabled(etaAllowed);
  if (!etaAllowed) u->ckb_djtjxs->setChecked(false);
  u->edt_djtjxs->setEnabled(u->ckb_djtjxs->isChecked());
  u->lb_kesair->setText(combined ? kZetaLabel : kBetaLabel);
  u->lb_tiaowen->setText(fuk ? clause("4.3.16") : combined ? clause("4.3.14") : clause("4.3.15"));
  settingState_ = false;
}

void TKRV_FRM_CQZB1::clearResultEdits() {
  for (QLineEdit* e : {ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc, ui_->edt_Qgn, ui_->edt_Nkxianzhi, ui_->edt_Nxianzhi,
                       ui_->edt_NxianzhiBi}) {
    e->clear();
  }
}

void TKRV_FRM_CQZB1::inputChanged() {
  clearResultEdits();
  inputChangeReset({});
}

void TKRV_FRM_CQZB1::layerTablesReset() {
  side_->cbb_ZhengTuchengshuChange();
  downdrag_->inputChanged();
}

double TKRV_FRM_CQZB1::layerPerimeter() const {
  const double d = ReadLenient(ui_->cbe_dd->currentText());
  const double c = ReadLenient(ui_->cbe_tyzd->currentText());
  switch (ui_->cbb_jmlx->currentIndex()) {
    case 1: return (std::numbers::pi * d + 2 * c) / 1000;
    case 2: return 2 * (d + c) / 1000;
    default: return std::numbers::pi * d / 1000;
  }
}

// ---- handlers ----

void TKRV_FRM_CQZB1::cbb_jmlxChange() {
  Ui::Chongqing2024MainLayer* u = ui_.get();
  const int section = std::max(0, u->cbb_jmlx->currentIndex());
  settingState_ = true;
  const bool rectangle = section == 2;
  u->lb_dd->setText(rectangle ? QStringLiteral("矩形长边尺寸  a (mm)") : QStringLiteral("桩  身   直   径 d (mm)"));
  u->lb_tyzd->setText(rectangle ? QStringLiteral("矩形短边尺寸  b (mm)") : QStringLiteral("椭圆直段长度  c (mm)"));
  u->lb_tyzd->setEnabled(section != 0);
  u->cbe_tyzd->setEnabled(section != 0);
  u->cbe_tyzd->clear();
  if (section == 0) {
    u->cbe_tyzd->addItems(rangeItems(100, 1200));
    u->cbe_tyzd->setCurrentIndex(-1);
    u->cbe_tyzd->setEditText(QStringLiteral("0"));
  } else if (section == 1) {
    u->cbe_tyzd->addItems(rangeItems(100, 1200));
    u->cbe_tyzd->setCurrentIndex(4);
  } else {
    u->cbe_tyzd->addItems(rangeItems(1000, 2000));
    u->cbe_tyzd->setCurrentIndex(0);
  }
  u->cbe_hr->clear();
  u->cbe_hr->addItems(depthItems(rectangle ? QLatin1Char('b') : QLatin1Char('d')));
  u->cbe_hr->setCurrentIndex(0);
  settingState_ = false;
  applyInputState(true);
  inputChanged();
  layerTablesReset();
}

void TKRV_FRM_CQZB1::rdb_frkChange() {
  if (ui_->rdb_frk->isChecked()) applyInputState(false);
  inputChanged();
}

void TKRV_FRM_CQZB1::rdb_fukChange() {
  if (ui_->rdb_fuk->isChecked()) applyInputState(false);
  inputChanged();
}

void TKRV_FRM_CQZB1::rdb_zhonghexishufaChange() {
  applyInputState(false);
  showMessage(QString(), QColor(0xFF008C00u));
  inputChanged();
  layerTablesReset();
}

void TKRV_FRM_CQZB1::cbb_czgyChange() {
  applyInputState(false);
  inputChanged();
}

void TKRV_FRM_CQZB1::cbe_ddChange() {
  inputChanged();
  layerTablesReset();
  fieldCheck(ui_->cbe_dd, false, QStringLiteral("桩身直径数据有错"));
}

void TKRV_FRM_CQZB1::cbe_tyzdChange() {
  inputChanged();
  layerTablesReset();
  fieldCheck(ui_->cbe_tyzd, true, QStringLiteral("椭圆直段长度数据有错"));
}

void TKRV_FRM_CQZB1::cbe_czgyxsChange() {
  inputChanged();
  fieldCheck(ui_->cbe_czgyxs, true, QStringLiteral("成桩工艺系数值有错"));
}

void TKRV_FRM_CQZB1::edt_fukChange() {
  inputChanged();
  fieldCheck(ui_->edt_fuk, true, QStringLiteral("桩端地基极限承载力值有错"));
}

void TKRV_FRM_CQZB1::edt_djtjxsChange() {
  inputChanged();
  fieldCheck(ui_->edt_djtjxs, true, QStringLiteral("地基条件系数有错"));
}

void TKRV_FRM_CQZB1::edt_kesaitzxsChange() {
  inputChanged();
  const auto v = ReadLocaleNumber(ui_->edt_kesaitzxs->text());
  if (!v || *v <= 0) {
    showMessage(QStringLiteral("综合系数的调整系数值有错"), colours::kRed);
    setTextColour(ui_->edt_kesaitzxs, colours::kRed);
  } else if (*v > 1.2) {
    showMessage(QStringLiteral("提示：请核实调整值的合理区间"), kDarkOrange);
    setTextColour(ui_->edt_kesaitzxs, kDarkOrange);
  } else {
    clearMessage();
    setTextColour(ui_->edt_kesaitzxs, colours::kBlack);
  }
}

void TKRV_FRM_CQZB1::edt_frkChange() {
  // An invalid strength leaves the results of the last calculation in place.
  const auto v = ReadLocaleNumber(ui_->edt_frk->text());
  if (!v || *v < 0) {
    showMessage(QStringLiteral("岩石单轴抗压强度值有错"), colours::kRed);
    setTextColour(ui_->edt_frk, colours::kRed);
    return;
  }
  clearMessage();
  setTextColour(ui_->edt_frk, colours::kBlack);
  inputChanged();
}

void TKRV_FRM_CQZB1::cbb_yswzcdChange() {
  clearMessage();
  setTextColour(ui_->lb_yswzcd, colours::kBlack);
  inputChanged();
}

void TKRV_FRM_CQZB1::ckb_djtjxsChange() {
  ui_->edt_djtjxs->setEnabled(ui_->ckb_djtjxs->isChecked());
  inputChanged();
}

void TKRV_FRM_CQZB1::ckb_fumozhuliChange() {
  ui_->cbt_fumozhuli->setEnabled(ui_->ckb_fumozhuli->isChecked());
  inputChanged();
}

void TKRV_FRM_CQZB1::ckb_zhengmozhuliChange() {
  ui_->cbt_zhengmozhuli->setEnabled(ui_->ckb_zhengmozhuli->isChecked());
  inputChanged();
}

void TKRV_FRM_CQZB1::plainChange() { inputChanged(); }

void TKRV_FRM_CQZB1::cbt_zhengmozhuliClick() { showLayer(side_); }
void TKRV_FRM_CQZB1::cbt_fumozhuliClick() { showLayer(downdrag_); }

void TKRV_FRM_CQZB1::cbt_ZmzlfanhuiClick() {
  showLayer(mainLayer());
  ui_->edt_ra->clear();
  ui_->edt_Nkxianzhi->clear();
  inputChangeReset({});
}

void TKRV_FRM_CQZB1::cbt_FmzlfanhuiClick() {
  showLayer(mainLayer());
  ui_->edt_Qgn->clear();
  ui_->edt_Nkxianzhi->clear();
  ui_->edt_Nxianzhi->clear();
  inputChangeReset({});
}

// ---- calculation ----

SocketedPileInput TKRV_FRM_CQZB1::readInput() const {
  const Ui::Chongqing2024MainLayer* u = ui_.get();
  SocketedPileInput in;
  in.section = Section(std::clamp(u->cbb_jmlx->currentIndex(), 0, 2));
  in.d = ReadLenient(u->cbe_dd->currentText());
  in.c = ReadLenient(u->cbe_tyzd->currentText());
  in.depth = u->cbe_hr->currentText();
  in.rock = u->rdb_fuk->isChecked() ? RockMode::Fuk : RockMode::Frk;
  in.frk = ReadLenient(u->edt_frk->text());
  in.fuk = ReadLenient(u->edt_fuk->text());
  in.fukHardness = u->cbb_ysyd_fuk->currentIndex() == 1 ? Hardness::Hard : Hardness::Soft;
  in.integrity = Integrity(std::clamp(u->cbb_yswzcd->currentIndex(), 0, 2));
  in.method = u->rdb_zhonghexishufa->isChecked() ? Method::Combined : Method::Empirical;
  in.craft = u->cbb_czgy->currentText();
  in.zetaFactor = ReadLenient(u->edt_kesaitzxs->text());
  in.etaTicked = u->ckb_djtjxs->isChecked();
  in.eta = ReadLenient(u->edt_djtjxs->text());
  in.psiC = ReadLenient(u->cbe_czgyxs->currentText());
  in.grade = std::max(0, u->cbb_hnt->currentIndex());
  if (u->ckb_zhengmozhuli->isChecked()) in.side = side_->input();
  if (u->ckb_fumozhuli->isChecked()) in.downdrag = downdrag_->input();
  in.pileNumber = calculationCount() + 1;
  return in;
}

void TKRV_FRM_CQZB1::calculate() {
  Ui::Chongqing2024MainLayer* u = ui_.get();
  alphaMemo_->clear();
  betaMemo_->clear();
  clearResultEdits();
  const SocketedPileInput in = readInput();
  const SocketedPileOutcome out = CalculateSocketedPile(in);
  if (out.failure) {
    const SocketedPileFailure& f = *out.failure;
    QWidget* field = nullptr;
    switch (f.field) {
      case InputField::Diameter: field = u->cbe_dd; break;
      case InputField::SecondSize: field = u->cbe_tyzd; break;
      case InputField::Depth: field = u->cbe_hr; break;
      case InputField::Frk: field = u->edt_frk; break;
      case InputField::Fuk: field = u->edt_fuk; break;
      case InputField::ZetaFactor: field = u->edt_kesaitzxs; break;
      case InputField::Eta: field = u->edt_djtjxs; break;
      case InputField::PsiC: field = u->cbe_czgyxs; break;
      case InputField::SideLayers: side_->cbt_ZmzlComputerClick(); break;
      case InputField::DowndragLayers: downdrag_->cbt_FmzlComputerClick(); break;
      case InputField::None: break;
    }
    failField(field, f.message);
  }
  const SocketedPileResult& r = *out.result;
  if (r.swapped) {
    // The calculation takes the longer side first; the inputs show it so.
    u->cbe_dd->setEditText(ShortestNumberText(r.d));
    u->cbe_tyzd->setEditText(ShortestNumberText(r.c));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{u->cbe_dd, u->cbe_tyzd, u->cbe_hr, u->lb_yswzcd, u->edt_frk,
                                                    u->edt_fuk, u->cbe_czgyxs}) {
    setTextColour(w, colours::kBlack);
  }
  if (in.side) side_->cbt_ZmzlComputerClick();
  if (in.downdrag) downdrag_->cbt_FmzlComputerClick();
  showResult(r);
  lastInput_ = in;
  lastResult_ = r;
  lastTexts_ = {u->cbe_dd->currentText(), u->cbe_tyzd->currentText(), u->cbe_hr->currentText(), u->cbb_hnt->currentText(),
                u->edt_kesaitzxs->text(), u->cbe_czgyxs->currentText(), u->edt_djtjxs->text()};
}

void TKRV_FRM_CQZB1::showResult(const SocketedPileResult& r) {
  Ui::Chongqing2024MainLayer* u = ui_.get();
  alphaMemo_->setPlainText(r.alphaLines.join(QLatin1Char('\n')));
  betaMemo_->setPlainText(r.betaLines.join(QLatin1Char('\n')));
  if (r.rock == RockMode::Frk) u->edt_frk_ysydsx->setText(r.hardness);
  showMessage(r.message, r.messageRed ? colours::kRed : colours::kBlack);
  u->lb_kesair->setText(r.method == Method::Combined ? kZetaLabel : kBetaLabel);
  u->lb_ra->setText(QStringLiteral("单桩竖向承载力特征值 Ra (kN)"));
  u->lb_Qgn->setText(QStringLiteral("单桩下拉荷载标准值  Qgn (kN)"));
  u->lb_rc->setText(QStringLiteral("桩身正截面受压承载力 Rc (kN)"));
  u->lb_Nkxianzhi->setText(QStringLiteral("竖向荷载标准值限值 [Nk] (kN)"));
  u->lb_Nxianzhi->setText(QStringLiteral("竖向荷载设计值限值  [N] (kN)"));
  u->lb_NxianzhiBi->setText(QStringLiteral("竖向荷载两限值之比 [Nk]/[N]"));
  const PrecisionMode mode = precisionMode();
  u->edt_kesair->setText(FormatFixed(r.coefficient, 7, 4));
  u->edt_K->setText(FormatFixed(r.k, 7, 0));
  u->edt_ra->setText(FormatByMode(r.ra, mode, 7));
  u->edt_rc->setText(FormatByMode(r.rc, mode, 7));
  u->edt_Qgn->setText(FormatByMode(r.qgn, mode, 7));
  u->edt_Nkxianzhi->setText(FormatByMode(r.nk, mode, 7));
  u->edt_Nxianzhi->setText(FormatByMode(r.n, mode, 7));
  u->edt_NxianzhiBi->setText(RatioPercentText(r.ratio, mode));
  u->edt_Qck->setText(FormatByMode(r.qrk, mode, 7));
  u->edt_Quk->setText(FormatByMode(r.quk, mode, 7));
  u->edt_Qsk->setText(FormatByMode(r.qsk, mode, 7));
}

BookEntry TKRV_FRM_CQZB1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return SocketedPileBookEntry(lastInput_, lastResult_, lastTexts_, pileNumber, mode, time);
}

// ---- optimisation ----

std::vector<SweepAxis> TKRV_FRM_CQZB1::readSweepAxes() { return {}; }
int TKRV_FRM_CQZB1::resultCount() const { return 0; }
bool TKRV_FRM_CQZB1::evaluate(const std::uint32_t*, double*) { return false; }
void TKRV_FRM_CQZB1::writeCombination(const std::uint32_t*) {}
CalculatorWindow::ResultFileFrame TKRV_FRM_CQZB1::resultFileFrame(const QString&, const QString&) { return {}; }
QString TKRV_FRM_CQZB1::resultFileLine(const ResultRowView&, qint64, qint64) { return {}; }
