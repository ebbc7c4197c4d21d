// The play scene's placeholder art: rock bands named by the configuration's
// "LayerRock" section, the award-time clock, the meteor head and the fire
// images of rush mode, the time-up banner, packed as "sceneTexture<suffix>.png/.xml".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AtlasWriter.h"
#include "Canvas.h"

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

std::vector<Sprite> sceneSprites(double s) {
    std::vector<Sprite> out;
    const int T = static_cast<int>(std::lround(40 * s));
    // Rock bands: a left and a right piece per band, each three tiles wide.
    const uint32_t bands[4] = {0xFF5C4030, 0xFF4E3A2E, 0xFF3F3430, 0xFF2E2A2C};
    for (int b = 0; b < 4; ++b)
        for (int side = 0; side < 2; ++side) {
            Canvas r(3 * T, 5 * T, bands[b]);
            r.speckle(0, 0, 3 * T, 5 * T, shade(bands[b], 0.6), 0.04, 50u + b * 2 + side);
            r.speckle(0, 0, 3 * T, 5 * T, shade(bands[b], 1.4), 0.01, 70u + b * 2 + side);
            char name[32];
            std::snprintf(name, sizeof name, "rock_layer_%02d_%s", b + 1, side ? "right" : "left");
            out.push_back({name, r});
        }
    // The clock.
    const int D = static_cast<int>(std::lround(64 * s));
    {
        Canvas dial(D, D);
        dial.fillCircle(D / 2.0, D / 2.0, D * 0.48, 0xFFFFF2C0);
        dial.ring(D / 2.0, D / 2.0, D * 0.46, std::max(2.0, D * 0.06), 0xFF996600);
        out.push_back({"clock_dial", dial});
        Canvas shortHand(std::max(3, D / 16), D / 4, 0xFF4A2A00);
        out.push_back({"clock_short_hand", shortHand});
        Canvas longHand(std::max(2, D / 24), D / 3, 0xFF4A2A00);
        out.push_back({"clock_long_hand", longHand});
        Canvas tail(D / 3, D / 3);
        tail.fillCircle(0, D / 3.0, D / 3.0, withAlpha(0xFFCC33, 0.5));
        out.push_back({"clock_hand_tail", tail});
        Canvas circle(D / 8, D / 8);
        circle.fillCircle(D / 16.0, D / 16.0, D / 16.0, 0xFF4A2A00);
        out.push_back({"clock_circle", circle});
    }
    // The meteor head: a glowing ball with a tail above it.
    for (int f = 0; f < 4; ++f) {
        Canvas h(T, 2 * T);
        for (int k = 0; k < 6; ++k)
            h.fillCircle(T / 2.0, T * (0.3 + 0.2 * k), T * (0.12 + 0.04 * k), withAlpha(0xFFB040, 0.15 + 0.1 * k));
        h.fillCircle(T / 2.0, 1.5 * T, T * 0.38, 0xFFFFF0A0);
        h.ring(T / 2.0, 1.5 * T, T * (0.4 + 0.03 * f), 2, withAlpha(0xFF6000, 0.8));
        out.push_back({frameName("StarFallHead", f), h});
    }
    // Rush-mode fire.
    for (auto [name, colour] :
         {std::pair<const char*, uint32_t>{"RushModeBack", 0xFFFF5A00}, {"RushModeFront", 0xFFFFC040}}) {
        Canvas fire(2 * T, 3 * T);
        for (int k = 0; k < 5; ++k)
            fire.fillCircle(T * (0.6 + 0.2 * k), T * (2.6 - 0.45 * k), T * (0.5 - 0.07 * k), withAlpha(colour, 0.5));
        out.push_back({name, fire});
    }
    // The low-effects fire line: one strip the width of the fire line's art.
    for (int f = 0; f < 4; ++f) {
        const int W = static_cast<int>(std::lround(280 * s));
        Canvas strip(W, T);
        for (int k = 0; k < W / (T / 3); ++k) {
            const double cx = k * (T / 3.0) + T / 6.0;
            const double h = T * (0.25 + 0.12 * ((k * 7 + f * 3) % 4));
            strip.fillCircle(cx, T - h / 2, h / 2, withAlpha(0xFF5A00, 0.7));
            strip.fillCircle(cx, T - h / 3, h / 3, withAlpha(0xFFD040, 0.8));
        }
        out.push_back({frameName("RushModeFire", f), strip});
    }
    // The time-up image: "TIME UP" in block letters on a banner.
    {
        static const char* letters[] = {"11111001000010000100001000010000100", "01110001000010000100001000010001110",
                                        "10001110111010110001100011000110001", "11111100001000011110100001000011111",
                                        "00000000000000000000000000000000000", "10001100011000110001100011000101110",
                                        "11110100011000111110100001000010000"};
        const int cell = std::max(2, static_cast<int>(std::lround(4 * s)));
        const int gw = 5 * cell, gap = cell * 2, pad = cell * 3;
        Canvas banner(7 * gw + 6 * gap + 2 * pad, 7 * cell + 2 * pad);
        banner.fillRect(0, 0, banner.width(), banner.height(), 0xCC2A1A0E);
        banner.fillRect(cell / 2.0, cell / 2.0, banner.width() - cell, banner.height() - cell, 0xE0603A1A);
        for (int l = 0; l < 7; ++l)
            for (int k = 0; k < 35; ++k)
                if (letters[l][k] == '1')
                    banner.fillRect(pad + l * (gw + gap) + (k % 5) * cell, pad + (k / 5) * cell, cell, cell,
                                    0xFFFFE060);
        out.push_back({"text_times_up", banner});
    }
    // The HUD's time bar fill: a rounded strip with a lighter top half.
    {
        const int W = static_cast<int>(std::lround(232 * s)), H = static_cast<int>(std::lround(20 * s));
        Canvas bar(W, H);
        bar.fillRect(0, 0, W, H, 0xFF1E7FB8);
        bar.fillRect(1, 1, W - 2, H / 2.0 - 1, 0xFF62C8F4);
        out.push_back({"time_bar_progress", bar});
    }
    return out;
}

// ---- the phone HUD's art ------------------------------------------------------

// 5 x 7 block letters of the announcements, rows top to bottom.
const char* hudLetter(char c) {
    switch (c) {
        case 'R':
            return "11110100011000111110101001001010001";
        case 'E':
            return "11111100001000011110100001000011111";
        case 'A':
            return "01110100011000111111100011000110001";
        case 'D':
            return "11110100011000110001100011000111110";
        case 'Y':
            return "10001100010101000100001000010000100";
        case 'G':
            return "01110100011000010111100011000101111";
        case 'O':
            return "01110100011000110001100011000101110";
        case 'J':
            return "00111000100001000010000101001001100";
        case 'B':
            return "11110100011000111110100011000111110";
        case '!':
            return "00100001000010000100001000000000100";
        default:
            return "00000000000000000000000000000000000";
    }
}

Canvas hudBanner(const std::string& text, double s, uint32_t ink) {
    const int cell = std::max(2, static_cast<int>(std::lround(4 * s)));
    const int gw = 5 * cell, gap = cell * 2, pad = cell * 3;
    const int n = static_cast<int>(text.size());
    Canvas banner(n * gw + (n - 1) * gap + 2 * pad, 7 * cell + 2 * pad);
    banner.fillRect(0, 0, banner.width(), banner.height(), 0xCC2A1A0E);
    banner.fillRect(cell / 2.0, cell / 2.0, banner.width() - cell, banner.height() - cell, 0xE0603A1A);
    for (int l = 0; l < n; ++l) {
        const char* cells = hudLetter(text[static_cast<size_t>(l)]);
        for (int k = 0; k < 35; ++k)
            if (cells[k] == '1')
                banner.fillRect(pad + l * (gw + gap) + (k % 5) * cell, pad + (k / 5) * cell, cell, cell, ink);
    }
    return banner;
}

Canvas hudDisc(int d, uint32_t fill, uint32_t rim) {
    Canvas c(d, d);
    c.fillCircle(d / 2.0, d / 2.0, d * 0.48, rim);
    c.fillCircle(d / 2.0, d / 2.0, d * 0.38, fill);
    return c;
}

std::vector<Sprite> hudSprites(double s) {
    std::vector<Sprite> out;
    auto px = [s](double v) { return std::max(2, static_cast<int>(std::lround(v * s))); };
    out.push_back({"text_ready", hudBanner("READY", s, 0xFFFFE060)});
    out.push_back({"text_go", hudBanner("GO!", s, 0xFF80FF60)});
    out.push_back({"text_good_job", hudBanner("GOOD JOB", s, 0xFFFFE060)});
    {
        Canvas glow(px(232), px(20), withAlpha(0xFFFFFF, 0.8));
        out.push_back({"time_bar_bg_highlight", glow});
    }
    // The score bar's counter icons and the multiplier icons.
    out.push_back({"exp_icon", hudDisc(px(18), 0xFFB070FF, 0xFF4A1A6A)});
    out.push_back({"gold_icon", hudDisc(px(18), 0xFFFFD040, 0xFF8A5A00)});
    out.push_back({"treasure01_icon", hudDisc(px(18), 0xFF60E070, 0xFF1A5A20)});
    out.push_back({"treasure02_icon", hudDisc(px(18), 0xFF60A0FF, 0xFF1A3A7A)});
    for (int m = 2; m <= 5; ++m) out.push_back({std::to_string(m) + "X_icon", hudDisc(px(24), 0xFFFF8040, 0xFF7A2A00)});
    {
        const int d = px(32);
        for (auto [name, back] :
             {std::pair<const char*, uint32_t>{"pause_up_icon", 0xFF3A6A9A}, {"pause_down_icon", 0xFF24486C}}) {
            Canvas b(d, d, back);
            b.fillRect(d * 0.3, d * 0.25, d * 0.14, d * 0.5, 0xFFFFFFCC);
            b.fillRect(d * 0.56, d * 0.25, d * 0.14, d * 0.5, 0xFFFFFFCC);
            out.push_back({name, b});
        }
    }
    // The power-up bars: a plate, the strip behind the gauge, one gauge per colour, the icons.
    out.push_back({"power-ups-back", hudDisc(px(30), 0xFF2A2440, 0xFF8A7AB0)});
    {
        Canvas strip(px(62), px(12), 0xFF201A30);
        out.push_back({"PowerUpBarBackground", strip});
    }
    for (auto [colour, fill] : {std::pair<const char*, uint32_t>{"Yellow", 0xFFFFD030},
                                {"Darkblue", 0xFF3050E0},
                                {"Green", 0xFF30C050},
                                {"Purple", 0xFFA040E0},
                                {"Orange", 0xFFFF8020}}) {
        Canvas g(px(60), px(12), fill);
        g.fillRect(0, 0, g.width(), g.height() / 2.0, shade(fill, 1.3));
        out.push_back({std::string("PowerUpProgress") + colour, g});
    }
    out.push_back({"power_icon_star_fall", hudDisc(px(22), 0xFFFFD030, 0xFFFFFFFF)});
    out.push_back({"power_icon_shuffule", hudDisc(px(22), 0xFF30C050, 0xFFFFFFFF)});
    out.push_back({"power_icon_nova_flar", hudDisc(px(22), 0xFFA040E0, 0xFFFFFFFF)});
    out.push_back({"power_icon_fire_bal", hudDisc(px(22), 0xFFFF8020, 0xFFFFFFFF)});
    // The paid drill button.
    for (auto [name, back] :
         {std::pair<const char*, uint32_t>{"impulseButton_up", 0xFF7A4A1A}, {"impulseButton_down", 0xFF5A3410}}) {
        Canvas b(px(56), px(30), back);
        b.fillRect(2, 2, b.width() - 4, b.height() / 2.0 - 2, shade(back, 1.3));
        out.push_back({name, b});
    }
    // Copies that fly from the board to the score bar.
    out.push_back({"SuperKalith_gem_80", hudDisc(px(40), 0xFFC080FF, 0xFF6A2AAA)});
    out.push_back({"MoneyTreasure01", hudDisc(px(30), 0xFF60E070, 0xFF1A5A20)});
    out.push_back({"MoneyTreasure02", hudDisc(px(30), 0xFF60A0FF, 0xFF1A3A7A)});
    // The friends-in-dirt bar: its drill and a picture frame, laid out in
    // unscaled units (the picture sits at 5,16 in a 40 px square).
    {
        Canvas drill(60, 50);
        drill.fillRect(0, 14, 36, 22, 0xFF8A8A96);
        drill.fillRect(2, 16, 32, 8, 0xFFB8B8C4);
        for (int i = 0; i < 4; ++i) drill.fillRect(36 + i * 6, 17 + i * 2, 6, 16 - i * 4, 0xFFD0A040);
        out.push_back({"friend_in_dirt_drill", drill});
        Canvas frame(50, 58);
        frame.fillRect(2, 12, 46, 46, 0xFF6A4420);
        frame.fillRect(4, 14, 42, 42, 0xFFE0B060);
        frame.fillRect(5, 16, 40, 40, 0xFF2A1A0E);
        frame.fillCircle(25, 8, 6, 0xFFE0B060);
        out.push_back({"friend_in_dirt_frame", frame});
    }
    // The super power-ups' large icons, shown on the super power-up bar.
    for (auto [name, fill] : {std::pair<const char*, uint32_t>{"super_time_freeze_large", 0xFF60C0FF},
                              {"super_kalith_rush_large", 0xFFC080FF},
                              {"super_big_finish_large", 0xFFFF9040}})
        out.push_back({name, hudDisc(px(40), fill, 0xFFFFFFFF)});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qrx_scenart OUTPUT_DIR\n");
        return 2;
    }
    const fs::path textures = fs::path(argv[1]) / "textures";
    bool ok = true;
    // The screen classes' layout ratios: 60 px tiles, then 90 px.
    for (auto [suffix, scale] : {std::pair<const char*, double>{"-800x480", 1.5}, {"-1280x720", 2.25}}) {
        auto sprites = sceneSprites(scale);
        for (auto& h : hudSprites(scale)) sprites.push_back(std::move(h));
        ok = writeAtlas(textures, "sceneTexture", suffix, sprites) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "qrx_scenart: could not write the scene atlas\n");
        return 1;
    }
    return 0;
}
