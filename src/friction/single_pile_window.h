#pragma once

#include <memory>
#include <optional>

#include "calc/common/calculator_window.h"
#include "calc/common/section_panel.h"
#include "friction/chart_data.h"
#include "friction/friction_engine.h"
#include "friction/friction_book.h"
#include "friction/input_file.h"

class QCheckBox;
class QTableWidget;

namespace Ui {
class FrictionSingleMainLayer;
}
namespace korvane::friction {
class ChartScreen;
}

namespace korvane::friction {

class NeutralPoint;

// Where the windows of the friction family find their neutral point.
enum class NeutralPointKind { Given, BearingStratum, Group };

// What a window of the family declares beyond the machinery's declaration:
// its neutral point, its input file, and the values its class keeps between
// windows (a window opened anew finds those of the last one).
struct FrictionVariant {
  NeutralPointKind kind = NeutralPointKind::Given;
  InputFileNames fileNames;
  QString inputFile;
  double* lastQgn = nullptr;
  int* sweepLayerCount = nullptr;
  int* sweepColumnCount = nullptr;
  QString pictureStem = QStringLiteral("负摩阻力计算结果图示");  // chart pictures: stem + NN + ".bmp"
  int chartHeight = 630;  // the chart image's height (the group's is 694)
  // Columns of a result row before the seven of each layer; those from 20 on
  // are the window's own (extraColumnText).
  int fixedColumns = 20;
  QStringList extraHeaders{};
  // Signed rows (load, last bottom, water) give start and end for a zero step
  // whatever their direction (SignedSweepRange), not the start alone.
  bool zeroStepGivesEnds = false;
  // An export to a file that did not exist leaves "导出" enabled; only an
  // overwrite disables it until an input changes.
  bool newFileKeepsExport = false;
};

// Negative skin friction of a single pile: the soil layers down to the
// neutral point, cut into process rows, with the machinery's book, sweep,
// files and the chart screen. The windows of the family derive from it and
// deviate through the variant and the virtual hooks below.
class FrictionWindow : public korvane::CalculatorWindow {
  Q_OBJECT
 public:
  ~FrictionWindow() override;
  const FrictionVariant& variant() const { return variant_; }

  Ui::FrictionSingleMainLayer* ui() const { return ui_.get(); }
  QCheckBox* footnoteBox() const { return huzhu_; }
  korvane::friction::ChartScreen* chartScreen() const { return charts_; }
  // The last run, for the book, the charts and the tests.
  const std::optional<korvane::friction::FrictionResult>& lastResult() const { return last_; }

  // Change handlers, named as the controls' events.
  void cbb_jmlxChange();
  void cbe_ddChange();
  void cbe_tyzdChange();
  void cbe_JunbuhezaiChange();
  void cbe_DixiashuiweiChange();
  void ckb_DixiashuiweiChange();
  void cbb_TuchengshuFuChange();
  void edt_DimianbiaogaoChange();
  void edt_ZhuangdingbiaogaoChange();
  void Grid0_FumozhulichanshuEditingDone();
  void Grid1_FumozhulijisuanHeaderClick();
  void cbt_guochengshujuClick();
  void cbt_editClick();
  void ckb_huzhuChange();
  void cbt_fmzltushiClick();
  void cbt_chanshudaochuClick();
  void cbt_chanshudaoruClick();

  // The soil layer table as typed.
  QList<korvane::friction::LayerCells> layerCells() const;
  korvane::friction::FrictionInput readInput() const;

 protected:
  FrictionWindow(FrictionVariant variant, CalculatorDeclaration declaration, QWidget* parent);
  // The declaration of the window with the neutral point given; the other
  // windows start from it.
  static CalculatorDeclaration SinglePileDeclaration();
  // The bounds of the swept last-layer bottom in options row `row`, each kept
  // below the bottom of the layer above: a bound that is not is rewritten
  // with the typed bottom, and the status line says so.
  std::pair<double, double> lastBottomBounds(int row);
  // The groundwater switch in options row `row` (0 or 1), ticked into the box.
  int waterSwitch(int row);
  // The strategy that ends the layer table at the neutral point.
  virtual std::unique_ptr<NeutralPoint> neutralPoint() const;

  // InputChangeReset: the result edits, the buttons and the soil table.
  void resetInputs(bool emptyLn);
  // The field a failure of the calculation colours red, if the window has one.
  virtual QWidget* failureField(Field field) const;
  // The input file's lines and their reading; a window whose file holds more
  // lines (the group's spacings) writes and reads them itself.
  virtual std::variant<QStringList, QString> formatInputFile(const InputFileData& data, const QString& time) const;
  virtual std::variant<InputFileData, InputFileError> parseInputFile(const QStringList& lines);
  // The cells of one process row (the group window has 62).
  virtual QStringList processRowTexts(const FrictionResult& r, const QList<LayerCells>& cells, int row) const;

  // The neutral-point line of the input file, as the controls show it, and
  // its import (after the soil line, before the layer rows).
  virtual NeutralLineData neutralLine() const;
  virtual void applyNeutralLine(const NeutralLineData& line);
  // The text of a result row's own column (20 up to fixedColumns).
  virtual QString extraColumnText(const korvane::ResultRowView& row, int column) const;
  // What the charts need beyond the run's numbers, taken when the run is made.
  virtual void completeChartData(ChartData& data) const;
  // The last run's pile as the book shows it.
  BookPile bookPile() const;

  void emptyRunOutputs() override;
  void runRefused() override;
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  QStringList bookTextTail() const override;
  void bookDeleted(int left) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  void sweepAccepted() override;
  int resultCount() const override;
  qint64 plannedCombinations() const override;
  void forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const override;
  std::optional<korvane::SweepTree> combinationTree() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  // A sweep's reference Qgn (first of a pile size or block) of 0 gives no rates.
  void noteInitialQgn(double qgn);
  // A combination's soil layers into the grid (the buoyant weights with the
  // water table only), the last layer's bottom as swept; rows whose cells
  // were never made get them.
  void writeSweptLayers(const korvane::friction::FrictionInput& base, bool water, const QString& lastBottom);
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  FrictionWindow(FrictionVariant variant, CalculatorDeclaration declaration,
                 std::unique_ptr<Ui::FrictionSingleMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  void setLayerCell(int row, int column, const QString& text);
  void setLayerRows(int count);
  void showProcessRows(const korvane::friction::FrictionResult& r, const QList<korvane::friction::LayerCells>& cells,
                       int count, bool complete);

  QList<korvane::ResultColumn> sweepColumns(int layers) const;
  QString rowText(const korvane::ResultRowView& v, int column) const;
  // A rectangle row whose sides the calculation exchanged: b not shorter than a, as typed.
  bool rowExchanged(const korvane::ResultRowView& v) const;
  double rowPerimeter(const korvane::ResultRowView& v) const;

  FrictionVariant variant_;
  std::unique_ptr<Ui::FrictionSingleMainLayer> ui_;
  korvane::SectionPanel section_;
  korvane::friction::FrictionInput sweepBase_;  // the main inputs when the sweep started
  std::optional<korvane::friction::FrictionNumbers> sweepNumbers_;  // the same, read once
  korvane::friction::FrictionWorkspace scratch_;
  std::vector<double> groupInitials_;  // Qgn of each pile size's first row
  qint64 siteCount_ = 1;               // rows per pile size
  QCheckBox* huzhu_ = nullptr;
  korvane::friction::ChartScreen* charts_ = nullptr;
  std::optional<korvane::friction::ChartData> chartData_;
  std::optional<korvane::friction::FrictionResult> last_;
  korvane::friction::FrictionInput lastInput_;
  QString lastD_, lastC_;
};

}  // namespace korvane::friction

// The neutral point given by the user: the last soil layer's bottom.
class TKRV_FRM_FMZL1 : public korvane::friction::FrictionWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("单桩负摩阻力计算（人工指定中性点）");
  explicit TKRV_FRM_FMZL1(QWidget* parent = nullptr);

  // Kept by the class: a window opened anew finds the values of the last one.
  static double LastQgn;
  static int SweepLayerCount;
  static int SweepColumnCount;
};
