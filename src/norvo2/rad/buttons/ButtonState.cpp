/*
 * Measures a button state once as it was drawn, then reuses those numbers for every later layout.
 * The constructor records gaps, widths and text metrics, moves the horizontal stretch into the
 * backing and works out how much room the scaled field may take. Text and mode changes then end in
 * doLayout, which places the children from left to right and sizes the backing around them.
 * Without a backing there are no records, and layout leaves the clip alone.
 */
#include "norvo2/rad/buttons/ButtonState.h"
#include "platform/core/TypeCast.h"

#include <algorithm>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/TextField.h"

namespace norvo2 {

using platform::DisplayObject;
using platform::TextField;

namespace {
// Measured through the clip's own transform, so the result is in the parent's coordinates, like
// x().
double boundsWidthIn(const DisplayObject& c) { return c.boundsThrough(c.transformMatrix(), true).width; }
}  // namespace

ButtonState::ButtonState(std::shared_ptr<platform::DisplayObjectContainer> state, double originalScaleX,
                         const DisplayObject& button)
    : m_state(std::move(state)) {
    // The message names the button: built only when it is needed.
    if (!m_state) assertCondition(false, "One of the states in " + textForm(button) + " is null");
    auto b = m_state->getChildByName("backing");
    if (b && b->asContainer()) m_backing = b;
    if (!m_backing) {
        m_maxWidth = m_state->width() * originalScaleX;
        return;
    }
    m_maxWidth = m_backing->width() * originalScaleX;
    for (auto& c : m_state->children())
        if (auto* mc = platform::typeCast<platform::MovieClip>(c.get())) mc->stop();
    for (auto& c : m_state->children()) {
        if (c->name() == "backing") continue;
        if (auto t = platform::typePointerCast<TextField>(c)) {
            FontLibrary::instance().setTextFormat(*t);
            // Recorded before any fitting: doLayout returns to this size and y each time,
            // otherwise a long caption would leave the next one small.
            m_originalTextData[t->name()] = {t->getTextFormat().size.value_or(12), t->y(), t->height()};
        }
        auto rec = std::make_shared<SpacingData>(c);
        rec->originalWidth = c->width();
        m_sortedChildren.push_back(rec);
        m_objectToSpacingMap[c.get()] = rec;
    }
    std::stable_sort(m_sortedChildren.begin(), m_sortedChildren.end(), [](const auto& l, const auto& r) {
        return static_cast<int>(l->object()->x() - r->object()->x()) < 0;
    });
    const DisplayObject* prev = nullptr;
    for (auto& r : m_sortedChildren) {
        const DisplayObject& c = *r->object();
        // The gap to the previous child's right edge, or to the origin for the first. With a child
        // at 10 that is 20 wide and the next at 35, the gap is 5; an overlap gives a negative gap.
        r->left = prev ? c.x() - (prev->x() + boundsWidthIn(*prev)) : c.x();
        prev = &c;
    }
    if (!m_sortedChildren.empty()) {
        const DisplayObject& first = *m_sortedChildren.front()->object();
        const DisplayObject& last = *m_sortedChildren.back()->object();
        m_spacing.left = first.x();
        // Must be read before the backing is widened below, as the margin belongs to the drawn
        // width.
        m_spacing.right = m_backing->width() - (last.x() + last.width());
    }
    m_backing->setWidth(m_maxWidth);
    setFieldToScale("label");
    setIsFixed(true);
}

std::shared_ptr<TextField> ButtonState::textChild(const std::string& name) const {
    if (!m_state) return nullptr;
    return platform::typePointerCast<TextField>(m_state->getChildByName(name));
}

void ButtonState::setFieldToScale(const std::string& name) {
    // Original widths come back first, so the sum is not taken from an earlier fit. With a maximum
    // width of 150, a left gap of 10, a right margin of 30 and only the label, the field gets 150
    // - 40 = 110.
    for (auto& r : m_sortedChildren) r->object()->setWidth(r->originalWidth);
    m_fieldToScale = name;
    double used = m_spacing.right;
    for (auto& r : m_sortedChildren) {
        used += r->left;
        if (r->object()->name() != name) used += r->object()->width();
    }
    m_maxFieldWidth = m_maxWidth - used;
}

void ButtonState::setIsFixed(bool v) {
    m_isFixed = v;
    if (m_state) {
        if (auto c = m_state->getChildByName(m_fieldToScale)) {
            auto it = m_objectToSpacingMap.find(c.get());
            if (v)
                c->setWidth(m_maxFieldWidth);
            else if (it != m_objectToSpacingMap.end())
                c->setWidth(it->second->originalWidth);
        }
    }
    doLayout();
}

void ButtonState::setText(const std::string& text) {
    if (auto t = textChild("label")) t->setText(text);
    doLayout();
}

void ButtonState::setTextByName(const std::string& name, const std::string& text) {
    if (auto t = textChild(name)) t->setText(text);
}

void ButtonState::doLayout() {
    double cursor = 0;
    for (auto& r : m_sortedChildren) {
        auto& c = r->object();
        c->setX(r->left + cursor);
        if (auto t = platform::typePointerCast<TextField>(c)) {
            auto td = m_originalTextData.find(t->name());
            if (td != m_originalTextData.end()) {
                platform::TextFormat f;
                f.size = td->second.size;
                t->setTextFormat(f);
                t->setY(td->second.y);
            }
            // The text width counts only after the size reset above. With a limit of 110, a free
            // field whose text is 50 wide becomes 54, and the backing shrinks with it.
            if (t->name() == m_fieldToScale)
                t->setWidth(m_isFixed ? m_maxFieldWidth : std::min(m_maxFieldWidth, t->textWidth() + 4));
            QuiUtil::shrinkFontToHSize(*t);
            // Centres the fitted field on its drawn box: y 20 and height 30, shrunk to height 20,
            // gives 20 + 15 - 10 = 25.
            if (td != m_originalTextData.end()) t->setY(td->second.y + 0.5 * td->second.height - 0.5 * t->height());
        }
        cursor = c->x() + boundsWidthIn(*c);
    }
    // A state whose only child is its backing keeps the full width, not 0.
    if (m_backing) m_backing->setWidth(m_sortedChildren.empty() ? m_maxWidth : cursor + m_spacing.right);
}

void ButtonState::destroy() {
    m_state.reset();
    m_backing.reset();
    m_sortedChildren.clear();
    m_objectToSpacingMap.clear();
    m_originalTextData.clear();
    m_spacing = {};
}

}  // namespace norvo2
