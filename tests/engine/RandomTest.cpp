/*
 * Checks the random generator's exact output for a known seed, its repeatability, and the bounds
 * and evenness of its integer, real, disc and angle draws. The statistical tests run on fixed
 * seeds, so their tolerances give the same verdict each time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "engine/platform/Random.h"

using namespace engine;

namespace {

TEST(RandomTest, MatchesThePcg32ReferenceSequence) {
    // The first outputs of the PCG32 reference demo (seed 42, stream 54).
    Random r(42, 54);
    const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t e : expected) EXPECT_EQ(r.NextU32(), e);
}

TEST(RandomTest, SameSeedGivesTheSameDrawsAndReseedingStartsOver) {
    // Mixes all kinds of draw in one sequence, so a kind that used up a different number of raw
    // values would shift everything after it.
    auto draws = [](Random& r) {
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            out.push_back(float(r.Range(-50, 50)));
            out.push_back(r.Range(-1.5f, 2.5f));
            out.push_back(r.Value());
            Vec2 p = r.InsideUnitCircle();
            out.push_back(p.x);
            out.push_back(p.y);
            out.push_back(r.Rotation());
        }
        return out;
    };
    Random a(1234), b(1234), c(1235);
    std::vector<float> first = draws(a);
    EXPECT_EQ(first, draws(b));
    EXPECT_NE(first, draws(c));
    a.Seed(1234);
    EXPECT_EQ(first, draws(a));
    // The shared generator must follow the same sequence as a local one; it is left seeded after
    // this test.
    Random::Main().Seed(1234);
    EXPECT_EQ(first, draws(Random::Main()));
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndReachEveryValue) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 10}, {-5, 5}, {-3, -1}, {0, 1}, {100, 1000}, {0, 3}};
    Random r(7);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 20000; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            ++seen[v];
        }
        // Only narrow ranges must show each value; the 900 values of 100..1000 are checked for
        // bounds alone.
        if (c.max - c.min <= 20) {
            EXPECT_EQ(int(seen.size()), c.max - c.min) << c.min << ".." << c.max;
        }
    }
    for (int i = 0; i < 20000; ++i) {
        // The width of this range does not fit in an int, so computing it in signed arithmetic
        // would overflow.
        int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
    }
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Range(7, 7), 7);
    EXPECT_EQ(r.Range(10, 3), 10);
}

TEST(RandomTest, IntegerDrawsAreEvenlySpread) {
    Random r(99);
    int counts[10] = {};
    const int n = 200000;
    for (int i = 0; i < n; ++i) ++counts[r.Range(0, 10)];
    for (int c : counts) EXPECT_NEAR(c, n / 10, n / 100);  // within 10% of the expectation
}

TEST(RandomTest, RealRangesIncludeBothBoundsInEitherOrder) {
    struct Case {
        float min, max;
    };
    // Near 1e6 neighbouring floats are 1/16 apart, so rounding could push a draw past the bound;
    // reversed and equal bounds are covered too.
    const Case cases[] = {{0, 1},           {-2.5f, 2.5f}, {-0.1f, 0.3f}, {3, -3},
                          {1e6f, 1e6f + 1}, {5, 5},        {-1e-3f, 0}};
    Random r(3);
    for (const Case& c : cases) {
        float lo = std::fmin(c.min, c.max), hi = std::fmax(c.min, c.max);
        double sum = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            float v = r.Range(c.min, c.max);
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
            sum += v;
        }
        // The mean may be off by 2% of the width. The small constant keeps the tolerance above
        // zero when both bounds are equal.
        EXPECT_NEAR(sum / n, (double(lo) + hi) / 2, (double(hi) - lo) * 0.02 + 1e-6);
    }
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::fmin(lowest, v);
        highest = std::fmax(highest, v);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(RandomTest, PointsFillTheUnitDiscAndRotationsTheCircle) {
    Random r(11);
    const int n = 40000;
    int inner = 0, quadrant[4] = {};
    for (int i = 0; i < n; ++i) {
        Vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
        if (p.Length() < 0.5f) ++inner;
        // Left adds 1 and below adds 2, so (-0.3, 0.2) counts in slot 1 and (-0.3, -0.2) in slot
        // 3.
        ++quadrant[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    }
    // Expects 10000 within 800. Drawing the radius evenly would put about 20000 points inside and
    // crowd the centre.
    EXPECT_NEAR(inner, n / 4, n / 50);  // a quarter of a uniform disc's area is within 0.5
    for (int q : quadrant) EXPECT_NEAR(q, n / 4, n / 50);
    int sectors[8] = {};
    for (int i = 0; i < n; ++i) {
        float deg = r.Rotation();
        ASSERT_GE(deg, 0.0f);
        // Must be strictly below 360, since 360 / 45 = 8 would index past the last sector.
        ASSERT_LT(deg, 360.0f);
        ++sectors[int(deg / 45.0f)];
    }
    for (int s : sectors) EXPECT_NEAR(s, n / 8, n / 80);
}

}  // namespace
