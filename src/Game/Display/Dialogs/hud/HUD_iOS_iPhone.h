#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/hud/HUD.h"

namespace platform {
class Timer;
}

namespace qrx {

/// The phone resource bar: coins, cash, energy with its countdown, the
/// level, the blue treasure and, in treasure mode, the green treasure.
/// Tapping a figure opens the store on its tab through the bottom bar; a
/// shortage flashes its figure first.
class HUD_iOS_iPhone : public HUD {
public:
    static constexpr int ONLY_SHOW = 0;
    static constexpr int SHOW_TREASURE = 1;
    static constexpr int HIDE_TREASURE = 2;
    static constexpr int LACK_OF_CASH = 1;
    static constexpr int LACK_OF_GOLD = 2;
    static constexpr int LACK_OF_ENERGY = 3;
    static constexpr int LACK_OF_GREEN = 4;
    static constexpr int LACK_OF_BLUE = 5;
    static constexpr uint32_t WARNING_RED = 0xFF0000;
    static constexpr uint32_t WARNING_WHITE = 0xFFFFFF;
    static constexpr int64_t WARNING_TICK_MS = 50;
    /// Slides of the bar (linear) and of the treasure row.
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr double ROW_SECONDS = 0.2;
    static constexpr double ROW_SHIFT = -88;
    /// The side of an icon's picture at the small screen class.
    static constexpr double ICON_SIDE = 22;

    HUD_iOS_iPhone();
    ~HUD_iOS_iPhone() override;

    std::shared_ptr<platform::TextField> TreasureTxtGreen, TreasureTxtBlue;
    std::shared_ptr<platform::DisplayObject> energeComponent, treasureGreenComponent, treasureBlueComponent,
        moveComponents;
    std::shared_ptr<platform::DisplayObjectContainer> energeIcon, treasureIconGreen, treasureIconBlue;

    void initDisplay() override;
    void initInterestedListener() override;
    /// Does nothing: the phone bar shows only through customizedShow.
    void show() override {}
    void hide() override;
    /// Slides the bar in if hidden, then applies `mode` (0, 1 or 2).
    void customizedShow(int mode);
    void showHUDTreasurebyExternal() override;
    void hideHUDTreasureByExternal() override;

    void onGoldChanged(platform::Event* e) override;
    void onCashChanged(platform::Event* e) override;
    void onEnergyChanged(platform::Event* e) override;
    void onXpChanged(platform::Event* e) override;
    void onTreasureChanged(platform::Event* e) override;

    void changeTreasureTextFieldManual(const std::string& treasure, int32_t value, bool isAdd = false) override;
    /// Flashes the figure of the shortage (1 to 5), then opens the store on its tab.
    void lackofPropertyWarning(int shortage);
    void showAddCashDialog(platform::Event* e = nullptr) override;
    void showAddCoinsDialog(platform::Event* e = nullptr) override;
    void showAddEnergyDialog(platform::Event* e = nullptr) override;
    void showAddTreasureGreenDialog(platform::Event* e = nullptr);
    void showAddTreasureBlueDialog(platform::Event* e = nullptr);
    void flyEnergyToPostion(platform::Point to, std::function<void()> callback) override;
    std::shared_ptr<platform::DisplayObject> getDisplayObjct(const std::string& name) const override;
    struct IconBox {
        double x = 0, y = 0, width = 0, height = 0;
    };
    std::map<std::shared_ptr<platform::DisplayObject>, IconBox> getCustomHUDIconDictionary() const;

    bool treasureCountRunning() const { return m_treasureRunning; }
    /// The tab and entry kind of the store for a tap on a part, by the part's name.
    static const char* tabForPart(const std::string& partName);

protected:
    struct TreasureEntry {
        std::string treasure;
        int32_t value = 0;
        bool isAdd = false;
    };
    int32_t figureValue(const platform::TextField& field) const override;
    void updateGoldText(double value) override;
    void updateEnergyText(double value) override;
    void updateTimeBack() override;
    void onEnergyTimerChanged(platform::Event& e) override;
    void playTreasureTextFieldAnimation();
    void applyMode(int mode);
    /// Opens the store on `tab` with the entry kind `kind`, through the bottom bar.
    void openStore(const char* tab, const char* kind);
    std::shared_ptr<platform::TextField> warningField(int shortage) const;
    /// Writes a figure at its field's own font size, then shrinks it to the
    /// field's width, kept centred on the field's place in the art.
    void setFigure(const std::shared_ptr<platform::TextField>& field, const std::string& text);

    std::deque<TreasureEntry> m_treasureQueue;
    bool m_treasureRunning = false;
    bool m_hubSubscribed = false;
    struct FigureBox {
        double fontSize = 12, y = 0, height = 0;
    };
    /// The art's font size and vertical box of each figure field.
    std::map<const platform::TextField*, FigureBox> m_figureBoxes;
    /// Where the art places the row the treasure slot pushes aside; the
    /// slides go from there and back to it.
    double m_moveHomeX = 0;
    std::vector<std::shared_ptr<platform::Timer>> m_warnings;
    platform::ConnectionBag m_tapConns;
};

}  // namespace qrx
