/*
 * Maps string ids to playable sounds through static functions only, so there is no object to
 * create and the player's state is shared by the whole program. An id list goes into
 * loadBundleFromDir, the bundle it returns goes into initSoundAssets, and from then on play takes
 * one of those ids. play hands back a shared handle, and a sound can be stopped through that
 * handle or by its id. The two on/off options are read through a hook that the program can
 * replace.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Hook.h"

namespace platform {
// Only declared here, like SoundObject below: a shared_ptr can hold an incomplete type. Code that
// touches the members of either class must include its full definition itself.
class Sound;
}

namespace engine {
class SoundObject;
}

namespace qrx {

using SoundObject = engine::SoundObject;

/// The game's sound ids and the front door to its player: play and stop by
/// id, stop every looping sound, apply the player's two sound options, and
/// register a bundle of embedded sounds.
class Sounds {
public:
    // A value for play's third argument, loops. Write play(id, 0, LOOPING): play(id, LOOPING) also
    // compiles, because the int converts to double, but it passes 999999 as startMs and leaves
    // loops at 0.
    static constexpr int LOOPING = 999999;
    // A prefix, not a complete id: with a number from 1 to 10 appended it gives the ten GemMatch
    // ids below, so "GemMatch_" plus "3" equals NAME_GEMMATCH_3. Without this prefix the class has
    // 54 name constants, the size stated for allIds().
    static constexpr const char* NAME_GEMMATCH = "GemMatch_";
    static constexpr const char* NAME_SFX_WRONG_CLICK = "SFX_WRONG_CLICK";
    static constexpr const char* NAME_SFX_RUSH_MODE = "SFX_RUSH_MODE";
    // The string differs from the constant's name, and the string is what counts:
    // loadBundleFromDir looks for QRX_SFX_HOT_MODE_OVER.wav.
    static constexpr const char* NAME_SFX_RUSH_MODE_OVER = "QRX_SFX_HOT_MODE_OVER";
    static constexpr const char* NAME_SFX_TIMER = "SFX_TIMER";
    static constexpr const char* NAME_SFX_DRILL = "SFX_DRILL";
    static constexpr const char* NAME_SFX_READY_GO = "SFX_READY_GO";
    static constexpr const char* NAME_SFX_TIME_UP = "SFX_TIME_UP";
    static constexpr const char* NAME_Gems_Hit_A = "Gems_Hit_A";
    static constexpr const char* NAME_BUTTON_CLICK = "BUTTON_CLICK";
    static constexpr const char* NAME_LETS_GO_B = "LETS_GO_B";
    static constexpr const char* NAME_MENUES_EAA_LOOP = "MENUES_EAA_LOOP";
    static constexpr const char* NAME_TREASURE_REVEAL = "TREASURE_REVEAL";
    static constexpr const char* NAME_SUPER_POWERUP_02 = "Super_Powerup_02";
    static constexpr const char* NAME_SCRAMBLE_02 = "Scramble_02";
    static constexpr const char* NAME_METEOR_SPAWN = "Meteor_Spawn";
    static constexpr const char* NAME_METEOR_FALL = "Meteor_Fall";
    static constexpr const char* NAME_GEMMATCH_1 = "GemMatch_1";
    static constexpr const char* NAME_GEMMATCH_2 = "GemMatch_2";
    static constexpr const char* NAME_GEMMATCH_3 = "GemMatch_3";
    static constexpr const char* NAME_GEMMATCH_4 = "GemMatch_4";
    static constexpr const char* NAME_GEMMATCH_5 = "GemMatch_5";
    static constexpr const char* NAME_GEMMATCH_6 = "GemMatch_6";
    static constexpr const char* NAME_GEMMATCH_7 = "GemMatch_7";
    static constexpr const char* NAME_GEMMATCH_8 = "GemMatch_8";
    static constexpr const char* NAME_GEMMATCH_9 = "GemMatch_9";
    static constexpr const char* NAME_GEMMATCH_10 = "GemMatch_10";
    static constexpr const char* NAME_SFX_DIRT_HP_LOSS = "SFX_DIRT_HP_LOSS";
    static constexpr const char* NAME_SFX_VOICE_GOOD_JOB = "SFX_VOICE_GOOD_JOB";
    static constexpr const char* NAME_SFX_VOICE_STAR_FALL = "SFX_VOICE_STAR_FALL";
    static constexpr const char* NAME_SFX_VOICE_NOVA_FLARE = "SFX_VOICE_NOVA_FLARE";
    static constexpr const char* NAME_SFX_VOICE_SHUFFLE = "SFX_VOICE_SHUFFLE";
    static constexpr const char* NAME_QRX_SFX_Bomb_Explosion = "QRX_SFX_Bomb_Explosion";
    static constexpr const char* NAME_QRX_SFX_Celebration_Generic_Applause = "QRX_SFX_Celebration_Generic_Applause";
    static constexpr const char* NAME_QRX_SFX_Celebration_Generic_Fanfare = "QRX_SFX_Celebration_Generic_Fanfare";
    static constexpr const char* NAME_QRX_SFX_Earn_Additional_Time = "QRX_SFX_Earn_Additional_Time";
    static constexpr const char* NAME_QRX_SFX_Entry_To_Mine_PowerUps = "QRX_SFX_Entry_To_Mine_PowerUps";
    static constexpr const char* NAME_QRX_SFX_Gem_Collected = "QRX_SFX_Gem_Collected";
    static constexpr const char* NAME_QRX_SFX_MiniPanel_Whoosh_In = "QRX_SFX_MiniPanel_Whoosh_In";
    static constexpr const char* NAME_QRX_SFX_MiniPanel_Whoosh_Out = "QRX_SFX_MiniPanel_Whoosh_Out";
    static constexpr const char* NAME_QRX_SFX_Score_Tally_End = "QRX_SFX_Score_Tally_End";
    static constexpr const char* NAME_QRX_SFX_Score_Tally_Loop = "QRX_SFX_Score_Tally_Loop";
    static constexpr const char* NAME_QRX_SFX_Treasure_Collected = "QRX_SFX_Treasure_Collected";
    // The spelling is part of the id and so of the .wav file name; the constant, the file and any
    // literal use of the id must change together.
    static constexpr const char* NAME_QRX_SFX_Treaure_Count = "QRX_SFX_Treaure_Count";
    static constexpr const char* NAME_UI_HOMEPAGE_BACKGROUND_SOUND = "KalithHomePageMusic";
    static constexpr const char* NAME_UI_DIALOG_IN_SOUND = "UI_DIALOG_IN_SOUND";
    static constexpr const char* NAME_UI_DIALOG_OUT_SOUND = "UI_DIALOG_OUT_SOUND";
    static constexpr const char* NAME_UI_PLAY_BUTTON_SOUND = "UI_PLAY_BUTTON_SOUND";
    static constexpr const char* NAME_UI_DESELECT_POWER_UP_SOUND = "UI_DESELECT_POWER_UP_SOUND";
    static constexpr const char* NAME_UI_SELECT_POWER_UP_SOUND = "UI_SELECT_POWER_UP_SOUND";
    static constexpr const char* NAME_UI_RED_KALITH_PLAY_SOUND = "UI_RED_KALITH_PLAY_SOUND";
    static constexpr const char* NAME_UI_LEADER_BORARD_DOWN_SOUND = "UI_LEADER_BORARD_DOWN_SOUND";
    static constexpr const char* NAME_UI_LEADER_BORARD_UP_SOUND = "UI_LEADER_BORARD_UP_SOUND";
    // The only sound id here whose constant lacks the NAME_ prefix, so a search for NAME_ misses
    // it.
    static constexpr const char* QRX_SFX_Super_Kalith_Collect = "QRX_SFX_Super_Kalith_Collect";
    static constexpr const char* NAME_QRX_SFX_Celebration_Achievement = "QRX_SFX_Celebration_Achievement";

    /// Every id, in the catalogue's order (54).
    static const std::vector<std::string>& allIds();
    /// The ids of the full bundle (52) and of the tutorial bundle (20).
    static const std::vector<std::string>& fullBundleIds();
    // Do not take the two bundles as disjoint: if both lists hold distinct ids from the catalogue
    // of 54, at least 52 + 20 - 54 = 18 ids are in both.
    static const std::vector<std::string>& tutorialBundleIds();

    /// A bundle: its members by name; a member without a sound is skipped.
    using Bundle = std::vector<std::pair<std::string, std::shared_ptr<platform::Sound>>>;
    // Loading and registering are separate steps, and this one returns nothing, so a skipped
    // member is not reported to the caller. To notice missing files, compare the size of the
    // loaded bundle with that of the id list before calling this.
    static void initSoundAssets(const Bundle& bundle);
    /// Reads "<dir>/<id>.wav" for each id into a bundle (missing files are skipped).
    static Bundle loadBundleFromDir(const std::string& dir, const std::vector<std::string>& ids);

    static std::shared_ptr<SoundObject> play(const std::string& id, double startMs = 0, int loops = 0,
                                             bool isMusic = false);
    static void stop(const std::string& id);
    // Stops by handle instead of by id. A bare nullptr does not compile as the argument, since it
    // converts equally well to the string of the other overload; pass a typed pointer.
    static void stop(const std::shared_ptr<SoundObject>& handle);
    static void stopAnyLoopingSounds();
    static void setSoundManagerSFX();
    static void setSoundManagerMusic();
    /// Where the player's options "sfxDisabled" and "musicDisabled" are read;
    /// the stand-in has every sound on.
    static platform::Hook<bool(const std::string&)>& optionSource();
    // Returned by reference, not as a copy. Copy the vector before a loop whose body starts or
    // stops sounds, because a change to the list would invalidate the loop's iterators.
    static const std::vector<std::shared_ptr<SoundObject>>& infiniteLoopingSounds();
};

}  // namespace qrx
