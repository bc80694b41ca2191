#pragma once

// The linear interpolation tool without its window: the table of two X and
// two Y abscissae with four values, the three kinds of interpolation, the
// number texts of each colour group and the report block of one computation.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace korvane {

enum class InterpolationMode { AlongX, AlongY, TwoDimensional };

// Edits grouped by font colour; each group has its own decimal places.
enum class ColourGroup { Brown, Blue, Green };

// The cells of the 4 x 4 grid without the empty corner, row by row.
// Rows Y0, Y1, Y2, Yi; columns X0, X1, X2, Xi.
enum class Field { x1, x2, xi, y1, z11, z21, zi1, y2, z12, z22, zi2, yi, z1i, z2i, zii };
inline constexpr int kFieldCount = 15;
inline constexpr int kGridSize = 4;

constexpr int Index(Field f) { return static_cast<int>(f); }
constexpr int RowOf(Field f) { return (Index(f) + 1) / kGridSize; }
constexpr int ColumnOf(Field f) { return (Index(f) + 1) % kGridSize; }
ColourGroup GroupOf(Field f);
// Brown and blue rewrite inputs and never drop a digit; green rounds results.
int RoundingFlag(ColourGroup group);

// One set of values for the whole program: a window opened later finds the
// results that an earlier one left.
struct InterpolationState {
  std::array<double, kFieldCount> value{};
  std::array<int, 3> decimals{-1, -1, 2};  // by ColourGroup

  // For each result, the inputs it was computed from, once it has been.
  std::array<std::optional<std::array<double, kFieldCount>>, kFieldCount> basis{};

  double& operator[](Field f) { return value[Index(f)]; }
  double operator[](Field f) const { return value[Index(f)]; }
  int& decimalsOf(ColourGroup g) { return decimals[static_cast<int>(g)]; }
};

// The ten inputs at the values of a new window's edits.
void ResetInputs(InterpolationState& state);

// Inputs in the order the computation reads them.
const std::vector<Field>& InputsRead(InterpolationMode mode);
// The fields of a group that a mode shows, in the order they are written.
const std::vector<Field>& GroupFields(InterpolationMode mode, ColourGroup group);
Field MainResult(InterpolationMode mode);
bool RowShown(InterpolationMode mode, int row);
bool ColumnShown(InterpolationMode mode, int column);

// "x1和x2值相等" or "y1和y2值相等" when the mode's abscissae are equal.
std::optional<QString> AbscissaProblem(InterpolationMode mode, const InterpolationState& state);

// Computes the mode's results into the state. Throws UserFacingError when a
// result lies beyond the range of a double; the state is then unchanged.
void Interpolate(InterpolationMode mode, InterpolationState& state);

// True when `result` was computed from the inputs the state holds now.
bool ResultIsCurrent(const InterpolationState& state, Field result);

// d decimals (0..5). Flag 1 rounds to exactly d decimals; flag 0 pads a short
// text to d decimals but keeps every digit the value has.
QString FormatDecimals(int d, int flag, double value);
// The text of a value in a group: the shortest text for -1, else FormatDecimals.
QString GroupText(int decimals, ColourGroup group, double value);

// Texts of the grid cells, [row][column].
using GridTexts = std::array<std::array<QString, kGridSize>, kGridSize>;

// One block of the report: the title, the mode's grid in fixed-width columns.
QStringList ReportBlock(InterpolationMode mode, const GridTexts& cells);

}  // namespace korvane
