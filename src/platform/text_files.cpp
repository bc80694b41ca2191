#include "platform/text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringEncoder>
#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <new>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

bool noRoom(int code) {
  if (code == ENOSPC || code == EFBIG) return true;
#ifdef EDQUOT
  if (code == EDQUOT) return true;
#endif
  return false;
}

// A process file-size limit cuts a file short as a full disk does.
bool beyondSizeLimit(qint64 total) {
#ifdef Q_OS_UNIX
  rlimit limit{};
  return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
         total > static_cast<qint64>(limit.rlim_cur);
#else
  Q_UNUSED(total);
  return false;
#endif
}

bool refused(int code) { return code == EACCES || code == EPERM || code == EROFS; }

// The process's or the system's table of open files is full.
bool tooManyOpen(int code) { return code == EMFILE || code == ENFILE; }

// Where a save to `path` lands and whether something is there, as the system
// follows the name: the kernel gives up after 40 links (ELOOP), while
// QSaveFile follows up to 127 on its own and then replaces the link itself.
// The overwrite question and the writer both go by this.
struct SaveTarget {
  QString path;  // the end of the chain of links, or `path` itself
  bool exists = false;
  bool loops = false;  // the system cannot follow the name
};

SaveTarget followLinks(const QString& path) {
#ifdef Q_OS_UNIX
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  SaveTarget target{path, ::stat(name.constData(), &st) == 0, false};
  target.loops = !target.exists && errno == ELOOP;
  if (target.loops) return target;
  if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
  // A link: its chain is walked to the name at its end, which may be missing
  // (the save makes it there, as open() would).
  QByteArray end = name;
  for (int hops = 0;; ++hops) {
    if (::lstat(end.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (hops == 40) {  // changed under us since the system followed it
      target.loops = true;
      return target;
    }
    QByteArray link(st.st_size > 0 ? st.st_size + 1 : 4096, '\0');
    const ssize_t n = ::readlink(end.constData(), link.data(), link.size());
    if (n <= 0) break;
    link.truncate(n);
    const qsizetype slash = end.lastIndexOf('/');
    end = link.startsWith('/') || slash < 0 ? link : end.left(slash + 1) + link;
  }
  // Its folder as the system reaches it, so that the temporary file and the
  // rename land beside the file the link leads to.
  const qsizetype slash = end.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : end.left(slash);
  if (char* real = ::realpath(folder.constData(), nullptr)) {
    end = QByteArray(real) + (QByteArray(real) == "/" ? "" : "/") + end.mid(slash + 1);
    ::free(real);
  }
  target.path = QFile::decodeName(end);
  return target;
#else
  return {path, QFileInfo::exists(path), false};
#endif
}

// Why a file cannot be written, in the program's words; empty where it
// cannot be told (the system's own text is English). `code` is the errno of
// the failed call, `total` the bytes meant for the file so far.
QString writeFailureReason(const QString& path, QFileDevice::FileError error, int code, qint64 total) {
  if (code == ELOOP) return QStringLiteral("符号链接层数过多");
  // A link is written through: its target and the target's folder tell.
  const QFileInfo file(followLinks(path).path);
  const QFileInfo folder(file.absolutePath());
  if (file.isDir()) return QStringLiteral("同名文件夹已存在");
  if (!folder.isDir()) return QStringLiteral("文件夹不存在");
  if (tooManyOpen(code)) return QStringLiteral("打开的文件过多");
  if (noRoom(code) || error == QFileDevice::ResourceError || beyondSizeLimit(total)) {
    return QStringLiteral("磁盘空间不足");
  }
  if (error == QFileDevice::PermissionsError || refused(code) || !folder.isWritable() ||
      (file.exists() && !file.isWritable())) {
    return QStringLiteral("没有写入权限");
  }
  const QStorageInfo disk(folder.absoluteFilePath());
  if (disk.isValid() && disk.bytesAvailable() <= total) return QStringLiteral("磁盘空间不足");
  return {};
}

[[noreturn]] void failWrite(const QString& path, const QString& reason) {
  QString message = QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(path));
  if (!reason.isEmpty()) message += QStringLiteral("：") + reason;
  throw korvane::UserFacingError(message);
}

[[noreturn]] void failWrite(const QString& path, QFileDevice::FileError error, int code, qint64 total) {
  failWrite(path, writeFailureReason(path, error, code, total));
}

[[noreturn]] void failRead(const QString& path, int code) {
  const QFileInfo file(path);
  QString reason;
  if (file.isDir()) {
    reason = QStringLiteral("同名文件夹已存在");
  } else if (file.exists() && !file.isFile()) {
    reason = QStringLiteral("不是普通文件");
  } else if (!file.exists()) {
    reason = QStringLiteral("文件不存在");
  } else if (tooManyOpen(code)) {
    reason = QStringLiteral("打开的文件过多");
  } else if (refused(code) || !file.isReadable()) {
    reason = QStringLiteral("没有读取权限");
  }
  QString message = QStringLiteral("无法读取文件“%1”").arg(QDir::toNativeSeparators(path));
  if (!reason.isEmpty()) message += QStringLiteral("：") + reason;
  throw korvane::UserFacingError(message);
}

}  // namespace

void KeepRunningAtFileSizeLimit() {
#ifdef Q_OS_UNIX
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
#endif
}

QByteArray EncodePage(const QStringList& lines) {
  return encode(lines.join(QStringLiteral("\r\n")), true);
}

QByteArray EncodeTable(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return encode(text, false);
}

struct FileWriter::Impl {
  explicit Impl(const QString& p) : path(p), file(p) {}
  QString path;
  QSaveFile file;
  qint64 total = 0;
  [[noreturn]] void fail(int code) {
    const QFileDevice::FileError error = file.error();
    // commit() would rename the cut file over the old one: the temporary
    // file goes with the writer instead.
    if (file.isOpen()) file.cancelWriting();
    failWrite(path, error, code, total);
  }
};

FileWriter::FileWriter(const QString& path) : d_(std::make_unique<Impl>(path)) {
  // QSaveFile gets the end of the chain, so that it follows no link on its own.
  const SaveTarget target = followLinks(path);
  if (target.loops) failWrite(path, QFileDevice::OpenError, ELOOP, 0);
  d_->file.setFileName(target.path);
  errno = 0;
  if (!d_->file.open(QIODevice::WriteOnly)) d_->fail(errno);
}

FileWriter::~FileWriter() = default;

void FileWriter::write(QByteArrayView bytes) {
  d_->total += bytes.size();
  errno = 0;
  if (d_->file.write(bytes.data(), bytes.size()) != bytes.size() || d_->file.error() != QFileDevice::NoError) {
    d_->fail(errno);
  }
}

void FileWriter::commit() {
  // The last buffered bytes reach the disk here, and commit() would report
  // their failure as success: flush first.
  errno = 0;
  if (!d_->file.flush() || d_->file.error() != QFileDevice::NoError) d_->fail(errno);
  errno = 0;
  if (!d_->file.commit()) d_->fail(errno);
}

void WriteBytesFile(const QString& path, const QByteArray& bytes) {
  WritingFile(path, [&] {
    FileWriter out(path);
    out.write(bytes);
    out.commit();
  });
}

namespace {
// A table goes to the disk in pieces this large, encoded at most a slice of
// text at a time: a save needs little memory of its own whatever the number
// of rows, and finds it even where the program's memory is nearly spent.
constexpr qsizetype kTablePiece = 64 << 10;
constexpr qsizetype kTableSlice = 8 << 10;
}  // namespace

struct TableFileWriter::Impl {
  explicit Impl(const QString& p) : file(p), encoder(QStringConverter::System) {}
  FileWriter file;
  QStringEncoder encoder;
  QByteArray buffer;
  void flush() {
    file.write(buffer);
    buffer.resize(0);  // keeps the capacity, unlike clear()
  }
  // Straight into the piece: no text or bytes per line. The encoder keeps a
  // surrogate pair cut between slices.
  void append(QStringView text) {
    while (!text.isEmpty()) {
      const QStringView slice = text.first(std::min(text.size(), kTableSlice));
      const qsizetype at = buffer.size();
      buffer.resize(at + encoder.requiredSpace(slice.size()));
      char* end = encoder.appendToBuffer(buffer.data() + at, slice);
      buffer.resize(end - buffer.data());
      if (buffer.size() >= kTablePiece) flush();
      text = text.sliced(slice.size());
    }
  }
};

TableFileWriter::TableFileWriter(const QString& path) : d_(std::make_unique<Impl>(path)) {
  d_->buffer.reserve(kTablePiece + d_->encoder.requiredSpace(kTableSlice));
}

TableFileWriter::~TableFileWriter() = default;

void TableFileWriter::line(const QString& text) {
  d_->append(text);
  d_->append(u"\r\n");
}

void TableFileWriter::text(QStringView lines) { d_->append(lines); }

void TableFileWriter::commit() {
  d_->flush();
  d_->file.commit();
}

void WritePageFile(const QString& path, const QStringList& lines) {
  WritingFile(path, [&] { WriteBytesFile(path, EncodePage(lines)); });
}

void WriteTableFile(const QString& path, const QStringList& lines) {
  WritingFile(path, [&] { WriteBytesFile(path, EncodeTable(lines)); });
}

void WritingFile(const QString& path, const std::function<void()>& write) {
  try {
    write();
  } catch (const std::bad_alloc&) {
    // Unwound, the writer has taken its temporary file away.
    failWrite(path, QStringLiteral("内存不足"));
  }
}

QByteArray ReadFileBytes(const QString& path, qint64 limit) {
  QFile file;
#ifdef Q_OS_UNIX
  // Opened without waiting, then judged by what was opened: a pipe put in
  // the file's place would block the reader until someone writes to it.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) failRead(path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int code = errno;
    ::close(fd);
    failRead(path, code);
  }
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    failRead(path, 0);
  }
#else
  file.setFileName(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) failRead(path, 0);
#endif
  errno = 0;
  QByteArray bytes = file.read(limit + 1);
  if (file.error() != QFileDevice::NoError) failRead(path, errno);
  return bytes;
}

namespace {

QString documentsLocation() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  // Qt reads the folder from user-dirs.dirs and, when that file cannot be
  // opened, quietly answers ~/Documents: at the open-file limit a save would
  // land in another folder and an import would find nothing.
  if (!QStandardPaths::isTestModeEnabled()) {
    const QString config =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/user-dirs.dirs");
    const int fd = ::open(QFile::encodeName(config).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
    } else if (const int code = errno; tooManyOpen(code) && QFileInfo::exists(config)) {
      failRead(config, code);
    }
  }
#endif
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return dir.isEmpty() ? QDir::homePath() : dir;
}

// Why `dir` cannot be made: the nearest part of it that exists tells.
QString folderFailureReason(const QString& dir) {
  for (QFileInfo at(dir);; at = QFileInfo(at.absolutePath())) {
    if (at.exists() || at.isSymLink()) {
      if (!at.isDir()) return QStringLiteral("同名文件已存在");
      return at.isWritable() ? QString() : QStringLiteral("没有写入权限");
    }
    if (at.isRoot()) return {};
  }
}

}  // namespace

QString DocumentsFolder() {
  const QString dir = documentsLocation();
  if (QFileInfo(dir).isDir() || QDir().mkpath(dir)) return dir;
  const QString reason = folderFailureReason(dir);
  QString message = QStringLiteral("无法创建文件夹“%1”").arg(QDir::toNativeSeparators(dir));
  if (!reason.isEmpty()) message += QStringLiteral("：") + reason;
  throw korvane::UserFacingError(message);
}

QString DocumentsPath(const QString& fileName) { return DocumentsFolder() + QLatin1Char('/') + fileName; }

bool SaveTargetExists(const QString& path) {
  const SaveTarget target = followLinks(path);
  if (target.loops) failWrite(path, QFileDevice::OpenError, ELOOP, 0);
  return target.exists;
}

QString DocumentsPathToRead(const QString& fileName) { return documentsLocation() + QLatin1Char('/') + fileName; }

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
