// Rounding, number texts, random conventions and the command line.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/CommandLine.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"

namespace {

TEST(Numbers, RoundHalfEven) {
    struct Case {
        double in;
        int out;
    };
    for (Case c : {Case{2.5, 2},
                   {3.5, 4},
                   {-2.5, -2},
                   {-3.5, -4},
                   {0.5, 0},
                   {1.5, 2},
                   {2.4999, 2},
                   {2.5001, 3},
                   {-0.4, 0},
                   {1e12, INT32_MAX},
                   {-1e12, INT32_MIN}})
        EXPECT_EQ(engine::RoundHalfEven(c.in), c.out) << c.in;
    // Damage numbers: damage x 10 rounded.
    EXPECT_EQ(engine::RoundHalfEven(0.25f * 10), 2);
    // 3.5 is a tie too, but here the even neighbour lies above.
    EXPECT_EQ(engine::RoundHalfEven(0.35 * 10), 4);
}

TEST(Numbers, NumberTexts) {
    EXPECT_EQ(engine::TextN0(1234567), "1,234,567");
    EXPECT_EQ(engine::TextN0(999), "999");
    EXPECT_EQ(engine::TextN0(-1000), "-1,000");
    EXPECT_EQ(engine::TextN0(2.5), "2");
    EXPECT_EQ(engine::TextF(3.14159, 1), "3.1");
    // 0.25 is exact in binary, so it is a true tie and goes to the even digit 2.
    EXPECT_EQ(engine::TextF(0.25, 1), "0.2");
    EXPECT_EQ(engine::TextF(0.05, 2), "0.05");
    EXPECT_EQ(engine::TextF(-0.5, 2), "-0.50");
    EXPECT_EQ(engine::TextD(7, 2), "07");
    // The width is a minimum: longer numbers are not cut.
    EXPECT_EQ(engine::TextD(123, 2), "123");
    EXPECT_EQ(engine::Format("x{0:n0}", {12000}), "x12,000");
    EXPECT_EQ(engine::Format("{0:00}:{1:00}", {3, 7}), "03:07");
    EXPECT_EQ(engine::Format("{0:D2}:{1:D2}", {12, 5}), "12:05");
    EXPECT_EQ(engine::Format("{0:f2}s", {1.5f}), "1.50s");
    EXPECT_EQ(engine::Format("Lv: {0}", {7}), "Lv: 7");
    // Arguments may be used in any order, doubled braces give literal ones, and an index with no
    // argument stays in the text.
    EXPECT_EQ(engine::Format("{1} then {0}, {{literal}} {5}", {"a", "b"}), "b then a, {literal} {5}");
}

TEST(Numbers, RandomConventions) {
    engine::Random r(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 200000; ++i) {
        int v = r.Range(0, 3);  // half-open: 0, 1, 2
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty or reversed integer range returns its first bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 4), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        // The float range may include its upper end, unlike the integer one.
        ASSERT_LE(f, 2.0f);
        float u = r.OnUnitCircle().Magnitude();
        ASSERT_NEAR(u, 1.0f, 1e-5);
    }
    EXPECT_FLOAT_EQ(r.Range(3.0f, 3.0f), 3.0f);

    // Same seed, same sequence; the cosmetic stream does not disturb the gameplay one.
    engine::Random::SeedAll(7);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(engine::Random::Gameplay().Range(0, 1000));
    engine::Random::SeedAll(7);
    std::vector<int> b;
    for (int i = 0; i < 10; ++i) {
        // An extra draw between gameplay draws: if the streams shared state, b would differ from
        // a.
        engine::Random::Cosmetic().Value();
        b.push_back(engine::Random::Gameplay().Range(0, 1000));
    }
    EXPECT_EQ(a, b);
}

TEST(Numbers, ClosedRangeReachesBothEnds) {
    // Value() maps 24 random bits onto [0, 1] inclusive; check the mapping's ends directly.
    engine::Random r(1);
    // Each starts at the opposite end, so the draws must pull it across.
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000000; ++i) {
        float v = r.Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Two million even draws put about 20 within 0.00001 of each end.
    EXPECT_LT(lo, 1e-5f);
    EXPECT_GT(hi, 1 - 1e-5f);
    EXPECT_LE(hi, 1.0f);
}

TEST(CommandLineTest, ParsesAndReportsBadFlags) {
    engine::CommandLine cl;
    cl.Define("headless", engine::CommandLine::Kind::Switch, "", "");
    cl.Define("frames", engine::CommandLine::Kind::Integer, "N", "");
    cl.Define("assets", engine::CommandLine::Kind::Text, "DIR", "");
    std::string err;
    // Covers both ways to pass a value: as the next argument and after an equals sign.
    ASSERT_TRUE(cl.Parse({"--headless", "--frames", "600", "--assets=/x"}, err)) << err;
    EXPECT_TRUE(cl.Has("headless"));
    EXPECT_EQ(cl.Integer("frames"), 600);
    EXPECT_EQ(cl.Text("assets"), "/x");
    struct Bad {
        std::vector<std::string> args;
        const char* mentions;
    };
    // In order: unknown flag, missing value, non-number, a flag where a value is due, and a value
    // on a switch. The error must name the culprit.
    for (const Bad& b : {Bad{{"--nope"}, "--nope"}, Bad{{"--frames"}, "--frames"}, Bad{{"--frames", "ten"}, "ten"},
                         Bad{{"--frames", "--headless"}, "--frames"}, Bad{{"--headless=1"}, "--headless"}}) {
        EXPECT_FALSE(cl.Parse(b.args, err));
        EXPECT_NE(err.find(b.mentions), std::string::npos) << err;
    }
}

}  // namespace
