#pragma once
#include <string>
#include <vector>

#include "Game/Guide/GuideEventListener.h"
#include "Game/Guide/GuideSequence.h"

namespace qrx {

/// Sets round settings from its `attribute` element on entry, then ends.
class GASetGameAttribute : public GuideAction {
public:
    bool createFromXml(pugi::xml_node action) override;
    void enter() override;

private:
    pugi::xml_node m_attribute;
};

/// Calls a script function in its first update, then ends.
class GAFunc : public GuideAction {
public:
    bool createFromXml(pugi::xml_node action) override;
    void update(double seconds) override;

private:
    Guide::Callback m_fn;
    Elements m_elements;
};

/// Waits for a board event; ends at the first update after it.
class GAWaitForEventDispatched : public GuideAction, public IGuideEventListener {
public:
    bool createFromXml(pugi::xml_node action) override;
    void enter() override;
    void reenter() override;
    /// Leaving the step (its end, a cleanup or a step pushed over it) unlists it.
    void exit() override;
    void update(double seconds) override;
    void onEventDispatched(const void* data, const std::string& eventName) override;
    const std::string& eventName() const { return m_eventName; }

private:
    void listen();
    void unlisten();
    std::string m_eventName, m_callBack;
    bool m_dispatched = false;
    bool m_listed = false;
};

/// Waits a number of seconds; the time left survives a cleanup.
class GAWaitForSomeTime : public GuideAction {
public:
    bool createFromXml(pugi::xml_node action) override;
    void update(double seconds) override;
    double remaining() const { return m_remaining; }

private:
    double m_delay = 0, m_remaining = 0;
};

/// Takes the process-wide tutorial lock (waiting while it is taken) or frees it.
class GALock : public GuideAction {
public:
    bool createFromXml(pugi::xml_node action) override;
    void update(double seconds) override;
    static bool locked() { return s_locked; }
    static void resetLock() { s_locked = false; }

private:
    static inline bool s_locked = false;
    bool m_take = false;
};

/// Removes the director's dialogs, mask, arrows and the click hints, as chosen.
class GARemoveElements : public GuideAction {
public:
    bool createFromXml(pugi::xml_node action) override;
    void update(double seconds) override;

private:
    bool m_dialogs = false, m_clickHint = false, m_arrows = false, m_masks = false;
};

/// Waits until its predicates hold ("OR": one, "AND": all).
class GAWaitForPredicate : public GuideAction {
public:
    bool createFromXml(pugi::xml_node action) override;
    void enter() override;
    void update(double seconds) override;

private:
    std::vector<Guide::Callback> m_predicates, m_preCallbacks;
    Elements m_elements;
    bool m_and = false;
};

/// The browser edition's energy lesson; the phone writes nothing and ends.
class GATeachPurchaseEnergy : public GuideAction {
public:
    bool createFromXml(pugi::xml_node) override { return true; }
    void update(double seconds) override;
};

/// Fires a trigger when one of its records' conditions holds after its delay.
class GANotify : public GuideAction {
public:
    bool createFromXml(pugi::xml_node action) override;
    void update(double seconds) override;

private:
    struct Record {
        std::string condition, trigger;
        pugi::xml_node element;
        double delay = 0, remaining = 0;
    };
    std::vector<Record> m_records;
};

}  // namespace qrx
