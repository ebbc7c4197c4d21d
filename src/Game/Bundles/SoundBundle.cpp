#include "Game/Bundles/SoundBundle.h"

#include <filesystem>

#include "Game/Classes/AssetEmbeds.h"

namespace qrx {

const std::vector<std::string>& SoundBundle::IDS() {
    static const std::vector<std::string> v = {"SFX_WRONG_CLICK",
                                               "SFX_RUSH_MODE",
                                               "SFX_DRILL",
                                               "SFX_READY_GO",
                                               "SFX_TIME_UP",
                                               "SFX_TIMER",
                                               "BUTTON_CLICK",
                                               "LETS_GO_B",
                                               "TREASURE_REVEAL",
                                               "Gems_Hit_A",
                                               "Meteor_Fall",
                                               "Meteor_Spawn",
                                               "Scramble_02",
                                               "SFX_DIRT_HP_LOSS",
                                               "SFX_VOICE_GOOD_JOB",
                                               "SFX_VOICE_NOVA_FLARE",
                                               "SFX_VOICE_SHUFFLE",
                                               "SFX_VOICE_STAR_FALL",
                                               "GemMatch_1",
                                               "GemMatch_2",
                                               "GemMatch_3",
                                               "GemMatch_4",
                                               "GemMatch_5",
                                               "GemMatch_6",
                                               "GemMatch_7",
                                               "GemMatch_8",
                                               "GemMatch_9",
                                               "GemMatch_10",
                                               "QRX_SFX_Bomb_Explosion",
                                               "QRX_SFX_Celebration_Generic_Applause",
                                               "QRX_SFX_Celebration_Generic_Fanfare",
                                               "QRX_SFX_Celebration_Achievement",
                                               "QRX_SFX_Earn_Additional_Time",
                                               "QRX_SFX_Entry_To_Mine_PowerUps",
                                               "QRX_SFX_Gem_Collected",
                                               "QRX_SFX_MiniPanel_Whoosh_In",
                                               "QRX_SFX_MiniPanel_Whoosh_Out",
                                               "QRX_SFX_Score_Tally_End",
                                               "QRX_SFX_Score_Tally_Loop",
                                               "QRX_SFX_Treasure_Collected",
                                               "QRX_SFX_Treaure_Count",
                                               "KalithHomePageMusic",
                                               "UI_DIALOG_IN_SOUND",
                                               "UI_DIALOG_OUT_SOUND",
                                               "UI_PLAY_BUTTON_SOUND",
                                               "UI_SELECT_POWER_UP_SOUND",
                                               "UI_DESELECT_POWER_UP_SOUND",
                                               "UI_RED_KALITH_PLAY_SOUND",
                                               "UI_LEADER_BORARD_UP_SOUND",
                                               "UI_LEADER_BORARD_DOWN_SOUND",
                                               "QRX_SFX_Super_Kalith_Collect",
                                               "QRX_SFX_HOT_MODE_OVER"};
    return v;
}

const std::vector<std::string>& SoundBundle_FTUE::IDS() {
    static const std::vector<std::string> v = {"SFX_WRONG_CLICK",
                                               "SFX_DRILL",
                                               "SFX_READY_GO",
                                               "SFX_TIME_UP",
                                               "SFX_TIMER",
                                               "UI_DIALOG_IN_SOUND",
                                               "UI_DIALOG_OUT_SOUND",
                                               "QRX_SFX_Bomb_Explosion",
                                               "QRX_SFX_Celebration_Generic_Applause",
                                               "QRX_SFX_Celebration_Generic_Fanfare",
                                               "QRX_SFX_Earn_Additional_Time",
                                               "QRX_SFX_Entry_To_Mine_PowerUps",
                                               "TREASURE_REVEAL",
                                               "Gems_Hit_A",
                                               "Meteor_Spawn",
                                               "Super_Powerup_02",
                                               "SFX_DIRT_HP_LOSS",
                                               "SFX_VOICE_GOOD_JOB",
                                               "SFX_VOICE_NOVA_FLARE",
                                               "GemMatch_1"};
    return v;
}

std::string SoundBundle::directory() const {
    if (AssetEmbeds::embeddedRoot.empty()) return "";
    return (std::filesystem::path(AssetEmbeds::embeddedRoot) / m_folder).string();
}

}  // namespace qrx
