// One input rule for every calculator window: what a field or a layer cell
// holds that cannot be computed is refused, named, and never shown nor booked.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "calc/conformance_windows.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

namespace {

using conformance::Window;

QString textOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return qobject_cast<QComboBox*>(w)->currentText();
}

void setTextOf(QWidget* w, const QString& t) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(t);
  } else {
    qobject_cast<QComboBox*>(w)->setCurrentText(t);
  }
}

QColor colourOf(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) w = c->lineEdit();
  return w->palette().color(QPalette::Text);
}

// Every text a user may read on the window, its book pages included.
QStringList shownTexts(QWidget* w) {
  QStringList out;
  for (auto* e : w->findChildren<QLineEdit*>()) out << e->text();
  for (auto* m : w->findChildren<QPlainTextEdit*>()) out << m->toPlainText();
  for (auto* l : w->findChildren<QLabel*>()) out << l->text();
  return out;
}

// The first text a user may read that holds a number that is not finite.
QString nonFiniteText(QWidget* w) {
  static const QRegularExpression word(QStringLiteral("(?<![A-Za-z])(INF|NAN)(?![A-Za-z])"));
  const QStringList found = shownTexts(w).filter(word);
  return found.isEmpty() ? QString() : found.first().left(120);
}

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

  platform::ScriptedDialogs dialogs;
  std::unique_ptr<korvane::CalculatorWindow> w;
  QPushButton* compute = nullptr;
  QLabel* message = nullptr;
};

TEST_P(Conformance, FieldsRefuseWhatCannotBeComputed) {
  for (const QString& name : GetParam().fields) {
    QWidget* field = w->findChild<QWidget*>(name);
    ASSERT_TRUE(field && field->isEnabled()) << name.toStdString();
    const QString good = textOf(field);
    for (const char* bad : {"1e308", "abc", "nan", ""}) {
      const std::string what = name.toStdString() + " \"" + bad + "\"";
      setTextOf(field, QString::fromLatin1(bad));
      const int before = w->calculationCount();
      computeClick();
      EXPECT_EQ(nonFiniteText(w.get()).toStdString(), "") << what;
      // A huge number may be a valid input (a depth beyond the table is taken at
      // its bound); then the pile is computed, finite.
      if (std::string(bad) == "1e308" && w->calculationCount() == before + 1) {
        setTextOf(field, good);
        continue;
      }
      EXPECT_EQ(w->calculationCount(), before) << what;
      // The field's message in red with the field red, or a dialog naming the text.
      const bool redField = message->isVisible() && !message->text().isEmpty() &&
                            message->palette().color(QPalette::WindowText) == korvane::colours::kRed &&
                            colourOf(field) == korvane::colours::kRed;
      EXPECT_TRUE(redField || !dialogs.shown().isEmpty()) << what << ": " << message->text().toStdString();
      setTextOf(field, good);
    }
  }
}

TEST_P(Conformance, LayerCellsThatAreNoNumberAreNamed) {
  for (const conformance::LayerTable& table : GetParam().layers) {
    auto* grid = w->findChild<QAbstractItemView*>(QLatin1String(table.grid));
    ASSERT_TRUE(grid) << table.grid;
    QAbstractItemModel* m = grid->model();
    for (int c : table.columns) {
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

INSTANTIATE_TEST_SUITE_P(EveryWindow, Conformance, ::testing::ValuesIn(conformance::Windows()),
                         [](const auto& info) {
                           QString n = QString::fromLatin1(info.param.name);
                           return n.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
                         });

}  // namespace
