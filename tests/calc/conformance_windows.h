#pragma once

// Every calculator window, as the conformance tests walk it: how to open it
// (in a state whose inputs compute), the numeric fields that state reads, the
// number columns of its layer tables and the options rows its sweep reads. A
// new window joins with one row.

#include <QAbstractButton>
#include <QComboBox>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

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

struct LayerTable {
  const char* grid;
  QList<int> columns;  // number cells the calculation reads
};

// The options rows the sweep test works on; a window without a sweep (or a
// second state of one) leaves rangeRow at -1.
struct SweepRows {
  int rangeRow = -1;                 // a real range row: made huge, then unreadable
  int depthRow = -1;                 // the socket-depth row (millimetres or "1.0d")
  QString negativeDepth = {};        // the main layer's message for a negative depth
  const char* depthField = nullptr;  // the main layer's depth input, where it has one
  int gradeRow = -1;                 // the concrete-grade row
};

struct Window {
  const char* name;
  std::function<std::unique_ptr<korvane::CalculatorWindow>()> open;
  QStringList fields;
  QList<LayerTable> layers = {};
  SweepRows sweep = {};
};

// Test names show the window's name, not the record's bytes.
inline void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

// Opens W and clicks the named check or radio buttons first; "box=i" selects
// item i of a list box (a section kind).
template <class W>
std::function<std::unique_ptr<korvane::CalculatorWindow>()> Open(QStringList buttons = {}) {
  return [buttons] {
    auto w = std::make_unique<W>();
    for (const QString& b : buttons) {
      if (const QStringList box = b.split(QLatin1Char('=')); box.size() == 2) {
        w->template findChild<QComboBox*>(box[0])->setCurrentIndex(box[1].toInt());
      } else {
        w->template findChild<QAbstractButton*>(b)->click();
      }
    }
    return std::unique_ptr<korvane::CalculatorWindow>(std::move(w));
  };
}

inline const QList<Window>& Windows() {
  const QString depth = QStringLiteral("嵌岩深度数据有错");
  const QString layerDepth = QStringLiteral("第1层岩石嵌岩深度<0");
  static const QList<Window> windows = {
      {"GBZJ1", Open<TKRV_FRM_GBZJ1>(), {"cbe_dd", "cbe_hr", "edt_frk"}, {}, {0, 1, depth, "cbe_hr", 3}},
      {"GBZJ1_1", Open<TKRV_FRM_GBZJ1_1>(), {"cbe_dd", "cbe_hr", "edt_frk"}, {}, {0, 1, depth, "cbe_hr", 3}},
      {"GBZJ2", Open<TKRV_FRM_GBZJ2>(), {"cbe_dd", "cbe_hr", "edt_frk"}, {}, {0, 1, depth, "cbe_hr", 3}},
      {"GBZJ3", Open<TKRV_FRM_GBZJ3>(), {"cbe_dd"}, {{"StringGrid_GBZJ3", {1, 2}}}, {1, 6, layerDepth, nullptr, 8}},
      {"GBZJ3 ellipse", Open<TKRV_FRM_GBZJ3>({"cbb_jmlx=1"}), {"cbe_dd", "cbe_tyzd"}},
      {"GBZJ3 rectangle", Open<TKRV_FRM_GBZJ3>({"cbb_jmlx=2", "ckb_chaoguifan", "ckb_duanzhuzhejian"}), {"cbe_dd", "cbe_tyzd", "cbe_duanzhuzhejian"}},
      {"GBJC1", Open<TKRV_FRM_GBJC1>(), {"cbe_dd", "edt_frk", "cbe_zhishu"}, {}, {1}},
      {"GBJC1 qpa", Open<TKRV_FRM_GBJC1>({"rdb_qpa", "cbe_jmlx=1"}), {"cbe_dd", "cbe_tyzd", "edt_qpaSR"}},
      {"GBJC1 manual", Open<TKRV_FRM_GBJC1>({"rdb_rengongxishu", "cbe_jmlx=2"}), {"cbe_dd", "cbe_tyzd", "edt_frk", "cbe_rengongxishu"}},
      {"GBKC1", Open<TKRV_FRM_GBKC1>(), {"cbe_dd"}, {{"StringGrid_KC1", {1}}}, {1, 6, layerDepth}},
      {"GBKC1 ellipse", Open<TKRV_FRM_GBKC1>({"cbb_jmlx=1", "ckb_duanzhuxishu"}), {"cbe_dd", "cbe_tyzd", "cbe_duanzhuxishu"}},
      {"GBKC1 rectangle", Open<TKRV_FRM_GBKC1>({"cbb_jmlx=2"}), {"cbe_dd", "cbe_tyzd"}},
      {"GBZG94", Open<TKRV_FRM_GBZG94>(), {"cbe_dd", "cbe_hr", "edt_frk"}, {}, {0, 1, depth, "cbe_hr"}},
      {"GQJC1", Open<TKRV_FRM_GQJC1>(), {"cbe_dd"}, {{"StringGrid_TC1", {1, 2}}, {"StringGrid_YC1", {1, 5}}},
       {1, 6, layerDepth}},
      {"GQJC1 ellipse", Open<TKRV_FRM_GQJC1>({"cbb_jmlx=1"}), {"cbe_dd", "cbe_tyzd"}},
      {"GQJC1 rectangle", Open<TKRV_FRM_GQJC1>({"cbb_jmlx=2"}), {"cbe_dd", "cbe_tyzd"}},
      {"TQJC1", Open<TKRV_FRM_TQJC1>(), {"cbe_dd", "cbe_hr", "edt_frk"}, {}, {1, 6, depth, "cbe_hr"}},
      {"TQJC1 ellipse", Open<TKRV_FRM_TQJC1>({"cbb_jmlx=1"}), {"cbe_dd", "cbe_tyzd", "cbe_hr"}},
      {"TQJC1 rectangle", Open<TKRV_FRM_TQJC1>({"cbb_jmlx=2"}), {"cbe_dd", "cbe_hr", "edt_frk", "cbe_tyzd"}},
      {"GKZJ1", Open<TKRV_FRM_GKZJ1>(), {"cbe_dd", "cbe_hr", "edt_frk", "cbe_zhongfenghua", "cbe_Gamacr"}, {},
       {0, 1, depth, "cbe_hr"}},
      {"CQZB1", Open<TKRV_FRM_CQZB1>(), {"cbe_dd", "cbe_hr", "edt_frk", "cbe_czgyxs"}, {}, {1, 6, depth, "cbe_hr", 12}},
      // A first size far beyond the second is refused by the c/d (b/a) limit on the second.
      {"CQZB1 craft", Open<TKRV_FRM_CQZB1>({"cbb_czgy=2"}), {"edt_kesaitzxs"}},
      {"CQZB1 ellipse", Open<TKRV_FRM_CQZB1>({"cbb_jmlx=1", "rdb_jingyanxishufa", "ckb_djtjxs"}),
       {"cbe_tyzd", "cbe_hr", "edt_frk", "cbe_czgyxs", "edt_djtjxs"}},
      {"CQZB1 rectangle", Open<TKRV_FRM_CQZB1>({"cbb_jmlx=2", "rdb_fuk"}), {"cbe_hr", "edt_fuk", "cbe_czgyxs", "cbe_tyzd"}},
      {"CQZB2", Open<TKRV_FRM_CQZB2>(), {"cbe_dd", "cbe_hr", "edt_frk", "cbe_czgyxs", "cbe_yswzcd"}, {},
       {1, 6, depth, "cbe_hr", 12}},
      {"CQZB2 rectangle", Open<TKRV_FRM_CQZB2>({"cbb_jmlx=2"}), {"cbe_hr", "edt_frk", "cbe_yswzcd", "cbe_tyzd"}},
      {"CQZJ1", Open<TKRV_FRM_CQZJ1>(), {"cbe_dd", "cbe_hr", "edt_frk"}, {}, {1, 6, depth, "cbe_hr", 10}},
      {"CQZJ1 ellipse", Open<TKRV_FRM_CQZJ1>({"cbb_jmlx=1", "rdb_fuk"}), {"cbe_hr", "edt_fuk", "cbe_tyzd"}},
      {"CQZJ1 rectangle", Open<TKRV_FRM_CQZJ1>({"cbb_jmlx=2"}), {"cbe_hr", "edt_frk", "cbe_tyzd"}},
      {"CQZJ2", Open<TKRV_FRM_CQZJ2>(), {"cbe_dd", "cbe_hr", "edt_frk"}, {}, {1, 6, depth, "cbe_hr", 10}},
      {"CQZJ2 rectangle", Open<TKRV_FRM_CQZJ2>({"cbb_jmlx=2"}), {"cbe_hr", "edt_frk", "cbe_tyzd"}},
      {"CQJC1", Open<TKRV_FRM_CQJC1>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"CQJC1 rectangle", Open<TKRV_FRM_CQJC1>({"rdb_fuk", "cbb_jmlx=2"}), {"cbe_hr", "edt_fuk", "cbe_tyzd"}},
      {"GZJC1", Open<TKRV_FRM_GZJC1>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"GDJC1", Open<TKRV_FRM_GDJC1>(), {"cbe_dd", "cbe_zhuanchongkong"}, {{"StringGrid_QB2", {1, 5}}}, {1, 6, layerDepth}},
      {"GDJC1 rectangle", Open<TKRV_FRM_GDJC1>({"cbb_jmlx=2"}), {"cbe_dd", "cbe_tyzd"}},
      {"GZZJ1", Open<TKRV_FRM_GZZJ1>(), {"cbe_dd", "cbe_hr", "edt_frk", "cbe_yswzcd"}, {}, {1, 6, depth, "cbe_hr", 11}},
      {"GZZJ1 rectangle", Open<TKRV_FRM_GZZJ1>({"cbb_jmlx=2"}), {"cbe_dd", "cbe_tyzd", "cbe_hr"}},
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), {"cbe_dd"}, {{"StringGrid_QB2", {1, 5}}}, {1, 6, layerDepth}},
      {"GZZJ2 ellipse", Open<TKRV_FRM_GZZJ2>({"cbb_jmlx=1"}), {"cbe_dd", "cbe_tyzd"}},
      {"GZZJ2 rectangle", Open<TKRV_FRM_GZZJ2>({"cbb_jmlx=2"}), {"cbe_dd", "cbe_tyzd"}},
      {"GZZJ3", Open<TKRV_FRM_GZZJ3>(), {"cbe_dd", "cbe_hr", "edt_frk", "cbe_yswzcd"}, {}, {1, 6, depth, "cbe_hr", 11}},
      {"GZZJ3 ellipse", Open<TKRV_FRM_GZZJ3>({"cbb_jmlx=1"}), {"cbe_dd", "cbe_tyzd", "cbe_hr"}},
      // The friction windows' sweeps are worked on their signed load rows.
      {"FMZL1", Open<TKRV_FRM_FMZL1>(), {"cbe_dd", "cbe_Junbuhezai", "edt_Dimianbiaogao", "edt_Zhuangdingbiaogao"}, {}, {6}},
      {"FMZL1 rectangle", Open<TKRV_FRM_FMZL1>({"cbb_jmlx=2"}), {"cbe_dd", "cbe_tyzd"}},
      {"FMZL1 water", Open<TKRV_FRM_FMZL1>({"ckb_Dixiashuiwei"}), {"cbe_Dixiashuiwei"}},
      {"FMZL2", Open<TKRV_FRM_FMZL2>(), {"cbe_dd", "cbe_Junbuhezai", "edt_Dimianbiaogao", "edt_Zhuangdingbiaogao"}, {}, {6}},
      {"FMZL2 ellipse", Open<TKRV_FRM_FMZL2>({"cbb_jmlx=1"}), {"cbe_dd", "cbe_tyzd"}},
      {"FMZL2 water ratio", Open<TKRV_FRM_FMZL2>({"ckb_Dixiashuiwei", "ckb_zhongxingdianshendubi"}),
       {"cbe_Dixiashuiwei", "cbe_zhongxingdianshendubi"}},
      {"FMZL3", Open<TKRV_FRM_FMZL3>(),
       {"cbe_dd", "cbe_Junbuhezai", "edt_Dimianbiaogao", "edt_Zhuangdingbiaogao", "cbe_sax", "cbe_say"}, {}, {4}},
      {"FMZL3 rectangle", Open<TKRV_FRM_FMZL3>({"cbb_jmlx=2"}), {"cbe_dd", "cbe_tyzd"}},
      {"FMZL3 water ratio", Open<TKRV_FRM_FMZL3>({"ckb_Dixiashuiwei", "ckb_zhongxingdianshendubi"}),
       {"cbe_Dixiashuiwei", "cbe_zhongxingdianshendubi"}},
  };
  return windows;
}

}  // namespace conformance
