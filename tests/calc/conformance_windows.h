#pragma once

// Every calculator window, as the conformance tests walk it: how to open it
// (in a state whose inputs compute), the numeric fields that state reads, the
// number columns of its layer tables and the options rows its sweep reads. A
// new window joins with one row.

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <cctype>

#include "calc/building/gb50007_window.h"
#include "calc/building/jgj94_94_window.h"
#include "calc/building/jgjt72_window.h"
#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/jgj94_2008/formula_two_window.h"
#include "calc/local_foundation/chongqing2016_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/local_foundation/guizhou_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/port_window.h"
#include "calc/transport/railway_window.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"

namespace conformance {

// An input of a 计算 (an edit, a combo edit, a cell column) with the
// messages that name it: the field's own, as its checks give it.
// `takesHuge` declares why 1e308 computes there (a depth beyond a table is
// taken at its bound); without it, 1e308 must be refused.
struct Field {
  const char* name;
  QStringList messages;
  const char* takesHuge = nullptr;
  // Messages given without turning the field red.
  QStringList plain = {};
  // Text that is no number raises the conversion error, a dialog quoting it.
  bool quotesText = false;
};

// A number column of a layer table: a refusal names the layer ("第N层") and
// one of `words` (the column as the grid or the message calls it).
struct Column {
  int column;
  QStringList words;
  const char* takesHuge = nullptr;
  // Messages given for the column without the layer's number.
  QStringList plain = {};
};

struct LayerTable {
  const char* grid;
  QList<Column> columns;  // number cells the calculation reads
};

// A sub-screen whose inputs the main 计算 reads (down-drag, side resistance):
// its own 计算 button and message line.
struct Screen {
  const char* compute;
  const char* message;
  QList<Field> fields;
  QList<LayerTable> layers;
};

// The options rows the sweep test works on; a window without a sweep (or a
// second state of one) leaves rangeRow at -1.
struct SweepRows {
  int rangeRow = -1;                 // a real range row: made huge, then unreadable
  int depthRow = -1;                 // the socket-depth row (millimetres or "1.0d")
  QString negativeDepth = {};        // the sweep's message for a negative depth
  const char* depthField = nullptr;  // the main layer's depth input, where it has one
  int gradeRow = -1;                 // the concrete-grade row
  QString mainNegativeDepth = {};    // the main layer's message, where the sweep has its own
};

// A main-layer input a sweep reads: with options row `switchRow` set to
// `switchValue`, a bad value in `field` or a cell of `grid` must refuse the
// sweep by name, its earlier rows kept.
struct SweepRead {
  int switchRow;
  QString switchValue;
  const char* grid = nullptr;  // a layer grid, or
  Column cell = {-1, {}};
  const char* field = nullptr;  // a field (on a sub-screen too)
  QStringList messages = {};
  bool emptyIsZero = false;  // 计算 reads an empty cell as 0
  // Put before the input's name, as the window names its screen's inputs.
  QString prefix = {};
};

struct Window {
  const char* name;
  std::function<std::unique_ptr<korvane::CalculatorWindow>()> open;
  QList<Field> fields;
  QList<LayerTable> layers = {};
  SweepRows sweep = {};
  QList<Screen> screens = {};
  QList<SweepRead> sweepReads = {};
};

// Test names show the window's name, not the record's bytes.
inline void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }
// A parameterised test's name: the window's, every character but letters and digits as '_'.
template <class Info>
std::string TestName(const Info& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Opens W and clicks the named check or radio buttons first; "box=i" selects
// item i of a list box (a section kind); "+box" ticks a check box.
template <class W>
std::function<std::unique_ptr<korvane::CalculatorWindow>()> Open(QStringList buttons = {}) {
  return [buttons] {
    auto w = std::make_unique<W>();
    for (const QString& b : buttons) {
      if (const QStringList box = b.split(QLatin1Char('=')); box.size() == 2) {
        w->template findChild<QComboBox*>(box[0])->setCurrentIndex(box[1].toInt());
      } else if (b.startsWith(QLatin1Char('+'))) {
        w->template findChild<QAbstractButton*>(b.mid(1))->setChecked(true);
      } else {
        w->template findChild<QAbstractButton*>(b)->click();
      }
    }
    return std::unique_ptr<korvane::CalculatorWindow>(std::move(w));
  };
}

// The message each field's checks give it, as the windows word them.
inline QStringList OwnMessages(const QString& field) {
  static const QHash<QString, QStringList> own = {
      {"cbe_dd", {"桩身直径数据有错"}},
      {"cbe_tyzd", {"椭圆直段长度数据有错", "超出范围，限制条件0.2≤c/d≤2.0"}},
      {"cbe_hr", {"嵌岩深度数据有错"}},
      {"edt_frk", {"岩石单轴抗压强度值有错"}},
      {"edt_fuk", {"桩端地基极限承载力值有错"}},
      {"edt_qpaSR", {"桩端岩石承载力特征值有错"}},
      {"cbe_zhishu", {"岩体完整性指数有错", "破碎、极破碎岩体不适用嵌岩桩"}},
      {"cbe_rengongxishu", {"折减系数有错"}},
      {"cbe_duanzhuzhejian", {"端阻折减系数有错"}},
      {"cbe_duanzhuxishu", {"极限端阻力调整系数有错"}},
      {"cbe_zhongfenghua", {"中风化岩石折减系数有错"}},
      {"cbe_Gamacr", {"嵌岩段抗力分项系数有错"}},
      {"cbe_czgyxs", {"成桩工艺系数值有错"}},
      {"edt_kesaitzxs", {"综合系数的调整系数值有错"}},
      {"edt_djtjxs", {"地基条件系数有错"}},
      // A class name or a number; a number out of range is prefixed by the rock class.
      {"cbe_yswzcd", {"岩体完整性指数有错", "岩体完整程度或完整性指数有错", "破碎、极破碎岩体不适用嵌岩桩"}},
      {"cbe_zhuanchongkong", {"钻冲孔桩折减系数有错"}},
      {"cbe_zhongxingdianshendubi", {"中性点深度比有错"}},
      {"cbe_sax", {"桩纵向中心距数据有错", "桩纵向中心距数据不合理"}},
      {"cbe_say", {"桩横向中心距数据有错", "桩横向中心距数据不合理"}},
      // These fields have no message of their own; the windows' own.
      {"cbe_Junbuhezai", {"地面大面积荷载p有错"}},
      {"edt_Dimianbiaogao", {"地面标高有错"}},
      {"edt_Zhuangdingbiaogao", {"桩顶标高有错"}},
      {"cbe_Dixiashuiwei", {"地下水位有错"}},
  };
  return own.value(field);
}

// A field with its own messages.
inline Field F(const char* name, const char* takesHuge = nullptr) { return {name, OwnMessages(QLatin1String(name)), takesHuge}; }
// The two sizes while the section is a rectangle.
inline Field Long() { return {"cbe_dd", {QStringLiteral("矩形长边尺寸数据有错")}}; }
inline Field Short() {
  return {"cbe_tyzd", {QStringLiteral("矩形短边尺寸数据有错"), QStringLiteral("超出范围，限制条件0.5≤b/a≤1.0")}};
}
// An integrity given by class name or index: text that is neither raises the conversion error.
inline Field Integrity(const char* name) {
  Field f = F(name);
  f.quotesText = true;
  return f;
}
// A field with a message that colours no field.
inline Field Plain(Field f, const QString& message) {
  f.plain << message;
  return f;
}
// A field that takes 1e308, and why.
inline Field Huge(const char* name, const char* why) { return F(name, why); }
// A strength field whose calculation words its refusal of frk ≤ 0 without "值".
inline Field Frc() { return {"edt_frk", {QStringLiteral("岩石单轴抗压强度值有错"), QStringLiteral("岩石单轴抗压强度有错")}}; }

// A layer column a refusal names by `words` (with its header).
inline Column C(int column, QStringList words = {}, const char* takesHuge = nullptr, QStringList plain = {}) {
  return {column, words, takesHuge, plain};
}

// How refusals name the layer columns.
inline const QStringList kSocket = {QStringLiteral("嵌岩")};
inline const QStringList kStrength = {QStringLiteral("单轴抗压强度"), QStringLiteral("frk")};
inline const QStringList kSoilThickness = {QStringLiteral("土厚"), QStringLiteral("li")};
inline const QStringList kSoilResistance = {QStringLiteral("土侧阻力"), QStringLiteral("qik")};

// A depth beyond the table of depth ratios is taken at the table's bound.
inline constexpr const char* kDepthAtBound = "a depth beyond the ratio table is taken at its bound";
// Levels: a pile top or water level above the ground is computed as given.
inline constexpr const char* kLevel = "a level above the ground is a level like any other; the table stays finite";
// Pile spacings: beyond the group's reach the factor is the single pile's, 1.
inline constexpr const char* kSpacing = "a spacing beyond the group's reach gives the group factor its cap, 1";
// The tip resistance in kPa over the section in m²: 1e308 over one below 1.79 m² is a double.
inline constexpr const char* kTipOverArea = "Ra = qpa·Ap/10^6 stays within a double over a section below 1.79 m²";
// qsik only caps the down-drag friction; a huge one caps nothing.
inline constexpr const char* kCap = "qsik only caps the down-drag friction point by point";

// The down-drag screen (surface load, levels, layer grid) and the side
// resistance screen (layer grid), as the main 计算 reads them.
inline Screen DowndragScreen() {
  return {"cbt_FmzlComputer", "lb_FMZxinxi",
          {{"cbe_Junbuhezai", {QStringLiteral("地面大面积荷载数据有错")}},
           {"edt_Dimianbiaogao", {QStringLiteral("地面标高数据有错")}},
           {"edt_Zhuangdingbiaogao", {QStringLiteral("桩顶标高数据有错")}, kLevel}},
          {{"Grid1_Fumozhulijisuan",
            {{2, {QStringLiteral("层底标高"), QStringLiteral("底标高")}},
             {3, {QStringLiteral("土重度"), QStringLiteral("γ")}},
             {4, {QStringLiteral("负摩阻力系数"), QStringLiteral("ξ")}},
             {5, {QStringLiteral("土侧阻力"), QStringLiteral("qsik")}, kCap}}}}};
}
// With down-drag on (options row `row` = 1), a sweep reads the down-drag screen.
inline SweepRead DowndragLoad(int row, const QString& prefix = {}) {
  return {row, QStringLiteral("1"), nullptr, {-1, {}}, "cbe_Junbuhezai", {QStringLiteral("地面大面积荷载数据有错")}, false, prefix};
}
// With side resistance on, a sweep reads the side-resistance screen's qsik (grid column `column`).
inline SweepRead SideResistanceCell(int row, int column, const QString& prefix = {}) {
  return {row, QStringLiteral("1"), "Grid1_Zhengmozhulijisuan", {column, {QStringLiteral("土侧阻力"), QStringLiteral("qsik")}},
          nullptr, {}, false, prefix};
}
inline SweepRead DowndragCell(int row) {
  return {row, QStringLiteral("1"), "Grid1_Fumozhulijisuan", {3, {QStringLiteral("土重度"), QStringLiteral("γ")}}};
}
inline Screen SideScreen(int first) {
  return {"cbt_ZmzlComputer", "lb_ZMZxinxi", {},
          {{"Grid1_Zhengmozhulijisuan",
            {{first, {QStringLiteral("土厚度"), QStringLiteral("li")}},
             {first + 1, {QStringLiteral("土侧阻力"), QStringLiteral("qsik")}}}}}};
}

inline const QList<Window>& Windows() {
  const QString depth = QStringLiteral("嵌岩深度数据有错");
  const QString negativeDepth = QStringLiteral("嵌岩深度不能为负值");
  const QString layerDepth = QStringLiteral("第1层岩石嵌岩深度<0");
  static const QList<Window> windows = {
      {"GBZJ1", Open<TKRV_FRM_GBZJ1>(), {F("cbe_dd"), Huge("cbe_hr", kDepthAtBound), F("edt_frk")}, {}, {0, 1, negativeDepth, "cbe_hr", 3, depth}},
      {"GBZJ1_1", Open<TKRV_FRM_GBZJ1_1>(), {F("cbe_dd"), Huge("cbe_hr", kDepthAtBound), F("edt_frk")}, {}, {0, 1, negativeDepth, "cbe_hr", 3, depth}, {},
       {DowndragLoad(5), DowndragCell(5)}},
      {"GBZJ1_1 downdrag", Open<TKRV_FRM_GBZJ1_1>({"+ckb_fumozhuli", "+ckb_zhengmozhuli"}), {}, {}, {},
       {DowndragScreen(), SideScreen(1)}},
      {"GBZJ2", Open<TKRV_FRM_GBZJ2>(), {F("cbe_dd"), Huge("cbe_hr", kDepthAtBound), F("edt_frk")}, {}, {0, 1, negativeDepth, "cbe_hr", 3, depth}},
      {"GBZJ3", Open<TKRV_FRM_GBZJ3>(), {F("cbe_dd")}, {{"StringGrid_GBZJ3", {C(1, kSocket), C(2, kStrength)}}}, {1, 6, layerDepth, nullptr, 8}},
      {"GBZJ3 ellipse", Open<TKRV_FRM_GBZJ3>({"cbb_jmlx=1"}), {F("cbe_dd"), F("cbe_tyzd")}},
      {"GBZJ3 manual", Open<TKRV_FRM_GBZJ3>({"cbb_chezhuxishu=0"}), {}, {{"StringGrid_GBZJ3", {C(3, {QStringLiteral("侧阻系数")}), C(4, {QStringLiteral("端阻系数")})}}}},
      {"GBZJ3 rectangle", Open<TKRV_FRM_GBZJ3>({"cbb_jmlx=2", "ckb_chaoguifan", "ckb_duanzhuzhejian"}), {Long(), Short(), F("cbe_duanzhuzhejian")}},
      {"GBJC1", Open<TKRV_FRM_GBJC1>(), {F("cbe_dd"), F("edt_frk"), Integrity("cbe_zhishu")}, {}, {1}},
      {"GBJC1 qpa", Open<TKRV_FRM_GBJC1>({"rdb_qpa", "cbe_jmlx=1"}), {F("cbe_dd"), F("cbe_tyzd"), Huge("edt_qpaSR", kTipOverArea)}},
      {"GBJC1 manual", Open<TKRV_FRM_GBJC1>({"rdb_rengongxishu", "cbe_jmlx=2"}), {Long(), Short(), F("edt_frk"), F("cbe_rengongxishu")}},
      {"GBKC1", Open<TKRV_FRM_GBKC1>(), {F("cbe_dd")}, {{"StringGrid_KC1", {C(1, kSocket)}}}, {1, 6, layerDepth}},
      {"GBKC1 ellipse", Open<TKRV_FRM_GBKC1>({"cbb_jmlx=1", "ckb_duanzhuxishu"}), {F("cbe_dd"), F("cbe_tyzd"), F("cbe_duanzhuxishu")}},
      {"GBKC1 rectangle", Open<TKRV_FRM_GBKC1>({"cbb_jmlx=2"}), {Long(), Short()}},
      {"GBZG94", Open<TKRV_FRM_GBZG94>(), {F("cbe_dd"), Huge("cbe_hr", kDepthAtBound), Frc()}, {}, {0, 1, negativeDepth, "cbe_hr", -1, depth}},
      {"GQJC1", Open<TKRV_FRM_GQJC1>(), {F("cbe_dd")}, {{"StringGrid_TC1", {C(1, kSoilThickness), C(2, kSoilResistance)}}, {"StringGrid_YC1", {C(1, kSocket), C(5, kStrength)}}},
       {1, 6, layerDepth}, {},
       // With the overburden considered, the sweep reads the soil grid.
       {{12, "1", "StringGrid_TC1", C(1, kSoilThickness), nullptr, {}, true},
        {12, "1", "StringGrid_TC1", C(2, kSoilResistance), nullptr, {}, true}}},
      {"GQJC1 ellipse", Open<TKRV_FRM_GQJC1>({"cbb_jmlx=1"}), {F("cbe_dd"), F("cbe_tyzd")}},
      {"GQJC1 rectangle", Open<TKRV_FRM_GQJC1>({"cbb_jmlx=2"}), {Long(), Short()}},
      {"TQJC1", Open<TKRV_FRM_TQJC1>(), {F("cbe_dd"), F("cbe_hr"), F("edt_frk")}, {}, {1, 6, depth, "cbe_hr"}},
      {"TQJC1 ellipse", Open<TKRV_FRM_TQJC1>({"cbb_jmlx=1"}), {F("cbe_dd"), F("cbe_tyzd"), F("cbe_hr")}},
      {"TQJC1 rectangle", Open<TKRV_FRM_TQJC1>({"cbb_jmlx=2"}), {Long(), F("cbe_hr"), F("edt_frk"), Short()}},
      {"GKZJ1", Open<TKRV_FRM_GKZJ1>(), {F("cbe_dd"), Plain(Huge("cbe_hr", kDepthAtBound), QStringLiteral("嵌岩深度小于1倍桩径")), Frc(), F("cbe_zhongfenghua"), F("cbe_Gamacr")}, {},
       {0, 1, negativeDepth, "cbe_hr", -1, depth}},
      {"CQZB1", Open<TKRV_FRM_CQZB1>(), {F("cbe_dd"), F("cbe_hr"), F("edt_frk"), F("cbe_czgyxs")}, {}, {1, 6, depth, "cbe_hr", 12},
       {}, {DowndragLoad(14), SideResistanceCell(15, 3)}},
      {"CQZB1 downdrag", Open<TKRV_FRM_CQZB1>({"+ckb_fumozhuli", "+ckb_zhengmozhuli"}), {}, {}, {},
       {DowndragScreen(), SideScreen(2)}},
      // A first size far beyond the second is refused by the c/d (b/a) limit on the second.
      {"CQZB1 craft", Open<TKRV_FRM_CQZB1>({"cbb_czgy=2"}), {F("edt_kesaitzxs")}},
      {"CQZB1 ellipse", Open<TKRV_FRM_CQZB1>({"cbb_jmlx=1", "rdb_jingyanxishufa", "ckb_djtjxs"}),
       {F("cbe_tyzd"), F("cbe_hr"), F("edt_frk"), F("cbe_czgyxs"), F("edt_djtjxs")}},
      {"CQZB1 rectangle", Open<TKRV_FRM_CQZB1>({"cbb_jmlx=2", "rdb_fuk"}), {F("cbe_hr"), F("edt_fuk"), F("cbe_czgyxs"), Short()}},
      {"CQZB2", Open<TKRV_FRM_CQZB2>(), {F("cbe_dd"), F("cbe_hr"), F("edt_frk"), F("cbe_czgyxs"), F("cbe_yswzcd")}, {},
       {1, 6, depth, "cbe_hr", 12}},
      {"CQZB2 downdrag", Open<TKRV_FRM_CQZB2>({"+ckb_fumozhuli", "+ckb_zhengmozhuli"}), {}, {}, {},
       {DowndragScreen(), SideScreen(2)}},
      {"CQZB2 rectangle", Open<TKRV_FRM_CQZB2>({"cbb_jmlx=2"}), {F("cbe_hr"), F("edt_frk"), F("cbe_yswzcd"), Short()}},
      {"CQZJ1", Open<TKRV_FRM_CQZJ1>(), {F("cbe_dd"), Huge("cbe_hr", kDepthAtBound), F("edt_frk")}, {}, {1, 6, depth, "cbe_hr", 10}},
      {"CQZJ1 ellipse", Open<TKRV_FRM_CQZJ1>({"cbb_jmlx=1", "rdb_fuk"}), {Huge("cbe_hr", kDepthAtBound), F("edt_fuk"), F("cbe_tyzd")}},
      {"CQZJ1 rectangle", Open<TKRV_FRM_CQZJ1>({"cbb_jmlx=2"}), {Huge("cbe_hr", kDepthAtBound), F("edt_frk"), Short()}},
      // Its screens' inputs are named under the screen's name, as all their refusals.
      {"CQZJ2", Open<TKRV_FRM_CQZJ2>(), {F("cbe_dd"), Huge("cbe_hr", kDepthAtBound), F("edt_frk")}, {}, {1, 6, depth, "cbe_hr", 10}, {},
       {DowndragLoad(12, QStringLiteral("负摩阻力：")), SideResistanceCell(13, 2, QStringLiteral("土侧阻力："))}},
      {"CQZJ2 downdrag", Open<TKRV_FRM_CQZJ2>({"+ckb_fumozhuli", "+ckb_zhengmozhuli"}), {}, {}, {},
       {DowndragScreen(), SideScreen(1)}},
      {"CQZJ2 rectangle", Open<TKRV_FRM_CQZJ2>({"cbb_jmlx=2"}), {Huge("cbe_hr", kDepthAtBound), F("edt_frk"), Short()}},
      {"CQJC1", Open<TKRV_FRM_CQJC1>(), {F("cbe_dd"), Huge("cbe_hr", kDepthAtBound), F("edt_frk")}},
      {"CQJC1 rectangle", Open<TKRV_FRM_CQJC1>({"rdb_fuk", "cbb_jmlx=2"}), {Huge("cbe_hr", kDepthAtBound), F("edt_fuk"), Short()}},
      {"GZJC1", Open<TKRV_FRM_GZJC1>(), {F("cbe_dd"), Huge("cbe_hr", kDepthAtBound), F("edt_frk")}},
      {"GDJC1", Open<TKRV_FRM_GDJC1>(), {F("cbe_dd"), F("cbe_zhuanchongkong")}, {{"StringGrid_QB2", {C(1, kSocket), C(5, kStrength, nullptr, {QStringLiteral("岩石单轴抗压强度值错")})}}},
       {1, 6, layerDepth}},
      {"GDJC1 rectangle", Open<TKRV_FRM_GDJC1>({"cbb_jmlx=2"}), {Long(), Short()}},
      {"GZZJ1", Open<TKRV_FRM_GZZJ1>(), {F("cbe_dd"), Huge("cbe_hr", kDepthAtBound), F("edt_frk"), F("cbe_yswzcd")}, {}, {1, 6, depth, "cbe_hr", 11}},
      {"GZZJ1 rectangle", Open<TKRV_FRM_GZZJ1>({"cbb_jmlx=2"}), {Long(), Short(), Huge("cbe_hr", kDepthAtBound)}},
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), {F("cbe_dd")}, {{"StringGrid_QB2", {C(1, kSocket), C(5, kStrength, nullptr, {QStringLiteral("极软岩不适用")})}}},
       {1, 6, layerDepth}},
      {"GZZJ2 ellipse", Open<TKRV_FRM_GZZJ2>({"cbb_jmlx=1"}), {F("cbe_dd"), F("cbe_tyzd")}},
      {"GZZJ2 rectangle", Open<TKRV_FRM_GZZJ2>({"cbb_jmlx=2"}), {Long(), Short()}},
      {"GZZJ3", Open<TKRV_FRM_GZZJ3>(), {F("cbe_dd"), Huge("cbe_hr", kDepthAtBound), F("edt_frk"), F("cbe_yswzcd")}, {}, {1, 6, depth, "cbe_hr", 11}},
      {"GZZJ3 ellipse", Open<TKRV_FRM_GZZJ3>({"cbb_jmlx=1"}), {F("cbe_dd"), F("cbe_tyzd"), Huge("cbe_hr", kDepthAtBound)}},
      // The friction windows' sweeps are worked on their signed load rows.
      {"FMZL1", Open<TKRV_FRM_FMZL1>(), {F("cbe_dd"), F("cbe_Junbuhezai"), F("edt_Dimianbiaogao"), Huge("edt_Zhuangdingbiaogao", kLevel)}, {}, {6}},
      {"FMZL1 rectangle", Open<TKRV_FRM_FMZL1>({"cbb_jmlx=2"}), {Long(), Short()}},
      {"FMZL1 water", Open<TKRV_FRM_FMZL1>({"ckb_Dixiashuiwei"}), {Huge("cbe_Dixiashuiwei", kLevel)}},
      {"FMZL2", Open<TKRV_FRM_FMZL2>(), {F("cbe_dd"), F("cbe_Junbuhezai"), F("edt_Dimianbiaogao"), Huge("edt_Zhuangdingbiaogao", kLevel)}, {}, {6}},
      {"FMZL2 ellipse", Open<TKRV_FRM_FMZL2>({"cbb_jmlx=1"}), {F("cbe_dd"), F("cbe_tyzd")}},
      {"FMZL2 water ratio", Open<TKRV_FRM_FMZL2>({"ckb_Dixiashuiwei", "ckb_zhongxingdianshendubi"}),
       {Huge("cbe_Dixiashuiwei", kLevel), F("cbe_zhongxingdianshendubi")}},
      {"FMZL3", Open<TKRV_FRM_FMZL3>(),
       {F("cbe_dd"), F("cbe_Junbuhezai"), F("edt_Dimianbiaogao"), Huge("edt_Zhuangdingbiaogao", kLevel), Huge("cbe_sax", kSpacing), Huge("cbe_say", kSpacing)}, {}, {4}},
      {"FMZL3 rectangle", Open<TKRV_FRM_FMZL3>({"cbb_jmlx=2"}), {Long(), Short()}},
      {"FMZL3 water ratio", Open<TKRV_FRM_FMZL3>({"ckb_Dixiashuiwei", "ckb_zhongxingdianshendubi"}),
       {Huge("cbe_Dixiashuiwei", kLevel), F("cbe_zhongxingdianshendubi")}},
  };
  return windows;
}

// The first row of each window class ("GBZJ3", not its "GBZJ3 ellipse" variants).
inline QList<Window> EachWindowOnce() {
  QList<Window> once;
  QSet<QString> seen;
  for (const Window& row : Windows()) {
    const QString name = QString::fromLatin1(row.name).section(QLatin1Char(' '), 0, 0);
    if (!seen.contains(name)) once << row;
    seen.insert(name);
  }
  return once;
}

}  // namespace conformance
