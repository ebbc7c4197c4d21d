#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Singleton.h"
#include "platform/gpu/RenderSink.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/Texture.h"
#include "support/ProcessReset.h"

using namespace platform::gpu;

namespace {

// One glyph "1", `width` pixels wide, in a face called `face`.
std::shared_ptr<BitmapFont> oneGlyphFont(const std::string& face, int width) {
    const std::string xml = "<font><info face=\"" + face + "\" size=\"10\"/><common lineHeight=\"12\" base=\"9\"/>" +
                            "<chars count=\"1\"><char id=\"49\" x=\"0\" y=\"0\" width=\"" + std::to_string(width) +
                            "\" height=\"10\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" + std::to_string(width) +
                            "\"/></chars></font>";
    auto f = BitmapFont::create(Texture::fromColor(20, 10, 0xFFFFFFFF), xml);
    EXPECT_TRUE(f);
    return *f;
}

// A field keeps the font it found between draws: a font registered again
// under its name, another font name, and a process reset all show in the
// next draw.
TEST(GpuTextFont, NextDrawFollowsTheRegistryAndTheFontName) {
    qrxtest::ProcessReset reset;
    TextField field(40, 12, "1", "keptFace");
    field.setHAlign("left");
    field.setVAlign("top");
    auto width = [&field]() -> float {
        RecordingSink sink;
        Painter p(sink);
        field.render(p);
        return sink.quads.empty() ? -1 : sink.quads[0].v[1].x - sink.quads[0].v[0].x;
    };
    EXPECT_EQ(width(), -1);
    TextField::registerBitmapFont(oneGlyphFont("keptFace", 4));
    EXPECT_EQ(width(), 4);
    EXPECT_EQ(width(), 4);
    TextField::registerBitmapFont(oneGlyphFont("keptFace", 6));
    EXPECT_EQ(width(), 6);
    TextField::registerBitmapFont(oneGlyphFont("otherFace", 9));
    field.setFontName("otherFace");
    EXPECT_EQ(width(), 9);
    EXPECT_EQ(field.textBounds().width, 9);
    platform::ProcessState::resetAll();
    EXPECT_EQ(width(), -1);
}

}  // namespace
