#pragma once
#include <memory>
#include <string>

namespace platform {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

/// An event with a string type. Subclasses carry data; listeners downcast
/// with dynamic_cast (or Event::as<T>()).
class Event {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* OPEN = "open";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* INIT = "init";
    static constexpr const char* SELECT = "select";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* FULLSCREEN = "fullScreen";
    static constexpr const char* CONTEXT3D_CREATE = "context3DCreate";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    EventPhase eventPhase() const { return m_phase; }
    /// The object the event was dispatched to; valid during dispatch.
    EventDispatcher* target() const { return m_target; }
    /// The object whose listeners are running now; valid during dispatch.
    EventDispatcher* currentTarget() const { return m_currentTarget; }

    void stopPropagation() { m_stop = true; }
    void stopImmediatePropagation() {
        m_stop = true;
        m_stopNow = true;
    }
    void preventDefault() {
        if (m_cancelable) m_prevented = true;
    }
    bool isDefaultPrevented() const { return m_prevented; }

    /// Copy for re-dispatch (the runtime clones an event dispatched twice).
    virtual std::shared_ptr<Event> clone() const { return std::make_shared<Event>(*this); }

    template <class T>
    T* as() {
        return dynamic_cast<T*>(this);
    }

private:
    friend class EventDispatcher;
    std::string m_type;
    bool m_bubbles;
    bool m_cancelable;
    EventPhase m_phase = EventPhase::None;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    bool m_stop = false;
    bool m_stopNow = false;
    bool m_prevented = false;
};

/// An event with a text payload (error and status events).
class TextEvent : public Event {
public:
    static constexpr const char* LINK = "link";
    static constexpr const char* TEXT_INPUT = "textInput";
    TextEvent(std::string type, std::string text_ = {}, bool bubbles_ = false, bool cancelable_ = false)
        : Event(std::move(type), bubbles_, cancelable_), text(std::move(text_)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<TextEvent>(*this); }
    std::string text;
};

/// Failure events: I/O, security, async errors.
class ErrorEvent : public TextEvent {
public:
    static constexpr const char* ERROR = "error";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";
    static constexpr const char* ASYNC_ERROR = "asyncError";
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";
    ErrorEvent(std::string type, std::string text_ = {}, int errorID_ = 0)
        : TextEvent(std::move(type), std::move(text_)), errorID(errorID_) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<ErrorEvent>(*this); }
    int errorID;
};

/// Byte progress of a load.
class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";
    ProgressEvent(std::string type, double loaded = 0, double total = 0)
        : Event(std::move(type)), bytesLoaded(loaded), bytesTotal(total) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<ProgressEvent>(*this); }
    double bytesLoaded;
    double bytesTotal;
};

/// Status of an extension context or connection: a code and a level text.
class StatusEvent : public Event {
public:
    static constexpr const char* STATUS = "status";
    StatusEvent(std::string type, std::string code_, std::string level_)
        : Event(std::move(type)), code(std::move(code_)), level(std::move(level_)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<StatusEvent>(*this); }
    std::string code;
    std::string level;
};

}  // namespace platform
