/*
 * Runs the instruction screen, where two choices are made independently: which of four sub-pages
 * is visible, and which of ten topic buttons has its explanation shown on the function page. The
 * constructor builds the form, sizes the grids, connects the buttons, marks the starting choices
 * and fills in the texts. After that, sub-page clicks go through ShowSubPage and topic clicks
 * through Explain. The choices are kept in the widgets themselves, as visibility, style state and
 * text colour, so every change has to reset the other buttons of its group.
 */
#include "app/instruction_pages.h"

#include <QHeaderView>
#include <QTableWidgetItem>

#include "app/instruction_texts.h"
#include "platform/restyle.h"
#include "platform/guard.h"
#include "platform/text_colour.h"
#include "ui_instruction_pages.h"

using platform::guard;

namespace {
const QColor kResting(0x80, 0x80, 0x80);
const QColor kCurrent(0x19, 0x19, 0x70);
const QColor kSelected(0x00, 0x00, 0x8B);
const QColor kSelectedWarning(0xFF, 0x00, 0x00);
}  // namespace

InstructionPages::InstructionPages(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::InstructionPages>()) {
  ui->setupUi(this);
  // Must precede FillTexts: it sets the row counts, and an item set outside a grid's rows is not
  // placed.
  SetupGrids();

  connect(ui->bt_chengxujianjie, &QPushButton::clicked, this, guard([this] { bt_chengxujianjieClick(); }));
  connect(ui->bt_jishutiaojian, &QPushButton::clicked, this, guard([this] { bt_jishutiaojianClick(); }));
  connect(ui->bt_shiyongshuoming, &QPushButton::clicked, this, guard([this] { bt_shiyongshuomingClick(); }));
  connect(ui->bt_LiShiGuiJi, &QPushButton::clicked, this, guard([this] { bt_LiShiGuiJiClick(); }));

  // A topic button connected here must also be in the list of ResetExplanationButtons, or it would
  // stay marked once another topic is chosen.
  connect(ui->cbt_JS_TXT, &QPushButton::clicked, this, guard([this] { cbt_JS_TXTClick(); }));
  connect(ui->cbt_JG_TXT, &QPushButton::clicked, this, guard([this] { cbt_JG_TXTClick(); }));
  connect(ui->cbt_BC_TXT, &QPushButton::clicked, this, guard([this] { cbt_BC_TXTClick(); }));
  connect(ui->cbt_SX_TXT, &QPushButton::clicked, this, guard([this] { cbt_SX_TXTClick(); }));
  connect(ui->cbt_ZK_TXT, &QPushButton::clicked, this, guard([this] { cbt_ZK_TXTClick(); }));
  connect(ui->cbt_JD_TXT, &QPushButton::clicked, this, guard([this] { cbt_JD_TXTClick(); }));
  connect(ui->cbt_YH_TXT, &QPushButton::clicked, this, guard([this] { cbt_YH_TXTClick(); }));
  connect(ui->cbt_PG_TXT, &QPushButton::clicked, this, guard([this] { cbt_PG_TXTClick(); }));
  connect(ui->cbt_SC_TXT, &QPushButton::clicked, this, guard([this] { cbt_SC_TXTClick(); }));
  connect(ui->cbt_BQ_TXT, &QPushButton::clicked, this, guard([this] { cbt_BQ_TXTClick(); }));

  // Design state: 程序简介 shown, 计算 explained.
  MarkSubPage(0);
  // Only marks the button. The matching text, TextE1, is set by FillTexts, so the two must be
  // changed together if another topic is to be explained at the start.
  MarkExplained(ui->cbt_JS_TXT);
  FillTexts();
}

InstructionPages::~InstructionPages() = default;

void InstructionPages::SetupGrids() {
  QTableWidget* fit = ui->strg_shiyongfanwei;
  QTableWidget* history = ui->strg_lishiguiji;
  for (QTableWidget* grid : {fit, history}) {
    // Before the widths: the narrow mark columns are below the default minimum.
    grid->horizontalHeader()->setMinimumSectionSize(10);
    // Dragging a header changes only the visual order. Items and widths are addressed by logical
    // column, so the indices used here stay valid.
    grid->horizontalHeader()->setSectionsMovable(true);
    // A header click neither sorts nor selects.
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->setWordWrap(false);
  }
  fit->setRowCount(instructions::kApplicabilityRows);
  fit->setColumnWidth(0, 50);
  fit->setColumnWidth(1, 50);
  // The columns after the first two are the narrow marks; at 20 pixels they depend on the minimum
  // section size lowered above.
  for (int c = 2; c < instructions::kApplicabilityColumns; ++c) fit->setColumnWidth(c, 20);

  history->setRowCount(instructions::kHistoryRows);
  history->setColumnWidth(0, 40);
  history->setColumnWidth(1, 50);
  history->setColumnWidth(2, 246);
}

// Sets every text once, at construction. Later only Label20_gongnengTXT changes, through Explain.
void InstructionPages::FillTexts() {
  ui->Lab11_KRVdingyi->setText(instructions::TextT1());
  ui->Lab21_gongnengmiaoshu->setText(instructions::TextT2());
  ui->Lab31_chaozuomiaoshu->setText(instructions::TextT3());
  ui->Lab41_chaozuomiaoshu->setText(instructions::TextT4());
  ui->Lab51_jinshimiaoshu->setText(instructions::TextT5());
  ui->Label10_liuchengTXT->setText(instructions::TextU1());
  ui->Label20_gongnengTXT->setText(instructions::TextE1());
  ui->Label30_shuomingTXT->setText(instructions::TextU2());

  QTableWidget* fit = ui->strg_shiyongfanwei;
  for (int r = 0; r < instructions::kApplicabilityRows; ++r) {
    for (int c = 0; c < instructions::kApplicabilityColumns; ++c) {
      auto* item = new QTableWidgetItem(QString::fromUtf16(instructions::kApplicabilityCells[r][c]));
      item->setTextAlignment(Qt::AlignCenter);
      // The grid takes ownership of the item.
      fit->setItem(r, c, item);
    }
  }
  ui->lb_guifandaihao->setText(instructions::TextT6());
  ui->lb_fuhaohanyi->setText(instructions::TextT7());

  QTableWidget* history = ui->strg_lishiguiji;
  for (int r = 0; r < instructions::kHistoryRows; ++r) {
    for (int c = 0; c < instructions::kHistoryColumns; ++c) {
      const char16_t* cell = instructions::kHistoryCells[r][c];
      // A null entry leaves the cell without an item, so item(r, c) is null there and must be
      // checked by code that reads this grid.
      if (!cell) continue;
      auto* item = new QTableWidgetItem(QString::fromUtf16(cell));
      // `|` binds tighter than `?:`, so column 0 is centred and the others are aligned left and
      // centred vertically.
      item->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
      history->setItem(r, c, item);
    }
  }
}

void InstructionPages::bt_chengxujianjieClick() { ShowSubPage(0); }
void InstructionPages::bt_jishutiaojianClick() { ShowSubPage(1); }
void InstructionPages::bt_shiyongshuomingClick() { ShowSubPage(2); }
void InstructionPages::bt_LiShiGuiJiClick() { ShowSubPage(3); }

// Shows one layer and hides the other three, then recolours the buttons to match. The order of
// `layers` must be the same as that of `buttons` in MarkSubPage, since one index serves both. An
// index outside 0 to 3 would hide all four pages and leave no button marked.
void InstructionPages::ShowSubPage(int index) {
  QWidget* const layers[] = {ui->ChenXujianJie_Form, ui->JiShutiaoJian_Form, ui->ShiYongShuoMing_Form,
                             ui->LiShiGuiJi_Form};
  for (int i = 0; i < 4; ++i) layers[i]->setVisible(i == index);
  MarkSubPage(index);
}

// Changes colours only. The constructor calls it directly and so relies on the form for which
// layer is visible at first.
void InstructionPages::MarkSubPage(int index) {
  QPushButton* const buttons[] = {ui->bt_chengxujianjie, ui->bt_jishutiaojian, ui->bt_shiyongshuoming,
                                  ui->bt_LiShiGuiJi};
  for (int i = 0; i < 4; ++i) SetTextColour(buttons[i], i == index ? kCurrent : kResting);
}

void InstructionPages::ResetExplanationButtons() {
  for (QPushButton* b : {ui->cbt_JS_TXT, ui->cbt_JG_TXT, ui->cbt_BC_TXT, ui->cbt_SX_TXT, ui->cbt_ZK_TXT,
                         ui->cbt_JD_TXT, ui->cbt_YH_TXT, ui->cbt_PG_TXT, ui->cbt_SC_TXT, ui->cbt_BQ_TXT}) {
    SetStyleState(b, "selected", false);
    SetTextColour(b, kResting);
  }
}

void InstructionPages::MarkExplained(QPushButton* button) {
  // The reset comes first because it also clears `button` itself; run afterwards, it would remove
  // the new mark.
  ResetExplanationButtons();
  SetStyleState(button, "selected", true);
  // The cbt_YH_TXT button is the one that turns red rather than dark blue when selected.
  SetTextColour(button, button == ui->cbt_YH_TXT ? kSelectedWarning : kSelected);
}

// The shared path of the ten topic handlers below, which keeps the marked button and the displayed
// text in step.
void InstructionPages::Explain(QPushButton* button, const QString& text) {
  MarkExplained(button);
  ui->Label20_gongnengTXT->setText(text);
}

// Each handler pairs its button with one text, TextE1 to TextE10, in the order in which the
// constructor connects the buttons.
void InstructionPages::cbt_JS_TXTClick() { Explain(ui->cbt_JS_TXT, instructions::TextE1()); }
void InstructionPages::cbt_JG_TXTClick() { Explain(ui->cbt_JG_TXT, instructions::TextE2()); }
void InstructionPages::cbt_BC_TXTClick() { Explain(ui->cbt_BC_TXT, instructions::TextE3()); }
void InstructionPages::cbt_SX_TXTClick() { Explain(ui->cbt_SX_TXT, instructions::TextE4()); }
void InstructionPages::cbt_ZK_TXTClick() { Explain(ui->cbt_ZK_TXT, instructions::TextE5()); }
void InstructionPages::cbt_JD_TXTClick() { Explain(ui->cbt_JD_TXT, instructions::TextE6()); }
void InstructionPages::cbt_YH_TXTClick() { Explain(ui->cbt_YH_TXT, instructions::TextE7()); }
void InstructionPages::cbt_PG_TXTClick() { Explain(ui->cbt_PG_TXT, instructions::TextE8()); }
void InstructionPages::cbt_SC_TXTClick() { Explain(ui->cbt_SC_TXT, instructions::TextE9()); }
void InstructionPages::cbt_BQ_TXTClick() { Explain(ui->cbt_BQ_TXT, instructions::TextE10()); }
