// A window closed while a grid cell is being typed in (by its exit button, as
// the window system closes it, or freed while shown) goes without its edit
// reaching it: the open editor ends with the window, never into a half-freed one.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "activation.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/transport/highway_window.h"
#include "friction/single_pile_window.h"

namespace {

// The first shown input cell of a shown grid of `w`, opened as a user opens
// it (a click, then F2) and typed into; the editor, still open.
QLineEdit* TypeIntoACell(QWidget* w) {
  static const QRegularExpression latin(QStringLiteral("^[ -~]*$"));
  for (QTableView* g : w->findChildren<QTableView*>()) {
    if (!g->isVisible()) continue;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
      for (int c = 0; c < g->model()->columnCount(); ++c) {
        const QModelIndex i = g->model()->index(r, c);
        if (g->isColumnHidden(c) || g->isRowHidden(r) || !(i.flags() & Qt::ItemIsEditable)) continue;
        if (!latin.match(i.data(Qt::EditRole).toString()).hasMatch()) continue;
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        QTest::keyClick(g, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || !g->isAncestorOf(editor)) continue;
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, QStringLiteral("7"));
        return editor;
      }
    }
  }
  return nullptr;
}

enum class Close { ExitButton, Window, Delete };

// Opens W as the program does (freed on close), shows the layer `layer`'s
// button leads to (none: the main layer), types into a cell and closes or
// frees it.
template <class W>
void CloseWhileTyping(const char* layer, Close how) {
  QPointer<W> w = new W;
  w->setAttribute(Qt::WA_DeleteOnClose);
  ASSERT_NO_FATAL_FAILURE(Activate(w));
  if (layer) QTest::mouseClick(w->template findChild<QPushButton*>(QLatin1String(layer)), Qt::LeftButton);
  QPointer<QLineEdit> editor = TypeIntoACell(w);
  ASSERT_TRUE(editor);
  if (how == Close::ExitButton) {
    QTest::mouseClick(w->template findChild<QPushButton*>(QStringLiteral("cbt_tuichu")), Qt::LeftButton);
  } else if (how == Close::Window) {
    w->close();
  } else {
    delete w.data();
  }
  if (how != Close::Delete) {
    // The close itself ends the typing, before the window is freed.
    EXPECT_TRUE(editor.isNull() || editor->isHidden());
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.isNull());
  EXPECT_TRUE(editor.isNull());
}

}  // namespace

TEST(EditorClose, RockLayerGridByExitButton) { CloseWhileTyping<TKRV_FRM_GQJC1>(nullptr, Close::ExitButton); }
TEST(EditorClose, RockLayerGridByWindow) { CloseWhileTyping<TKRV_FRM_GQJC1>(nullptr, Close::Window); }
TEST(EditorClose, FrictionGridByExitButton) { CloseWhileTyping<TKRV_FRM_FMZL1>(nullptr, Close::ExitButton); }
TEST(EditorClose, OptionsGridByWindow) { CloseWhileTyping<TKRV_FRM_GBZJ1>("cbt_YouHua", Close::Window); }
TEST(EditorClose, RockLayerGridDelete) { CloseWhileTyping<TKRV_FRM_GQJC1>(nullptr, Close::Delete); }
TEST(EditorClose, FrictionGridDelete) { CloseWhileTyping<TKRV_FRM_FMZL1>(nullptr, Close::Delete); }
TEST(EditorClose, OptionsGridDelete) { CloseWhileTyping<TKRV_FRM_GBZJ1>("cbt_YouHua", Close::Delete); }
