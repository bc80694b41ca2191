/*
 * Tests for how the platform layer writes text files, asks before overwriting, checks storage
 * permission and turns exceptions into messages. The file tests work on real files in temporary
 * folders and compare exact bytes or the full error text. Where a dialog would appear, a
 * ScriptedDialogs object made first in the scope supplies queued answers and records what was
 * shown, so the checks read its record after the action.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "platform/failures.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/permission.h"
#include "platform/save_flow.h"
#include "platform/text_files.h"

using namespace platform;

namespace {
// A file that cannot be opened reads as empty, so comparing with non-empty bytes also fails when
// the file is missing.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(TextFiles, PageAndTableFormats) {
  const QStringList lines{QStringLiteral("桩"), QStringLiteral("a")};
  // A page starts with the UTF-8 byte order mark and has CRLF only between lines: 桩 is E6 A1 A9,
  // then CRLF, then a with nothing after it.
  EXPECT_EQ(EncodePage(lines), QByteArray("\xEF\xBB\xBF\xE6\xA1\xA9\r\na"));
  // A table has no mark and ends its last line with CRLF too, so no lines give no bytes.
  EXPECT_EQ(EncodeTable(lines), QByteArray("\xE6\xA1\xA9\r\na\r\n"));
  EXPECT_EQ(EncodeTable({}), QByteArray());
}

TEST(TextFiles, FailedWriteLeavesTheOldFileAndNamesThePath) {
  // A folder in the file's place fails the write for every user, root as well.
  QTemporaryDir dir;
  const QString path = dir.filePath("book.txt");
  ASSERT_TRUE(QDir(dir.path()).mkdir("book.txt"));
  // The file inside lets the test see that the failed write left the folder's contents alone.
  WritePageFile(path + "/old.txt", {"old"});
  try {
    WritePageFile(path, {"new"});
    ADD_FAILURE() << "a failed write was reported as done";
  } catch (const korvane::UserFacingError& e) {
    // The reason in the program's words, never the system's English.
    EXPECT_EQ(e.message(), QStringLiteral("无法写入文件“%1”：同名文件夹已存在").arg(QDir::toNativeSeparators(path)));
  }
  EXPECT_TRUE(QFileInfo(path).isDir());
  EXPECT_EQ(readAll(path + "/old.txt"), QByteArray("\xEF\xBB\xBFold"));
  // Nothing half-written is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"book.txt"});
}

TEST(TextFiles, AFileInAFolderThatIsGoneSaysSo) {
  QTemporaryDir dir;
  const QString path = dir.filePath("gone/table.txt");
  const QString expected = QStringLiteral("无法写入文件“%1”：文件夹不存在").arg(QDir::toNativeSeparators(path));
  try {
    WriteTableFile(path, {"x"});
    ADD_FAILURE() << "a failed write was reported as done";
  } catch (const korvane::UserFacingError& e) {
    EXPECT_EQ(e.message(), expected);
  }
  try {
    // The constructor itself must throw; the failure does not wait for a first line to be written.
    TableFileWriter writer(path);
    ADD_FAILURE() << "a file was opened in a folder that is gone";
  } catch (const korvane::UserFacingError& e) {
    EXPECT_EQ(e.message(), expected);
  }
}

TEST(TextFiles, TimestampedNameNeverReplacesAFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("表_文本.txt"));
  const QDateTime t(QDate(2025, 3, 5), QTime(14, 7, 9));
  const QString first = TimestampedFileName(path, t);
  EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("表_文本_20250305140709.txt"));
  // The name is taken only once a file exists under it: with the same time, the next call has to
  // add _1.
  WriteTableFile(first, {"x"});
  EXPECT_EQ(QFileInfo(TimestampedFileName(path, t)).fileName(), QStringLiteral("表_文本_20250305140709_1.txt"));
}

// The blocks run in order on one path: the first creates the file, the second replaces it, and the
// third relies on finding "two" there.
TEST(SaveFlow, EachOverwriteAnswer) {
  QTemporaryDir dir;
  const QString path = dir.filePath("r.txt");
  auto writer = [](const QByteArray& content) {
    // The path comes from the caller, so the same content can land under the original name or a
    // renamed one.
    return [content](const QString& p) { WriteBytesFile(p, content); };
  };
  {
    ScriptedDialogs dialogs;
    EXPECT_EQ(SaveWithOverwritePrompt(path, writer("one")), path);
    EXPECT_TRUE(dialogs.shown().isEmpty());
  }
  {
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(Answer::Yes);
    EXPECT_EQ(SaveWithOverwritePrompt(path, writer("two")), path);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("文件已存在，是否覆盖?")});
    EXPECT_EQ(readAll(path), "two");
  }
  {
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(Answer::No);
    const QString renamed = SaveWithOverwritePrompt(path, writer("three"));
    EXPECT_NE(renamed, path);
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("文件已存在，是否覆盖?"),
                                            QStringLiteral("结果已附加时间改名另存。")}));
    EXPECT_EQ(readAll(path), "two");
    EXPECT_EQ(readAll(renamed), "three");
  }
}

TEST(Permission, RefusalSavesNothing) {
  ScriptedDialogs dialogs;
  ScriptedPermission refuse(false);
  bool ran = false;
  WithStoragePermission([&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("无权存盘")});
}

// One record serves both calls, so a size of 1 after the second also shows that the silent abort
// added nothing.
TEST(Guard, EndsActionsQuietlyOrWithTheirMessage) {
  ScriptedDialogs dialogs;
  Guarded([] { throw korvane::SilentAbort(); });
  EXPECT_TRUE(dialogs.shown().isEmpty());
  Guarded([] { throw korvane::UserFacingError("“x”不是有效的数值"); });
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Error);
  EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("“x”不是有效的数值"));
}

// Whatever else ends an action is said in the program's words: the
// library's own text ("std::bad_alloc", "vector::_M_range_check") is English.
TEST(Guard, OtherFailuresAreSaidInChinese) {
  // The reserve asks for more than max_size() and throws length_error, which shares the
  // out-of-memory text; at(1) on an empty vector throws out_of_range, and the thrown int is no
  // std::exception at all.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { throw std::bad_alloc(); }, "操作失败：内存不足"},
      {[] { std::vector<double>().reserve(std::size_t(-1)); }, "操作失败：内存不足"},  // length_error
      {[] { (void)std::vector<int>().at(1); }, "操作失败：程序内部错误"},
      {[] { throw 1; }, "操作失败：程序内部错误"},
  };
  for (const auto& [fail, text] : cases) {
    // Made anew for each case, so the list holds that case's message alone.
    ScriptedDialogs dialogs;
    Guarded(fail);
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(text)});
  }
}
