#pragma once
#include <memory>
#include <string>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class TextField;
}  // namespace platform

namespace qrx::goalcard {

/// This week's prizes of ranks 1 to 3 as the aspiration panel and the
/// weekly-prize card both draw them: per rank its name, amount, icon holder
/// and the layout around them.
struct PrizeBlock {
    std::shared_ptr<platform::TextField> rankFirstTxt, rankSecondTxt, rankThirdTxt;
    std::shared_ptr<platform::TextField> prizeNumFirstTxt, prizeNumSecondTxt, prizeNumThirdTxt;
    std::shared_ptr<platform::DisplayObjectContainer> firstIconHolder, secondIconHolder, thirdIconHolder;
    std::shared_ptr<platform::DisplayObject> firstEmptyContainer, secondEmptyContainer, thirdEmptyContainer;

    /// Names each part to `declare(name, slot)` (the owner's declareMember).
    template <class Declare>
    void declare(Declare&& declare) {
        declare("rankFirstTxt", rankFirstTxt);
        declare("rankSecondTxt", rankSecondTxt);
        declare("rankThirdTxt", rankThirdTxt);
        declare("prizeNumFirstTxt", prizeNumFirstTxt);
        declare("prizeNumSecondTxt", prizeNumSecondTxt);
        declare("prizeNumThirdTxt", prizeNumThirdTxt);
        declare("firstIconHolder", firstIconHolder);
        declare("secondIconHolder", secondIconHolder);
        declare("thirdIconHolder", thirdIconHolder);
        declare("firstEmptyContainer", firstEmptyContainer);
        declare("secondEmptyContainer", secondEmptyContainer);
        declare("thirdEmptyContainer", thirdEmptyContainer);
    }
    /// Fills the three columns from the configuration and lays them out.
    void fill() const;
};

}  // namespace qrx::goalcard
