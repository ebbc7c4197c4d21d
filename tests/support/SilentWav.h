#pragma once
// A silent mono 16-bit PCM WAV at 8 kHz, for tests that need a sound of a
// known length without shipping one.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sound/Sound.h"

namespace qrxtest {

inline std::string silentWav(int ms) {
    const uint32_t rate = 8000, data = rate * static_cast<uint32_t>(ms) / 1000 * 2;
    std::string b = "RIFF";
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    };
    u32(36 + data);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(data);
    b.append(data, '\0');
    return b;
}

inline std::shared_ptr<platform::Sound> silence(int ms) { return platform::Sound::fromBytes(silentWav(ms)).value(); }

}  // namespace qrxtest
