// One input rule for every calculator window: what a field or a layer cell
// holds that cannot be computed is refused, named, and never shown nor booked.

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTableWidget>
#include <functional>

#include "calc/conformance_checks.h"
#include "calc/conformance_windows.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/text_colour.h"

namespace {

using conformance::Field;
using conformance::Window;
using conformance::IsRed;
using conformance::NonFiniteText;
using conformance::SetTextOf;
using conformance::TextOf;

// 计算 clicked whatever its state, as the window's own handler runs it.
template <class W>
void ComputeNow(W* w) {
  w->template findChild<QPushButton*>(QStringLiteral("cbt_compute"))->setEnabled(true);
  platform::guard([&] { w->cbt_computeClick(); })();
}

// What a user types that cannot be computed, or only just.
const char* const kFieldValues[] = {"1e308", "1e-300", "-0", "abc", "nan", ""};
const char* const kCellValues[] = {"1e308", "1e-300", "-0", "abc", ""};

bool unreadable(const QString& bad) { return bad == QLatin1String("abc") || bad == QLatin1String("nan"); }

class Conformance : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).removeRecursively();
    w = GetParam().open();
    w->show();
    compute = w->findChild<QPushButton*>(QStringLiteral("cbt_compute"));
    message = w->findChild<QLabel*>(QStringLiteral("lb_shuoming"));
    // The opened state computes: the refusals below are the inputs' own.
    computeClick();
    ASSERT_EQ(w->calculationCount(), 1) << message->text().toStdString() << dialogs.texts().join('|').toStdString();
  }
  void computeClick() {
    dialogs.clear();
    compute->setEnabled(true);  // as an input change would
    platform::guard([this] { w->cbt_computeClick(); })();
  }
  // The inputs red before a try. A good calculation first clears what an
  // earlier refusal left red, and makes the input under test the only one
  // changed since the last good run (an earlier try may have computed).
  QSet<QString> redBeforeTry() {
    computeClick();
    return conformance::RedInputs(w.get());
  }
  // What a change handler said of the bad text goes before 计算, so that the
  // judge sees 计算's own refusal.
  void forgetHandlerVerdict(QWidget* field) {
    message->clear();
    SetTextColour(message, korvane::colours::kBlack);
    if (field) SetTextColour(field, korvane::colours::kBlack);
  }

  // After one bad input went through 计算: either the pile was computed,
  // finite and positive (a huge value only where the table declares why), or
  // nothing was booked and 计算's own refusal `named` the input (the only one
  // changed since the last good run, so its cause can be told: never the
  // general message); in both cases no other input turned red and nothing not
  // finite shows.
  void judge(const std::string& what, const QString& bad, int before, const char* takesHuge, bool emptyReadsZero,
             const std::function<bool(const QString&)>& named, QWidget* field, const QSet<QString>& redBefore,
             const QObject* typed, const QModelIndex& typedCell = {}, bool fieldRed = true, const QStringList& plain = {},
             bool quotesText = false) {
    EXPECT_EQ(NonFiniteText(w.get(), typed, typedCell).toStdString(), "") << what;
    QSet<QString> red = conformance::RedInputs(w.get()) - redBefore;
    if (field) red.remove(field->objectName());
    EXPECT_TRUE(red.isEmpty()) << what << ": valid inputs red: " << QStringList(red.values()).join(' ').toStdString();
    if (w->calculationCount() == before + 1) {
      if (bad == QLatin1String("1e308")) {
        EXPECT_TRUE(takesHuge) << what << ": computed; a field that takes 1e308 is declared with its reason";
      }
      EXPECT_FALSE(unreadable(bad) || (bad.isEmpty() && !emptyReadsZero)) << what << ": computed text that is no number";
      EXPECT_EQ(conformance::NotPositiveGreen(w.get()).toStdString(), "") << what << ": a capacity that is no positive number shown green";
      return;
    }
    EXPECT_EQ(w->calculationCount(), before) << what;
    const QString shown = message->isVisible() ? message->text() : QString();
    const bool redLine = IsRed(message);
    const bool byName = redLine && ((named(shown) && (!field || !fieldRed || IsRed(field))) || plain.contains(shown));
    // Where text that is no number is left to the conversion error: a dialog quoting it.
    const bool quoted = quotesText && (unreadable(bad) || bad.isEmpty()) && dialogs.shown().size() == 1 &&
                        dialogs.shown()[0].text.contains(QStringLiteral("“") + bad + QStringLiteral("”"));
    // A cell may be named in a dialog.
    const bool cellDialog = typedCell.isValid() && !dialogs.shown().isEmpty() && named(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_TRUE(byName || quoted || cellDialog) << what << ": \"" << shown.toStdString() << "\" " << (redLine ? "red" : "not red")
                                   << (field && fieldRed && !IsRed(field) ? ", the field not red" : "") << " | dialogs: "
                                   << dialogs.texts().join('|').toStdString();
  }

  platform::ScriptedDialogs dialogs;
  std::unique_ptr<korvane::CalculatorWindow> w;
  QPushButton* compute = nullptr;
  QLabel* message = nullptr;
};

// Every field the opened state reads: a value that cannot be computed is
// refused with the field's own message, the field red and no other; what is
// computed is finite and positive.
TEST_P(Conformance, FieldsRefuseWhatCannotBeComputed) {
  for (const Field& f : GetParam().fields) {
    const QString name = QLatin1String(f.name);
    QWidget* field = w->findChild<QWidget*>(name);
    ASSERT_TRUE(field && field->isEnabled()) << f.name;
    ASSERT_FALSE(f.messages.isEmpty()) << f.name;
    const QString good = TextOf(field);
    for (const char* value : kFieldValues) {
      const QString bad = QString::fromLatin1(value);
      const std::string what = std::string(f.name) + " \"" + value + "\"";
      const QSet<QString> redBefore = redBeforeTry();
      SetTextOf(field, bad);
      forgetHandlerVerdict(field);
      const int before = w->calculationCount();
      computeClick();
      judge(what, bad, before, f.takesHuge, false,
            [&](const QString& shown) { return conformance::IsOwnMessage(shown, f.messages); }, field, redBefore, field, {},
            true, f.plain, f.quotesText);
      SetTextOf(field, good);
    }
  }
}

// The states with layer tables and with sub-screens, walked on their own.
class LayerConformance : public Conformance {};
class ScreenConformance : public Conformance {};

std::vector<Window> windowsWith(bool (*has)(const Window&)) {
  std::vector<Window> out;
  for (const Window& w : conformance::Windows()) {
    if (has(w)) out.push_back(w);
  }
  return out;
}

std::string testName(const ::testing::TestParamInfo<Window>& info) {
  QString n = QString::fromLatin1(info.param.name);
  return n.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
}

// Every number column of every layer table the opened state reads.
TEST_P(LayerConformance, CellsRefuseWhatCannotBeComputed) {
  for (const conformance::LayerTable& table : GetParam().layers) {
    auto* grid = w->findChild<QAbstractItemView*>(QLatin1String(table.grid));
    ASSERT_TRUE(grid) << table.grid;
    QAbstractItemModel* m = grid->model();
    for (const conformance::Column& col : table.columns) {
      const QModelIndex cell = m->index(0, col.column);
      const QString good = m->data(cell).toString();
      const QStringList words = col.words + QStringList{m->headerData(col.column, Qt::Horizontal).toString().trimmed()};
      for (const char* value : kCellValues) {
        const QString bad = QString::fromLatin1(value);
        const std::string what = std::string(table.grid) + " column " + std::to_string(col.column) + " " +
                                 m->headerData(col.column, Qt::Horizontal).toString().toStdString() + " \"" + value + "\"";
        const QSet<QString> redBefore = redBeforeTry();
        m->setData(cell, bad);
        forgetHandlerVerdict(nullptr);
        const int before = w->calculationCount();
        computeClick();
        judge(what, bad, before, col.takesHuge, true,
              [&](const QString& shown) { return conformance::NamesCell(shown, 0, words) || col.plain.contains(shown); }, nullptr, redBefore,
              nullptr, cell);
        m->setData(cell, good);
      }
    }
  }
}

// The inputs of the sub-screens the main 计算 reads: the main 计算 and the
// screen's own 计算 both refuse them by name.
TEST_P(ScreenConformance, InputsRefuseWhatCannotBeComputed) {
  for (const conformance::Screen& screen : GetParam().screens) {
    auto* own = w->findChild<QPushButton*>(QLatin1String(screen.compute));
    auto* ownLine = w->findChild<QLabel*>(QLatin1String(screen.message));
    ASSERT_TRUE(own && ownLine) << screen.compute;
    // The screen's own 计算: a refusal there names the same cause.
    auto screenCompute = [&](const std::string& what, const std::function<bool(const QString&)>& named, bool mainRefused,
                             const QObject* typed, const QModelIndex& cell) {
      own->setEnabled(true);
      platform::guard([own] { own->click(); })();
      const QString shown = ownLine->text();
      EXPECT_EQ(NonFiniteText(w.get(), typed, cell).toStdString(), "") << what << " (the screen's 计算)";
      if (mainRefused || IsRed(ownLine)) {
        EXPECT_TRUE(IsRed(ownLine) && (named(shown) || shown == conformance::kGeneralMessage))
            << what << " (the screen's 计算): \"" << shown.toStdString() << "\"";
      }
    };
    for (const Field& f : screen.fields) {
      QWidget* field = w->findChild<QWidget*>(QLatin1String(f.name));
      ASSERT_TRUE(field) << f.name;
      const QString good = TextOf(field);
      for (const char* value : kFieldValues) {
        const QString bad = QString::fromLatin1(value);
        const std::string what = std::string(screen.compute) + " " + f.name + " \"" + value + "\"";
        auto named = [&](const QString& shown) {
          return std::any_of(f.messages.begin(), f.messages.end(), [&](const QString& m) { return shown.contains(m); });
        };
        const QSet<QString> redBefore = redBeforeTry();
        SetTextOf(field, bad);
        forgetHandlerVerdict(field);
        const int before = w->calculationCount();
        computeClick();
        judge(what, bad, before, f.takesHuge, false, named, field, redBefore, field, {}, false);
        screenCompute(what, named, w->calculationCount() == before, field, {});
        SetTextOf(field, good);
      }
    }
    for (const conformance::LayerTable& table : screen.layers) {
      auto* grid = w->findChild<QAbstractItemView*>(QLatin1String(table.grid));
      ASSERT_TRUE(grid) << table.grid;
      QAbstractItemModel* m = grid->model();
      for (const conformance::Column& col : table.columns) {
        const QModelIndex cell = m->index(0, col.column);
        const QString good = m->data(cell).toString();
        const QStringList words = col.words + QStringList{m->headerData(col.column, Qt::Horizontal).toString().trimmed()};
        for (const char* value : kCellValues) {
          const QString bad = QString::fromLatin1(value);
          const std::string what = std::string(table.grid) + " column " + std::to_string(col.column) + " " +
                                   m->headerData(col.column, Qt::Horizontal).toString().toStdString() + " \"" + value + "\"";
          auto named = [&](const QString& shown) { return conformance::NamesCell(shown, 0, words) || col.plain.contains(shown); };
          const QSet<QString> redBefore = redBeforeTry();
          m->setData(cell, bad);
          forgetHandlerVerdict(nullptr);
          const int before = w->calculationCount();
          computeClick();
          judge(what, bad, before, col.takesHuge, false, named, nullptr, redBefore, nullptr, cell);
          screenCompute(what, named, w->calculationCount() == before, nullptr, cell);
          m->setData(cell, good);
        }
      }
    }
  }
}

TEST_P(Conformance, LayerCellsThatAreNoNumberAreNamed) {
  for (const conformance::LayerTable& table : GetParam().layers) {
    auto* grid = w->findChild<QAbstractItemView*>(QLatin1String(table.grid));
    ASSERT_TRUE(grid) << table.grid;
    QAbstractItemModel* m = grid->model();
    for (const conformance::Column& col : table.columns) {
      const int c = col.column;
      const QModelIndex cell = m->index(0, c);
      const QString good = m->data(cell).toString();
      const std::string what = std::string(table.grid) + " column " + std::to_string(c) + " " +
                               m->headerData(c, Qt::Horizontal).toString().toStdString();
      m->setData(cell, QStringLiteral("2.0m"));
      computeClick();
      EXPECT_EQ(w->calculationCount(), 1) << what;
      const QString told = dialogs.texts().join(QLatin1Char('|')) + message->text();
      EXPECT_TRUE(told.contains(QStringLiteral("第1层")) && told.contains(QStringLiteral("2.0m")))
          << what << ": " << told.toStdString();
      m->setData(cell, good);
    }
  }
}

TEST_P(Conformance, ADeletionMakesTheSavedBookUnsavedAgain) {
  computeClick();
  ASSERT_EQ(w->calculationCount(), 2);
  auto* save = w->findChild<QPushButton*>(QStringLiteral("cbt_Save"));
  auto* page = w->findChild<QPushButton*>(QStringLiteral("cbt_PageBook"));
  save->click();
  page->click();
  save->click();
  ASSERT_EQ(w->unsavedPages(), 0);
  w->findChild<QPushButton*>(QStringLiteral("cbt_sanchu"))->click();
  EXPECT_EQ(w->unsavedPages(), 3);
  EXPECT_TRUE(save->isEnabled());
  page->click();
  EXPECT_TRUE(save->isEnabled());
}

// A number too large to compute with is refused by the field it was typed in,
// with that field's own message, and the inputs stay as typed.
TEST(ConformanceMessages, AnOverflowNamesTheFieldTyped) {
  struct Case {
    const char* row;
    const char* field;
    QString message;
  };
  const Case cases[] = {
      {"CQZB1", "cbe_hr", QStringLiteral("嵌岩深度数据有错")},
      {"FMZL1", "edt_Dimianbiaogao", QStringLiteral("地面标高有错")},
      {"FMZL3", "edt_Dimianbiaogao", QStringLiteral("地面标高有错")},
      {"FMZL1 rectangle", "cbe_tyzd", QStringLiteral("矩形短边尺寸数据有错")},
      {"GBJC1 manual", "cbe_tyzd", QStringLiteral("矩形短边尺寸数据有错")},
      {"GZZJ1 rectangle", "cbe_tyzd", QStringLiteral("矩形短边尺寸数据有错")},
  };
  for (const Case& c : cases) {
    const auto& rows = conformance::Windows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Window& w) { return c.row == std::string(w.name); });
    ASSERT_NE(row, rows.end()) << c.row;
    platform::ScriptedDialogs dialogs;
    auto w = row->open();
    w->show();
    QWidget* field = w->findChild<QWidget*>(QLatin1String(c.field));
    auto* first = w->findChild<QComboBox*>(QStringLiteral("cbe_dd"));
    const QString firstText = first->currentText();
    SetTextOf(field, QStringLiteral("1e308"));
    platform::guard([&] { w->cbt_computeClick(); })();
    EXPECT_EQ(w->calculationCount(), 0) << c.row;
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text(), c.message) << c.row;
    EXPECT_TRUE(IsRed(field)) << c.row;
    EXPECT_EQ(TextOf(field), QStringLiteral("1e308")) << c.row;
    if (field != first) {
      EXPECT_EQ(first->currentText(), firstText) << c.row;
    }
  }
}

// After a good run as a circle, the section kind each row opens with: its
// handler writes the second size over the circle's "0", which that kind
// refuses. A number too large typed then into one field is named by that
// field, never lost in the general message beside the written size.
TEST(ConformanceMessages, AfterAKindSwitchAnOverflowNamesTheFieldTyped) {
  int switched = 0;
  for (const Window& row : conformance::Windows()) {
    platform::ScriptedDialogs dialogs;
    auto w = row.open();
    auto* kind = w->findChild<QComboBox*>(QStringLiteral("cbb_jmlx"));
    if (!kind) kind = w->findChild<QComboBox*>(QStringLiteral("cbe_jmlx"));
    if (!kind || kind->currentIndex() <= 0 || row.fields.isEmpty()) continue;
    ++switched;
    const int chosen = kind->currentIndex();
    kind->setCurrentIndex(0);
    w->show();
    auto* message = w->findChild<QLabel*>(QStringLiteral("lb_shuoming"));
    auto compute = [&] { ComputeNow(w.get()); };
    compute();
    ASSERT_EQ(w->calculationCount(), 1) << row.name << ": " << message->text().toStdString();
    kind->setCurrentIndex(chosen);
    for (const Field& f : row.fields) {
      const std::string what = std::string(row.name) + " " + f.name;
      QWidget* field = w->findChild<QWidget*>(QLatin1String(f.name));
      ASSERT_TRUE(field) << what;
      // A tick the circle took away (η of CQZB1) leaves its field unread.
      if (!field->isEnabled()) continue;
      const QSet<QString> redBefore = conformance::RedInputs(w.get());
      const QString kept = TextOf(field);
      const int before = w->calculationCount();
      SetTextOf(field, QStringLiteral("1e308"));
      compute();
      EXPECT_EQ(NonFiniteText(w.get(), field).toStdString(), "") << what;
      QSet<QString> red = conformance::RedInputs(w.get()) - redBefore;
      red.remove(field->objectName());
      EXPECT_TRUE(red.isEmpty()) << what << ": valid inputs red: " << QStringList(red.values()).join(' ').toStdString();
      if (w->calculationCount() == before + 1) {
        EXPECT_TRUE(f.takesHuge) << what << ": computed 1e308";
      } else {
        const QString shown = message->text();
        const bool named = conformance::IsOwnMessage(shown, f.messages) || f.plain.contains(shown);
        EXPECT_TRUE(named && IsRed(message)) << what << ": \"" << shown.toStdString() << "\"";
        if (!f.plain.contains(shown)) {
          EXPECT_TRUE(IsRed(field)) << what << ": the field not red";
        }
      }
      SetTextOf(field, kept);
    }
  }
  EXPECT_GE(switched, 10);
}

// A level refused, then corrected, is painted black by the next run that
// reads it, whatever that run ends in: computed, the general message (a load
// and a layer weight of 1e308, neither of which mends the run alone), or a
// layer named by its bottom. A field that passes shows no earlier refusal.
TEST(ConformanceMessages, ALevelCorrectedPaintsBlackAgain) {
  const std::pair<const char*, const char*> levels[] = {
      {"FMZL1", "edt_Dimianbiaogao"},  {"FMZL1", "edt_Zhuangdingbiaogao"},  {"FMZL1 water", "cbe_Dixiashuiwei"},
      {"FMZL2", "edt_Dimianbiaogao"},  {"FMZL2", "edt_Zhuangdingbiaogao"},  {"FMZL2 water ratio", "cbe_Dixiashuiwei"},
      {"FMZL3", "edt_Dimianbiaogao"},  {"FMZL3", "edt_Zhuangdingbiaogao"},  {"FMZL3 water ratio", "cbe_Dixiashuiwei"},
  };
  auto layers = [](QWidget* w) { return w->findChild<QTableWidget*>(QStringLiteral("Grid0_Fumozhulichanshu")); };
  const struct {
    const char* name;
    std::function<void(QWidget*)> make;
    QString message;  // empty: the run computes
  } endings[] = {
      {"computed", [](QWidget*) {}, QString()},
      {"general message",
       [&](QWidget* w) {
         w->findChild<QComboBox*>(QStringLiteral("cbe_Junbuhezai"))->setEditText(QStringLiteral("1e308"));
         layers(w)->item(0, 3)->setText(QStringLiteral("1e308"));
       },
       QStringLiteral("计算结果超出数值范围，请检查输入数据")},
      {"layer named", [&](QWidget* w) { layers(w)->item(1, 2)->setText(QStringLiteral("0.000")); },
       QStringLiteral("第2层层底标高高于上一层底标高")},
  };
  for (const auto& [name, level] : levels) {
    for (const char* bad : {"abc", "1e308"}) {
      for (const auto& ending : endings) {
        const std::string what = std::string(name) + " " + level + " \"" + bad + "\", " + ending.name;
        const auto& rows = conformance::Windows();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const Window& w) { return name == std::string(w.name); });
        ASSERT_NE(row, rows.end()) << name;
        platform::ScriptedDialogs dialogs;
        auto w = row->open();
        w->show();
        QWidget* field = w->findChild<QWidget*>(QLatin1String(level));
        const QString good = TextOf(field);
        auto compute = [&] { platform::guard([&] { w->cbt_computeClick(); })(); };
        SetTextOf(field, QString::fromLatin1(bad));
        compute();
        const int before = w->calculationCount();
        if (std::string(bad) == "abc") {
          ASSERT_TRUE(IsRed(field)) << what;
        }
        if (!IsRed(field)) continue;  // a huge level computed as a level like any other
        SetTextOf(field, good);
        ending.make(w.get());
        compute();
        const QString shown = w->findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text();
        if (ending.message.isEmpty()) {
          ASSERT_EQ(w->calculationCount(), before + 1) << what << ": " << shown.toStdString();
        } else {
          EXPECT_EQ(w->calculationCount(), before) << what;
          EXPECT_TRUE(shown.endsWith(ending.message)) << what << ": " << shown.toStdString();
        }
        EXPECT_EQ(PaintedTextColour(field), korvane::colours::kBlack) << what;
      }
    }
  }
}

// Every check of a run that ends in the general message passed: no input is
// red beneath it. A field named for an overflow (red), then a second field
// overflowing as well: neither alone mends the pile any more, the general
// message stands, and the field named before is black again.
TEST(ConformanceMessages, NoInputIsRedUnderTheGeneralMessage) {
  int walked = 0;
  for (const Window& row : conformance::Windows()) {
    platform::ScriptedDialogs dialogs;
    auto w = row.open();
    w->show();
    auto* message = w->findChild<QLabel*>(QStringLiteral("lb_shuoming"));
    auto compute = [&] { ComputeNow(w.get()); };
    compute();
    ASSERT_EQ(w->calculationCount(), 1) << row.name << ": " << message->text().toStdString();
    // Red by the form's own design (a beyond-code factor), not by a verdict.
    const QSet<QString> designed = conformance::RedInputs(w.get());
    // The fields this state reads: the declared ones that are enabled.
    QList<QWidget*> fields;
    for (const auto& [name, fieldMessage] : w->calculatorDeclaration().numericFields) {
      auto* f = w->findChild<QWidget*>(name);
      if (f && f->isEnabled() && conformance::Inputs(w.get()).contains(f)) fields << f;
    }
    for (QWidget* first : fields) {
      const QString firstText = TextOf(first);
      SetTextOf(first, QStringLiteral("1e308"));
      compute();
      const bool named = IsRed(first) && message->text() != conformance::kGeneralMessage;
      for (QWidget* second : fields) {
        if (!named || second == first) continue;
        const std::string what = std::string(row.name) + " " + first->objectName().toStdString() + " then " +
                                 second->objectName().toStdString();
        const QString secondText = TextOf(second);
        const int before = w->calculationCount();
        SetTextOf(second, QStringLiteral("1e308"));
        compute();
        if (message->text() == conformance::kGeneralMessage) {
          ++walked;
          EXPECT_EQ(QStringList((conformance::RedInputs(w.get()) - designed).values()).join(' ').toStdString(), "") << what;
          EXPECT_EQ(w->calculationCount(), before) << what;
        }
        SetTextOf(second, secondText);
      }
      SetTextOf(first, firstText);
      compute();
    }
  }
  EXPECT_GE(walked, 20);
}

// The book's font bar and both memos at creation, as each window sets
// them; opening the book gives the memos the bar's size.
TEST(ConformanceBook, EveryWindowOpensItsBookAtItsOwnFontSize) {
  struct Font {
    int bar;
    int memos;
  };
  const QHash<QString, Font> fonts = {
      {"GBZJ1", {12, 12}},  {"GBZJ1_1", {12, 12}}, {"GBZJ2", {12, 12}}, {"GBZJ3", {12, 12}}, {"GBJC1", {14, 14}},
      {"GBKC1", {14, 14}},  {"GBZG94", {12, 12}},  {"GQJC1", {14, 14}}, {"TQJC1", {14, 14}}, {"GKZJ1", {12, 12}},
      {"CQZB1", {12, 12}},  {"CQZB2", {12, 12}},   {"CQZJ1", {14, 14}}, {"CQZJ2", {14, 14}}, {"CQJC1", {14, 14}},
      {"GZJC1", {12, 12}},  {"GDJC1", {14, 14}},   {"GZZJ1", {14, 14}}, {"GZZJ2", {14, 14}}, {"GZZJ3", {14, 14}},
      {"FMZL1", {9, 14}},   {"FMZL2", {9, 14}},    {"FMZL3", {9, 14}},
  };
  QSet<QString> walked;
  for (const Window& row : conformance::Windows()) {
    const QString name = QString::fromLatin1(row.name).section(QLatin1Char(' '), 0, 0);
    if (walked.contains(name)) continue;
    walked.insert(name);
    ASSERT_TRUE(fonts.contains(name)) << name.toStdString() << " joins the table";
    platform::ScriptedDialogs dialogs;
    auto w = row.open();
    auto* layer = w->findChild<QWidget*>(QStringLiteral("JieGuo_DocLayer"));
    const auto memos = layer->findChildren<QPlainTextEdit*>();
    ASSERT_EQ(memos.size(), 2) << name.toStdString();
    EXPECT_EQ(w->findChild<QSlider*>(QStringLiteral("tcb_meoFontSize"))->value(), fonts[name].bar) << name.toStdString();
    for (const QPlainTextEdit* memo : memos) EXPECT_EQ(memo->font().pixelSize(), fonts[name].memos) << name.toStdString();
    w->cbt_ViewClick();
    for (const QPlainTextEdit* memo : memos) EXPECT_EQ(memo->font().pixelSize(), fonts[name].bar) << name.toStdString();
  }
  EXPECT_EQ(walked.size(), fonts.size());
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, Conformance, ::testing::ValuesIn(conformance::Windows()), testName);
INSTANTIATE_TEST_SUITE_P(EveryLayerTable, LayerConformance,
                         ::testing::ValuesIn(windowsWith([](const Window& w) { return !w.layers.isEmpty(); })), testName);
INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenConformance,
                         ::testing::ValuesIn(windowsWith([](const Window& w) { return !w.screens.isEmpty(); })), testName);

}  // namespace
