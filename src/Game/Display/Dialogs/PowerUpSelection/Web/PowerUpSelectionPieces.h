#pragma once
#include <memory>
#include <string>

#include "config/PowerUpValueObject.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/containers/QContainer.h"
#include "norvo2/rad/containers/layouts/BaseLayout.h"

namespace platform {
class DisplayObject;
class MovieClip;
class TextField;
}  // namespace platform

namespace norvo2 {
class HCenterTextContainer;
class VTextContainer;
}  // namespace norvo2

namespace qrx {

/// The head of a browser power-up cell: the currency icon with the price, or
/// the level at which the power-up opens.
class PowerUpItemHeader : public norvo2::QContainer {
public:
    PowerUpItemHeader();
    /// Its parts are its own: none are handed to the art class around it.
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}
    /// The icon stops on the currency's frame; the price is written as given.
    void showIconByType(const std::string& moneyType, const std::string& price);
    void setLock(bool locked = false, const std::string& level = "?");

    std::shared_ptr<platform::MovieClip> icon;
    std::shared_ptr<platform::TextField> digitalTxt, lockTxt;
    std::shared_ptr<platform::DisplayObject> digitalTxt_EmptyCoatainer, lockHCenterLayout;
};

/// The lock overlay of a cell; the art gives its text.
class PowerUpItemKalithLockContainer : public norvo2::EmptyContainer {
public:
    PowerUpItemKalithLockContainer();
    /// Its parts are its own: none are handed to the art class around it.
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}
    std::shared_ptr<platform::TextField> txt;
    std::shared_ptr<platform::DisplayObject> hLayOut;
};

/// The mark over a picked cell.
class PowerUpSoldContainer : public norvo2::EmptyContainer {
public:
    PowerUpSoldContainer();
    /// Its parts are its own: none are handed to the art class around it.
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}
    std::shared_ptr<platform::TextField> soldTxt;
};

/// The title over the instruction of a power-up tip.
class TipVLayout : public norvo2::VLayout {
public:
    TipVLayout();
    /// Its parts are its own: none are handed to the art class around it.
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}
    std::shared_ptr<platform::TextField> tipTitle, tipInstruction;
};

/// A power-up's tip panel, its arrow up or down.
class TipContainer : public norvo2::QContainer {
public:
    TipContainer();
    /// Its parts are its own: none are handed to the art class around it.
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}
    /// Nothing before the localiser exists or without a power-up.
    void setData(const PowerUpValueObject* powerUp);
    void setTipArrowUp(bool up);

    std::shared_ptr<platform::DisplayObject> backingDown, titleLayOut, descLayOut;
    std::shared_ptr<TipVLayout> vlayout;
};

/// Lays out `o` when it is a toolkit layout.
void layOut(const std::shared_ptr<platform::DisplayObject>& o);

}  // namespace qrx
