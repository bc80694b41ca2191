#include "calc/common/filter_criteria_grid.h"

#include <gtest/gtest.h>

#include "platform/failures.h"

using namespace korvane;

// A bound that is no number is refused by its row's name, quoted as typed:
// a percent bound with its "%".
TEST(FilterCriteriaGrid, ABoundThatIsNoNumberIsQuotedAsTyped) {
  struct Case {
    const char* min;
    QString message;
  };
  const Case cases[] = {
      {"abc%", QStringLiteral("[Nk]/Ra：“abc%”不是有效的数值")},
      {"%", QStringLiteral("[Nk]/Ra：“%”不是有效的数值")},
      {"80", QStringLiteral("[Nk]/Ra：“80”不是有效的百分数")},
  };
  for (const Case& c : cases) {
    FilterCriteriaGrid grid({{"[Nk]/Ra", "0%", "100%", "1", "", 22, true}}, nullptr);
    grid.item(0, 1)->setText(QString::fromLatin1(c.min));
    try {
      grid.bounds();
      ADD_FAILURE() << c.min << " was read";
    } catch (const UserFacingError& e) {
      EXPECT_EQ(e.message(), c.message) << c.min;
    }
  }
  FilterCriteriaGrid grid({{"[Nk]/Ra", "20%", "100%", "1", "", 22, true}}, nullptr);
  const auto bounds = grid.bounds();
  ASSERT_TRUE(bounds[0].has_value());
  EXPECT_EQ(bounds[0]->lo, 20);
  EXPECT_EQ(bounds[0]->hi, 100);
}
