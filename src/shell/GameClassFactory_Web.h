#pragma once
#include "config/GameClassFactory.h"

namespace qrx {

/// The browser table (29 rows).
class GameClassFactory_Web : public GameClassFactory {
protected:
    void initControllerXML() override;
};

}  // namespace qrx
