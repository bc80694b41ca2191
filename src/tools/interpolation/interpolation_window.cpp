#include "tools/interpolation/interpolation_window.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <utility>

#include "platform/failures.h"
#include "platform/focus_place.h"
#include "platform/gradient.h"
#include "calc/common/number_text.h"
#include "calc/common/hand_input.h"
#include "calc/common/whole_text.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/permission.h"
#include "platform/reading_tab_order.h"
#include "platform/save_flow.h"
#include "platform/scaled_layer.h"
#include "platform/text_files.h"
#include "ui_interpolation_window.h"

using korvane::ColourGroup;
using korvane::Field;
using korvane::InterpolationMode;
using platform::guard;

namespace {
constexpr QSize kDesignSize(392, 650);
constexpr ColourGroup kGroups[] = {ColourGroup::Brown, ColourGroup::Blue, ColourGroup::Green};
}  // namespace

korvane::InterpolationState& TChaZhi_FRM::State() {
  static korvane::InterpolationState state;
  return state;
}

TChaZhi_FRM::TChaZhi_FRM(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TChaZhi_FRM>()) {
  ui->setupUi(this);
  FormCreate();
}

TChaZhi_FRM::~TChaZhi_FRM() {
  // The base class closes the window after the members are gone: an edit in
  // progress then ends with no window left to handle it.
  for (const auto& row : cells_) {
    for (QLineEdit* e : row) e->disconnect(this);
  }
}

void TChaZhi_FRM::FormCreate() {
  // A close box, no minimise or maximise, and a fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kDesignSize);
  platform::KeepReadingTabOrder(this);
  platform::NameNextStep(ui->cbt_compute, ui->cbt_View);  // the report, once computed
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  // The title strip lies over both lower layers; clicks go through it.
  ui->ScaledLayout_anniu->setAttribute(Qt::WA_TransparentForMouseEvents);
  ui->ScaledLayout_anniu->raise();
  platform::ShowLogoStrip(ui->img_Logo);
  // A face where an ideograph is two columns wide keeps the report aligned.
  QFont memoFont = ui->Memo_jieguo->font();
  memoFont.setFamilies({QStringLiteral("SimHei"), QStringLiteral("Noto Sans Mono CJK SC")});
  ui->Memo_jieguo->setFont(memoFont);
  // The report stays open to the user's edits, but Tab leaves it as it
  // leaves every other control: a tab typed there would be saved.
  ui->Memo_jieguo->setTabChangesFocus(true);
  platform::ScaledLayer::Attach(this, kDesignSize);
  korvane::ShowWhole(this);
  korvane::HandInputOnly(this);

  cells_ = {{{ui->edt_X0Y0, ui->edt_X1Y0, ui->edt_X2Y0, ui->edt_XiY0},
             {ui->edt_X0Y1, ui->edt_X1Y1, ui->edt_X2Y1, ui->edt_XiY1},
             {ui->edt_X0Y2, ui->edt_X1Y2, ui->edt_X2Y2, ui->edt_XiY2},
             {ui->edt_X0Yi, ui->edt_X1Yi, ui->edt_X2Yi, ui->edt_XiYi}}};
  // Tab runs backwards through the grid, from its last cell to its first.
  platform::KeepGivenTabOrder({ui->edt_XiYi, ui->edt_X2Yi, ui->edt_X1Yi, ui->edt_X0Yi, ui->edt_XiY2, ui->edt_X2Y2,
                               ui->edt_X1Y2, ui->edt_X0Y2, ui->edt_XiY1, ui->edt_X2Y1, ui->edt_X1Y1, ui->edt_X0Y1,
                               ui->edt_XiY0, ui->edt_X2Y0, ui->edt_X1Y0, ui->edt_X0Y0});

  korvane::ResetInputs(State());

  for (int i = 0; i < korvane::kFieldCount; ++i) {
    const auto field = static_cast<Field>(i);
    if (GroupOf(field) == ColourGroup::Green) continue;
    QLineEdit* e = edit(field);
    // Every change of the text (a key, a paste, a cut, an undo, a program
    // write) is a change of the input.
    connect(e, &QLineEdit::textChanged, this, guard([this, field] { edt_InputChange(field); }));
    // The number check waits for the end of the edit: a message at every key
    // would stop a user typing "-" or "1e".
    connect(e, &QLineEdit::editingFinished, this, guard([this, field] { edt_InputFinished(field); }));
  }

  connect(ui->rd_Yiwei_x, &QRadioButton::clicked, this, guard([this] { rd_ModeClick(InterpolationMode::AlongX); }));
  connect(ui->rd_Yiwei_y, &QRadioButton::clicked, this, guard([this] { rd_ModeClick(InterpolationMode::AlongY); }));
  connect(ui->rd_erwei_xy, &QRadioButton::clicked, this,
          guard([this] { rd_ModeClick(InterpolationMode::TwoDimensional); }));
  for (ColourGroup g : kGroups) {
    connect(spinBox(g), &QSpinBox::valueChanged, this, guard([this, g] { spb_DecimalsChange(g); }));
  }
  connect(ui->cbt_compute, &QPushButton::clicked, this, guard([this] { cbt_computeClick(); }));
  connect(ui->cbt_View, &QPushButton::clicked, this, guard([this] { cbt_ViewClick(); }));
  connect(ui->cbt_fanhui, &QPushButton::clicked, this, guard([this] { cbt_fanhuiClick(); }));
  connect(ui->cbt_Close, &QPushButton::clicked, this, guard([this] { cbt_CloseClick(); }));
  connect(ui->cbt_Save, &QPushButton::clicked, this, guard([this] { cbt_SaveClick(); }));
}

QLineEdit* TChaZhi_FRM::cell(int row, int column) const { return cells_[row][column]; }

QSpinBox* TChaZhi_FRM::spinBox(ColourGroup group) const {
  switch (group) {
    case ColourGroup::Brown: return ui->spb_Brown;
    case ColourGroup::Blue: return ui->spb_Blue;
    case ColourGroup::Green: break;
  }
  return ui->spb_Green;
}

InterpolationMode TChaZhi_FRM::mode() const {
  if (ui->rd_Yiwei_x->isChecked()) return InterpolationMode::AlongX;
  if (ui->rd_Yiwei_y->isChecked()) return InterpolationMode::AlongY;
  return InterpolationMode::TwoDimensional;
}

void TChaZhi_FRM::writeInput(Field field, const QString& text) {
  QLineEdit* e = edit(field);
  if (e->text() != text) e->setText(text);
}

void TChaZhi_FRM::writeGroup(ColourGroup group, int decimals) {
  const auto& state = State();
  for (Field f : GroupFields(mode(), group)) {
    const QString text = korvane::GroupText(decimals, group, state[f]);
    if (group == ColourGroup::Green) {
      edit(f)->setText(text);
    } else {
      writeInput(f, text);
    }
  }
}

void TChaZhi_FRM::clearResults() {
  for (Field f : {Field::zi1, Field::zi2, Field::z1i, Field::z2i, Field::zii}) edit(f)->clear();
  ui->Lb_Jieguo->clear();
}

bool TChaZhi_FRM::inputsAgreeWithEdits(InterpolationMode m) const {
  for (Field f : InputsRead(m)) {
    const auto v = korvane::ReadLocaleNumber(edit(f)->text());
    if (!v || *v != State()[f]) return false;
  }
  return true;
}

void TChaZhi_FRM::cbt_computeClick() {
  auto& state = State();
  const InterpolationMode m = mode();
  for (Field f : InputsRead(m)) state[f] = korvane::ReadLocaleNumberOrThrow(edit(f)->text());
  // Each input is computed with the value its rewritten text will show, so
  // that the edit, the state and the report hold the number used (a text of
  // more than 15 significant digits is shortened when written back).
  for (ColourGroup g : {ColourGroup::Brown, ColourGroup::Blue}) {
    const int decimals = spinBox(g)->value();
    for (Field f : GroupFields(m, g)) {
      if (const auto shown = korvane::ReadLocaleNumber(korvane::GroupText(decimals, g, state[f]))) state[f] = *shown;
    }
  }
  if (const auto problem = AbscissaProblem(m, state)) {
    platform::ShowError(*problem, [](platform::Answer) { throw korvane::SilentAbort(); });
  }
  korvane::Interpolate(m, state);

  // Inputs first: a rewritten input clears the results, which come after.
  for (ColourGroup g : kGroups) {
    const int decimals = spinBox(g)->value();
    state.decimalsOf(g) = decimals;
    writeGroup(g, decimals);
  }
  ui->Lb_Jieguo->setText(korvane::ShortestNumberText(state[MainResult(m)]));

  korvane::GridTexts texts;
  for (int r = 0; r < korvane::kGridSize; ++r) {
    for (int c = 0; c < korvane::kGridSize; ++c) texts[r][c] = cell(r, c)->text();
  }
  for (const QString& line : korvane::ReportBlock(m, texts)) ui->Memo_jieguo->appendPlainText(line);

  ui->cbt_compute->setEnabled(false);
  ui->cbt_Save->setEnabled(true);
  ui->cbt_View->setEnabled(true);
}

void TChaZhi_FRM::cbt_ViewClick() {
  ui->ScaledLayout_chazhi->hide();
  ui->ScaledLayout_jieguo->show();
  ui->cbt_fanhui->setEnabled(true);
}

void TChaZhi_FRM::cbt_fanhuiClick() {
  ui->ScaledLayout_chazhi->show();
  ui->ScaledLayout_jieguo->hide();
}

void TChaZhi_FRM::cbt_CloseClick() { close(); }

void TChaZhi_FRM::cbt_SaveClick() {
  platform::WithStoragePermission([this] {
    const QString written = platform::SaveWithOverwritePrompt(
        platform::DocumentsPath(QStringLiteral("线性插值计算.txt")), [this](const QString& path) {
          platform::WritePageFile(path, ui->Memo_jieguo->toPlainText().split(QLatin1Char('\n')));
        });
    if (!written.isEmpty()) ui->cbt_Save->setEnabled(false);
  });
}

void TChaZhi_FRM::edt_InputChange(Field field) {
  if (const auto v = korvane::ReadLocaleNumber(edit(field)->text())) State()[field] = *v;
  unchecked_[Index(field)] = true;
  clearResults();
  ui->cbt_compute->setEnabled(true);
}

void TChaZhi_FRM::edt_InputFinished(Field field) {
  if (!std::exchange(unchecked_[Index(field)], false)) return;
  QLineEdit* e = edit(field);
  if (korvane::ReadLocaleNumber(e->text())) return;
  platform::ShowError(QStringLiteral("输入数据有非数字字符"), [e](platform::Answer) { platform::EnterControl(e); });
}

void TChaZhi_FRM::rd_ModeClick(InterpolationMode m) {
  for (int r = 0; r < korvane::kGridSize; ++r) {
    for (int c = 0; c < korvane::kGridSize; ++c) cell(r, c)->setVisible(RowShown(m, r) && ColumnShown(m, c));
  }
  QLabel* const columnLabels[] = {ui->Lb_X0, ui->Lb_X1, ui->Lb_X2, ui->Lb_Xi};
  QLabel* const rowLabels[] = {ui->Lb_Y0, ui->Lb_Y1, ui->Lb_Y2, ui->Lb_Yi};
  for (int i = 0; i < korvane::kGridSize; ++i) {
    columnLabels[i]->setVisible(ColumnShown(m, i));
    rowLabels[i]->setVisible(RowShown(m, i));
  }
  // Only a result that belongs to the inputs on screen is shown.
  const Field result = MainResult(m);
  const bool current = korvane::ResultIsCurrent(State(), result) && inputsAgreeWithEdits(m);
  ui->Lb_Jieguo->setText(current ? korvane::ShortestNumberText(State()[result]) : QString());
  ui->cbt_compute->setEnabled(true);
}

void TChaZhi_FRM::spb_DecimalsChange(ColourGroup group) {
  const int decimals = spinBox(group)->value();
  State().decimalsOf(group) = decimals;
  for (Field f : GroupFields(mode(), group)) {
    if (edit(f)->text().isEmpty()) return;
  }
  writeGroup(group, decimals);
}
