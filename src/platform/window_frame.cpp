#include "platform/window_frame.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitKorvaneResource() { Q_INIT_RESOURCE(korvane); }

void InitResources() {
  static const bool done = [] {
    InitKorvaneResource();
    // The help texts ask for SimHei; this machine's CJK sans takes its place.
    QFont::insertSubstitution(QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC"));
    return true;
  }();
  (void)done;
}

void UseInterfaceFont() {
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  // Sizes are pixels of the design space, as every window's layer reads them.
  font.setPixelSize(12);
  QApplication::setFont(font);
}

void ApplyFixedFrame(QWidget* window, QSize clientSize) {
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window->setFixedSize(clientSize);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(clientSize.width() / 2, clientSize.height() / 2));
  }
}

void ApplyStyleSheet(QWidget* window, const QString& resourcePath) {
  InitResources();
  QFile file(resourcePath);
  if (file.open(QIODevice::ReadOnly)) window->setStyleSheet(QString::fromUtf8(file.readAll()));
}
