// Children run under a limit. The font library of a child that runs short
// can fail to read a font and record its folder as empty; in the machine's
// cache that would show Chinese as boxes in every program from then on. So a
// child writes its font cache into a folder of its own.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/test_child.h"

namespace {

// The machine's font caches that root would write: each file's and the
// folder's change times.
std::map<std::string, long long> machineFontCache() {
  std::map<std::string, long long> times;
  const QString folder = QStringLiteral("/var/cache/fontconfig");
  QDir dir(folder);
  QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
  names << QStringLiteral(".");
  for (const QString& name : names) {
    struct stat s {};
    if (stat(QFile::encodeName(dir.filePath(name)).constData(), &s) == 0) {
      times[name.toStdString()] = (long long)s.st_mtim.tv_sec * 1000000000LL + s.st_mtim.tv_nsec;
    }
  }
  return times;
}

// The first cache folder a font configuration names: where the library writes.
QString firstCacheFolder(const QString& configuration) {
  QFile conf(configuration);
  if (!conf.open(QIODevice::ReadOnly)) return {};
  const QRegularExpression cachedir(QStringLiteral("<cachedir>([^<]*)</cachedir>"));
  return cachedir.match(QString::fromUtf8(conf.readAll())).captured(1);
}

bool limitAddressSpace() {
  const rlimit limit{rlim_t(2) << 30, rlim_t(2) << 30};
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace

// A program under a limit rebuilds every font cache: the caches are written
// in the child's own folder, and the machine's are not touched.
TEST(LimitedRun, AProgramWritesItsFontCacheInAFolderOfItsOwn) {
  const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
  const QString fcCache = QStandardPaths::findExecutable(QStringLiteral("fc-cache"));
  ASSERT_FALSE(prlimit.isEmpty()) << "prlimit not found: install util-linux";
  ASSERT_FALSE(fcCache.isEmpty()) << "fc-cache not found: install fontconfig";
  const auto before = machineFontCache();
  ASSERT_FALSE(before.empty());

  const ChildOutcome child =
      RunProgram({"/bin/sh", "-c", "printf 'conf %s\\n' \"$FONTCONFIG_FILE\" && exec \"$0\" --as=2147483648 -- \"$1\" -f",
                  prlimit.toStdString(), fcCache.toStdString()},
                 {}, std::chrono::seconds(120));
  ASSERT_TRUE(child.started) << child.output;
  ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.output;
  const QRegularExpression conf(QStringLiteral("^conf (.+)$"), QRegularExpression::MultilineOption);
  const QString configuration = conf.match(QString::fromStdString(child.output)).captured(1);
  ASSERT_FALSE(configuration.isEmpty()) << "the child got no font configuration of its own\n" << child.output;

  const QString own = firstCacheFolder(configuration);
  ASSERT_FALSE(own.isEmpty()) << configuration.toStdString();
  EXPECT_FALSE(QFileInfo(own).canonicalFilePath().startsWith(QStringLiteral("/var/cache/"))) << own.toStdString();
  EXPECT_FALSE(QDir(own).entryList({QStringLiteral("*.cache-*")}, QDir::Files).isEmpty())
      << "nothing was written in " << own.toStdString();
  EXPECT_EQ(machineFontCache(), before) << "the machine's font cache was written";
}

// A copy of this binary under a limit has the same configuration, and reads
// the Chinese face through it.
TEST(LimitedRun, ACopyUnderALimitReadsTheFontsThroughACacheOfItsOwn) {
  if (!InTestChild()) {
    ExpectChildPassed(RunCurrentTestInChild(limitAddressSpace));
    return;
  }
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
  ASSERT_NE(limit.rlim_cur, RLIM_INFINITY);
  const char* configuration = std::getenv("FONTCONFIG_FILE");
  ASSERT_TRUE(configuration && *configuration);
  const QString own = firstCacheFolder(QString::fromLocal8Bit(configuration));
  ASSERT_FALSE(own.isEmpty());
  EXPECT_TRUE(QFileInfo(own).isDir()) << own.toStdString();
  EXPECT_FALSE(own.startsWith(QStringLiteral("/var/cache/"))) << own.toStdString();
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC")));
}
