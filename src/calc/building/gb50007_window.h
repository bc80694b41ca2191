/*
 * Declares a calculator window that plugs into CalculatorWindow by overriding its hooks.
 * calculate() and bookEntry() serve a single pile, while the overrides from readSweepAxes() to
 * appendResultFileLine() serve a sweep over many combinations. The change handlers are public, and
 * the input widgets are reached through ui().
 */
#pragma once

#include <memory>

#include "calc/building/gb50007.h"
#include "calc/building/gb50007_book.h"
#include "calc/common/calculator_window.h"
#include "calc/common/section_panel.h"

namespace Ui {
class GbFoundationMainLayer;
}

class QWidget;

// GB 50007-2011: Ra = qpa·Ap with qpa given or from ψr·frk.
class TKRV_FRM_GBJC1 : public korvane::CalculatorWindow {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("嵌岩桩承载力计算 (GB50007-2011)");
  explicit TKRV_FRM_GBJC1(QWidget* parent = nullptr);
  // Defined out of line because Ui::GbFoundationMainLayer is only forward-declared here, and
  // unique_ptr needs the complete type to delete it.
  ~TKRV_FRM_GBJC1() override;

  // The window keeps ownership: the pointer is valid only while the window lives and must not be
  // deleted by the caller.
  Ui::GbFoundationMainLayer* ui() const { return ui_.get(); }

  void cbe_jmlxChange();
  void cbe_ddChange();
  void cbe_tyzdChange();
  void edt_qpaSRChange();
  void edt_frkChange();
  void cbe_zhishuChange();
  void cbe_rengongxishuChange();
  void rockModeChange();
  void coefficientModeChange();

 protected:
  void calculate() override;
  korvane::BookEntry bookEntry(int pileNumber, korvane::PrecisionMode mode, const QString& time) override;
  std::vector<korvane::SweepAxis> readSweepAxes() override;
  int resultCount() const override;
  qint64 plannedCombinations() const override;
  void forEachCombination(const std::function<bool(const std::uint32_t*)>& visit) const override;
  std::optional<korvane::SweepTree> combinationTree() const override;
  bool evaluate(const std::uint32_t* indices, double* results) override;
  void writeCombination(const std::uint32_t* indices) override;
  ResultFileFrame resultFileFrame(const QString& titleWord, const QString& time) override;
  void appendResultFileLine(QString& out, const korvane::ResultRowView& row, qint64 position, qint64 count) override;

 private:
  // Takes over the ui object, which ends up owned by the window.
  TKRV_FRM_GBJC1(std::unique_ptr<Ui::GbFoundationMainLayer> ui, QWidget* mainLayer, QWidget* parent);
  void reset();
  void applyModes();
  QWidget* fieldOf(korvane::building::GbField field) const;

  std::unique_ptr<Ui::GbFoundationMainLayer> ui_;
  korvane::SectionPanel section_;
  korvane::building::GbBookInputs lastInputs_;
  korvane::building::GbResult lastResult_;
};
