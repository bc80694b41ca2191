#pragma once

// A paint device that keeps what the chart painters draw: lines, rectangles
// and texts with the pen, brush and font they were drawn with, so that tests
// can look at positions and values instead of pixels.

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTextItem>
#include <climits>
#include <cmath>

struct DrawnLine {
  QLineF line;
  QColor colour;
  Qt::PenStyle style;
  double width;
  int order = 0;  // place among everything drawn
};
struct DrawnRect {
  QRectF rect;
  QColor pen, brush;  // brush invalid when the rectangle is only outlined
  int order = 0;      // place among everything drawn
};
struct DrawnText {
  QString text;
  double left, right, centreY;  // the text's extent and its vertical middle
  int pixelSize;
  QColor colour;
  int order = 0;
  QString family;  // the face the painter asked for
  QRectF ink;      // the glyphs' own bounds
  // The text's box: its extent, one em high about its middle.
  QRectF box() const { return QRectF(left, centreY - pixelSize / 2.0, right - left, pixelSize); }
};

struct Drawing {
  QList<DrawnLine> lines;
  QList<DrawnRect> rects;
  QList<DrawnText> texts;
  QList<QPainterPath> paths;
};

class RecordingEngine : public QPaintEngine, public Drawing {
 public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState& s) override {
    if (s.state() & DirtyPen) pen_ = s.pen();
    if (s.state() & DirtyBrush) brush_ = s.brush();
    if (s.state() & DirtyFont) font_ = s.font();
    if (s.state() & DirtyTransform) transform_ = s.transform();
  }
  void drawLines(const QLineF* l, int n) override {
    for (int i = 0; i < n; ++i) lines << DrawnLine{transform_.map(l[i]), pen_.color(), pen_.style(), pen_.widthF(), order_++};
  }
  void drawLines(const QLine* l, int n) override {
    for (int i = 0; i < n; ++i) {
      const QLineF f(l[i]);
      drawLines(&f, 1);
    }
  }
  void drawRects(const QRectF* r, int n) override {
    for (int i = 0; i < n; ++i) {
      rects << DrawnRect{transform_.mapRect(r[i]), pen_.style() == Qt::NoPen ? QColor() : pen_.color(),
                         brush_.style() == Qt::NoBrush ? QColor() : brush_.color(), order_++};
    }
  }
  void drawRects(const QRect* r, int n) override {
    for (int i = 0; i < n; ++i) {
      const QRectF f(r[i]);
      drawRects(&f, 1);
    }
  }
  void drawTextItem(const QPointF& p, const QTextItem& ti) override {
    const QPointF at = transform_.map(p);
    // One drawn text comes in pieces, one a font run: join pieces that abut.
    if (!texts.isEmpty() && lastBaseline_ == at.y() && std::abs(texts.last().right - at.x()) < 0.01) {
      texts.last().text += ti.text();
      texts.last().right += ti.width();
      texts.last().ink |= QFontMetricsF(ti.font()).tightBoundingRect(ti.text()).translated(at);
      return;
    }
    lastBaseline_ = at.y();
    texts << DrawnText{ti.text(), at.x(), at.x() + ti.width(), at.y() + (ti.descent() - ti.ascent()) / 2,
                       ti.font().pixelSize(), pen_.color(), order_++, ti.font().family(),
                       QFontMetricsF(ti.font()).tightBoundingRect(ti.text()).translated(at)};
  }
  void drawPath(const QPainterPath& path) override { paths << transform_.map(path); }
  void drawPolygon(const QPointF* pts, int n, PolygonDrawMode) override {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(pts, pts + n)));
    paths << transform_.map(path);
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

 private:
  QPen pen_;
  QBrush brush_;
  QFont font_;
  QTransform transform_;
  double lastBaseline_ = 0;
  int order_ = 0;
};

class RecordingDevice : public QPaintDevice {
 public:
  RecordingDevice(int w, int h) : w_(w), h_(h) {}
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable RecordingEngine engine;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return w_;
      case PdmHeight: return h_;
      case PdmWidthMM: return w_ * 254 / 960;
      case PdmHeightMM: return h_ * 254 / 960;
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  int w_, h_;
};
