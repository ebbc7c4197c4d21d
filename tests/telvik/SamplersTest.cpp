// The performance samplers, the ring and the Bloom filter against their
// documented vectors.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "telvik/BloomFilter.h"
#include "telvik/Samplers.h"
#include "telvik/TelvikTrackers.h"

using telvik::BloomFilter;
using telvik::CircularBuffer;
using telvik::EMA;
using telvik::SumSampler;

// Alphas at both ends of the range are legal, so the refusal is tried with a value beyond it, and
// the message has to name that value.
TEST(SamplersTest, EmaStartsAtTheFirstSampleAndRefusesAlphasOutsideTheRange) {
    EMA e(0.07);
    EXPECT_FALSE(e.hasValue());
    EXPECT_EQ(e.value(), 0);
    e.sample(100);
    EXPECT_DOUBLE_EQ(e.value(), 100);
    e.sample(200);
    // 0.07 * 200 + 0.93 * 100 = 107. The first sample was taken whole; blended with the initial 0
    // it would have given 7 instead of 100.
    EXPECT_DOUBLE_EQ(e.value(), 107);
    // Alpha 0 stays on the first sample, 3; alpha 1 forgets the past and ends on the last, 5.
    EMA keep(0), last(1);
    for (double v : {3.0, 8.0, 5.0}) {
        keep.sample(v);
        last.sample(v);
    }
    EXPECT_EQ(keep.value(), 3);
    EXPECT_EQ(last.value(), 5);
    try {
        EMA bad(1.5);
        FAIL();
    } catch (const std::invalid_argument& err) {
        EXPECT_STREQ(err.what(), "alpha 1.5 not in [0..1]");
    }
}

TEST(SamplersTest, SumSamplerKeepsTheShortestNewestRunReachingTheCutOff) {
    SumSampler s(50);
    // The steps share one sampler, so each row builds on the rows before it. An old sample goes
    // when the rest still reach 50: at 50.6 dropping 10.1 would leave 40.5, so it stays; five
    // samples later the sum is 60.9 and dropping it leaves 50.8. Then 49 needs 123.4 beside it,
    // until 1.1 brings the newer two to 50.1.
    struct Step {
        std::vector<double> feed;
        int length;
        double sum;
    } steps[] = {{{10.1, 15.2, 20.3}, 3, 45.6}, {{5}, 4, 50.6},   {{0, 0, 0, 3.3, 7}, 8, 50.8},
                 {{123.4}, 1, 123.4},           {{49}, 2, 172.4}, {{1.1}, 2, 50.1}};
    for (const auto& st : steps) {
        for (double v : st.feed) s.sample(v);
        EXPECT_EQ(s.length(), st.length) << st.sum;
        EXPECT_NEAR(s.value(), st.sum, 0.01);
        if (st.length == 8) {
            EXPECT_DOUBLE_EQ(s.sampleAt(0), 15.2);
        }
    }
    SumSampler all(std::numeric_limits<double>::max());
    for (int i = 0; i < 1000; ++i) all.sample(1e6);
    // The total of 1e9 stays far below this cut-off, so nothing is dropped and the last valid
    // index is 999.
    EXPECT_EQ(all.length(), 1000);
    EXPECT_THROW(all.sampleAt(1000), std::out_of_range);
}

TEST(SamplersTest, RingIsFirstInFirstOutAndResizesKeepingOrder) {
    CircularBuffer<std::string> none(0);
    EXPECT_THROW(none.push("a"), std::out_of_range);
    EXPECT_THROW(none.pop(), std::out_of_range);
    CircularBuffer<std::string> r(2);
    r.push("a");
    r.push("b");
    try {
        r.push("c");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "overflow");
    }
    EXPECT_THROW(r.setCapacity(1), std::out_of_range);
    EXPECT_EQ(r.length(), 2);
    r.setCapacity(3);
    EXPECT_EQ(r.length(), 2);
    r.push("c");
    EXPECT_EQ(r.pop(), "a");
    EXPECT_EQ(r.pop(), "b");
    EXPECT_EQ(r.pop(), "c");
    try {
        r.pop();
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "underflow");
    }
    // Wrapped contents survive a resize in order.
    r.push("x");
    r.push("y");
    (void)r.pop();
    r.push("z");
    r.push("w");
    r.setCapacity(5);
    EXPECT_EQ(r.elementAt(0), "y");
    EXPECT_EQ(r.elementAt(2), "w");
    EXPECT_THROW(r.elementAt(3), std::out_of_range);
}

TEST(SamplersTest, BloomFilterVectors) {
    const auto abc = BloomFilter::units("abc");
    EXPECT_EQ(BloomFilter::DJBHash(abc), 193485963u);
    EXPECT_EQ(BloomFilter::JSHash(abc), 446371745u);
    EXPECT_EQ(BloomFilter::PJWHash(abc), 26499u);
    EXPECT_EQ(BloomFilter::ELFHash(abc), 26499u);
    EXPECT_EQ(BloomFilter::DEKHash(abc), 2083u);
    BloomFilter f({BloomFilter::JS, BloomFilter::PJW, BloomFilter::ELF, BloomFilter::DJB, BloomFilter::DEK}, 20);
    EXPECT_EQ(f.toString(), "AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    EXPECT_FALSE(f.BloomCheck("abc"));
    f.BloomAdd("abc");
    // Twenty bytes are 160 bits, and each hash modulo 160 picks one, counted from a byte's low
    // end. For "abc" DJB gives 43 (byte 5, value 8), JS 65 (byte 8, value 2), DEK 3 (byte 0, value
    // 8), and PJW and ELF both 99 (byte 12, value 8): five hashes, four set bits.
    EXPECT_EQ(f.checkString(), "8,0,0,0,0,8,0,0,2,0,0,0,8,0,0,0,0,0,0,0");
    EXPECT_EQ(f.toString(), "CAAAAAAIAAACAAAACAAAAAAAAAA=");
    EXPECT_TRUE(f.BloomCheck("abc"));
    f.BloomClear();
    EXPECT_FALSE(f.BloomCheck("abc"));
}

TEST(SamplersTest, BaseTrackerReportBeforeAndAfterSamples) {
    telvik::TelvikTrackerBase::memoryReader() = [] { return int64_t{1000}; };
    telvik::TelvikTrackerBase t("sess-1");
    auto r = t.report();
    EXPECT_EQ(r["type"], "fps");
    EXPECT_EQ(r["constants"], "Alpha:0.07 SMA_DT:5000");
    EXPECT_EQ(r["ema_f2f_dt"], 0);
    // With no samples the mean time reads 0 but the rate keys are absent, so a reader of the
    // report has to test for them.
    EXPECT_FALSE(r.contains("ema_f2f_fps"));
    EXPECT_FALSE(r.contains("s5s_f2f_dt"));
    t.activateDetailTracking();
    for (int i = 0; i < 60; ++i) t.sample(20, 5);
    r = t.report();
    EXPECT_EQ(r["totalNum"], 60);
    EXPECT_NEAR(r["ema_f2f_fps"].get<double>(), 50, 1e-9);
    EXPECT_NEAR(r["s5s_oef_fps"].get<double>(), 200, 1e-9);
    EXPECT_NEAR(r["ema_mem"].get<double>(), 1000, 1e-9);
    EXPECT_EQ(r["detail"]["buf_length"], 45);
    EXPECT_EQ(r["detail"]["buf"].size(), 44u);
    // The reader is static and this test has no fixture to reset it; left in place, it would go on
    // reporting 1000 to later tests in the process.
    telvik::TelvikTrackerBase::memoryReader() = nullptr;
}
