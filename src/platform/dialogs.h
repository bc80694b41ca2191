#pragma once

// Message dialogs whose close procedure runs with the user's answer. On the
// desktop every dialog is modal: the procedure has run when the call returns.
// Tests install a ScriptedDialogs to answer without a screen and to see what
// was shown.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class MessageKind { Information, Warning, Error, Confirmation };
// Confirmation dialogs offer Yes and No (default No); the others offer OK.
// The answer is the first button the user pressed, whatever reaches the box
// while it closes; a confirmation closed without a button answers No.
enum class Answer { Ok, Yes, No };

using CloseProcedure = std::function<void(Answer)>;

void ShowMessage(MessageKind kind, const QString& text, const CloseProcedure& onClose = {});
inline void ShowInformation(const QString& text, const CloseProcedure& onClose = {}) {
  ShowMessage(MessageKind::Information, text, onClose);
}
inline void ShowWarning(const QString& text, const CloseProcedure& onClose = {}) {
  ShowMessage(MessageKind::Warning, text, onClose);
}
inline void ShowError(const QString& text, const CloseProcedure& onClose = {}) {
  ShowMessage(MessageKind::Error, text, onClose);
}
// Yes/No question, default No.
inline void AskYesNo(const QString& text, const CloseProcedure& onClose) {
  ShowMessage(MessageKind::Confirmation, text, onClose);
}

struct ShownMessage {
  MessageKind kind;
  QString text;
};

// While one exists, dialogs are answered from its queue (Yes/No questions get
// No, the others Ok, once the queue is empty) and recorded.
class ScriptedDialogs {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs();
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  void queueAnswer(Answer answer) { answers_.append(answer); }
  const QList<ShownMessage>& shown() const { return shown_; }
  QStringList texts() const;
  void clear() { shown_.clear(); }

 private:
  friend void ShowMessage(MessageKind, const QString&, const CloseProcedure&);
  QList<Answer> answers_;
  QList<ShownMessage> shown_;
};

}  // namespace platform
