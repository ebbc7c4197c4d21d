#pragma once
#include <functional>
#include <string>

#include "platform/core/Seam.h"
#include "platform/display/Point.h"

namespace qrx {

/// What the power-up selection and the pause panel ask of other subsystems.
/// Telemetry, ads, the home page with its resource bar and the social login
/// and the store's direct purchase go to the game's own services;
/// achievements and the tutorial's section answer the neutral value until their
/// subsystems exist (nothing recorded, no purchase, the tutorial over). Tests
/// install a subclass that records.
class ScreenServices : public platform::Seam<ScreenServices> {
public:
    static constexpr const char* seamName = "ScreenServices";
    static constexpr int SECTION_FIRST = 1;
    static constexpr int SECTION_SECOND = 2;
    static constexpr int SECTION_OVER = 999;
    using Done = std::function<void()>;

    virtual ~ScreenServices() = default;

    // -- telemetry (the game's tracking) --------------------------------------------
    virtual void count(const std::string& counter, const std::string& kingdom = "", const std::string& phylum = "",
                       const std::string& cls = "", const std::string& family = "", const std::string& genus = "",
                       int value = 1);
    virtual void economy(const std::string& currency, double amount, const std::string& flow,
                         const std::string& kingdom, const std::string& phylum);
    /// A spend of cash or coins and the goods it buys; called before the spend itself.
    virtual void spendCurrency(const std::string& /*currency*/, double /*amount*/, const std::string& /*goods*/) {}
    virtual void recordGoods(const std::string& /*currency*/, const std::string& /*goods*/, int /*quantity*/,
                             double /*amount*/) {}

    // -- achievements ----------------------------------------------------------------
    /// The achievement manager's checks.
    virtual void checkEnergyExhaust();
    virtual void checkScoreQuit(double score);

    // -- store and ads ----------------------------------------------------------------
    /// Offers the smallest pack covering `count` of a kind ("power-up":
    /// coins; "power-up slot", "remove ad": cash) through the direct purchase.
    virtual void directPurchase(const std::string& kind, int count, Done onSuccess, Done onFail);
    virtual void showBannerAd();
    virtual void hideBannerAd();

    // -- the home page and its resource bar -------------------------------------------
    /// A display-only count of a figure ("gold", "treasure1", "treasure2") by
    /// `amount`, down unless `add`.
    virtual void barPreview(const std::string& currency, int amount, bool add);
    /// The figure of a missing currency blinks, then the store opens on its
    /// tab: "energy", "treasure1" or "treasure2".
    virtual void lackOfProperty(const std::string& currency);
    /// Flies the energy icon to a stage point (0.4 s), then `done`.
    virtual void flyEnergyTo(platform::Point target, Done done);
    /// Input on every part of the home page, or on none.
    virtual void enableHomePageInput(bool on);
    /// The next showing of the resource bar re-reads every figure.
    virtual void refreshHomeBar();

    // -- social login ---------------------------------------------------------------------
    virtual void login();
    /// Whether the player has ever logged in ("mobile_hasloginedFB").
    virtual bool hasLoginedFacebook();
    /// Counts "facebook_login" / source / incentived or unincentived, only when triggered.
    virtual void recordLoginCounter(const std::string& source, bool triggered, bool incentived);

    // -- tutorial ---------------------------------------------------------------------------
    /// The tutorial's phone section (the director's `curSection`).
    virtual int tutorialSection();
};

}  // namespace qrx
