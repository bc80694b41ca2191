// The one writer: a write that fails anywhere (a full disk, stood in for by a
// file-size limit; no permission; a folder in the way) keeps the earlier file
// byte for byte, leaves nothing beside it, and says why in the program's words.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "platform/failures.h"
#include "platform/text_files.h"
#include "platform/file_size_limit.h"
#include "platform/link_chain.h"
#include "platform/open_file_limit.h"
#include "platform/scoped_environment.h"
#include "platform/test_child.h"

using namespace platform;

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

std::string cannotWrite(const QString& path, const char* reason) {
  return QStringLiteral("无法写入文件“%1”：").arg(QDir::toNativeSeparators(path)).toStdString() + reason;
}

std::string cannotRead(const QString& path, const char* reason) {
  return QStringLiteral("无法读取文件“%1”：").arg(QDir::toNativeSeparators(path)).toStdString() + reason;
}

// The message `action` fails with, empty when it does not fail.
std::string failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const korvane::UserFacingError& e) {
    return e.message().toStdString();
  }
  return {};
}

const QByteArray kEarlier = QByteArray("earlier copy\r\n").repeated(50);

}  // namespace

TEST(FileWriter, AWriteCutShortKeepsTheEarlierFileByteForByte) {
  const QString line(70, QChar(0x6869));  // 210 bytes and CR LF: 212 a line
  // Every way bytes reach the disk: held in the file's buffer until the
  // commit (the failure QSaveFile::commit() reports as success), one write
  // past that buffer, a table held whole until its commit, a table streamed
  // in blocks of 4 MiB.
  const struct {
    const char* what;
    std::function<void(const QString&)> write;
  } cases[] = {
      {"page in the buffer", [&](const QString& p) { WritePageFile(p, QStringList(40, line)); }},
      {"bytes past the buffer", [](const QString& p) { WriteBytesFile(p, QByteArray(40000, 'x')); }},
      {"table held to its commit",
       [&](const QString& p) {
         TableFileWriter t(p);
         for (int i = 0; i < 40; ++i) t.line(line);
         t.commit();
       }},
      {"table streamed in blocks",
       [&](const QString& p) {
         TableFileWriter t(p);
         const QString block = QStringList(5000, line).join(QStringLiteral("\r\n"));
         for (int i = 0; i < 5; ++i) t.text(block);
         t.commit();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("结果_表格.txt"));
    WriteBytesFile(path, kEarlier);
    std::string message;
    {
      FileSizeLimit limit(4096);
      message = failure([&] { c.write(path); });
    }
    EXPECT_EQ(message, cannotWrite(path, "磁盘空间不足"));
    EXPECT_EQ(readAll(path), kEarlier);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("结果_表格.txt")});
  }
}

TEST(FileWriter, AWriteWithoutPermissionSaysSo) {
  RUN_WITHOUT_ROOT_RIGHTS();
  const struct {
    const char* what;
    std::function<QString(const QString& dir)> prepare;  // the path to write
  } cases[] = {
      {"read-only file",
       [](const QString& dir) {
         const QString path = dir + "/book.txt";
         WriteBytesFile(path, kEarlier);
         QFile::setPermissions(path, QFile::ReadOwner);
         return path;
       }},
      {"read-only folder",
       [](const QString& dir) {
         const QString path = dir + "/book.txt";
         WriteBytesFile(path, kEarlier);
         chmod(QFile::encodeName(dir).constData(), 0555);
         return path;
       }},
      {"link to a read-only file",
       [](const QString& dir) {
         QDir(dir).mkdir("target");
         WriteBytesFile(dir + "/target/book.txt", kEarlier);
         QFile::setPermissions(dir + "/target/book.txt", QFile::ReadOwner);
         QFile::link(dir + "/target/book.txt", dir + "/book.txt");
         return dir + "/book.txt";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = c.prepare(dir.path());
    const QStringList before = entries(dir.path());
    EXPECT_EQ(failure([&] { WritePageFile(path, {"new"}); }), cannotWrite(path, "没有写入权限"));
    EXPECT_EQ(failure([&] { TableFileWriter(path).commit(); }), cannotWrite(path, "没有写入权限"));
    EXPECT_EQ(readAll(path), kEarlier);
    EXPECT_EQ(entries(dir.path()), before);
    chmod(QFile::encodeName(dir.path()).constData(), 0755);  // so that it can be removed
  }
}

// A link is written through, so a link whose target's folder is missing is
// refused with that reason, however it names the target; the link stays.
TEST(FileWriter, ALinkIntoAMissingFolderSaysSo) {
  const struct {
    const char* what;
    std::function<bool(const std::string& dir)> prepare;  // makes dir/book.txt
  } cases[] = {
      {"absolute",
       [](const std::string& d) { return symlink((d + "/gone/book.txt").c_str(), (d + "/book.txt").c_str()) == 0; }},
      {"relative", [](const std::string& d) { return symlink("gone/book.txt", (d + "/book.txt").c_str()) == 0; }},
      {"through a second link",
       [](const std::string& d) {
         return symlink("gone/book.txt", (d + "/inner.txt").c_str()) == 0 &&
                symlink("inner.txt", (d + "/book.txt").c_str()) == 0;
       }},
      {"into a link to a missing folder",
       [](const std::string& d) {
         return symlink("gone", (d + "/folder").c_str()) == 0 &&
                symlink("folder/book.txt", (d + "/book.txt").c_str()) == 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    ASSERT_TRUE(c.prepare(QFile::encodeName(dir.path()).toStdString()));
    const QString path = dir.filePath("book.txt");
    const QStringList before = entries(dir.path());
    EXPECT_EQ(failure([&] { WritePageFile(path, {"new"}); }), cannotWrite(path, "文件夹不存在"));
    EXPECT_EQ(failure([&] { TableFileWriter(path).commit(); }), cannotWrite(path, "文件夹不存在"));
    EXPECT_EQ(entries(dir.path()), before);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
  }
}

// A name is followed as the system follows it, by the overwrite question and
// the writer alike: up to 40 links lead to the file, which is there to ask
// about and is written through; a longer chain or a loop is refused with
// the reason, and neither the file at the chain's end nor the link is
// replaced (QSaveFile alone follows 127 links, then replaces the link).
TEST(FileWriter, ANameIsFollowedAsTheSystemFollowsIt) {
  const auto refused = [](const QString& name) { return cannotWrite(name, "符号链接层数过多"); };
  for (const int links : {41, 127, 128, 0}) {  // 0: a loop of two links
    SCOPED_TRACE(links);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("结果_表格.txt"));
    const QString end = dir.filePath("end.txt");
    WriteBytesFile(end, kEarlier);
    if (links == 0) {
      ASSERT_TRUE(QFile::link(dir.filePath("l1"), name) && QFile::link(name, dir.filePath("l1")));
    } else {
      ASSERT_TRUE(MakeLinkChain(name, dir.path(), links, end));
    }
    const QStringList before = entries(dir.path());
    EXPECT_EQ(failure([&] { SaveTargetExists(name); }), refused(name));
    EXPECT_EQ(failure([&] { WritePageFile(name, {"new"}); }), refused(name));
    EXPECT_EQ(failure([&] { TableFileWriter(name).commit(); }), refused(name));
    EXPECT_EQ(readAll(end), kEarlier);
    EXPECT_EQ(entries(dir.path()), before);
    EXPECT_TRUE(QFileInfo(name).isSymLink());
  }
  // 40 relative links: to a file, then to a name not yet made.
  for (const bool there : {true, false}) {
    SCOPED_TRACE(there);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    const QString name = dir.filePath(QStringLiteral("结果_表格.txt"));
    if (there) WriteBytesFile(dir.filePath("sub/end.txt"), kEarlier);
    ASSERT_EQ(symlink("sub/l1", QFile::encodeName(name).constData()), 0);
    for (int i = 1; i < 40; ++i) {
      const QByteArray to = i == 39 ? QByteArray("end.txt") : "l" + QByteArray::number(i + 1);
      const QByteArray link = QFile::encodeName(dir.filePath(QStringLiteral("sub/l%1").arg(i)));
      ASSERT_EQ(symlink(to.constData(), link.constData()), 0);
    }
    EXPECT_EQ(SaveTargetExists(name), there);
    WritePageFile(name, {"new"});
    EXPECT_EQ(readAll(dir.filePath("sub/end.txt")), QByteArray("\xEF\xBB\xBFnew"));
    EXPECT_TRUE(QFileInfo(name).isSymLink());
    EXPECT_EQ(entries(dir.filePath("sub")).size(), 40);  // the links and the file, nothing left beside
  }
}

// With no descriptor left (EMFILE; ENFILE is read the same way) the writer
// and the reader say so, and the earlier file stays. The documents folder,
// which Qt reads from user-dirs.dirs and quietly takes as ~/Documents when
// that file cannot be opened, is not guessed: the setting that cannot be
// read is named, and no other folder is made.
TEST(FileWriter, AtTheOpenFileLimitSaysSo) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("结果_表格.txt"));
  WriteBytesFile(path, kEarlier);
  std::string page, table, read;
  {
    OpenFileLimit limit;
    page = failure([&] { WritePageFile(path, {"new"}); });
    table = failure([&] { TableFileWriter(path).commit(); });
    read = failure([&] { ReadFileBytes(path, 100); });
  }
  EXPECT_EQ(page, cannotWrite(path, "打开的文件过多"));
  EXPECT_EQ(table, cannotWrite(path, "打开的文件过多"));
  EXPECT_EQ(read, cannotRead(path, "打开的文件过多"));
  EXPECT_EQ(readAll(path), kEarlier);
  EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("结果_表格.txt")});

  // The setting in a home of the test's own.
  ScopedEnvironment environment;
  environment.set("HOME", QFile::encodeName(dir.path()));
  environment.unset("XDG_CONFIG_HOME");
  const QString config = dir.filePath(".config/user-dirs.dirs");
  QDir(dir.path()).mkdir(".config");
  WriteBytesFile(config, "XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n");
  const QString folder = DocumentsFolder();
  std::string documents, toRead;
  {
    OpenFileLimit limit;
    documents = failure([] { DocumentsPath(QStringLiteral("a.txt")); });
    toRead = failure([] { DocumentsPathToRead(QStringLiteral("a.txt")); });
  }
  const bool documentsMade = QFileInfo::exists(dir.filePath("Documents"));
  QFile::remove(config);
  EXPECT_EQ(folder, dir.filePath(QStringLiteral("文档")));
  EXPECT_EQ(documents, cannotRead(config, "打开的文件过多"));
  EXPECT_EQ(toRead, cannotRead(config, "打开的文件过多"));
  EXPECT_FALSE(documentsMade);
}

// "Documents" that is a file, or a home where it cannot be made: every save
// names the folder and why, instead of "文件夹不存在" for each file.
TEST(DocumentsFolder, AFolderThatCannotBeMadeSaysSo) {
  RUN_WITHOUT_ROOT_RIGHTS();
  const struct {
    const char* what;
    std::function<void(const QString& home)> prepare;
    const char* reason;
  } cases[] = {
      {"a file in its place", [](const QString& h) { WriteBytesFile(h + "/Documents", "x"); }, "同名文件已存在"},
      {"a read-only home", [](const QString& h) { chmod(QFile::encodeName(h).constData(), 0555); }, "没有写入权限"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    c.prepare(dir.path());
    ScopedEnvironment environment;
    environment.set("HOME", QFile::encodeName(dir.path()));
    const std::string expected =
        QStringLiteral("无法创建文件夹“%1”：").arg(QDir::toNativeSeparators(dir.path() + "/Documents")).toStdString() +
        c.reason;
    EXPECT_EQ(failure([] { DocumentsFolder(); }), expected);
    EXPECT_EQ(failure([] { DocumentsPath(QStringLiteral("a.txt")); }), expected);
    // Reading makes nothing: the file is simply not there.
    EXPECT_EQ(DocumentsPathToRead(QStringLiteral("a.txt")), dir.path() + "/Documents/a.txt");
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
  }
}

// Only a regular file is read: a pipe in its place is refused at once, where
// opening it would wait for a writer for good.
TEST(ReadFileBytes, OnlyARegularFileIsRead) {
  RUN_WITHOUT_ROOT_RIGHTS();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("输入.txt"));
  WriteBytesFile(file, "0123456789");
  EXPECT_EQ(ReadFileBytes(file, 4), QByteArray("01234"));  // one byte past the limit tells it is too long
  EXPECT_EQ(ReadFileBytes(file, 100), QByteArray("0123456789"));

  const QString pipe = dir.filePath("pipe.txt");
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  EXPECT_EQ(failure([&] { ReadFileBytes(pipe, 100); }), cannotRead(pipe, "不是普通文件"));
  const QString folder = dir.filePath("folder.txt");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
  EXPECT_EQ(failure([&] { ReadFileBytes(folder, 100); }), cannotRead(folder, "同名文件夹已存在"));
  EXPECT_EQ(failure([&] { ReadFileBytes(dir.filePath("gone.txt"), 100); }),
            cannotRead(dir.filePath("gone.txt"), "文件不存在"));
  QFile::setPermissions(file, QFile::WriteOwner);
  EXPECT_EQ(failure([&] { ReadFileBytes(file, 100); }), cannotRead(file, "没有读取权限"));
}
