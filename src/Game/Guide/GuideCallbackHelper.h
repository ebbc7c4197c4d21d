#pragma once
#include <string>

#include "Game/Guide/Guide.h"
#include "platform/core/Connection.h"

namespace qrx {

class GemBox;

/// The script's predicates and functions, registered by name on the
/// director before the script is read, and the recorders they attach to the
/// round's board. Its state is the blackboard `Global::guideData`.
class GuideCallbackHelper {
public:
    using Elements = Guide::Elements;
    virtual ~GuideCallbackHelper() = default;
    /// Registers every name (the first registration of a name wins).
    virtual void registerHandlers(Guide& guide);

    // Recorders, attached to the current round's board (again: no effect).
    void addGemMatchListner(const Elements* e);
    void addDirtExplodedListner(const Elements* e);
    void addPowerUpSpawnListner();
    void addGridDrillDownListner();
    void startRemoveHintOnDirt();
    void stopRemoveHintOnDirt();
    bool matchRecorderAttached() const;

    // Predicates and functions the phone build replaces.
    virtual bool setSeenFlag(const Elements* e);
    virtual bool displaySpotlight(const Elements* e);
    virtual bool hasTypeOfTile(const Elements* e);
    virtual bool trackCounter(const Elements* e);
    virtual bool trackMilestone(const Elements* e);

    bool isGemMatched(const Elements* e);

    /// The text of attribute `name` of the first element ("" when absent).
    static std::string attr(const Elements* e, const char* name);
    /// Leading whole number of a text, 0 for none.
    static int wholeNumber(const std::string& s);

protected:
    Guide* m_guide = nullptr;

private:
    struct Recorder {
        GemBox* box = nullptr;
        platform::ScopedConnection conn;
        bool on(GemBox* b) const { return b && box == b && conn.connected(); }
    };
    Recorder m_match, m_dirt, m_spawn, m_drill, m_pruner;
};

}  // namespace qrx
