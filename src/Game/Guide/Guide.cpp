/*
 * Directs the scripted tutorial: it owns the sequences, starts them when a trigger is notified,
 * advances them by elapsed time, and tracks the dialogs, arrows and spotlight they put on screen.
 * init() fixes the order of setup, with callbacks registered before the script is parsed. After
 * that notify() and update() drive the sequences, and cleanup() stops them before it clears the
 * screen. The phone director differs in its helper, reader and script, and shares the rest.
 */
#include "Game/Guide/Guide.h"

#include <cmath>

#include "Engine/Managers/ErrorManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Guide/GuideActionReader.h"
#include "Game/Guide/GuideArrow.h"
#include "Game/Guide/GuideCallbackHelper_iOS_iPhone.h"
#include "Game/Guide/GuideEventListener.h"
#include "Game/Guide/GuideMask.h"
#include "Game/Guide/GuideSequence.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
// curSection is static and outlives a single director, so it needs a reset of its own.
const platform::ProcessResetHook s_reset{[] { Guide_iOS_iPhone::curSection = Guide_iOS_iPhone::SECTION_OVER; }};

/// The centre of a tile's cell, in stage coordinates.
platform::Point cellCentre(const Tile& t) {
    // With a tile size of 40, column 2 and row 1 give (100, 60) inside the container, which the
    // parent then maps to the stage. A tile without a parent keeps the unmapped values.
    const double T = GameBoard::TileSize;
    double x = t.col() * T + T / 2, y = t.row() * T + T / 2;
    if (t.parent()) t.parent()->localToGlobal(x, y, x, y);
    return {x, y};
}
}  // namespace

Guide::Guide() {
    // The base director is the browser's (the phone makes Guide_iOS_iPhone): its own script.
    init(std::make_unique<GuideCallbackHelper>(), std::make_unique<GuideActionReader>(this),
         GameConfig::getWebGuideConfig());
}

// Leaves the director without callbacks, reader or script. Whoever uses this constructor has to
// call init() before the director can do anything.
Guide::Guide(Deferred) {}

Guide::~Guide() {
    // Sequences hold actions that point back here; let them go first.
    for (auto& [name, s] : m_sequences) s->cleanup();
}

void Guide::init(std::unique_ptr<GuideCallbackHelper> helper, std::unique_ptr<GuideActionReader> reader,
                 pugi::xml_node section) {
    // The reader resolves callback names while it parses: callbacks first.
    m_callbacks = std::move(helper);
    m_callbacks->registerHandlers(*this);
    m_reader = std::move(reader);
    m_reader->readActions(section);
    m_eventListener = std::make_unique<GuideEventListener>();
}

// The default constructor would load the browser's configured script, so the browser case takes
// the deferred one and hands `section` to init() itself.
std::shared_ptr<Guide> Guide::withScript(pugi::xml_node section, bool phone) {
    if (phone) return std::make_shared<Guide_iOS_iPhone>(section);
    auto g = std::shared_ptr<Guide>(new Guide(Deferred{}));
    g->init(std::make_unique<GuideCallbackHelper>(), std::make_unique<GuideActionReader>(g.get()), section);
    return g;
}

void Guide::notify(const std::string& trigger) {
    if (trigger.empty()) return;
    auto it = m_triggers.find(trigger);
    if (it == m_triggers.end()) return;
    // A started sequence may notify in turn: walk a copy.
    const auto list = it->second;
    for (const auto& s : list) s->start();
}

void Guide::update() {
    const int64_t now = platform::getTimer();
    // The first call only sets the clock, so time that passed before it is not played as one large
    // step. After that, calls at 1000 and 1016 ms advance the sequences by 0.016 seconds.
    if (!m_started) {
        m_started = true;
        m_lastUpdate = now;
        return;
    }
    const double seconds = static_cast<double>(now - m_lastUpdate) / 1000.0;
    m_lastUpdate = now;
    for (auto& [name, s] : m_sequences) s->update(seconds);
}

// Sequences are cleaned up but stay registered under their names and triggers.
void Guide::cleanup() {
    for (auto& [name, s] : m_sequences) s->cleanup();
    removeMask();
    removeArrows();
    removeDialogs();
}

void Guide::cleanUp() {
    cleanup();
    removeDialogs();
}

void Guide::registerSequence(const std::shared_ptr<GuideSequence>& sequence) {
    // The first sequence of a name wins. A later one is dropped whole, so its trigger is not
    // registered either.
    if (!sequence || m_sequences.count(sequence->name())) return;
    m_sequences[sequence->name()] = sequence;
    registerTrigger(sequence->trigger(), sequence);
}

void Guide::registerTrigger(const std::string& trigger, const std::shared_ptr<GuideSequence>& sequence) {
    if (trigger.empty() || !sequence) return;
    // Several sequences may share a trigger, and notify() starts them in the order they were
    // added. Nothing filters duplicates here: a sequence added twice under one trigger is started
    // twice.
    m_triggers[trigger].push_back(sequence);
}

void Guide::registerCallback(const std::string& name, Callback fn) {
    // The first callback registered under a name stays; later ones are ignored, not swapped in.
    if (name.empty() || !fn || m_callbackMap.count(name)) return;
    m_callbackMap[name] = std::move(fn);
}

void Guide::registerPreCallback(const std::string& name, Callback fn) {
    if (name.empty() || !fn || m_preCallbacks.count(name)) return;
    m_preCallbacks[name] = std::move(fn);
}

// An unknown name gives an empty callback, so the result has to be tested before it is called.
Guide::Callback Guide::verifyCallback(const std::string& name) const {
    auto it = m_callbackMap.find(name);
    return it == m_callbackMap.end() ? Callback{} : it->second;
}

Guide::Callback Guide::verifyPreCallback(const std::string& name) const {
    auto it = m_preCallbacks.find(name);
    return it == m_preCallbacks.end() ? Callback{} : it->second;
}

bool Guide::isSequenceActive(const std::string& name) const {
    auto it = m_sequences.find(name);
    return it != m_sequences.end() && it->second->isActive();
}

std::shared_ptr<GuideSequence> Guide::sequence(const std::string& name) const {
    auto it = m_sequences.find(name);
    return it == m_sequences.end() ? nullptr : it->second;
}

void Guide::trackDialog(const std::shared_ptr<norvo2::QBaseDialog>& dialog) { m_dialogs.push_back(dialog); }

// Drops the director's reference without closing the dialog, which suits a dialog that is already
// closing. The loop has to end after erase(), since that invalidates the iterator.
void Guide::removeOneDialog(const norvo2::QBaseDialog* dialog) {
    for (auto it = m_dialogs.begin(); it != m_dialogs.end(); ++it)
        if (it->get() == dialog) {
            m_dialogs.erase(it);
            return;
        }
}

void Guide::trackArrow(const std::shared_ptr<GuideArrow>& arrow) { m_arrows.push_back(arrow); }

void Guide::removeDialogs() {
    // A close handler may untrack its dialog meanwhile: close the ones tracked now.
    const auto list = m_dialogs;
    for (const auto& d : list)
        if (d) d->close();
    m_dialogs.clear();
}

void Guide::removeArrows() {
    const auto list = m_arrows;
    // The list is emptied before the arrows are released, so code that runs during a release finds
    // none of them still tracked.
    m_arrows.clear();
    for (const auto& a : list)
        if (a) a->release();
}

void Guide::removeClickHint() { FTUEUtil::hideClickHints(); }

// Releases the arrows whose cell no longer holds dirt. Arrows that point outside the board are
// kept, since no cell can decide about them.
void Guide::removeArrowMaskOnDirt() {
    const double T = GameBoard::TileSize;
    // The tile container: the parent of any tile on the board.
    const BoardNode* container = nullptr;
    for (const auto& t : GemBoxModel::tiles())
        if (t && t->parent()) {
            container = t->parent();
            break;
        }
    for (auto it = m_arrows.begin(); it != m_arrows.end();) {
        const auto p = (*it)->getPosition();
        double lx = p.x, ly = p.y;
        if (container) container->globalToLocal(p.x, p.y, lx, ly);
        // floor() matters left of and above the board: with a tile size of 40, a position of -5
        // gives -0.125, which a plain cast would turn into column 0 but floor() turns into -1,
        // outside the board.
        const int col = static_cast<int>(std::floor(lx / T)), row = static_cast<int>(std::floor(ly / T));
        if (col < 0 || col >= GemBoxModel::COLS || row < 0 || row >= GemBoxModel::ROWS) {
            ++it;
            continue;
        }
        const Tile* t = GemBoxModel::getTile(col, row);
        if (!t || !t->isDirt()) {
            (*it)->release();
            // erase() returns the next arrow, so the iterator advances only in the branches that
            // keep one.
            it = m_arrows.erase(it);
        } else {
            ++it;
        }
    }
}

void Guide::removeMask() {
    if (m_mask) {
        m_mask->removeMask();
        m_mask.reset();
    }
    // The position limits are cleared even when no mask is up, so they cannot outlast the
    // spotlight.
    GemBoxModel::restrictPos.clear();
}

void Guide::displaySpotLight(platform::DisplayObjectContainer* parent, const std::vector<platform::Point>& centers,
                             const std::vector<platform::Point>& sizes, int style, int mode, double alpha,
                             bool outline) {
    // One spotlight at a time: a second request is logged and refused and the first stays, so
    // removeMask() has to come between two of them.
    if (m_mask) {
        engine::ErrorManager::addError("Spotlight applied twice!");
        return;
    }
    if (!parent) engine::ErrorManager::addError("Failed to attach spotlight!");
    m_mask = std::make_shared<GuideMask>();
    m_mask->displaySpotLight(parent, centers, sizes, style, mode, alpha, outline);
}

void Guide::displaySpotLightOnTiles(const std::vector<std::shared_ptr<Tile>>& tiles, int style, int mode, double alpha,
                                    bool outline) {
    std::vector<platform::Point> centers, sizes;
    const double T = GameBoard::TileSize;
    for (const auto& t : tiles) {
        // A null tile is skipped before either list grows, so centers and sizes keep matching
        // indexes.
        if (!t) continue;
        centers.push_back(cellCentre(*t));
        sizes.push_back({T, T});
    }
    platform::DisplayObjectContainer* parent = nullptr;
    if (auto* stage = Global::stage) {
        // The spotlight goes into the stage's "UI" child when that is a container, otherwise onto
        // the stage itself.
        auto ui = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(stage->getChildByName("UI"));
        parent = ui ? ui.get() : static_cast<platform::DisplayObjectContainer*>(stage);
    }
    displaySpotLight(parent, centers, sizes, style, mode, alpha, outline);
}

// The deferred base constructor keeps the browser's script from being loaded first; init() then
// runs once, with the phone's helper, reader and configured script.
Guide_iOS_iPhone::Guide_iOS_iPhone() : Guide(Deferred{}) {
    init(std::make_unique<GuideCallbackHelper_iOS_iPhone>(), std::make_unique<GuideActionReader_iOS_iPhone>(this),
         GameConfig::getGuideConfig());
}

Guide_iOS_iPhone::Guide_iOS_iPhone(pugi::xml_node section) : Guide(Deferred{}) {
    init(std::make_unique<GuideCallbackHelper_iOS_iPhone>(), std::make_unique<GuideActionReader_iOS_iPhone>(this),
         section);
}

}  // namespace qrx
