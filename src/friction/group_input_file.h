#pragma once

// The group window's input data file: the friction windows' file with the
// neutral-point line, headed "**群桩参数**" and carrying one more pair of
// lines after the pile line: the pile's category and the two spacings.

#include "friction/input_file.h"

namespace korvane::friction {

struct GroupInputFile {
  InputFileData data;
  GroupLineData group;
};

// `names` must ask for the neutral-point line; the group's lines are added.
std::variant<QStringList, QString> FormatGroupInputFile(const InputFileData& data, const GroupLineData& group,
                                                        const InputFileNames& names, const QString& time);
std::variant<GroupInputFile, InputFileError> ParseGroupInputFile(const QStringList& lines, const InputFileNames& names,
                                                                 Section current = Section::Round);

}  // namespace korvane::friction
