/*
 * Tests the SDL window backend, from key codes up to whole pictures. The checks of key mapping and
 * of the choice between renderer and surface need no display; the window tests are skipped without
 * one. A window test builds a classic Stage, some with a GpuLayer beneath it, opens a hidden
 * window on it, then pushes SDL events or changes the tree. Results are read from pixels and from
 * the backend's running counters, where a difference between two readings gives the cost of one
 * frame. Some tests open a second window on the same stage: it has no earlier frame to reuse, so
 * its picture is the full drawing to compare with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Font.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/PngCodec.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TouchEvent.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "support/WindowShot.h"

using namespace platform;

TEST(SdlKeys, BackMenuAndSearchComeFromEscapeF1AndF2) {
    EXPECT_EQ(sdlKeyToKeyCode(SDLK_ESCAPE), Keyboard::BACK);
    EXPECT_EQ(sdlKeyToKeyCode(SDLK_F1), Keyboard::MENU);
    EXPECT_EQ(sdlKeyToKeyCode(SDLK_F2), Keyboard::SEARCH);
    // Letters give the code of their capital, so the q key is 81, which is 'Q', and digits give
    // their ASCII code. F12 is 112 + 11 = 123, counted from the usual 112 for F1, although F1
    // itself is mapped to MENU here.
    EXPECT_EQ(sdlKeyToKeyCode(SDLK_q), 81u);
    EXPECT_EQ(sdlKeyToKeyCode(SDLK_7), 55u);
    EXPECT_EQ(sdlKeyToKeyCode(SDLK_F12), 123u);
    EXPECT_EQ(sdlKeyToCharCode(SDLK_q, false), static_cast<uint32_t>('q'));
    EXPECT_EQ(sdlKeyToCharCode(SDLK_q, true), static_cast<uint32_t>('Q'));
    // A key that types no character gives 0, even though it has a key code.
    EXPECT_EQ(sdlKeyToCharCode(SDLK_F1, false), 0u);
}

// Where SDL's renderer would draw on the processor anyway, the window draws
// its own surface; what SDL reported decides, without a GL context here.
TEST(SdlPresent, TheSurfaceIsChosenWhereTheRendererWouldDrawOnTheProcessor) {
    using Present = SdlBackend::Options::Present;
    // A software GL driver such as llvmpipe reports the same accelerated flags as a real GPU, so
    // the flags settle only the case of SDL's own software renderer. For the others the device
    // string in the report's last field has to decide.
    constexpr uint32_t kSoft = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    constexpr uint32_t kGpu = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    const RendererReport none;
    const RendererReport software{true, kSoft, "software", ""};
    const RendererReport llvmpipe{true, kGpu, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"};
    const RendererReport realGpu{true, kGpu, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};
    struct Case {
        const char* what;
        Present present;
        // The renderer flags the caller asked SDL for, 0 for no wish. In the table any other value
        // keeps Auto on the renderer, even where that is llvmpipe or none could be made.
        uint32_t asked;
        RendererReport made;
        bool surface;
    };
    // The device string counts only under opengl and opengles2: llvmpipe reported under vulkan
    // stays with the renderer. An empty string is no proof of software drawing, so it stays there
    // too. Two strings that begin with Mesa have opposite answers, so that word alone must not
    // decide. An explicit Renderer or Surface overrides whatever was reported.
    const std::vector<Case> cases = {
        {"SDL's software renderer", Present::Auto, 0, software, true},
        {"OpenGL on llvmpipe", Present::Auto, 0, llvmpipe, true},
        {"OpenGL on softpipe", Present::Auto, 0, {true, kGpu, "opengl", "softpipe"}, true},
        {"OpenGL on swrast", Present::Auto, 0, {true, kGpu, "opengl", "Mesa DRI swrast"}, true},
        {"OpenGL on SwiftShader", Present::Auto, 0, {true, kGpu, "opengl", "SwiftShader Device (LLVM 10.0.0)"}, true},
        {"OpenGL on a software rasteriser",
         Present::Auto,
         0,
         {true, kGpu, "opengl", "Apple Software Rasterizer"},
         true},
        {"OpenGL on a real GPU", Present::Auto, 0, realGpu, false},
        {"OpenGL ES 2 on llvmpipe", Present::Auto, 0, {true, kGpu, "opengles2", "llvmpipe (LLVM 15.0.6)"}, true},
        {"OpenGL ES 2 on a phone's GPU", Present::Auto, 0, {true, kGpu, "opengles2", "Mali-G78"}, false},
        {"OpenGL whose context named nothing", Present::Auto, 0, {true, kGpu, "opengl", ""}, false},
        {"a renderer not on GL, whatever the string", Present::Auto, 0, {true, kGpu, "vulkan", "llvmpipe"}, false},
        {"no renderer made", Present::Auto, 0, none, true},
        {"the software renderer asked for", Present::Auto, SDL_RENDERER_SOFTWARE, software, false},
        {"acceleration asked for, llvmpipe given", Present::Auto, SDL_RENDERER_ACCELERATED, llvmpipe, false},
        {"flags asked for, no renderer made", Present::Auto, SDL_RENDERER_ACCELERATED, none, false},
        {"the renderer asked for on llvmpipe", Present::Renderer, 0, llvmpipe, false},
        {"the renderer asked for, none made", Present::Renderer, 0, none, false},
        {"the surface asked for", Present::Surface, 0, none, true},
        {"the surface asked for beside a real GPU", Present::Surface, 0, realGpu, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SdlBackend::Options asked;
        asked.present = c.present;
        asked.rendererFlags = c.asked;
        EXPECT_EQ(composesOnSurface(asked, c.made), c.surface);
    }
}

// Opens the real window: a GPU image under a classic shape, then input.
TEST(SdlWindow, DrawsTheGpuTreeThenTheClassicTreeAndRoutesInput) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;

    auto stage = std::make_shared<Stage>(64, 48);
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawRect(20, 20, 30, 20);
    shape->graphics().endFill();
    stage->addChild(shape);

    // Set by the factory below, so it can be used only once the layer has built its root. The
    // listener further down relies on that.
    std::shared_ptr<gpu::Image> image;
    gpu::GpuLayer layer(
        [&] {
            auto root = std::make_shared<gpu::Sprite>();
            image = std::make_shared<gpu::Image>(gpu::Texture::fromColor(40, 40, 0xFF0000FF));
            root->addChild(image);
            return root;
        },
        64, 48);
    layer.stage().setColor(0x202020);
    layer.setNativeStage(stage);
    // A classic object in the overlay shows above the GPU tree too.
    auto marker = std::make_shared<Shape>();
    marker->graphics().beginFill(0xFF00FF);
    marker->graphics().drawRect(0, 0, 4, 4);
    marker->graphics().endFill();
    layer.nativeOverlay()->addChild(marker);
    layer.start();
    layer.nextFrame();

    // The GL drivers Xvfb offers leak in their own code; the window and the
    // drawing path are the same with SDL's software renderer.
    auto backend = qrxtest::hiddenWindow(stage);
    ASSERT_TRUE(backend->ok()) << backend->error();

    qrxtest::TempDir dir;
    const auto path = (dir / "shot.png").string();
    ASSERT_TRUE(backend->saveScreenshot(path));
    auto png = gpu::decodePng(qrxtest::TempDir::read(path));
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width, 64);
    ASSERT_EQ(png->height, 48);
    // The rows are 64 pixels wide with no padding, so (x, y) is at y * 64 + x. The mask drops the
    // alpha.
    auto at = [&](int x, int y) { return png->argb[static_cast<size_t>(y) * 64 + x] & 0xFFFFFF; };
    EXPECT_EQ(at(5, 5), 0x0000FFu);    // GPU image
    EXPECT_EQ(at(1, 1), 0xFF00FFu);    // overlay over it
    EXPECT_EQ(at(25, 25), 0x00FF00u);  // classic shape drawn over it
    // The image ends at x 40 and the shape reaches from 20 to 50, so this pixel shows the classic
    // tree where no GPU image lies under it.
    EXPECT_EQ(at(45, 30), 0x00FF00u);
    EXPECT_EQ(at(60, 5), 0x202020u);  // GPU stage colour where nothing is

    // A mouse press reaches the classic tree and the GPU tree.
    int classicDowns = 0;
    std::vector<std::string> touches;
    stage->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { ++classicDowns; });
    image->addEventListener(gpu::TouchEvent::TOUCH,
                            [&](Event& e) { touches.push_back(static_cast<gpu::TouchEvent&>(e).phase); });
    // SDL_PushEvent copies the event into the queue, so one struct can be altered and pushed
    // again. The release keeps the press's button and position.
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = 5;
    ev.button.y = 5;
    SDL_PushEvent(&ev);
    ev.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&ev);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    uint32_t keyCode = 0;
    // Adding the listener after the push is early enough, because the queued key reaches the stage
    // only when pollInput runs.
    stage->addEventListener(KeyboardEvent::KEY_DOWN,
                            [&](Event& e) { keyCode = static_cast<KeyboardEvent&>(e).keyCode; });
    EXPECT_TRUE(backend->pollInput());
    EXPECT_EQ(classicDowns, 1);
    EXPECT_EQ(touches, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(keyCode, Keyboard::BACK);

    // A press that a classic object takes (a dialog over the GPU tree) stays
    // there, to its release, even when the release is off the dialog; by
    // mouse and by finger.
    auto dialog = std::make_shared<Sprite>();
    dialog->graphics().beginFill(0xFFFFFF);
    dialog->graphics().drawRect(0, 0, 20, 20);
    dialog->graphics().endFill();
    dialog->setX(10);
    dialog->setY(10);
    stage->addChild(dialog);
    touches.clear();
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.x = ev.button.y = 15;
    SDL_PushEvent(&ev);
    // The dialog covers 10 to 30 on both axes. The press at 15 is on it; the drag and the release
    // at 5 are over the GPU image alone, which would see them if each event were routed by its own
    // position.
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.state = SDL_BUTTON_LMASK;
    drag.motion.x = drag.motion.y = 5;
    SDL_PushEvent(&drag);
    ev.type = SDL_MOUSEBUTTONUP;
    ev.button.x = ev.button.y = 5;
    SDL_PushEvent(&ev);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, so pixel 15 is 15/64 across and 15/48
    // down.
    finger.tfinger.x = 15.f / 64;
    finger.tfinger.y = 15.f / 48;
    SDL_PushEvent(&finger);
    finger.type = SDL_FINGERUP;
    SDL_PushEvent(&finger);
    EXPECT_TRUE(backend->pollInput());
    // The classic tree gets the finger as a mouse press too: one press from before the dialog, one
    // by mouse and one by finger make 3.
    EXPECT_EQ(classicDowns, 3);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(touches.empty()) << touches.front();
    // Beside the dialog the GPU tree is touched again.
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.x = ev.button.y = 5;
    SDL_PushEvent(&ev);
    ev.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&ev);
    EXPECT_TRUE(backend->pollInput());
    EXPECT_EQ(touches, (std::vector<std::string>{"began", "ended"}));
    stage->removeChild(dialog.get());

    // After a lost context the textures are uploaded again.
    layer.loseContext();
    layer.nextFrame();
    auto again = backend->capture();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->argb[5 * 64 + 5] & 0xFFFFFF, 0x0000FFu);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // pollInput returns false once it has met the quit event, where the earlier calls returned
    // true; that is how a main loop learns to stop.
    EXPECT_FALSE(backend->pollInput());
}

// SDL's finger ids can be large and differ from touch to touch, while touchPointID is a small
// number the backend hands out. A new finger gets the lowest number that no finger still down is
// holding, so numbers are reused and do not grow with each tap.
TEST(SdlWindow, LiveFingersNeverShareATouchIdAndLiftedOnesFreeTheirs) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    auto stage = std::make_shared<Stage>(64, 48);
    auto backend = qrxtest::hiddenWindow(stage);
    ASSERT_TRUE(backend->ok()) << backend->error();
    std::vector<int> began;
    stage->addEventListener(TouchEvent::TOUCH_BEGIN,
                            [&](Event& e) { began.push_back(e.as<TouchEvent>()->touchPointID); });
    auto finger = [](Uint32 type, SDL_FingerID id) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = ev.tfinger.y = 0.5f;
        SDL_PushEvent(&ev);
    };
    // One finger stays down while forty others tap and lift.
    finger(SDL_FINGERDOWN, 1000);
    for (SDL_FingerID f = 2000; f < 2040; ++f) {
        finger(SDL_FINGERDOWN, f);
        finger(SDL_FINGERUP, f);
        EXPECT_TRUE(backend->pollInput());
    }
    finger(SDL_FINGERDOWN, 3000);
    finger(SDL_FINGERDOWN, 3001);
    EXPECT_TRUE(backend->pollInput());
    // One held finger, forty taps and two last fingers make 43 begins. The held finger keeps 0
    // throughout, each tap takes 1 and gives it back, and the last two stay down together, so they
    // need 1 and 2.
    ASSERT_EQ(began.size(), 43u);
    EXPECT_EQ(began[0], 0);
    for (size_t i = 1; i <= 40; ++i) EXPECT_EQ(began[i], 1) << i;  // the lowest id not held
    EXPECT_EQ(began[41], 1);
    EXPECT_EQ(began[42], 2);
}

// A still classic tree is rastered once; setting a value it already holds
// is no change; a real change rasters again and shows.
TEST(SdlWindow, AStillFrameReusesTheLastRasterAndAChangeRastersAgain) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    auto stage = std::make_shared<Stage>(64, 48);
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawRect(0, 0, 10, 10);
    shape->graphics().endFill();
    stage->addChild(shape);
    auto backend = qrxtest::hiddenWindow(stage);
    ASSERT_TRUE(backend->ok()) << backend->error();

    backend->render();
    backend->render();
    EXPECT_EQ(backend->classicRasters(), 1u);

    // The values passed are the ones the shape holds, read back or the defaults of a shape nobody
    // has changed. A setter that marked the tree as changed without comparing would raise the
    // raster count to 2 below.
    shape->setX(shape->x());
    shape->setAlpha(1);
    shape->setVisible(true);
    shape->setScaleX(1);
    shape->setRotation(0);
    shape->setTransformMatrix(shape->transformMatrix());
    shape->setColorTransform(shape->colorTransform());
    backend->render();
    EXPECT_EQ(backend->classicRasters(), 1u);

    shape->setX(30);
    // The capture itself rasters the moved shape, which brings the count to 2. The render after it
    // finds that raster still valid and adds none.
    auto img = backend->capture();
    ASSERT_TRUE(img);
    EXPECT_EQ(backend->classicRasters(), 2u);
    EXPECT_EQ(img->argb[5 * 64 + 35] & 0xFFFFFF, 0x00FF00u);
    // The square covered x 0 to 10 before the move and covers 30 to 40 after it, so its old place
    // must have been cleared.
    EXPECT_NE(img->argb[5 * 64 + 5] & 0xFFFFFF, 0x00FF00u);
    backend->render();
    EXPECT_EQ(backend->classicRasters(), 2u);
}

// A frame the same as the one on screen is neither drawn nor presented, on
// either tree; any change on either presents the next frame whole.
TEST(SdlWindow, AStillFrameIsNotPresentedAgainAndAnyChangeIs) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    auto stage = std::make_shared<Stage>(64, 48);
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawRect(0, 0, 4, 4);
    shape->graphics().endFill();
    stage->addChild(shape);
    std::shared_ptr<gpu::Image> image;
    gpu::GpuLayer layer(
        [&] {
            auto root = std::make_shared<gpu::Sprite>();
            image = std::make_shared<gpu::Image>(gpu::Texture::fromColor(10, 10, 0xFF0000FF));
            root->addChild(image);
            return root;
        },
        64, 48);
    layer.setNativeStage(stage);
    layer.start();
    layer.nextFrame();
    auto backend = qrxtest::hiddenWindow(stage);
    ASSERT_TRUE(backend->ok()) << backend->error();
    backend->render();
    ASSERT_EQ(backend->framesPresented(), 1u);

    struct Case {
        const char* what;
        std::function<void()> change;
        // How many presents the first render after the change must add; a second render must add
        // none.
        uint64_t presents;
    };
    // The cases run in order on the same objects, so each starts from the state the last one left.
    // Adding or moving a case can turn a later one into no change at all: a second setX(30) would
    // present nothing.
    const std::vector<Case> cases = {
        {"nothing", [] {}, 0},
        {"the same position again", [&] { image->setX(image->x()); }, 0},
        {"a GPU object moved", [&] { image->setX(30); }, 1},
        {"the GPU background", [&] { layer.stage().setColor(0x123456); }, 1},
        {"a classic object moved", [&] { shape->setX(50); }, 1},
        {"a GPU object hidden", [&] { image->setVisible(false); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = backend->framesPresented();
        c.change();
        backend->render();
        EXPECT_EQ(backend->framesPresented() - before, c.presents);
        backend->render();
        EXPECT_EQ(backend->framesPresented() - before, c.presents) << "a second still frame";
    }

    // A capture draws without presenting: the next frame is presented again.
    auto img = backend->capture();
    ASSERT_TRUE(img);
    // The classic shape was moved to x 50 by the cases above and covers 50 to 54, so (51, 1) is
    // inside it.
    EXPECT_EQ(img->argb[1 * 64 + 51] & 0xFFFFFF, 0x00FF00u);
    const uint64_t before = backend->framesPresented();
    // Nothing in either tree has changed since the last present, so the extra one comes from the
    // capture alone. Skipping it would rest on a drawn picture that never reached the screen.
    backend->render();
    EXPECT_EQ(backend->framesPresented(), before + 1);
}

// A countdown's tick rasters and uploads only the pixels it touched, and the
// window then shows what a window drawing the whole tree afresh shows.
TEST(SdlWindow, ACountdownTickUploadsOnlyItsPixelsAndShowsTheFullRaster) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    Font::setFontsDir(QRX_ASSETS_DIR "/fonts");
    ASSERT_TRUE(Font::registerFont("TestSans", QRX_ASSETS_DIR "/fonts/DejaVuSans.ttf"));
    auto stage = std::make_shared<Stage>(96, 64);
    auto panel = std::make_shared<Sprite>();
    // A translucent panel makes a careless partial redraw visible: blended over its own old
    // pixels, it would come out denser than in a window that draws it once.
    panel->graphics().beginFill(0x3050A0, 0.7);
    panel->graphics().drawRoundRect(4, 4, 88, 56, 12);
    panel->graphics().endFill();
    stage->addChild(panel);
    auto countdown = std::make_shared<TextField>();
    countdown->setDefaultTextFormat(TextFormat("TestSans", 13));
    countdown->setText("04:59");
    // At a half pixel the edges of the glyphs are partly covered pixels, which the redrawn area
    // has to take in as well.
    countdown->setX(30.5);
    countdown->setY(22);
    panel->addChild(countdown);
    auto backend = qrxtest::hiddenWindow(stage);
    ASSERT_TRUE(backend->ok()) << backend->error();
    backend->render();
    // The counter runs on from here, so the tick's own cost is the later reading minus this one.
    const uint64_t wholeFrame = backend->classicPixelsDrawn();
    EXPECT_EQ(wholeFrame, 96u * 64u);

    countdown->setText("04:58");
    backend->render();
    EXPECT_EQ(backend->classicRasters(), 2u);
    EXPECT_GT(backend->classicPixelsDrawn(), wholeFrame);
    // Only the last digit differs between 04:59 and 04:58. The limit is a quarter of the window,
    // 6144 / 4 = 1536 pixels.
    EXPECT_LT(backend->classicPixelsDrawn() - wholeFrame, wholeFrame / 4);
    auto shown = backend->capture();
    ASSERT_TRUE(shown);

    // Opened on the same stage after the tick, this window has no earlier raster and must draw
    // everything. The pixels have to be equal with no tolerance, so a stale or doubly blended edge
    // shows up.
    auto fresh = qrxtest::hiddenWindow(stage);
    ASSERT_TRUE(fresh->ok()) << fresh->error();
    auto full = fresh->capture();
    ASSERT_TRUE(full);
    ASSERT_EQ(shown->argb.size(), full->argb.size());
    for (size_t i = 0; i < full->argb.size(); ++i)
        ASSERT_EQ(shown->argb[i], full->argb[i]) << "at " << i % 96 << "," << i / 96;
}

namespace {

std::unique_ptr<SdlBackend> hiddenSurfaceWindow(const std::shared_ptr<Stage>& stage) {
    SdlBackend::Options opt;
    opt.hidden = true;
    // Set explicitly, so the choice does not depend on the renderer or driver of the machine
    // running the tests.
    opt.present = SdlBackend::Options::Present::Surface;
    return std::make_unique<SdlBackend>(stage, opt);
}

/// What the window's surface holds, as opaque ARGB.
std::vector<uint32_t> shownPixels(SdlBackend& backend) {
    SDL_Surface* s = SDL_GetWindowSurface(backend.window());
    // An empty result has a different size from any picture, so the caller's size check fails
    // before a pixel is read.
    if (!s) return {};
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    // The window's surface may have another pixel format and padded rows. The conversion gives
    // packed ARGB, w * 4 bytes a row, which can be compared index by index with a capture.
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, out.data(),
                      s->w * 4);
    // A window's surface often has no real alpha, so the byte is forced to 255 to keep it from
    // deciding the comparison.
    for (auto& p : out) p |= 0xFF000000u;
    return out;
}

/// 8 x 8 texels: hard steps between neighbours (a checker of two ramps), where
/// sampling the nearest texel and filtering differ most; or gentle ones (16
/// levels a texel).
std::shared_ptr<gpu::Texture> artTexture(bool gentle) {
    PixelStore px(64);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            // With hard steps, texel (0, 0) has red 0x20 and green 0xD0 while its neighbour (1, 0)
            // has red 0xE0 and green 0x30. The ramps along x and y make cells of the same kind
            // differ, so a picture shifted by two texels does not look the same.
            const bool on = (x + y) % 2 == 1;
            const uint32_t r = gentle ? 0x40 + 16 * x : on ? 0xE0 : 0x20 + 0x10 * x;
            const uint32_t g = gentle ? 0x30 + 16 * y : on ? 0x30 + 0x18 * y : 0xD0;
            // The largest values, 0xE0 for red and 0xD8 for green, fit in a byte, so no channel
            // spills into the next one.
            px[y * 8 + x] = 0xFF000000u | (r << 16) | (g << 8) | 0x80;
        }
    return gpu::Texture::fromPixels(8, 8, std::move(px));
}

/// Both trees over a 96x64 stage: a GPU backdrop, a gem, a translucent bar and
/// a clipped window; a classic translucent panel, a countdown and a shape.
struct TwoTrees {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(96, 64);
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<TextField> countdown = std::make_shared<TextField>();
    std::shared_ptr<Shape> shape = std::make_shared<Shape>();
    std::shared_ptr<gpu::Sprite> root;
    std::shared_ptr<gpu::Image> gem;
    std::shared_ptr<gpu::Quad> bar, inner;
    std::shared_ptr<gpu::ClippingSprite> clipped;
    // Declared last so that the members build() fills are constructed before the layer can call
    // it, and so that the layer is destroyed before them. The lambda keeps this, so the struct
    // must not be copied or moved.
    gpu::GpuLayer layer{[this] { return build(); }, 96, 64};

    TwoTrees() {
        Font::setFontsDir(QRX_ASSETS_DIR "/fonts");
        Font::registerFont("TestSans", QRX_ASSETS_DIR "/fonts/DejaVuSans.ttf");
        panel->graphics().beginFill(0x3050A0, 0.6);
        panel->graphics().drawRoundRect(50, 36, 42, 24, 8);
        panel->graphics().endFill();
        stage->addChild(panel);
        countdown->setDefaultTextFormat(TextFormat("TestSans", 11));
        countdown->setText("04:59");
        countdown->setX(54.5);
        countdown->setY(40);
        panel->addChild(countdown);
        shape->graphics().beginFill(0x00FF00);
        shape->graphics().drawRect(0, 0, 8, 8);
        shape->graphics().endFill();
        shape->setY(50);
        stage->addChild(shape);
        layer.stage().setColor(0x101010);
        layer.setNativeStage(stage);
        // The stage is joined to the layer before the start. When the constructor returns, build()
        // has run and gem, bar and the others can be used by a test.
        layer.start();
        layer.nextFrame();
    }
    std::shared_ptr<gpu::Sprite> build() {
        root = std::make_shared<gpu::Sprite>();
        // The backdrop is 90 x 60 on a 96 x 64 stage, so a strip of the stage colour stays visible
        // at the right and bottom. As child 0 it lies under the gem, the bar and the clipped
        // window.
        auto backdrop = std::make_shared<gpu::Image>(gpu::Texture::fromColor(90, 60, 0xFF203040));
        root->addChild(backdrop);
        gem = std::make_shared<gpu::Image>(gpu::Texture::fromColor(10, 10, 0xFF0000FF));
        gem->setX(4);
        gem->setY(4);
        root->addChild(gem);
        bar = std::make_shared<gpu::Quad>(40, 6, 0xFFCC00);
        bar->setY(20);
        bar->setAlpha(0.5);
        root->addChild(bar);
        clipped = std::make_shared<gpu::ClippingSprite>(20, 12);
        clipped->setX(60);
        clipped->setY(6);
        clipped->setClipping(true);
        // Larger than the 20 x 12 window around it, so the clip does cut it; a redraw that ignored
        // the clip would spill red beyond it.
        inner = std::make_shared<gpu::Quad>(30, 30, 0xFF0000);
        clipped->addChild(inner);
        root->addChild(clipped);
        return root;
    }
};

}  // namespace

// Composed into the window's surface, each change draws and shows only the
// rectangles it touched, and the window then holds what a fresh window
// drawing everything holds.
TEST(SdlWindow, TheSurfacePathShowsOnlyWhatChangedAndMatchesAFullDrawing) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    TwoTrees t;
    auto backend = hiddenSurfaceWindow(t.stage);
    ASSERT_TRUE(backend->ok()) << backend->error();
    ASSERT_TRUE(backend->composesSurface());
    // Shown as it is: a renderer SDL would make for the surface redraws the
    // whole window at each update.
    EXPECT_EQ(SDL_GetRenderer(backend->window()), nullptr);
    // The first frame has nothing to build on, so all 96 x 64 = 6144 pixels are shown.
    backend->render();
    const uint64_t whole = 96u * 64u;
    EXPECT_EQ(backend->surfacePixelsShown(), whole);

    // Null until the case that adds the scaled art has run. The later cases use it through this
    // reference, so they must stay after that one.
    std::shared_ptr<gpu::Image> art;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"a GPU image moved", [&] { t.gem->setX(20); }},
        {"moved by a fraction", [&] { t.gem->setX(20.5); }},
        {"a translucent quad's alpha", [&] { t.bar->setAlpha(0.8); }},
        {"a quad put in front of the others", [&] { t.root->addChildAt(std::make_shared<gpu::Quad>(6, 6, 0xFF), 1); }},
        {"a clip moved",
         [&] {
             t.clipped->setClipRect({4, 2, 12, 8});
         }},
        {"a clipped child moved", [&] { t.inner->setX(-10); }},
        {"a GPU image hidden", [&] { t.gem->setVisible(false); }},
        {"a GPU child removed", [&] { t.root->removeChild(t.bar.get()); }},
        {"a countdown tick", [&] { t.countdown->setText("04:58"); }},
        {"a classic shape moved", [&] { t.shape->setX(30); }},
        {"scaled art added between pixels",
         [&] {
             // The texture becomes 20 x 12 pixels with its left edge at 30.5 and its top at 30.25,
             // so its border covers pixels partly. The redrawn rectangle has to reach outwards to
             // whole pixels or a seam would remain.
             art = std::make_shared<gpu::Image>(artTexture(false));
             art->setScaleX(2.5);
             art->setScaleY(1.5);
             art->setPosition(30.5, 30.25);
             t.root->addChild(art);
         }},
        {"scaled art moved by a fraction", [&] { art->setX(31.75); }},
        {"scaled art turned", [&] { art->setRotation(0.3); }},
        {"a quad added under everything while the last one moves",
         [&] {
             // Inserting at 0 moves the place of each other child by one, while the art really
             // moves. The redraw must still stay under half the window, although the backdrop
             // alone covers 90 x 60 = 5400 of its 6144 pixels, so a shifted index must not count
             // as a change.
             t.root->addChildAt(std::make_shared<gpu::Quad>(4, 4, 0x00FFFF), 0);
             art->setX(33);
         }},
        {"that quad removed while the last one moves again",
         [&] {
             t.root->removeChildAt(0);
             art->setX(30);
         }},
        {"a classic and a GPU change at once",
         [&] {
             t.shape->setX(2);
             t.gem->setVisible(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        t.layer.nextFrame();
        const uint64_t before = backend->surfacePixelsShown();
        backend->render();
        const uint64_t drawn = backend->surfacePixelsShown() - before;
        EXPECT_GT(drawn, 0u);
        // The upper limit, 3072 pixels, rules out a path that redraws everything and so matches
        // the full drawing trivially.
        EXPECT_LT(drawn, whole / 2);
        // Reads the window's surface itself, not a capture, since a capture draws and could hide
        // what the partial updates left behind. Errors would also add up here, because the same
        // window lives through all the cases.
        const auto shown = shownPixels(*backend);
        // A new window is opened for each case, so its picture owes nothing to earlier frames. It
        // shares the stage and sees the same state of both trees.
        auto fresh = hiddenSurfaceWindow(t.stage);
        ASSERT_TRUE(fresh->ok()) << fresh->error();
        auto full = fresh->capture();
        ASSERT_TRUE(full);
        ASSERT_EQ(shown.size(), full->argb.size());
        for (size_t i = 0; i < shown.size(); ++i)
            ASSERT_EQ(shown[i], full->argb[i]) << "at " << i % 96 << "," << i / 96;
    }
    const uint64_t before = backend->surfacePixelsShown();
    backend->render();
    EXPECT_EQ(backend->surfacePixelsShown(), before) << "a still frame";
}

// The two paths show the same picture, textures scaled and placed between
// pixels included (SDL's renderer rounds translucent blends and its linear
// filter its own way, which leaves them a few steps apart). Its software
// renderer places a copy on whole pixels, cutting off fractions of its place
// and size: the cases keep to whole sizes, and the fraction's case to a
// gentle texture, where the half pixel it moves costs a step or two.
TEST(SdlWindow, TheSurfaceAndTheRendererShowTheSamePicture) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    TwoTrees t;
    auto stepped = std::make_shared<gpu::Image>(artTexture(false));
    auto gentle = std::make_shared<gpu::Image>(artTexture(true));
    // Both pictures stay in the tree for all the cases; visibility picks the one that is drawn.
    t.root->addChild(stepped);
    t.root->addChild(gentle);
    struct Case {
        const char* what;
        std::shared_ptr<gpu::Image> art;
        double x, y, scaleX, scaleY;
        bool smoothing;
    };
    const std::vector<Case> cases = {
        {"no art drawn", nullptr, 0, 0, 1, 1, true},
        {"drawn 1:1", stepped, 40, 10, 1, 1, true},
        {"scaled up 4x", stepped, 40, 10, 4, 4, true},
        {"scaled by the step between art classes (1.5)", stepped, 40, 10, 1.5, 1.5, true},
        {"stretched wide", stepped, 8, 24, 10, 3, true},
        {"scaled down to half", stepped, 40, 10, 0.5, 0.5, true},
        {"scaled up 4x without smoothing", stepped, 40, 10, 4, 4, false},
        {"scaled up at a fraction", gentle, 40.5, 10.5, 4, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& art : {stepped, gentle}) {
            // The case without art holds a null pointer, which equals neither picture, so both are
            // hidden. The other settings go to the hidden one too, where they do not show.
            art->setVisible(art == c.art);
            art->setPosition(c.x, c.y);
            art->setScaleX(c.scaleX);
            art->setScaleY(c.scaleY);
            art->setSmoothing(c.smoothing);
        }
        t.layer.nextFrame();
        // Both windows are made after the tree has its final state, so each draws a whole first
        // frame by its own path.
        auto surface = hiddenSurfaceWindow(t.stage);
        auto renderer = qrxtest::hiddenWindow(t.stage);
        ASSERT_TRUE(surface->ok() && renderer->ok()) << surface->error() << renderer->error();
        auto a = surface->capture();
        auto b = renderer->capture();
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->argb.size(), b->argb.size());
        // Gives the largest difference among red, green and blue, leaving out alpha: 0x102030
        // against 0x122F30 differ by 2, 15 and 0, which gives 15.
        auto channelsApart = [](uint32_t x, uint32_t y) {
            int most = 0;
            for (int sh : {16, 8, 0})
                most =
                    std::max(most, std::abs(static_cast<int>((x >> sh) & 0xFF) - static_cast<int>((y >> sh) & 0xFF)));
            return most;
        };
        int worst = 0;
        size_t at = 0;
        // The comma joins both assignments into the one statement under the if. As the comparison
        // is strict, the first pixel with the largest difference is the one reported; for equal
        // pictures both values stay 0.
        for (size_t i = 0; i < a->argb.size(); ++i)
            if (const int d = channelsApart(a->argb[i], b->argb[i]); d > worst) worst = d, at = i;
        EXPECT_LE(worst, 3) << "at " << at % 96 << "," << at / 96 << std::hex << " " << a->argb[at] << " "
                            << b->argb[at];
    }
}
