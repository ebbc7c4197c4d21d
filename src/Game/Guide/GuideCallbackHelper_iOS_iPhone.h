#pragma once
#include "Game/Guide/GuideCallbackHelper.h"

namespace qrx {

/// The phone build's script names: the tutorial round's start and the
/// section it records, the power-up selection lesson, the home page's input,
/// the tutorial's sounds, and the phone versions of five base names.
class GuideCallbackHelper_iOS_iPhone : public GuideCallbackHelper {
public:
    void registerHandlers(Guide& guide) override;

    bool setSeenFlag(const Elements* e) override;
    bool displaySpotlight(const Elements* e) override;
    bool hasTypeOfTile(const Elements* e) override;
    bool trackCounter(const Elements* e) override;
    bool trackMilestone(const Elements* e) override;

    /// The tutorial round: no power-ups, no pause button, section 1.
    static void startGameIOS();
    /// Appends the tutorial's match count to the telemetry names that carry it.
    static std::string withMatchCount(const std::string& s);
};

}  // namespace qrx
