/*
 * Implements the guide steps that steer the tutorial: setting game values, calling named
 * functions, waiting for an event, a time, a lock or predicates, clearing guide elements and
 * sending notifications. Steps read their XML in createFromXml, which returns false for unusable
 * input, then act in enter or update and finish with removeState. A step that is still waiting
 * just returns from update without that call. Function names in the XML are resolved through the
 * guide, so m_guide has to be set before such a step is read. The lock flag is shared between lock
 * steps: one takes it and another may release it.
 */
#include "Game/Guide/Actions/GAFlow.h"

#include <cmath>

#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/ExperimentManager.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Guide/GuideCallbackHelper.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
// A lock left taken would make the next step that wants it wait for ever, so a process reset frees
// it.
const platform::ProcessResetHook s_reset{[] { GALock::resetLock(); }};
using Elements = GuideAction::Elements;
std::string text(pugi::xml_node n, const char* name) { return n.attribute(name).as_string(); }

/// A real number of a text, 0 for none.
double number(const std::string& s) {
    if (s.empty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod reads a leading number, so "1.5s" gives 1.5, while "abc", "inf" and "nan" give 0.
    return end == s.c_str() || !std::isfinite(v) ? 0 : v;
}

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    std::string part;
    for (char c : s) {
        if (c == by) {
            out.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part is added even when empty: "a,,b" gives three parts and an empty text gives one
    // empty part, never an empty list.
    out.push_back(part);
    return out;
}
}  // namespace

// -- SetGameAttribute -----------------------------------------------------------------

bool GASetGameAttribute::createFromXml(pugi::xml_node action) {
    auto list = checkAndGetElement(action, "attribute");
    if (list.empty()) return false;
    // The node is only a handle into the XML document, and enter reads it later, so the document
    // must stay loaded until then.
    m_attribute = list[0];
    return true;
}

// Writes only the settings the XML names. They are global values and nothing here restores them,
// so they stay in force after the step has ended.
void GASetGameAttribute::enter() {
    auto a = m_attribute;
    // An empty value counts as absent, so a setting cannot be cleared to an empty text this way.
    auto has = [&a](const char* n) { return !text(a, n).empty(); };
    // Any text other than exactly "true" switches the setting off, including "1" and "True".
    auto flag = [&a](const char* n) { return text(a, n) == "true"; };
    auto whole = [&a](const char* n) { return GuideCallbackHelper::wholeNumber(text(a, n)); };
    if (has("timeLock")) GemBoxModel::setTimeLocked(flag("timeLock"), "FTUE");
    if (has("timeLength")) GameConfig::TIME_LENGTH = whole("timeLength");
    if (has("timeStartLength")) GameConfig::TIME_START_LENGTH = whole("timeStartLength");
    if (has("timeToHint")) GameConfig::TIME_TO_HINT = whole("timeToHint");
    if (has("timeAlert")) GameConfig::TIME_ALERT = whole("timeAlert");
    if (has("timeBarVisible")) GameConfig::TIME_BAR_VISIBLE = flag("timeBarVisible");
    if (has("gameOverOnTimeUp")) GameConfig::GAME_OVER_ON_TIME_UP = flag("gameOverOnTimeUp");
    if (has("timeLeftToStartDrillDown"))
        GameConfig::TIME_LEFT_TO_START_DRILL_DOWN = number(text(a, "timeLeftToStartDrillDown"));
    if (has("clickable")) GemBoxModel::setClickable(flag("clickable"));
    if (has("dirtRule")) GameConfig::setCurrentDirtGenerateRules(text(a, "dirtRule"));
    if (has("rushMode")) GameConfig::RUSH_MODE_ON = flag("rushMode");
    if (has("friendInDirtMaxNum")) GameConfig::FRIEND_DRILL_MAX_NUM_PER_ROUND = whole("friendInDirtMaxNum");
    if (has("buyExtraTime")) GameConfig::ENABLE_EXTRA_TIME = flag("buyExtraTime");
    if (has("powerUpEffectSuffix")) GameConfig::POWER_UP_EFFECT_SUFFIX = text(a, "powerUpEffectSuffix");
    if (has("powerUpSpawnTime")) GameConfig::POWER_UP_SPAWN_TIME = number(text(a, "powerUpSpawnTime"));
    if (has("powerUpAccumulateTime")) GameConfig::POWER_UP_ACCUMULATE_TIME = number(text(a, "powerUpAccumulateTime"));
    removeState();
}

// -- Function ---------------------------------------------------------------------------

bool GAFunc::createFromXml(pugi::xml_node action) {
    m_elements = checkAndGetElement(action, "function");
    if (m_elements.empty()) return false;
    const std::string name = text(m_elements[0], "name");
    // Resolved while reading, so a wrong name is reported when the guide loads and not in the
    // middle of play; update can then call m_fn unchecked.
    m_fn = m_guide ? m_guide->verifyCallback(name) : Guide::Callback{};
    if (!m_fn) {
        engine::ErrorManager::addError("Tutorial Function got invalid callback: " + name);
        return false;
    }
    return true;
}

void GAFunc::update(double) {
    // The callback may change the guide and drop this step, yet removeState still has to run on
    // it.
    auto keep = shared_from_this();
    m_fn(&m_elements);
    removeState();
}

// -- WaitForEventDispatched ---------------------------------------------------------------

bool GAWaitForEventDispatched::createFromXml(pugi::xml_node action) {
    auto list = checkAndGetElement(action, "event");
    if (list.empty()) return false;
    m_eventName = text(list[0], "name");
    m_callBack = text(list[0], "callBack");
    // A step without an event name could never be woken, so it is turned down here.
    return !m_eventName.empty();
}

void GAWaitForEventDispatched::listen() {
    if (m_listed || !m_guide) return;
    // m_listed keeps the guide's answer: after a refusal, unlisten removes nothing and the next
    // listen tries again.
    m_listed = m_guide->eventListener().addListener(this, m_eventName);
}

void GAWaitForEventDispatched::unlisten() {
    if (!m_listed || !m_guide) return;
    m_guide->eventListener().removeListener(this, m_eventName);
    m_listed = false;
}

void GAWaitForEventDispatched::enter() {
    listen();
    // Cleared on each entry, so an event from an earlier pass cannot end the step at once.
    m_dispatched = false;
}

void GAWaitForEventDispatched::reenter() {
    listen();
    m_dispatched = false;
}

void GAWaitForEventDispatched::exit() { unlisten(); }

// Only notes the event. The step ends in the next update, so this class does not remove its
// listener or itself while the event is still being delivered.
void GAWaitForEventDispatched::onEventDispatched(const void*, const std::string&) {
    // Only the current step hears its event: exit unlists it.
    m_dispatched = true;
    // The name is looked up at each event, and an unknown one is ignored without an error. The
    // callback gets null in place of the XML elements, so it must cope with that.
    if (!m_callBack.empty() && m_guide)
        if (auto fn = m_guide->verifyCallback(m_callBack)) fn(nullptr);
}

void GAWaitForEventDispatched::update(double) {
    if (!m_dispatched) return;
    unlisten();
    removeState();
}

// -- WaitForSomeTime -----------------------------------------------------------------------

bool GAWaitForSomeTime::createFromXml(pugi::xml_node action) {
    auto list = checkAndGetElement(action, "attribute");
    if (list.empty()) return false;
    m_delay = number(text(list[0], "delay"));
    m_remaining = m_delay;
    return true;
}

void GAWaitForSomeTime::update(double seconds) {
    // With a delay of 1 and ticks of 0.4 the rest goes 0.6, 0.2, -0.2, and the step ends on the
    // third tick.
    m_remaining -= seconds;
    if (m_remaining > 0) return;
    // Refilled so that the same step waits its full delay if it runs again.
    m_remaining = m_delay;
    removeState();
}

// -- Lock ------------------------------------------------------------------------------------

bool GALock::createFromXml(pugi::xml_node action) {
    auto list = checkAndGetElement(action, "lock");
    if (list.empty()) return false;
    m_take = text(list[0], "lock") == "true";
    return true;
}

void GALock::update(double) {
    if (m_take) {
        // Taking waits: the step comes back here on every update until another step has released
        // the lock.
        if (s_locked) return;
        s_locked = true;
    } else {
        // Releasing never waits and does not check who took the lock; freeing a free lock changes
        // nothing.
        s_locked = false;
    }
    removeState();
}

// -- RemoveElements --------------------------------------------------------------------------

bool GARemoveElements::createFromXml(pugi::xml_node action) {
    auto list = checkAndGetElement(action, "remove");
    if (list.empty()) return false;
    m_dialogs = text(list[0], "dialogs") == "true";
    m_clickHint = text(list[0], "clickHint") == "true";
    m_arrows = text(list[0], "arrows") == "true";
    m_masks = text(list[0], "masks") == "true";
    return true;
}

void GARemoveElements::update(double) {
    auto keep = shared_from_this();
    if (m_guide) {
        if (m_dialogs) m_guide->removeDialogs();
        if (m_masks) m_guide->removeMask();
        if (m_arrows) m_guide->removeArrows();
    }
    // Click hints are cleared through FTUEUtil, not the guide, so they go even when the step has
    // no guide.
    if (m_clickHint) FTUEUtil::hideClickHints();
    removeState();
}

// -- WaitForPredicate ------------------------------------------------------------------------

bool GAWaitForPredicate::createFromXml(pugi::xml_node action) {
    m_elements = checkAndGetElement(action, "function");
    if (m_elements.empty()) return false;
    const std::string names = text(m_elements[0], "name"), relation = text(m_elements[0], "relation");
    // A missing relation or "OR" means one true answer is enough; any other text, even "or" in
    // lower case, demands that all are true.
    m_and = !relation.empty() && relation != "OR";
    for (const auto& n : split(names, ',')) {
        if (!m_guide) break;
        // Unknown names are skipped as long as one resolves, so "all" covers just the resolved
        // ones. Names are not trimmed after the split.
        if (auto p = m_guide->verifyCallback(n)) m_predicates.push_back(p);
        if (auto p = m_guide->verifyPreCallback(n)) m_preCallbacks.push_back(p);
    }
    if (m_predicates.empty()) {
        engine::ErrorManager::addError("Tutorial WaitForPredicate got invalid callback: " + names);
        return false;
    }
    return true;
}

void GAWaitForPredicate::enter() {
    // Runs once per entry, before update first asks the predicates, so preparation under the same
    // names is already done by then.
    for (const auto& p : m_preCallbacks) p(&m_elements);
}

void GAWaitForPredicate::update(double) {
    // The starting value is the result when no predicate decides: true for "all", false for "one
    // is enough". With "all" and the answers true, false, true, the second decides and the third
    // is never asked.
    bool holds = m_and;
    for (const auto& p : m_predicates) {
        const bool v = p(&m_elements);
        // Predicates may change state: stop at the deciding answer.
        if (m_and && !v) {
            holds = false;
            break;
        }
        if (!m_and && v) {
            holds = true;
            break;
        }
    }
    if (holds) removeState();
}

// -- TeachPurchaseEnergy ---------------------------------------------------------------------

void GATeachPurchaseEnergy::update(double) { removeState(); }

// -- Notify ----------------------------------------------------------------------------------

bool GANotify::createFromXml(pugi::xml_node action) {
    auto list = checkAndGetElement(action, "notify");
    if (list.empty()) return false;
    // Reading the XML again must replace the records, not add to them.
    m_records.clear();
    for (const auto& n : list) {
        std::string name = text(n, "name");
        const std::string exp = text(n, "expname"), vars = text(n, "expvars");
        // Here expvars pairs a variant with a name: for "1:start,2:skip", variant 2 notifies
        // "skip". A variant without a pair keeps the name attribute, and the last of several pairs
        // for one variant wins.
        if (!exp.empty() && !vars.empty()) {
            const std::string variant = std::to_string(engine::ExperimentManager::currentVariant(exp));
            for (const auto& pair : split(vars, ',')) {
                auto colon = pair.find(':');
                if (colon != std::string::npos && pair.substr(0, colon) == variant) name = pair.substr(colon + 1);
            }
        }
        // One record without a name turns down the whole step, not just that record.
        if (name.empty()) return false;
        Record r;
        r.condition = text(n, "condition");
        r.trigger = name;
        r.element = n;
        r.delay = number(text(n, "delay"));
        r.remaining = r.delay;
        m_records.push_back(r);
    }
    return true;
}

void GANotify::update(double seconds) {
    // notify can move the guide on and let go of this step while the loop still reads its records.
    auto keep = shared_from_this();
    bool fired = false;
    for (auto& r : m_records) {
        // The word "null" in the XML stands for an empty trigger, which an empty name could not
        // express because the reader rejects it.
        const std::string trigger = r.trigger == "null" ? std::string() : r.trigger;
        r.remaining -= seconds;
        if (r.remaining > 0) continue;
        // A record whose condition fails waits its full delay before it is asked again; with no
        // delay it is asked on every update.
        r.remaining = r.delay;
        // An unconditional record fires as soon as it is due, so conditional records listed after
        // it get their turn only while its delay still runs.
        if (r.condition.empty() || r.condition == "default") {
            if (m_guide) m_guide->notify(trigger);
            fired = true;
            break;
        }
        auto p = m_guide ? m_guide->verifyCallback(r.condition) : Guide::Callback{};
        // The predicate sees just its own record's element, not the whole list.
        Elements one{r.element};
        if (p && p(&one)) {
            m_guide->notify(trigger);
            fired = true;
            break;
        }
    }
    // Records are tried in order and the first to fire ends the step, so one pass sends at most
    // one notification.
    if (fired) removeState();
}

}  // namespace qrx
