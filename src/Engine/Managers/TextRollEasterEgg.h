#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Managers/IEasterEgg.h"

namespace platform {
class TextField;
class URLLoader;
}  // namespace platform

namespace engine {

/// Scrolls a text file of the app server through a dark box in the middle
/// of the stage. The file is shown as plain text, never as markup.
class TextRollEasterEgg : public IEasterEgg {
public:
    static constexpr int TEXT_WIDTH = 500;
    static constexpr int TEXT_HEIGHT = 340;
    static constexpr int LINE_HEIGHT = 24;
    static constexpr const char* FILE_NAME = "credits.txt";

    const std::string& code() const override { return m_code; }
    void execute() override;

    /// The roll file's address on the app server, or empty when the server
    /// is not reached over https (plain http only to a loopback host).
    static std::string rollUrl();
    /// The roll's text, 500 px wide, 24 px a line.
    static std::shared_ptr<platform::TextField> rollField(const std::string& text);
    /// Builds and shows the roll for a loaded text (public for tests).
    static void showRoll(const std::string& text);

private:
    std::string m_code = "plumtan";
    std::vector<std::shared_ptr<platform::URLLoader>> m_loads;
};

}  // namespace engine
