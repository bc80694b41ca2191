#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include "platform/low_memory.h"

namespace platform {

namespace {
ScriptedDialogs* g_script = nullptr;

// While a dialog waits for its answer, the handler that opened it is still on
// the stack, and so is its window: a window closed meanwhile (a deferred
// delete) is freed only once the last open dialog has returned.
class DeleteHold : public QObject {
 public:
  explicit DeleteHold(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }
  ~DeleteHold() override {
    for (const QPointer<QObject>& o : held_) {
      if (o) o->deleteLater();
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DeferredDelete && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      if (!held_.contains(watched)) held_ << watched;
      return true;
    }
    return false;
  }

 private:
  QList<QPointer<QObject>> held_;
};

// The first end of a box answers it: its first button pressed, or its close
// without a button (the title bar's), which keeps the default. Its loop ends
// only after the input already queued for its window, and the toolkit takes
// a button pressed among that input (a key after the click, which reaches
// the button the box's focus is on, or a second click) as a new answer in
// place of the first: none after the end counts.
class FirstAnswer : public QObject {
 public:
  explicit FirstAnswer(QMessageBox* box) : QObject(box) {
    // A button is said before the box ends; a close ends it without one.
    connect(box, &QMessageBox::buttonClicked, this, [this, box](QAbstractButton* button) {
      if (ended_) return;
      ended_ = true;
      button_ = box->standardButton(button);
    });
    connect(box, &QDialog::finished, this, [this] { ended_ = true; });
  }
  QMessageBox::StandardButton button() const { return button_; }

 private:
  bool ended_ = false;
  QMessageBox::StandardButton button_ = QMessageBox::NoButton;
};

int g_open = 0;
QPointer<DeleteHold> g_hold;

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
    // The box is built from the reserve where nothing else is left.
    const ReserveReleased room;
    if (g_open++ == 0) g_hold = new DeleteHold(qApp);
    // On the heap: whatever frees its parent frees it, never a stack object.
    QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
    box->setWindowTitle(titleOf(kind));
    box->setText(text);
    switch (kind) {
      case MessageKind::Information: box->setIcon(QMessageBox::Information); break;
      case MessageKind::Warning: box->setIcon(QMessageBox::Warning); break;
      case MessageKind::Error: box->setIcon(QMessageBox::Critical); break;
      case MessageKind::Confirmation: box->setIcon(QMessageBox::Question); break;
    }
    if (kind == MessageKind::Confirmation) {
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box->setDefaultButton(QMessageBox::No);
    } else {
      box->setStandardButtons(QMessageBox::Ok);
    }
    const FirstAnswer* first = new FirstAnswer(box);
    box->exec();
    // Yes only where the user pressed 是; a box closed without a button
    // keeps its default, No, and replaces nothing.
    const bool yes = box && first->button() == QMessageBox::Yes;
    delete box;
    if (kind == MessageKind::Confirmation) answer = yes ? Answer::Yes : Answer::No;
    if (--g_open == 0) delete g_hold;  // the held windows are deleted once the handler has returned
  }
  if (onClose) onClose(answer);
}

}  // namespace platform
