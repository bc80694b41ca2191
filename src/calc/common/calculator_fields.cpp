// CalculatorWindow: the message line and the fields, as 计算 and the change
// handlers read and mark them.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "calc/common/calculator_window.h"
#include "calc/common/number_text.h"
#include "calc/common/quoted_text.h"
#include "platform/failures.h"
#include "platform/guard.h"
#include "platform/text_colour.h"

namespace korvane {

void CalculatorWindow::setTextColour(QWidget* w, const QColor& c) { SetTextColour(w, c); }

void CalculatorWindow::showMessage(const QString& text, const QColor& colour) { line_.show(text, colour); }

void CalculatorWindow::clearMessage() { line_.clear(); }

void CalculatorWindow::failField(QWidget* field, const QString& message) {
  if (probing_) throw SilentAbort();  // a probe shows nothing
  refusedField_ = field;
  showMessage(message, colours::kRed);
  line_.markRefusal();
  if (field) {
    setTextColour(field, colours::kRed);
    MarkRefused(field);
  }
  if (decl_.optimisationLayer) {
    statusRefusal(kRunAbortedNotice);
  }
  throw SilentAbort();
}

void CalculatorWindow::inputChangeReset(std::initializer_list<QLineEdit*> results) {
  for (QLineEdit* e : results) e->clear();
  compute_->setEnabled(true);
  compute_->show();
  view_->hide();
  inputChanged();
}

void CalculatorWindow::inputChanged() {
  // A sweep writes and computes its own piles; a probe's handlers are no change.
  if (keeping_ || probing_ || optimisationMode_ == 1) return;
  // A text being typed is judged whole, as its edit ends: "1" on the way to
  // "1200" would empty what "1200" gives again. Leaving the edit is the only
  // way to another control, a switch of the basis included.
  auto* typed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (typed && !typed->isReadOnly() && isAncestorOf(typed)) {
    if (typed != typing_) {
      typing_ = typed;
      connect(
          typed, &QLineEdit::editingFinished, this,
          platform::guard([this] {
            // An edit ended by the window going away (hidden as it is
            // freed, its members maybe gone already) judges nothing.
            if (isHidden()) return;
            typing_.clear();
            inputChanged();
          }),
          Qt::SingleShotConnection);
    }
    return;
  }
  keepGivenARunGivesAgain();
}

void CalculatorWindow::fieldCheck(QWidget* field, bool acceptZero, const QString& message) {
  // The same reading as the calculation's, so that both agree on what is a number.
  const auto v = ReadInputNumber(FieldText(field));
  const bool ok = v && (acceptZero ? *v >= 0 : *v > 0);
  if (ok) {
    clearMessage();
    setTextColour(field, colours::kBlack);
  } else {
    showMessage(message, colours::kRed);
    setTextColour(field, colours::kRed);
  }
}

double CalculatorWindow::readField(QWidget* field, bool acceptZero, const QString& message) {
  const double v = readNumber(field, message);
  if (!(acceptZero ? v >= 0 : v > 0)) failField(field, message);
  return v;
}

double CalculatorWindow::readNumber(QWidget* field, const QString& message) {
  const auto v = ReadInputNumber(FieldText(field));
  if (!v) failField(field, message);
  // A field refused by an earlier run is black again once it reads.
  setTextColour(field, colours::kBlack);
  return *v;
}

void CalculatorWindow::failResults(QWidget* field, const QString& message) {
  for (QLineEdit* e : mainLayer_->findChildren<QLineEdit*>()) {
    if (e->isReadOnly()) e->clear();
  }
  failField(field, message);
}

void CalculatorWindow::requireLayerNumbers(const QList<LayerCell>& cells, bool emptyIsZero) {
  for (const LayerCell& cell : cells) {
    const QString t = cell.text.trimmed();
    if (t.isEmpty() && emptyIsZero) continue;
    if (!ReadInputNumber(t)) {
      // A header padded for the grid is quoted as it reads.
      throw UserFacingError(
          QStringLiteral("第%1层%2%3不是有效的数值").arg(cell.layer + 1).arg(cell.column.simplified(), QuotedText(cell.text)));
    }
  }
}

}  // namespace korvane
