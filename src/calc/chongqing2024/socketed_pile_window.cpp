/*
 * Runs the window for the vertical bearing capacity of a rock-socketed pile, in a plain form and
 * in a research form with a third method and five interpolation options. Signals from the inputs
 * lead to handlers that settle which controls apply, through applyInputState, and clear figures
 * that no longer match. calculate gathers the fields with readInput, hands them to
 * CalculateSocketedPile, then either points at the refused field or fills the result rows through
 * showResult. The last good run is kept in lastInput_, lastResult_ and lastTexts_, from which
 * bookEntry writes. While settingState_ is true the handlers stand still, so code may change
 * widgets without setting off a chain of resets.
 */
#include "calc/chongqing2024/socketed_pile_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/chongqing2024/socketed_pile_book.h"
#include "calc/chongqing2024/socketed_pile_rows.h"
#include "calc/chongqing2024/layer_references.h"
#include "calc/common/section_panel.h"
#include "calc/common/downdrag_screen.h"
#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/pending_layer.h"
#include "calc/common/rock_socket.h"
#include "calc/common/side_resistance_screen.h"
#include "platform/guard.h"
#include "platform/scaled_layer.h"
#include "ui_chongqing2024_window.h"

using namespace korvane;
using namespace korvane::cq2024;
using namespace korvane::cq2024::research;

namespace {

const QColor kOrangeRed{0xFFFF4500u};
// Marks a value that is accepted but looks unusual, as against red for a refused one.
const QColor kDarkOrange{0xFFFF8C00u};

// Both captions belong to the same result row: ζr for the combined and split methods, β for the
// empirical one. A split result puts its own ζs caption there in showResult.
const QString kZetaLabel = QStringLiteral("嵌岩段侧阻和端阻综合系数 ζr");
const QString kBetaLabel = QStringLiteral("考虑嵌固力影响后承载力修正系数");
// The split method's result rows: the socket's shares, then Ra and Rc.
bool SplitRows(const SocketedPileResult& r) { return r.method == Method::Split && r.rock == RockMode::Frk; }

// The argument is UTF-8 and may name more than one clause, as the split method does with
// "4.3.14、4.4.11"; it goes into the single %1 as it stands.
QString clause(const char* number) { return QStringLiteral("单桩竖向承载力计算依据: 第 %1 条").arg(QString::fromUtf8(number)); }

void styleLayerScreens(SideResistanceScreen* side, DowndragScreen* drag) {
  side->useLayerNames(QStringLiteral("正摩阻土层 "), QStringLiteral("正摩阻土层 1"));
  side->setReference(SideResistanceReference());
  drag->useLayerNames(QStringLiteral("负摩阻土层 "), QStringLiteral("负摩阻土层 1"));
  drag->setReference(DowndragReference());
  drag->setCapRemarks(true);
}

}  // namespace

TKRV_FRM_CQZB1::TKRV_FRM_CQZB1(QWidget* parent) : TKRV_FRM_CQZB1(false, parent) {}

// The form object and the layer are made here as arguments because the next constructor must fill
// the layer before the base class receives it, and at that point no member of this class exists
// yet.
TKRV_FRM_CQZB1::TKRV_FRM_CQZB1(bool research, QWidget* parent)
    : TKRV_FRM_CQZB1(std::make_unique<Ui::Chongqing2024MainLayer>(), korvane::PendingLayer(), research, parent) {}

TKRV_FRM_CQZB1::TKRV_FRM_CQZB1(std::unique_ptr<Ui::Chongqing2024MainLayer> ui, QWidget* mainLayer, bool research,
                               QWidget* parent)
    : CalculatorWindow(
          [&] {
            // This lambda runs while the base class's arguments are being worked out, so ui is the
            // constructor's parameter and not the member ui_, which takes it over only after the
            // base is built. Using ui_ here would read an unbuilt member.
            ui->setupUi(mainLayer);
            CalculatorDeclaration d = SocketedPileDeclaration(research);
            // The largest pile of each kind, strength kind and method, every
            // magnitude at its last value, is tried before the grids.
            d.trialAllRowsLast = true;
            return d;
          }(),
          mainLayer, parent),
      ui_(std::move(ui)),
      research_(research) {
  Ui::Chongqing2024MainLayer* u = ui_.get();
  // Has to come before the connections below: they dereference rdb_fengjie_ and the five research
  // boxes, which buildResearchControls creates.
  if (research_) buildResearchControls();
  // Dropping the selection first lets the edit text be "0" whatever the list holds. The second
  // size starts disabled because a circular pile, section 0, has none.
  u->cbe_tyzd->setCurrentIndex(-1);
  u->cbe_tyzd->setEditText(QStringLiteral("0"));
  u->cbe_tyzd->setEnabled(false);
  u->lb_tyzd->setEnabled(false);
  SectionPanelConfig panel = SectionPanelConfig::Of(mainLayer);
  panel.labels = SectionLabels::Padded(2);
  panel.labels.diameter = SectionLabels::Padded(1).diameter;
  panel.depth = u->cbe_hr;
  panel.secondRefill = Refill::Quiet;
  // A changed size makes both the results and the layer screens' figures stale, since
  // layerPerimeter is worked out from these same sizes.
  panel.reset = [this] {
    inputChanged();
    layerTablesReset();
  };
  section_ = SectionPanel(panel, fieldChecker());
  // From here the controls start as applyInputState would leave them for a circle with frk, the
  // combined method and the first craft: no adjustment factor, no fuk, no foundation factor.
  // Change one and the other must follow.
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

  // The interpolation memos: filled by every run, never shown. They stand
  // where the book layer (which fills the window) places them, one above the
  // other, outside the layer, whose two pages are the book the font follows.
  alphaMemo_ = new QPlainTextEdit(this);
  alphaMemo_->setObjectName(QStringLiteral("meo_jisuanjieguo_chazhi_alfa"));
  alphaMemo_->setGeometry(4, 56, 483, 415);
  betaMemo_ = new QPlainTextEdit(this);
  betaMemo_->setObjectName(QStringLiteral("meo_jisuanjieguo_chazhi_beta"));
  betaMemo_->setGeometry(4, 480, 483, 415);
  for (QPlainTextEdit* m : {alphaMemo_, betaMemo_}) {
    m->setReadOnly(true);
    m->hide();
  }

  // Layer screens on the section's own perimeter.
  auto diameter = [this] { return ReadLenient(ui_->cbe_dd->currentText()); };
  // The screens get functions and not numbers, so the diameter and perimeter are read from the
  // fields at the moment a screen asks, and a size typed after this point still counts.
  side_ = new SideResistanceScreen(diameter, this);
  side_->setPerimeter([this] { return layerPerimeter(); });
  downdrag_ = new DowndragScreen(diameter, this);
  downdrag_->setPerimeter([this] { return layerPerimeter(); });
  styleLayerScreens(side_, downdrag_);
  // The screens fill this window's width, so the standard's notes fit on their lines.
  WidenLayerScreen(side_, mainLayer->width());
  WidenLayerScreen(downdrag_, mainLayer->width());
  addLayer(side_);
  addLayer(downdrag_);
  connect(side_->backButton(), &QPushButton::clicked, this, platform::guard([this] { cbt_ZmzlfanhuiClick(); }));
  connect(downdrag_->backButton(), &QPushButton::clicked, this, platform::guard([this] { cbt_FmzlfanhuiClick(); }));

  // Wires a signal to a handler that takes no arguments; the signal's own value is dropped and the
  // handler reads the widget instead. The settingState_ test is made when the signal fires, so
  // changes made by applyInputState do not come back here as user input.
  auto on = [this](auto* sender, auto signal, void (TKRV_FRM_CQZB1::*handler)()) {
    connect(sender, signal, this, platform::guard([this, handler] {
              if (!settingState_) (this->*handler)();
            }));
  };
  on(u->cbb_jmlx, &QComboBox::currentIndexChanged, &TKRV_FRM_CQZB1::cbb_jmlxChange);
  on(u->rdb_frk, &QRadioButton::toggled, &TKRV_FRM_CQZB1::rdb_frkChange);
  on(u->rdb_fuk, &QRadioButton::toggled, &TKRV_FRM_CQZB1::rdb_fukChange);
  on(u->cbb_czgy, &QComboBox::currentIndexChanged, &TKRV_FRM_CQZB1::cbb_czgyChange);
  on(u->cbe_dd, &QComboBox::currentTextChanged, &TKRV_FRM_CQZB1::cbe_ddChange);
  on(u->cbe_tyzd, &QComboBox::currentTextChanged, &TKRV_FRM_CQZB1::cbe_tyzdChange);
  on(u->cbe_czgyxs, &QComboBox::currentTextChanged, &TKRV_FRM_CQZB1::cbe_czgyxsChange);
  on(u->cbe_hr, &QComboBox::currentTextChanged, &TKRV_FRM_CQZB1::plainChange);
  on(u->cbb_hnt, &QComboBox::currentIndexChanged, &TKRV_FRM_CQZB1::plainChange);
  on(u->cbb_ysyd_fuk, &QComboBox::currentIndexChanged, &TKRV_FRM_CQZB1::plainChange);
  if (research_) {
    // The research field is editable, so its text is watched: a typed index need not match an
    // entry of the list. The plain window watches the list position instead.
    on(u->cbb_yswzcd, &QComboBox::currentTextChanged, &TKRV_FRM_CQZB1::cbe_yswzcdChange);
    // Each of the three method radios runs the method handler once, when it is checked.
    for (QRadioButton* r : {u->rdb_zhonghexishufa, rdb_fengjie_, u->rdb_jingyanxishufa}) {
      connect(r, &QRadioButton::toggled, this, platform::guard([this](bool checked) {
                if (checked && !settingState_) rdb_zhonghexishufaChange();
              }));
    }
    for (int i = 0; i < 5; ++i) {
      connect(researchBoxes_[std::size_t(i)], &QCheckBox::toggled, this, platform::guard([this, i] {
                if (!settingState_) researchBoxChange(i);
              }));
    }
  } else {
    on(u->cbb_yswzcd, &QComboBox::currentIndexChanged, &TKRV_FRM_CQZB1::cbb_yswzcdChange);
    // One radio is enough here: with two methods to choose from, this one flips on every change
    // between them, on or off.
    on(u->rdb_zhonghexishufa, &QRadioButton::toggled, &TKRV_FRM_CQZB1::rdb_zhonghexishufaChange);
  }
  on(u->edt_fuk, &QLineEdit::textChanged, &TKRV_FRM_CQZB1::edt_fukChange);
  on(u->edt_djtjxs, &QLineEdit::textChanged, &TKRV_FRM_CQZB1::edt_djtjxsChange);
  on(u->edt_kesaitzxs, &QLineEdit::textChanged, &TKRV_FRM_CQZB1::edt_kesaitzxsChange);
  on(u->edt_frk, &QLineEdit::textChanged, &TKRV_FRM_CQZB1::edt_frkChange);
  on(u->ckb_djtjxs, &QCheckBox::toggled, &TKRV_FRM_CQZB1::ckb_djtjxsChange);
  on(u->ckb_fumozhuli, &QCheckBox::toggled, &TKRV_FRM_CQZB1::ckb_fumozhuliChange);
  on(u->ckb_zhengmozhuli, &QCheckBox::toggled, &TKRV_FRM_CQZB1::ckb_zhengmozhuliChange);
  on(u->cbt_zhengmozhuli, &QPushButton::clicked, &TKRV_FRM_CQZB1::cbt_zhengmozhuliClick);
  on(u->cbt_fumozhuli, &QPushButton::clicked, &TKRV_FRM_CQZB1::cbt_fumozhuliClick);
  keepWithRows(sweepBase_, sweepRow_);
  finishSetup();
}

// Defined here because unique_ptr needs the complete form class to delete it, and the generated
// form header is included in this file.
TKRV_FRM_CQZB1::~TKRV_FRM_CQZB1() = default;

namespace {

// The text of one research box: its object name, the warning shown when it is ticked, and the last
// three lines of its tooltip. The table below is indexed by Option, so its order must stay that of
// the enum.
struct ResearchBoxText {
  const char* name;
  const char16_t* warning;
  const char16_t* hint[3];
};
// In the order of the options: ζ-Kv, ζs-frk, ɑ-Kv, β-Kv, β-frk.
const ResearchBoxText kResearchBoxes[5] = {
    {"ckb_kesai_zhxsf_Kv_chazhi", u"警示：根据指数Kv插值确定较破碎岩ζ值",
     {u"原则：采用4.3.14、4.4.11条公式，较破碎岩ζr、ζs按岩体完整性指数插值", u"目的：体现较破碎岩承载力与完整性指数的相关性",
      u"结果：承载力均平滑变化且较固定系数高"}},
    {"ckb_kesai_fjxsf_frk_chazhi", u"警示：根据frk插值确定较软岩ζs值",
     {u"原则：采用4.4.11条公式，较软岩ζs按岩石单轴抗压强度插值", u"目的：解决软硬质岩交界处承载力突变",
      u"结果：承载力均平滑变化且较固定系数高"}},
    {"ckb_alfa_jyxsf_Kv_chazhi", u"警示：根据指数Kv插值确定较完整、较破碎岩ɑ值",
     {u"原则：采用4.3.15条公式，较完整、较破碎岩按岩体完整性指数插值",
      u"目的：体现较完整、较破碎岩承载力与完整性指数的相关性", u"结果：承载力均平滑变化且较固定系数高"}},
    {"ckb_beta_jyxsf_Kv_chazhi", u"警示：根据指数Kv插值确定较破碎岩β值",
     {u"原则：采用4.3.15、4.3.16条公式，较破碎岩β按岩体完整性指数插值", u"目的：体现较破碎岩承载力与完整性指数的相关性",
      u"结果：承载力均平滑变化且较固定系数高"}},
    {"ckb_beta_jyxsf_frk_chazhi", u"警示：根据frk插值确定较软岩β值",
     {u"原则：采用4.3.15条公式，极软岩、软岩β按软质岩栏取值，较硬岩、坚硬岩β按硬质岩栏取值，较软岩β内插取值",
      u"目的：解决软硬质岩交界处承载力突变、交界附近硬质岩承载力比软质岩低的问题，以期承载力在交界处平滑过渡",
      u"结果：圆桩完全解决，椭圆桩、矩形桩基本达到目的"}},
};

}  // namespace

// The research window's panel: the integrity index may be typed, a third
// method, and the group of research options beside the methods.
void TKRV_FRM_CQZB1::buildResearchControls() {
  Ui::Chongqing2024MainLayer* u = ui_.get();
  QComboBox* integrity = u->cbb_yswzcd;
  // Only the Qt object name changes; the code keeps reaching the field through cbb_yswzcd in both
  // windows.
  integrity->setObjectName(QStringLiteral("cbe_yswzcd"));
  integrity->setEditable(true);
  // The decimals are added after whatever entries the form already has, so a list position no
  // longer stands for a class here. That is why readInput goes by the text in this window.
  integrity->addItems({QStringLiteral("0.80"), QStringLiteral("0.70"), QStringLiteral("0.60"), QStringLiteral("0.50"),
                       QStringLiteral("0.40")});
  integrity->setCurrentIndex(1);
  u->lb_yswzcd->setText(QStringLiteral("岩体完整程度(或完整性指数 Kv)"));
  u->lb_yswzcd->setGeometry(34, 131, 300, 30);

  u->gpb_tuchengchanshu->setGeometry(4, 496, 240, 100);
  u->ckb_fumozhuli->setText(QStringLiteral("土负摩阻力"));
  u->ckb_fumozhuli->setGeometry(12, 30, 120, 26);
  u->cbt_fumozhuli->setGeometry(135, 26, 95, 32);
  u->ckb_zhengmozhuli->setText(QStringLiteral("土体侧阻力"));
  u->ckb_zhengmozhuli->setGeometry(12, 65, 120, 26);
  platform::ScaledLayer::SetFontSize(u->ckb_fumozhuli, 16);
  platform::ScaledLayer::SetFontSize(u->ckb_zhengmozhuli, 16);
  u->cbt_zhengmozhuli->setGeometry(135, 61, 95, 32);

  u->gbp_jisuanfangfa->setGeometry(248, 496, 140, 100);
  u->rdb_zhonghexishufa->setGeometry(10, 20, 125, 24);
  // Sharing the group box as parent lets Qt keep this radio exclusive with the others in it. In
  // the plain window the pointer stays null, which applyInputState tests for.
  rdb_fengjie_ = new QRadioButton(QStringLiteral("分解系数法"), u->gbp_jisuanfangfa);
  rdb_fengjie_->setObjectName(QStringLiteral("rdb_fengjie"));
  rdb_fengjie_->setGeometry(10, 45, 125, 24);
  u->rdb_jingyanxishufa->setGeometry(10, 70, 125, 24);

  gbp_yanjiu_ = new QGroupBox(QStringLiteral("研究"), mainLayer());
  gbp_yanjiu_->setObjectName(QStringLiteral("gbp_yanjiu"));
  gbp_yanjiu_->setGeometry(392, 496, 95, 100);
  // Two pairs share a place: ζ-Kv with ɑ-Kv at 20, and ζs-frk with β-frk at 70. This works because
  // applyResearchBoxes shows the ζ boxes only when ɑ-Kv and β-frk are hidden, and the reverse. A
  // new panel state must keep to that or the boxes overlap.
  const int rows[5] = {20, 70, 20, 45, 70};
  const QColor colours[5] = {QColor(0xFF006400u), QColor(0xFF006400u), QColor(0xFF8B0000u), QColor(0xFF8B0000u),
                             QColor(0xFF8B0000u)};
  const QString names[5] = {QStringLiteral("ζ-Kv"), QStringLiteral("ζs-frk"), QStringLiteral("ɑ-Kv"),
                            QStringLiteral("β-Kv"), QStringLiteral("β-frk")};
  for (int i = 0; i < 5; ++i) {
    const ResearchBoxText& t = kResearchBoxes[i];
    auto* box = new QCheckBox(names[i], gbp_yanjiu_);
    box->setObjectName(QLatin1String(t.name));
    box->setGeometry(10, rows[i], 80, 26);  // the tail of ζ hangs below a 24-pixel box
    platform::ScaledLayer::SetFontSize(box, 16);
    setTextColour(box, colours[i]);
    const QString crlf = QStringLiteral("\r\n");
    box->setToolTip(QStringLiteral("警示：超规选项，仅供研究") + crlf + QString::fromUtf16(t.hint[0]) + crlf +
                    QString::fromUtf16(t.hint[1]) + crlf + QString::fromUtf16(t.hint[2]));
    researchBoxes_[std::size_t(i)] = box;
  }
  // The opening state is that of a circle with frk under the combined method: ζ-Kv is usable,
  // ζs-frk and β-Kv are visible but greyed, the other two are hidden.
  researchBoxes_[kAlphaKv]->hide();
  researchBoxes_[kAlphaKv]->setEnabled(false);
  researchBoxes_[kBetaFrk]->hide();
  researchBoxes_[kBetaFrk]->setEnabled(false);
  researchBoxes_[kZetaSFrk]->setEnabled(false);
  researchBoxes_[kBetaKv]->setEnabled(false);
}

// researchState_ is what readInput passes to the engine, not the boxes themselves. This handler
// keeps the two in step for clicks; code that unticks a box while settingState_ is true skips it
// and must clear the state entry itself.
void TKRV_FRM_CQZB1::researchBoxChange(int option) {
  const bool ticked = researchBoxes_[std::size_t(option)]->isChecked();
  researchState_[std::size_t(option)] = ticked ? 1 : 0;
  if (ticked) {
    showMessage(QString::fromUtf16(kResearchBoxes[option].warning), colours::kRed);
  } else {
    showMessage(QString(), colours::kBlack);
  }
  inputChanged();
}

// The boxes of panel states C (combined), S (split), E (empirical) and F (fuk).
void TKRV_FRM_CQZB1::applyResearchBoxes(bool fuk, bool circleFrk, bool combined, bool split) {
  // Hiding or greying a box does not untick it: without the untick flag the tick and its state
  // entry stay for when the box is shown again.
  auto set = [this](int option, bool visible, bool enabled, bool untick) {
    QCheckBox* box = researchBoxes_[std::size_t(option)];
    box->setVisible(visible);
    box->setEnabled(enabled);
    // applyInputState calls this with settingState_ set, so unticking does not reach
    // researchBoxChange; the state entry is therefore cleared by hand, and no message is shown.
    if (untick && box->isChecked()) {
      box->setChecked(false);
      researchState_[std::size_t(option)] = 0;
    }
  };
  if (fuk) {
    set(kZetaKv, false, false, false);
    set(kZetaSFrk, false, false, false);
    set(kAlphaKv, true, false, true);
    set(kBetaKv, true, true, false);
    set(kBetaFrk, true, false, true);
  } else if (circleFrk && (combined || split)) {
    set(kAlphaKv, false, false, false);
    set(kBetaFrk, false, false, false);
    set(kZetaKv, true, true, false);
    set(kZetaSFrk, true, split, !split);
    set(kBetaKv, true, false, true);
  } else {
    set(kZetaKv, false, false, false);
    set(kZetaSFrk, false, false, false);
    set(kAlphaKv, true, true, false);
    set(kBetaKv, true, true, false);
    set(kBetaFrk, true, true, false);
  }
}

// The field holds either one of the three class names or a number. Names pass at once, unreadable
// or negative numbers turn the field red, and the remaining checks only choose a warning. Every
// way out goes through pass or warn, and both clear the results.
void TKRV_FRM_CQZB1::cbe_yswzcdChange() {
  Ui::Chongqing2024MainLayer* u = ui_.get();
  QComboBox* field = u->cbb_yswzcd;
  const QString text = field->currentText();
  auto pass = [&] {
    clearMessage();
    setTextColour(field, colours::kBlack);
    inputChanged();
  };
  // Results never stand beside an input they were not computed from.
  auto warn = [&](const QString& message) {
    showMessage(message, colours::kRed);
    setTextColour(field, colours::kRed);
    inputChanged();
  };
  if (text == QStringLiteral("完整") || text == QStringLiteral("较完整") || text == QStringLiteral("较破碎")) return pass();
  const auto kv = ReadLocaleNumber(text);
  if (!kv) return warn(QStringLiteral("岩体完整程度或完整性指数有错"));
  if (*kv < 0) return warn(QStringLiteral("岩体完整性指数有错"));
  if (!researchBoxes_[kAlphaKv]->isChecked()) return pass();
  // The hint's bands on the decimal typed.
  const TypedNumber typed = TypedNumber::Written(*kv, text);
  // The upper end belongs to each band. With ɑ-Kv ticked, 0.60 is in this band, 0.55 falls to the
  // next one, and 0.80 or 0.35 match neither and pass without a warning.
  if (TypedAbove(typed, 0.55) && TypedAtMost(typed, 0.75)) return warn(QStringLiteral("警示：岩体较完整，按完整性指数插值确定ɑ值"));
  if (TypedAbove(typed, 0.35) && TypedAtMost(typed, 0.55)) {
    return warn(researchBoxes_[kBetaKv]->isChecked() ? QStringLiteral("警示：岩体较破碎，按完整性指数插值确定ɑ、β值")
                                                     : QStringLiteral("警示：岩体较破碎，按完整性指数插值确定ɑ值"));
  }
  pass();
}

// Takes the research flags back from the boxes, so the next readInput uses what the panel shows.
// The applied flags are emptied too, until calculate fills them from a new result.
void TKRV_FRM_CQZB1::optimisationLeft() {
  if (!research_) return;
  for (int i = 0; i < 5; ++i) researchState_[std::size_t(i)] = researchBoxes_[std::size_t(i)]->isChecked() ? 1 : 0;
  researchApplied_ = {};
}

// The taken-over pile is computed again on the main layer, whatever the book holds.
void TKRV_FRM_CQZB1::rowTakenOver() { inputChanged(); }

// ---- state of the inputs ----

void TKRV_FRM_CQZB1::setCraftList(bool full, int index) {
  QComboBox* c = ui_->cbb_czgy;
  const QStringList wanted = full ? QStringList{QString::fromUtf16(kCraftNames[0]), QString::fromUtf16(kCraftNames[1]),
                                                QString::fromUtf16(kCraftNames[2]), QString::fromUtf16(kCraftNames[3])}
                                  : QStringList{QString::fromUtf16(kCraftNames[2]), QString::fromUtf16(kCraftNames[3])};
  // The list is rebuilt only when its entries differ from those wanted; the selection is set
  // afterwards in either case. The index counts within the list in force, so the craft at 3 in the
  // full list is at 1 in the short one.
  QStringList now;
  for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
  if (now != wanted) {
    c->clear();
    c->addItems(wanted);
  }
  c->setCurrentIndex(index);
}

// Brings the controls into line with the section, the strength kind, the method and the craft.
// resetMethod is true only when the section changes; a circle with frk then goes back to the
// combined method and the first craft, while other calls keep the user's choices as far as they
// still apply.
void TKRV_FRM_CQZB1::applyInputState(bool resetMethod) {
  Ui::Chongqing2024MainLayer* u = ui_.get();
  // The blockers silence these widgets for every listener, while settingState_ holds back only
  // this window's handlers, which also covers the research boxes. QSignalBlocker accepts the null
  // rdb_fengjie_ of the plain window.
  const QSignalBlocker b1(u->cbb_czgy), b2(u->rdb_zhonghexishufa), b3(u->rdb_jingyanxishufa), b4(u->ckb_djtjxs);
  const QSignalBlocker b5(rdb_fengjie_);
  settingState_ = true;
  const int section = std::max(0, u->cbb_jmlx->currentIndex());
  const bool fuk = u->rdb_fuk->isChecked();
  const QString craft = u->cbb_czgy->currentText();
  // Finds the craft's place in the full list by its name, since the box may hold the short list,
  // where positions are two lower. The name is read before setCraftList can replace the entries.
  // An unknown name counts as the first.
  const int fullIndex = [&] {
    for (int i = 0; i < 4; ++i) {
      if (craft == QString::fromUtf16(kCraftNames[i])) return i;
    }
    return 0;
  }();
  const bool circleFrk = section == 0 && !fuk;
  // Only a circle with frk has a choice of method. Any other pile is put on the empirical one, and
  // checking that radio releases the others.
  if (!circleFrk) {
    u->rdb_jingyanxishufa->setChecked(true);
  } else if (resetMethod) {
    u->rdb_zhonghexishufa->setChecked(true);
  }
  const bool combined = u->rdb_zhonghexishufa->isChecked();
  const bool split = rdb_fengjie_ && rdb_fengjie_->isChecked();
  // ζr (and ζs) take the craft's adjustment factor; the empirical method does not.
  const bool zetaMethod = combined || split;
  u->rdb_zhonghexishufa->setEnabled(circleFrk);
  if (rdb_fengjie_) rdb_fengjie_->setEnabled(circleFrk);
  u->rdb_jingyanxishufa->setEnabled(true);
  u->edt_frk->setEnabled(!fuk);
  u->edt_fuk->setEnabled(fuk);
  u->cbb_ysyd_fuk->setVisible(fuk);
  bool zetaShown = false;
  if (circleFrk) {
    // The full list; the empirical method takes no craft without a clean base.
    int index = resetMethod ? 0 : fullIndex;
    // With craft 0 chosen, a switch to the empirical method moves the selection to 2. Switching
    // back keeps 2, because the earlier choice is not remembered, and the adjustment factor then
    // appears.
    if (!zetaMethod && index < 2) index = 2;
    setCraftList(true, index);
    zetaShown = zetaMethod && index >= 2;
  } else {
    setCraftList(false, !resetMethod && fullIndex == 3 ? 1 : 0);
  }
  u->lb_kesaitzxs->setVisible(zetaShown);
  u->edt_kesaitzxs->setVisible(zetaShown);
  u->edt_kesaitzxs->setEnabled(zetaShown);
  // The foundation factor applies only to frk with the empirical method. Elsewhere its tick is
  // removed, so readInput cannot pass on an old one; as its signal is blocked, the edit beside it
  // is enabled or greyed here and not by ckb_djtjxsChange.
  const bool etaAllowed = !fuk && !zetaMethod;
  u->ckb_djtjxs->setEnabled(etaAllowed);
  if (!etaAllowed) u->ckb_djtjxs->setChecked(false);
  u->edt_djtjxs->setEnabled(u->ckb_djtjxs->isChecked());
  u->lb_kesair->setText(zetaMethod ? kZetaLabel : kBetaLabel);
  u->lb_tiaowen->setText(fuk        ? clause("4.3.16")
                         : combined ? clause("4.3.14")
                         : split    ? clause("4.3.14、4.4.11")
                                    : clause("4.3.15"));
  if (research_) applyResearchBoxes(fuk, circleFrk, combined, split);
  settingState_ = false;
}

void TKRV_FRM_CQZB1::clearResultEdits() {
  for (QLineEdit* e : {ui_->edt_kesair, ui_->edt_ra, ui_->edt_rc, ui_->edt_Qgn, ui_->edt_Nkxianzhi, ui_->edt_Nxianzhi,
                       ui_->edt_NxianzhiBi}) {
    e->clear();
  }
}

// The common ending of the input handlers: the seven visible result fields are emptied here, and
// the base class's reset is given no further fields.
void TKRV_FRM_CQZB1::inputChanged() {
  clearResultEdits();
  inputChangeReset({});
}

// Both screens were run for another pile: their cells go with their totals.
void TKRV_FRM_CQZB1::layerTablesReset() { emptyScreenOutputs(); }

double TKRV_FRM_CQZB1::layerPerimeter() const {
  // Section 1 has a rounded outline with two straight lengths c, section 2 is a rectangle, and
  // anything else, no selection included, counts as a circle. With d = 1000 and c = 1500 they give
  // about 6.14, 5 and 3.14.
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
  const int section = std::max(0, ui_->cbb_jmlx->currentIndex());
  section_.showKind(section);
  section_.refillLists(section);
  // Passing true drops the method and craft chosen for the previous section. The layer tables go
  // as well, because another section follows another perimeter formula.
  applyInputState(true);
  inputChanged();
  layerTablesReset();
}

void TKRV_FRM_CQZB1::rdb_frkChange() {
  // A β-Kv tick allowed under fuk must not carry over to a circle with frk, nor an old ζs-frk
  // tick. settingState_ keeps researchBoxChange from running for each box, so the state entries
  // are cleared beside them.
  if (research_ && ui_->rdb_frk->isChecked() && ui_->cbb_jmlx->currentIndex() == 0) {
    // A circle passes through the boxes of the combined method first.
    settingState_ = true;
    for (int option : {kZetaSFrk, kBetaKv}) {
      researchBoxes_[std::size_t(option)]->setChecked(false);
      researchState_[std::size_t(option)] = 0;
    }
    settingState_ = false;
  }
  // Choosing one strength kind toggles both radios, so both handlers run. Only the one whose radio
  // is now checked sets the controls; clearing the results twice does no harm.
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
  // Besides showing or hiding the adjustment factor, this corrects the choice itself: a craft from
  // the first two, picked under the empirical method, is moved on to the third.
  applyInputState(false);
  inputChanged();
}

void TKRV_FRM_CQZB1::cbe_ddChange() { section_.firstChanged(); }

void TKRV_FRM_CQZB1::cbe_tyzdChange() { section_.secondChanged(); }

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
  // Three outcomes: unreadable, zero or negative is an error in red; above 1.2 is only a prompt to
  // check the value, in orange; the rest clears the message. So 1.2 passes quietly and 1.25
  // prompts.
  if (!v || *v <= 0) {
    showMessage(QStringLiteral("综合系数的调整系数值有错"), colours::kRed);
    setTextColour(ui_->edt_kesaitzxs, colours::kRed);
  } else if (TypedAbove(TypedNumber::Written(*v, ui_->edt_kesaitzxs->text()), 1.2)) {
    showMessage(QStringLiteral("提示：请核实调整值的合理区间"), kDarkOrange);
    setTextColour(ui_->edt_kesaitzxs, kDarkOrange);
  } else {
    clearMessage();
    setTextColour(ui_->edt_kesaitzxs, colours::kBlack);
  }
}

void TKRV_FRM_CQZB1::edt_frkChange() {
  const auto v = ReadLocaleNumber(ui_->edt_frk->text());
  if (!v || *v < 0) {
    // Results never stand beside an input they were not computed from.
    inputChanged();
    showMessage(QStringLiteral("岩石单轴抗压强度值有错"), colours::kRed);
    setTextColour(ui_->edt_frk, colours::kRed);
    return;
  }
  const TypedNumber frk = TypedNumber::Written(*v, ui_->edt_frk->text());
  // The band leaves out 15 and takes in 30. If both options are ticked, the β message is shown
  // last. Outside the band, or with the plain window, the handler goes on to clear the message and
  // the colour.
  if (research_ && TypedAbove(frk, 15) && TypedAtMost(frk, 30)) {
    // 较软岩: the research options that interpolate there say so.
    if (researchBoxes_[kZetaSFrk]->isChecked()) showMessage(QStringLiteral("警示：较软岩插值确定ζs值"), colours::kRed);
    if (researchBoxes_[kBetaFrk]->isChecked()) showMessage(QStringLiteral("警示：较软岩插值确定β值"), colours::kRed);
    inputChanged();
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
  // The button to the layer screen follows the tick, as readInput does: without the tick the
  // screen's layers are left out of the calculation.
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

// A screen's inputs may have changed: every figure its total went into goes,
// the limits' ratio too. The split rows show Ra sixth and no limit.
void TKRV_FRM_CQZB1::cbt_ZmzlfanhuiClick() {
  showLayer(mainLayer());
  // The rows on display are laid out by the last result, not by the radio now checked, so
  // lastResult_ tells which field holds which figure.
  const bool split = SplitRows(lastResult_);
  inputChangeReset({ui_->edt_ra, ui_->edt_Nkxianzhi, split ? ui_->edt_Nxianzhi : ui_->edt_NxianzhiBi});
}

void TKRV_FRM_CQZB1::cbt_FmzlfanhuiClick() {
  showLayer(mainLayer());
  inputChangeReset({ui_->edt_Qgn, ui_->edt_Nkxianzhi, ui_->edt_Nxianzhi});
  // In the split rows this field shows Rc, which does not depend on the downdrag, so it stays; in
  // the other layout it is the ratio of the two limits.
  if (!SplitRows(lastResult_)) ui_->edt_NxianzhiBi->clear();
}

// ---- calculation ----

SocketedPileInput TKRV_FRM_CQZB1::readInput() const {
  const Ui::Chongqing2024MainLayer* u = ui_.get();
  SocketedPileInput in;
  // The clamp keeps the cast within the enum's three sections even when nothing is selected and
  // the index is -1.
  in.section = Section(std::clamp(u->cbb_jmlx->currentIndex(), 0, 2));
  in.d = TypedNumber::Read(u->cbe_dd->currentText());
  in.c = TypedNumber::Read(u->cbe_tyzd->currentText());
  in.depth = u->cbe_hr->currentText();
  in.rock = u->rdb_fuk->isChecked() ? RockMode::Fuk : RockMode::Frk;
  in.frk = TypedNumber::Read(u->edt_frk->text());
  in.fuk = ReadLenient(u->edt_fuk->text());
  in.fukHardness = u->cbb_ysyd_fuk->currentIndex() == 1 ? Hardness::Hard : Hardness::Soft;
  in.integrity = Integrity(std::clamp(u->cbb_yswzcd->currentIndex(), 0, 2));
  // For the research window this is a first value only: the split radio overrides it below, and
  // the integrity class is likewise settled again from the field's text.
  in.method = u->rdb_zhonghexishufa->isChecked() ? Method::Combined : Method::Empirical;
  if (research_) {
    // A class by its name, anything else is an index Kv the engine reads.
    const QString integrity = u->cbb_yswzcd->currentText();
    bool named = false;
    for (Integrity i : {Integrity::Intact, Integrity::FairlyIntact, Integrity::Fractured}) {
      if (integrity == IntegrityName(i)) in.integrity = i, named = true;
    }
    if (!named) in.kvText = integrity;
    if (rdb_fengjie_->isChecked()) in.method = Method::Split;
    in.research = {researchState_[kZetaKv] != 0, researchState_[kZetaSFrk] != 0, researchState_[kAlphaKv] != 0,
                   researchState_[kBetaKv] != 0, researchState_[kBetaFrk] != 0};
  }
  in.craft = u->cbb_czgy->currentText();
  in.zetaFactor = ReadLenient(u->edt_kesaitzxs->text());
  in.etaTicked = u->ckb_djtjxs->isChecked();
  in.eta = ReadLenient(u->edt_djtjxs->text());
  in.psiC = ReadLenient(u->cbe_czgyxs->currentText());
  in.grade = std::max(0, u->cbb_hnt->currentIndex());
  // An unticked screen leaves this empty, and calculate later tests that to decide whether the
  // screen is worked out along with the pile.
  if (u->ckb_zhengmozhuli->isChecked()) in.side = side_->input();
  if (u->ckb_fumozhuli->isChecked()) in.downdrag = downdrag_->input();
  in.pileNumber = calculationCount() + 1;
  return in;
}

// Old figures are cleared before anything can refuse the pile, so a failed run leaves no earlier
// result on display. Inputs are read once, into in, and the saved copy for the book is that same
// reading.
void TKRV_FRM_CQZB1::calculate() {
  Ui::Chongqing2024MainLayer* u = ui_.get();
  alphaMemo_->clear();
  betaMemo_->clear();
  clearResultEdits();
  const SocketedPileInput in = readInput();
  // An emptied integrity field names no class and no index: never a class by default.
  if (research_ && u->cbb_yswzcd->currentText().trimmed().isEmpty()) {
    failField(u->cbb_yswzcd, QStringLiteral("岩体完整程度或完整性指数有错"));
  }
  researchApplied_ = {};
  SocketedPileOptions options;
  options.research = research_;
  const SocketedPileOutcome out = CalculateSocketedPile(in, options);
  const std::initializer_list<QWidget*> checked{u->cbe_dd,  u->cbe_tyzd, u->cbe_hr, u->lb_yswzcd,
                                                u->cbb_yswzcd, u->edt_frk, u->edt_fuk, u->cbe_czgyxs};
  if (out.failure) {
    const SocketedPileFailure& f = *out.failure;
    // Sides that both passed their checks were exchanged before any later
    // check refused the pile: the inputs show the sides it refused, the longer first.
    const auto sound = [](double v) { return v > 0 && std::isfinite(v); };
    // A zero, negative, infinite or NaN side fails the test, and the texts then stay as they were
    // typed.
    if (in.section == Section::Rectangle && sound(in.d) && sound(in.c)) ExchangeSideTexts(u->cbe_dd, u->cbe_tyzd);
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
      // The refused value lies on the layer screen, so that screen's own calculation is run, and
      // no field of the main layer is named: field stays null.
      case InputField::SideLayers: side_->cbt_ZmzlComputerClick(); break;
      case InputField::DowndragLayers: downdrag_->cbt_FmzlComputerClick(); break;
      case InputField::Integrity: field = u->cbb_yswzcd; break;
      case InputField::None:
        // Every check passed: no field stays red from an earlier run.
        for (QWidget* w : checked) setTextColour(w, colours::kBlack);
        failNonFinite();
    }
    // The run has to end here, as with failNonFinite above: a failed outcome leads to no result,
    // and the next step reads out.result.
    failField(field, f.message);
  }
  const SocketedPileResult& r = *out.result;
  if (r.swapped) {
    // The calculation takes the longer side first; the inputs show it so.
    ExchangeSideTexts(u->cbe_dd, u->cbe_tyzd);
  }
  for (QWidget* w : checked) setTextColour(w, colours::kBlack);
  if (in.side) side_->cbt_ZmzlComputerClick();
  if (in.downdrag) downdrag_->cbt_FmzlComputerClick();
  showResult(r);
  const ResearchFlags& a = r.researchApplied;
  // These are the options the engine reports as having been used, which may be fewer than those
  // ticked in researchState_.
  researchApplied_ = {int(a.zetaKv), int(a.zetaSFrk), int(a.alphaKv), int(a.betaKv), int(a.betaFrk)};
  // Saved only once the run has succeeded, so a later refused run leaves the book's data alone.
  // The texts are read after any exchange of sides and therefore show the longer side first.
  lastInput_ = in;
  lastResult_ = r;
  lastTexts_ = {u->cbe_dd->currentText(), u->cbe_tyzd->currentText(), u->cbe_hr->currentText(), u->cbb_hnt->currentText(),
                u->edt_kesaitzxs->text(), u->cbe_czgyxs->currentText(), u->edt_djtjxs->text()};
}

// Seven pairs of label and field serve two layouts, so a field's name tells its content only in
// the ordinary one. In the split layout edt_ra holds Qrs, edt_Nxianzhi holds Ra and edt_NxianzhiBi
// holds Rc; code that clears or reads these fields must ask SplitRows first.
void TKRV_FRM_CQZB1::showResult(const SocketedPileResult& r) {
  Ui::Chongqing2024MainLayer* u = ui_.get();
  alphaMemo_->setPlainText(r.alphaLines.join(QLatin1Char('\n')));
  betaMemo_->setPlainText(r.betaLines.join(QLatin1Char('\n')));
  if (r.rock == RockMode::Frk) u->edt_frk_ysydsx->setText(r.hardness);
  showMessage(r.message, r.messageRed ? colours::kRed : colours::kBlack);
  QLabel* labels[7] = {u->lb_kesair, u->lb_ra, u->lb_Qgn, u->lb_rc, u->lb_Nkxianzhi, u->lb_Nxianzhi, u->lb_NxianzhiBi};
  QLineEdit* edits[7] = {u->edt_kesair, u->edt_ra, u->edt_Qgn, u->edt_rc, u->edt_Nkxianzhi, u->edt_Nxianzhi, u->edt_NxianzhiBi};
  const PrecisionMode mode = precisionMode();
  const bool split = SplitRows(r);
  // Fuchsia marks figures that rest on a research option. It covers the first six fields of the
  // split layout but only the coefficient and Ra in the ordinary one; Rc stays green in both.
  const QColor applied = ResultRestsOnResearch(r) ? colours::kFuchsia : colours::kGreen;
  if (split) {
    // The split layout: the socket's side and tip shares, then Ra and Rc.
    static const char16_t* const texts[7] = {u"嵌岩段侧阻力系数 ζs", u"嵌岩段总极限侧阻力标准值 Qrs (kN)",
                                             u"嵌岩段总极限端阻力标准值 Qrp (kN)", u"嵌岩段总极限阻力标准值     Qrk (kN)",
                                             u"嵌岩段总极限侧阻力占比  (Qrs/Qrk)", u"单桩竖向承载力特征值 Ra (kN)",
                                             u"桩身正截面受压承载力 Rc (kN)"};
    for (int i = 0; i < 7; ++i) labels[i]->setText(QString::fromUtf16(texts[i]));
    u->edt_kesair->setText(FormatFixed(r.zetaSAdjusted, 7, 4));
    u->edt_ra->setText(FormatByMode(r.qrs, mode, 7));
    u->edt_Qgn->setText(FormatByMode(r.qrp, mode, 7));
    u->edt_rc->setText(FormatByMode(r.qrk, mode, 7));
    u->edt_Nkxianzhi->setText(RatioPercentText(r.qrsShare, mode));
    u->edt_Nxianzhi->setText(FormatByMode(r.ra, mode, 7));
    u->edt_NxianzhiBi->setText(FormatByMode(r.rc, mode, 7));
    for (int i = 0; i < 6; ++i) setTextColour(edits[i], applied);
    setTextColour(edits[6], colours::kGreen);
    // An ordinary result leaves these three labels orange-red as limits; here they caption the
    // share, Ra and Rc, so the colour is put back.
    for (int i = 4; i < 7; ++i) setTextColour(labels[i], colours::kBlack);
  } else {
    u->lb_kesair->setText(r.method == Method::Combined ? kZetaLabel : kBetaLabel);
    // The captions are written on every run, because a split result before this one would have
    // left its own in place.
    u->lb_ra->setText(QStringLiteral("单桩竖向承载力特征值 Ra (kN)"));
    u->lb_Qgn->setText(QStringLiteral("单桩下拉荷载标准值  Qgn (kN)"));
    u->lb_rc->setText(QStringLiteral("桩身正截面受压承载力 Rc (kN)"));
    u->lb_Nkxianzhi->setText(QStringLiteral("竖向荷载标准值限值 [Nk] (kN)"));
    u->lb_Nxianzhi->setText(QStringLiteral("竖向荷载设计值限值  [N] (kN)"));
    u->lb_NxianzhiBi->setText(QStringLiteral("竖向荷载两限值之比 [Nk]/[N]"));
    u->edt_kesair->setText(FormatFixed(r.coefficient, 7, 4));
    u->edt_ra->setText(FormatByMode(r.ra, mode, 7));
    u->edt_rc->setText(FormatByMode(r.rc, mode, 7));
    u->edt_Qgn->setText(FormatByMode(r.qgn, mode, 7));
    u->edt_Nkxianzhi->setText(FormatByMode(r.nk, mode, 7));
    u->edt_Nxianzhi->setText(FormatByMode(r.n, mode, 7));
    u->edt_NxianzhiBi->setText(RatioPercentText(r.ratio, mode));
    for (int i = 0; i < 2; ++i) setTextColour(edits[i], applied);
    for (int i = 2; i < 4; ++i) setTextColour(edits[i], colours::kGreen);
    for (int i = 4; i < 7; ++i) setTextColour(edits[i], kOrangeRed), setTextColour(labels[i], kOrangeRed);
  }
  // These four fields are hidden and filled in both layouts, so Qrk is held here even when no
  // visible row shows it.
  u->edt_K->setText(FormatFixed(r.k, 7, 0));
  u->edt_Qck->setText(FormatByMode(r.qrk, mode, 7));
  u->edt_Quk->setText(FormatByMode(r.quk, mode, 7));
  u->edt_Qsk->setText(FormatByMode(r.qsk, mode, 7));
}

// Works from the saved run and not from the widgets, so edits made since do not enter the book.
// The precision comes in as an argument, which lets the same result be written in another one.
BookEntry TKRV_FRM_CQZB1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return SocketedPileBookEntry(lastInput_, lastResult_, lastTexts_, pileNumber, mode, time);
}

