/*
 * Exercises the ring buffer and the sum-trimmed window with small fixed sequences, throwing at the
 * first result that differs. Both tests work on local objects and leave no state behind.
 */
#include "telvik/Samplers.h"

#include <cmath>
#include <stdexcept>

namespace telvik {

namespace {
void check(bool ok, const char* what) {
    if (!ok) throw std::logic_error(std::string("self-test failed: ") + what);
}
// Only std::out_of_range counts as the expected refusal; another exception type passes through to
// the caller of the self-test.
template <class F>
bool throwsOutOfRange(F&& f) {
    try {
        f();
    } catch (const std::out_of_range&) {
        return true;
    }
    return false;
}
}  // namespace

void circularBufferSelfTest() {
    CircularBuffer<int> none(0);
    // With no slots, push has to refuse before it computes an index, because the modulo by
    // capacity would divide by zero.
    check(throwsOutOfRange([&] { none.push(1); }), "capacity 0 refuses push");
    check(throwsOutOfRange([&] { none.pop(); }), "capacity 0 refuses pop");

    CircularBuffer<int> one(1);
    one.push(7);
    check(throwsOutOfRange([&] { one.push(8); }), "capacity 1 overflows");
    check(one.pop() == 7, "capacity 1 returns its element");
    check(throwsOutOfRange([&] { one.pop(); }), "capacity 1 underflows");

    CircularBuffer<int> two(2);
    // Later rounds show that a filled and emptied ring takes new elements in the same slots.
    for (int round = 0; round < 3; ++round) {
        two.push(round * 10 + 1);
        two.push(round * 10 + 2);
        check(throwsOutOfRange([&] { two.push(0); }), "capacity 2 overflows");
        check(two.elementAt(0) == round * 10 + 1 && two.elementAt(1) == round * 10 + 2, "capacity 2 order");
        check(two.pop() == round * 10 + 1, "capacity 2 first in first out");
        check(two.pop() == round * 10 + 2, "capacity 2 second out");
        check(throwsOutOfRange([&] { two.pop(); }), "capacity 2 underflows");
    }

    CircularBuffer<int> grow(3);
    grow.push(1);
    grow.push(2);
    grow.pop();
    // After the pop this push fills the last slot and the next one wraps to slot 0, so the oldest
    // element sits in slot 1 when the ring is enlarged. A plain copy of the slots would give 4, 2,
    // 3 instead of 2, 3, 4.
    grow.push(3);
    grow.push(4);
    grow.setCapacity(5);
    check(grow.length() == 3 && grow.capacity() == 5, "enlarging keeps the length");
    check(grow.elementAt(0) == 2 && grow.elementAt(1) == 3 && grow.elementAt(2) == 4, "enlarging keeps the order");
    grow.push(5);
    check(grow.elementAt(3) == 5, "enlarged ring appends at the end");
    check(throwsOutOfRange([&] { grow.setCapacity(2); }), "shrinking below the length fails");
}

void sumSamplerSelfTest() {
    struct Step {
        double in;
        int length;
        double sum;
        double oldest;
    };
    // Cut-off 50: the newest run whose sum reaches 50 is kept.
    const Step steps[] = {{10, 1, 10, 10}, {20, 2, 30, 10}, {30, 2, 50, 20}, {5, 3, 55, 20},
                          {60, 1, 60, 60}, {1, 2, 61, 60},  {49, 2, 50, 1},  {0.5, 3, 50.5, 1}};
    // At the third step the sum is 60; dropping 10 leaves 50, which still reaches the cut-off, but
    // dropping 20 as well would leave 30, so 20 stays.
    SumSampler s(50);
    for (const Step& st : steps) {
        s.sample(st.in);
        check(s.length() == st.length, "sum sampler length");
        // The sum is kept by adding and subtracting, hence the tolerance; the samples themselves
        // are stored unchanged and compared exactly.
        check(std::fabs(s.value() - st.sum) < 0.01, "sum sampler sum");
        check(s.sampleAt(0) == st.oldest, "sum sampler oldest sample");
        check(s.sampleAt(s.length() - 1) == st.in, "sum sampler newest sample");
    }
}

}  // namespace telvik
