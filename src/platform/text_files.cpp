#include "platform/text_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringEncoder>

#include "platform/failures.h"

namespace platform {

namespace {

QByteArray encode(const QString& text, bool markWhenUtf8) {
  // The system converter names itself "Locale"; ask it how it writes an ideograph.
  static const bool utf8 = [] {
    QStringEncoder probe(QStringConverter::System);
    return QByteArray(probe.encode(QStringLiteral("桩"))) == QByteArray("\xE6\xA1\xA9");
  }();
  const auto flags = (markWhenUtf8 && utf8) ? QStringConverter::Flag::WriteBom
                                            : QStringConverter::Flag::Default;
  QStringEncoder encoder(QStringConverter::System, flags);
  QByteArray bytes = encoder.encode(text);
  if (markWhenUtf8 && utf8 && text.isEmpty()) bytes = QByteArray("\xEF\xBB\xBF");
  return bytes;
}

// Why a file cannot be written, in the program's words; empty where it
// cannot be told (the system's own text is English).
QString writeFailureReason(const QString& path, QFileDevice::FileError error, qint64 pending) {
  const QFileInfo file(path);
  const QFileInfo folder(file.absolutePath());
  if (file.isDir()) return QStringLiteral("同名文件夹已存在");
  if (!folder.isDir()) return QStringLiteral("文件夹不存在");
  if (error == QFileDevice::PermissionsError || !folder.isWritable() || (file.exists() && !file.isWritable())) {
    return QStringLiteral("没有写入权限");
  }
  const QStorageInfo disk(folder.absoluteFilePath());
  if (error == QFileDevice::ResourceError || (disk.isValid() && disk.bytesAvailable() <= pending)) {
    return QStringLiteral("磁盘空间不足");
  }
  return {};
}

[[noreturn]] void failWrite(const QString& path, QFileDevice::FileError error, qint64 pending) {
  const QString reason = writeFailureReason(path, error, pending);
  QString message = QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(path));
  if (!reason.isEmpty()) message += QStringLiteral("：") + reason;
  throw korvane::UserFacingError(message);
}

}  // namespace

QByteArray EncodePage(const QStringList& lines) {
  return encode(lines.join(QStringLiteral("\r\n")), true);
}

QByteArray EncodeTable(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return encode(text, false);
}

void WriteBytesFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    failWrite(path, file.error(), bytes.size());
  }
}

struct TableFileWriter::Impl {
  explicit Impl(const QString& p) : path(p), file(p), encoder(QStringConverter::System) {}
  QString path;
  QSaveFile file;
  QStringEncoder encoder;
  QByteArray buffer;
  [[noreturn]] void fail() { failWrite(path, file.error(), buffer.size()); }
  void flush() {
    if (file.write(buffer) != buffer.size()) fail();
    buffer.resize(0);  // keeps the capacity, unlike clear()
  }
};

TableFileWriter::TableFileWriter(const QString& path) : d_(std::make_unique<Impl>(path)) {
  if (!d_->file.open(QIODevice::WriteOnly)) d_->fail();
  d_->buffer.reserve((4 << 20) + (64 << 10));
}

TableFileWriter::~TableFileWriter() = default;

void TableFileWriter::line(const QString& text) {
  // Encoded straight into the block buffer: no text or bytes per line.
  QByteArray& b = d_->buffer;
  const qsizetype at = b.size();
  b.resize(at + d_->encoder.requiredSpace(text.size()) + 2);
  char* end = d_->encoder.appendToBuffer(b.data() + at, text);
  *end++ = '\r';
  *end++ = '\n';
  b.resize(end - b.data());
  if (b.size() >= (4 << 20)) d_->flush();
}

void TableFileWriter::text(QStringView lines) {
  QByteArray& b = d_->buffer;
  const qsizetype at = b.size();
  b.resize(at + d_->encoder.requiredSpace(lines.size()));
  char* end = d_->encoder.appendToBuffer(b.data() + at, lines);
  b.resize(end - b.data());
  if (b.size() >= (4 << 20)) d_->flush();
}

void TableFileWriter::commit() {
  d_->flush();
  if (!d_->file.commit()) d_->fail();
}

void WritePageFile(const QString& path, const QStringList& lines) {
  WriteBytesFile(path, EncodePage(lines));
}

void WriteTableFile(const QString& path, const QStringList& lines) {
  WriteBytesFile(path, EncodeTable(lines));
}

QString DocumentsFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (dir.isEmpty()) dir = QDir::homePath();
  QDir().mkpath(dir);
  return dir;
}

QString DocumentsPath(const QString& fileName) { return DocumentsFolder() + QLatin1Char('/') + fileName; }

QString TimestampedFileName(const QString& path, const QDateTime& now) {
  const QFileInfo info(path);
  const QString ext = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') +
                       now.toString(QStringLiteral("yyyyMMddHHmmss"));
  QString candidate = stem + ext;
  for (int n = 1; QFileInfo::exists(candidate); ++n) {
    candidate = stem + QLatin1Char('_') + QString::number(n) + ext;
  }
  return candidate;
}

}  // namespace platform
