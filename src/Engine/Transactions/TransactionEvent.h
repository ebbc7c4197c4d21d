/*
 * Defines the events that TransactionManager dispatches through its singleton instance, told apart
 * by their type string. The plain event reports queue, batch and sync changes; the derived one
 * adds a code and text for failures. A fault that concerns the whole session carries a null
 * transaction, so listeners must check it.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace engine {

class Transaction;

/// The transaction manager's events; `transaction` is the one concerned, or none.
class TransactionEvent : public platform::Event {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* BATCH_SEND = "batch_send";
    static constexpr const char* COMPLETED = "completed";
    static constexpr const char* QUEUE_LIMIT_EXCEEDED = "exceeded_max_queued";
    static constexpr const char* QUEUE_LIMIT_NORMAL = "queue_normal";
    static constexpr const char* VERSION_MISMATCH = "version_mismatch";
    static constexpr const char* OUT_OF_SYNC = "out_of_sync";
    static constexpr const char* INACTIVE = "inactive";

    explicit TransactionEvent(std::string type, std::shared_ptr<Transaction> transaction_ = nullptr)
        : Event(std::move(type)), transaction(std::move(transaction_)) {}
    // The copy shares ownership of the same transaction; the transaction itself is not duplicated.
    std::shared_ptr<Event> clone() const override { return std::make_shared<TransactionEvent>(*this); }
    std::shared_ptr<Transaction> transaction;
};

/// A call or a session that failed for good: the code and the server's
/// "errorData" or the transport's message.
class TransactionFaultEvent : public TransactionEvent {
public:
    static constexpr const char* FAULT = "fault";
    static constexpr const char* RETRY = "retry";
    TransactionFaultEvent(std::string type, std::shared_ptr<Transaction> transaction_, int errorType_,
                          std::string errorData_)
        : TransactionEvent(std::move(type), std::move(transaction_)),
          errorType(errorType_),
          errorData(std::move(errorData_)) {}
    // Overridden again because the base clone would build a plain TransactionEvent and lose
    // errorType and errorData.
    std::shared_ptr<Event> clone() const override { return std::make_shared<TransactionFaultEvent>(*this); }
    int errorType;
    std::string errorData;
};

}  // namespace engine
