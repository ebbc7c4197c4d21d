/*
 * Exercises the URL cache against a local server: how requests for one URL share a load, how
 * failures are retried and reported, and how one package yields different kinds of content. The
 * fixture's request builder records each handout in arrival order and by tag, so tests can check
 * both sequence and content. The first request for a URL creates its entry and fixes the type;
 * requests made while it loads wait, and later ones are answered inside getContent. Checks placed
 * straight after a call without pumping therefore prove a synchronous answer. A last test covers
 * the colour matrix by itself.
 */
#include "Engine/Utilities/ContentLoading/UrlCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../Assets/AssetTestSupport.h"
#include "Engine/Config.h"
#include "Engine/Constants.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Utilities/ContentLoading/BaseContentHandler.h"
#include "Engine/Utilities/ContentLoading/ColorMatrix.h"
#include "Engine/Utilities/ContentLoading/UrlContent.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "support/LoopbackServer.h"

using engine::Constants;
using engine::ContentHandout;
using engine::ContentRequest;
using engine::UrlCache;
using engine::UrlContent;

namespace {

class UrlCacheTest : public ::testing::Test, public assettest::AssetFixture {
protected:
    void SetUp() override {
        engine::Config::verboseLogging = true;
        engine::Config::TRACE_DEFAULT_LEVEL = 3;  // every level, so error lines reach the reporter
        engine::GlobalEngine::setDebugOutput([this](const std::string& l) { lines.push_back(l); });
    }
    // The sink captures this fixture, so it has to be removed before the fixture goes away; a
    // later log line would otherwise write into a destroyed vector.
    void TearDown() override { engine::GlobalEngine::setDebugOutput(nullptr); }
    UrlCache& cache() { return UrlCache::getInstance(); }
    // Builds a request whose success callback records the handout three ways. The tag is captured
    // by value because the callback can run long after this call returns. failCallback and
    // className stay unset, and tests fill them in where they matter.
    ContentRequest request(const std::string& path, const std::string& type, const std::string& tag) {
        ContentRequest r;
        r.url = server.url(path);
        r.type = type;
        r.successCallback = [this, tag](const ContentHandout& h) {
            log.push_back(tag);
            got.push_back(h);
            byTag[tag] = h;
        };
        return r;
    }
    // Searches the collected error reports for a part of a message, so tests needn't repeat the
    // whole text.
    bool reported(const std::string& part) const {
        for (auto& r : errors())
            if (r.message.find(part) != std::string::npos) return true;
        return false;
    }
    /// A package with the bitmap "gemPixels" and the symbol "GemClip".
    static std::string package() {
        platform::ArtPackage p;
        platform::BitmapData px(2, 1, true, 0xFF808080);
        // The second pixel has three different channel values, so swapped channels or a wrong
        // column would show.
        px.setPixel32(1, 0, 0xFF204060);
        p.bitmaps["gemPixels"] = px.encodePNG();
        platform::ArtPackage::Symbol s;
        s.name = "GemClip";
        s.kind = "movieclip";
        // Gives the clip a single frame with nothing on it.
        s.frames.emplace_back();
        p.symbols.push_back(s);
        auto bytes = p.write();
        // Copied by range, because package bytes can contain zeros that would end a C string
        // early.
        return std::string(bytes.begin(), bytes.end());
    }
    qrxtest::LoopbackServer server;
    std::vector<std::string> log;
    std::vector<ContentHandout> got;
    std::vector<std::string> lines;
    std::map<std::string, ContentHandout> byTag;
};

TEST_F(UrlCacheTest, OneLoadPerUrlAnsweredInOrderAndAtOnceWhenPresent) {
    server.reply("GET", "/a.bin", 200, "bytes!");
    cache().getContent(request("/a.bin", Constants::CONTENT_BYTE_ARRAY, "first"));
    // Arrives while the first load is still running, so it joins that entry's waiting list instead
    // of fetching again.
    cache().getContent(request("/a.bin", Constants::CONTENT_BYTE_ARRAY, "second"));
    ASSERT_TRUE(pumpUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(server.requestCount(), 1u);
    auto e = cache().entry(server.url("/a.bin"));
    EXPECT_EQ(e->state(), UrlContent::State::LOADED);
    // Each request takes one reference, the ones that had to wait included.
    EXPECT_EQ(e->refCount(), 2);
    ASSERT_TRUE(got[0].bytes);
    EXPECT_EQ(std::string(got[0].bytes->begin(), got[0].bytes->end()), "bytes!");

    // Present: answered before getContent returns; another type gets the entry's own handout.
    cache().getContent(request("/a.bin", Constants::CONTENT_BITMAP, "third"));
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(got[2].bytes);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("UrlCache: **WARNING** Request loadClass didn't match") != std::string::npos;
    }));
    EXPECT_EQ(e->refCount(), 3);
    cache().dereferenceUrl(server.url("/a.bin"));
    // Dereferencing a URL without an entry has to be harmless: the count drops from 3 to 2 through
    // the call above alone.
    cache().dereferenceUrl("never-requested");
    EXPECT_EQ(e->refCount(), 2);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(UrlCacheTest, RetriedOnceThenEveryFailCallbackOnceAndLaterRequestsFailAtOnce) {
    server.reply("GET", "/missing.bin", 404, "no");
    int fails = 0;
    auto withFail = request("/missing.bin", Constants::CONTENT_BYTE_ARRAY, "a");
    withFail.failCallback = [&](platform::Event&) { ++fails; };
    cache().getContent(withFail);
    // Has no failCallback, so the failure has to pass over it without calling an empty function.
    // Its success callback mustn't run either, which the empty log shows.
    cache().getContent(request("/missing.bin", Constants::CONTENT_BYTE_ARRAY, "silent"));
    auto e = cache().entry(server.url("/missing.bin"));
    ASSERT_TRUE(pumpUntil([&] { return e->state() == UrlContent::State::ERROR; }));
    pumpFor(3);
    // One failure for the first attempt and one for the single retry; the callback still runs just
    // once, after the second.
    EXPECT_EQ(e->failCount(), 2);
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(log.empty());
    // The number of fetches is kept for comparison rather than pinned, as the check below asks for
    // at least two.
    const size_t loads = server.requestCount();
    EXPECT_GE(loads, 2u);
    // After the second failure nothing waits; a new request is told at once.
    cache().getContent(withFail);
    // Nothing was pumped since the call, so the second count comes from within getContent itself.
    EXPECT_EQ(fails, 2);
    pumpFor(3);
    EXPECT_EQ(server.requestCount(), loads);
}

TEST_F(UrlCacheTest, MalformedRequestsAndUnknownTypesAreLogged) {
    auto noCallback = request("/x.bin", Constants::CONTENT_BYTE_ARRAY, "x");
    noCallback.successCallback = nullptr;
    cache().getContent(noCallback);
    // A rejected request leaves no entry behind, whereas the unknown type below does get one.
    EXPECT_FALSE(cache().entry(server.url("/x.bin")));
    EXPECT_TRUE(
        reported("request is missing url, type or callback.  url: " + server.url("/x.bin") + " and type ByteArray"));
    cache().getContent(request("/y.bin", "Hologram", "y"));
    // No handler starts a load for this type, so the entry stays in LOADING and nothing reaches
    // the server.
    EXPECT_EQ(cache().entry(server.url("/y.bin"))->state(), UrlContent::State::LOADING);
    EXPECT_TRUE(reported("Unknown content type in startLoad: Hologram"));
    EXPECT_FALSE(engine::BaseContentHandler::getInstance().hasLoadClass("Hologram"));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(UrlCacheTest, PackageMembersByType) {
    server.reply("GET", "/gems.fqx", 200, package());
    const std::string url = "/gems.fqx";
    auto embedded = request(url, Constants::CONTENT_EMBEDDED_BITMAP, "bitmap");
    embedded.className = "gemPixels";
    cache().getContent(embedded);
    ASSERT_TRUE(pumpUntil([&] { return log.size() == 1; }));
    ASSERT_TRUE(got[0].bitmapData);
    EXPECT_EQ(got[0].bitmapData->getPixel32(1, 0), 0xFF204060u);

    // The entry's type decides: every later request of this URL is an embedded-bitmap one.
    auto noClass = request(url, Constants::CONTENT_EMBEDDED_BITMAP, "invalid");
    cache().getContent(noClass);
    // The success callback still runs for a bad class name, but with an empty handout that tests
    // false. Callers have to check the handout itself.
    EXPECT_FALSE(got[1]);
    EXPECT_TRUE(reported("Content class request invalid "));
    auto ghost = request(url, Constants::CONTENT_EMBEDDED_BITMAP, "ghost");
    ghost.className = "Ghost";
    cache().getContent(ghost);
    EXPECT_FALSE(got[2]);
    EXPECT_TRUE(reported("Ghost"));

    // The other types, each on its own URL of the same package.
    server.reply("GET", "/clips.fqx", 200, package());
    server.reply("GET", "/classes.fqx", 200, package());
    server.reply("GET", "/compiled.fqx", 200, package());
    auto clip = request("/clips.fqx", Constants::CONTENT_EMBEDDED_MOVIE_CLIP, "clip");
    clip.className = "GemClip";
    auto cls = request("/classes.fqx", Constants::CONTENT_EMBEDDED_CLASS, "class");
    cls.className = "GemClip";
    auto compiled = request("/compiled.fqx", Constants::CONTENT_COMPILED_BITMAP, "compiled");
    compiled.className = "gemPixels";
    // One value is a number and the other a text, so both forms have to be accepted.
    compiled.appData = {{"saturation", 0}, {"value", "0.1"}};
    for (auto* r : {&clip, &cls, &compiled}) cache().getContent(*r);
    // Three answers came from the first URL and three more are due. Their order isn't fixed, so
    // the results are looked up by tag.
    ASSERT_TRUE(pumpUntil([&] { return log.size() == 6; }));
    EXPECT_TRUE(byTag["clip"].display);
    ASSERT_TRUE(byTag["class"].classFactory);
    auto a = byTag["class"].classFactory(), b = byTag["class"].classFactory();
    // The handout carries a factory, and each call has to make a new instance.
    EXPECT_TRUE(a && b && a != b);
    auto bmp = std::dynamic_pointer_cast<platform::Bitmap>(byTag["compiled"].display);
    // In hex the step is 0x1A: 0x20, 0x40, 0x60 become 0x3A, 0x5A, 0x7A. Had saturation 0 been
    // applied, the three channels would be equal.
    ASSERT_TRUE(bmp);
    // Saturation 0 counts as absent; brightness 0.1 adds 26 (25.5 rounded) to each channel.
    EXPECT_EQ(bmp->bitmapData()->getPixel32(1, 0), 0xFF3A5A7Au);
}

TEST(ColorMatrixTest, SaturationHueAndBrightness) {
    platform::BitmapData src(1, 1, true, 0xC0FF0000);
    platform::BitmapData dst(1, 1, true, 0);
    engine::ColorMatrix grey;
    grey.adjustSaturation(0);
    grey.apply(src, dst);
    const uint32_t g = dst.getPixel32(0, 0);
    EXPECT_EQ(g >> 24, 0xC0u);            // alpha kept
    // Compares the channels with each other, so the test doesn't depend on the exact grey weights.
    EXPECT_EQ(g >> 16 & 0xFF, g & 0xFF);  // grey
    EXPECT_EQ(g >> 8 & 0xFF, g & 0xFF);
    engine::ColorMatrix hue;
    hue.adjustHue(360);
    hue.apply(src, dst);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xC0FF0000u);  // a full turn changes nothing
    engine::ColorMatrix dark;
    // Brightness -1 takes a full 255 off each colour: red falls to 0, green and blue are held at
    // 0, and alpha is untouched.
    dark.adjustBrightness(-1);
    dark.apply(src, dst);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xC0000000u);
}

}  // namespace
