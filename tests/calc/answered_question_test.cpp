// A question answered keeps its answer. The real message box asks to
// overwrite a saved book page; the user ends it without 是 (a click on 否,
// Escape, the close button on its title bar), and in the same turn of the
// event loop more input reaches the closing box through its window (a key
// pressed right after, a Tab that moves the box's focus on to 是 and a
// Return or Space, a click on 是): the earlier file stays byte for byte and
// the page goes to the renamed copy.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "activation.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"
#include "platform/text_files.h"

namespace {

struct Asker {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> open;
  const char* tablePage;  // the book's table page file
};

template <class W>
std::unique_ptr<QWidget> Make() {
  return std::make_unique<W>();
}

const Asker kAskers[] = {
    {"FMZL1", Make<TKRV_FRM_FMZL1>, "单桩负摩阻力计算书(依据JGJ94-2008)_表格.txt"},
    {"FMZL2", Make<TKRV_FRM_FMZL2>, "单桩负摩阻力计算书(依据JGJ94-2008)_表格.txt"},
    {"FMZL3", Make<TKRV_FRM_FMZL3>, "群桩负摩阻力计算书(依据JGJ94-2008)_表格.txt"},
    // The rock calculators ask through the same service.
    {"GBZJ1", Make<TKRV_FRM_GBZJ1>, "嵌岩桩计算书(依据JGJ94-2008)_表格.txt"},
};

// Input reaching the box.
struct Sent {
  const char* name;
  std::function<void(QMessageBox*)> send;
};

void Keys(QMessageBox* box, std::initializer_list<Qt::Key> keys) {
  // Through the box's window, as the window system hands a key to the
  // window that had the focus when it was pressed.
  for (const Qt::Key k : keys) QTest::keyClick(box->windowHandle(), k);
}

// How the question ends: 否 clicked, or no button at all (Escape, the
// close button on the box's title bar, which sends its window a close).
const Sent kEnds[] = {
    {"否", [](QMessageBox* b) { QTest::mouseClick(b->button(QMessageBox::No), Qt::LeftButton); }},
    {"Escape", [](QMessageBox* b) { Keys(b, {Qt::Key_Escape}); }},
    {"the title bar's close", [](QMessageBox* b) {
       QCloseEvent close;
       QApplication::sendEvent(b->windowHandle(), &close);
     }},
};

// What reaches the box right after its end, in the same turn.
const Sent kLater[] = {
    {"nothing", [](QMessageBox*) {}},
    {"Return", [](QMessageBox* b) { Keys(b, {Qt::Key_Return}); }},
    {"Space", [](QMessageBox* b) { Keys(b, {Qt::Key_Space}); }},
    {"Tab then Return", [](QMessageBox* b) { Keys(b, {Qt::Key_Tab, Qt::Key_Return}); }},
    {"Tab then Space", [](QMessageBox* b) { Keys(b, {Qt::Key_Tab, Qt::Key_Space}); }},
    {"click on 是", [](QMessageBox* b) { QTest::mouseClick(b->button(QMessageBox::Yes), Qt::LeftButton); }},
};

// Answers the boxes as they come: the question ended by `end` followed by
// `later`, any notice by its one button.
class Answering : public QObject {
 public:
  Answering(const Sent& end, const Sent& later) : end_(end), later_(later) {
    connect(&tick_, &QTimer::timeout, this, [this] { answer(); });
    tick_.start(5);
  }
  QStringList texts;

 private:
  void answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == answered_) return;
    if (!box->isActiveWindow() && ++waited_ < 200) return;  // as the user sees it, at the front
    waited_ = 0;
    answered_ = box;
    texts << box->text();
    if (box->button(QMessageBox::No)) {
      end_.send(box);
      later_.send(box);
    } else {
      QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
    }
  }
  const Sent& end_;
  const Sent& later_;
  QTimer tick_;
  QPointer<QMessageBox> answered_;
  int waited_ = 0;
};

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(AnsweredQuestion, NoLaterKeyOrClickOverwritesTheFileDeclined) {
  const QByteArray earlier("earlier page\r\n");
  // One case: its own failures end it, never the table.
  auto ask = [&](const Asker& asker, const Sent& end, const Sent& later) {
    QDir docs(platform::DocumentsFolder());
    docs.removeRecursively();
    ASSERT_TRUE(docs.mkpath(QStringLiteral(".")));
    const QString file = QString::fromUtf8(asker.tablePage);
    const QString path = platform::DocumentsPath(file);
    std::unique_ptr<QWidget> w = asker.open();
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    auto click = [&](const char* name) {
      auto* b = w->findChild<QPushButton*>(QLatin1String(name));
      ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << name;
      QTest::mouseClick(b, Qt::LeftButton);
    };
    ASSERT_NO_FATAL_FAILURE(click("cbt_compute"));
    ASSERT_NO_FATAL_FAILURE(click("cbt_View"));
    ASSERT_NO_FATAL_FAILURE(click("cbt_PageBook"));  // the table page
    const QString page = w->findChild<QPlainTextEdit*>(QStringLiteral("meo_jisuanjieguo_Xls"))->toPlainText();
    ASSERT_FALSE(page.isEmpty());
    {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write(earlier);
    }
    Answering boxes(end, later);
    ASSERT_NO_FATAL_FAILURE(click("cbt_Save"));
    EXPECT_EQ(boxes.texts,
              (QStringList{QStringLiteral("文件已存在，是否覆盖?"), QStringLiteral("结果已附加时间改名另存。")}));
    EXPECT_EQ(Read(path), earlier) << "the file declined was overwritten";
    // The page went to the time-stamped name ("_1" and on where that exists).
    const QString stem = QRegularExpression::escape(file.chopped(4));
    const QStringList copies =
        docs.entryList(QDir::Files).filter(QRegularExpression(QStringLiteral("^%1_\\d{14}(_\\d+)?\\.txt$").arg(stem)));
    ASSERT_EQ(copies.size(), 1) << docs.entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    const QString copy = QString::fromUtf8(Read(docs.filePath(copies.first())));
    EXPECT_TRUE(copy.contains(page.section(QLatin1Char('\n'), 0, 0))) << copy.left(200).toStdString();
    EXPECT_GT(copy.size(), page.size() / 2);
  };
  for (const Asker& asker : kAskers) {
    for (const Sent& end : kEnds) {
      for (const Sent& later : kLater) {
        SCOPED_TRACE(std::string(asker.name) + ", " + end.name + ", then " + later.name);
        ask(asker, end, later);
      }
    }
  }
}
