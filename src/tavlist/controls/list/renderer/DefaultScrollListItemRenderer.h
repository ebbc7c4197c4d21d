/*
 * Declares a row whose lock state decides when changes show. Between lock() and unlock() the
 * setters that go through invalidateProperty() only store values and mark the row dirty; unlock()
 * then refreshes it once. Size and label field do not take that route: size goes to the
 * component's own setters, and the label field is just stored until a data pass reads it.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Shape.h"
#include "tavlist/controls/core/TavlistComponent.h"
#include "tavlist/controls/label/Label.h"
#include "tavlist/controls/list/renderer/IScrollListItemRenderer.h"

namespace tavlist {

/// Shows one text field of its row object in a label over a background;
/// collects property changes while the layout holds it locked.
class DefaultScrollListItemRenderer : public TavlistComponent, public IScrollListItemRenderer {
public:
    static constexpr uint32_t STATE_UNLOCKED = 0;
    static constexpr uint32_t STATE_LOCKED = 1;

    // A flag, not a count: after two lock() calls a single unlock() opens the row.
    void lock() override { m_currentState = STATE_LOCKED; }
    void unlock() override;
    // Usable only after createChildren() has made the background, as the pointer is not tested.
    platform::Graphics& backgroundDisplay() override { return m_background->graphics(); }
    const std::shared_ptr<Label>& labelDisplay() const { return m_label; }
    double rowWidth() const override { return width(); }
    double rowHeight() const override { return height(); }
    void setRowWidth(double v) override { setWidth(v); }
    void setRowHeight(double v) override { setHeight(v); }
    bool selected() const override { return m_selected; }
    void setSelected(bool v) override;
    bool useVariableWidth() const override { return m_useVariableWidth; }
    void setUseVariableWidth(bool v) override;
    bool useVariableHeight() const override { return m_useVariableHeight; }
    void setUseVariableHeight(bool v) override;
    int32_t orientation() const override { return m_orientation; }
    void setOrientation(int32_t o) override;
    const std::string& labelField() const override { return m_labelField; }
    // Set it before setData(): it starts no refresh, so a label already filled keeps its text
    // until the data pass runs again.
    void setLabelField(std::string f) override { m_labelField = std::move(f); }
    const std::shared_ptr<IListItem>& data() const override { return m_data; }
    void setData(std::shared_ptr<IListItem> d) override;
    void setPadding(std::shared_ptr<BoxPadding> p) override;
    platform::DisplayObject& rowDisplay() override { return *this; }
    std::shared_ptr<platform::DisplayObject> rowDisplayPtr() override {
        // Shares ownership with the row's other owners; the row must already be held by a
        // shared_ptr when this is called.
        return std::static_pointer_cast<platform::DisplayObject>(
            std::static_pointer_cast<platform::Sprite>(shared_from_this()));
    }
    bool isDirty() const { return m_isDirty; }

protected:
    void initialize() override;
    void createChildren() override;
    void updateDisplay() override;
    virtual void invalidateData();
    void invalidateSize() override;
    virtual void invalidateSelected();
    virtual void invalidateOrientation() { updateDisplay(); }
    void invalidateProperty(std::function<void()> method);

    std::shared_ptr<platform::Shape> m_background;
    std::shared_ptr<Label> m_label;
    // Set by a change under lock and cleared at the end of a data pass, so it stays true while the
    // row has no data.
    bool m_isDirty = false;
    uint32_t m_currentState = STATE_UNLOCKED;
    bool m_useVariableWidth = false, m_useVariableHeight = false;
    int32_t m_orientation = 1;
    std::string m_labelField = "label";
    std::shared_ptr<IListItem> m_data;
    bool m_selected = false;
};

}  // namespace tavlist
