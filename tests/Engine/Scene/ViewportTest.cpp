/*
 * Checks how a Viewport gets its area, buffer and layers from the stage it is put on. Adding it to
 * the stage causes the first layout, a changed stage size causes another, and a stage frame draws
 * into the buffer and clears the dirty mark. The tests therefore set up listeners, borders and
 * extra layers before the viewport joins the stage. Two of them derive from Viewport in place to
 * add a layer or set a border.
 */
#include <gtest/gtest.h>

#include "Engine/Display/Viewport.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "support/ProcessReset.h"

using engine::Viewport;
using engine::ViewportLayer;

namespace {
class ViewportTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    // The engine global takes a raw pointer; the fixture's shared pointer is what keeps the stage
    // alive during the test.
    ViewportTest() : stage(std::make_shared<platform::Stage>(800, 600)) { engine::GlobalEngine::stage = stage.get(); }
    /// The children's names, bottom first ("" for the background).
    static std::vector<std::string> order(const Viewport& v) {
        std::vector<std::string> out;
        for (const auto& c : v.children()) out.push_back(c == v.background() ? "" : c->name());
        return out;
    }
    std::shared_ptr<platform::Stage> stage;
};
}  // namespace

TEST_F(ViewportTest, OffTheStageItHasNoBufferAndNoArea) {
    auto v = std::make_shared<Viewport>();
    EXPECT_EQ(v->getBitmapData(), nullptr);
    const auto& r = v->getViewportRect();
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
    EXPECT_EQ(v->broBase(), nullptr);
    EXPECT_EQ(v->getLayer("broLayer"), nullptr);
}

TEST_F(ViewportTest, OnTheStageItCoversItWithTheLayersInPriorityOrder) {
    auto v = std::make_shared<Viewport>();
    int layouts = 0;
    // The listener has to be in place before addChild, because joining the stage already causes
    // the first layout, the one counted below.
    v->addEventListener(Viewport::LAYOUT_CHANGED, [&](platform::Event&) { ++layouts; });
    stage->addChild(v);
    const auto& r = v->getViewportRect();
    EXPECT_EQ(r.width, 800);
    EXPECT_EQ(r.height, 600);
    EXPECT_EQ(layouts, 1);
    ASSERT_NE(v->getBitmapData(), nullptr);
    EXPECT_EQ(v->getBitmapData()->width(), 800);
    EXPECT_EQ(order(*v), (std::vector<std::string>{"", "ui", "overlay", "hud"}));
    // The first frame fills the whole buffer with the clear colour.
    stage->frame();
    // The first and the last pixel of an 800 by 600 buffer, so a fill that stops short at either
    // end shows up.
    EXPECT_EQ(v->getBitmapData()->getPixel32(0, 0), 0xFF43A143u);
    EXPECT_EQ(v->getBitmapData()->getPixel32(799, 599), 0xFF43A143u);
    EXPECT_FALSE(v->isDirty());
    // The same stage size lays nothing out again; a resize does, once.
    v->updateViewportLayout();
    stage->setStageSize(800, 600);
    // Neither the direct call nor setting the same size raised the count, so the event stands for
    // a real change of layout.
    EXPECT_EQ(layouts, 1);
    stage->setStageSize(480, 800);
    EXPECT_EQ(layouts, 2);
    EXPECT_EQ(v->getViewportRect().width, 480);
    EXPECT_TRUE(v->isDirty());
    // This makes 1 the current zoom and the frame then clears the dirty mark, so the second call
    // shows that setting an equal zoom does not ask for a redraw.
    v->setZoom(1);
    stage->frame();
    v->setZoom(1);
    EXPECT_FALSE(v->isDirty());
}

TEST_F(ViewportTest, ALaterLayerTakesItsPlaceByPriority) {
    struct WithExtra : Viewport {
        // Priority 1.2 is what puts the layer between ui and overlay; the moment of adding does
        // not.
        void addExtra() { addLayer(std::make_shared<ViewportLayer>("extra", 1.2)); }
    };
    auto v = std::make_shared<WithExtra>();
    v->addExtra();
    stage->addChild(v);
    EXPECT_EQ(order(*v), (std::vector<std::string>{"", "ui", "extra", "overlay", "hud"}));
    EXPECT_EQ(v->layersSubscribedToCamera().size(), 2u);
}

TEST_F(ViewportTest, ABorderNarrowsTheAreaNotTheBuffer) {
    struct Bordered : Viewport {
        double left = 10, right = 20;
        void recalculateViewportBorder() override {
            // Starting from an empty border keeps top and bottom at zero and leaves nothing over
            // from the layout before.
            m_viewportBorder = {};
            m_viewportBorder.left = left;
            m_viewportBorder.right = right;
        }
    };
    auto v = std::make_shared<Bordered>();
    stage->addChild(v);
    EXPECT_EQ(v->getViewportRect().x, 10);
    // 800 less 10 on the left and 20 on the right leaves 770, while the buffer below keeps the
    // full 800.
    EXPECT_EQ(v->getViewportRect().width, 770);
    EXPECT_EQ(v->getBitmapData()->width(), 800);
    EXPECT_EQ(v->background()->x(), -10);
    v->left = 900;  // wider than the stage: one pixel, never less
    // The extra pixel of height is needed: with an unchanged size there would be no new layout and
    // the new left border would go unread. 800 - 900 - 20 is -120, which is raised to 1.
    stage->setStageSize(800, 601);
    EXPECT_EQ(v->getViewportRect().width, 1);
}

TEST_F(ViewportTest, ConversionsAreReportedAsNotImplemented) {
    Viewport v;
    engine::Vector3 out(1, 2, 3);
    v.convertWorldToViewportPos(engine::Vector3(), out);
    // The target vector keeps its old values, so a caller sees no change in it and learns of the
    // missing conversion only from the error list.
    EXPECT_TRUE(out.equals({1, 2, 3}));
    ASSERT_EQ(engine::ErrorManager::getInstance().errors().size(), 1u);
    EXPECT_EQ(engine::ErrorManager::getInstance().errors()[0].message,
              "convertWorldToViewportPos not implemented in Viewport");
    EXPECT_EQ(v.stageToViewport({5, 5}), platform::Point(0, 0));
}
