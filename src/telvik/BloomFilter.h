#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telvik {

/// A bit set over a small byte array, filled through a chosen subset of
/// eleven 32-bit string hashes (over the text's UTF-16 code units) and
/// written out as Base64.
class BloomFilter {
public:
    enum HashId { RS, JS, PJW, ELF, BKDR, SDBM, DJB, DEK, BP, FNV, AP };
    using Hash = uint32_t (*)(const std::u16string&);

    explicit BloomFilter(const std::vector<int>& hashIds, int lengthBytes = 45);
    void BloomAdd(std::string_view text);
    bool BloomCheck(std::string_view text) const;
    void BloomClear();
    /// The bytes in decimal, joined by ",".
    std::string checkString() const;
    /// The bytes as standard Base64.
    std::string toString() const;

    static uint32_t RSHash(const std::u16string& s);
    static uint32_t JSHash(const std::u16string& s);
    static uint32_t PJWHash(const std::u16string& s);
    static uint32_t ELFHash(const std::u16string& s);
    static uint32_t BKDRHash(const std::u16string& s);
    static uint32_t SDBMHash(const std::u16string& s);
    static uint32_t DJBHash(const std::u16string& s);
    static uint32_t DEKHash(const std::u16string& s);
    static uint32_t BPHash(const std::u16string& s);
    static uint32_t FNVHash(const std::u16string& s);
    static uint32_t APHash(const std::u16string& s);
    /// UTF-8 text as UTF-16 code units.
    static std::u16string units(std::string_view utf8);

private:
    std::vector<Hash> m_hashes;
    std::vector<uint8_t> m_results;
    int m_len;
};

}  // namespace telvik
