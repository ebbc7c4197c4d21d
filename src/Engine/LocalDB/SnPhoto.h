#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/LocalDB/BaseOrmObj.h"

namespace platform {
class BitmapData;
}

namespace engine {

/// A person's avatar in `sn_photo`: PNG bytes as Base64 text, and in memory
/// the decoded bitmap. Always written by user id (insert-or-replace).
class SnPhoto : public BaseOrmObj {
public:
    SnPhoto();
    ~SnPhoto() override;
    static SnPhoto& shared_instance();

    const std::string& qid() const { return m_qid; }
    const std::string& photo_b64() const { return m_photo_b64; }
    const std::shared_ptr<platform::BitmapData>& bmpData() const { return m_bmp_data; }
    bool bmp_preparing() const { return m_bmp_preparing; }

    /// Holds the caller's bitmap and stores it as Base64 PNG (when at least 1 x 1).
    void setPhoto(const std::string& qid, std::shared_ptr<platform::BitmapData> bitmap);
    /// Starts decoding the stored text; the bitmap arrives on a later turn of
    /// the loop. A failed decode clears the preparing flag so the avatar can
    /// be fetched again.
    void decodePhotoFromStr();
    /// The avatars of the friends of `owner`, each queued for decoding.
    std::vector<std::shared_ptr<SnPhoto>> getAllFromDB(const std::string& owner) const;
    std::string tableName() const override { return "sn_photo"; }

protected:
    const ColsDesc& dataColsDesc() const override;
    SqlStatement saveToDBSql() const override;

private:
    void onLoaderComplete(std::shared_ptr<platform::BitmapData> image);
    std::string m_qid;
    std::string m_photo_b64;
    std::shared_ptr<platform::BitmapData> m_bmp_data;
    uint64_t m_loader = 0;  // the pending decode, 0 when none
    bool m_bmp_preparing = false;
};

/// Spreads avatar decodes over time: at most 5 started every 50 ms.
class ORMPhotoPrepareQueue : public platform::Singleton<ORMPhotoPrepareQueue> {
public:
    static constexpr int64_t DELAY_PREPARE_INTERVAL = 50;
    static constexpr int DALAY_PREPARE_NUM_LIMIT_EACH_TIME = 5;
    ~ORMPhotoPrepareQueue();
    /// The instance, made on first use (construction only happens here).
    static ORMPhotoPrepareQueue& getInstance() {
        if (!hasInstance()) setInstance(std::unique_ptr<ORMPhotoPrepareQueue>(new ORMPhotoPrepareQueue()));
        return Singleton::getInstance();
    }
    void addPhoto(const std::shared_ptr<SnPhoto>& photo);
    size_t length() const { return m_queue.size(); }

protected:
    ORMPhotoPrepareQueue();
    friend class platform::Singleton<ORMPhotoPrepareQueue>;

private:
    void onDelayProcessTimer();
    /// Sets the timer for the next 50 ms step (counted from construction)
    /// unless one is pending.
    void armForNextStep();
    std::vector<std::shared_ptr<SnPhoto>> m_queue;
    /// A timer runs only while photos wait: an idle queue costs the loop nothing.
    uint64_t m_timer = 0;
    int64_t m_phase;  ///< the steps' origin (getTimer() at construction)
};

}  // namespace engine
