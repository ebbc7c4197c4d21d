#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/containers/EmptyContainer.h"

namespace platform {
class DisplayObjectContainer;
class TextField;
}  // namespace platform

namespace qrx {

/// The caption under an offered power-up: its price with the currency icon,
/// or the level that unlocks it.
class PowerUpItemExplain_iOS_iPhone : public norvo2::EmptyContainer {
public:
    PowerUpItemExplain_iOS_iPhone();
    /// Shows "Level {level}" and hides the price.
    void lock(const std::string& levelText);
    /// Shows the price with the currency's icon ("gold", "treasure1"); the
    /// icon and a coin or emerald price are set once.
    void unlock(const std::string& currency, const std::string& priceText);

    std::shared_ptr<norvo2::EmptyContainer> expenseEmptyContainer, expenseTextContainer, levelEmptyContainer;
    std::shared_ptr<platform::TextField> expenseTxt, levelTxt;
    std::shared_ptr<platform::DisplayObjectContainer> expenseImage;
};

}  // namespace qrx
