#pragma once

// Every calculator window, as the conformance test walks it: how to open it
// (in a state whose inputs compute), the numeric fields that state reads, and
// the number columns of its layer tables. A new window joins with one row.

#include <QAbstractButton>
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

struct Window {
  const char* name;
  std::function<std::unique_ptr<korvane::CalculatorWindow>()> open;
  QStringList fields;
  QList<LayerTable> layers = {};
};

// Test names show the window's name, not the record's bytes.
inline void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

// Opens W and clicks the named check or radio buttons first.
template <class W>
std::function<std::unique_ptr<korvane::CalculatorWindow>()> Open(QStringList buttons = {}) {
  return [buttons] {
    auto w = std::make_unique<W>();
    for (const QString& b : buttons) w->template findChild<QAbstractButton*>(b)->click();
    return std::unique_ptr<korvane::CalculatorWindow>(std::move(w));
  };
}

inline const QList<Window>& Windows() {
  static const QList<Window> windows = {
      {"GBZJ1", Open<TKRV_FRM_GBZJ1>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"GBZJ1_1", Open<TKRV_FRM_GBZJ1_1>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"GBZJ2", Open<TKRV_FRM_GBZJ2>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"GBZJ3", Open<TKRV_FRM_GBZJ3>(), {"cbe_dd"}, {{"StringGrid_GBZJ3", {1, 2}}}},
      {"GBJC1", Open<TKRV_FRM_GBJC1>(), {"cbe_dd", "edt_frk"}},
      {"GBJC1 qpa", Open<TKRV_FRM_GBJC1>({"rdb_qpa"}), {"cbe_dd", "edt_qpaSR"}},
      {"GBJC1 manual", Open<TKRV_FRM_GBJC1>({"rdb_rengongxishu"}), {"edt_frk", "cbe_rengongxishu"}},
      {"GBKC1", Open<TKRV_FRM_GBKC1>(), {"cbe_dd"}, {{"StringGrid_KC1", {1}}}},
      {"GBZG94", Open<TKRV_FRM_GBZG94>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"GQJC1", Open<TKRV_FRM_GQJC1>(), {"cbe_dd"}, {{"StringGrid_TC1", {1, 2}}, {"StringGrid_YC1", {1, 5}}}},
      {"TQJC1", Open<TKRV_FRM_TQJC1>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"GKZJ1", Open<TKRV_FRM_GKZJ1>(), {"cbe_dd", "cbe_hr", "edt_frk", "cbe_Gamacr"}},
      {"CQZB1", Open<TKRV_FRM_CQZB1>(), {"cbe_dd", "edt_frk"}},
      {"CQZB2", Open<TKRV_FRM_CQZB2>(), {"cbe_dd", "edt_frk", "cbe_yswzcd"}},
      {"CQZJ1", Open<TKRV_FRM_CQZJ1>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"CQZJ2", Open<TKRV_FRM_CQZJ2>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"CQJC1", Open<TKRV_FRM_CQJC1>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"GZJC1", Open<TKRV_FRM_GZJC1>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"GDJC1", Open<TKRV_FRM_GDJC1>(), {"cbe_dd"}, {{"StringGrid_QB2", {1, 5}}}},
      {"GZZJ1", Open<TKRV_FRM_GZZJ1>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), {"cbe_dd"}, {{"StringGrid_QB2", {1, 5}}}},
      {"GZZJ3", Open<TKRV_FRM_GZZJ3>(), {"cbe_dd", "cbe_hr", "edt_frk"}},
      {"FMZL1", Open<TKRV_FRM_FMZL1>(), {"cbe_dd", "cbe_Junbuhezai"}},
      {"FMZL2", Open<TKRV_FRM_FMZL2>(), {"cbe_dd", "cbe_Junbuhezai"}},
      {"FMZL3", Open<TKRV_FRM_FMZL3>(), {"cbe_dd", "cbe_Junbuhezai"}},
  };
  return windows;
}

}  // namespace conformance
