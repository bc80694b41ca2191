#pragma once

// The optimisation rows of every calculator window with a sweep: how to open
// the window and which options rows the conformance test works on. A new
// window joins with one row.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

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
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/port_window.h"
#include "calc/transport/railway_window.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"

struct SweepRowsOfWindow {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> open;
  int rangeRow;              // a real range row: made huge, then unreadable
  int depthRow = -1;         // the socket-depth row (millimetres or "1.0d"), -1 without one
  QString negativeDepth;     // the main layer's message for a negative depth
  const char* depthField = nullptr;  // the main layer's depth input, where it has one
  int gradeRow = -1;         // the concrete-grade row, -1 without one
};

template <class W>
std::function<std::unique_ptr<QWidget>()> Opener() {
  return [] { return std::make_unique<W>(); };
}

inline std::vector<SweepRowsOfWindow> SweepConformanceRows() {
  const QString depth = QStringLiteral("嵌岩深度数据有错");
  const QString layerDepth = QStringLiteral("第1层岩石嵌岩深度<0");
  return {
      {"GBZJ1", Opener<TKRV_FRM_GBZJ1>(), 0, 1, depth, "cbe_hr", 3},
      {"GBZJ1_1", Opener<TKRV_FRM_GBZJ1_1>(), 0, 1, depth, "cbe_hr", 3},
      {"GBZJ2", Opener<TKRV_FRM_GBZJ2>(), 0, 1, depth, "cbe_hr", 3},
      {"GBZJ3", Opener<TKRV_FRM_GBZJ3>(), 1, 6, layerDepth, nullptr, 8},
      {"GBZG94", Opener<TKRV_FRM_GBZG94>(), 0, 1, depth, "cbe_hr"},
      {"GBKC1", Opener<TKRV_FRM_GBKC1>(), 1, 6, layerDepth},
      {"GBJC1", Opener<TKRV_FRM_GBJC1>(), 1, -1, {}},
      {"CQZJ1", Opener<TKRV_FRM_CQZJ1>(), 1, 6, depth, "cbe_hr", 10},
      {"CQZJ2", Opener<TKRV_FRM_CQZJ2>(), 1, 6, depth, "cbe_hr", 10},
      {"CQZB1", Opener<TKRV_FRM_CQZB1>(), 1, 6, depth, "cbe_hr", 12},
      {"CQZB2", Opener<TKRV_FRM_CQZB2>(), 1, 6, depth, "cbe_hr", 12},
      {"GZZJ1", Opener<TKRV_FRM_GZZJ1>(), 1, 6, depth, "cbe_hr", 11},
      {"GZZJ2", Opener<TKRV_FRM_GZZJ2>(), 1, 6, layerDepth},
      {"GZZJ3", Opener<TKRV_FRM_GZZJ3>(), 1, 6, depth, "cbe_hr", 11},
      {"GDJC1", Opener<TKRV_FRM_GDJC1>(), 1, 6, layerDepth},
      {"GQJC1", Opener<TKRV_FRM_GQJC1>(), 1, 6, layerDepth},
      {"GKZJ1", Opener<TKRV_FRM_GKZJ1>(), 0, 1, depth, "cbe_hr"},
      {"TQJC1", Opener<TKRV_FRM_TQJC1>(), 1, 6, depth, "cbe_hr"},
      // The friction windows' signed load rows.
      {"FMZL1", Opener<TKRV_FRM_FMZL1>(), 6, -1, {}},
      {"FMZL2", Opener<TKRV_FRM_FMZL2>(), 6, -1, {}},
      {"FMZL3", Opener<TKRV_FRM_FMZL3>(), 4, -1, {}},
  };
}
