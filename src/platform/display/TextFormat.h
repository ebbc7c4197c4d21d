#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

namespace TextFormatAlign {
constexpr const char* LEFT = "left";
constexpr const char* CENTER = "center";
constexpr const char* RIGHT = "right";
constexpr const char* JUSTIFY = "justify";
}  // namespace TextFormatAlign

/// Character and paragraph formatting. Unset fields (nullopt) leave the
/// current value alone when the format is applied, as in the runtime.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> align;
    std::optional<double> leading;
    std::optional<double> letterSpacing;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<bool> kerning;

    TextFormat() = default;
    TextFormat(std::optional<std::string> font_, std::optional<double> size_ = std::nullopt,
               std::optional<uint32_t> color_ = std::nullopt, std::optional<bool> bold_ = std::nullopt,
               std::optional<bool> italic_ = std::nullopt, std::optional<bool> underline_ = std::nullopt,
               std::optional<std::string> align_ = std::nullopt)
        : font(std::move(font_)),
          size(size_),
          color(color_),
          bold(bold_),
          italic(italic_),
          underline(underline_),
          align(std::move(align_)) {}

    /// Copies every field `o` sets.
    void merge(const TextFormat& o);
    /// Keeps only the fields equal in both (getTextFormat over a range).
    void intersect(const TextFormat& o);
    bool operator==(const TextFormat& o) const = default;
    /// The runtime's defaults: Times New Roman 12, black, left.
    static TextFormat defaults();
};

}  // namespace platform
