// A drawing's bounds are kept between changes: every way of changing the
// paths must show in the next bounds, as a drawing that was never measured
// in between gives them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Graphics.h"

using platform::Graphics;

namespace {

// Compares with == rather than a tolerance: both drawings went through the same steps, so even the
// last bit should agree. Both stroke settings are asked, since bounds kept for one could be right
// while those for the other are out of date.
void expectSameBounds(const Graphics& kept, const Graphics& fresh, const std::string& what) {
    for (bool strokes : {false, true}) {
        const auto a = kept.bounds(strokes), b = fresh.bounds(strokes);
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height)
            << what << (strokes ? " (with strokes)" : "") << ": kept " << a.x << "," << a.y << " " << a.width << "x"
            << a.height << ", fresh " << b.x << "," << b.y << " " << b.width << "x" << b.height;
    }
}

}  // namespace

// Runs start, one change and one further line on a drawing that is measured after every step, and
// compares each result with a drawing that replays the same steps and is measured only at the end.
TEST(GraphicsBounds, EveryChangeShowsInTheNextBounds) {
    using Step = std::function<void(Graphics&)>;
    // A drawing with a closed fill, an open fill and a line going.
    const Step start = [](Graphics& g) {
        g.beginFill(0xFF0000);
        g.drawRect(0, 0, 10, 10);
        g.endFill();
        // A thickness of 4 makes the bounds with strokes differ from those without.
        g.lineStyle(4, 0x00FF00);
        g.moveTo(5, 5);
        g.lineTo(20, 5);
        // No endFill follows, so each change below meets a fill that is still open.
        g.beginFill(0x0000FF);
        g.moveTo(0, 0);
        g.lineTo(30, 0);
    };
    // One entry per call that can alter the paths or the style; a new drawing method on Graphics
    // needs its own entry to be covered.
    const std::vector<std::pair<const char*, Step>> changes = {
        {"clear", [](Graphics& g) { g.clear(); }},
        {"beginFill", [](Graphics& g) { g.beginFill(0x123456); }},
        {"beginBitmapFill", [](Graphics& g) { g.beginBitmapFill(nullptr); }},
        {"beginGradientFill", [](Graphics& g) { g.beginGradientFill({0x111111}, {1}); }},
        {"endFill", [](Graphics& g) { g.endFill(); }},
        {"lineStyle", [](Graphics& g) { g.lineStyle(12, 0xFFFFFF); }},
        {"lineStyle off", [](Graphics& g) { g.lineStyle(); }},
        {"moveTo", [](Graphics& g) { g.moveTo(-40, -40); }},
        {"lineTo", [](Graphics& g) { g.lineTo(50, 60); }},
        {"curveTo", [](Graphics& g) { g.curveTo(-20, 80, 70, 90); }},
        {"drawRect", [](Graphics& g) { g.drawRect(-5, -6, 100, 3); }},
        {"drawRoundRect", [](Graphics& g) { g.drawRoundRect(40, 40, 30, 20, 8); }},
        {"drawCircle", [](Graphics& g) { g.drawCircle(-30, 0, 7); }},
        {"drawEllipse", [](Graphics& g) { g.drawEllipse(0, 70, 10, 40); }},
    };
    // An x of -77 lies left of every point used above, so where a path is still being drawn the
    // bounds must grow once more after the change.
    const Step further = [](Graphics& g) { g.lineTo(-77, 3); };
    for (const auto& [name, change] : changes) {
        const std::vector<Step> steps = {start, change, further};
        Graphics kept;
        // Measuring kept in each pass is what gives the next step earlier bounds to outdate;
        // comparing only after the last step would test nothing.
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i](kept);
            Graphics fresh;
            // Replays steps 0 to i, so at i = 1 fresh has had start and change but no measurement
            // between them.
            for (size_t k = 0; k <= i; ++k) steps[k](fresh);
            expectSameBounds(kept, fresh, std::string(name) + " step " + std::to_string(i));
        }
    }
}

namespace {

/// Everything a drawing holds, as text: two drawings are the same when these are.
std::string describe(const Graphics& g) {
    // Paths and points are written in order, so a different drawing order gives different text.
    // std::to_string prints six decimals; finer differences show only in the exact bounds
    // comparison.
    std::string s;
    for (const Graphics::Path* p : g.paths()) {
        s += (p->stroke ? "line " : "fill ") + std::to_string(p->color) + " " + std::to_string(p->thickness) + ":";
        for (const auto& c : p->contours) {
            s += " [";
            for (const auto& q : c) s += std::to_string(q.x) + "," + std::to_string(q.y) + " ";
            s += "]";
        }
        s += "\n";
    }
    return s;
}

}  // namespace

// A copy shares its original's finished paths: whichever of the two draws on
// afterwards must leave the other as it was.
TEST(GraphicsCopy, ACopyAndItsOriginalDrawOnApart) {
    using Step = std::function<void(Graphics&)>;
    // Leaves one finished fill and one line still going, so a copy has to deal with both a
    // completed path and one that can still grow.
    const Step start = [](Graphics& g) {
        g.beginFill(0xFF0000);
        g.drawRoundRect(0, 0, 40, 20, 8);
        g.endFill();
        g.lineStyle(2, 0x00FF00);
        g.moveTo(1, 1);
        g.lineTo(9, 1);
    };
    // The three cases extend the open line, add a path after the shared ones, and drop everything.
    const std::vector<std::pair<const char*, Step>> changes = {
        {"a line going on", [](Graphics& g) { g.lineTo(9, 30); }},
        {"a new finished fill",
         [](Graphics& g) {
             g.beginFill(0x0000FF);
             g.drawCircle(5, 5, 3);
             g.endFill();
         }},
        {"clear", [](Graphics& g) { g.clear(); }},
    };
    for (const auto& [name, change] : changes) {
        // The references are drawn separately and never copied, so sharing between copies cannot
        // affect them.
        Graphics before, after;
        start(before);
        start(after);
        change(after);
        // Both directions matter: a write through either owner could reach paths the other still
        // uses.
        for (bool changeTheCopy : {true, false}) {
            Graphics original;
            start(original);
            // The result is dropped on purpose: measuring first means the copy is taken from a
            // drawing whose bounds were already worked out.
            original.bounds(true);
            Graphics copy = original;
            // Both operands are lvalues of the same type, so the conditional yields the object
            // itself and the change lands on it, not on a temporary.
            change(changeTheCopy ? copy : original);
            const Graphics& changed = changeTheCopy ? copy : original;
            const Graphics& kept = changeTheCopy ? original : copy;
            EXPECT_EQ(describe(changed), describe(after))
                << name << (changeTheCopy ? " on the copy" : " on the original");
            // The side left alone must still match a drawing that only had start.
            EXPECT_EQ(describe(kept), describe(before))
                << name << (changeTheCopy ? " on the copy" : " on the original");
            // Bounds worked out before the copy must not linger in the changed drawing, nor may
            // the change leak into the other's.
            expectSameBounds(changed, after, name);
            expectSameBounds(kept, before, name);
        }
    }
}
