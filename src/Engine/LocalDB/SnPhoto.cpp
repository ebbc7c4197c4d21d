/*
 * Keeps avatars as Base64 PNG text in the database and turns them back into bitmaps a few at a
 * time. Loading an owner's photos returns the records at once and queues each one; the queue's
 * timer later starts decodes in small batches, and each decode finishes on a further timeout. A
 * loaded record therefore has no bitmap at first. Records and queue both schedule callbacks that
 * hold a raw `this`, so their destructors cancel whatever is pending.
 */
#include "Engine/LocalDB/SnPhoto.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Test/TestConsole.h"
#include "platform/codec/Base64.h"
#include "platform/display/BitmapData.h"
#include "platform/time/Scheduler.h"

namespace engine {

// The table has no id column and the save is keyed by qid, so records can share this value.
SnPhoto::SnPhoto() { id = 1; }

SnPhoto::~SnPhoto() {
    if (m_loader) platform::Scheduler::current().clearTimeout(m_loader);
}

SnPhoto& SnPhoto::shared_instance() {
    static SnPhoto s;
    return s;
}

const ColsDesc& SnPhoto::dataColsDesc() const {
    static const ColsDesc cols{{"qid", "TEXT", "PRIMARY KEY"}, {"photo_b64", "TEXT", "NOT NULL"}};
    return cols;
}

SqlStatement SnPhoto::saveToDBSql() const {
    return {"INSERT OR REPLACE INTO sn_photo (qid, photo_b64) VALUES (?, ?)", {m_qid, m_photo_b64}};
}

void SnPhoto::setPhoto(const std::string& qid, std::shared_ptr<platform::BitmapData> bitmap) {
    m_qid = qid;
    m_bmp_data = std::move(bitmap);
    if (m_bmp_data && m_bmp_data->width() >= 1 && m_bmp_data->height() >= 1) {
        // Encoded here, so that a save merely binds finished text.
        const auto png = m_bmp_data->encodePNG();
        m_photo_b64 = platform::Base64::encode(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }
}

void SnPhoto::decodePhotoFromStr() {
    if (m_photo_b64.empty()) return;
    // Raised before the decode starts; each failure path has to lower it again.
    m_bmp_preparing = true;
    auto bytes = platform::Base64::decode(m_photo_b64);
    if (!bytes) {
        m_bmp_preparing = false;
        return;
    }
    // The runtime's loader answers on a later turn; the record's pending
    // decode is cancelled if the record goes first.
    if (m_loader) platform::Scheduler::current().clearTimeout(m_loader);
    m_loader = platform::Scheduler::current().setTimeout(
        [this, data = std::move(bytes).value()] {
            // Cleared first because this timeout has fired: neither the destructor nor a later
            // decode should try to cancel it.
            m_loader = 0;
            auto img = platform::BitmapData::decode(data.data(), data.size());
            // A failed decode is passed on as null, which onLoaderComplete handles like an empty
            // image.
            onLoaderComplete(img ? img.value() : nullptr);
        },
        0);
}

void SnPhoto::onLoaderComplete(std::shared_ptr<platform::BitmapData> image) {
    if (!image || image->width() < 1 || image->height() < 1) {
        m_bmp_preparing = false;
        return;
    }
    auto bmp = std::make_shared<platform::BitmapData>(image->width(), image->height(), true, 0x00000000);
    bmp->drawBitmap(*image);
    // Swapped in only after drawing, so bmpData() never shows a half-made copy.
    m_bmp_data = std::move(bmp);
    m_bmp_preparing = false;
}

std::vector<std::shared_ptr<SnPhoto>> SnPhoto::getAllFromDB(const std::string& owner) const {
    auto& queue = ORMPhotoPrepareQueue::getInstance();
    std::vector<std::shared_ptr<SnPhoto>> out;
    const SqlStatement s{
        "SELECT p.qid AS qid, p.photo_b64 AS photo_b64 FROM sn_photo p INNER JOIN sn_info_r r ON "
        "p.qid = r.f_qid WHERE r.qid = ?",
        {owner}};
    for (const auto& row : loadRows(s)) {
        auto q = colText(row, "qid");
        auto b = colText(row, "photo_b64");
        if (!q || !b) continue;
        auto o = std::make_shared<SnPhoto>();
        o->m_qid = *q;
        o->m_photo_b64 = *b;
        // Must precede the move below, which leaves `o` null. The queue shares ownership until it
        // starts the decode; after that, a record nobody else holds is destroyed and its decode
        // cancelled.
        queue.addPhoto(o);
        out.push_back(std::move(o));
    }
    return out;
}

ORMPhotoPrepareQueue::ORMPhotoPrepareQueue() : m_phase(platform::getTimer()) {}

ORMPhotoPrepareQueue::~ORMPhotoPrepareQueue() {
    if (m_timer) platform::Scheduler::current().clearTimeout(m_timer);
}

// With an origin of 1000 and a clock of 1130, `into` is 30 and the delay 20, which lands on 1150.
// Exactly on a step the delay is a full 50. The second modulo keeps `into` within 0 to 49 even if
// the difference is negative.
void ORMPhotoPrepareQueue::armForNextStep() {
    if (m_timer) return;
    // The steps of a timer that ticked all along: a batch starts on the same
    // 50 ms grid whenever the queue was idle.
    const int64_t into =
        ((platform::getTimer() - m_phase) % DELAY_PREPARE_INTERVAL + DELAY_PREPARE_INTERVAL) % DELAY_PREPARE_INTERVAL;
    m_timer = platform::Scheduler::current().setTimeout(
        [this] {
            // Reset before the work, or armForNextStep would see a pending timer and the rest of
            // the queue would never be scheduled.
            m_timer = 0;
            onDelayProcessTimer();
        },
        DELAY_PREPARE_INTERVAL - into);
}

void ORMPhotoPrepareQueue::addPhoto(const std::shared_ptr<SnPhoto>& photo) {
    if (!photo) {
        TestConsole::FATAL("ORMPhotoPrepareQueue.addPhoto attemp to add strange thing into internal queue");
        return;
    }
    m_queue.push_back(photo);
    armForNextStep();
}

// Twelve waiting photos go out as 5, 5 and 2 on successive steps; the last step sets no timer, and
// the next addPhoto starts one again.
void ORMPhotoPrepareQueue::onDelayProcessTimer() {
    if (m_queue.empty()) return;
    const size_t n = std::min<size_t>(m_queue.size(), DALAY_PREPARE_NUM_LIMIT_EACH_TIME);
    // The next step is set before this batch starts its decodes, as the
    // re-armed timer was.
    if (m_queue.size() > n) armForNextStep();
    // The batch leaves the queue before any decode begins, so the loop doesn't depend on the
    // queue's contents.
    std::vector<std::shared_ptr<SnPhoto>> batch(m_queue.begin(), m_queue.begin() + static_cast<long>(n));
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<long>(n));
    for (auto& p : batch) p->decodePhotoFromStr();
}

}  // namespace engine
