#include "Game/Display/Tip/ToolTipContents.h"

#include "Engine/Classes/Loader.h"
#include "Engine/Managers/LoadingManager.h"
#include "config/Global.h"
#include "norvo2/rad/containers/text/HTextContainer.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
std::string textOf(const BaseToolTip::Content& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number()) return v.dump();
    return {};
}

/// A value that shows: present, and neither zero nor empty.
bool shows(const BaseToolTip::Content& content, const char* key) {
    if (!content.is_object() || !content.contains(key)) return false;
    const auto& v = content[key];
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return !v.get<std::string>().empty();
    return false;
}

void format(const std::shared_ptr<platform::TextField>& field) {
    if (field) norvo2::FontLibrary::instance().setTextFormat(*field);
}
}  // namespace

BaseToolTip::BaseToolTip() { declareMember("arrow", arrow); }

void BaseToolTip::bind() { norvo2::QuiUtil::setNamedInstances(*this); }

ToolTipLight::ToolTipLight() {
    declareMember("tipTxt", tipTxt);
    bind();
    format(tipTxt);
}

void ToolTipLight::setData(const Content& content) {
    if (!content.is_object() || !content.contains("desc")) return;
    if (tipTxt) tipTxt->setText(textOf(content["desc"]));
    doLayout();
}

TitleToolTipTextContainer::TitleToolTipTextContainer() {
    declareMember("tipInstruction", tipInstruction);
    declareMember("tipTitle", tipTitle);
    bind();
    format(tipTitle);
    format(tipInstruction);
    if (tipInstruction) m_instructionColour = tipInstruction->textColor();
}

void TitleToolTipTextContainer::setData(const Content& content) {
    const bool red = content.is_object() && content.value("isRed", false);
    if (tipInstruction) {
        tipInstruction->setText(content.is_object() && content.contains("desc") ? textOf(content["desc"]) : "");
        // Only the colour changes; an earlier red never carries over.
        platform::TextFormat colour;
        colour.color = red ? RED : m_instructionColour;
        tipInstruction->setTextFormat(colour);
    }
    if (tipTitle) tipTitle->setText(content.is_object() && content.contains("title") ? textOf(content["title"]) : "");
    doLayout();
}

ToolTipWeight::ToolTipWeight() {
    declareMember("tipTitle", tipTitle);
    declareMember("tipInstruction", tipInstruction);
    declareMember("iconContainer", iconContainer);
    declareMember("valueTxt", valueTxt);
    declareMember("valueTxtContainerLayOut", valueTxtContainerLayOut);
    bind();
    norvo2::QuiUtil::setNamedInstances(*this);
    format(tipTitle);
    format(valueTxt);
    format(tipInstruction);
}

void ToolTipWeight::setData(const Content& content) {
    if (!content.is_object()) return;
    if (tipTitle && content.contains("title")) tipTitle->setText(textOf(content["title"]));
    if (tipInstruction && content.contains("desc")) tipInstruction->setText(textOf(content["desc"]));
    const std::string icon = content.contains("icon") ? textOf(content["icon"]) : "";
    if (!icon.empty()) {
        // The icon shown so far stays until this load completes; whichever
        // load completes, the latest loader takes the place.
        std::weak_ptr<ToolTipWeight> weak = std::dynamic_pointer_cast<ToolTipWeight>(shared_from_this());
        m_loader = engine::LoadingManager::getInstance().load(Global::getURL(icon), [weak](platform::Event&) {
            if (auto self = weak.lock()) self->loadComplete();
        });
    }
    if (shows(content, "value") && valueTxt) {
        valueTxt->setText(textOf(content["value"]));
        if (valueTxtContainerLayOut) valueTxtContainerLayOut->doLayout();
    }
    doLayout();
}

void ToolTipWeight::loadComplete() {
    if (!iconContainer || !m_loader) return;
    if (m_oldLoader && m_oldLoader->parent() == iconContainer.get()) iconContainer->removeChild(m_oldLoader.get());
    iconContainer->addChild(m_loader);
    m_oldLoader = m_loader;
}

}  // namespace qrx
