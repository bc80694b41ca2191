// Every place a calculator window gives a control of its book or options
// layer finds that control, and the control stands there once the user has
// opened the layer with its own buttons; the Chongqing 2024 book pages stand
// where their design puts them; a window whose place finds no control is
// refused in words, the other windows and their work staying. Every control
// whose place the design gives stands at the design's numbers, as written in
// tests/data/design_places.txt, on every layer the user opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <climits>
#include <string>

#include "calc/common/pending_layer.h"
#include "calc/conformance_windows.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "platform/guard.h"

namespace {

using conformance::Window;

// A rectangle as the designs write it, for comparing and reading.
std::string Place(const QRect& r) {
  return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

std::unique_ptr<korvane::CalculatorWindow> OpenShown(const char* name) {
  const auto& all = conformance::Windows();
  const auto it = std::find_if(all.begin(), all.end(), [&](const Window& w) { return QLatin1String(w.name) == name; });
  if (it == all.end()) return nullptr;
  auto w = it->open();
  w->show();
  return w;
}

// A button of the window clicked as the user clicks it: shown, enabled.
void Click(QWidget* window, const char* name) {
  auto* b = window->findChild<QPushButton*>(QLatin1String(name));
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

// The layer a control stands on: the window's child that holds it.
const QWidget* LayerOf(const QWidget* window, const QWidget* control) {
  const QWidget* w = control;
  while (w && w->parentWidget() != window) w = w->parentWidget();
  return w;
}

class ControlPlaces : public ::testing::TestWithParam<Window> {
 protected:
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<korvane::CalculatorWindow> w;
};

TEST_P(ControlPlaces, EveryPlaceFindsItsControlStandingThereOnceItsLayerIsShown) {
  w = GetParam().open();
  w->show();
  const korvane::CalculatorDeclaration& decl = w->calculatorDeclaration();
  // The places are design coordinates: at the design size they are the
  // controls' own geometry.
  ASSERT_EQ(w->size(), decl.designSize);
  QWidget* book = w->findChild<QWidget*>(QStringLiteral("JieGuo_DocLayer"));
  QWidget* options = w->findChild<QWidget*>(QStringLiteral("YouHuaFormLayer"));
  ASSERT_TRUE(book && options);

  QHash<QString, QList<QWidget*>> placed;
  for (const auto& [name, place] : decl.layerPlaces) {
    QList<QWidget*> found = book->findChildren<QWidget*>(name) + options->findChildren<QWidget*>(name);
    EXPECT_FALSE(found.isEmpty()) << "the place " << name.toStdString() << " names no control";
    placed.insert(name, found);
  }
  auto expectPlacesOn = [&](const QWidget* layer, const char* state) {
    ASSERT_TRUE(layer->isVisible()) << state;
    for (const auto& [name, place] : decl.layerPlaces) {
      for (const QWidget* c : placed.value(name)) {
        if (LayerOf(w.get(), c) != layer) continue;
        EXPECT_EQ(Place(c->geometry()), Place(place)) << name.toStdString() << ", " << state;
      }
    }
  };

  // The book: 计算, then the button that opens it; both pages.
  ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_compute"));
  ASSERT_EQ(w->calculationCount(), 1) << dialogs.texts().join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_View"));
  expectPlacesOn(book, "book, text page");
  ASSERT_NO_FATAL_FAILURE(Click(book, "cbt_PageBook"));
  expectPlacesOn(book, "book, table page");
  ASSERT_NO_FATAL_FAILURE(Click(book, "cbt_Exit"));

  // The options layer, by ★; a window without one never shows it.
  if (w->findChild<QPushButton*>(QStringLiteral("cbt_YouHua"))) {
    ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_YouHua"));
    expectPlacesOn(options, "options layer");
  }
}

// Every control whose place the window's design gives, at that place, as
// the design writes it (tests/data/design_places.txt): x, y, width and
// height in the layer, or in the group box that holds the control; `any`
// where the design gives no number. A window that departs from its design
// on purpose gives its own place and why.
constexpr int any = INT_MIN;
struct Box {
  int x = any, y = any, w = any, h = any;
};
struct DesignPlace {
  QString window;  // the first word of a table name ("GZZJ2" covers "GZZJ2 ellipse")
  QString control;
  Box design;
  Box mended;
  QString why;  // set where the window stands elsewhere on purpose
  bool read = true;  // every number read
};

const QList<DesignPlace>& DesignPlaces() {
  static const QList<DesignPlace> places = [] {
    QList<DesignPlace> out;
    QFile file(QStringLiteral(KORVANE_TEST_DATA "/design_places.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
      if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      DesignPlace p{f.value(0), f.value(1), {}, {}, {}};
      auto box = [&](int at) {
        auto n = [&](const QString& t) {
          bool ok = t == QLatin1String("_");
          const int v = ok ? any : t.toInt(&ok);
          p.read = p.read && ok;
          return v;
        };
        return Box{n(f.value(at)), n(f.value(at + 1)), n(f.value(at + 2)), n(f.value(at + 3))};
      };
      p.design = box(2);
      if (f.size() > 6) {
        p.read = p.read && f.size() >= 12 && f[6] == QLatin1String("->");
        p.mended = box(7);
        p.why = f.mid(11).join(QLatin1Char(' '));
      }
      out << p;
    }
    return out;
  }();
  return places;
}

std::string Place(const Box& b) {
  auto n = [](int v) { return v == any ? QStringLiteral("_") : QString::number(v); };
  return QStringLiteral("(%1, %2) %3 x %4").arg(n(b.x), n(b.y), n(b.w), n(b.h)).toStdString();
}

// The control's rectangle with the numbers `b` leaves open taken from it.
Box AsGiven(const QRect& r, const Box& b) {
  auto pick = [](int given, int v) { return given == any ? any : v; };
  return {pick(b.x, r.x()), pick(b.y, r.y()), pick(b.w, r.width()), pick(b.h, r.height())};
}

TEST_P(ControlPlaces, EveryControlStandsWhereItsDesignPutsIt) {
  w = GetParam().open();
  w->show();
  ASSERT_EQ(w->size(), w->calculatorDeclaration().designSize);
  ASSERT_GT(DesignPlaces().size(), 500) << "the design's places are not all read";
  const QString first = QString::fromLatin1(GetParam().name).section(QLatin1Char(' '), 0, 0);
  auto expectPlaces = [&](const char* state) {
    for (const DesignPlace& p : DesignPlaces()) {
      if (p.window != first) continue;
      EXPECT_TRUE(p.read) << "unreadable place of " << p.control.toStdString();
      const QList<QWidget*> found = w->findChildren<QWidget*>(p.control);
      EXPECT_FALSE(found.isEmpty()) << p.control.toStdString() << " is missing";
      const Box& want = p.why.isEmpty() ? p.design : p.mended;
      for (const QWidget* c : found) {
        EXPECT_EQ(Place(AsGiven(c->geometry(), want)), Place(want))
            << p.control.toStdString() << ", " << state
            << (p.why.isEmpty() ? std::string()
                                : QStringLiteral(" (designed %1: %2)")
                                      .arg(QString::fromStdString(Place(p.design)), p.why)
                                      .toStdString());
      }
    }
  };
  expectPlaces("as opened");
  // The places hold once the layers are shown with their own buttons.
  ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_compute"));
  ASSERT_EQ(w->calculationCount(), 1) << dialogs.texts().join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_View"));
  QWidget* book = w->findChild<QWidget*>(QStringLiteral("JieGuo_DocLayer"));
  ASSERT_TRUE(book && book->isVisible());
  expectPlaces("book, text page");
  ASSERT_NO_FATAL_FAILURE(Click(book, "cbt_PageBook"));
  expectPlaces("book, table page");
  ASSERT_NO_FATAL_FAILURE(Click(book, "cbt_Exit"));
  if (w->findChild<QPushButton*>(QStringLiteral("cbt_YouHua"))) {
    ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_YouHua"));
    expectPlaces("options layer");
  }
}

// Every window the design's places name is one the place test opens.
TEST(DesignPlaces, NameWindowsThePlaceTestOpens) {
  QSet<QString> windows;
  for (const Window& w : conformance::Windows()) windows << QString::fromLatin1(w.name).section(QLatin1Char(' '), 0, 0);
  ASSERT_FALSE(DesignPlaces().isEmpty());
  for (const DesignPlace& p : DesignPlaces()) {
    EXPECT_TRUE(windows.contains(p.window)) << p.window.toStdString() << " " << p.control.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ControlPlaces, ::testing::ValuesIn(conformance::Windows()),
                         [](const auto& info) { return conformance::TestName(info); });

// The Chongqing 2024 book, in both windows: the text page over the layer's
// whole width below the title, the table page 4 px in, each 483 × 839.
TEST(ChongqingBookPages, StandWhereTheDesignPutsThem) {
  platform::ScriptedDialogs dialogs;
  for (const char* name : {"CQZB1", "CQZB2"}) {
    SCOPED_TRACE(name);
    auto w = OpenShown(name);
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_compute"));
    ASSERT_EQ(w->calculationCount(), 1) << dialogs.texts().join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_View"));
    QWidget* book = w->findChild<QWidget*>(QStringLiteral("JieGuo_DocLayer"));
    ASSERT_TRUE(book && book->isVisible());
    EXPECT_EQ(Place(book->geometry()), "(0, 0) 491 x 1014");
    auto* text = book->findChild<QPlainTextEdit*>(QStringLiteral("meo_jisuanjieguo_DocNew"));
    auto* table = book->findChild<QPlainTextEdit*>(QStringLiteral("meo_jisuanjieguo_Xls"));
    ASSERT_TRUE(text && table);
    auto onLayer = [book](const QWidget* memo) { return QRect(memo->mapTo(book, QPoint(0, 0)), memo->size()); };
    EXPECT_TRUE(text->isVisible());
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(Place(onLayer(text)), "(0, 56) 483 x 839");
    ASSERT_NO_FATAL_FAILURE(Click(book, "cbt_PageBook"));
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(Place(onLayer(table)), "(4, 56) 483 x 839");
  }
}

// A calculator whose book place names its text page by a name it does not
// carry; named right, the same window opens.
bool g_misnamed = true;

class MisplacedWindow : public korvane::CalculatorWindow {
 public:
  static inline const QString kCaption = QStringLiteral("错位窗口");
  explicit MisplacedWindow(QWidget* parent = nullptr) : MisplacedWindow(korvane::PendingLayer(), parent) {}

 protected:
  void calculate() override {}
  korvane::BookEntry bookEntry(int, korvane::PrecisionMode, const QString&) override { return {}; }
  std::vector<korvane::SweepAxis> readSweepAxes() override { return {}; }
  int resultCount() const override { return 0; }
  bool evaluate(const std::uint32_t*, double*) override { return false; }
  void writeCombination(const std::uint32_t*) override {}
  ResultFileFrame resultFileFrame(const QString&, const QString&) override { return {}; }

 private:
  MisplacedWindow(QWidget* mainLayer, QWidget* parent) : CalculatorWindow(declaration(mainLayer), mainLayer, parent) {
    finishSetup();
  }
  // The main layer's controls the machinery reads, and the places.
  static korvane::CalculatorDeclaration declaration(QWidget* mainLayer) {
    for (const char* label : {"lb_shuoming", "img_Logo"}) (new QLabel(mainLayer))->setObjectName(QLatin1String(label));
    for (const char* button : {"cbt_compute", "cbt_View"}) {
      (new QPushButton(mainLayer))->setObjectName(QLatin1String(button));
    }
    (new QComboBox(mainLayer))->setObjectName(QStringLiteral("popbox_jingdu"));
    korvane::CalculatorDeclaration d;
    d.caption = kCaption;
    d.designSize = QSize(491, 1014);
    d.layerPlaces = {{QStringLiteral("cbt_PageBook"), QRect(458, 6, 21, 21)},
                     {g_misnamed ? QStringLiteral("meo_jisuanjieguo_Dok") : QStringLiteral("meo_jisuanjieguo_Doc"),
                      QRect(0, 56, 483, 839)}};
    return d;
  }
};

TEST(MisplacedControl, AWindowWhosePlaceNamesNoControlIsRefusedInWordsTheOthersStaying) {
  using Opening = platform::FormInstance<MisplacedWindow>;
  platform::ScriptedDialogs dialogs;
  // Another window with a calculation in its book.
  auto other = OpenShown("CQZB1");
  ASSERT_TRUE(other);
  ASSERT_NO_FATAL_FAILURE(Click(other.get(), "cbt_compute"));
  ASSERT_EQ(other->calculationCount(), 1);

  QWidget panel;
  auto* opener = new QPushButton(QStringLiteral("打开"), &panel);
  QObject::connect(opener, &QPushButton::clicked, platform::guard([] { Opening::Open(); }));
  panel.show();
  dialogs.clear();
  g_misnamed = true;
  QTest::mouseClick(opener, Qt::LeftButton);
  EXPECT_EQ(Opening::get(), nullptr);
  EXPECT_EQ(dialogs.texts().join(QLatin1Char('|')).toStdString(),
            "无法打开窗口“错位窗口”：找不到控件“meo_jisuanjieguo_Dok”，其他窗口及其数据保持不变");
  EXPECT_TRUE(other->isVisible());
  EXPECT_EQ(other->calculationCount(), 1);
  if (MisplacedWindow* opened = Opening::get()) {
    opened->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Named right, it opens, its page at the place.
  dialogs.clear();
  g_misnamed = false;
  QTest::mouseClick(opener, Qt::LeftButton);
  MisplacedWindow* opened = Opening::get();
  ASSERT_NE(opened, nullptr) << dialogs.texts().join('|').toStdString();
  EXPECT_TRUE(dialogs.texts().isEmpty());
  const auto* page = opened->findChild<QPlainTextEdit*>(QStringLiteral("meo_jisuanjieguo_Doc"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Place(page->geometry()), "(0, 56) 483 x 839");
  opened->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

