#pragma once

// Small routines every window uses: the descrambler for stored texts,
// interpolation of coefficient tables and fixed-width text layout in display
// columns (an ideograph takes two columns).

#include <QString>
#include <QStringView>

namespace korvane {

// Four hex digits a character, XOR-ed with a nine-unit key used cyclically.
// A trailing partial group is ignored; a group that is not hex throws
// UserFacingError.
QString DecodeScrambledText(QStringView scrambled);
// The inverse, used to make the stored texts.
QString EncodeScrambledText(QStringView plain);

// Lines through table values, worked on their decimals (TypedInterpolation):
// a value that ends in a half at the places shown reads as a hand rounds it.
double InterpolateLinear(double x1, double y1, double x2, double y2, double x);
double InterpolateBilinear(double x1, double q11, double x2, double q21, double q12,
                           double q22, double y1, double y2, double x, double y);
// Same line, abscissae first; equal abscissae throw SilentAbort.
double InterpolateLinearChecked(double x1, double x2, double x, double y1, double y2);

// Which code units take two display columns.
enum class WideRule { Cjk, CjkAndGreek };

int CountWideChars(QStringView text);     // U+1000..U+9FA5
int CountWideCharsExt(QStringView text);  // also U+0100..U+03F0
int DisplayWidth(QStringView text, WideRule rule = WideRule::Cjk);

QString PadRightToWidth(const QString& text, const QString& fill, int width,
                        WideRule rule = WideRule::Cjk);
QString PadLeftToWidth(const QString& text, const QString& fill, int width,
                       WideRule rule = WideRule::Cjk);
QString PadCentreToWidth(const QString& text, const QString& fill, int width,
                         WideRule rule = WideRule::Cjk);
QString SpaceString(int count);

}  // namespace korvane
