// Sitemaps (.hhc, .hhk): HTML lists of <OBJECT type="text/sitemap"> with Name and Local params.
#include "chm/sitemap.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

#include "platform/text/windows_1252.h"

namespace chm {
namespace {

// Each entity decoded once, where it stands ("&amp;lt;" is "&lt;"), in one pass over the text.
std::string decodeEntities(std::string_view text) {
    static constexpr std::pair<std::string_view, char> entities[] = {
        {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&#39;", '\''}, {"&amp;", '&'}};
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto entity =
            std::ranges::find_if(entities, [&](const auto& e) { return text.substr(at).starts_with(e.first); });
        if (entity == std::end(entities)) {
            out += text[at++];
        } else {
            out += entity->second;
            at += entity->first.size();
        }
    }
    return out;
}

// The value of attribute `name` in one tag; `tagLower` is the same tag in lower case.
std::optional<std::string> attribute(const std::string& tag, const std::string& tagLower, const std::string& name) {
    const auto at = tagLower.find(name + "=");
    if (at == std::string::npos) return std::nullopt;
    auto start = at + name.size() + 1;
    const char quote = start < tag.size() && (tag[start] == '"' || tag[start] == '\'') ? tag[start] : ' ';
    if (quote != ' ') ++start;
    const auto end = tag.find_first_of(quote == ' ' ? std::string(" >") : std::string(1, quote), start);
    return decodeEntities(tag.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

void readTag(const std::string& tag, int& depth, std::optional<Topic>& entry, std::vector<Topic>& out) {
    const std::string low = lowerCase(tag);
    if (low.starts_with("<ul")) ++depth;
    if (low.starts_with("</ul")) depth = std::max(0, depth - 1);
    if (low.starts_with("<object") && low.find("text/sitemap") != std::string::npos) entry = Topic{{}, {}, depth};
    if (low.starts_with("<param") && entry) {
        const auto name = lowerCase(attribute(tag, low, "name").value_or(""));
        const auto value = attribute(tag, low, "value").value_or("");
        if (name == "name" && entry->title.empty()) entry->title = value;
        if (name == "local" && entry->local.empty()) entry->local = value.starts_with('/') ? value : "/" + value;
    }
    if (low.starts_with("</object") && entry) {
        if (!entry->title.empty() && !entry->local.empty()) out.push_back(*entry);
        entry.reset();
    }
}

// A tag runs from '<' to the next '>'; a '<' before that starts another one, so the text is read once.
std::vector<Topic> readEntries(const std::string& text) {
    std::vector<Topic> out;
    std::optional<Topic> entry;
    int depth = 0;
    for (auto open = text.find('<'); open != std::string::npos;) {
        const auto end = text.find_first_of("<>", open + 1);
        if (end == std::string::npos) break;
        if (text[end] == '>') readTag(text.substr(open, end - open + 1), depth, entry, out);
        open = text[end] == '<' ? end : text.find('<', end);
    }
    return out;
}

}  // namespace

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A help file's sitemaps are written in its Windows code page unless their head says UTF-8.
std::vector<Topic> parseSitemap(std::string_view text) {
    const std::string low = lowerCase(text);
    const bool utf8 = low.substr(0, low.find("<ul")).find("charset=utf-8") != std::string::npos;
    return readEntries(utf8 ? std::string(text) : text::FromWindows1252(text));
}

}  // namespace chm
