#pragma once

// The two text-file formats the program writes, in the system code page.
//  - pages (books, the interpolation report): lines joined by CR LF with none
//    after the last; a byte-order mark only when the code page is UTF-8;
//  - tables (result grids, exported inputs): every line ends with CR LF; no mark.
// Every file the program writes, pictures included, goes through FileWriter:
// a failed write leaves an earlier file byte for byte.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

// A file-size limit (ulimit -f) sends SIGXFSZ to the process whose write
// passes it, and the signal's default ends the program with every unsaved
// book. Ignored, the write fails with EFBIG and the save says "磁盘空间不足".
// Called once at start-up.
void KeepRunningAtFileSizeLimit();

QByteArray EncodePage(const QStringList& lines);
QByteArray EncodeTable(const QStringList& lines);

// The one writer. The bytes go to a temporary file beside the target, which
// replaces the target only once every write and the final flush succeeded
// (QSaveFile alone renames a cut file over the old one after a failed
// buffered write). Every failure throws korvane::UserFacingError
// "无法写入文件“<path>”：<reason>" and leaves the target as it was.
class FileWriter {
 public:
  explicit FileWriter(const QString& path);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  void write(QByteArrayView bytes);
  void commit();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// Whether a save to `path` replaces something: the name is followed as the
// system follows it, as the writer writes it (a link is written through).
// A name the system cannot follow (a loop, more links than it takes) throws
// korvane::UserFacingError "无法写入文件“<path>”：符号链接层数过多", as the
// writer would.
bool SaveTargetExists(const QString& path);

// Throw korvane::UserFacingError naming the file when it cannot be written.
void WritePageFile(const QString& path, const QStringList& lines);
void WriteTableFile(const QString& path, const QStringList& lines);
void WriteBytesFile(const QString& path, const QByteArray& bytes);

// Runs `write`, which writes `path` through the writer: memory that runs out
// on the way fails as the writer fails, "无法写入文件“<path>”：内存不足", and
// the target stays as it was.
void WritingFile(const QString& path, const std::function<void()>& write);

// A table written line by line, for files too large to hold twice in memory:
// it goes to the disk in small pieces, so that a save needs little memory of
// its own. Nothing replaces the target until commit() succeeds.
class TableFileWriter {
 public:
  explicit TableFileWriter(const QString& path);  // throws UserFacingError
  ~TableFileWriter();
  TableFileWriter(const TableFileWriter&) = delete;
  TableFileWriter& operator=(const TableFileWriter&) = delete;
  void line(const QString& text);
  // Lines already joined, each with its CR LF.
  void text(QStringView lines);
  void commit();  // throws UserFacingError

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// Reads a regular file whole, refusing at once anything else (a pipe would
// wait for a writer) and a file longer than `limit` bytes is read only to
// limit + 1 bytes. Throws korvane::UserFacingError
// "无法读取文件“<path>”：<reason>".
QByteArray ReadFileBytes(const QString& path, qint64 limit);

// The documents folder, created when missing; throws UserFacingError when it
// cannot be made, or cannot be told (its setting cannot be read at the
// open-file limit: this and the two below).
QString DocumentsFolder();
// DocumentsFolder() + "/" + fileName, for a file about to be written.
QString DocumentsPath(const QString& fileName);
// The same path without making the folder, for a file about to be read.
QString DocumentsPathToRead(const QString& fileName);

// "<base>_yyyyMMddhhmmss<ext>" in the folder of `path`; when that name is taken
// too, "_1", "_2", ... go before the extension so that no file is replaced.
QString TimestampedFileName(const QString& path, const QDateTime& now);

}  // namespace platform
