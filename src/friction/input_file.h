#pragma once

// The input data file of the negative skin friction windows: a fixed-width
// text of the inputs (pile, soil, one row per layer) that a window exports
// and imports again. Each window writes its own program and module names and
// accepts only files that carry them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "friction/friction_engine.h"

namespace korvane::friction {

struct InputFileNames {
  QString title;    // "单桩负摩阻力计算输入数据"
  QString program;  // "单桩负摩阻力计算"
  QString version;  // "V1.3_20231228"
  QString module;   // "人工指定中性点"
  // The window that finds the neutral point from the bearing stratum writes
  // its stratum, switch and ratio on lines 15 and 16; the layers follow.
  bool neutralLine = false;
  // The group's file: the pile block headed "**群桩参数**" and, after the
  // pile line, the category and the two spacings; every later line moves
  // down two.
  bool groupLine = false;
};

// The neutral-point line: the stratum's item text, the manual-ratio switch
// and the ratio, as their controls show them.
struct NeutralLineData {
  QString stratum;
  QString manual;  // "1" ticked, "0" not; another text leaves the switch
  QString ratio;
};

// The group's line, as its controls show it.
struct GroupLineData {
  QString category;  // "外围桩", "内部桩"; another text leaves the box
  QString sax, say;
};

// The inputs exactly as their controls show them.
struct InputFileData {
  QString section;     // item text: "圆桩", "椭圆桩", "矩形桩"
  QString d, c;
  QString layerCount;  // "1" … "20"
  QString p, eg, ep;
  bool water = false;
  QString ew;
  QList<LayerCells> layers;
  NeutralLineData neutral;  // written and read only with InputFileNames::neutralLine
  GroupLineData group;      // written and read only with InputFileNames::groupLine
};

// The lines of the file (without line ends), or the message naming the
// first field the import would refuse: one too wide for its column (the
// import reads by column, so every later field would shift), a number the
// calculation cannot read or refuses, a text the file cannot hold. Numbers
// are written trimmed and with "." whatever the locale, so that the file
// reads the same everywhere.
std::variant<QStringList, QString> FormatInputFile(const InputFileData& data, const InputFileNames& names,
                                                   const QString& time);

// What the import refuses: the dialog's text, and the 1-based line.
struct InputFileError {
  int line = 0;
  QString message;
};

// The file's bytes as lines, refused whole when it is larger than 64 KiB,
// does not decode in the system's code page or holds control characters.
inline constexpr qsizetype kMaxInputFileBytes = 64 * 1024;
std::variant<QStringList, InputFileError> DecodeInputFile(const QByteArray& bytes);

// Reads the whole file's lines before anything is applied, and checks every
// field as the calculation would read it. `current` is the window's section,
// which a section text naming none of the three leaves in place.
std::variant<InputFileData, InputFileError> ParseInputFile(const QStringList& lines, const InputFileNames& names,
                                                           Section current = Section::Round);

}  // namespace korvane::friction
