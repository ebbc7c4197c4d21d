#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/containers/QContainer.h"
#include "norvo2/rad/dialogs/DialogData.h"
#include "norvo2/rad/dialogs/IDialog.h"
#include "platform/core/Connection.h"
#include "platform/display/Point.h"

namespace platform {
class TextField;
}

namespace norvo2 {

/// The close tween's base parameters: a concrete dialog adds its targets and easing.
struct TweenParameters {
    std::map<std::string, double> values;
    std::string ease;
    std::function<void(const std::vector<std::shared_ptr<platform::DisplayObject>>&)> onComplete;
    std::vector<std::shared_ptr<platform::DisplayObject>> onCompleteParams;
};

/// The base of every dialog: binds its art, formats its texts, wires the
/// close button, registers its stage events, re-centres after each layout
/// and announces its close.
///
/// A dialog's own overrides (initDisplay, getInterestedEvent) must run
/// during construction, so a dialog is made by `create<T>()` (or the factory
/// registered with registerDialogClass), which runs the construction steps
/// once the concrete class is complete.
class QBaseDialog : public QContainer, public IDialog {
public:
    using Handler = std::function<void(platform::Event&)>;
    using InterestedEvents = std::map<std::string, Handler>;

    QBaseDialog();
    ~QBaseDialog() override;

    /// Makes a dialog of class T and runs its construction steps.
    template <class T, class... A>
    static std::shared_ptr<T> create(A&&... args) {
        auto d = std::make_shared<T>(std::forward<A>(args)...);
        d->construct();
        return d;
    }
    /// The construction steps: bind, format texts, wire the close button,
    /// initDisplay, stage-membership listeners, initInterestedListener.
    void construct();
    bool constructed() const { return m_constructed; }

    std::shared_ptr<QButton> closeBtn;
    std::shared_ptr<platform::TextField> titleTxt;
    std::optional<platform::Point> destinationPoint;

    virtual void onRemoveDialog(platform::Event& e);
    virtual void init(platform::Event& e);
    virtual void onCloseDialog(platform::Event& e);
    virtual void initDisplay();
    /// Adds every pair of getInterestedEvent() on the engine's stage.
    virtual void initInterestedListener();
    virtual std::string getTitleString();
    virtual std::optional<InterestedEvents> getInterestedEvent();
    /// The data of the next show, a value of the dialog's own `Data` struct
    /// (read with dataOf); the base ignores it.
    virtual void setData(const DialogData& data);
    std::shared_ptr<platform::DisplayObject> getDisplayObject() override;
    void show() override {}
    virtual std::optional<platform::Point> getDestinationPoint();
    /// Centres on the engine stage by the dialog's current size.
    virtual void centerDialog();
    void doLayout() override;
    void hide() override {}
    /// Sends the close event; the dialog stays attached.
    void close() override;
    TweenParameters getCloseTweenBaseParamemeter();
    void onCloseComplete(const std::shared_ptr<platform::DisplayObject>& clip);
    void enable() override {}
    void disable() override {}
    void setUnique(const std::string& name) override;
    bool unique() const override { return m_unique; }
    std::string dialogName() const override { return m_dialogName; }

protected:
    /// `data`'s value as T, null when it holds none; a value of another
    /// struct is a programming error.
    template <class T>
    const T* dataOf(const DialogData& data) const {
        return data.get<T>(typeid(*this));
    }
    /// The same by value: T's defaults when `data` holds none.
    template <class T>
    T dataOr(const DialogData& data) const {
        const T* v = dataOf<T>(data);
        return v ? *v : T{};
    }
    bool m_unique = false;
    std::string m_dialogName;

private:
    void removeInterested();
    bool m_constructed = false;
    platform::ScopedConnection m_closeConn, m_addedConn, m_removedConn;
    std::map<std::string, platform::ScopedConnection> m_interested;
};

}  // namespace norvo2
