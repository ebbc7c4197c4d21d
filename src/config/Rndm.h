#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace qrx {

/// Seeded Park–Miller minimal standard generator. Boards that must repeat
/// draw from the shared instance instead of the runtime's random numbers.
///
/// Every instance operation has a static twin acting on the shared
/// instance; the twins carry an `s` prefix (C++ cannot overload a static
/// and a member function on the same arguments).
class Rndm {
public:
    static constexpr uint64_t MULTIPLIER = 16807;
    static constexpr uint64_t MODULUS = 2147483647;  // 2^31 - 1
    static constexpr double OFFSET = 2.33e-10;

    explicit Rndm(uint32_t seed_ = 1) : _seed(seed_), _currentSeed(seed_) {}

    /// The shared instance, made with seed 1 on first use. Reset between tests.
    static Rndm& instance();

    uint32_t seed() const { return _seed; }
    /// Restarts the sequence from `s`.
    void setSeed(uint32_t s) {
        _seed = s;
        _currentSeed = s;
    }
    uint32_t currentSeed() const { return _currentSeed; }

    /// Advances the state; a real in (0, 1).
    double random() {
        _currentSeed = next(_currentSeed);
        return static_cast<double>(_currentSeed) / static_cast<double>(MODULUS) + OFFSET;
    }
    /// random() × (max − min) + min; a NaN max means the range 0..min.
    double float_(double min, double max = std::numeric_limits<double>::quiet_NaN()) {
        if (std::isnan(max)) {
            max = min;
            min = 0;
        }
        return random() * (max - min) + min;
    }
    bool boolean(double chance = 0.5) { return random() < chance; }
    int sign(double chance = 0.5) { return random() < chance ? 1 : -1; }
    int bit(double chance = 0.5) { return random() < chance ? 1 : 0; }
    int32_t integer(double min, double max = std::numeric_limits<double>::quiet_NaN()) {
        return static_cast<int32_t>(std::floor(float_(min, max)));
    }
    /// The present state becomes the seed; the state itself does not move.
    void reset() { _seed = _currentSeed; }
    /// One generator step from x, leaving the state untouched.
    static double randomForSecureLeaderboard(uint32_t x) {
        return static_cast<double>(next(x)) / static_cast<double>(MODULUS) + OFFSET;
    }

    // Static twins on the shared instance.
    static uint32_t sSeed() { return instance().seed(); }
    static void sSetSeed(uint32_t s) { instance().setSeed(s); }
    static uint32_t sCurrentSeed() { return instance().currentSeed(); }
    static double sRandom() { return instance().random(); }
    static double sFloat(double min, double max = std::numeric_limits<double>::quiet_NaN()) {
        return instance().float_(min, max);
    }
    static bool sBoolean(double chance = 0.5) { return instance().boolean(chance); }
    static int sSign(double chance = 0.5) { return instance().sign(chance); }
    static int sBit(double chance = 0.5) { return instance().bit(chance); }
    static int32_t sInteger(double min, double max = std::numeric_limits<double>::quiet_NaN()) {
        return instance().integer(min, max);
    }
    static void sReset() { instance().reset(); }

private:
    /// x × MULTIPLIER mod MODULUS without a division: 2^31 ≡ 1 (mod 2^31 − 1),
    /// so the product's high bits add onto its low 31 (the sum stays below
    /// twice the modulus: the product of a 32-bit x is below 2^47).
    static uint32_t next(uint32_t x) {
        const uint64_t p = static_cast<uint64_t>(x) * MULTIPLIER;
        uint64_t r = (p & MODULUS) + (p >> 31);
        if (r >= MODULUS) r -= MODULUS;
        return static_cast<uint32_t>(r);
    }

    uint32_t _seed;
    uint32_t _currentSeed;
};

}  // namespace qrx
