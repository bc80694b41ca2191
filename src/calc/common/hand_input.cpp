#include "calc/common/hand_input.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QWidget>

#include "calc/common/cell_edits.h"
#include "platform/dialogs.h"

namespace korvane {
namespace {

const char kJoined[] = "korvaneHandInput";
const char kWhole[] = "korvaneInsertsWhole";

// Whether the edit would type the key's text in, by the toolkit's own rule on
// its first unit: a printable, format or private-use unit, or a high surrogate
// before a low one whatever character the pair makes (the toolkit takes a
// pair its tables do not know too, and cuts it in half at the limit), and no
// Ctrl or Ctrl+Shift unless the unit is a format character.
bool Typed(const QKeyEvent& key) {
  const QString text = key.text();
  if (text.isEmpty()) return false;
  const QChar c = text.at(0);
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers m = key.modifiers();
  if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
  if (c.isPrint() || c.category() == QChar::Other_PrivateUse) return true;
  return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

// Whether `text` holds half a character: a surrogate not in a pair. No font
// draws it, no file writes it, and a name holding it is refused later.
bool HoldsHalfACharacter(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      return true;
    }
  }
  return false;
}

// The characters a person counts in `text`: its grapheme clusters.
qsizetype Characters(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype count = 0;
  while (finder.toNextBoundary() > 0) ++count;
  return count;
}

// The paste of an edit's standard menu, by its name where the toolkit gives
// it one, else by its translated text before the shortcut.
QAction* PasteIn(const QMenu* menu) {
  const QString text = QLineEdit::tr("&Paste");
  for (QAction* a : menu->actions()) {
    if (a->objectName() == QLatin1String("edit-paste") || a->text().section(QLatin1Char('\t'), 0, 0) == text) return a;
  }
  return nullptr;
}

class WholeInserts : public QObject {
 public:
  explicit WholeInserts(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()); combo && combo->lineEdit() == edit) {
      combo->installEventFilter(this);
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (edit_->isReadOnly()) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) return !fits(QGuiApplication::clipboard()->text(), true);
        // A typed character that would pass the limit is not cut in half.
        return Typed(*key) && !fits(key->text(), false);
      }
      case QEvent::InputMethod:
        return !fits(static_cast<QInputMethodEvent*>(event)->commitString(), false);
      case QEvent::Drop: {
        const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
        if (!data || !data->hasText() || fits(data->text(), true)) return false;
        event->ignore();
        return true;
      }
      case QEvent::MouseButtonRelease: {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton || !clipboard->supportsSelection()) return false;
        return !fits(clipboard->text(QClipboard::Selection), true);
      }
      case QEvent::ContextMenu:
        // A combo turns its edit's menu off and opens it from its own.
        if (static_cast<QWidget*>(watched)->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        menu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      default:
        return false;
    }
  }

 private:
  // Whether `text` goes in whole in place of the selection; one that does
  // not, or that holds half a character, is refused in words.
  bool fits(const QString& text, bool pasted) const {
    if (text.isEmpty()) return true;
    const QString verb = pasted ? QStringLiteral("粘贴") : QStringLiteral("输入");
    if (HoldsHalfACharacter(text)) {
      platform::ShowWarning(QStringLiteral("%1的文本含有不完整的字符（半个字符），未%1").arg(verb));
      return false;
    }
    const qsizetype room = edit_->maxLength() - edit_->text().size() + edit_->selectedText().size();
    if (text.size() <= room) return true;
    // The limit is in units: where a character takes more than one, the
    // places are named beside the characters.
    if (room <= 0) {
      const QString held = edit_->text();
      if (Characters(held) == held.size()) {
        platform::ShowWarning(QStringLiteral("此处已满，最多容纳%1个字符，未%2").arg(edit_->maxLength()).arg(verb));
      } else {
        platform::ShowWarning(QStringLiteral("此处已满，全部%1个位置已占用，未%2").arg(edit_->maxLength()).arg(verb));
      }
    } else if (const qsizetype characters = Characters(text); characters == text.size()) {
      platform::ShowWarning(
          QStringLiteral("%1的文本有%2个字符，此处最多容纳%3个字符，未%1").arg(verb).arg(characters).arg(room));
    } else {
      platform::ShowWarning(QStringLiteral("%1的文本有%2个字符，占%3个位置，此处只有%4个位置，未%1")
                                .arg(verb)
                                .arg(characters)
                                .arg(text.size())
                                .arg(room));
    }
    return false;
  }

  // The edit's own menu, its paste checked as the keys' is.
  void menu(const QPoint& at) {
    QMenu* menu = edit_->createStandardContextMenu();
    if (QAction* paste = PasteIn(menu)) {
      QObject::disconnect(paste, &QAction::triggered, edit_, nullptr);
      QObject::connect(paste, &QAction::triggered, edit_, [this] {
        if (fits(QGuiApplication::clipboard()->text(), true)) edit_->paste();
      });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
  }

  QLineEdit* edit_;
};

bool IsInput(const QWidget* w) {
  if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
  return qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w);
}

bool InCellEditor(const QWidget* w, const QWidget* root) {
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
    if (qobject_cast<const QAbstractItemView*>(p)) return true;
  }
  return false;
}

class HandInput : public QObject {
 public:
  explicit HandInput(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    join();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      if (event->type() == QEvent::Show) join();
      return false;
    }
    if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
      // Unhandled, the turn goes on to the parent (a page turn, a scroll).
      event->ignore();
      return true;
    }
    return false;
  }

 private:
  void join() {
    for (QAbstractItemView* view : window_->findChildren<QAbstractItemView*>()) {
      if (view->window() == window_) CellEdits::Of(view);
    }
    for (QLineEdit* e : window_->findChildren<QLineEdit*>()) {
      if (e->window() == window_ && !InCellEditor(e, window_)) KeepInsertsWhole(e);
    }
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      if (!IsInput(w) || w->window() != window_ || InCellEditor(w, window_)) continue;
      if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
        // Made editable again, a combo gets a new completer: checked at every show.
        if (combo->completer()) combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
      }
      if (w->property(kJoined).toBool()) continue;
      w->setProperty(kJoined, true);
      // A wheel would otherwise give the focus before any filter sees the turn.
      if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
      w->installEventFilter(this);
    }
  }

  QWidget* window_;
};

}  // namespace

void KeepInsertsWhole(QLineEdit* edit) {
  if (edit->property(kWhole).toBool()) return;
  edit->setProperty(kWhole, true);
  new WholeInserts(edit);
}

void HandInputOnly(QWidget* window) {
  if (window->property(kJoined).toBool()) return;
  window->setProperty(kJoined, true);
  new HandInput(window);
}

}  // namespace korvane
