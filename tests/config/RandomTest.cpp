/*
 * Pins down the random number helpers at three levels: Rndm, a seeded generator that also has a
 * shared static instance; MathX, whose draws come from the runtime source or, with
 * Global::staticBoardFlag set, from that shared instance; and MathUtil, with weighted choice and
 * number text. Tests that need known runtime numbers call script first, and those on the shared
 * instance set its seed or rely on its starting seed of 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "config/Global.h"
#include "config/MathUtil.h"
#include "config/MathX.h"
#include "config/Rndm.h"
#include "support/ProcessReset.h"

using qrx::MathUtil;
using qrx::MathX;
using qrx::Rndm;

class RandomTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    // Scripted runtime random numbers.
    void script(std::vector<double> us) {
        // The queue is shared because the source outlives this call. Each number moves to the back
        // after use, so the script repeats instead of running out; us must hold at least one
        // number.
        auto q = std::make_shared<std::deque<double>>(us.begin(), us.end());
        MathUtil::setRuntimeRandomSource([q] {
            double v = q->front();
            q->pop_front();
            q->push_back(v);
            return v;
        });
    }
};

TEST_F(RandomTest, ParkMillerMinimalStandardSequence) {
    Rndm r(1);
    r.random();
    EXPECT_EQ(r.currentSeed(), 16807u);
    // Starts at 1 because one draw is already done, which makes 10000 in all; the state then is
    // the well-known check value for this generator.
    for (int i = 1; i < 10000; ++i) r.random();
    EXPECT_EQ(r.currentSeed(), 1043618065u);
    // The shared instance starts at seed 1 too.
    Rndm::sRandom();
    EXPECT_EQ(Rndm::sCurrentSeed(), 16807u);
}

TEST_F(RandomTest, SeedEdgeCases) {
    // Zero times the multiplier stays zero, and 2147483647 is zero modulo itself, so both seeds
    // get stuck at state 0 and yield just the small offset.
    for (uint32_t s : {0u, 2147483647u}) {
        Rndm r(s);
        EXPECT_DOUBLE_EQ(r.random(), 2.33e-10);
        EXPECT_EQ(r.currentSeed(), 0u);
    }
    // 4294967295 is twice the modulus plus 1, so it runs the same sequence as seed 1.
    Rndm a(1), b(4294967295u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.random(), b.random());
    EXPECT_DOUBLE_EQ(Rndm::randomForSecureLeaderboard(1), 16807.0 / 2147483647.0 + 2.33e-10);
}

TEST_F(RandomTest, SeedRestartsResetKeepsState) {
    Rndm r(42);
    const double first = r.random();
    r.random();
    r.setSeed(42);
    EXPECT_EQ(r.random(), first);
    const uint32_t state = r.currentSeed();
    // The copy has its own state and supplies the draw that r would have made without the reset.
    Rndm copy = r;
    r.reset();
    EXPECT_EQ(r.seed(), state);
    EXPECT_EQ(r.random(), copy.random());  // the next draw is unchanged
    Rndm z(7);
    const double v = Rndm(7).random();
    EXPECT_DOUBLE_EQ(z.float_(10), v * 10);  // max left out: 0..min
    EXPECT_EQ(Rndm(7).integer(3, 3), 3);
}

TEST_F(RandomTest, BoardDrawsFollowStaticBoardFlag) {
    script({0.999999, 0.0, 0.5});
    EXPECT_EQ(MathX::RandRangeInt(0, 5), 4);  // never 5
    EXPECT_EQ(MathX::RandRangeInt(0, 5), 0);
    EXPECT_EQ(MathX::RandRangeInt(3, 3), 3);
    qrx::Global::staticBoardFlag = true;
    // With the flag set the scripted numbers are out of play; seeding the shared instance makes
    // the draw predictable.
    Rndm::sSetSeed(1);
    const double expected = 16807.0 / 2147483647.0 + 2.33e-10;
    EXPECT_DOUBLE_EQ(MathX::RandRangeNum(0, 1), expected);
    EXPECT_EQ(Rndm::sCurrentSeed(), 16807u);
}

// The generator's step and the integer draw agree with the plain formulas
// (a modulo, a floor) everywhere, including where a shortcut would slip:
// states near and above the modulus, products that land on a whole number,
// and ranges that run downwards (a negative product truncates upwards).
TEST_F(RandomTest, DrawsMatchTheModuloAndFloorTheyStandFor) {
    // The product needs 64 bits: a state near 4294967295 times the multiplier does not fit in 32.
    const auto step = [](uint32_t x) {
        return static_cast<uint32_t>((static_cast<uint64_t>(x) * Rndm::MULTIPLIER) % Rndm::MODULUS);
    };
    std::vector<uint32_t> states = {0u, 1u, 2u, 127773u, 2147483646u, 2147483647u, 2147483648u, 4294967295u};
    for (uint32_t x = 1; states.size() < 3000; x = x * 2654435761u + 12345u) states.push_back(x);
    for (const uint32_t x : states) {
        Rndm r(x);
        r.random();
        ASSERT_EQ(r.currentSeed(), step(x)) << "state " << x;
    }
    // This script and the loop below list the same eight numbers in the same order. Since the
    // script repeats, the two stay in step as long as each call takes exactly one number, even for
    // the range 7..7.
    script({0.0, 0.25, 0.5, 0.75, 0.999999, 1.0 / 3.0, 0.2, 0.6});
    const int ranges[][2] = {{0, 5}, {0, 4}, {-3, 5}, {5, -3}, {0, -1}, {7, 7}, {-10, -2}, {100, 1}};
    for (const auto& rg : ranges)
        for (double uu : {0.0, 0.25, 0.5, 0.75, 0.999999, 1.0 / 3.0, 0.2, 0.6}) {
            // From 5 to -3 with 0.2 the product is -1.6; the floor gives -2 and so 3, where
            // cutting the fraction would give 4.
            const int want = rg[0] + static_cast<int>(std::floor(uu * (static_cast<double>(rg[1]) - rg[0])));
            EXPECT_EQ(MathX::RandRangeInt(rg[0], rg[1]), want) << rg[0] << ".." << rg[1] << " u " << uu;
        }
}

TEST_F(RandomTest, WeightedIndexAndShuffle) {
    struct Case {
        std::vector<double> w;
        double u;
        int expect;
    };
    // Weights 1 and 3 add up to 4: 0.24 lands at 0.96, inside the first, and 0.25 lands at exactly
    // 1, which already belongs to the second. No weight at all gives -1.
    const Case cases[] = {{{0, 0}, 0.5, -1}, {{}, 0.3, -1}, {{1, 3}, 0.24, 0}, {{1, 3}, 0.25, 1}, {{1, 3}, 0.99, 1}};
    for (const auto& c : cases) EXPECT_EQ(MathUtil::weightedIndex(c.w, c.u), c.expect);
    // The result fits picking from what is left: 0.5 of three takes index 1, the 2, and the zeros
    // then take 1 and 3. The input is used up.
    script({0.5, 0.0, 0.0});
    std::vector<int> in{1, 2, 3};
    auto out = MathX::shuffleArray(in);
    EXPECT_TRUE(in.empty());
    EXPECT_EQ(out, (std::vector<int>{2, 1, 3}));
}

TEST_F(RandomTest, NumberFormatting) {
    EXPECT_EQ(MathUtil::number_format(1234567), "1,234,567");
    EXPECT_EQ(MathUtil::number_format(-1234), "-1,234");
    EXPECT_EQ(MathUtil::number_format(999), "999");
    EXPECT_EQ(MathUtil::getNumberFromString("1,234 coins"), 1234);
    EXPECT_EQ(MathUtil::getNumberFromString("  -12x"), -12);
    EXPECT_EQ(MathUtil::getNumberFromString("coins"), 0);
    EXPECT_FALSE(MathUtil::randomElement(std::vector<int>{}).has_value());
    script({0.75});
    // The larger bound comes first: three quarters of the way from 2 to 10 is 8.
    EXPECT_EQ(MathUtil::random(10, 2), 8);
}
