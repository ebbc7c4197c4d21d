#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Guide/GuideConstants.h"
#include "platform/display/Point.h"
#include "pugixml.hpp"

namespace platform {
class DisplayObjectContainer;
}

namespace norvo2 {
class QBaseDialog;
}

namespace qrx {

class GuideActionReader;
class GuideArrow;
class GuideCallbackHelper;
class GuideEventListener;
class GuideMask;
class GuideSequence;
class Tile;

/// The tutorial director: turns trigger names into running sequences of the
/// script, advances them once per frame with the real seconds that passed,
/// holds the named script functions and predicates, and owns the aids the
/// actions put up (tracked dialogs, arrows, the one mask) so that they can
/// be removed together. One per process, reached as `Global::guide`.
class Guide {
public:
    /// The script's view of one action: its parameter elements.
    using Elements = std::vector<pugi::xml_node>;
    /// A script function or predicate; functions that answer nothing answer false.
    using Callback = std::function<bool(const Elements*)>;

    /// Builds the director with the base helper and reader over the browser's script ("WebGuide").
    Guide();
    virtual ~Guide();
    Guide(const Guide&) = delete;
    Guide& operator=(const Guide&) = delete;

    void notify(const std::string& trigger);
    void update();
    /// Clears every sequence's running action, then removes the mask, the arrows and the dialogs.
    void cleanup();
    /// The end of a round: cleanup, then removeDialogs.
    void cleanUp();

    void registerSequence(const std::shared_ptr<GuideSequence>& sequence);
    void registerTrigger(const std::string& trigger, const std::shared_ptr<GuideSequence>& sequence);
    void registerCallback(const std::string& name, Callback fn);
    void registerPreCallback(const std::string& name, Callback fn);
    Callback verifyCallback(const std::string& name) const;
    Callback verifyPreCallback(const std::string& name) const;
    bool isSequenceActive(const std::string& name) const;
    std::shared_ptr<GuideSequence> sequence(const std::string& name) const;

    void trackDialog(const std::shared_ptr<norvo2::QBaseDialog>& dialog);
    void removeOneDialog(const norvo2::QBaseDialog* dialog);
    void trackArrow(const std::shared_ptr<GuideArrow>& arrow);
    void removeDialogs();
    void removeArrows();
    void removeClickHint();
    void removeArrowMaskOnDirt();
    void removeMask();
    /// The old name of removeMask (the tile tip's).
    void removeSpotLight() { removeMask(); }

    void displaySpotLight(platform::DisplayObjectContainer* parent, const std::vector<platform::Point>& centers,
                          const std::vector<platform::Point>& sizes, int style, int mode, double alpha = 0,
                          bool outline = false);
    void displaySpotLightOnTiles(const std::vector<std::shared_ptr<Tile>>& tiles, int style, int mode, double alpha = 0,
                                 bool outline = false);

    const std::shared_ptr<GuideMask>& mask() const { return m_mask; }
    GuideEventListener& eventListener() { return *m_eventListener; }
    const std::vector<std::shared_ptr<norvo2::QBaseDialog>>& dialogs() const { return m_dialogs; }
    const std::vector<std::shared_ptr<GuideArrow>>& arrows() const { return m_arrows; }
    GuideCallbackHelper* callbacks() const { return m_callbacks.get(); }
    /// Whether the tutorial opens the tutorial round to taps itself (a
    /// script is loaded); the HUD then leaves the board untappable.
    bool opensTutorialRound() const { return !m_sequences.empty(); }

    /// The director over a given script section (tests and fixtures); the
    /// phone variant with phone=true.
    static std::shared_ptr<Guide> withScript(pugi::xml_node section, bool phone = true);

protected:
    struct Deferred {};
    explicit Guide(Deferred);
    /// Helper registers its names, reader reads the script, then the event listener.
    void init(std::unique_ptr<GuideCallbackHelper> helper, std::unique_ptr<GuideActionReader> reader,
              pugi::xml_node section);

private:
    std::unique_ptr<GuideCallbackHelper> m_callbacks;
    std::unique_ptr<GuideActionReader> m_reader;
    std::unique_ptr<GuideEventListener> m_eventListener;
    std::map<std::string, std::vector<std::shared_ptr<GuideSequence>>> m_triggers;
    std::map<std::string, std::shared_ptr<GuideSequence>> m_sequences;
    std::map<std::string, Callback> m_callbackMap, m_preCallbacks;
    std::shared_ptr<GuideMask> m_mask;
    int64_t m_lastUpdate = 0;
    bool m_started = false;
    std::vector<std::shared_ptr<norvo2::QBaseDialog>> m_dialogs;
    std::vector<std::shared_ptr<GuideArrow>> m_arrows;
};

/// The phone director: the phone helper and reader, and the phone section
/// of the scripted first rounds (never saved: every process starts over).
class Guide_iOS_iPhone : public Guide {
public:
    static constexpr int SECTION_FIRST = 1;
    static constexpr int SECTION_SECOND = 2;
    static constexpr int SECTION_OVER = 999;
    static inline int curSection = SECTION_OVER;

    Guide_iOS_iPhone();
    explicit Guide_iOS_iPhone(pugi::xml_node section);
};

}  // namespace qrx
