#pragma once
#include <memory>

#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// The loading overlay's clip ("LoadingData" art): the waiting text and the
/// row of the art's animation.
class LoadingDataDialog : public platform::MovieClip {
public:
    LoadingDataDialog();

    std::shared_ptr<platform::TextField> text;
    std::shared_ptr<platform::DisplayObject> loadingLayout;
};

}  // namespace qrx
