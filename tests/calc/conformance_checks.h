#pragma once

// What the conformance tests read off a window: texts, text colours, fields
// turned red, results shown green, and any number that is not finite.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>

#include "calc/common/calculator_window.h"
#include "painted_colour.h"
#include <algorithm>

namespace conformance {

inline const QString kGeneralMessage = QStringLiteral("计算结果超出数值范围，请检查输入数据");

inline QString TextOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return qobject_cast<QComboBox*>(w)->currentText();
}

inline void SetTextOf(QWidget* w, const QString& t) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(t);
  } else {
    qobject_cast<QComboBox*>(w)->setCurrentText(t);
  }
}

// The colour a control's text is painted in. An emptied field paints no
// text; it shows the colour its next character would take, the palette's.
inline QColor TextColour(QWidget* w) {
  if (const QColor painted = PaintedTextColour(w); painted.isValid()) return painted;
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) w = c->lineEdit();
  const bool label = qobject_cast<QLabel*>(w) != nullptr;
  return w->palette().color(label ? QPalette::WindowText : QPalette::Text);
}

inline bool IsRed(QWidget* w) { return TextColour(w) == korvane::colours::kRed; }

// The inputs a user types in (editable, enabled), by object name.
inline QList<QWidget*> Inputs(QWidget* window) {
  QList<QWidget*> out;
  for (auto* e : window->findChildren<QLineEdit*>()) {
    if (e->objectName().isEmpty() || e->isReadOnly() || !e->isEnabled()) continue;
    if (qobject_cast<QComboBox*>(e->parentWidget())) continue;  // counted as its combo
    if (qobject_cast<QAbstractItemView*>(e->parentWidget()) || e->objectName().startsWith(QLatin1String("qt_"))) continue;
    out << e;
  }
  for (auto* c : window->findChildren<QComboBox*>()) {
    if (c->isEditable() && c->isEnabled() && !c->objectName().isEmpty()) out << c;
  }
  return out;
}

inline QSet<QString> RedInputs(QWidget* window) {
  QSet<QString> out;
  for (QWidget* w : Inputs(window)) {
    if (IsRed(w)) out << w->objectName();
  }
  return out;
}

// The numbers the window shows green as results (read-only edits).
inline QList<QLineEdit*> GreenResults(QWidget* window) {
  QList<QLineEdit*> out;
  for (auto* e : window->findChildren<QLineEdit*>()) {
    if (e->isReadOnly() && !e->text().isEmpty() && TextColour(e) == korvane::colours::kGreen) out << e;
  }
  return out;
}

// A capacity shown green that is no positive number (a zero shown valid).
// Components (a side resistance of a pile without socket, a down-drag load)
// may be zero.
inline QString NotPositiveGreen(QWidget* window) {
  static const QStringList capacities = {QStringLiteral("edt_ra"), QStringLiteral("edt_rc"), QStringLiteral("edt_quk"),
                                         QStringLiteral("edt_qrk")};
  for (QLineEdit* e : GreenResults(window)) {
    if (!capacities.contains(e->objectName().toLower())) continue;
    const QString t = e->objectName() + QLatin1Char('=') + e->text();
    QString n = e->text().trimmed();
    if (n.endsWith(QLatin1Char('%'))) n.chop(1);
    bool ok = false;
    const double v = n.toDouble(&ok);
    if (ok && !(v > 0)) return t;
  }
  return {};
}

// A text holding a number that is not finite: INF or NAN in any case (as the
// number formatting of any locale writes them), or an exponent past a double's.
inline bool NotFinite(const QString& t) {
  static const QRegularExpression word(QStringLiteral("(?<![A-Za-z])(inf|nan|infinity)(?![A-Za-z])"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression exponent(QStringLiteral("\\d[eE][+]?0*(309|3[1-9]\\d|[4-9]\\d\\d|\\d{4,})"));
  return t.contains(word) || t.contains(exponent);
}

// The first text a user may read (edits, labels, memos and book pages, every
// cell of every grid, hidden columns included) that is not finite; `typed` and
// `typedCell` are the input under test, which holds what the user typed.
// `resultGrids` false skips the sweep's result grids (unchanged since last read).
inline QString NonFiniteText(QWidget* window, const QObject* typed = nullptr, const QModelIndex& typedCell = {},
                             bool resultGrids = true) {
  auto found = [](const QString& where, const QString& t) { return where + QStringLiteral(": ") + t.left(120); };
  for (auto* e : window->findChildren<QLineEdit*>()) {
    if (e == typed || (typed && e->parent() == typed)) continue;
    if (NotFinite(e->text())) return found(e->objectName(), e->text());
  }
  for (auto* m : window->findChildren<QPlainTextEdit*>()) {
    if (NotFinite(m->toPlainText())) return found(m->objectName(), m->toPlainText());
  }
  for (auto* l : window->findChildren<QLabel*>()) {
    if (NotFinite(l->text())) return found(l->objectName(), l->text());
  }
  for (auto* v : window->findChildren<QAbstractItemView*>()) {
    const QAbstractItemModel* m = v->model();
    if (!m) continue;
    if (!resultGrids && v->objectName().startsWith(QLatin1String("Grid")) && v->objectName().contains(QLatin1String("Youhua"))) continue;
    for (int r = 0; r < m->rowCount(); ++r) {
      for (int c = 0; c < m->columnCount(); ++c) {
        const QModelIndex i = m->index(r, c);
        if (i == typedCell) continue;
        const QString t = i.data().toString();
        if (NotFinite(t)) return found(v->objectName() + QStringLiteral("[%1,%2]").arg(r).arg(c), t);
      }
    }
  }
  return {};
}

// `shown` is one of `own`, or one of them after the rock class and a comma.
inline bool IsOwnMessage(const QString& shown, const QStringList& own) {
  for (const QString& m : own) {
    if (shown == m) return true;
    if (shown.endsWith(QLatin1Char(',') + m) && !shown.chopped(m.size() + 1).contains(QLatin1Char(','))) return true;
  }
  return false;
}

// A layer cell named: its layer and its column.
inline bool NamesCell(const QString& told, int row, const QStringList& words) {
  if (!told.contains(QStringLiteral("第%1层").arg(row + 1))) return false;
  return std::any_of(words.begin(), words.end(), [&](const QString& w) { return told.contains(w); });
}

}  // namespace conformance
