/*
 * Identifies encoded audio by its first bytes and works out its channels, sample rate and length
 * from the container's headers, without decoding samples. probeSound picks the parser by
 * signature, and each parser returns either a filled SoundInfo or a failure text. Sound::loadBytes
 * probes first and passes the result to the backend's prepare. The null backend here only books
 * voice slots and remembers their volume and pan.
 */
#include "platform/sound/AudioBackend.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
// Lowest byte first: 44 AC 00 00 (hex) reads as 44100. The caller must have checked that four
// bytes exist at `at`. The step through unsigned char stops a byte of 0x80 or more from being
// sign-extended over the higher bits.
uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

Result<SoundInfo> probeWav(const std::string& b) {
    using R = Result<SoundInfo>;
    SoundInfo info;
    info.format = "wav";
    int bits = 0;
    uint32_t dataSize = 0;
    bool haveFmt = false, haveData = false;
    // Chunks start after the 12 bytes probeSound has matched. Each has an 8-byte head (id, size),
    // and the loop goes on only while a whole head fits.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = le32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            // The fields below reach up to body + 15, so 16 bytes must be present both by the
            // chunk's own size and in the file.
            if (size < 16 || body + 16 > b.size()) return R::fail("wav: short fmt chunk");
            const uint16_t fmt = le16(b, body);
            if (fmt != 1 && fmt != 3 && fmt != 0xFFFE) return R::fail("wav: not PCM");
            info.channels = le16(b, body + 2);
            info.sampleRate = static_cast<int>(le32(b, body + 4));
            bits = le16(b, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            // A truncated file plays what it holds.
            dataSize = static_cast<uint32_t>(std::min<size_t>(size, b.size() - body));
            haveData = true;
        }
        // A size beyond the whole file ends the walk; a data chunk cut short this way has already
        // been counted above.
        if (size > b.size()) break;
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next head at 26.
        at = body + size + (size & 1);
    }
    if (!haveFmt || !haveData) return R::fail("wav: missing fmt or data chunk");
    // Also keeps the divisor below above zero. A rate too large for int has turned negative and is
    // refused here.
    if (info.channels <= 0 || info.sampleRate <= 0 || bits <= 0 || bits % 8) return R::fail("wav: bad format");
    // 44100 Hz, 2 channels and 16 bits make 176400 bytes a second, so 352800 data bytes last 2000
    // ms. The arithmetic is 64-bit because dataSize * 1000 can exceed 32 bits.
    const uint64_t bytesPerSec = static_cast<uint64_t>(info.sampleRate) * info.channels * (bits / 8);
    info.lengthMs = static_cast<int64_t>(static_cast<uint64_t>(dataSize) * 1000 / bytesPerSec);
    return info;
}

Result<SoundInfo> probeOgg(const std::string& b) {
    using R = Result<SoundInfo>;
    SoundInfo info;
    info.format = "ogg";
    // The identification header follows the first page's segment table.
    if (b.size() < 28) return R::fail("ogg: too short");
    // Byte 26 counts the segment table's entries, one byte each from 27 on; with one segment the
    // packet starts at 28.
    const size_t segs = static_cast<unsigned char>(b[26]);
    const size_t hdr = 27 + segs;
    // The 30 bytes cover every header read below, the last being the rate at hdr + 12 to hdr + 15.
    if (hdr + 30 > b.size() || b.compare(hdr, 7, "\x01vorbis") != 0) return R::fail("ogg: not vorbis");
    info.channels = static_cast<unsigned char>(b[hdr + 11]);
    info.sampleRate = static_cast<int>(le32(b, hdr + 12));
    if (info.channels <= 0 || info.sampleRate <= 0) return R::fail("ogg: bad header");
    // The last page's granule position is the total sample count.
    const size_t last = b.rfind("OggS");
    // The position takes 8 bytes from last + 6, hence the 14.
    if (last == std::string::npos || last + 14 > b.size()) return R::fail("ogg: no pages");
    uint64_t granule = 0;
    // Stored lowest byte first, so the loop starts from the top byte.
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | static_cast<unsigned char>(b[last + 6 + i]);
    // All ones means that no packet ends on this page; the length then becomes 0 instead of a huge
    // number.
    if (granule == ~0ULL) granule = 0;
    // 96000 samples at 48000 Hz give 2000 ms.
    info.lengthMs = static_cast<int64_t>(granule * 1000 / static_cast<uint64_t>(info.sampleRate));
    return info;
}
}  // namespace

Result<SoundInfo> probeSound(const std::string& bytes) {
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
        return probeWav(bytes);
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return probeOgg(bytes);
    return Result<SoundInfo>::fail("sound: unknown format");
}

// Never null, so whatever probeSound accepts also loads with this backend.
std::shared_ptr<void> NullAudioBackend::prepare(const std::string&, const SoundInfo& info) {
    return std::make_shared<SoundInfo>(info);
}

// Takes the lowest free slot, so an id is handed out again soon after stop. A caller must forget
// its id once stopped, as SoundChannel does by setting m_voice to -1.
int NullAudioBackend::start(const std::shared_ptr<void>&, int64_t, int, double volume, double pan) {
    for (int i = 0; i < MAX_VOICES; ++i) {
        if (!m_used[i]) {
            m_used[i] = true;
            m_volume[i] = volume;
            m_pan[i] = pan;
            return i;
        }
    }
    return -1;
}

void NullAudioBackend::stop(int voice) {
    // Volume and pan stay, so volumeOf and panOf still report a stopped voice's last values.
    if (voice >= 0 && voice < MAX_VOICES) m_used[voice] = false;
}

void NullAudioBackend::setVolume(int voice, double volume, double pan) {
    if (voice < 0 || voice >= MAX_VOICES) return;
    m_volume[voice] = volume;
    m_pan[voice] = pan;
}

int NullAudioBackend::activeVoices() const { return static_cast<int>(std::count(m_used, m_used + MAX_VOICES, true)); }

}  // namespace platform
