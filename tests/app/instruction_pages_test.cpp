/*
 * Opens the instructions page, dot 5, before each test and checks its texts, its two tables and
 * its two rows of buttons. Texts are compared whole, with line breaks and leading blanks, because
 * those blanks do the indenting. Button tests click and then read back visibility, font weight and
 * painted colour for the whole row, so a button left marked by an earlier click is caught. The
 * last test measures the indent on the drawn label itself.
 */
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "app/lined_label.h"
#include "app_test_support.h"
#include "painted_colour.h"

namespace {
// Joined without a trailing line break, so an extra empty line at the end of a label would make
// the comparison fail.
QString lines(std::initializer_list<const char16_t*> l) {
  QStringList out;
  for (const char16_t* s : l) out << QString::fromUtf16(s);
  return out.join(QLatin1Char('\n'));
}
// The count is in narrow columns: "1.普通计算：" is two narrow characters and five wide ones, 2 + 5 x 2
// = 12, and "1." alone is 2.
QString blanks(int n, const char16_t* s) { return QString(n, QLatin1Char(' ')) + QString::fromUtf16(s); }
}  // namespace

class InstructionPagesTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    // The base part must run first, as clickDot needs the tab bar it finds.
    MainWindowFixture::SetUp();
    clickDot(5);
  }
  QString text(const char* label) { return child<QLabel>(label)->text(); }
};

TEST_F(InstructionPagesTest, TextsAreWrittenAtCreation) {
  EXPECT_EQ(text("Lab11_KRVdingyi"),
            lines({u"嵌岩桩（rock-socketed pile）：端部嵌入", u"岩石中风化层、微风化层中的桩。"}));
  EXPECT_EQ(text("Lab31_chaozuomiaoshu"), lines({u"电 脑 版：鼠标滚动切换页面；", u"手机 APP：左右滑动切换页面。"}));
  EXPECT_EQ(text("Lab51_jinshimiaoshu"),
            lines({u"作为工具提供，部分模块附带研究功能，对", u"规范、规程、标准的规定进行了拓展延伸，",
                   u"参数输入时给予提示，计算结果以醒目的颜", u"色显示，计算书以“超规”明示，所得结果",
                   u"仅供研究，不可用于实际工程。"}));
  EXPECT_EQ(text("Label10_liuchengTXT"),
            QStringList({QStringLiteral("1.普通计算：输入参数 → 程序计算 → 查看/保 "), blanks(12, u"存结果。"),
                         QStringLiteral("2.优化设计：定义优化参数 → 自动循环计算 → "),
                         blanks(12, u"查看/筛选/保存优化结果。")})
                .join(QLatin1Char('\n')));
  EXPECT_EQ(text("Label30_shuomingTXT"),
            QStringList({QStringLiteral("1.为避免误操作，部分选项、命令按钮会根据参数"),
                         blanks(2, u"变化锁定或隐藏，当参数发生改变即解除限制。"),
                         QStringLiteral("2.优化设计仅适用于持力层为单层岩石。")})
                .join(QLatin1Char('\n')));
  EXPECT_EQ(text("lb_guifandaihao"), lines({u"A-建筑桩规 E-铁路地规 I-贵州桩规", u"B-建筑地规 F-港口桩规 J-贵州地规",
                                            u"C-建高勘标 G-重庆桩标 K-广东地规", u"D-公路地规 H-重庆地标"}));
  // Checks the first line alone; the line break in the expected text also proves that the line
  // ends there.
  EXPECT_TRUE(text("Label20_gongnengTXT").startsWith(QStringLiteral("1.普通计算：主界面参数输入完成后点击计算，生\n")));
}

TEST_F(InstructionPagesTest, ApplicabilityTableHoldsEveryCell) {
  auto* grid = child<QTableWidget>("strg_shiyongfanwei");
  ASSERT_EQ(grid->rowCount(), 26);
  ASSERT_EQ(grid->columnCount(), 13);
  EXPECT_EQ(grid->horizontalHeaderItem(10)->text(), QStringLiteral(" I"));
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("总类目"));
  for (int r = 0; r < 26; ++r) {
    // Stops at the first missing item, since the checks below call text() on items without looking
    // for null.
    for (int c = 0; c < 13; ++c) ASSERT_NE(grid->item(r, c), nullptr) << r << "," << c;
  }
  // Blank cells are not alike: one, two and six spaces are different texts and are compared
  // exactly. The samples reach the first and last rows and columns; 13 - 1 is the last column, 12.
  const struct {
    int row, column;
    const char16_t* text;
  } cells[] = {
      {0, 0, u"桩截面"}, {0, 1, u"圆  桩"}, {1, 0, u"      "}, {1, 2, u"▲"}, {1, 7, u" "},
      {18, 2, u"  "},    {18, 3, u"√"},     {23, 4, u"×"},      {22, 13 - 1, u"▲"}, {25, 11, u" "},
      {25, 12, u"★"},    {24, 9, u"▲"},     {6, 8, u" "},       {21, 1, u"插  值"},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(grid->item(c.row, c.column)->text(), QString::fromUtf16(c.text)) << c.row << "," << c.column;
  }
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(InstructionPagesTest, HistoryTableLeavesContinuationCellsEmpty) {
  auto* grid = child<QTableWidget>("strg_lishiguiji");
  ASSERT_EQ(grid->rowCount(), 31);
  ASSERT_EQ(grid->columnCount(), 3);
  int written = 0;
  for (int r = 0; r < 31; ++r) {
    // Adds one for each cell that has an item. Of 31 x 3 = 93 cells, 51 are written, so the other
    // 42 must have no item at all, not an item with empty text.
    for (int c = 0; c < 3; ++c) written += grid->item(r, c) != nullptr;
  }
  EXPECT_EQ(written, 51);
  // Row 3 continues the entry above it: its first two cells have no item and the third alone holds
  // text.
  EXPECT_EQ(grid->item(3, 0), nullptr);
  EXPECT_EQ(grid->item(3, 1), nullptr);
  EXPECT_EQ(grid->item(3, 2)->text(), QStringLiteral("建筑桩规增加侧阻端阻分解算法和研究模块"));
  EXPECT_EQ(grid->item(23, 0)->text(), QStringLiteral("10"));
  EXPECT_EQ(grid->item(23, 1)->text(), QStringLiteral("2025-03"));
  EXPECT_EQ(grid->item(17, 2)->text(), QStringLiteral("（电脑版：ctrl+滚轮；手机APP：手指放缩）"));
  EXPECT_EQ(grid->item(30, 2)->text(), QStringLiteral("版本号 V1.5"));
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(InstructionPagesTest, SubPageButtonsShowOneLayerAndRemainAcrossVisits) {
  const char* const buttons[] = {"bt_chengxujianjie", "bt_jishutiaojian", "bt_shiyongshuoming", "bt_LiShiGuiJi"};
  const char* const layers[] = {"ChenXujianJie_Form", "JiShutiaoJian_Form", "ShiYongShuoMing_Form",
                                "LiShiGuiJi_Form"};
  // Button 3 comes twice in a row, so a second click on the chosen button must not hide its layer.
  // The run ends on 2, the layer expected after the page is left and reopened below.
  for (int chosen : {3, 3, 1, 0, 2}) {
    QTest::mouseClick(child(buttons[chosen]), Qt::LeftButton);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(child(layers[i])->isVisible(), i == chosen) << layers[i];
      // The chosen button is painted midnight blue, the other three grey.
      const QColor expected = i == chosen ? QColor(0x19, 0x19, 0x70) : QColor(0x80, 0x80, 0x80);
      EXPECT_EQ(PaintedTextColour(child(buttons[i])), expected) << buttons[i];
    }
  }
  // Goes to the home page and back, which must keep the last chosen sub-page rather than return to
  // the first.
  clickDot(0);
  clickDot(5);
  EXPECT_TRUE(child("ShiYongShuoMing_Form")->isVisible());
  EXPECT_FALSE(child("ChenXujianJie_Form")->isVisible());
}

TEST_F(InstructionPagesTest, ExplanationButtonsMarkOneAndShowItsText) {
  QTest::mouseClick(child("bt_shiyongshuoming"), Qt::LeftButton);
  const char* const buttons[] = {"cbt_JS_TXT", "cbt_JG_TXT", "cbt_BC_TXT", "cbt_SX_TXT", "cbt_ZK_TXT",
                                 "cbt_JD_TXT", "cbt_YH_TXT", "cbt_PG_TXT", "cbt_SC_TXT", "cbt_BQ_TXT"};
  // Walks the whole row, so both the newly marked button and the unmarking of the previous one are
  // checked.
  auto check = [&](int selected) {
    for (int i = 0; i < 10; ++i) {
      QWidget* b = child(buttons[i]);
      EXPECT_EQ(b->font().bold(), i == selected) << buttons[i];
      QColor expected(0x80, 0x80, 0x80);
      // Button 6, the optimised design one, turns red when selected; the other nine turn dark
      // blue. After a click on it, check(6) expects red there and grey elsewhere.
      if (i == selected) expected = i == 6 ? QColor(0xFF, 0, 0) : QColor(0, 0, 0x8B);
      EXPECT_EQ(PaintedTextColour(b), expected) << buttons[i];
    }
  };
  check(0);  // as created: 计算 explained
  QTest::mouseClick(child(buttons[2]), Qt::LeftButton);
  check(2);
  EXPECT_EQ(text("Label20_gongnengTXT"),
            QStringList({QStringLiteral("1.普通计算：保存当前页显示的文本/表格结果，"),
                         blanks(12, u"嵌岩桩计算书(依据规范编号)_文本/"), blanks(12, u"表格.txt。"),
                         QStringLiteral("2.优化设计：保存当前优化计算原始/筛选结果，"),
                         blanks(12, u"嵌岩桩优化计算原始/筛选结果(依据"), blanks(12, u"规范编号)_表格.txt。"),
                         QStringLiteral("3.存盘位置：Windows 版文件存入当前用户文档。"),
                         blanks(12, u"Android 版存入扩展空间，首次使用"), blanks(12, u"存盘功能需获得存储权限。")})
                .join(QLatin1Char('\n')));
  QTest::mouseClick(child(buttons[6]), Qt::LeftButton);
  check(6);
  // Clicked twice, because a second click must leave the button marked and not toggle it off.
  QTest::mouseClick(child(buttons[9]), Qt::LeftButton);
  QTest::mouseClick(child(buttons[9]), Qt::LeftButton);
  check(9);
  EXPECT_EQ(text("Label20_gongnengTXT"), lines({u"1.显示版权信息。", u"2.获取联系方式。", u"3.软件手动更新。"}));
}

// Leading blanks stand for the columns of the line above (an ideograph is two),
// so a continuation starts under the text after "1.普通计算：" or "1.": as
// measured on the drawn label, the ink of each line band.
TEST_F(InstructionPagesTest, ContinuationLinesStartUnderTheirText) {
  QTest::mouseClick(child("bt_shiyongshuoming"), Qt::LeftButton);
  const struct {
    const char* label;
    int line;
    const char16_t* head;  // what the blanks stand for
  } cases[] = {
      {"Label10_liuchengTXT", 1, u"1.普通计算："}, {"Label10_liuchengTXT", 3, u"2.优化设计："},
      {"Label30_shuomingTXT", 1, u"1."},          {"Label20_gongnengTXT", 3, u"1.普通计算："},
      {"Label20_gongnengTXT", 6, u"2.优化设计："},
  };
  for (const auto& c : cases) {
    auto* label = child<LinedLabel>(c.label);
    // Measured in the label's own font, so the expected indent follows the font in use and is no
    // fixed pixel count.
    const qreal expected = QFontMetricsF(label->font()).horizontalAdvance(QString::fromUtf16(c.head));
    const QRectF band = label->lineRect(c.line);
    // The layout must agree almost exactly, while the ink check further down allows 3 pixels,
    // because a glyph's ink seldom starts right at its origin.
    EXPECT_NEAR(band.left() - label->contentsRect().left(), expected, 0.01) << c.label << " " << c.line;
    EXPECT_EQ(label->lineRect(0).left(), label->contentsRect().left());
    // The leftmost ink in the middle half of the line's band, on the drawn label.
    const QImage picture = label->grab().toImage();
    // The top right corner pixel serves as the background colour, so this corner has to stay free
    // of text.
    const QRgb paper = picture.pixel(picture.width() - 1, 0);
    int left = picture.width();
    // Skips a quarter of the band at top and bottom, where ink of neighbouring lines could reach
    // in. A band from 10 to 30 is scanned on rows 15 to 24.
    for (int y = int(band.top() + band.height() / 4); y < int(band.bottom() - band.height() / 4); ++y) {
      // The bound shrinks with each find, so later rows look only further left. If no ink is
      // found, left stays at the picture's width and the check below fails.
      for (int x = 0; x < left; ++x) {
        if (picture.pixel(x, y) != paper) left = x;
      }
    }
    EXPECT_NEAR(left - label->contentsRect().left(), expected, 3) << c.label << " " << c.line;
  }
}
