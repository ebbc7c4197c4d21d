/*
 * Checks that the engine's default font mapper passes everything through unchanged. One shared
 * text format goes in and the same object with the same values must come back; size, name, bold
 * and embed are then queried singly.
 */
#include <gtest/gtest.h>

#include "Engine/GlobalEngine.h"
#include "Engine/Interfaces/IFontMapper.h"
#include "support/ProcessReset.h"

namespace {
class FontMapperTest : public ::testing::Test, protected qrxtest::ProcessReset {};
}  // namespace

TEST_F(FontMapperTest, TheEngineStartsWithTheIdentityMapper) {
    auto& mapper = engine::GlobalEngine::fontMapper;
    ASSERT_TRUE(mapper);
    auto format = std::make_shared<platform::TextFormat>(engine::FontNames::UNSTYLED_UI_FONT, 14, 0xFFFFFF, true);
    // Copied by value, because mapped and format are one object and comparing those two would hide
    // a change made in place.
    const platform::TextFormat before = *format;
    auto mapped = mapper->mapTextFormat("GameSprite", format);
    EXPECT_EQ(mapped, format);  // the very object
    EXPECT_EQ(mapped->font, before.font);
    EXPECT_EQ(mapped->size, before.size);
    EXPECT_EQ(mapped->color, before.color);
    EXPECT_EQ(mapped->bold, before.bold);
    EXPECT_EQ(mapper->mapFontSize("Anyone", "AnyFont", 23), 23);
    EXPECT_EQ(mapper->mapFontName("GameSprite", "UnstyledUIFont"), "UnstyledUIFont");
    EXPECT_FALSE(mapper->mapFontBold("GameSprite", "UnstyledUIFont", 12, false));
    EXPECT_TRUE(mapper->mapFontEmbed("GameSprite", "UnstyledUIFont", true));
    EXPECT_TRUE(mapper->getFontsToRegister().empty());
}
