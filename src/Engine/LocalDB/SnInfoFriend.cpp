/*
 * Keeps the known users' names and ids in their table, escaping the display name on save and
 * unescaping it on load. Both loaders pass their rows through fromRow, which turns a row into an
 * object or rejects it. The friend list comes from a join with the relation table, so a user is
 * listed for an owner only while a relation row links the two.
 */
#include "Engine/LocalDB/SnInfoFriend.h"

#include <cstdio>

namespace engine {

SnInfoFriend& SnInfoFriend::shared_instance() {
    static SnInfoFriend s;
    return s;
}

const ColsDesc& SnInfoFriend::dataColsDesc() const {
    static const ColsDesc cols{{"id", "INTEGER", "PRIMARY KEY AUTOINCREMENT"},
                               {"qid", "TEXT", "UNIQUE NOT NULL"},
                               {"uid", "TEXT", ""},
                               {"user_name", "TEXT", ""},
                               {"photo_url", "TEXT", ""},
                               {"info_ts", "NUMBER", ""},
                               {"photo_ts", "NUMBER", ""},
                               {"photo_hash", "TEXT", ""}};
    return cols;
}

void SnInfoFriend::setInfo(const std::string& qid, const std::string& uid, const std::string& name) {
    if (qid.empty()) return;
    m_qid = qid;
    m_uid = uid;
    m_user_name = name;
}

// Works byte by byte, so a space becomes "%20" and a two-byte UTF-8 letter becomes two groups,
// such as "%C3%AB". The percent sign isn't in `keep` and turns into "%25", which lets unescapeName
// restore any name exactly.
std::string SnInfoFriend::escapeName(const std::string& name) {
    static const std::string keep = "@-_.*+/";
    std::string out;
    // Holds "%", two hex digits and the terminating zero.
    char buf[4];
    // Unsigned matters: a negative char would be sign-extended and print as more than two digits.
    for (unsigned char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            keep.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string SnInfoFriend::unescapeName(const std::string& s) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the string, so a cut-off "%4" at the end is copied as it
        // stands.
        if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            // Skips the two digits, and the loop steps past the "%". Decoded bytes aren't scanned
            // again: "%2541" gives "%41", not "A".
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

SqlStatement SnInfoFriend::saveToDBSql() const {
    // qid is UNIQUE, so even the form without an id replaces a row that already has this qid
    // instead of failing.
    if (writeMode() == std::string(INSERT))
        return {"INSERT OR REPLACE INTO sn_info_friend (qid, uid, user_name) VALUES (?, ?, ?)",
                {m_qid, m_uid, escapeName(m_user_name)}};
    return {"INSERT OR REPLACE INTO sn_info_friend (id, qid, uid, user_name) VALUES (?, ?, ?, ?)",
            {int64_t{id}, m_qid, m_uid, escapeName(m_user_name)}};
}

std::vector<SqlStatement> SnInfoFriend::genStartupDataSqls() const {
    // The name goes in without escapeName, which would leave the plain letters of "Me" unchanged.
    return {{"INSERT INTO sn_info_friend (qid, uid, user_name) VALUES (?, ?, ?)",
             {std::string("LOCAL_DEVICE"), std::string(), std::string("Me")}}};
}

std::shared_ptr<SnInfoFriend> SnInfoFriend::fromRow(const SqlRow& row) {
    auto rid = colInt(row, "id");
    auto q = colText(row, "qid");
    auto u = colText(row, "uid");
    auto n = colText(row, "user_name");
    auto p = colText(row, "photo_url");
    // The object is built only once all five columns have been read, so callers get a full record
    // or null.
    if (!rid || !q || !u || !n || !p) return nullptr;
    auto o = std::make_shared<SnInfoFriend>();
    o->id = *rid;
    o->m_qid = *q;
    o->m_uid = *u;
    o->m_user_name = unescapeName(*n);
    o->m_photo_url = *p;
    return o;
}

std::vector<std::shared_ptr<SnInfoFriend>> SnInfoFriend::getAllFromDB(const std::string& owner) const {
    std::vector<std::shared_ptr<SnInfoFriend>> out;
    // sn_info_r has no unique constraint on the pair, so a friend with two relation rows for this
    // owner comes back twice.
    const SqlStatement s{
        "SELECT f.id AS id, f.qid AS qid, f.uid AS uid, f.user_name AS user_name, f.photo_url AS photo_url, "
        "f.info_ts AS info_ts, f.photo_ts AS photo_ts, f.photo_hash AS photo_hash FROM sn_info_friend f "
        "INNER JOIN sn_info_r r ON f.qid = r.f_qid WHERE r.qid = ?",
        {owner}};
    for (const auto& row : loadRows(s))
        if (auto o = fromRow(row)) out.push_back(std::move(o));
    return out;
}

std::shared_ptr<SnInfoFriend> SnInfoFriend::getSingleFromDB(const std::string& qid) const {
    // Selects just the five columns fromRow needs; dropping one would make it reject the row. The
    // UNIQUE qid allows one match at most.
    const auto rows = loadRows({"SELECT id, qid, uid, user_name, photo_url FROM sn_info_friend WHERE qid = ?", {qid}});
    if (rows.empty()) return nullptr;
    return fromRow(rows.front());
}

}  // namespace engine
