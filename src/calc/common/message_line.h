#pragma once

// The main layer's message line, in place of the logo while it speaks, and
// the marks a refusal leaves on the fields it names.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class QLabel;

namespace korvane {

namespace colours {
inline const QColor kGreen{0xFF008000u};
inline const QColor kFuchsia{0xFFFF00FFu};
inline const QColor kRed{0xFFFF0000u};
inline const QColor kBlack{0xFF000000u};
inline const QColor kBlue{0xFF0000FFu};
inline const QColor kBlueViolet{0xFF8A2BE2u};
}  // namespace colours

inline const QString kRunAbortedNotice = QStringLiteral("运行中止，主界面可查看中止位置、原因");
// A result that is not finite, where no input alone is at fault.
inline const QString kNonFiniteMessage = QStringLiteral("计算结果超出数值范围，请检查输入数据");

class MessageLine {
 public:
  MessageLine() = default;
  MessageLine(QLabel* label, QLabel* logo);

  // A message in its colour, the logo hidden; where the line cannot hold it
  // whole at a readable size, it grows into the blank around it that no
  // other control takes, and back once it holds less; where even that
  // cannot hold it, the lines scroll there, opened at the end, and its tool
  // tip holds it whole too.
  void show(const QString& text, const QColor& colour);
  void clear();
  // The line shown, the logo hidden, its text as it is.
  void open();
  // The message shown is a refusal's: the next run or sweep takes it back.
  void markRefusal();
  bool holdsRefusal() const;
  // Whether it holds a refusal, kept and put back as it stood.
  QVariant refusalState() const;
  void setRefusalState(const QVariant& state);
  QString text() const;

 private:
  // Puts the line where it holds `text` whole; whether it does.
  bool fitPlace(const QString& text);
  // Grows the line from `from` within `blank`, no taller than it needs,
  // about its place, until `enough`; whether it was.
  bool grow(const QRect& from, const QRect& blank, const std::function<bool()>& enough);

  QLabel* label_ = nullptr;
  QLabel* logo_ = nullptr;
};

// What a status line says of a sweep refused before its first row at its
// pile number `place` of `total` (0: not known): the whole text where the
// line shows it whole and readable; else the pile's place, the rows named
// with their values (`rows`: the row at fault, then the row the sweep
// changed; none where no one row is) and the reason, and the notice that the
// main layer shows where and why, the notice left out, then the total, then
// the changed row only where the line cannot hold them.
QString RefusalInSight(QLabel* status, const QString& whole, qint64 place, qint64 total, const QStringList& rows,
                       const QString& reason);

// A field's text, whether an edit or a box holds it; and written quietly.
QString FieldText(QWidget* field);
void SetFieldText(QWidget* field, const QString& text);
// A field a refusal turned red, with its text then.
void MarkRefused(QWidget* field);
// A field marked red for one verdict, black again unless typed since.
void Unmark(QPointer<QWidget>& field, const QString& markedText);
// The same for the field a refusal marked, by its text then.
void UnmarkRefused(QPointer<QWidget>& field);
// The text a refused field held when it was marked (empty: not marked), and
// that mark set back as it stood.
QString RefusedText(const QWidget* field);
void MarkRefusedAs(QWidget* field, const QString& text);

}  // namespace korvane
