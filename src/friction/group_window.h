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

 private:
  void shortReset();

  QComboBox* sax_ = nullptr;
  QComboBox* say_ = nullptr;
  QComboBox* category_ = nullptr;
  QLineEdit* eta_ = nullptr;
  korvane::friction::GroupBookPile bookPile_;  // the texts the last run was made with
  bool innerAtRun_ = false;                    // the category taken with the grid
  korvane::friction::GroupLineData imported_;  // the group line of the file being imported
};
