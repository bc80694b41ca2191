/*
 * Supplies what the formula one pile window adds to PileWindow: its form, the declaration of its
 * fields, options, result columns and page layout, and the hooks for book, sweep and result file.
 * Reading the axes and evaluating a combination are passed on to PileWindow's own helpers, while
 * the book and the file lines go to the formula one writers. The book reads the last stored inputs
 * and result, so a calculation has to come first.
 */
#include "calc/chongqing2014/formula_one_window.h"

#include "calc/chongqing2014/book.h"
#include "calc/chongqing2014/result_file.h"
#include "calc/chongqing2014/shared_texts.h"
#include "calc/common/pending_layer.h"
#include "ui_chongqing2014_formula_one_window.h"

using namespace korvane;
using namespace korvane::cq2014;

namespace {

// The shared pile columns, closed by a note column that is blank in every row.
QList<ResultColumn> columns() {
  QList<ResultColumn> c = PileWindow::PileResultColumns();
  c << ResultColumn{"备注", 60, false, false, [](const ResultRowView&) { return QString(); }};
  return c;
}

CalculatorDeclaration declaration() {
  CalculatorDeclaration d;
  d.numericFields = {{"cbe_dd", "桩身直径数据有错"}, {"cbe_tyzd", "椭圆直段长度数据有错"}, {"cbe_hr", "嵌岩深度数据有错"}, {"edt_frk", "岩石单轴抗压强度值有错"}, {"edt_fuk", "桩端地基极限承载力值有错"}};
  d.caption = kCaption;
  d.storedTitle = kStoredCalculatorTitle;
  d.storedOptimisationTitle = kStoredOptimisationTitle;
  d.storedBookTitle = kStoredBookTitle;
  d.textPageFile = kTextPageFile;
  d.tablePageFile = kTablePageFile;
  d.resultGridFile = kResultGridFile;
  d.filteredGridFile = kFilteredGridFile;
  d.options = PileWindow::PileOptionRows();
  d.inputRows = PileWindow::PileInputRows();
  // Added after the shared pile options, so the blank row and the two filters close the option
  // grid.
  d.options += {
      {OptionRow::Blank, "", "", "", "", ""},
      {OptionRow::Filter, "筛选 Ra(kN)", "12000", "14000", "", "筛选条件一，输入0不起控制作用"},
      {OptionRow::Filter, "筛选 Rc(kN)", "6000", "8000", "", "筛选条件二，输入0不起控制作用"},
  };
  d.optionColumnWidths = {150, 56, 56, 56, 300};
  d.columns = columns();
  d.detailColumns = {6, 7, 8, 9, 10, 11, 12};
  d.sortColumns = PileWindow::PileSortColumns();
  d.sortOnlyMessage = QStringLiteral("仅支持d、Ra、Rc排序");
  d.filters = {{13, 4}, {14, 5}};
  // Goes with the hint in the filter rows that 0 sets no limit: with 12000 and 0, Ra is bounded
  // from below only.
  d.zeroFilterBoundOpen = true;
  d.returnShowsBookButtons = true;
  d.resultGridNoteWidth = 60;
  d.filteredGridNoteWidth = 60;
  d.filteredGridWidth = 62;
  d.precisionHiddenAfterBookRun = true;
  d.designSize = QSize(363, 736);
  d.bookFontSize = 14;
  // The text and table pages share one rectangle, and so do the result and filter grids, so a move
  // of one needs the same move of its partner.
  d.layerPlaces = {
      {"lb_jisuanjieguo", QRect(84, 12, 192, 33)},      {"cbt_PageBook", QRect(330, 6, 21, 21)},
      {"meo_jisuanjieguo_Doc", QRect(4, 56, 355, 587)}, {"meo_jisuanjieguo_Xls", QRect(4, 56, 355, 587)},
      {"cbt_sanchu", QRect(344, 644, 16, 16)},          {"cbt_Exit", QRect(56, 654, 89, 33)},
      {"cbt_Save", QRect(208, 654, 89, 33)},            {"tcb_meoFontSize", QRect(56, 696, 241, 32)},
      {"lb_youhuabiaoti", QRect(84, 12, 192, 33)},      {"Grid1_Youhuaxuanxiang", QRect(4, 56, 355, 260)},
      {"Grid2_Youhuajieguo", QRect(4, 322, 355, 300)},  {"Grid3_Youhuasaixuan", QRect(4, 322, 355, 300)},
      {"lb_huzhu", QRect(4, 626, 270, 22)},             {"cbt_zhangkai", QRect(290, 626, 69, 22)},
      {"cbt_YHcompute", QRect(4, 654, 84, 33)},         {"cbt_YHsaixuan", QRect(94, 654, 84, 33)},
      {"cbt_YHsave", QRect(184, 654, 84, 33)},          {"cbt_YHfanhui", QRect(274, 654, 85, 33)},
      {"lb_YHxingxi", QRect(4, 696, 355, 32)},          {"pb_YH_jingdu", QRect(20, 712, 320, 10)},
  };
  return d;
}

}  // namespace

TKRV_FRM_CQZJ1::TKRV_FRM_CQZJ1(QWidget* parent)
    : TKRV_FRM_CQZJ1(std::make_unique<Ui::Cq2014FormulaOneMainLayer>(), korvane::PendingLayer(), parent) {}

// The base class is built before the members, so setupUi runs inside its first argument while ui
// still owns the form; only afterwards does ui move into ui_. finishSetup waits for the body, when
// ui_ and columns_ exist and virtual calls reach this class.
TKRV_FRM_CQZJ1::TKRV_FRM_CQZJ1(std::unique_ptr<Ui::Cq2014FormulaOneMainLayer> ui, QWidget* mainLayer,
                               QWidget* parent)
    : PileWindow(
          [&] {
            ui->setupUi(mainLayer);
            return declaration();
          }(),
          mainLayer, parent),
      ui_(std::move(ui)),
      columns_(columns()) {
  finishSetup();
}

// Defaulted here because deleting the form through unique_ptr needs its complete type, which the
// included ui header provides.
TKRV_FRM_CQZJ1::~TKRV_FRM_CQZJ1() = default;

BookEntry TKRV_FRM_CQZJ1::bookEntry(int pileNumber, PrecisionMode mode, const QString& time) {
  return FormulaOneBookEntry(lastBookInputs(), lastResult(), pileNumber, mode, time);
}

std::vector<SweepAxis> TKRV_FRM_CQZJ1::readSweepAxes() { return readPileSweepAxes(); }

bool TKRV_FRM_CQZJ1::evaluate(const std::uint32_t* idx, double* results) {
  // Required by evaluatePile but dropped on return; the sweep gets its numbers through results
  // alone.
  PileResult pile;
  return evaluatePile(idx, results, &pile);
}

CalculatorWindow::ResultFileFrame TKRV_FRM_CQZJ1::resultFileFrame(const QString& titleWord, const QString& time) {
  return {FormulaOneResultFileHeader(QStringLiteral("嵌岩桩优化计算") + titleWord), FormulaOneResultFileFooter(time)};
}

void TKRV_FRM_CQZJ1::appendResultFileLine(QString& out, const ResultRowView& v, qint64 position, qint64 count) {
  // The pile number and the note are not read: the file numbers its own rows.
  std::array<QString, 12> texts;
  FileCells cells;
  // Slots carry the same numbers as columns_, so slot 0 stays empty. Each string is kept in texts
  // as well, which lasts until the line has been appended.
  for (int c = 1; c <= 11; ++c) cells[std::size_t(c)] = texts[std::size_t(c)] = columns_[c].text(v);
  AppendFormulaOneResultFileLine(out, cells, position, count);
}
