// A window closed while its own overwrite prompt waits (the real message box,
// not scripted answers) stays alive until the prompt has returned: the answer
// still acts, and the window is freed afterwards.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "calc/jgj94_2008/formula_one_window.h"
#include "friction/single_pile_window.h"
#include "platform/text_files.h"

namespace {

QString docs() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

// Opens W as the program does (freed on close), lets `prepare` bring it to a
// save whose file exists, clicks `save` and, under the prompt, closes the
// window and then answers Yes.
template <class W>
void CloseUnderPrompt(const char* save, const QString& file, const std::function<void(W*)>& prepare) {
  QDir(docs()).removeRecursively();
  QDir().mkpath(docs());
  const QString path = platform::DocumentsPath(file);
  QPointer<W> w = new W;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  QApplication::setActiveWindow(w);
  prepare(w);
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  QString prompt;
  QTimer::singleShot(0, [&] {
    w->close();
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_TRUE(box);
      prompt = box->text();
      QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
  });
  QTest::mouseClick(w->template findChild<QPushButton*>(QLatin1String(save)), Qt::LeftButton);
  EXPECT_EQ(prompt, QStringLiteral("文件已存在，是否覆盖?"));
  ASSERT_FALSE(w.isNull());  // not freed under its prompt
  EXPECT_FALSE(w->isVisible());
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_GT(written.size(), 3);  // Yes overwrote the old file
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());  // freed once the prompt had returned
}

}  // namespace

TEST(PromptClose, CalculatorBookPage) {
  CloseUnderPrompt<TKRV_FRM_GBZJ1>("cbt_Save", QStringLiteral("嵌岩桩计算书(依据JGJ94-2008)_文本.txt"),
                                   [](TKRV_FRM_GBZJ1* w) {
                                     QTest::mouseClick(w->findChild<QPushButton*>("cbt_compute"), Qt::LeftButton);
                                     QTest::mouseClick(w->findChild<QPushButton*>("cbt_View"), Qt::LeftButton);
                                   });
}

TEST(PromptClose, FrictionChartPicture) {
  CloseUnderPrompt<TKRV_FRM_FMZL1>("cbt_daochuPic", QStringLiteral("负摩阻力计算结果图示00.bmp"),
                                   [](TKRV_FRM_FMZL1* w) {
                                     QTest::mouseClick(w->findChild<QPushButton*>("cbt_compute"), Qt::LeftButton);
                                     QTest::mouseClick(w->findChild<QPushButton*>("cbt_fmzltushi"), Qt::LeftButton);
                                   });
}
