#pragma once
#include "Game/Managers/PopupManager.h"

namespace qrx {

/// The phone's scheduler: a second after-round queue, its own popup types,
/// the registry's shared dialogs, and a count of popups shown for the
/// remove-ads offer.
class PopupManager_iOS_iPhone : public PopupManager {
public:
    static constexpr const char* LANDING_SCREEN_BACK_SECOND = "LANDING_SCREEN_BACK_SECOND";
    static constexpr const char* INVITE_FRIENDS = "INVITE_FRIENDS";
    static constexpr const char* RATE_PROMPT = "RATE_PROMPT";
    static constexpr const char* FB_LOGIN_SUCCESS = "fb_login_successly_reward";

    PopupManager_iOS_iPhone();

    void show(const std::string& queueName) override;
    void clearAll() override;
    /// Takes the registry's shared instance; does nothing when there is none.
    void oldShowDialog(const std::string& dialogClass, bool queued, const norvo2::DialogData& data) override;

    size_t lengthOfQueue(const std::string& queueName) const;
    int countForRemoveAd() const { return m_countForRemoveAd; }
    void resetForRemoveAd() { m_countForRemoveAd = 0; }

    /// The dialog class a popup type shows; "" for types the phone does not show.
    static std::string dialogFor(const std::string& type);
    /// That dialog's data, built from the request's record.
    static norvo2::DialogData dataFor(const std::string& type, const Json& para);

private:
    int m_countForRemoveAd = 0;
};

}  // namespace qrx
