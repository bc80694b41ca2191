// Saves that fail through the real windows: a full disk (stood in for by a
// file-size limit, which works without root and as root), no permission (as
// root, in an unprivileged copy of the test), the open-file limit (in a copy
// of the test, so that no other test meets it), a pipe in the file's place, a
// chain of links the system does not follow. The earlier file stays byte for
// byte, the dialog names the file and why, and the window stays as before
// the save.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "calc/building/jgj94_94_window.h"
#include "calc/window_test.h"
#include "friction/single_pile_window.h"
#include "painted_colour.h"
#include "platform/file_size_limit.h"
#include "platform/link_chain.h"
#include "platform/open_file_limit.h"
#include "platform/test_child.h"
#include "platform/text_files.h"
#include "ui_friction_single_window.h"

using namespace korvane;

namespace {

const QByteArray kEarlier = QByteArray("earlier copy\r\n").repeated(20);
// Below every file written here, above none of the earlier copies.
constexpr rlim_t kLimit = 64;

// No room on the disk.
struct NoRoom : FileSizeLimit {
  NoRoom() : FileSizeLimit(kLimit) {}
};

std::string cannotWrite(const QString& path, const char* reason) {
  return QStringLiteral("无法写入文件“%1”：").arg(QDir::toNativeSeparators(path)).toStdString() + reason;
}

std::string cannotRead(const QString& path, const char* reason) {
  return QStringLiteral("无法读取文件“%1”：").arg(QDir::toNativeSeparators(path)).toStdString() + reason;
}

const std::string kOverwrite = QStringLiteral("文件已存在，是否覆盖?").toStdString();

std::vector<std::string> texts(const platform::ScriptedDialogs& d) {
  std::vector<std::string> out;
  for (const QString& t : d.texts()) out.push_back(t.toStdString());
  return out;
}

}  // namespace

class FailedCalculatorSave : public WindowTest<TKRV_FRM_GBZG94> {
 protected:
  // Writes the earlier copy of `file`, then clicks `button` with Yes to the
  // overwrite question while `Limit` holds.
  template <class Limit = NoRoom>
  QString saveWithoutRoom(const char* file, const char* button) {
    const QString path = platform::DocumentsPath(QString::fromUtf8(file));
    platform::WriteBytesFile(path, kEarlier);
    dialogs.clear();
    dialogs.queueAnswer(platform::Answer::Yes);
    Limit limit;
    click(button);
    return path;
  }
  QStringList documents() {
    return QDir(docs()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
};

TEST_F(FailedCalculatorSave, BookPageStaysUnsaved) {
  click("cbt_compute");
  click("cbt_View");
  const QString page = find<QPlainTextEdit>("meo_jisuanjieguo_Doc")->toPlainText();
  const QString path = saveWithoutRoom("嵌岩桩计算书(依据JGJ94-94)_文本.txt", "cbt_Save");
  EXPECT_EQ(texts(dialogs), (std::vector{kOverwrite, cannotWrite(path, "磁盘空间不足")}));
  EXPECT_EQ(read(path), kEarlier);
  EXPECT_EQ(documents(), QStringList{QFileInfo(path).fileName()});
  EXPECT_TRUE(find<QPushButton>("cbt_Save")->isEnabled());
  EXPECT_EQ(w->unsavedPages(), 3);
  EXPECT_EQ(find<QPlainTextEdit>("meo_jisuanjieguo_Doc")->toPlainText(), page);

  // With room again the same click saves the same page.
  dialogs.queueAnswer(platform::Answer::Yes);
  click("cbt_Save");
  EXPECT_EQ(read(path), platform::EncodePage(page.split(QLatin1Char('\n'))));
  EXPECT_FALSE(find<QPushButton>("cbt_Save")->isEnabled());
  EXPECT_EQ(w->unsavedPages(), 2);
}

TEST_F(FailedCalculatorSave, SweepResultTableStaysUnsaved) {
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 27);
  const QString path = saveWithoutRoom("嵌岩桩优化计算原始结果(依据JGJ94-94)_表格.txt", "cbt_YHsave");
  EXPECT_EQ(texts(dialogs), (std::vector{kOverwrite, cannotWrite(path, "磁盘空间不足")}));
  EXPECT_EQ(read(path), kEarlier);
  EXPECT_EQ(documents(), QStringList{QFileInfo(path).fileName()});
  EXPECT_TRUE(find<QPushButton>("cbt_YHsave")->isEnabled());
  EXPECT_EQ(w->resultModel()->rowCount(), 27);
}

// With no descriptor left both saves say why; the page and the rows stay
// unsaved. In a copy of the test: the limit holds for the whole process.
TEST_F(FailedCalculatorSave, AtTheOpenFileLimitSaysSo) {
  if (!InTestChild()) {
    ExpectChildPassed(RunCurrentTestInChild([] { return true; }));
    return;
  }
  click("cbt_compute");
  click("cbt_View");
  const QString page = find<QPlainTextEdit>("meo_jisuanjieguo_Doc")->toPlainText();
  const QString book = saveWithoutRoom<OpenFileLimit>("嵌岩桩计算书(依据JGJ94-94)_文本.txt", "cbt_Save");
  EXPECT_EQ(texts(dialogs), (std::vector{kOverwrite, cannotWrite(book, "打开的文件过多")}));
  EXPECT_EQ(read(book), kEarlier);
  EXPECT_TRUE(find<QPushButton>("cbt_Save")->isEnabled());
  EXPECT_EQ(w->unsavedPages(), 3);
  EXPECT_EQ(find<QPlainTextEdit>("meo_jisuanjieguo_Doc")->toPlainText(), page);

  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 27);
  const QString table =
      saveWithoutRoom<OpenFileLimit>("嵌岩桩优化计算原始结果(依据JGJ94-94)_表格.txt", "cbt_YHsave");
  EXPECT_EQ(texts(dialogs), (std::vector{kOverwrite, cannotWrite(table, "打开的文件过多")}));
  EXPECT_EQ(read(table), kEarlier);
  EXPECT_TRUE(find<QPushButton>("cbt_YHsave")->isEnabled());
  EXPECT_EQ(w->resultModel()->rowCount(), 27);
  EXPECT_EQ(documents(), QStringList({QFileInfo(table).fileName(), QFileInfo(book).fileName()}));
}

// The save name a chain of links: asked about where the system reaches a
// file (40 links), refused with the reason where it gives up (41, and 127,
// the most QSaveFile would follow on its own); the file at the chain's end
// and the links stay, and the page stays unsaved.
TEST_F(FailedCalculatorSave, ALinkChainIsAskedAboutOrRefused) {
  click("cbt_compute");
  click("cbt_View");
  const QString page = find<QPlainTextEdit>("meo_jisuanjieguo_Doc")->toPlainText();
  const QString name = platform::DocumentsPath(QStringLiteral("嵌岩桩计算书(依据JGJ94-94)_文本.txt"));
  QTemporaryDir chain;
  const QString end = chain.filePath("end.txt");
  for (const int links : {41, 127, 40}) {
    SCOPED_TRACE(links);
    QDir(chain.path()).removeRecursively();
    QDir().mkpath(chain.path());
    QFile::remove(name);
    platform::WriteBytesFile(end, kEarlier);
    ASSERT_TRUE(MakeLinkChain(name, chain.path(), links, end));
    dialogs.clear();
    dialogs.queueAnswer(platform::Answer::Yes);
    click("cbt_Save");
    EXPECT_TRUE(QFileInfo(name).isSymLink());
    EXPECT_EQ(documents(), QStringList{QFileInfo(name).fileName()});
    if (links == 40) {
      EXPECT_EQ(texts(dialogs), std::vector{kOverwrite});
      EXPECT_EQ(read(end), platform::EncodePage(page.split(QLatin1Char('\n'))));
      EXPECT_FALSE(find<QPushButton>("cbt_Save")->isEnabled());
    } else {
      EXPECT_EQ(texts(dialogs), std::vector{cannotWrite(name, "符号链接层数过多")});
      EXPECT_EQ(read(end), kEarlier);
      EXPECT_TRUE(find<QPushButton>("cbt_Save")->isEnabled());
      EXPECT_EQ(w->unsavedPages(), 3);
    }
  }
}

class FailedFrictionSave : public WindowTest<TKRV_FRM_FMZL1> {
 protected:
  static QString inputPath() {
    return platform::DocumentsPath(QStringLiteral("单桩负摩阻力计算输入数据(人工指定中性点).txt"));
  }
  QLabel* line() { return find<QLabel>("lb_shuoming"); }
  // An export after a good one, onto a file that cannot take it: the dialog
  // says why, the file keeps the first export, and the line says the data
  // was not exported, as a declined overwrite does.
  void expectExportRefused(const char* reason, const std::function<void()>& during = {}) {
    w->ui()->cbe_Junbuhezai->setEditText(QStringLiteral("12"));
    ASSERT_TRUE(w->ui()->cbt_chanshudaochu->isEnabled());
    const QByteArray before = read(inputPath());
    dialogs.clear();
    dialogs.queueAnswer(platform::Answer::Yes);
    if (during) {
      during();
    } else {
      click("cbt_chanshudaochu");
    }
    EXPECT_EQ(texts(dialogs), (std::vector{kOverwrite, cannotWrite(inputPath(), reason)}));
    EXPECT_EQ(read(inputPath()), before);
    EXPECT_EQ(message(), QStringLiteral("数据未导出"));
    EXPECT_EQ(PaintedTextColour(line()), colours::kRed);
    EXPECT_TRUE(w->ui()->cbt_chanshudaochu->isEnabled());
  }
};

TEST_F(FailedFrictionSave, InputExportKeepsTheEarlierFileAndSaysNotExported) {
  RUN_WITHOUT_ROOT_RIGHTS();
  click("cbt_chanshudaochu");
  ASSERT_EQ(message(), QStringLiteral("数据导出完成"));
  expectExportRefused("磁盘空间不足", [&] {
    FileSizeLimit limit(kLimit);
    click("cbt_chanshudaochu");
  });
  QFile::setPermissions(inputPath(), QFile::ReadOwner);
  expectExportRefused("没有写入权限");
  QFile::setPermissions(inputPath(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(FailedFrictionSave, ChartPictureKeepsTheEarlierPicture) {
  RUN_WITHOUT_ROOT_RIGHTS();
  click("cbt_compute");
  click("cbt_fmzltushi");
  auto* save = find<QPushButton>("cbt_daochuPic");
  ASSERT_TRUE(save->isVisible());
  const QString path = platform::DocumentsPath(QStringLiteral("负摩阻力计算结果图示00.bmp"));
  platform::WriteBytesFile(path, kEarlier);
  dialogs.queueAnswer(platform::Answer::Yes);
  {
    FileSizeLimit limit(kLimit);
    QTest::mouseClick(save, Qt::LeftButton);
  }
  EXPECT_EQ(texts(dialogs), (std::vector{kOverwrite, cannotWrite(path, "磁盘空间不足")}));
  EXPECT_EQ(read(path), kEarlier);
  EXPECT_TRUE(save->isEnabled());
  dialogs.clear();
  QFile::setPermissions(path, QFile::ReadOwner);
  dialogs.queueAnswer(platform::Answer::Yes);
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(texts(dialogs), (std::vector{kOverwrite, cannotWrite(path, "没有写入权限")}));
  EXPECT_EQ(read(path), kEarlier);
}

// A refused import never leaves an earlier "数据导入完成" on the line; a pipe
// in the file's place is refused at once instead of holding the window.
TEST_F(FailedFrictionSave, RefusedImportSaysNotImported) {
  click("cbt_chanshudaochu");
  const QByteArray good = read(inputPath());
  click("cbt_chanshudaoru");
  ASSERT_EQ(message(), QStringLiteral("数据导入完成"));

  QByteArray other = good;
  other.replace(QStringLiteral("人工指定中性点").toUtf8(), QStringLiteral("自动确定中性点").toUtf8());
  platform::WriteBytesFile(inputPath(), other);
  dialogs.clear();
  click("cbt_chanshudaoru");
  EXPECT_EQ(texts(dialogs), std::vector{QStringLiteral("数据不匹配，这是“自动确定中性点”模块数据。").toStdString()});
  EXPECT_EQ(message(), QStringLiteral("数据未导入"));

  platform::WriteBytesFile(inputPath(), good);
  click("cbt_chanshudaoru");
  ASSERT_EQ(message(), QStringLiteral("数据导入完成"));
  QFile::remove(inputPath());
  ASSERT_EQ(mkfifo(QFile::encodeName(inputPath()).constData(), 0644), 0);
  dialogs.clear();
  click("cbt_chanshudaoru");
  EXPECT_EQ(texts(dialogs),
            std::vector{QStringLiteral("无法读取文件“%1”：不是普通文件").arg(QDir::toNativeSeparators(inputPath())).toStdString()});
  EXPECT_EQ(message(), QStringLiteral("数据未导入"));
}

// With no descriptor left the import says why, and so does the export; the
// inputs and the file stay. In a copy of the test.
TEST_F(FailedFrictionSave, AtTheOpenFileLimitImportAndExportSaySo) {
  if (!InTestChild()) {
    ExpectChildPassed(RunCurrentTestInChild([] { return true; }));
    return;
  }
  click("cbt_chanshudaochu");
  ASSERT_EQ(message(), QStringLiteral("数据导出完成"));
  expectExportRefused("打开的文件过多", [&] {
    OpenFileLimit limit;
    click("cbt_chanshudaochu");
  });
  const QByteArray exported = read(inputPath());
  dialogs.clear();
  {
    OpenFileLimit limit;
    click("cbt_chanshudaoru");
  }
  EXPECT_EQ(texts(dialogs), std::vector{cannotRead(inputPath(), "打开的文件过多")});
  EXPECT_EQ(message(), QStringLiteral("数据未导入"));
  EXPECT_EQ(w->ui()->cbe_Junbuhezai->currentText(), QStringLiteral("12"));  // not the exported value
  EXPECT_EQ(read(inputPath()), exported);
}

// The documents folder set elsewhere by user-dirs.dirs, which Qt cannot read
// at the limit and then takes as ~/Documents: the import and the export name
// the setting they cannot read, instead of "数据不存在" or a save into
// another folder. In a copy of the test.
TEST_F(FailedFrictionSave, AtTheOpenFileLimitTheDocumentsFolderIsNotGuessed) {
  if (!InTestChild()) {
    ExpectChildPassed(RunCurrentTestInChild([] { return true; }));
    return;
  }
  const QString config =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/user-dirs.dirs");
  ASSERT_TRUE(config.startsWith(QDir::homePath() + QLatin1Char('/')));  // the test's own home
  QDir().mkpath(QFileInfo(config).path());
  platform::WriteBytesFile(config, "XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n");
  ASSERT_EQ(QFileInfo(inputPath()).path(), QDir::homePath() + QStringLiteral("/文档"));
  click("cbt_chanshudaochu");
  ASSERT_EQ(message(), QStringLiteral("数据导出完成"));
  const QByteArray exported = read(inputPath());
  w->ui()->cbe_Junbuhezai->setEditText(QStringLiteral("12"));
  const struct {
    const char* button;
    const char* line;
  } actions[] = {{"cbt_chanshudaoru", "数据未导入"}, {"cbt_chanshudaochu", "数据未导出"}};
  for (const auto& a : actions) {
    SCOPED_TRACE(a.button);
    dialogs.clear();
    {
      OpenFileLimit limit;
      click(a.button);
    }
    EXPECT_EQ(texts(dialogs), std::vector{cannotRead(config, "打开的文件过多")});
    EXPECT_EQ(message(), QString::fromUtf8(a.line));
  }
  EXPECT_EQ(w->ui()->cbe_Junbuhezai->currentText(), QStringLiteral("12"));
  EXPECT_EQ(read(inputPath()), exported);
  EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + QStringLiteral("/Documents")));
}
