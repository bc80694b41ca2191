#include "friction/chart_picture.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include "calc/common/failures.h"
#include "platform/save_flow.h"
#include "platform/text_files.h"

namespace korvane::friction {

QString ChartPictureName(const QString& stem, int choice) {
  const QString number = choice >= 0 && choice <= 15 ? QStringLiteral("%1").arg(choice, 2, 10, QLatin1Char('0')) : QString();
  return stem + number + QStringLiteral(".bmp");
}

QString SaveChartPicture(const QImage& picture, const QString& stem, int choice) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(picture);
  // Encoded in memory: the file itself is written by the one writer, so that
  // a failed save keeps the earlier picture whole.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const bool encoded = picture.save(&buffer, "BMP");
  return platform::SaveWithOverwritePrompt(platform::DocumentsPath(ChartPictureName(stem, choice)),
                                           [&](const QString& path) {
                                             if (!encoded) {
                                               throw UserFacingError(QStringLiteral("无法写入文件“%1”")
                                                                         .arg(QDir::toNativeSeparators(path)));
                                             }
                                             platform::WriteBytesFile(path, bytes);
                                           });
}

}  // namespace korvane::friction
