#pragma once
#include "config/GameClassFactory.h"

namespace qrx {

/// The phone table (44 rows) with the tall-screen rule.
class GameClassFactory_Android : public GameClassFactory {
public:
    /// On "-1280x720" screens "ShopDialog", "SettingsPanel", "HomeScreen" and
    /// "PauseGame" resolve to their "_IPhone" rows.
    const ClassRef& getTrueClassNameByName(const std::string& name) const override;
    /// The name after the tall-screen rule.
    static std::string tallScreenName(const std::string& name);

protected:
    void initControllerXML() override;
};

}  // namespace qrx
