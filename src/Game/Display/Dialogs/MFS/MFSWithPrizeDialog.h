#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/MFS/MFSDialog.h"

namespace qrx {

/// The gift selector with the prize bar: the bar measures the player's
/// gifts accepted by friends against the reward tiers of "SendGiftPrizes"
/// ("default"). When the count has grown since the bar was last shown, the
/// newly reached tiers are granted and the count saved first; then the bar
/// runs from the old to the new place, lighting each tier's icon as it
/// passes, so a close or a reload during the run loses nothing.
class MFSWithPrizeDialog : public MFSDialog {
public:
    static constexpr const char* PRIZES = "default";
    static constexpr const char* REWARD_SOURCE = "earn|incentive";

    MFSWithPrizeDialog();
    void initDisplay() override;
    void show() override;
    void close() override;

    std::shared_ptr<platform::DisplayObject> mcIncentiveProgressBar;
    std::shared_ptr<platform::MovieClip> incentiveIconEnergy, incentiveIconCoin, incentiveIconTreasure,
        incentiveIconCash;
    std::shared_ptr<platform::TextField> incentive_text;
    std::shared_ptr<platform::DisplayObject> mcMFSIncentiveDescLayOut;
    std::shared_ptr<platform::DisplayObjectContainer> incentiveSunrays;

    struct Tier {
        std::string name;
        int num = 0;
        int acceptNeeded = 0;
        std::string mcName;
        double width = 0;
        std::shared_ptr<platform::MovieClip> icon;
    };
    bool prizeAnimationPlaying() const { return m_isPrizeAnimationPlaying; }
    /// The bar's width now, and where the last run ends.
    double barWidth() const;
    double endWidth() const { return m_endWidth; }
    double runSeconds() const { return m_runSeconds; }

protected:
    int numRowsOfList() const override { return 5; }
    int numRowsOfResultList() const override { return 2; }
    void updateInviteButtonEnabled() override;

private:
    /// Where the bar stands and runs to, for the counts before and now.
    struct BarRun {
        double length = 0, start = 0, end = 0;
        std::vector<Tier> reached;  ///< tiers passed since the last showing
        std::vector<Tier> earned;   ///< tiers passed before it
        std::string message;
    };
    void workOutBar();
    BarRun computeBar(int old, int current) const;
    /// Grants the tiers queued for the run and stores the count.
    void grantReached(int current);
    void animateBar(const BarRun& run);
    void setBarWidth(double w);
    void earn(const Tier& tier);
    std::shared_ptr<platform::MovieClip> iconNamed(const std::string& name) const;

    bool m_isPrizeAnimationPlaying = false;
    double m_barNaturalWidth = 0, m_endWidth = 0, m_runSeconds = 0;
    std::vector<Tier> m_queued;
    std::shared_ptr<bool> m_prizeAlive = std::make_shared<bool>(true);
};

}  // namespace qrx
