#include "friction/chart_picture.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QIODevice>
#include <QImage>
#include <exception>

#include "calc/common/failures.h"
#include "platform/save_flow.h"
#include "platform/text_files.h"

namespace korvane::friction {

namespace {

// The encoder's output handed to the one writer as it comes, a row at a
// time: a copy of the whole file in memory costs more than the encoding.
// A failed write is kept, not thrown through the encoder, and the encoder
// is told it failed.
class WriterDevice : public QIODevice {
 public:
  explicit WriterDevice(platform::FileWriter& out) : out_(out) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }
  std::exception_ptr failure;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (failure) return -1;
    try {
      out_.write(QByteArrayView(data, length));
    } catch (...) {
      failure = std::current_exception();
      return -1;
    }
    return length;
  }

 private:
  platform::FileWriter& out_;
};

// An opaque premultiplied picture holds its plain colours already: seen as
// RGB32 it is encoded as it stands, where the encoder would convert a copy
// of it first. Any other picture is encoded as it is.
QImage encodable(const QImage& picture) {
  if (picture.format() != QImage::Format_ARGB32_Premultiplied) return picture;
  const int width = picture.width(), height = picture.height();
  for (int y = 0; y < height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    QRgb alpha = 0xFF000000u;
    for (int x = 0; x < width; ++x) alpha &= row[x];
    if (alpha != 0xFF000000u) return picture;
  }
  return QImage(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(), QImage::Format_RGB32);
}

}  // namespace

QString ChartPictureName(const QString& stem, int choice) {
  const QString number = choice >= 0 && choice <= 15 ? QStringLiteral("%1").arg(choice, 2, 10, QLatin1Char('0')) : QString();
  return stem + number + QStringLiteral(".bmp");
}

QString SaveChartPicture(const QImage& picture, const QString& stem, int choice) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(picture);
  return platform::SaveWithOverwritePrompt(
      platform::DocumentsPath(ChartPictureName(stem, choice)), [&](const QString& path) {
        // Nothing replaces the earlier picture until the whole file is written.
        platform::FileWriter out(path);
        WriterDevice device(out);
        const bool encoded = encodable(picture).save(&device, "BMP");
        if (device.failure) std::rethrow_exception(device.failure);
        if (!encoded) throw UserFacingError(QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(path)));
        out.commit();
      });
}

}  // namespace korvane::friction
