/*
 * Parses XML text with pugixml and turns each way it can fail into a message. The size is checked
 * before parsing and the depth after it, on the finished tree, so a document reaches the caller
 * only when it has passed both and has a root element.
 */
#include "platform/codec/Xml.h"

#include <string>

namespace platform {

namespace {

// Line and column (both from 1) of a byte offset, for the error message.
void lineColumn(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column) {
    line = 1;
    column = 1;
    // Counts bytes, not characters, and stops at the end of the text if the offset lies beyond it.
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// Walks the tree without recursion; callers walk it recursively later.
int depthOf(const pugi::xml_node& root, int cap) {
    // Children of `root` are at depth 1, and text nodes count as a level: "<a><b>x</b></a>" has
    // depth 3.
    int depth = 1;
    int max = 0;
    pugi::xml_node n = root.first_child();
    while (n) {
        if (depth > max) max = depth;
        // Stops at the first node past the cap, so the result is then cap + 1 and not the full
        // depth.
        if (max > cap) return max;
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // At a leaf with no sibling, climbs until an ancestor has one. Arriving back at `root`
        // means all nodes were seen.
        while (!n.next_sibling()) {
            n = n.parent();
            --depth;
            if (!n || n == root) return max;
        }
        n = n.next_sibling();
    }
    return max;
}

}  // namespace

Result<Xml::Document> Xml::parse(std::string_view text) { return parse(text, Limits{}); }

Result<Xml::Document> Xml::parse(std::string_view text, const Limits& limits) {
    if (text.size() > limits.maxBytes) {
        return Result<Document>::fail("XML text too large: " + std::to_string(text.size()) + " bytes (limit " +
                                      std::to_string(limits.maxBytes) + ")");
    }
    auto doc = std::make_shared<pugi::xml_document>();
    // load_buffer() works on its own copy, so the text needn't outlive this call.
    const pugi::xml_parse_result r =
        doc->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_auto);
    if (!r) {
        std::size_t line = 0;
        std::size_t column = 0;
        const auto offset = static_cast<std::size_t>(r.offset);
        lineColumn(text, offset, line, column);
        return Result<Document>::fail(std::string("XML parse error: ") + r.description() + " at offset " +
                                      std::to_string(offset) + " (line " + std::to_string(line) + ", column " +
                                      std::to_string(column) + ")");
    }
    // Text can parse and still hold no element, for instance only a declaration.
    if (!doc->document_element()) {
        return Result<Document>::fail("XML parse error: no document element");
    }
    if (depthOf(*doc, limits.maxDepth) > limits.maxDepth) {
        return Result<Document>::fail("XML nested deeper than " + std::to_string(limits.maxDepth));
    }
    return doc;
}

}  // namespace platform
