#pragma once

#include "friction/group_book.h"
#include "friction/group_input_file.h"
#include "friction/stratum_window.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Negative skin friction of a pile in a group (JGJ 94-2008 clause 5.4.4):
// the neutral point from the bearing stratum, the cap bottom Ec in place of
// the pile top, and the down-drag reduced by the group effect ηn from the
// spacings sax and say (formula 5.4.4-4).
class TKRV_FRM_FMZL3 : public TKRV_FRM_FMZL2 {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("群桩负摩阻力计算（自动确定中性点）");
  explicit TKRV_FRM_FMZL3(QWidget* parent = nullptr);

  // Kept by the class: a window opened anew finds the values of the last one.
  static double LastQgn;
  static int SweepLayerCount;
  static int SweepColumnCount;

  QComboBox* sax() const { return sax_; }
  QComboBox* say() const { return say_; }
  QComboBox* category() const { return category_; }
  QLineEdit* eta() const { return eta_; }

  void cbe_saxChange();
  void cbe_sayChange();
  void cbb_jzwzChange();

 protected:
  std::unique_ptr<korvane::friction::NeutralPoint> neutralPoint() const override;
  QWidget* failureField(korvane::friction::Field field) const override;
  QStringList processRowTexts(const korvane::friction::FrictionResult& r,
                              const QList<korvane::friction::LayerCells>& cells, int row) const override;
  void completeChartData(korvane::friction::ChartData& data) const override;
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  QStringList bookTextTail() const override;
  std::variant<QStringList, QString> formatInputFile(const korvane::friction::InputFileData& data,
                                                     const QString& time) const override;
  std::variant<korvane::friction::InputFileData, korvane::friction::InputFileError> parseInputFile(
      const QStringList& lines) override;
  void applyNeutralLine(const korvane::friction::NeutralLineData& line) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The group's sweep: category, d, sax, say, p, the last bottom and Ew.
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  void sweepAccepted() override;
  int resultCount() const override;
  qint64 plannedCombinations() const override;
  void forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const override;
  // Every combination of the rows is visited.
  std::optional<korvane::SweepTree> combinationTree() const override { return std::nullopt; }
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  void rowTakenOver() override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  QString resultFileLine(const korvane::ResultRowView& row, qint64 position, qint64 count) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  void shortReset();
  QString rowText(const korvane::ResultRowView& v, int column) const;
  static void fillCombination(korvane::friction::FrictionNumbers& n, const std::vector<korvane::SweepAxis>& a,
                              const std::uint32_t* idx, bool saxPerD, bool sayPerD);
  QList<korvane::ResultColumn> sweepColumns(int layers) const;

  QComboBox* sax_ = nullptr;
  QComboBox* say_ = nullptr;
  QComboBox* category_ = nullptr;
  QLineEdit* eta_ = nullptr;
  QLineEdit* quk_ = nullptr;  // laid out hidden; nothing but a take-over writes it
  korvane::friction::GroupBookPile bookPile_;  // the texts the last run was made with
  bool innerAtRun_ = false;                    // the category taken with the grid
  korvane::friction::GroupLineData imported_;  // the group line of the file being imported
  // The sweep: the main inputs when it started (read once), the spacings'
  // notation, the reference Qgn of every block (category and d).
  korvane::friction::FrictionInput sweepBase_;
  std::optional<korvane::friction::FrictionNumbers> sweepNumbers_;
  korvane::friction::FrictionWorkspace scratch_;
  bool saxPerD_ = true, sayPerD_ = true;
  std::vector<double> blockInitials_;
  qint64 blockRows_ = 1;
  bool fileTwoDecimals_ = false;  // the precision when the file is written: the widths of the loads
};
