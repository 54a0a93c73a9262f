/*
 * Checks the text that FormatSeconds makes of a time in seconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/SecondsText.h"

namespace skystack {
namespace {

TEST(SecondsTextTest, TwoDecimalsWithAPointThenS) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounding carries over: 0.996 becomes "1.00s" and 59.999 becomes "60.00s", with no split into
    // minutes and no separator in the thousands.
    const std::vector<Case> cases = {
        {0.0f, "0.00s"},      {7.5f, "7.50s"},       {12.5f, "12.50s"},    {0.004f, "0.00s"},
        {59.999f, "60.00s"},  {1234.5f, "1234.50s"}, {3.14159f, "3.14s"},  {0.996f, "1.00s"},
        {99.995f, "100.00s"}, {100.0f, "100.00s"},   {999.99f, "999.99s"}, {9999.99f, "9999.99s"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatSeconds(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace skystack
