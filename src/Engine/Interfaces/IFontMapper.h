#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextFormat.h"

namespace engine {

/// Logical font names of texts made by code; a mapper turns them into real fonts.
struct FontNames {
    static constexpr const char* STYLED_UI_FONT = "StyledUIFont";
    static constexpr const char* STYLED_HEADING_FONT = "StyledHeadingFont";
    static constexpr const char* STYLED_TITLE_FONT = "StyledTitleFont";
    static constexpr const char* UNSTYLED_UI_FONT = "UnstyledUIFont";
    static constexpr const char* UNSTYLED_HEADING_FONT = "UnstyledHeadingFont";
    static constexpr const char* UNSTYLED_TITLE_FONT = "UnstyledTitleFont";
    static constexpr const char* SMALL_UI_FONT = "SmallUIFont";
};

/// Maps the fonts of texts the engine creates itself, by the name of the
/// requesting feature ("GameSprite", ...): the one seam where a language
/// could change font, size, embedding and boldness.
class IFontMapper {
public:
    virtual ~IFontMapper() = default;
    virtual void setLanguageCode(const std::string& code) = 0;
    /// Fonts for the engine to register.
    virtual std::vector<std::string> getFontsToRegister() = 0;
    virtual std::string mapFontName(const std::string& requester, const std::string& fontName) = 0;
    virtual int mapFontSize(const std::string& requester, const std::string& fontName, int size) = 0;
    virtual bool mapFontEmbed(const std::string& requester, const std::string& fontName, bool embedded) = 0;
    virtual bool mapFontBold(const std::string& requester, const std::string& fontName, int size, bool bold) = 0;
    /// The format to use; may be the very object given.
    virtual std::shared_ptr<platform::TextFormat> mapTextFormat(const std::string& requester,
                                                                std::shared_ptr<platform::TextFormat> format) = 0;
};

/// The identity mapper: every value passes through unchanged, the format
/// object itself included (a caller that changes the result changes its own).
class DefaultFontMapper : public IFontMapper {
public:
    void setLanguageCode(const std::string&) override {}
    std::vector<std::string> getFontsToRegister() override { return {}; }
    std::string mapFontName(const std::string&, const std::string& fontName) override { return fontName; }
    int mapFontSize(const std::string&, const std::string&, int size) override { return size; }
    bool mapFontEmbed(const std::string&, const std::string&, bool embedded) override { return embedded; }
    bool mapFontBold(const std::string&, const std::string&, int, bool bold) override { return bold; }
    std::shared_ptr<platform::TextFormat> mapTextFormat(const std::string&,
                                                        std::shared_ptr<platform::TextFormat> format) override {
        return format;
    }
};

}  // namespace engine
