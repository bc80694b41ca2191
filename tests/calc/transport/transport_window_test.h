#pragma once

#include <QColor>
#include <QWidget>

#include "calc/window_test.h"
#include "painted_colour.h"

// The window fixture with this family's own fixtures folder.
template <class W>
class TransportWindowTest : public WindowTest<W> {
 protected:
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  static QStringList transportFixture(const char* name) {
    QStringList lines = QString::fromUtf8(WindowTest<W>::read(QStringLiteral(KORVANE_TEST_DATA "/transport/") +
                                                               QLatin1String(name)))
                            .split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // A saved page or table: its lines, the BOM and line ends checked.
  QStringList savedLines(const QString& file, bool page) {
    const QByteArray bytes = WindowTest<W>::read(WindowTest<W>::docs() + QLatin1Char('/') + file);
    EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), page) << file.toStdString();
    QStringList lines = QString::fromUtf8(page ? bytes.mid(3) : bytes).split(QStringLiteral("\r\n"));
    if (!page) {
      EXPECT_TRUE(lines.last().isEmpty());
      lines.removeLast();
    }
    return lines;
  }
  // Equal but the time line, which is now.
  static void expectSameButTime(QStringList got, QStringList want) {
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got.takeLast().startsWith(QStringLiteral("计算时间：")));
    want.removeLast();
    EXPECT_EQ(got, want);
  }
};
