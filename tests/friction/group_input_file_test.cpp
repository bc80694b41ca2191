/*
 * Checks the text form of the group window's inputs in both directions. FormatGroupInputFile turns
 * shared sample data into lines, which are compared with a stored file and then handed to
 * ParseGroupInputFile. Both calls return a variant, so the alternative it holds tells success from
 * refusal. The refusal cases start from a good export and spoil one place in it.
 */
#include "friction/group_input_file.h"
#include "friction/input_file_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace korvane::friction;

namespace {

const InputFileNames& kNames = test::kGroupNames;
const GroupLineData& kGroup = test::kGroupLine;

QStringList fixture() {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/friction/group_input.txt"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  // The file has to end with a newline: split() then leaves an empty last piece, which goes here.
  // Without that newline a real line would be dropped.
  lines.removeLast();
  return lines;
}

// The group window's defaults.
InputFileData defaults() { return test::Defaults(); }

}  // namespace

// 24 + m lines: the defaults against the file laid out from the format by
// hand, then read back whole.
TEST(GroupInputFile, DefaultsWrittenAndReadBack) {
  const auto formatted = FormatGroupInputFile(defaults(), kGroup, kNames, QStringLiteral("T"));
  ASSERT_TRUE(std::holds_alternative<QStringList>(formatted));
  const QStringList lines = std::get<QStringList>(formatted);
  ASSERT_EQ(lines.size(), 24 + 3);
  // Stops at 25 lines because the next one carries the time passed in, which is checked
  // separately.
  EXPECT_EQ(lines.mid(0, 25), fixture());
  EXPECT_EQ(lines[25], "导出时间：T");
  EXPECT_TRUE(lines[26].isEmpty());

  const auto parsed = ParseGroupInputFile(lines, kNames);
  // Must be an ASSERT, since std::get throws on the wrong alternative.
  ASSERT_TRUE(std::holds_alternative<GroupInputFile>(parsed));
  const GroupInputFile& f = std::get<GroupInputFile>(parsed);
  EXPECT_EQ(f.group.category, "外围桩");
  EXPECT_EQ(f.group.sax, "3.0d");
  EXPECT_EQ(f.group.say, "3.0d");
  EXPECT_EQ(f.data.section, "圆桩");
  // Values are compared as text, so trailing zeros such as in 10.00 must survive the round trip.
  EXPECT_EQ(f.data.p, "10.00");
  EXPECT_EQ(f.data.ep, "-1.500");
  EXPECT_EQ(f.data.neutral.stratum, "基岩");
  EXPECT_EQ(f.data.neutral.ratio, "1.0");
  ASSERT_EQ(f.data.layers.size(), 3);
  EXPECT_EQ(f.data.layers[2].name, "淤泥质黏土");
  EXPECT_EQ(f.data.layers[2].buoyant, "11.50");
}

// The import refuses the whole file, naming the line, before any control
// changes.
TEST(GroupInputFile, RefusalsNameTheLine) {
  const QStringList good = std::get<QStringList>(FormatGroupInputFile(defaults(), kGroup, kNames, QStringLiteral("T")));
  // Takes a line number counted from 1, as the messages do, and edits a copy, so cases can't
  // affect each other.
  auto with = [&](int line, const QString& text) {
    QStringList l = good;
    l[line - 1] = text;
    return l;
  };
  // The count fills the first ten characters. Each replacement is also ten wide, which keeps the
  // rest of the line in its columns.
  const QString count16 = good[15].mid(10);
  struct Case {
    const char* what;
    QStringList lines;
    int line;
    const char* message;
  } cases[] = {
      {"program", with(4, QStringLiteral("单桩负摩阻力计算    ")), 4, "数据不匹配，这是“单桩负摩阻力计算”程序数据。"},
      {"module", with(8, QStringLiteral("自动确定中性点      ")), 8, "数据不匹配，这是“自动确定中性点”模块数据。"},
      {"count text", with(16, QStringLiteral("         x") + count16), 16, "第16行数据有错，导入中止。"},
      {"count 0", with(16, QStringLiteral("         0") + count16), 16, "第16行数据有错，导入中止。"},
      {"count 21", with(16, QStringLiteral("        21") + count16), 16, "第16行数据有错，导入中止。"},
      {"spacing runs into the next", with(13, QStringLiteral("    外围桩1234567890123456789012345                3.0d")), 13,
       "第13行数据有错，导入中止。"},
      {"ends before the last layer", good.mid(0, 21), 22, "第22行数据有错，导入中止。"},
      {"layer cell", with(21, QString(good[20]).replace(QStringLiteral("18.50"), QStringLiteral(" abc "))), 21,
       "第21行数据有错，导入中止。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const auto parsed = ParseGroupInputFile(k.lines, kNames);
    ASSERT_TRUE(std::holds_alternative<InputFileError>(parsed));
    EXPECT_EQ(std::get<InputFileError>(parsed).line, k.line);
    EXPECT_EQ(std::get<InputFileError>(parsed).message, k.message);
  }
  // The export refuses a value wider than its field.
  GroupLineData wide = kGroup;
  // 21 characters are already too many; the refusal arrives as a message in place of the lines.
  wide.sax = QString(21, QLatin1Char('9'));
  const auto refused = FormatGroupInputFile(defaults(), wide, kNames, QString());
  ASSERT_TRUE(std::holds_alternative<QString>(refused));
  EXPECT_EQ(std::get<QString>(refused), "桩纵向中心距sax超出列宽，数据未导出");
}
