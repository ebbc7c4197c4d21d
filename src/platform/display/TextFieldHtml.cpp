// The HTML subset of text fields: <b>, <i>, <u>, <font face size color>,
// <br>, <p align>, and the entities &lt; &gt; &amp; &quot; &apos; &#N;.
#include <cctype>
#include <cstdio>
#include <map>

#include "platform/core/Utf8.h"
#include "platform/display/TextField.h"

namespace platform {

namespace {

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::map<std::string, std::string> parseAttrs(const std::string& s) {
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        size_t k = i;
        while (i < s.size() && s[i] != '=' && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        std::string key = lower(s.substr(k, i - k));
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i >= s.size() || s[i] != '=') {
            if (!key.empty()) out[key] = "";
            continue;
        }
        ++i;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        std::string val;
        if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
            char q = s[i++];
            size_t v = i;
            while (i < s.size() && s[i] != q) ++i;
            val = s.substr(v, i - v);
            if (i < s.size()) ++i;
        } else {
            size_t v = i;
            while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            val = s.substr(v, i - v);
        }
        if (!key.empty()) out[key] = val;
    }
    return out;
}

std::string decodeEntity(const std::string& e) {
    if (e == "lt") return "<";
    if (e == "gt") return ">";
    if (e == "amp") return "&";
    if (e == "quot") return "\"";
    if (e == "apos") return "'";
    if (e == "nbsp") return "\xC2\xA0";
    if (!e.empty() && e[0] == '#') {
        unsigned long cp = 0;
        try {
            cp = (e.size() > 1 && (e[1] == 'x' || e[1] == 'X')) ? std::stoul(e.substr(2), nullptr, 16)
                                                                : std::stoul(e.substr(1));
        } catch (...) {
            return "";
        }
        if (cp == 0 || cp > 0x10FFFF) return "";
        std::string out;
        appendUtf8(out, static_cast<uint32_t>(cp));
        return out;
    }
    return "&" + e + ";";
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            out += c;
        }
    }
    return out;
}

/// One pass over the HTML subset: the plain text, and the format runs as
/// byte ranges of it.
class HtmlReader {
public:
    using Run = std::pair<std::pair<size_t, size_t>, TextFormat>;

    explicit HtmlReader(const std::string& html) : m_html(html) {}

    void read() {
        while (m_at < m_html.size()) {
            const char c = m_html[m_at];
            if (c == '<') {
                if (!readTag()) break;
            } else if (c == '&') {
                readEntity();
            } else {
                plain += c;
                ++m_at;
            }
        }
        while (!m_tags.empty()) pop(m_tags.back());
        // A closing paragraph at the very end adds no empty line.
        if (!m_pOpen && !plain.empty() && plain.back() == '\r' && m_html.size() >= 4 &&
            lower(m_html.substr(m_html.size() - 4)) == "</p>") {
            plain.pop_back();
        }
    }

    std::string plain;
    std::vector<Run> runs;

private:
    struct Span {
        size_t begin;
        TextFormat f;
    };

    void push(const std::string& tag, TextFormat f) {
        m_stack.push_back({plain.size(), std::move(f)});
        m_tags.push_back(tag);
    }
    void pop(const std::string& tag) {
        for (size_t k = m_tags.size(); k-- > 0;) {
            if (m_tags[k] != tag) continue;
            runs.push_back({{m_stack[k].begin, plain.size()}, m_stack[k].f});
            m_stack.erase(m_stack.begin() + static_cast<long>(k));
            m_tags.erase(m_tags.begin() + static_cast<long>(k));
            return;
        }
    }

    /// The tag at the cursor; false when it is never closed (the rest is text).
    bool readTag() {
        const size_t end = m_html.find('>', m_at);
        if (end == std::string::npos) {
            plain += m_html.substr(m_at);
            return false;
        }
        std::string inner = m_html.substr(m_at + 1, end - m_at - 1);
        m_at = end + 1;
        const bool closing = !inner.empty() && inner[0] == '/';
        if (closing) inner = inner.substr(1);
        if (!inner.empty() && inner.back() == '/') inner.pop_back();
        const size_t sp = inner.find_first_of(" \t\r\n");
        const std::string name = lower(inner.substr(0, sp));
        auto attrs = sp == std::string::npos ? std::map<std::string, std::string>() : parseAttrs(inner.substr(sp));
        onTag(name, closing, attrs);
        return true;
    }

    void onTag(const std::string& name, bool closing, std::map<std::string, std::string>& attrs) {
        if (name == "br") {
            plain += '\r';
        } else if (name == "p") {
            if (closing) {
                pop("p");
                plain += '\r';
                m_pOpen = false;
            } else {
                if (m_pOpen) plain += '\r';
                m_pOpen = true;
                TextFormat f;
                if (attrs.count("align")) f.align = lower(attrs["align"]);
                push("p", f);
            }
        } else if (name == "b" || name == "i" || name == "u") {
            if (closing) {
                pop(name);
            } else {
                TextFormat f;
                if (name == "b") f.bold = true;
                if (name == "i") f.italic = true;
                if (name == "u") f.underline = true;
                push(name, f);
            }
        } else if (name == "font") {
            if (closing)
                pop("font");
            else
                push("font", fontFormat(attrs));
        }
        // Other tags are dropped, their text kept.
    }

    static TextFormat fontFormat(std::map<std::string, std::string>& attrs) {
        TextFormat f;
        if (attrs.count("face")) f.font = attrs["face"];
        if (attrs.count("size")) {
            try {
                f.size = std::stod(attrs["size"]);
            } catch (...) {
            }
        }
        if (attrs.count("color")) {
            std::string col = attrs["color"];
            if (!col.empty() && col[0] == '#') col = col.substr(1);
            try {
                f.color = static_cast<uint32_t>(std::stoul(col, nullptr, 16)) & 0xFFFFFF;
            } catch (...) {
            }
        }
        return f;
    }

    void readEntity() {
        const size_t semi = m_html.find(';', m_at);
        if (semi == std::string::npos || semi - m_at > 10) {
            plain += '&';
            ++m_at;
        } else {
            plain += decodeEntity(m_html.substr(m_at + 1, semi - m_at - 1));
            m_at = semi + 1;
        }
    }

    const std::string& m_html;
    size_t m_at = 0;
    std::vector<Span> m_stack;
    std::vector<std::string> m_tags;
    bool m_pOpen = false;
};

}  // namespace

void TextField::setHtmlText(const std::string& html) {
    HtmlReader reader(html);
    reader.read();
    const std::string& plain = reader.plain;
    setText(plain);
    // Map byte ranges to code point ranges and apply, outermost first.
    std::vector<size_t> cpAt(plain.size() + 1, 0);
    size_t cp = 0;
    for (size_t b = 0; b < plain.size(); ++b) {
        if ((static_cast<unsigned char>(plain[b]) & 0xC0) != 0x80) ++cp;
        cpAt[b] = cp - 1;
    }
    cpAt[plain.size()] = cp;
    auto toCp = [&](size_t byte) { return byte >= plain.size() ? cp : cpAt[byte]; };
    auto& runs = reader.runs;
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
        return a.first.second - a.first.first > b.first.second - b.first.first;
    });
    for (auto& [range, f] : runs) {
        size_t b0 = toCp(range.first), b1 = toCp(range.second);
        if (b1 > b0) setTextFormat(f, static_cast<int>(b0), static_cast<int>(b1));
    }
}

std::string TextField::htmlText() const {
    std::string out;
    std::string para;
    auto flushPara = [&](const TextFormat& f) {
        out += "<p align=\"" + f.align.value_or("left") + "\">" + para + "</p>";
        para.clear();
    };
    size_t n = m_chars.size();
    size_t k = 0;
    const TextFormat* last = &m_defaultFormat;
    while (k < n || (n == 0 && out.empty())) {
        if (n == 0) {
            flushPara(m_defaultFormat);
            break;
        }
        const TextFormat& f = formatAt(k);
        last = &f;
        std::string run;
        while (k < n && &formatAt(k) == &f && !(m_chars[k] == '\r' || m_chars[k] == '\n')) {
            uint32_t c = m_chars[k];
            appendUtf8(run, c);
            ++k;
        }
        if (!run.empty()) {
            char col[8];
            std::snprintf(col, sizeof col, "#%06X", f.color.value_or(0) & 0xFFFFFF);
            std::string s = escape(run);
            if (f.underline.value_or(false)) s = "<u>" + s + "</u>";
            if (f.italic.value_or(false)) s = "<i>" + s + "</i>";
            if (f.bold.value_or(false)) s = "<b>" + s + "</b>";
            char size[32];
            std::snprintf(size, sizeof size, "%g", f.size.value_or(12));
            para += "<font face=\"" + escape(f.font.value_or("_sans")) + "\" size=\"" + size + "\" color=\"" + col +
                    "\">" + s + "</font>";
        }
        if (k < n && (m_chars[k] == '\r' || m_chars[k] == '\n')) {
            flushPara(f);
            ++k;
            if (k == n) flushPara(f);
        }
    }
    if (!para.empty()) flushPara(*last);
    return out;
}

}  // namespace platform
