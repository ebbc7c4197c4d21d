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

// Compares with and without strokes, exactly and with no tolerance, as both drawings ran the same
// calls. Calling bounds() on `kept` is also what measures it between steps: without that, a later
// change would have no earlier result to outdate.
void expectSameBounds(const Graphics& kept, const Graphics& fresh, const std::string& what) {
    for (bool strokes : {false, true}) {
        const auto a = kept.bounds(strokes), b = fresh.bounds(strokes);
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height)
            << what << (strokes ? " (with strokes)" : "") << ": kept " << a.x << "," << a.y << " " << a.width << "x"
            << a.height << ", fresh " << b.x << "," << b.y << " " << b.width << "x" << b.height;
    }
}

}  // namespace

// Runs start, one change and a further line on a drawing that is measured after every step. After
// each step a new drawing replays the same steps and is measured only once, at the end, so a
// change that left old bounds in place shows up as a difference.
TEST(GraphicsBounds, EveryChangeShowsInTheNextBounds) {
    using Step = std::function<void(Graphics&)>;
    // A drawing with a closed fill, an open fill and a line going.
    const Step start = [](Graphics& g) {
        // The order leaves the drawing in mid-path: the rectangle's fill is ended, the line has a
        // style 4 thick, and the last fill is still open with the pen at (30, 0). Each change then
        // meets finished paths as well as ones still growing.
        g.beginFill(0xFF0000);
        g.drawRect(0, 0, 10, 10);
        g.endFill();
        g.lineStyle(4, 0x00FF00);
        g.moveTo(5, 5);
        g.lineTo(20, 5);
        g.beginFill(0x0000FF);
        g.moveTo(0, 0);
        g.lineTo(30, 0);
    };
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
    // Shows that the drawing goes on correctly after the change. x = -77 lies left of everything
    // drawn before, so wherever this line counts, the bounds have to grow.
    const Step further = [](Graphics& g) { g.lineTo(-77, 3); };
    for (const auto& [name, change] : changes) {
        const std::vector<Step> steps = {start, change, further};
        Graphics kept;
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i](kept);
            Graphics fresh;
            // Replays steps 0 to i, so at i = 2 the fresh drawing has had all three steps before
            // its first bounds() call.
            for (size_t k = 0; k <= i; ++k) steps[k](fresh);
            expectSameBounds(kept, fresh, std::string(name) + " step " + std::to_string(i));
        }
    }
}
