/*
 * Checks that the process runs under ANSI code page 936 (Simplified Chinese, GBK), which the "A"
 * Windows calls use to read narrow strings.
 */
#include <gtest/gtest.h>
#include <windows.h>

TEST(Smoke, AnsiCodePageIs936) { EXPECT_EQ(GetACP(), 936u); }
