#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

namespace platform {

namespace {
ScriptedDialogs* g_script = nullptr;

QString titleOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return QStringLiteral("信息");
    case MessageKind::Warning: return QStringLiteral("警告");
    case MessageKind::Error: return QStringLiteral("错误");
    case MessageKind::Confirmation: return QStringLiteral("确认");
  }
  return {};
}
}  // namespace

ScriptedDialogs::ScriptedDialogs() { g_script = this; }
ScriptedDialogs::~ScriptedDialogs() {
  if (g_script == this) g_script = nullptr;
}

QStringList ScriptedDialogs::texts() const {
  QStringList out;
  for (const auto& m : shown_) out << m.text;
  return out;
}

void ShowMessage(MessageKind kind, const QString& text, const CloseProcedure& onClose) {
  Answer answer = kind == MessageKind::Confirmation ? Answer::No : Answer::Ok;
  if (g_script) {
    g_script->shown_.append({kind, text});
    if (!g_script->answers_.isEmpty()) answer = g_script->answers_.takeFirst();
  } else {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titleOf(kind));
    box.setText(text);
    switch (kind) {
      case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
      case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
      case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
      case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    if (kind == MessageKind::Confirmation) {
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::No);
    } else {
      box.setStandardButtons(QMessageBox::Ok);
    }
    const int r = box.exec();
    if (kind == MessageKind::Confirmation) {
      // Closing the box without choosing counts as "not No".
      answer = r == QMessageBox::No ? Answer::No : Answer::Yes;
      if (r != QMessageBox::No && r != QMessageBox::Yes) answer = Answer::Ok;
    }
  }
  if (onClose) onClose(answer);
}

}  // namespace platform
