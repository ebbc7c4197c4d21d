#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace telvik {

/// Developer self-tests run by the debug overlay; each throws std::logic_error
/// naming the failed check.
void circularBufferSelfTest();
void sumSamplerSelfTest();

/// Everything that takes a stream of numbers.
class Sampler {
public:
    virtual ~Sampler() = default;
    virtual void sample(double value) = 0;
};

/// Exponential running average: the first sample is the value, each later
/// one moves it by alpha of the difference.
class EMA : public Sampler {
public:
    explicit EMA(double alpha) : alpha_(alpha) {
        if (!(alpha >= 0 && alpha <= 1)) throw std::invalid_argument("alpha " + number(alpha) + " not in [0..1]");
    }
    void sample(double x) override {
        value_ = hasValue_ ? alpha_ * x + (1 - alpha_) * value_ : x;
        hasValue_ = true;
    }
    bool hasValue() const { return hasValue_; }
    double value() const { return value_; }
    double alpha() const { return alpha_; }

private:
    static std::string number(double v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    double alpha_;
    double value_ = 0;
    bool hasValue_ = false;
};

/// A first-in first-out ring of fixed capacity. Errors: "overflow",
/// "underflow", "out of range".
template <class T>
class CircularBuffer {
public:
    explicit CircularBuffer(int capacity = 0) : arr(static_cast<size_t>(capacity < 0 ? 0 : capacity)) {}
    int capacity() const { return static_cast<int>(arr.size()); }
    /// Moves every element, oldest first, into a ring of `cap` slots.
    void setCapacity(int cap) {
        if (cap < num) throw std::out_of_range("overflow");
        std::vector<T> next(static_cast<size_t>(cap));
        for (int i = 0; i < num; ++i) next[static_cast<size_t>(i)] = std::move(at(i));
        arr = std::move(next);
        ins = cap ? num % cap : 0;
    }
    int length() const { return num; }
    void push(T v) {
        if (num == capacity()) throw std::out_of_range("overflow");
        arr[static_cast<size_t>(ins)] = std::move(v);
        ++num;
        ins = (ins + 1) % capacity();
    }
    T pop() {
        if (num == 0) throw std::out_of_range("underflow");
        T& slot = at(0);
        T v = std::move(slot);
        slot = T();
        --num;
        return v;
    }
    const T& elementAt(int i) const {
        if (i < 0 || i >= num) throw std::out_of_range("out of range");
        return const_cast<CircularBuffer*>(this)->at(i);
    }
    T& elementAt(int i) {
        if (i < 0 || i >= num) throw std::out_of_range("out of range");
        return at(i);
    }
    static void test() { circularBufferSelfTest(); }

private:
    T& at(int i) {
        const int cap = capacity();
        return arr[static_cast<size_t>((cap + ins - num + i) % cap)];
    }
    std::vector<T> arr;
    int ins = 0;
    int num = 0;
};

/// A window over the newest samples trimmed by the sum of their values: the
/// shortest run of newest samples whose sum reaches the cut-off (or all of
/// them while the total stays below it). The ring grows by 1.3 and is
/// reused, so a steady stream stops allocating.
class SumSampler : public Sampler {
public:
    explicit SumSampler(double cutoffSum) : cutoffSum_(cutoffSum) {}
    void sample(double x) override {
        if (samples_.length() >= samples_.capacity())
            samples_.setCapacity(static_cast<int>(1 + 1.3 * samples_.capacity()));
        samples_.push(x);
        runningSum_ += x;
        while (samples_.length() > 0) {
            const double o = samples_.elementAt(0);
            if (runningSum_ - o < cutoffSum_) break;
            samples_.pop();
            runningSum_ -= o;
        }
    }
    double value() const { return runningSum_; }
    int length() const { return samples_.length(); }
    double sampleAt(int i) const { return samples_.elementAt(i); }
    int capacity() const { return samples_.capacity(); }
    static void test() { sumSamplerSelfTest(); }

private:
    double cutoffSum_;
    double runningSum_ = 0;
    CircularBuffer<double> samples_;
};

}  // namespace telvik
