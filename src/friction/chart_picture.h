#pragma once

// "存图" of the friction chart screens: the painted picture goes to the
// clipboard and, as a BMP, to the documents folder under the chart's number.

#include <QString>

class QImage;

namespace korvane::friction {

// `stem` + the chart choice as two digits + ".bmp"; a choice outside 0 … 15
// adds no digits.
QString ChartPictureName(const QString& stem, int choice);

// Copies `picture` to the clipboard when there is one and writes it straight
// from the image (not from the clipboard) under ChartPictureName in the
// documents folder, asking before replacing a file. Returns the path written,
// empty when nothing was. A file that cannot be written throws
// UserFacingError naming it.
QString SaveChartPicture(const QImage& picture, const QString& stem, int choice);

}  // namespace korvane::friction
