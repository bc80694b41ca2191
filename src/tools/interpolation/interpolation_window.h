#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "tools/interpolation/interpolation.h"

class QLineEdit;
class QSpinBox;
namespace Ui {
class TChaZhi_FRM;
}

// The linear interpolation window: a 2 x 2 table interpolated along X, along
// Y or both ways, with a report of every computation that can be saved.
class TChaZhi_FRM : public QWidget {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("插值计算");
  explicit TChaZhi_FRM(QWidget* parent = nullptr);
  ~TChaZhi_FRM() override;

  // Shared by every window of this class and kept when one closes.
  static korvane::InterpolationState& State();

 private:
  void FormCreate();
  void cbt_computeClick();
  void cbt_ViewClick();
  void cbt_fanhuiClick();
  void cbt_CloseClick();
  void cbt_SaveClick();
  // The change handler of each of the ten input edits: at every change of
  // its text the number is kept when it reads and the results go.
  void edt_InputChange(korvane::Field field);
  // The end of an edit: a text changed since that is no number is reported.
  void edt_InputFinished(korvane::Field field);
  // The click handlers of the three mode buttons.
  void rd_ModeClick(korvane::InterpolationMode mode);
  // The change handlers of the three decimal spin boxes.
  void spb_DecimalsChange(korvane::ColourGroup group);

  QLineEdit* cell(int row, int column) const;
  QLineEdit* edit(korvane::Field field) const { return cell(RowOf(field), ColumnOf(field)); }
  QSpinBox* spinBox(korvane::ColourGroup group) const;
  korvane::InterpolationMode mode() const;
  // Sets an input edit's text; a different text is a change like a user's.
  void writeInput(korvane::Field field, const QString& text);
  void writeGroup(korvane::ColourGroup group, int decimals);
  void clearResults();
  bool inputsAgreeWithEdits(korvane::InterpolationMode mode) const;

  std::unique_ptr<Ui::TChaZhi_FRM> ui;
  std::array<std::array<QLineEdit*, korvane::kGridSize>, korvane::kGridSize> cells_{};
  // Inputs whose text changed since the end of their last edit.
  std::array<bool, korvane::kFieldCount> unchecked_{};
};
