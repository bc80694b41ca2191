#pragma once

// The two text-file formats the program writes, in the system code page.
//  - pages (books, the interpolation report): lines joined by CR LF with none
//    after the last; a byte-order mark only when the code page is UTF-8;
//  - tables (result grids, exported inputs): every line ends with CR LF; no mark.
// Writes go through QSaveFile: a failed write leaves an earlier file whole.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

QByteArray EncodePage(const QStringList& lines);
QByteArray EncodeTable(const QStringList& lines);

// Throw korvane::UserFacingError naming the file when it cannot be written.
void WritePageFile(const QString& path, const QStringList& lines);
void WriteTableFile(const QString& path, const QStringList& lines);
void WriteBytesFile(const QString& path, const QByteArray& bytes);

// A table written line by line, for files too large to hold twice in memory.
// Nothing replaces the target until commit() succeeds.
class TableFileWriter {
 public:
  explicit TableFileWriter(const QString& path);  // throws UserFacingError
  ~TableFileWriter();
  TableFileWriter(const TableFileWriter&) = delete;
  TableFileWriter& operator=(const TableFileWriter&) = delete;
  void line(const QString& text);
  // Lines already joined, each with its CR LF: encoded in one go.
  void text(QStringView lines);
  void commit();  // throws UserFacingError

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The documents folder, created when missing.
QString DocumentsFolder();
// DocumentsFolder() + "/" + fileName
QString DocumentsPath(const QString& fileName);

// "<base>_yyyyMMddhhmmss<ext>" in the folder of `path`; when that name is taken
// too, "_1", "_2", ... go before the extension so that no file is replaced.
QString TimestampedFileName(const QString& path, const QDateTime& now);

}  // namespace platform
