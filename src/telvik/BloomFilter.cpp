#include "telvik/BloomFilter.h"

#include <algorithm>

#include "platform/codec/Base64.h"

namespace telvik {

namespace {
constexpr BloomFilter::Hash ALL[] = {BloomFilter::RSHash,  BloomFilter::JSHash,   BloomFilter::PJWHash,
                                     BloomFilter::ELFHash, BloomFilter::BKDRHash, BloomFilter::SDBMHash,
                                     BloomFilter::DJBHash, BloomFilter::DEKHash,  BloomFilter::BPHash,
                                     BloomFilter::FNVHash, BloomFilter::APHash};
}  // namespace

BloomFilter::BloomFilter(const std::vector<int>& hashIds, int lengthBytes)
    : m_results(static_cast<size_t>(lengthBytes > 0 ? lengthBytes : 0)), m_len(lengthBytes > 0 ? lengthBytes : 0) {
    for (int id : hashIds)
        if (id >= 0 && id < static_cast<int>(std::size(ALL))) m_hashes.push_back(ALL[id]);
}

std::u16string BloomFilter::units(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t len = 1;
        if (c >= 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            len = 2;
            cp = c & 0x1F;
        }
        for (size_t k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void BloomFilter::BloomAdd(std::string_view text) {
    if (m_len == 0) return;
    const auto u = units(text);
    const uint32_t bits = static_cast<uint32_t>(m_len) * 8;
    for (Hash h : m_hashes) {
        const uint32_t b = h(u) % bits;
        m_results[b / 8] = static_cast<uint8_t>(m_results[b / 8] | (1u << (b % 8)));
    }
}

bool BloomFilter::BloomCheck(std::string_view text) const {
    if (m_len == 0) return false;
    const auto u = units(text);
    const uint32_t bits = static_cast<uint32_t>(m_len) * 8;
    for (Hash h : m_hashes) {
        const uint32_t b = h(u) % bits;
        if (!(m_results[b / 8] & (1u << (b % 8)))) return false;
    }
    return true;
}

void BloomFilter::BloomClear() { std::fill(m_results.begin(), m_results.end(), 0); }

std::string BloomFilter::checkString() const {
    std::string out;
    for (size_t i = 0; i < m_results.size(); ++i) {
        if (i) out += ",";
        out += std::to_string(m_results[i]);
    }
    return out;
}

std::string BloomFilter::toString() const {
    return platform::Base64::encode(
        std::string_view(reinterpret_cast<const char*>(m_results.data()), m_results.size()));
}

uint32_t BloomFilter::RSHash(const std::u16string& s) {
    uint32_t a = 63689, h = 0;
    for (char16_t c : s) {
        h = h * a + c;
        a *= 378551u;
    }
    return h;
}
uint32_t BloomFilter::JSHash(const std::u16string& s) {
    uint32_t h = 1315423911u;
    for (char16_t c : s) h ^= (h << 5) + c + (h >> 2);
    return h;
}
uint32_t BloomFilter::PJWHash(const std::u16string& s) {
    uint32_t h = 0;
    for (char16_t c : s) {
        h = (h << 4) + c;
        const uint32_t t = h & 0xF0000000u;
        if (t != 0) h = (h ^ (t >> 24)) & 0x0FFFFFFFu;
    }
    return h;
}
uint32_t BloomFilter::ELFHash(const std::u16string& s) {
    uint32_t h = 0;
    for (char16_t c : s) {
        h = (h << 4) + c;
        const uint32_t x = h & 0xF0000000u;
        if (x != 0) h ^= x >> 24;
        h &= ~x;
    }
    return h;
}
uint32_t BloomFilter::BKDRHash(const std::u16string& s) {
    uint32_t h = 0;
    for (char16_t c : s) h = h * 131u + c;
    return h;
}
uint32_t BloomFilter::SDBMHash(const std::u16string& s) {
    uint32_t h = 0;
    for (char16_t c : s) h = c + (h << 6) + (h << 16) - h;
    return h;
}
uint32_t BloomFilter::DJBHash(const std::u16string& s) {
    uint32_t h = 5381;
    for (char16_t c : s) h = (h << 5) + h + c;
    return h;
}
uint32_t BloomFilter::DEKHash(const std::u16string& s) {
    auto h = static_cast<uint32_t>(s.size());
    for (char16_t c : s) h = ((h << 5) ^ (h >> 27)) ^ c;
    return h;
}
uint32_t BloomFilter::BPHash(const std::u16string& s) {
    uint32_t h = 0;
    for (char16_t c : s) h = (h << 7) ^ c;
    return h;
}
uint32_t BloomFilter::FNVHash(const std::u16string& s) {
    uint32_t h = 0;
    for (char16_t c : s) {
        h *= 2166136261u;
        h ^= c;
    }
    return h;
}
uint32_t BloomFilter::APHash(const std::u16string& s) {
    uint32_t h = 0xAAAAAAAAu;
    for (size_t i = 0; i < s.size(); ++i) {
        const uint32_t c = s[i];
        if (i % 2 == 0)
            h ^= (h << 7) ^ (c * (h >> 3));
        else
            h ^= ~(((h << 11) + c) ^ (h >> 5));
    }
    return h;
}

}  // namespace telvik
