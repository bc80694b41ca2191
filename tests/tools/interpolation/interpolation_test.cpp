/*
 * Checks the interpolation arithmetic, the number texts and the report lines without opening a
 * window. The arithmetic tests start from Defaults, change a few fields, run Interpolate for one
 * mode and read the results back from the same state. The report tests pass ready cell texts from
 * Grid to ReportBlock, so a change in the arithmetic cannot upset them. States are built afresh
 * for each test or case; the default locale of Qt is shared by the process, and the test that
 * changes it puts it back.
 */
#include "tools/interpolation/interpolation.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/failures.h"

using namespace korvane;
using M = InterpolationMode;

namespace {

// Gives a fresh table each time, so one case's changes cannot reach the next. Its slopes are easy
// to follow by hand: along X z rises 30 to 40 over 10, 1 per unit; along Y it rises 30 to 50 over
// 4, 5 per unit.
InterpolationState Defaults() {
  InterpolationState s;
  ResetInputs(s);
  return s;
}

// The grid as the edits show it after a computation, [row][column].
GridTexts Grid(std::initializer_list<std::initializer_list<const char*>> rows) {
  // The rows given must fit GridTexts: r and c count up with no bounds check.
  GridTexts g;
  int r = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (const char* t : row) g[r][c++] = QString::fromUtf8(t);
    ++r;
  }
  return g;
}

// Inputs stand unpadded and results with two decimals, as the window shows them with its opening
// decimals of -1, -1 and 2.
const GridTexts kDefaultGrid = Grid({{"", "10", "20", "12"},
                                     {"21", "30", "40", "32.00"},
                                     {"25", "50", "60", "52.00"},
                                     {"23", "40.00", "50.00", "42.00"}});

}  // namespace

TEST(Interpolation, ResultsOfEachMode) {
  // Worked by hand: z = z1 + (z2 - z1) / (a2 - a1) * (a - a1).
  struct Case {
    const char* what;
    M mode;
    // Written over the defaults; a field left out keeps its default value.
    std::vector<std::pair<Field, double>> inputs;
    std::vector<std::pair<Field, double>> want;
  };
  using enum Field;
  // Falling abscissae need no sorting, as the signs cancel: 40 + (30 - 40) / (10 - 20) * (12 - 20)
  // = 32. The extrapolation goes on along the same line: 30 + (40 - 30) / 10 * (30 - 10) = 50.
  const Case cases[] = {
      {"defaults, both ways", M::TwoDimensional, {}, {{zi1, 32}, {zi2, 52}, {z1i, 40}, {z2i, 50}, {zii, 42}}},
      {"defaults along X", M::AlongX, {}, {{zi1, 32}}},
      {"defaults along Y", M::AlongY, {}, {{z1i, 40}}},
      {"extrapolation", M::AlongX, {{xi, 30}}, {{zi1, 50}}},
      {"falling abscissae", M::AlongX, {{x1, 20}, {x2, 10}, {z11, 40}, {z21, 30}}, {{zi1, 32}}},
      // zi2 = 50 + (80 - 50) / 10 * 2 = 56; zii runs along Y between the rows along X:
      // 32 + (56 - 32) / 4 * 2 = 44; z2i = 40 + (80 - 40) / 4 * 2 = 60 does not enter it.
      {"zii from the rows", M::TwoDimensional, {{z22, 80}}, {{zi2, 56}, {z2i, 60}, {zii, 44}}},
  };
  for (const Case& c : cases) {
    InterpolationState s = Defaults();
    for (auto [f, v] : c.inputs) s[f] = v;
    Interpolate(c.mode, s);
    for (auto [f, v] : c.want) EXPECT_DOUBLE_EQ(s[f], v) << c.what << " field " << Index(f);
  }
}

// Along Y gives z1i = 30 + (50 - 30) / 4 * 2 = 40, while zi1 and zii keep the 0 of a fresh state.
// A mode that wrote more would replace results that belong to another mode.
TEST(Interpolation, OnlyTheModesResultsChange) {
  InterpolationState s = Defaults();
  Interpolate(M::AlongY, s);
  EXPECT_EQ(s[Field::zi1], 0);
  EXPECT_EQ(s[Field::zii], 0);
  EXPECT_EQ(s[Field::z1i], 40);
}

TEST(Interpolation, EqualAbscissae) {
  // x2 and y2 are set against x1 = 10 and y1 = 21. A null want means the mode accepts them: along
  // X, y2 = 21 equals y1 but is not read, so it is no problem.
  struct Case { M mode; double x2, y2; const char* want; };
  const Case cases[] = {
      {M::AlongX, 10, 25, "x1和x2值相等"},       {M::AlongX, 20, 21, nullptr},
      {M::AlongY, 10, 21, "y1和y2值相等"},       {M::AlongY, 10, 25, nullptr},
      {M::TwoDimensional, 10, 21, "x1和x2值相等"},  // the X test comes first
      {M::TwoDimensional, 20, 21, "y1和y2值相等"}, {M::TwoDimensional, 20, 25, nullptr},
  };
  for (const Case& c : cases) {
    InterpolationState s = Defaults();
    s[Field::x2] = c.x2;
    s[Field::y2] = c.y2;
    // AbscissaProblem hands back the message and leaves the state usable, while Interpolate throws
    // on the same values, so a caller that has not asked first still gets no result.
    const auto problem = AbscissaProblem(c.mode, s);
    if (c.want) {
      EXPECT_EQ(problem, QString::fromUtf8(c.want));
      EXPECT_THROW(Interpolate(c.mode, s), SilentAbort);
    } else {
      EXPECT_FALSE(problem);
    }
  }
}

TEST(Interpolation, ResultBeyondADoubleIsRefused) {
  InterpolationState s = Defaults();
  s[Field::x1] = 0;
  s[Field::x2] = 1e-300;
  s[Field::xi] = 1;
  s[Field::z11] = 0;
  s[Field::z21] = 1e300;  // the line reaches 1e600 at xi
  // Compared after the throw: a refused computation leaves all the values as they were, and zi1
  // must not count as a result of these inputs either.
  const InterpolationState before = s;
  EXPECT_THROW(Interpolate(M::AlongX, s), UserFacingError);
  EXPECT_EQ(s.value, before.value);
  EXPECT_FALSE(ResultIsCurrent(s, Field::zi1));
}

TEST(Interpolation, ResultIsCurrentOnlyForItsOwnInputs) {
  InterpolationState s = Defaults();
  EXPECT_FALSE(ResultIsCurrent(s, Field::zii));  // never computed: not a result of 0
  Interpolate(M::TwoDimensional, s);
  // zi1 and zi2 are worked along X and do not read y1, so they stay current. z1i and zii depend on
  // it and do not.
  s[Field::y1] = 22;
  EXPECT_TRUE(ResultIsCurrent(s, Field::zi1));
  EXPECT_TRUE(ResultIsCurrent(s, Field::zi2));
  EXPECT_FALSE(ResultIsCurrent(s, Field::z1i));
  EXPECT_FALSE(ResultIsCurrent(s, Field::zii));
  // Putting the old value back makes zii current again without a new computation: currency follows
  // from the input values, not from a mark set at the first change.
  s[Field::y1] = 21;
  EXPECT_TRUE(ResultIsCurrent(s, Field::zii));
}

// The x values stand in row 0 and the y values in column 0 of the grid, and the results end a row
// or a column. The vectors are compared in order, so the order of the fields is part of what is
// checked.
TEST(Interpolation, FieldsGroupsAndModes) {
  using enum Field;
  EXPECT_EQ(RowOf(x1), 0);
  EXPECT_EQ(ColumnOf(x1), 1);
  EXPECT_EQ(RowOf(y1), 1);
  EXPECT_EQ(ColumnOf(y1), 0);
  EXPECT_EQ(RowOf(zii), 3);
  EXPECT_EQ(ColumnOf(zii), 3);
  const std::vector<Field> brown{x1, x2, xi, y1, y2, yi};
  const std::vector<Field> blue{z11, z21, z12, z22};
  const std::vector<Field> green{zi1, zi2, z1i, z2i, zii};
  for (Field f : brown) EXPECT_EQ(GroupOf(f), ColourGroup::Brown);
  for (Field f : blue) EXPECT_EQ(GroupOf(f), ColourGroup::Blue);
  for (Field f : green) EXPECT_EQ(GroupOf(f), ColourGroup::Green);
  EXPECT_EQ(GroupFields(M::TwoDimensional, ColourGroup::Brown), brown);
  EXPECT_EQ(GroupFields(M::AlongY, ColourGroup::Blue), (std::vector<Field>{z11, z12}));
  EXPECT_EQ(GroupFields(M::AlongX, ColourGroup::Green), std::vector<Field>{zi1});
  // The inputs are read row by row through the grid, x1 x2 xi, then y1 z11 z21, and so on, whereas
  // the brown group lists the x values before the y values.
  EXPECT_EQ(InputsRead(M::TwoDimensional), (std::vector<Field>{x1, x2, xi, y1, z11, z21, y2, z12, z22, yi}));
}

TEST(FormatDecimals, PadsInputsAndRoundsResults) {
  // d is the number of decimals; flag 0 formats an input, which may be padded but must lose no
  // digit, and flag 1 a result, which is rounded.
  struct Case { int d, flag; double v; const char* want; };
  // With five decimals 1E-5 is exactly 0.00001 and can be rewritten, but 1.5E-5 needs six and so
  // stays as it is. As a result, 1E-5 with two decimals may become 0.00.
  const Case cases[] = {
      {2, 0, 12.3456, "12.3456"},  // an input keeps its digits
      {2, 1, 12.3456, "12.35"},    // a result is rounded
      {2, 0, 7, "7.00"},
      {0, 1, 7.6, "8"},
      {1, 0, 10.25, "10.25"},
      {0, 0, 10.5, "10.5"},
      {3, 0, -2.5, "-2.500"},
      {2, 0, 1e15, "1000000000000000.00"},
      // Rewritten with two decimals 1E-5 would become "0.00", that is 0: it keeps its digits.
      {2, 0, 1e-5, "1E-5"},
      {5, 0, 1e-5, "0.00001"},
      {5, 0, 1.5e-5, "1.5E-5"},
      {2, 0, 1e25, "1E25"},
      {2, 1, 1e-5, "0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDecimals(c.d, c.flag, c.v), QString::fromUtf8(c.want)) << c.d << " " << c.flag << " " << c.v;
  }
  // With -1 decimals a number is shown as short as it is, up to 15 significant digits: a third
  // gets fifteen 3s. With 2, green is rounded and blue is padded.
  EXPECT_EQ(GroupText(-1, ColourGroup::Green, 1.0 / 3), "0.333333333333333");
  EXPECT_EQ(GroupText(2, ColourGroup::Green, 1.0 / 3), "0.33");
  EXPECT_EQ(GroupText(-1, ColourGroup::Brown, 1.5e-5), "1.5E-5");
  EXPECT_EQ(GroupText(2, ColourGroup::Blue, 30), "30.00");
}

TEST(FormatDecimals, UsesTheSystemSeparator) {
  // The default locale holds for the whole process, so it is set back at the end; EXPECT lets the
  // test run on to that line when a check fails.
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(FormatDecimals(2, 0, 12.5), "12,50");
  EXPECT_EQ(FormatDecimals(1, 0, 10.25), "10,25");
  EXPECT_EQ(FormatDecimals(2, 0, 1e-5), "1E-5");
  QLocale::setDefault(QLocale::c());
}

// A line is 8 columns for the row's name and 16 for each cell: a bar, 13 columns with the text to
// the right, and 2 blanks. That makes 8 + 4 * 16 = 72; the six title characters take 12, which
// leaves (72 - 12) / 2 = 30 on either side.
TEST(ReportBlock, TwoDimensionalDefaults) {
  // Twelve lines of 72 columns; the title has 30 blanks on either side.
  const QStringList want{
      "                              线性插值计算                              ",
      "------------------------------------------------------------------------",
      "        |           X0  |           X1  |           X2  |           Xi  ",
      "--------|---------------|---------------|---------------|---------------",
      "    Y0  |               |           10  |           20  |           12  ",
      "--------|---------------|---------------|---------------|---------------",
      "    Y1  |           21  |           30  |           40  |        32.00  ",
      "--------|---------------|---------------|---------------|---------------",
      "    Y2  |           25  |           50  |           60  |        52.00  ",
      "--------|---------------|---------------|---------------|---------------",
      "    Yi  |           23  |        40.00  |        50.00  |        42.00  ",
      "------------------------------------------------------------------------",
  };
  EXPECT_EQ(ReportBlock(M::TwoDimensional, kDefaultGrid), want);
}

// Three cells make 8 + 3 * 16 = 56 columns and a title indent of 22; two cells make 40 and 14.
// Along X prints the first two grid rows, along Y the first two grid columns.
TEST(ReportBlock, OneDimensionalModes) {
  const QStringList alongX{
      "                      线性插值计算                      ",
      "--------------------------------------------------------",
      "        |           X1  |           X2  |           Xi  ",
      "--------|---------------|---------------|---------------",
      "    Y0  |           10  |           20  |           12  ",
      "--------|---------------|---------------|---------------",
      "    Y1  |           30  |           40  |        32.00  ",
      "--------------------------------------------------------",
  };
  EXPECT_EQ(ReportBlock(M::AlongX, kDefaultGrid), alongX);
  const QStringList alongY{
      "              线性插值计算              ",
      "----------------------------------------",
      "        |           X0  |           X1  ",
      "--------|---------------|---------------",
      "    Y1  |           21  |           30  ",
      "--------|---------------|---------------",
      "    Y2  |           25  |           50  ",
      "--------|---------------|---------------",
      "    Yi  |           23  |        40.00  ",
      "----------------------------------------",
  };
  EXPECT_EQ(ReportBlock(M::AlongY, kDefaultGrid), alongY);
}

TEST(ReportBlock, WideCellsAreNeverCut) {
  GridTexts g = kDefaultGrid;
  // Fourteen characters are one more than the 13 a cell has for its text, so the cell grows to
  // keep them whole. The Greek letter counts as two columns, so "ζ1" takes 3 and gets 10 blanks
  // before it.
  g[0][1] = "12345678901234";
  g[0][2] = QString::fromUtf8("ζ1");  // a Greek letter takes two columns
  const QStringList block = ReportBlock(M::AlongX, g);
  EXPECT_EQ(block[4], QString::fromUtf8("    Y0  |12345678901234  |          ζ1  |           12  "));
}

// Every stage on the exact decimals, rounded once: a value that is exactly a
// short decimal is that decimal's double, whatever thirds it passes through.
TEST(Interpolation, WorkedOnTheDecimalsAndRoundedOnce) {
  using enum Field;
  struct Case {
    const char* what;
    M mode;
    std::vector<std::pair<Field, double>> inputs;
    Field result;
    double want;  // the double nearest the exact value
  };
  const Case cases[] = {
      // zi1 = 0.6 + 40.4/3, zi2 = 0.95 - 0.14/3; zii = (14.97)/2 = 7.485
      {"1497/200", M::TwoDimensional,
       {{x1, 10}, {x2, 40}, {xi, 20}, {y1, 21}, {y2, 25}, {yi, 23}, {z11, 0.6}, {z21, 41}, {z12, 0.95}, {z22, 0.81}},
       zii, 7.485},
      // zi1 = 30 - 28.96/3, zi2 = 50 - 49.19/3; zii = 53.95/2 = 26.975
      {"26.975", M::TwoDimensional,
       {{x1, 10}, {x2, 40}, {xi, 20}, {y1, 21}, {y2, 25}, {yi, 23}, {z11, 30}, {z21, 1.04}, {z12, 50}, {z22, 0.81}},
       zii, 26.975},
      // (0.95 - 0.6)/4·2 + 0.6 = 0.775
      {"0.775 along Y", M::AlongY, {{y1, 21}, {y2, 25}, {yi, 23}, {z11, 0.6}, {z12, 0.95}}, z1i, 0.775},
      // 0.1 + (0.3 - 0.1)/3·1.5 = 0.2
      {"0.2 along X", M::AlongX, {{x1, 0}, {x2, 3}, {xi, 1.5}, {z11, 0.1}, {z21, 0.3}}, zi1, 0.2},
      // 1/3 of the way from 0 to 1: the double nearest 1/3
      {"a third", M::AlongX, {{x1, 0}, {x2, 3}, {xi, 1}, {z11, 0}, {z21, 1}}, zi1, 1.0 / 3.0},
  };
  for (const Case& c : cases) {
    InterpolationState s = Defaults();
    for (auto [f, v] : c.inputs) s[f] = v;
    Interpolate(c.mode, s);
    // EXPECT_EQ asks for the very same double, where EXPECT_DOUBLE_EQ would let a few last-place
    // units pass; rounding at an inner stage, such as a third, could show as just such a
    // difference.
    EXPECT_EQ(s[c.result], c.want) << c.what;
  }
}
