#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/Result.h"

namespace platform {
class Stage;
}

namespace qrx {

class Game;
class Game_mobile;
class GameBoard;
class UnattendedRun;
class Quarrix_Android;

/// Starts the phone build the way the device does: the package as the
/// application's files, the device facts of the stage, the entry class
/// `Game_mobile` making the Android root, and, for unattended runs, the presses
/// of Play that start the rounds. The executable and the tests use it alike.
class AppLauncher {
public:
    /// The phone build, or the browser edition on a simulated host page.
    enum class Edition { Phone, Web };
    /// The edition's option name ("phone", "web"); none for another text.
    static std::optional<Edition> editionNamed(const std::string& name);

    struct Options {
        Edition edition = Edition::Phone;
        /// The browser edition's host page settings (a JSON file); empty:
        /// QRX_HOST_PAGE_SETTINGS, else the page's built-in seed.
        std::string hostPageSettings;
        /// In a window the page draws its dialogs and waits for a press
        /// (unless its settings say otherwise); headless it answers by them.
        bool pageDialogsInWindow = false;
        /// The application package: "assets/" (content) and "Android/assets/"
        /// (art, fonts, sounds) below it.
        std::string packageDir;
        /// A shipped locale ("ja_JP") the device language is set from; none:
        /// the device language stays as it is.
        std::optional<std::string> locale;
        /// Rounds to play (0: no limit).
        int rounds = 0;
        /// Whether the run presses the screens' Play itself (unattended runs);
        /// off, a player does.
        bool autoplay = true;
        /// The longest start-up's writes are held when no board is drawn
        /// (see holdingWrites).
        std::chrono::milliseconds maxWriteHold{1000};
    };

    static platform::Result<std::unique_ptr<AppLauncher>> start(const std::shared_ptr<platform::Stage>& stage,
                                                                const Options& options);
    ~AppLauncher();

    /// The device language code a shipped locale comes from ("ja_JP" -> "ja",
    /// "zh_TW" -> "zh-TW", "nb_NO" -> "no"); none for a locale not shipped.
    static std::optional<std::string> deviceLanguageOf(const std::string& locale);
    /// The device language of a POSIX locale text ("ja_JP.UTF-8"): its
    /// shipped locale's code, else its language part, else "en".
    static std::string deviceLanguageOfEnvironment(const char* lang);
    /// The package found beside a binary in the build tree, or "".
    static std::string findPackageNear(const std::string& binaryPath);

    /// Start-up's writes are held from start() until the frame after the
    /// first one that draws the board (or maxWriteHold after start,
    /// whichever comes first), then written together: the syncs come after the board is
    /// shown. A launcher gone before that writes them as it goes.
    bool holdingWrites() const { return m_holding; }

    /// The home page is up for the player (either edition).
    bool homeShown() const;
    /// A round's board is on the screen: its scene built and shown, the
    /// round started and its gems in (not the scene's dirt alone).
    bool boardShown() const;

    GameBoard* scene() const;
    Quarrix_Android* root() const;
    /// The browser edition's root (`Game`, the entry class there); null on a phone.
    Game* webRoot() const { return m_web.get(); }
    Edition edition() const { return m_edition; }
    const UnattendedRun& rounds() const { return *m_rounds; }
    UnattendedRun& rounds() { return *m_rounds; }

private:
    AppLauncher() = default;
    void onFrame();
    void commitWrites();
    std::shared_ptr<platform::Stage> m_stage;
    bool m_holding = false;
    bool m_boardSeen = false;
    std::chrono::steady_clock::time_point m_holdUntil;
    platform::ScopedConnection m_frame;
    std::shared_ptr<Game_mobile> m_entry;
    std::shared_ptr<Game> m_web;
    Edition m_edition = Edition::Phone;
    static platform::Status startWeb(AppLauncher& app, const Options& options);
    std::unique_ptr<UnattendedRun> m_rounds;
};

}  // namespace qrx
