// The play scene's placeholder art: rock bands named by the configuration's
// "LayerRock" section, the award-time clock, the meteor head and the fire
// images of rush mode, the HUD's announcements (drawn in BANNER_FONT) and
// icons, packed as "sceneTexture<suffix>.png/.xml".
//
//   qrx_scenart OUTPUT_DIR BANNER_FONT
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "AtlasWriter.h"
#include "Canvas.h"
#include "platform/display/FontFace.h"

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

/// The announcements' face (DejaVu Sans Bold), read once.
std::shared_ptr<platform::FontFace>& bannerFace() {
    static std::shared_ptr<platform::FontFace> face;
    return face;
}

/// An announcement: the words in bold yellow letters with a dark outline and
/// a warm shadow on a plate with a gold rim.
Canvas hudBanner(const std::string& text, double s, uint32_t ink) {
    const platform::FontFace& face = *bannerFace();
    const double size = 34 * s, pad = 14 * s, outline = std::max(1.5, 2.2 * s);
    const auto m = face.metrics(size);
    const double tw = Canvas::textWidth(face, size, text);
    const int w = static_cast<int>(std::ceil(tw + 2 * pad)), h = static_cast<int>(std::ceil(m.ascent + 2 * pad * 0.8));
    Canvas banner(w, h);
    const double rim = std::max(2.0, 2.5 * s), corner = h * 0.3;
    auto plate = [&](double inset, uint32_t colour) {
        const double x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset, c = std::max(1.0, corner - inset);
        banner.fillPolygon(
            {x0 + c, y0, x1 - c, y0, x1, y0 + c, x1, y1 - c, x1 - c, y1, x0 + c, y1, x0, y1 - c, x0, y0 + c}, colour);
    };
    plate(0, 0xE0201208);
    plate(rim * 0.5, 0xFFE0A83A);
    plate(rim * 1.5, 0xF04A2A12);
    banner.fillRect(rim * 3, rim * 2, w - rim * 6, h * 0.32, withAlpha(0xFFFFFF, 0.08));
    const double baseline = (h + m.ascent * 0.72) / 2;
    banner.text(face, size, pad + s, baseline + 2 * s, text, 0xC0000000, outline);
    banner.text(face, size, pad, baseline, text, ink, outline, 0xFF3A1A00);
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
    out.push_back({"text_good_job", hudBanner("GOOD JOB!", s, 0xFFFFE060)});
    out.push_back({"text_times_up", hudBanner("TIME UP!", s, 0xFFFFE060)});
    {
        Canvas glow(px(232), px(20), withAlpha(0xFFFFFF, 0.8));
        out.push_back({"time_bar_bg_highlight", glow});
    }
    // The score bar's counter icons and the multiplier icons.
    out.push_back({"exp_icon", hudDisc(px(18), 0xFFB070FF, 0xFF4A1A6A)});
    auto coinIcon = [](int d) {
        Canvas c(d, d);
        c.coin(d / 2.0, d / 2.0 - d * 0.03, d * 0.45);
        return c;
    };
    auto stoneIcon = [](int d, uint32_t colour) {
        Canvas c(d, d);
        c.stone(d / 2.0, d / 2.0, d * 0.47, colour);
        return c;
    };
    out.push_back({"gold_icon", coinIcon(px(18))});
    out.push_back({"treasure01_icon", stoneIcon(px(18), 0xFF3FC856)});
    out.push_back({"treasure02_icon", stoneIcon(px(18), 0xFF3F86F0)});
    for (int m = 2; m <= 5; ++m) out.push_back({std::to_string(m) + "X_icon", hudDisc(px(24), 0xFFFF8040, 0xFF7A2A00)});
    // The browser score bar: its back, the front that hides the coin panel, the panel, the multiplier badge.
    // The browser draws the small class: the bar is 252 px wide there, inside the
    // 254 px the HUD controller leaves it at the stage's right edge.
    {
        Canvas back(px(168), px(32), 0xE0201208);
        back.fillRect(px(2), px(2), back.width() - px(4), back.height() - px(4), 0xF04A2A12);
        out.push_back({"ScoreBar_bg_back", back});
        // It covers the coin panel where the panel hides (y 15 to its height).
        Canvas front(px(168), px(30));
        front.fillRect(0, 0, front.width(), front.height(), 0xFFE0A83A);
        front.fillRect(px(3), px(3), front.width() - px(6), front.height() - px(6), 0xFF6A3A12);
        out.push_back({"ScoreBar_bg_front", front});
        Canvas coins(px(100), px(20), 0xE0201208);
        coins.coin(px(10), px(10), px(8));
        out.push_back({"CoinHudBG", coins});
        out.push_back({"ScoreBarRound", hudDisc(px(40), 0xFFFF8040, 0xFFFFE060)});
    }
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
    out.push_back({"MoneyTreasure01", stoneIcon(px(30), 0xFF3FC856)});
    out.push_back({"MoneyTreasure02", stoneIcon(px(30), 0xFF3F86F0)});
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: qrx_scenart OUTPUT_DIR BANNER_FONT\n");
        return 2;
    }
    {
        std::ifstream in(argv[2], std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bannerFace() = platform::FontFace::load(std::move(bytes));
        if (!bannerFace()) {
            std::fprintf(stderr, "qrx_scenart: cannot read the face %s\n", argv[2]);
            return 1;
        }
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
