/*
 * Works out leaderboard week boundaries and turns scores into check texts and back. The calendar
 * functions reduce the current clock to a reset second, and the week's metric name is built from
 * that second. For the saved best score, encryptDataBy3DES packs the value into one cipher block
 * and decryptSecureData reverses the same steps. Both rebuild the key on each call from the
 * setting and the logged-in user id, so a text has to be read under the id and setting it was
 * written with.
 */
#include "Game/Classes/DAPI.h"

#include <array>
#include <charconv>
#include <cmath>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Utils/BuiltInKeys.h"
#include "Game/Managers/GameModelManager.h"
#include "config/GameConfig.h"
#include "config/Rndm.h"
#include "platform/codec/TripleDes.h"
#include "platform/core/Text.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {

uint32_t toUint32(std::string_view text) { return static_cast<uint32_t>(platform::toInt32(platform::toNumber(text))); }

/// The key text is the setting followed by a fraction derived from the user
/// id; it is read two characters a byte (a character that is no hex digit
/// gives its low four bits) and folded into the 24 bytes of a three-key DES
/// key. Nothing of it is kept or logged.
platform::Bytes scoreKey() {
    const double fraction = Rndm::randomForSecureLeaderboard(toUint32(GameModelManager::loggedInUserId()));
    std::array<char, 32> buf{};
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // double, whatever the locale. The text feeds the key, so a change of format would make saved
    // check texts unreadable.
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), fraction);
    if (engine::Config::SCORE_CHECK_KEY == engine::ConfigValues().SCORE_CHECK_KEY)
        engine::BuiltInKeys::warnOnce("score check key", "QRX_SCORE_CHECK_KEY");
    const std::string text = engine::Config::SCORE_CHECK_KEY + std::string(buf.data(), res.ptr);
    auto nibble = [](char c) -> uint8_t {
        if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
        if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
        // The decimal point of the fraction lands here: '.' is 0x2E and gives 14.
        return static_cast<uint8_t>(c & 0x0F);
    };
    platform::Bytes key(24, 0);
    for (size_t i = 0; i < text.size(); i += 2) {
        const uint8_t hi = nibble(text[i]);
        // An odd last character is paired with a low half of 0.
        const uint8_t lo = i + 1 < text.size() ? nibble(text[i + 1]) : 0;
        // The index wraps after 24 bytes, so character 48 onward is XORed onto the key from its
        // first byte again.
        key[(i / 2) % key.size()] ^= static_cast<uint8_t>(hi << 4 | lo);
    }
    return key;
}

// Without padding the input must be exactly one 8-byte block, which is what both callers build. A
// failed cipher call or another output size gives nullopt.
std::optional<platform::Bytes> cipherBlock(const platform::Bytes& block, bool encrypt) {
    const platform::TripleDes::Options o{platform::TripleDes::Mode::Ecb, platform::TripleDes::Padding::None, {}};
    auto r = encrypt ? platform::TripleDes::encrypt(scoreKey(), block, o)
                     : platform::TripleDes::decrypt(scoreKey(), block, o);
    if (!r || r.value().size() != 8) return std::nullopt;
    return r.value();
}

}  // namespace

// With offset 0 and second 0, weekday is 4 and s is 345600, past the offset, so the answer is 0 +
// 604800 - 345600 = 259200, the following Sunday at 00:00.
int64_t DAPI::nextResetAfter(int64_t nowSeconds, int64_t offsetSeconds) {
    // 1970-01-01 was a Thursday: day 4 of a week that starts on Sunday.
    const int64_t days = nowSeconds >= 0 ? nowSeconds / 86400 : (nowSeconds - 86399) / 86400;
    // The remainder of a negative number is negative in C++, hence the second step: day -5 gives
    // -1, then 6, a Saturday.
    const int64_t weekday = ((days + 4) % 7 + 7) % 7;
    const int64_t s = weekday * 86400 + (nowSeconds - days * 86400);
    return s <= offsetSeconds ? nowSeconds + offsetSeconds - s
                              : nowSeconds + LEADERBOARD_RESET_PERIOD - s + offsetSeconds;
}

double DAPI::getLeaderboardResetTime() {
    double ms = engine::GlobalEngine::serverTime();
    // Written as a negation so that NaN also falls back to the device clock.
    if (!(ms > 0)) ms = static_cast<double>(platform::Scheduler::current().clock().epochMs());
    const auto seconds = static_cast<int64_t>(std::floor(ms / 1000));
    return static_cast<double>(nextResetAfter(seconds, static_cast<int64_t>(GameConfig::LEADERBOARD_RESET_TIME)));
}

double DAPI::getLeaderboardResetTimeOfLastWeek() {
    return getLeaderboardResetTime() - static_cast<double>(LEADERBOARD_RESET_PERIOD);
}

// The cast keeps decimals out of the name: 259200 gives "score_259200", which
// onLeaderboardQueryComplete parses back into the week.
std::string DAPI::scoreMetricOf(double resetSeconds) {
    return "score_" + std::to_string(static_cast<int64_t>(resetSeconds));
}

std::string DAPI::getLeaderboardScoreMetric() { return scoreMetricOf(getLeaderboardResetTime()); }

std::string DAPI::getLeaderboardScoreMetricOfLastWeek() { return scoreMetricOf(getLeaderboardResetTimeOfLastWeek()); }

std::string DAPI::scoreCheckValue(int32_t value, int32_t mask) {
    const std::string digits = std::to_string(value & mask);
    return digits + checkDigit(digits);
}

std::string DAPI::encryptDataByTS(double value) {
    return scoreCheckValue(platform::toInt32(value), engine::Config::SCORE_CHECK_MASK);
}

// Characters other than digits are skipped, so a minus sign adds nothing. "1234" sums to 10 and
// gives '0'.
char DAPI::checkDigit(const std::string& digits) {
    int sum = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9') sum += c - '0';
    return static_cast<char>('0' + sum % 10);
}

std::string DAPI::encryptDataBy3DES(double value) {
    const uint32_t v = static_cast<uint32_t>(platform::toInt32(value));
    // The value goes in the first four bytes, highest byte first; decryptSecureData reads it from
    // the same places.
    platform::Bytes block{static_cast<uint8_t>(v >> 24),
                          static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v),
                          0,
                          0,
                          0,
                          0};
    const auto enc = cipherBlock(block, true);
    // This short text takes the plain-number path in decryptSecureData and reads back as 0.
    if (!enc) return "0";
    uint64_t n = 0;
    // Joins the eight bytes into one number, highest byte first. Leading zero bytes vanish from
    // the decimal text, but decoding fills all eight again.
    for (uint8_t b : *enc) n = n << 8 | b;
    const std::string digits = std::to_string(n);
    return digits + checkDigit(digits);
}

uint32_t DAPI::decryptSecureData(const std::optional<std::string>& text, bool verify) {
    // A missing text gives 0. The cipher path needs at least 11 characters, the last being the
    // check digit.
    if (!text || text->size() <= 10) return text ? toUint32(*text) : 0;
    const std::string digits = text->substr(0, text->size() - 1);
    // A last character that is no digit is compared as '0'.
    const char stored = text->back() >= '0' && text->back() <= '9' ? text->back() : '0';
    if (verify && checkDigit(digits) != stored) return 0;
    uint64_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') break;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    platform::Bytes block(8);
    // Filled from the last byte backwards, since n gives up its lowest byte first.
    for (int i = 7; i >= 0; --i, n >>= 8) block[static_cast<size_t>(i)] = static_cast<uint8_t>(n);
    const auto dec = cipherBlock(block, false);
    if (!dec) return 0;
    return static_cast<uint32_t>((*dec)[0]) << 24 | static_cast<uint32_t>((*dec)[1]) << 16 |
           static_cast<uint32_t>((*dec)[2]) << 8 | (*dec)[3];
}

}  // namespace qrx
