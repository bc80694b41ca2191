/*
 * Reads and writes the group window's input file by switching on the group line in the names and
 * leaving the work to the shared FormatInputFile and ParseInputFile.
 */
#include "friction/group_input_file.h"

namespace korvane::friction {

namespace {

InputFileNames withGroupLine(InputFileNames names) {
  names.groupLine = true;
  return names;
}

}  // namespace

std::variant<QStringList, QString> FormatGroupInputFile(const InputFileData& data, const GroupLineData& group,
                                                        const InputFileNames& names, const QString& time) {
  InputFileData withGroup = data;
  withGroup.group = group;
  return FormatInputFile(withGroup, withGroupLine(names), time);
}

// A parse error is handed on unchanged. On success the group line is found both in data.group and
// in group.
std::variant<GroupInputFile, InputFileError> ParseGroupInputFile(const QStringList& lines, const InputFileNames& names,
                                                                 Section current) {
  auto parsed = ParseInputFile(lines, withGroupLine(names), current);
  if (auto* e = std::get_if<InputFileError>(&parsed)) return *e;
  const InputFileData& data = std::get<InputFileData>(parsed);
  return GroupInputFile{data, data.group};
}

}  // namespace korvane::friction
