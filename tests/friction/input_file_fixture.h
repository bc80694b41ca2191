#pragma once

// The inputs of a friction window's defaults as its input file carries them,
// and the group window's names and line, for the file tests.

#include "friction/input_file.h"

namespace korvane::friction::test {

inline const InputFileNames kGroupNames{QStringLiteral("群桩负摩阻力计算输入数据"), QStringLiteral("群桩负摩阻力计算"),
                                        QStringLiteral("V1.3_20231228"), QStringLiteral("规范算法"), true};
inline const GroupLineData kGroupLine{QStringLiteral("外围桩"), QStringLiteral("3.0d"), QStringLiteral("3.0d")};

inline InputFileData Defaults() {
  InputFileData d;
  d.section = QStringLiteral("圆桩");
  d.d = QStringLiteral("1000");
  d.c = QStringLiteral("0");
  d.layerCount = QStringLiteral("3");
  d.p = QStringLiteral("10.00");
  d.eg = QStringLiteral("-0.300");
  d.ep = QStringLiteral("-1.500");
  d.ew = QStringLiteral("-5.000");
  d.layers = {
      {"1", "新近填土", "-6.000", "17.50", "0.20", "25.00", "11.00"},
      {"2", "粉质黏土", "-10.000", "18.50", "0.22", "35.00", "12.00"},
      {"3", "淤泥质黏土", "-15.000", "17.80", "0.25", "55.00", "11.50"},
  };
  d.neutral = {QStringLiteral("基岩"), QStringLiteral("0"), QStringLiteral("1.0")};
  return d;
}

}  // namespace korvane::friction::test
