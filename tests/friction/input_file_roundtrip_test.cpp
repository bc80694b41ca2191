// The three friction windows' input files: whatever the export writes, the
// import reads back into the same inputs and the same result, in any locale;
// whatever hostile file is imported is refused whole, with its line named,
// and no input changes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStandardPaths>
#include <QTableWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <random>

#include "calc/common/number_text.h"
#include "calc/common/side_resistance.h"
#include "friction/group_input_file.h"
#include "friction/group_window.h"
#include "friction/input_file_fixture.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/text_files.h"
#include "ui_friction_single_window.h"

using namespace korvane;
using korvane::friction::FrictionWindow;

namespace {

template <class W>
struct Kind;
template <>
struct Kind<TKRV_FRM_FMZL1> {
  static constexpr bool neutral = false, group = false;
  static QString file() { return QStringLiteral("单桩负摩阻力计算输入数据(人工指定中性点).txt"); }
};
template <>
struct Kind<TKRV_FRM_FMZL2> {
  static constexpr bool neutral = true, group = false;
  static QString file() { return QStringLiteral("单桩负摩阻力计算输入数据(自动确定中性点).txt"); }
};
template <>
struct Kind<TKRV_FRM_FMZL3> {
  static constexpr bool neutral = true, group = true;
  static QString file() { return QStringLiteral("群桩负摩阻力计算输入数据.txt"); }
};

QString message(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text(); }

void setCell(QTableWidget* g, int r, int c, const QString& text) {
  if (QTableWidgetItem* item = g->item(r, c)) {
    item->setText(text);
  } else {
    g->setItem(r, c, new QTableWidgetItem(text));
  }
}

// A number as the calculation reads it, else the text itself: two windows
// hold the same input when these agree, whichever locale each reads in.
QString number(const QString& text) {
  const auto v = ReadInputNumber(text);
  return v ? QString::number(*v, 'g', 17) : QStringLiteral("text:") + text;
}
QString cellNumber(const QString& text) {
  const auto v = ReadLayerCell(text);
  return v ? QString::number(*v, 'g', 17) : QStringLiteral("text:") + text;
}
QString spacing(const QString& text) {
  const friction::Spacing s = friction::ReadSpacing(text);
  return QString::number(s.value, 'g', 17) + (s.perD ? QStringLiteral("d") : QString());
}

// Every input the file carries, as the calculation would read it, one per
// line.
template <class W>
std::string inputs(W& w) {
  auto* u = w.ui();
  QStringList out = {QString::number(u->cbb_jmlx->currentIndex()), number(u->cbe_dd->currentText()),
                     number(u->cbe_tyzd->currentText()), u->cbb_TuchengshuFu->currentText(),
                     number(u->cbe_Junbuhezai->currentText()), number(u->edt_Dimianbiaogao->text()),
                     number(u->edt_Zhuangdingbiaogao->text()), QString::number(u->ckb_Dixiashuiwei->isChecked()),
                     number(u->cbe_Dixiashuiwei->currentText())};
  if constexpr (Kind<W>::neutral) {
    out << QString::number(u->cbb_chilichengxinzhi->currentIndex())
        << QString::number(u->ckb_zhongxingdianshendubi->isChecked())
        << QString::number(ReadLocaleNumber(u->cbe_zhongxingdianshendubi->currentText()).value_or(-99), 'g', 17);
  }
  if constexpr (Kind<W>::group) {
    out << QString::number(w.category()->currentIndex()) << spacing(w.sax()->currentText())
        << spacing(w.say()->currentText());
  }
  for (const friction::LayerCells& c : w.layerCells()) {
    out << c.number << c.name << cellNumber(c.bottom) << cellNumber(c.gamma) << cellNumber(c.xi)
        << cellNumber(c.qsik) << cellNumber(c.buoyant);
  }
  return out.join(QLatin1Char('\n')).toStdString();
}

// A random state the calculation accepts, typed as a user would: numbers
// with the locale's decimal separator, now and then with blanks around;
// without groundwater, Ew and the hidden buoyant weights may be empty.
class StateMaker {
 public:
  explicit StateMaker(unsigned seed) : rng_(seed) {}

  template <class W>
  void type(W& w) {
    auto* u = w.ui();
    const int section = pick(3);
    u->cbb_jmlx->setCurrentIndex(section);
    const int d = 300 + 50 * pick(35);
    u->cbe_dd->setEditText(num(d, 0));
    const int c = 100 + 50 * pick(30);
    if (section != 0) u->cbe_tyzd->setEditText(num(c, pick(2)));
    const int longSide = section == 2 ? std::max(d, c) : d;  // a rectangle's sides are swapped
    const int m = 1 + pick(pick(5) == 0 ? 20 : 5);
    u->cbb_TuchengshuFu->setCurrentIndex(m - 1);
    u->cbe_Junbuhezai->setEditText(num(real(-5, 60), 2));
    const double eg = real(-2, 2);
    u->edt_Dimianbiaogao->setText(num(eg, 3));
    u->edt_Zhuangdingbiaogao->setText(num(eg - real(-0.5, 3), 3));
    const bool water = pick(2) == 1;
    u->ckb_Dixiashuiwei->setChecked(water);
    const QString ew = num(eg - real(-1, 6), 3);
    u->cbe_Dixiashuiwei->setEditText(water || pick(3) != 0 ? ew : QString());
    if constexpr (Kind<W>::neutral) {
      u->cbb_chilichengxinzhi->setCurrentIndex(pick(6));
      u->ckb_zhongxingdianshendubi->setChecked(pick(2) == 1);
      if (u->ckb_zhongxingdianshendubi->isChecked()) u->cbe_zhongxingdianshendubi->setEditText(num(real(0, 1), 2));
    }
    if constexpr (Kind<W>::group) {
      w.category()->setCurrentIndex(pick(2));
      for (QComboBox* s : {w.sax(), w.say()}) {
        s->setEditText(pick(2) == 0 ? num(real(1.2, 6), 1) + QStringLiteral("d") : num(longSide + 100 + 50 * pick(60), 0));
      }
    }
    static const QStringList names = {"新近填土", "粉质黏土", "淤泥质黏土", "中砂", "clay 2", "",
                                      "强风化泥岩一二三四五", "fill ", "Ⅱ层土"};
    QTableWidget* g = u->Grid0_Fumozhulichanshu;
    double bottom = eg;
    for (int r = 0; r < m; ++r) {
      bottom -= real(0.5, 5);
      setCell(g, r, 1, names[pick(int(names.size()))]);
      setCell(g, r, 2, num(bottom, 3));
      setCell(g, r, 3, num(real(15, 21), 2));
      setCell(g, r, 4, num(real(0, 0.6), 2));
      setCell(g, r, 5, num(real(10, 100), 2));
      setCell(g, r, 6, water || pick(3) != 0 ? num(real(5, 12), 2) : QString());
    }
  }

 private:
  // Our own mapping of the engine's 32-bit draws: the standard distributions
  // give other numbers with every standard library, and so other states.
  int pick(int n) { return int((std::uint64_t(rng_()) * std::uint64_t(n)) >> 32); }
  double real(double a, double b) {
    const std::uint64_t high = rng_();
    const std::uint64_t low = rng_();
    const std::uint64_t bits = (high << 21) | (low >> 11);  // 53 bits: [0, 1) in steps of 2^-53
    return a + (b - a) * (double(bits) / 9007199254740992.0);
  }
  QString num(double v, int decimals) {
    QString t = QString::number(v, 'f', decimals).replace(QLatin1Char('.'), QLocale().decimalPoint());
    switch (pick(8)) {
      case 0: return QStringLiteral(" ") + t;
      case 1: return t + QStringLiteral(" ");
      default: return t;
    }
  }
  std::mt19937 rng_;
};

class InputFileRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override { QDir(docs()).removeRecursively(); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  static QString docs() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

  // Export every state from a window typed in `typed`, import it into a
  // window reading in `read` (a fresh one every few states, else the one
  // that holds the state before): the same inputs and the same 计算.
  template <class W>
  void roundTrip(unsigned seed, int states, const QLocale& typed, const QLocale& read) {
    const QString path = platform::DocumentsPath(Kind<W>::file());
    StateMaker maker(seed);
    std::unique_ptr<W> sourceWindow, target;
    for (int i = 0; i < states; ++i) {
      SCOPED_TRACE(testing::Message() << "state " << i);
      QLocale::setDefault(typed);
      // Fresh windows now and then: each run adds to the window's book.
      if (i % 10 == 0) sourceWindow = std::make_unique<W>();
      W& source = *sourceWindow;
      maker.type(source);
      platform::guard([&] { source.cbt_computeClick(); })();
      ASSERT_FALSE(source.ui()->edt_Qgn->text().isEmpty()) << message(&source).toStdString();
      const std::string before = inputs(source);
      QFile::remove(path);
      source.cbt_chanshudaochuClick();
      ASSERT_EQ(message(&source).toStdString(), "数据导出完成");

      QLocale::setDefault(read);
      if (i % 10 == 0) target = std::make_unique<W>();
      target->cbt_chanshudaoruClick();
      ASSERT_EQ(message(target.get()).toStdString(), "数据导入完成");
      ASSERT_EQ(inputs(*target), before);
      platform::guard([&] { target->cbt_computeClick(); })();
      ASSERT_FALSE(target->ui()->edt_Qgn->text().isEmpty()) << message(target.get()).toStdString();
      const auto& a = *source.lastResult();
      const auto& b = *target->lastResult();
      EXPECT_EQ(a.qgn, b.qgn);
      EXPECT_EQ(a.ln, b.ln);
      EXPECT_EQ(a.qsn, b.qsn);
      EXPECT_EQ(a.rows.size(), b.rows.size());
    }
  }

  platform::ScriptedDialogs dialogs;
};

const QLocale kGerman(QLocale::German, QLocale::Germany);

TEST_F(InputFileRoundTrip, SinglePile) {
  roundTrip<TKRV_FRM_FMZL1>(25, 60, QLocale::c(), QLocale::c());
  roundTrip<TKRV_FRM_FMZL1>(26, 60, kGerman, QLocale::c());
  roundTrip<TKRV_FRM_FMZL1>(31, 20, QLocale::c(), kGerman);
}

TEST_F(InputFileRoundTrip, BearingStratum) {
  roundTrip<TKRV_FRM_FMZL2>(27, 60, QLocale::c(), QLocale::c());
  roundTrip<TKRV_FRM_FMZL2>(28, 60, kGerman, QLocale::c());
  roundTrip<TKRV_FRM_FMZL2>(32, 20, QLocale::c(), kGerman);
}

TEST_F(InputFileRoundTrip, Group) {
  roundTrip<TKRV_FRM_FMZL3>(29, 60, QLocale::c(), QLocale::c());
  roundTrip<TKRV_FRM_FMZL3>(30, 60, kGerman, QLocale::c());
  roundTrip<TKRV_FRM_FMZL3>(33, 20, QLocale::c(), kGerman);
}

// Hostile files, one a kind: a whole file fails in its first line whatever
// window reads it; a line replaces the window's own line of that kind in a
// file the window exported (the group's and the neutral point's only where
// the window has them; "truncated" ends the file inside the first layer).
template <class W>
void ExpectHostileFilesRefused() {
  platform::ScriptedDialogs dialogs;
  QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).removeRecursively();
  const QString path = platform::DocumentsPath(Kind<W>::file());
  W w;
  w.cbt_chanshudaochuClick();
  QFile exported(path);
  ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
  const QStringList good = QString::fromUtf8(exported.readAll()).split(QStringLiteral("\r\n"));
  exported.close();
  const int g = Kind<W>::group ? 2 : 0;
  const int firstLayer = (Kind<W>::neutral ? 18 : 16) + g;
  const std::map<QString, int> lineOf = {
      {"pile", 11}, {"group", 13}, {"soil", 14 + g}, {"neutral", 16 + g}, {"layer", firstLayer}};

  // Inputs other than the file's, so that any change would show.
  w.ui()->cbb_jmlx->setCurrentIndex(2);
  w.ui()->cbb_TuchengshuFu->setCurrentIndex(0);
  w.ui()->cbe_Junbuhezai->setEditText(QStringLiteral("7"));
  const std::string before = inputs(w);

  auto refused = [&](const QString& what, const QByteArray& bytes, const QString& text) {
    SCOPED_TRACE(what.toStdString());
    platform::WriteBytesFile(path, bytes);
    dialogs.clear();
    w.cbt_chanshudaoruClick();
    EXPECT_EQ(dialogs.texts().join(QLatin1Char('|')).toStdString(), text.toStdString());
    EXPECT_EQ(message(&w).toStdString(), "数据未导入");
    EXPECT_EQ(inputs(w), before);
  };
  const QDir corpus(QStringLiteral(KORVANE_TEST_DATA "/friction/hostile"));
  const QStringList files = corpus.entryList(QDir::Files);
  ASSERT_EQ(files.size(), 16);
  for (const QString& name : files) {
    QFile f(corpus.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString role = name.section(QLatin1Char('.'), 0, 0);
    if (!lineOf.count(role)) {
      refused(name, bytes, QStringLiteral("第1行数据有错，导入中止。"));
      continue;
    }
    if ((role == "group" && !Kind<W>::group) || (role == "neutral" && !Kind<W>::neutral)) continue;
    const int n = lineOf.at(role);
    QStringList lines = good;
    if (name.contains(QLatin1String("truncated"))) {
      lines = good.mid(0, n - 1) << QString::fromUtf8(bytes);
    } else {
      lines[n - 1] = QString::fromUtf8(bytes);
    }
    refused(name, lines.join(QStringLiteral("\r\n")).toUtf8(), QStringLiteral("第%1行数据有错，导入中止。").arg(n));
  }
  // Oversized: refused before a line is read.
  refused(QStringLiteral("oversized"), good.join(QStringLiteral("\r\n")).toUtf8() + QByteArray(64 * 1024, ' '),
          QStringLiteral("文件大于64KB，不是本程序的数据文件，导入中止。"));
  // A folder in the file's place cannot be read: refused the same way.
  QFile::remove(path);
  ASSERT_TRUE(QDir().mkpath(path));
  dialogs.clear();
  w.cbt_chanshudaoruClick();
  EXPECT_EQ(dialogs.texts(),
            QStringList{QStringLiteral("无法读取文件“%1”：同名文件夹已存在").arg(QDir::toNativeSeparators(path))});
  EXPECT_EQ(message(&w).toStdString(), "数据未导入");
  EXPECT_EQ(inputs(w), before);
  QDir(path).removeRecursively();
}

TEST(HostileInputFiles, SinglePile) { ExpectHostileFilesRefused<TKRV_FRM_FMZL1>(); }
TEST(HostileInputFiles, BearingStratum) { ExpectHostileFilesRefused<TKRV_FRM_FMZL2>(); }
TEST(HostileInputFiles, Group) { ExpectHostileFilesRefused<TKRV_FRM_FMZL3>(); }

// ---- the checks themselves, on the windows' defaults ----

const friction::InputFileNames kStratumNames{QStringLiteral("单桩负摩阻力计算输入数据"), QStringLiteral("单桩负摩阻力计算"),
                                             QStringLiteral("V1.3_20231228"), QStringLiteral("自动确定中性点"), true};
using friction::test::kGroupLine;
using friction::test::kGroupNames;

friction::InputFileData defaults() {
  friction::InputFileData d = friction::test::Defaults();
  d.water = true;
  return d;
}

// The line the import refuses, 0 when it takes the file.
int refusedLine(const QStringList& lines, bool group) {
  if (group) {
    const auto parsed = friction::ParseGroupInputFile(lines, kGroupNames);
    return std::holds_alternative<friction::InputFileError>(parsed) ? std::get<friction::InputFileError>(parsed).line : 0;
  }
  const auto parsed = friction::ParseInputFile(lines, kStratumNames);
  return std::holds_alternative<friction::InputFileError>(parsed) ? std::get<friction::InputFileError>(parsed).line : 0;
}

// Each field the calculation reads is checked as it reads it: the ratio a
// number from 0 to 1, the switch "0" or "1", a spacing in mm or "n.nd" above
// d, an ellipse's or a rectangle's second size above 0 (hidden in the group
// window, where no one could correct it). What the calculation does not
// read without groundwater stays free.
TEST(InputFileChecks, ImportRefusesWhatTheCalculationRefuses) {
  const QStringList stratum = std::get<QStringList>(friction::FormatInputFile(defaults(), kStratumNames, "T"));
  const QStringList group =
      std::get<QStringList>(friction::FormatGroupInputFile(defaults(), kGroupLine, kGroupNames, "T"));
  const QString point = QStringLiteral("         1                基岩");
  const QString circle = QStringLiteral("      圆桩                1000");
  const QString outer = QStringLiteral("    外围桩");
  const struct {
    const char* what;
    bool group;
    int line;
    QString text;
    int refused;
  } cases[] = {
      {"ratio abc", false, 16, point + "         0       abc", 16},
      {"ratio nan", false, 16, point + "         1       nan", 16},
      {"ratio -1", false, 16, point + "         1        -1", 16},
      {"ratio 1e308", false, 16, point + "         1     1e308", 16},
      {"ratio empty", false, 16, point + "         1", 16},
      {"switch 2", false, 16, point + "         2       0.6", 16},
      {"switch blank", false, 16, point + "                 0.6", 16},
      {"switch into ratio", false, 16, point + "        10.6", 16},
      {"ratio 0.6 typed", false, 16, point + "         1       0.6", 0},
      {"ellipse c 0", false, 11, "    椭圆桩                1000                   0 ", 11},
      {"rectangle b abc", false, 11, "    矩形桩                1000                 abc ", 11},
      {"sax abc", true, 13, outer + "                 abc                3.0d", 13},
      {"say xd", true, 13, outer + "                3.0d                  xd", 13},
      {"sax into say", true, 13, outer + "12              3.0d", 13},
      {"sax not above d", true, 13, outer + "                1000                3.0d", 13},
      {"spacings in mm", true, 13, outer + "                2500                3000", 0},
      {"ellipse c 0, hidden", true, 11, "    椭圆桩                1000                   0", 11},
      {"ratio abc, group", true, 18, point + "         0       abc", 18},
      {"no groundwater: Ew and buoyant free", false, 14,
       "         3               10.00    -0.300    -1.500         0       abc", 0},
      {"groundwater: Ew read", false, 14, "         3               10.00    -0.300    -1.500         1       abc", 14},
      {"empty load", false, 14, "         3                        -0.300    -1.500         1    -5.000", 14},
  };
  EXPECT_EQ(stratum[15], point + "         0       1.0");
  EXPECT_EQ(group[12], outer + "                3.0d                3.0d");
  EXPECT_EQ(group[10], circle + "                   0");
  for (const auto& c : cases) {
    QStringList lines = c.group ? group : stratum;
    lines[c.line - 1] = c.text;
    EXPECT_EQ(refusedLine(lines, c.group), c.refused) << c.what;
  }
  // Without groundwater the buoyant weight is not read either.
  QStringList dry = stratum;
  dry[13] = "         3               10.00    -0.300    -1.500         0    -5.000";
  dry[17] = QString(dry[17]).replace("     11.00", "");
  EXPECT_EQ(refusedLine(dry, false), 0);
  dry[13] = "         3               10.00    -0.300    -1.500         1    -5.000";
  EXPECT_EQ(refusedLine(dry, false), 18);
}

// What the import would refuse is never written, and the refusal names the
// field; numbers are written with "." and without blanks in any locale.
TEST(InputFileChecks, ExportRefusesWhatTheImportWouldAndWritesPoints) {
  auto refusal = [](const friction::InputFileData& d, const friction::GroupLineData& g = kGroupLine) {
    const auto out = friction::FormatGroupInputFile(d, g, kGroupNames, "T");
    return std::holds_alternative<QString>(out) ? std::get<QString>(out) : QString();
  };
  friction::InputFileData d = defaults();
  EXPECT_EQ(refusal(d), "");
  d.layers[1].gamma.clear();
  EXPECT_EQ(refusal(d), "第2层天然重度数据有错，数据未导出");
  d = defaults();
  d.p = " ";
  EXPECT_EQ(refusal(d), "地面大面积荷载数据有错，数据未导出");
  d = defaults();
  d.eg.clear();
  EXPECT_EQ(refusal(d), "地面标高数据有错，数据未导出");
  d = defaults();
  d.neutral.ratio = "1.5";
  EXPECT_EQ(refusal(d), "深度比值数据有错，数据未导出");
  d = defaults();
  d.layers[0].name = "新近\t填土";
  EXPECT_EQ(refusal(d), "第1层土层名称数据有错，数据未导出");
  EXPECT_EQ(refusal(defaults(), {"外围桩", "3.0d", "800"}), "桩横向中心距say数据有错，数据未导出");

  QLocale::setDefault(kGerman);
  d = defaults();
  d.p = "12,5 ";
  d.layers[0].gamma = "17,50";
  d.neutral.ratio = "0,75";
  const auto out = friction::FormatGroupInputFile(d, {"外围桩", "2,5d", "2800"}, kGroupNames, "T");
  QLocale::setDefault(QLocale::c());
  ASSERT_TRUE(std::holds_alternative<QStringList>(out));
  const QStringList lines = std::get<QStringList>(out);
  EXPECT_EQ(lines[12], "    外围桩                2.5d                2800");
  EXPECT_EQ(lines[15], "         3                12.5    -0.300    -1.500         1    -5.000");
  EXPECT_EQ(lines[17], "         1                基岩         0      0.75");
  EXPECT_EQ(lines[19], "         1            新近填土    -6.000     17.50      0.20     25.00     11.00");
}

}  // namespace
