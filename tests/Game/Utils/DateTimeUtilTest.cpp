/*
 * Checks that the parts of a time are joined by colons without zero padding.
 */
#include <gtest/gtest.h>

#include "Game/Utils/DateTimeUtil.h"

TEST(DateTimeUtilTest, NoLeadingZeros) { EXPECT_EQ(qrx::DateTimeUtil::formatString(9, 5, 7), "9:5:7"); }
