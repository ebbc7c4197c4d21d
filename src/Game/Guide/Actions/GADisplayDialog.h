#pragma once
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "Game/Guide/GuideSequence.h"
#include "platform/core/Connection.h"

namespace norvo2 {
class QBaseDialog;
}

namespace qrx {

/// Shows one dialog, made by its class name: tips run on their own and let
/// the sequence go on; every other dialog holds the sequence until it closes.
class GADisplayDialog : public GuideAction {
public:
    static constexpr const char* TYPE_WELCOME = "WelcomeDialog";
    static constexpr const char* TYPE_TIP = "TipDialog";
    static constexpr const char* TYPE_CLEAR_DIRT = "ClearDiirtToDrillDown";
    static constexpr const char* TYPE_UNLOCK_POWERUP = "UnlockPowerUp";
    static constexpr const char* TYPE_TIP_FOR_TILE = "TipForTile";
    static constexpr const char* TYPE_COLLECT_KALITH = "CollectKalith";
    static constexpr const char* TYPE_LEVEL_UP = "LevelUp";
    static constexpr const char* TYPE_OUT_OF_ENERGY = "OutOfEnergy";
    static constexpr const char* TYPE_HUD = "HUD";
    static constexpr const char* TYPE_FTUE_SHARE = "FtueShare";
    static constexpr const char* TYPE_FTUE_INVITE = "FtueInvite";
    static constexpr const char* TYPE_MFS_WALL = "MFSWall";
    static constexpr const char* TYPE_POWERUP_SELECT = "PowerUpSelect";
    static constexpr double NEVER = std::numeric_limits<double>::max();

    bool createFromXml(pugi::xml_node action) override;
    void enter() override;
    void onDialogClose();
    static bool isDialogValid(pugi::xml_node element);
    /// The class the type's dialog is made of ("" for a type that shows nothing here).
    static std::string classOfType(const std::string& type);
    /// Whether the reader knows the type (the phone adds PowerUpSelect).
    virtual bool knownType(const std::string& type) const;
    const std::shared_ptr<norvo2::QBaseDialog>& dialog() const { return m_dialog; }

protected:
    /// Makes the dialog of a class name through the class table; null when it has none.
    static std::shared_ptr<norvo2::QBaseDialog> make(const std::string& className);
    /// Shows `d` at once above anything shown and waits for its close.
    void showAndWait(const std::shared_ptr<norvo2::QBaseDialog>& d, bool track = true);
    void showTip(const std::string& text, double x, double y);
    void showTileTip(int minRow, int maxRow, double scale);
    void waitFor(const std::shared_ptr<norvo2::QBaseDialog>& d);

    std::string m_type, m_message;
    pugi::xml_node m_xmldef;
    double m_x = 0, m_y = 0, m_delay = 0;
    bool m_showBg = false;
    double m_life = NEVER;
    std::shared_ptr<norvo2::QBaseDialog> m_dialog;
    platform::ScopedConnection m_closeConn;
};

/// The phone step: PowerUpSelect over the shared selection, tip keys
/// through `tipMap`, tile tips scaled and shifted for tall screens.
class GADisplayDialog_iOS_iPhone : public GADisplayDialog {
public:
    GADisplayDialog_iOS_iPhone();
    void enter() override;
    bool knownType(const std::string& type) const override;
    static inline std::map<std::string, std::string> tipMap;
    static const std::vector<std::string>& tipKeys();
};

}  // namespace qrx
