// Writes the game's placeholder art and sounds: texture atlases at both
// screen classes, WAV tones, the embedded pictures of
// the preloader and the dialogs and, given the configuration, the reward
// pictures its items name.
//
//   qrx_arttool OUTPUT_DIR [CONFIG_XML]
//
// Multi-frame textures are named "<name>_NN" so that the art registry's
// prefix lookup finds their frames in order.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "AtlasWriter.h"
#include "Canvas.h"
#include "Game/Sounds/SoundIds.h"

using arttool::Canvas;
using arttool::frameName;
using arttool::shade;
using arttool::Sprite;
using arttool::withAlpha;
using arttool::writeAtlas;
using arttool::writeFile;
using arttool::writePng;
namespace fs = std::filesystem;

namespace {

// The five plain colours and the kinds with their own cover.
const std::vector<std::pair<std::string, uint32_t>> COLOURS = {{"Yellow", 0xFFF2C919},
                                                               {"Purple", 0xFF9B3FD1},
                                                               {"Orange", 0xFFF27A1A},
                                                               {"Darkblue", 0xFF2450D8},
                                                               {"Green", 0xFF2FB845}};

/// The power-up colours, shared by the board's gems and the dialog pictures.
const std::vector<std::pair<std::string, uint32_t>>& powerUpColours() {
    // Built on the first call and kept until exit, so callers may hold the reference. An entry
    // added here gains four pulsing frames in gridSprites and an unlock picture in
    // writeDialogEmbeds, but powerUpPicture draws it with the two round arrows until it has a
    // branch of its own there.
    static const std::vector<std::pair<std::string, uint32_t>> v = {
        {"Red", 0xFFE0202A},          {"Super", 0xFFB050FF},        {"FireBall", 0xFFFF5A00},
        {"StarFallBomb", 0xFFFFE040}, {"ScrambleBomb", 0xFF40E070}, {"SplatterBomb", 0xFF4080FF}};
    return v;
}

std::vector<Sprite> gridSprites(double s) {
    // The tile side in pixels, from a 40-unit design: s 1.5 gives 60 and s 2.25 gives 90. Most
    // sizes below are fractions of T, so the pictures keep their proportions at both scales; the
    // small fixed insets of 1 to 5 pixels don't grow.
    const int T = static_cast<int>(std::lround(40 * s));
    const double c = T / 2.0, r = T * 0.42;
    std::vector<Sprite> out;
    // Plain gems: frame 0 normal, frame 1 dark.
    for (auto& [name, colour] : COLOURS)
        for (int f = 0; f < 2; ++f) {
            Canvas g(T, T);
            g.gem(c, c, r, colour, f == 1);
            out.push_back({frameName(name, f), g});
        }
    // The bomb gem and the power-up gems pulse over four frames.
    for (auto& [name, colour] : powerUpColours())
        for (int f = 0; f < 4; ++f) {
            Canvas g(T, T);
            g.gem(c, c, r, colour, false);
            // The pulse is a ring that widens and fades: its radius goes from 0.55 r in frame 0 to
            // 0.85 r in frame 3 while its alpha drops from 0.9 to 0.45, so it stays within the
            // gem's disc.
            g.ring(c, c, r * (0.55 + 0.1 * f), std::max(1.5, T * 0.06), withAlpha(0xFFFFFF, 0.9 - 0.15 * f));
            out.push_back({frameName(name, f), g});
        }
    // Dirt covers: packed dirt (one frame), iron by hit points, lava stone.
    auto dirt = [&](uint32_t colour, uint32_t dots, uint32_t seed) {
        Canvas d(T, T);
        // A one-pixel clear border is left round the cover, and the dots start one pixel further
        // in, so they stay on the filled part. At T 60 the dotted area is 56 by 56, which at
        // density 0.08 makes 250 dots.
        d.fillRect(1, 1, T - 2, T - 2, colour);
        d.speckle(2, 2, T - 4, T - 4, dots, 0.08, seed);
        return d;
    };
    out.push_back({frameName("DirtNormal", 0), dirt(0xFF6B4424, 0xFF3E2612, 7)});
    for (int hp = 1; hp <= 3; ++hp) {
        // Hit points show twice: the shade rises from 0.85 to 1.0 to 1.15, and one light stud is
        // drawn per point. The seed differs as well, so the three covers don't share a dot
        // pattern.
        Canvas d = dirt(shade(0xFF8A9096, 0.7 + 0.15 * hp), 0xFF4A4E52, 11u + hp);
        for (int k = 0; k < hp; ++k) d.fillRect(T * 0.2 + k * T * 0.22, T * 0.75, T * 0.14, T * 0.1, 0xFFE0E4E8);
        // Frames count from 0 and hit points from 1: the cover with one point left is
        // "DirtIron_00", the one with three is "DirtIron_02".
        out.push_back({frameName("DirtIron", hp - 1), d});
    }
    {
        Canvas d = dirt(0xFF5A1A10, 0xFFFF6A00, 21);
        d.fillCircle(c, c, T * 0.18, 0xFFFF9A20);
        out.push_back({frameName("DirtLavaStone", 0), d});
    }
    {
        Canvas sh(T, T);
        // The shadow is the gem's own disc moved 2 right and 3 down. It still fits the tile: at T
        // 60 its lower edge is at 30 + 3 + 25.2 = 58.2.
        sh.fillCircle(c + 2, c + 3, r, withAlpha(0x000000, 0.35));
        out.push_back({"GemDropShadow1", sh});
    }
    {
        Canvas d(T, T);
        d.fillRect(2, 2, T - 4, T - 4, 0xFF4A3220);
        d.speckle(3, 3, T - 6, T - 6, 0xFF2A1A10, 0.06, 5);
        out.push_back({"single_dirt", d});
    }
    // Lids: a darker edge on each side of a dirt cell.
    const char* dirs[4] = {"N", "S", "W", "E"};
    for (int i = 0; i < 4; ++i) {
        // The lid's canvas is 5 pixels larger than the tile on each side, so the tile's corner
        // lies at (5, 5) and the picture has to be placed 5 pixels up and left of its cell to line
        // up.
        Canvas l(T + 10, T + 10);
        // e is where the strip ends, margin included, so e - 5 is its thickness: 7.2 at T 60. The
        // south and east strips subtract that from T + 5, the tile's far edge, to lie inside it.
        const double e = 5 + T * 0.12;
        if (i == 0) l.fillRect(5, 5, T, e - 5, 0xFF2E1C0E);
        if (i == 1) l.fillRect(5, T + 5 - (e - 5), T, e - 5, 0xFF2E1C0E);
        if (i == 2) l.fillRect(5, 5, e - 5, T, 0xFF2E1C0E);
        if (i == 3) l.fillRect(T + 5 - (e - 5), 5, e - 5, T, 0xFF2E1C0E);
        out.push_back({std::string("stone_lid_") + dirs[i] + "_00", l});
    }
    // Rock behind the dirt: five cells high, eight columns wide.
    for (auto [name, colour, seed] : {std::tuple<const char*, uint32_t, uint32_t>{"TileRockTop", 0xFF5C4030, 31},
                                      {"TileRockRepeat", 0xFF4A3428, 37}}) {
        Canvas rock(8 * T, 5 * T, colour);
        rock.speckle(0, 0, 8 * T, 5 * T, shade(colour, 0.6), 0.03, seed);
        // A second, sparser pass adds lighter dots. It takes another seed because the same one
        // would walk through the same positions and put its dots on top of the dark ones.
        rock.speckle(0, 0, 8 * T, 5 * T, shade(colour, 1.3), 0.01, seed + 1);
        out.push_back({name, rock});
    }
    for (int f = 0; f < 8; ++f) {
        Canvas h(T, T);
        // Half a sine wave over eight frames: alpha is 0.4 in frame 0, 1.0 in frame 4 and about
        // 0.63 in frame 7, so going back to frame 0 carries on the fade without a jump.
        h.ring(c, c, T * 0.46, std::max(2.0, T * 0.07), withAlpha(0xFFFFFF, 0.4 + 0.6 * std::sin(f * M_PI / 8)));
        out.push_back({frameName("HintCircle", f), h});
    }
    return out;
}

std::vector<Sprite> burst(const std::string& name, int frames, double size, uint32_t colour, bool chunks) {
    std::vector<Sprite> out;
    const int S = static_cast<int>(std::lround(size));
    for (int f = 0; f < frames; ++f) {
        Canvas e(S, S);
        // t is the share of the burst that is over after this frame. It starts at 1 / frames and
        // ends at 1, so the first picture is already under way and the last still shows something:
        // 0.2 alpha for chunks, 0.3 for the ring.
        const double t = (f + 1.0) / frames, c = S / 2.0;
        if (chunks) {
            for (int k = 0; k < 8; ++k) {
                const double a = k * M_PI / 4 + 0.3;
                // At t 1 a chunk's centre is 0.8 of the half side from the middle. Its own half
                // width, S * 0.06, adds 0.12 of the half side, so chunks end at 0.92 and aren't
                // cut off by the canvas. The ring stops at 0.95 for the same reason.
                e.fillRect(c + std::cos(a) * c * 0.8 * t - S * 0.06, c + std::sin(a) * c * 0.8 * t - S * 0.06, S * 0.12,
                           S * 0.12, withAlpha(colour, 1 - t * 0.8));
            }
        } else {
            e.ring(c, c, c * (0.3 + 0.65 * t), std::max(2.0, S * 0.08 * (1 - t) + 1), withAlpha(colour, 1 - t * 0.7));
            // The white core shrinks and fades together, and is gone in the last frame, where both
            // its radius and its alpha are 0.
            e.fillCircle(c, c, c * 0.3 * (1 - t), withAlpha(0xFFFFFF, 1 - t));
        }
        out.push_back({frameName(name, f), e});
    }
    return out;
}

std::vector<Sprite> effectSpritesA(double s) {
    const double T = 40 * s;
    std::vector<Sprite> out;
    auto add = [&](std::vector<Sprite> v) { out.insert(out.end(), v.begin(), v.end()); };
    add(burst("gemExplode", 6, T * 1.5, 0xFFFFF0C0, false));
    add(burst("dirtExplode", 6, T * 1.5, 0xFF7A5030, true));
    add(burst("dirtExplode1Hit", 6, T * 1.5, 0xFF9AA0A6, true));
    add(burst("dirtExplode2Hit", 6, T * 1.5, 0xFFC8CCD0, true));
    // The plain colours get four frames each against six for the others, under names such as
    // "ExplodeYellow_00".
    for (auto& [name, colour] : COLOURS) add(burst("Explode" + name, 4, T * 1.5, colour, false));
    return out;
}

std::vector<Sprite> effectSpritesB(double s) {
    const double T = 40 * s;
    std::vector<Sprite> out;
    auto add = [&](std::vector<Sprite> v) { out.insert(out.end(), v.begin(), v.end()); };
    add(burst("kalithCrossEffect", 6, T * 2, 0xFFE060FF, false));
    add(burst("kalithCrossHeart", 6, T * 2, 0xFFFFFFFF, false));
    for (int px : {40, 80, 240}) {
        // The name keeps the design size while the canvas is scaled: at s 1.5 "SuperKalith_gem_40"
        // is 60 pixels wide. A lookup by name therefore works the same for both screen classes.
        const int S = static_cast<int>(std::lround(px * s));
        Canvas g(S, S);
        g.gem(S / 2.0, S / 2.0, S * 0.45, 0xFFE02030, false);
        out.push_back({"SuperKalith_gem_" + std::to_string(px), g});
    }
    return out;
}

std::vector<Sprite> backgroundSprites(double s) {
    const int W = static_cast<int>(std::lround(320 * s));
    auto sky = [&](int h, uint32_t top, uint32_t bottom) {
        Canvas c(W, h);
        for (int y = 0; y < h; ++y) {
            // Dividing by h - 1 makes the last row exactly the bottom colour, which a picture
            // placed below relies on to join without a seam. The max keeps a sky of one row from
            // dividing by zero.
            const double t = static_cast<double>(y) / std::max(1, h - 1);
            uint32_t col = 0xFF000000;
            for (int sh : {16, 8, 0}) {
                const double v = ((top >> sh) & 0xFF) * (1 - t) + ((bottom >> sh) & 0xFF) * t;
                col |= static_cast<uint32_t>(v) << sh;
            }
            c.fillRect(0, y, W, 1, col);
        }
        return c;
    };
    std::vector<Sprite> out;
    Canvas longBg = sky(static_cast<int>(420 * s), 0xFF5AA8E8, 0xFFB8E0F8);
    // The hills are discs centred on the bottom edge, so only their upper halves show. Their
    // centres are 64 units apart and their radius is 90, so they run together into one ridge.
    for (int k = 0; k < 5; ++k) longBg.fillCircle(W * (0.1 + 0.2 * k), 420 * s, 90 * s, 0xFF6E8C5A);
    out.push_back({"EnvBgLong", longBg});
    out.push_back({"env_bg_2", sky(static_cast<int>(420 * s), 0xFF3A2818, 0xFF20140A)});
    {
        // The red gem half buried in the hill: a cut stone in a soft glow.
        Canvas k(static_cast<int>(120 * s), static_cast<int>(120 * s));
        // The glow has to come before the stone. withAlpha drops the colour's own full alpha and
        // puts 0.18 in its place.
        k.fillCircle(60 * s, 60 * s, 58 * s, withAlpha(0xFFE0303A, 0.18));
        k.stone(60 * s, 60 * s, 46 * s, 0xFFE0303A);
        out.push_back({"EnvBgKalith", k});
    }
    {
        // A treasure chest: planks, a darker lid, iron bands and a gold lock.
        Canvas b(static_cast<int>(80 * s), static_cast<int>(60 * s));
        b.fillRect(2, 18 * s, 80 * s - 4, 42 * s - 2, 0xFF8A5A2A);
        for (int k = 1; k < 4; ++k) b.fillRect(2, (18 + k * 10) * s, 80 * s - 4, std::max(1.0, s), 0xFF6A4420);
        // The lid reaches down to 20 units and the body starts at 18, so it must be drawn after
        // the body to hide the body's top edge. The bands and the lock follow because they lie
        // across both.
        b.fillRect(2, 4 * s, 80 * s - 4, 16 * s, 0xFF6A4420);
        b.fillRect(4, 6 * s, 80 * s - 8, 4 * s, withAlpha(0xFFFFFF, 0.12));
        for (double x : {10.0, 64.0}) b.fillRect(x * s, 4 * s, 6 * s, 56 * s - 2, 0xFF3A3A40);
        b.fillRect(34 * s, 16 * s, 12 * s, 14 * s, 0xFFF2C14E);
        b.fillCircle(40 * s, 24 * s, 2.2 * s, 0xFF3A2A10);
        out.push_back({"EnvBgBox", b});
    }
    {
        // The gradient ends in 0xFF5C4030, the plain fill of EnvBgMidRepeat below, so the
        // repeating piece can follow it without a visible join. Change the two colours together.
        Canvas mid = sky(static_cast<int>(200 * s), 0xFF6E8C5A, 0xFF5C4030);
        mid.speckle(0, 40 * s, W, 160 * s, 0xFF4A3428, 0.02, 3);
        out.push_back({"EnvBgMidTop", mid});
        Canvas rep(W, static_cast<int>(100 * s), 0xFF5C4030);
        rep.speckle(0, 0, W, 100 * s, 0xFF4A3428, 0.02, 4);
        out.push_back({"EnvBgMidRepeat", rep});
    }
    return out;
}

// A 16-bit mono PCM WAV.
std::string wavBytes(const std::vector<int16_t>& samples, int rate) {
    std::string b;
    auto u32 = [&](uint32_t v) {
        // Bytes are written lowest first by shifting, so the file comes out the same whatever the
        // byte order of the machine running the tool.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    b += "RIFF";
    // The header is 44 bytes and this count leaves out the first 8, hence 36 plus the samples. A
    // tone of 3307 samples has 6614 bytes of data and gives 6650 here.
    u32(36 + bytes);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes per sample. This, the 2 and the 16 below all
    // follow from 16-bit mono and must change together with the sample type.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(bytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

std::vector<int16_t> tone(const std::vector<double>& notes, double noteSec, int rate, double volume) {
    std::vector<int16_t> out;
    // The fraction is cut off: 0.15 s at 22050 Hz is 3307 samples.
    const int per = static_cast<int>(noteSec * rate);
    for (double f : notes)
        for (int i = 0; i < per; ++i) {
            const double t = static_cast<double>(i) / rate;
            // Each note fades in and out over 5 ms, about 110 samples at 22050 Hz. Every note
            // starts its sine afresh at t 0, so without the fade the jump from one note's last
            // sample to the next note's first would click. Because env and the sine stay within 1,
            // a volume up to 1 keeps the product inside 16 bits.
            const double env = std::min(1.0, std::min(i, per - i) / (0.005 * rate));
            out.push_back(static_cast<int16_t>(std::sin(2 * M_PI * f * t) * env * volume * 32767));
        }
    return out;
}

bool writeSounds(const fs::path& dir) {
    const int rate = 22050;
    bool ok = true;
    for (const char* id : qrx::SOUND_IDS) {
        const std::string name = id;
        uint32_t h = 2166136261u;
        // A hash of the name (FNV-1a) picks the pitch, so a sound keeps its tone from run to run
        // and different names tend to differ. The unsigned char cast keeps the result the same
        // where char is signed, and the multiplication is meant to wrap at 32 bits.
        for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        // Gives one of 24 pitches, from 330 Hz up to 330 + 23 * 30 = 1020 Hz.
        const double base = 330 + (h % 24) * 30;
        std::vector<int16_t> s;
        if (name == "KalithHomePageMusic")
            s = tone({262, 330, 392, 523, 392, 330, 294, 349, 440, 349}, 0.4, rate, 0.3);
        else if (name.rfind("GemMatch_", 0) == 0) {
            // "GemMatch_" is nine characters long, and what follows must start with a number,
            // since std::stoi throws otherwise. The number counts semitones above 440 Hz: 3 gives
            // about 523 Hz and 12 gives 880 Hz, so higher numbers sound higher.
            const int n = std::stoi(name.substr(9));
            s = tone({440.0 * std::pow(2.0, n / 12.0)}, 0.15, rate, 0.5);
        } else if (name == "SFX_TIMER")
            s = tone({880, 0.0001}, 0.5, rate, 0.4);
        else if (name == "SFX_RUSH_MODE" || name == "QRX_SFX_Score_Tally_Loop")
            s = tone({base, base * 1.25}, 0.25, rate, 0.35);
        else
            s = tone({base, base * 1.5}, 0.08, rate, 0.5);
        // The write stands before "&& ok" on purpose. The other way round, the first failure would
        // stop the later files from being written; this way every sound is tried and one failure
        // still makes the result false.
        ok = writeFile(dir / (name + ".wav"), wavBytes(s, rate)) && ok;
    }
    return ok;
}

/// The preloader's pictures, read by the embedded-art tables: the screen's
/// backdrop (rock strata under a night sky), the bar's frame (a rim around a
/// clear window) and its fill. `r` is the screen class's layout ratio.
bool writePreloaderEmbeds(const fs::path& dir, double r, int w, int h) {
    Canvas back(w, h, 0xFF1A120C);
    for (int y = 0; y < h; ++y) {
        const double t = static_cast<double>(y) / h;
        // The sky takes the top 35 percent and brightens downwards, from factor 0.6 to 0.95. The
        // rock below starts at 0.99 and darkens to about 0.6 at the bottom edge.
        const uint32_t c = t < 0.35 ? shade(0xFF23324A, 0.6 + t) : shade(0xFF5A3B22, 1.2 - 0.6 * t);
        back.fillRect(0, y, w, 1, c);
    }
    // Six dotted bands start at 0.4 h, 0.5 h and so on down to 0.9 h. Each is half as tall as that
    // step, so plain rock shows between them.
    for (int band = 0; band < 6; ++band)
        back.speckle(0, h * (0.4 + band * 0.1), w, h * 0.05, withAlpha(0xFF2B1D14, 0.6), 0.05, 11u + band);
    for (int i = 0; i < 7; ++i)
        back.gem(w * (0.2 + 0.1 * i), h * 0.3 + (i % 2) * 24 * r, 14 * r, i % 2 ? 0xFF3FA34D : 0xFFE0B04A, false);
    const int bw = static_cast<int>(std::lround(280 * r)), bh = static_cast<int>(std::lround(16 * r));
    const int border = static_cast<int>(std::max(2.0, std::round(2 * r)));
    // The frame is the bar plus a border on each side, so its clear window is exactly the size of
    // the fill picture. At r 1.5 the fill is 420 by 24 and the border 3, which makes the frame 426
    // by 30.
    Canvas frame(bw + 2 * border, bh + 2 * border, 0);
    // Only the four edges are painted on a clear canvas. The middle stays transparent, so the fill
    // can be seen through it.
    frame.fillRect(0, 0, frame.width(), border, 0xFFE0B04A);
    frame.fillRect(0, frame.height() - border, frame.width(), border, 0xFFE0B04A);
    frame.fillRect(0, 0, border, frame.height(), 0xFFE0B04A);
    frame.fillRect(frame.width() - border, 0, border, frame.height(), 0xFFE0B04A);
    Canvas fill(bw, bh, 0xFF3FA34D);
    fill.fillRect(0, 0, bw, bh / 3.0, 0xFF7FD08A);
    return writePng(dir / "Background.png", back) && writePng(dir / "LoadingBarBackground.png", frame) &&
           writePng(dir / "LoadingBarProgress.png", fill);
}

/// The dialogs' embedded pictures: the power-up unlock pictures (a large
/// power-up gem in a ring of sparks, 100 units) and the new-rank badges
/// (gold, silver and bronze medals on a ribbon, one pip per place, 64 units).
/// `s` is the table's scale against the small screen class.
bool writeDialogEmbeds(const fs::path& dir, double s) {
    bool ok = true;
    const int U = static_cast<int>(std::lround(100 * s));
    for (auto& [name, colour] : powerUpColours()) {
        // Red has board frames from gridSprites but gets no unlock picture.
        if (name == "Red") continue;
        Canvas g(U, U, 0);
        const double c = U / 2.0;
        g.fillCircle(c, c, U * 0.48, withAlpha(colour, 0.25));
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            // The sparks' centres lie at 0.42 U with a radius of 0.035 U, so they reach 0.455 U
            // and stay on the pale disc of 0.48 U drawn before them.
            g.fillCircle(c + std::cos(a) * U * 0.42, c + std::sin(a) * U * 0.42, U * 0.035, 0xFFFFF2B0);
        }
        g.gem(c, c, U * 0.32, colour, false);
        g.ring(c, c, U * 0.2, std::max(1.5, U * 0.03), withAlpha(0xFFFFFF, 0.85));
        ok = writePng(dir / (name + "Unlock_100.png"), g) && ok;
    }
    const int M = static_cast<int>(std::lround(64 * s));
    const std::vector<std::pair<const char*, uint32_t>> medals = {
        {"Rank_First", 0xFFF2C14E}, {"Rank_Second", 0xFFC8CED6}, {"Rank_Third", 0xFFC2783A}};
    for (size_t i = 0; i < medals.size(); ++i) {
        Canvas m(M, M, 0);
        const double c = M / 2.0;
        // The two ribbon halves go first. They run down to 0.45 M while the medal's top is at 0.24
        // M, so the medal covers their lower ends and seems to hang from them.
        m.fillRect(M * 0.3, 0, M * 0.16, M * 0.45, 0xFFB0303A);
        m.fillRect(M * 0.54, 0, M * 0.16, M * 0.45, 0xFF3050B0);
        m.fillCircle(c, M * 0.6, M * 0.36, shade(medals[i].second, 0.7));
        m.fillCircle(c, M * 0.6, M * 0.3, medals[i].second);
        m.ring(c, M * 0.6, M * 0.22, std::max(1.0, M * 0.03), withAlpha(0xFFFFFF, 0.6));
        for (size_t k = 0; k <= i; ++k)
            m.fillCircle(c + (k - i / 2.0) * M * 0.14, M * 0.6, M * 0.05, shade(medals[i].second, 0.45));
        ok = writePng(dir / (std::string(medals[i].first) + ".png"), m) && ok;
    }
    return ok;
}

/// The achievement panel's, rows' and toast's embedded pictures, at the
/// design sizes the panel lays out from (times the table's scale `s`).
bool writeAchievementEmbeds(const fs::path& dir, double s) {
    bool ok = true;
    const auto round = [](Canvas& c, double x, double y, double w, double h, double r, uint32_t argb) {
        // A rounded box is a full-height middle, two side strips shortened by r at both ends, and
        // a disc in each corner. The discs overlap the strips and the middle, so the colour has to
        // be opaque or the overlaps would show. r may be at most half the shorter side.
        c.fillRect(x + r, y, w - 2 * r, h, argb);
        c.fillRect(x, y + r, r, h - 2 * r, argb);
        c.fillRect(x + w - r, y + r, r, h - 2 * r, argb);
        for (double cx : {x + r, x + w - r})
            for (double cy : {y + r, y + h - r}) c.fillCircle(cx, cy, r, argb);
    };
    const auto box = [&](const std::string& name, double w, double h, uint32_t rim, uint32_t face, double radius) {
        const int W = static_cast<int>(std::lround(w * s)), H = static_cast<int>(std::lround(h * s));
        const double r = radius * s, t = std::max(1.0, 2 * s);
        Canvas c(W, H, 0);
        round(c, 0, 0, W, H, r, rim);
        // The face is the same shape inset by the rim's thickness, with a radius smaller by as
        // much, so the rim stays equally wide round the corners. At s 1 a radius of 18 and a rim
        // of 2 give a face radius of 16.
        round(c, t, t, W - 2 * t, H - 2 * t, std::max(1.0, r - t), face);
        ok = writePng(dir / (name + ".png"), c) && ok;
    };
    box("AchievementBackground", 480, 600, 0xFFD9A441, 0xFF45352A, 18);
    box("AchievementBackgroundIPhone5", 480, 690, 0xFFD9A441, 0xFF45352A, 18);
    box("AchievementListBackground", 448, 390, 0xFF6B5441, 0xFF2B211B, 10);
    box("AchievementListBackgroundIPhone5", 448, 470, 0xFF6B5441, 0xFF2B211B, 10);
    box("AchievementProgressBackground", 200, 28, 0xFF6B5441, 0xFF1E1712, 12);
    // 8 units narrower and lower than the background above, so centred on it the bar leaves 4
    // units free on each side.
    box("AchievementProgressBar", 192, 20, 0xFF3E9E4A, 0xFF5CC46A, 9);
    box("AchievementValueBackground", 96, 28, 0xFF6B5441, 0xFF1E1712, 12);
    // The up and down pictures of a button share size, rim and radius and differ only in a darker
    // face, so swapping them on a press doesn't move anything.
    box("AchievementCollectUp", 190, 56, 0xFF1F5E2A, 0xFF3FA14E, 14);
    box("AchievementCollectDown", 190, 56, 0xFF1F5E2A, 0xFF2E7D3B, 14);
    box("AchievementCloseUp", 190, 56, 0xFF2A3F73, 0xFF3F5FA8, 14);
    box("AchievementCloseDown", 190, 56, 0xFF2A3F73, 0xFF2F4A85, 14);
    box("AchievementNotificationBackground", 340, 76, 0xFFD9A441, 0xFF302219, 14);
    {
        // The height is kept at one pixel or more, so the line can't vanish at a small scale.
        Canvas line(static_cast<int>(std::lround(448 * s)), std::max(1, static_cast<int>(std::lround(2 * s))),
                    0xFF6B5441);
        ok = writePng(dir / "AchievementDevideLine.png", line) && ok;
    }
    const int I = static_cast<int>(std::lround(24 * s));
    {
        Canvas coin(I, I, 0);
        coin.coin(I / 2.0, I / 2.0, I * 0.45);
        ok = writePng(dir / "AchievementAwardCoin.png", coin) && ok;
        Canvas emerald(I, I, 0);
        emerald.stone(I / 2.0, I / 2.0, I * 0.45, 0xFF2FBF5A);
        ok = writePng(dir / "AchievementAwardEmerald.png", emerald) && ok;
        Canvas cash(I, I, 0);
        cash.fillRect(0, I * 0.22, I, I * 0.56, 0xFF2E8B47);
        cash.fillRect(I * 0.08, I * 0.3, I * 0.84, I * 0.4, 0xFF5CC46A);
        cash.fillCircle(I / 2.0, I / 2.0, I * 0.14, 0xFF2E8B47);
        ok = writePng(dir / "AchievementAwardCash.png", cash) && ok;
        Canvas medal(static_cast<int>(std::lround(28 * s)), static_cast<int>(std::lround(28 * s)), 0);
        const double c = medal.width() / 2.0;
        medal.fillCircle(c, c, c * 0.95, 0xFFB8862E);
        medal.fillCircle(c, c, c * 0.75, 0xFFF2C14E);
        ok = writePng(dir / "AchievementValueMedal.png", medal) && ok;
        Canvas done(static_cast<int>(std::lround(96 * s)), static_cast<int>(std::lround(28 * s)), 0);
        round(done, 0, 0, done.width(), done.height(), 12 * s, 0xFF3FA14E);
        done.fillPolygon({done.width() * 0.38, done.height() * 0.5, done.width() * 0.46, done.height() * 0.75,
                          done.width() * 0.64, done.height() * 0.25, done.width() * 0.6, done.height() * 0.2,
                          done.width() * 0.46, done.height() * 0.6, done.width() * 0.41, done.height() * 0.45},
                         0xFFFFFFFF);
        ok = writePng(dir / "AchievementGroupFinished.png", done) && ok;
        const int F = static_cast<int>(std::lround(80 * s));
        Canvas flare(F, F, 0);
        // Ten faint discs are stacked from the largest to the smallest. The outer rim is covered
        // by one of them and the middle by all ten, so alpha grows from about 0.09 at the edge to
        // about 0.6 in the centre: a soft glow without a gradient routine.
        for (int k = 10; k >= 1; --k) flare.fillCircle(F / 2.0, F / 2.0, F * 0.05 * k, withAlpha(0xFFFFE9A0, 0.09));
        ok = writePng(dir / "AchivementFlare.png", flare) && ok;
    }
    return ok;
}

/// The currencies' and items' embedded icons, drawn where the art registry
/// would otherwise make a plain square: coins, the cash note, the energy
/// bolt, the two treasure stones and the red gem, each at the size its
/// name's suffix gives (64 without one) times the table's scale `s`.
bool writeIconEmbeds(const fs::path& dir, double s) {
    enum class Kind { Coin, Cash, Energy, Green, Blue, Red, Xp };
    const std::vector<std::pair<const char*, Kind>> icons = {{"UI_Coin", Kind::Coin},
                                                             {"Gold_20", Kind::Coin},
                                                             {"UI_Coin_70", Kind::Coin},
                                                             {"CoinIcon_36", Kind::Coin},
                                                             {"UI_Cash", Kind::Cash},
                                                             {"Cash_20", Kind::Cash},
                                                             {"UI_Energy", Kind::Energy},
                                                             {"XP_20", Kind::Xp},
                                                             {"UI_GreenTreasure", Kind::Green},
                                                             {"Treasure1_20", Kind::Green},
                                                             {"UI_TreasureGreen_70", Kind::Green},
                                                             {"treasure01_36", Kind::Green},
                                                             {"MoneyTreasure01", Kind::Green},
                                                             {"EmeraldIcon_36", Kind::Green},
                                                             {"UI_BlueTreasure", Kind::Blue},
                                                             {"Treasure2_20", Kind::Blue},
                                                             {"UI_TreasureBlue_70", Kind::Blue},
                                                             {"treasure02_36", Kind::Blue},
                                                             {"MoneyTreasure02", Kind::Blue},
                                                             {"UI_Kalith_70", Kind::Red}};
    bool ok = true;
    for (const auto& [name, kind] : icons) {
        const std::string n = name;
        // The size is read from the end of the name: "Gold_20" gives 20, while "UI_Coin" and
        // "MoneyTreasure01" match no suffix and stay at 64. The length check keeps the start
        // position from going below zero, since the longest suffix, "_100", has four characters. A
        // size not in the list below is ignored.
        int unit = 64;
        for (int size : {100, 70, 36, 20})
            if (n.size() > 3 && n.compare(n.size() - std::to_string(size).size() - 1, std::string::npos,
                                          "_" + std::to_string(size)) == 0)
                unit = size;
        // At least 8 pixels, so the shapes still have room at a small scale. A 20-unit icon is 30
        // pixels at s 1.5.
        const int U = std::max(8, static_cast<int>(std::lround(unit * s)));
        Canvas g(U, U, 0);
        const double c = U / 2.0;
        switch (kind) {
            case Kind::Coin:
                g.coin(c, c - U * 0.02, U * 0.44);
                break;
            case Kind::Cash: {
                // A banknote: border, face, a portrait oval and two corner figures.
                const double w = U * 0.9, h = U * 0.56;
                g.fillRect(c - w / 2, c - h / 2, w, h, 0xFF1F6B2C);
                g.fillRect(c - w / 2 + U * 0.05, c - h / 2 + U * 0.05, w - U * 0.1, h - U * 0.1, 0xFF7BD67A);
                g.fillCircle(c, c, h * 0.3, 0xFF2E8B3A);
                g.fillCircle(c, c, h * 0.2, 0xFFB9EFB0);
                g.fillCircle(c - w * 0.34, c - h * 0.22, U * 0.045, 0xFF2E8B3A);
                g.fillCircle(c + w * 0.34, c + h * 0.22, U * 0.045, 0xFF2E8B3A);
                break;
            }
            case Kind::Energy:
                g.fillCircle(c, c, U * 0.46, 0xFF17488C);
                g.fillCircle(c, c, U * 0.4, 0xFF2A6FD0);
                // The same bolt twice: a dark copy moved slightly right and down, then the bright
                // one over it, which leaves a thin shadow along one side.
                g.bolt(c + U * 0.015, c + U * 0.03, U * 0.66, 0xFF8A5A00);
                g.bolt(c, c, U * 0.66, 0xFFFFE040);
                break;
            case Kind::Green:
                g.stone(c, c, U * 0.46, 0xFF3FC856);
                break;
            case Kind::Blue:
                g.stone(c, c, U * 0.46, 0xFF3F86F0);
                break;
            case Kind::Red:
                g.stone(c, c, U * 0.46, 0xFFE0303A);
                break;
            case Kind::Xp: {
                // A five-pointed star.
                std::vector<double> star;
                for (int k = 0; k < 10; ++k) {
                    // Ten corners, 36 degrees apart, starting straight up. Even ones lie on the
                    // outer radius and odd ones on the inner, which gives the five points.
                    const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? U * 0.2 : U * 0.47;
                    star.insert(star.end(), {c + std::cos(a) * r, c + std::sin(a) * r});
                }
                g.fillPolygon(star, 0xFF8A3FB8);
                // Pulls each coordinate a quarter of the way towards the centre. One formula
                // serves x and y because the canvas is square and both centres are c. The first,
                // larger star stays visible as a border.
                for (double& v : star) v = c + (v - c) * 0.75;
                g.fillPolygon(star, 0xFFC890FF);
                break;
            }
        }
        ok = writePng(dir / (n + ".png"), g) && ok;
    }
    return ok;
}

/// A power-up's picture, `U` pixels square: its gem with its emblem in white.
Canvas powerUpPicture(const std::string& p, int U) {
    const double c = U / 2.0;
    // A name missing from powerUpColours keeps this white, and one without a branch below gets the
    // two arrows, so an unknown power-up still yields a picture rather than an error.
    uint32_t colour = 0xFFFFFFFFu;
    for (const auto& [n, col] : powerUpColours())
        if (n == p) colour = col;
    const uint32_t white = withAlpha(0xFFFFFF, 0.92);
    Canvas g(U, U, 0);
    g.fillCircle(c, c, U * 0.48, withAlpha(colour, 0.25));
    g.gem(c, c, U * 0.4, colour, false);
    if (p == "Super") {
        // One column cleared: a down arrow.
        g.fillRect(c - U * 0.06, c - U * 0.24, U * 0.12, U * 0.3, white);
        g.fillPolygon({c - U * 0.17, c + U * 0.04, c + U * 0.17, c + U * 0.04, c, c + U * 0.24}, white);
    } else if (p == "StarFallBomb") {
        std::vector<double> star;
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? U * 0.1 : U * 0.24;
            star.insert(star.end(), {c + std::cos(a) * r, c + std::sin(a) * r});
        }
        g.fillPolygon(star, white);
    } else if (p == "FireBall") {
        // A flame.
        g.fillPolygon({c, c - U * 0.26, c + U * 0.16, c + U * 0.02, c + U * 0.12, c + U * 0.2, c - U * 0.12,
                       c + U * 0.2, c - U * 0.16, c + U * 0.02},
                      white);
        // A spot in the gem's own colour near the foot of the white flame looks like a hole in it
        // and gives the flame its core.
        g.fillCircle(c, c + U * 0.1, U * 0.07, withAlpha(colour, 0.9));
    } else if (p == "SplatterBomb") {
        // A burst of eight points.
        std::vector<double> burst;
        for (int k = 0; k < 16; ++k) {
            // Sixteen corners alternate between a long and a short radius, so eight of them stick
            // out.
            const double a = k * M_PI / 8, r = k % 2 ? U * 0.12 : U * 0.25;
            burst.insert(burst.end(), {c + std::cos(a) * r, c + std::sin(a) * r});
        }
        g.fillPolygon(burst, white);
    } else {
        // Shuffled: two arrows chasing each other round.
        g.ring(c, c, U * 0.2, U * 0.06, white);
        g.fillPolygon({c + U * 0.14, c - U * 0.26, c + U * 0.3, c - U * 0.14, c + U * 0.12, c - U * 0.08}, white);
        // The first arrow head with the sign of every offset turned round, which is a half turn
        // about the centre. If one head is changed the other has to follow.
        g.fillPolygon({c - U * 0.14, c + U * 0.26, c - U * 0.3, c + U * 0.14, c - U * 0.12, c + U * 0.08}, white);
    }
    return g;
}

/// The selection's power-up pictures (100 units), one file per picture class
/// the selection asks for.
bool writePowerUpPictures(const fs::path& dir, double s) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const int U = static_cast<int>(std::lround(100 * s));
    bool ok = true;
    // The first name of each pair becomes the file name, the second picks colour and emblem. The
    // second must match an entry of powerUpColours and a test in powerUpPicture letter for letter,
    // or the picture falls back to white or to the arrows.
    for (auto [member, power] : {std::pair<const char*, const char*>{"SelectOneColClass", "Super"},
                                 {"SelectClear3ColsClass", "StarFallBomb"},
                                 {"RainbowIcon", "FireBall"},
                                 {"NuclearIcon", "SplatterBomb"},
                                 {"SelectScrambleClass", "ScrambleBomb"}})
        ok = writePng(dir / (std::string(member) + "_100.png"), powerUpPicture(power, U)) && ok;
    return ok;
}

/// One 80-unit reward picture of an item kind (the configuration's item
/// `type`), `count` pieces stacked for the packs.
Canvas itemPicture(const std::string& type, const std::string& name, int count, double s) {
    const int U = static_cast<int>(std::lround(80 * s));
    Canvas g(U, U, 0);
    const double c = U / 2.0;
    // Any count is accepted: 0 or less is drawn as one piece and 5 as three.
    const int pieces = std::clamp(count, 1, 3);
    // Runs from the last piece to the first, so piece 0 is drawn last and lies in front.
    for (int k = pieces - 1; k >= 0; --k) {
        // Spreads the pieces evenly round the middle and lifts those behind. With three pieces and
        // U 80 the rear one is moved by (12.8, -9.6) and the front one by (-12.8, 0). A single
        // piece isn't moved at all.
        const double ox = (k - (pieces - 1) / 2.0) * U * 0.16, oy = -k * U * 0.06;
        const double x = c + ox, y = c + oy;
        if (type == "coin") {
            g.coin(x, y, U * 0.34);
        } else if (type == "cash") {
            // A banknote, slightly turned: border, face, a portrait oval and corner figures.
            const double w = U * 0.8, h = U * 0.44, t = 0.12;
            auto corner = [&](double u, double v) {
                // Maps note coordinates, -1 to 1 each way from its middle, to the turned note. t
                // is the slope: at U 80 the note is 64 wide, so the middle of its right edge (1,
                // 0) lands 32 to the right and 3.84 down, a tilt of about 7 degrees.
                return std::pair<double, double>{x + u * w / 2 - v * h / 2 * t, y + v * h / 2 + u * w / 2 * t};
            };
            auto quad = [&](double e, uint32_t colour) {
                // The corners go round in order. Swapping two would cross the outline, and the
                // even-odd fill would draw two triangles instead of a note.
                auto [ax, ay] = corner(-e, -e);
                auto [bx, by] = corner(e, -e);
                auto [cx2, cy2] = corner(e, e);
                auto [dx, dy] = corner(-e, e);
                g.fillPolygon({ax, ay, bx, by, cx2, cy2, dx, dy}, colour);
            };
            quad(1.0, 0xFF1F6B2C);
            quad(0.88, 0xFF7BD67A);
            g.fillCircle(x, y, U * 0.11, 0xFF2E8B3A);
            g.fillCircle(x, y, U * 0.07, 0xFFB9EFB0);
            for (double u : {-0.7, 0.7}) {
                // The left figure goes to the upper half and the right one to the lower. Going
                // through corner keeps both in line with the tilted border.
                auto [fx, fy] = corner(u, u < 0 ? -0.5 : 0.5);
                g.fillCircle(fx, fy, U * 0.04, 0xFF2E8B3A);
            }
        } else if (type == "energy") {
            g.fillCircle(x, y, U * 0.36, 0xFF17488C);
            g.fillCircle(x, y, U * 0.31, 0xFF2A6FD0);
            g.bolt(x + U * 0.01, y + U * 0.02, U * 0.5, 0xFF8A5A00);
            g.bolt(x, y, U * 0.5, 0xFFFFE040);
        } else if (type == "treasure") {
            // Only the exact name "treasure2" is blue; any other treasure is green.
            g.stone(x, y, U * 0.34, name == "treasure2" ? 0xFF3F86F0 : 0xFF3FC856);
        } else if (type == "time") {
            g.fillCircle(x, y, U * 0.36, 0xFFF4F0E0);
            g.ring(x, y, U * 0.36, std::max(1.5, U * 0.05), 0xFF8A3FB8);
            // The two hands meet in the centre, the long one pointing up and the short one to the
            // right: three o'clock.
            g.fillRect(x - U * 0.02, y - U * 0.25, U * 0.04, U * 0.25, 0xFF2A1D14);
            g.fillRect(x, y - U * 0.02, U * 0.18, U * 0.04, 0xFF2A1D14);
        } else if (type == "friend_in_dirt") {
            g.fillRect(x - U * 0.38, y - U * 0.38, U * 0.76, U * 0.76, 0xFF6B4424);
            g.speckle(x - U * 0.36, y - U * 0.36, U * 0.72, U * 0.72, 0xFF3E2612, 0.08, 7);
            g.fillCircle(x, y, U * 0.22, 0xFFF2C9A0);
            g.fillCircle(x - U * 0.08, y - U * 0.04, U * 0.03, 0xFF2A1D14);
            g.fillCircle(x + U * 0.08, y - U * 0.04, U * 0.03, 0xFF2A1D14);
        } else {  // a gift box: the mystery gift and any kind without its own picture
            // Also reached when the type is empty. The lid covers the top of the box and the
            // ribbon runs over both, so the order matters.
            g.fillRect(x - U * 0.32, y - U * 0.22, U * 0.64, U * 0.54, 0xFFB050FF);
            g.fillRect(x - U * 0.36, y - U * 0.3, U * 0.72, U * 0.14, 0xFF8A3FB8);
            g.fillRect(x - U * 0.06, y - U * 0.3, U * 0.12, U * 0.62, 0xFFF2C14E);
        }
    }
    return g;
}

/// The game's own characters' faces (the configuration's "NPC_SOCIAL_FID"
/// entries), 80 units square: a face in a round frame, hair by `gender`.
Canvas npcPicture(const std::string& gender, double s) {
    const int U = static_cast<int>(std::lround(80 * s));
    Canvas g(U, U, 0);
    const double c = U / 2.0;
    // Only the exact word "female" selects the first set of colours; any other value, or none,
    // gets the second.
    const bool female = gender == "female";
    g.fillCircle(c, c, U * 0.46, female ? 0xFF8A3FB8 : 0xFF2A6FD0);
    // The hair is a larger disc set a little higher, and the face drawn next covers most of it. At
    // U 80 the hair reaches up to 12.8 and the face to 21.6, which leaves about 9 pixels of hair
    // on top and less than one below the chin.
    g.fillCircle(c, c * 0.92, U * 0.3, female ? 0xFF7A3A12 : 0xFF3E2612);  // hair
    g.fillCircle(c, c * 1.02, U * 0.24, 0xFFF2C9A0);
    g.fillCircle(c - U * 0.09, c, U * 0.03, 0xFF2A1D14);
    g.fillCircle(c + U * 0.09, c, U * 0.03, 0xFF2A1D14);
    g.fillRect(c - U * 0.08, c + U * 0.11, U * 0.16, U * 0.03, 0xFFB0503A);
    return g;
}

/// The pictures the configuration names: every "GameItems" entry's
/// `icon_80` and `icon`, every store offer's `icon`, every "PowerUps" entry's `icon_80` and every
/// "NPC_SOCIAL_FID" entry's `icon`, drawn at both screen
/// classes with the class's suffix before the extension (as the phone's URL
/// transform asks for them). A path that is not relative or climbs out is
/// refused.
bool writeItemPictures(const fs::path& out, const fs::path& config) {
    pugi::xml_document doc;
    // Nothing has been drawn yet at this point, so an unreadable configuration writes no item
    // pictures. main still goes on to the achievement images and sounds and then reports failure.
    if (!doc.load_file(config.string().c_str())) {
        std::fprintf(stderr, "qrx_arttool: cannot read %s\n", config.string().c_str());
        return false;
    }
    bool ok = true;
    const auto write = [&](const char* path, const std::function<Canvas(double)>& draw, bool plainToo = false) {
        // Normalising first matters for the test below: it resolves inner steps, so "a/../b.png"
        // becomes "b.png", and a path that climbs out, such as "a/../../b.png", ends up with ".."
        // in front, where one look at the first part finds it.
        const fs::path rel = fs::path(path).lexically_normal();
        // An attribute that isn't there reads as an empty string, so entries without an icon are
        // skipped and don't count as failures. It also has to come before the look at the first
        // part, which an empty path doesn't have.
        if (rel.empty()) return;
        if (rel.is_absolute() || *rel.begin() == "..") {
            std::fprintf(stderr, "qrx_arttool: icon path refused: %s\n", rel.string().c_str());
            // Only this picture is given up. The run goes on with the other entries, and the whole
            // call returns false at the end.
            ok = false;
            return;
        }
        std::error_code ec;
        fs::create_directories(out / rel.parent_path(), ec);
        for (auto [suffix, scale] : {std::pair<const char*, double>{"-800x480", 1.0}, {"-1280x720", 1.5}}) {
            // The suffix goes between stem and extension: "icons/coin.png" becomes
            // "icons/coin-800x480.png" and "icons/coin-1280x720.png". The picture is drawn anew
            // for each scale instead of being enlarged, so edges stay sharp.
            const fs::path file = out / rel.parent_path() / (rel.stem().string() + suffix + rel.extension().string());
            ok = writePng(file, draw(scale)) && ok;
        }
        if (plainToo) ok = writePng(out / rel, draw(1.0)) && ok;  // the browser asks without a suffix
    };
    for (auto section : doc.child("Config").children("BasicConfig")) {
        const std::string name = section.attribute("name").as_string();
        if (name == "buyItemConfigs") {
            // The store cells' pictures: 56 units, fitting the cell's icon slot;
            // the later (bigger) offers of a list show more pieces.
            for (auto list : section.children("Property")) {
                // Starts again for each list and counts every offer, including those without an
                // icon. itemPicture stops at three pieces, so the third offer and all later ones
                // look equally full.
                int k = 0;
                for (auto item : list.children("Property")) {
                    const std::string type = item.attribute("type").as_string();
                    const bool treasure = type == "treasure1" || type == "treasure2";
                    const int pieces = ++k;
                    write(
                        item.attribute("icon").as_string(),
                        [&](double scale) {
                            // The store puts the stone's name in its type, while itemPicture wants
                            // the kind "treasure" and the stone's name apart, so the type is
                            // passed a second time as the name. 0.7 of the 80-unit picture gives
                            // the 56 units.
                            return itemPicture(treasure ? "treasure" : type, type, pieces, 0.7 * scale);
                        },
                        true);
                }
            }
            continue;
        }
        for (auto item : section.children("Property")) {
            if (name == "GameItems")
                for (const char* attribute : {"icon_80", "icon"})
                    write(item.attribute(attribute).as_string(), [&](double scale) {
                        return itemPicture(item.attribute("type").as_string(), item.attribute("name").as_string(),
                                           item.attribute("num").as_int(1), scale);
                    });
            else if (name == "PowerUps")
                write(item.attribute("icon_80").as_string(), [&](double scale) {
                    // powerUpPicture takes pixels, not a scale, so the 80 units are multiplied out
                    // here: 80 and 120.
                    return powerUpPicture(item.attribute("name").as_string(),
                                          static_cast<int>(std::lround(80 * scale)));
                });
            else if (name == "NPC_SOCIAL_FID")
                write(item.attribute("icon").as_string(),
                      [&](double scale) { return npcPicture(item.attribute("gender").as_string(), scale); });
        }
    }
    return ok;
}

/// The achievement list's pictures under assets/images/achievement: the lock,
/// the three tier frames, the small tier marks and one picture per group,
/// at both screen classes (suffixed) and the plain name.
bool writeAchievementImages(const fs::path& out) {
    const fs::path dir = out / "assets" / "images" / "achievement";
    std::error_code ec;
    fs::create_directories(dir, ec);
    bool ok = true;
    const std::pair<const char*, uint32_t> metals[] = {
        {"bronze", 0xFFC2783A}, {"silver", 0xFFC8CED6}, {"gold", 0xFFF2C14E}};
    // The plain and the "-800x480" files hold the same picture under two names, since both use
    // scale 1.0.
    for (auto [suffix, scale] : {std::pair<const char*, double>{"", 1.0}, {"-800x480", 1.0}, {"-1280x720", 1.5}}) {
        const std::string tail = std::string(suffix) + ".png";  // a lambda takes no structured binding in clang 14
        const auto file = [&](const std::string& name) { return dir / (name + tail); };
        // The casts cut the fraction off: at scale 1.5 the pictures are 75 pixels and the small
        // marks 22, not 22.5.
        const int F = static_cast<int>(50 * scale), M = static_cast<int>(15 * scale);
        const double c = F / 2.0, t = std::max(2.0, F * 0.08);
        Canvas lock(F, F, 0);
        lock.ring(c, c, c - t, t, 0xFF6A6A72);
        lock.fillRect(F * 0.34, F * 0.46, F * 0.32, F * 0.26, 0xFF8A8A94);
        // The shackle is a ring in the body's colour centred just above the body's top edge, so
        // its lower half merges with the body and only the arch stands out.
        lock.ring(c, F * 0.44, F * 0.12, std::max(1.5, F * 0.05), 0xFF8A8A94);
        ok = writePng(file("lock"), lock) && ok;
        Canvas small(M, M, 0);
        small.fillCircle(M / 2.0, M / 2.0, M * 0.42, 0xFF4A4A52);
        small.fillRect(M * 0.3, M * 0.45, M * 0.4, M * 0.3, 0xFF8A8A94);
        ok = writePng(file("lock_addition"), small) && ok;
        for (auto [name, colour] : metals) {
            Canvas frame(F, F, 0);
            // The metal band takes from c - t inwards to c - 2.4 t, and the group pictures end at
            // c - 2.2 t. Laid over each other the two overlap slightly and leave no gap, so t must
            // stay the same for both.
            frame.ring(c, c, c - t, t * 1.4, colour);
            frame.ring(c, c, c - t * 2.2, std::max(1.0, t * 0.3), shade(colour, 0.6));
            ok = writePng(file(std::string("frame_") + name), frame) && ok;
            Canvas mark(M, M, 0);
            mark.fillCircle(M / 2.0, M / 2.0, M * 0.45, shade(colour, 0.6));
            mark.fillCircle(M / 2.0, M / 2.0, M * 0.36, colour);
            ok = writePng(file(name), mark) && ok;
        }
        for (int g = 0; g < 19; ++g) {
            Canvas icon(F, F, 0);
            // A hue per group and as many studs as the group's number shows, mod 5.
            const double h = g / 19.0 * 6;
            // A hue circle cut into six sectors, with f the position inside one. Group 7 has h
            // 2.21, so sector 2 and f 0.21; up is 70 + 160 * 0.21, cut to 103, and the colour is
            // (70, 230, 103). h stays below 6 because g is at most 18.
            const int sector = static_cast<int>(h) % 6;
            const double f = h - static_cast<int>(h);
            const int v = 230, lo = 70, up = static_cast<int>(lo + (v - lo) * f),
                      dn = static_cast<int>(v - (v - lo) * f);
            // In each row one channel is at the top, one at the bottom and the third climbs or
            // falls between them. Each row starts with the colour the one before it ends with, so
            // the hues pass smoothly from sector to sector.
            const int rgb[6][3] = {{v, up, lo}, {dn, v, lo}, {lo, v, up}, {lo, dn, v}, {up, lo, v}, {v, lo, dn}};
            const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(rgb[sector][0]) << 16 |
                                    static_cast<uint32_t>(rgb[sector][1]) << 8 | static_cast<uint32_t>(rgb[sector][2]);
            icon.fillCircle(c, c, c - t * 2.2, shade(colour, 0.55));
            icon.fillCircle(c, c, c - t * 3, colour);
            // 1 to 5 studs: groups 0, 5, 10 and 15 have one, group 7 has three. Groups with equal
            // studs still differ in hue.
            const int studs = g % 5 + 1;
            for (int k = 0; k < studs; ++k)
                icon.fillCircle(c + (k - (studs - 1) / 2.0) * F * 0.12, c, F * 0.05, shade(colour, 0.4));
            ok = writePng(file("group_" + std::to_string(g)), icon) && ok;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong arguments and nothing written; 1 means that something failed on the
    // way, with the other files possibly in place; 0 means every step reported success.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: qrx_arttool OUTPUT_DIR [CONFIG_XML]\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path textures = out / "textures";
    bool ok = true;
    // Art is drawn at the screen class's layout ratio: 60 px tiles on the
    // 800x480 class, 90 px on the 1280x720 class.
    for (auto [suffix, scale] : {std::pair<const char*, double>{"-800x480", 1.5}, {"-1280x720", 2.25}}) {
        ok = writeAtlas(textures, "bgTexture", suffix, backgroundSprites(scale)) && ok;
        auto grid = gridSprites(scale), a = effectSpritesA(scale), b = effectSpritesB(scale);
        // True only for the 1280x720 class, whose scale is 2.25.
        if (scale > 2) {
            // Tall screens load the grid and a second effect atlas on their own.
            ok = writeAtlas(textures, "gridTexture", suffix, grid) && ok;
            ok = writeAtlas(textures, "effectTextureNoHA1", suffix, a) && ok;
            ok = writeAtlas(textures, "effectTextureNoHA2", suffix, b) && ok;
        } else {
            // The small class puts everything into one sheet: the first effects, then the grid,
            // then the second effects. No grid or second effect atlas is written for it, so its
            // grid sprites have to be looked up in effectTextureNoHA1.
            a.insert(a.end(), grid.begin(), grid.end());
            a.insert(a.end(), b.begin(), b.end());
            ok = writeAtlas(textures, "effectTextureNoHA1", suffix, a) && ok;
        }
    }
    std::error_code ec;
    for (auto [table, r, w, h] :
         {std::tuple<const char*, double, int, int>{"800x480", 1.5, 480, 800}, {"1280x720", 2.25, 720, 1280}}) {
        fs::create_directories(out / "embeds" / table, ec);
        // The preloader is drawn in units of the layout ratio itself. The calls after it take the
        // scale against the small class, so r / 1.5 gives them 1 and 1.5: a 100-unit picture is
        // 100 or 150 pixels.
        ok = writePreloaderEmbeds(out / "embeds" / table, r, w, h) && ok;
        ok = writeDialogEmbeds(out / "embeds" / table, r / 1.5) && ok;
        ok = writeIconEmbeds(out / "embeds" / table, r / 1.5) && ok;
        ok = writeAchievementEmbeds(out / "embeds" / table, r / 1.5) && ok;
        ok = writePowerUpPictures(out / "embeds" / (std::string("powerups_") + table), r / 1.5) && ok;
    }
    // The configuration is optional. Without it the item pictures are left out and that isn't a
    // failure; the remaining steps run either way.
    if (argc == 3) ok = writeItemPictures(out, argv[2]) && ok;
    ok = writeAchievementImages(out) && ok;
    ok = writeSounds(out / "sounds") && ok;
    if (!ok) {
        std::fprintf(stderr, "qrx_arttool: could not write everything under %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
