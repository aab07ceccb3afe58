/*
 * Checks how a CVersion made from two bytes prints and compares. Both tests walk a table of cases,
 * with SCOPED_TRACE naming the case that fails.
 */
#include <gtest/gtest.h>

#include "templates/sysex/Version.h"

TEST(Version, TwoByteForm) {
    struct Case {
        unsigned char b0, b1;
        const char* text;
    };
    // The first byte gives major and minor: 0x17 is binary 10 111, so 2 and 7. The second is the
    // build, padded to two digits, though 127 takes three.
    const Case kCases[] = {{0x11, 0x02, "2.1.02"}, {0x10, 0x02, "2.0.02"},
                           {0x17, 0x0B, "2.7.11"}, {0x12, 0x02, "2.2.02"},
                           {0x00, 0x00, "0.0.00"}, {0xFF, 0x7F, "31.7.127"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CVersion(c.b0, c.b1).ToString(), c.text);
    }
    EXPECT_EQ(CVersion().ToString(), "0.0.00");
}

TEST(Version, AllSixComparisons) {
    // Versions as (major << 3 | minor, build).
    const CVersion v2105(0x11, 5), v2200(0x12, 0), v3000(0x18, 0), v2799(0x17, 99);
    struct Case {
        const char* name;
        CVersion a, b;
        bool eq, lt, gt;
    };
    // Build 99 must not outweigh a higher major or minor, hence 3.0.00 against 2.7.99.
    const Case kCases[] = {
        {"build below minor", v2105, v2200, false, true, false},
        {"major above all", v3000, v2799, false, false, true},
        {"equal", v2200, CVersion(0x12, 0), true, false, false},
        {"build decides", CVersion(0x12, 1), CVersion(0x12, 2), false, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.eq);
        EXPECT_EQ(c.a != c.b, !c.eq);
        EXPECT_EQ(c.a < c.b, c.lt);
        EXPECT_EQ(c.a > c.b, c.gt);
        EXPECT_EQ(c.a <= c.b, c.lt || c.eq);
        EXPECT_EQ(c.a >= c.b, c.gt || c.eq);
    }
}
