// Sitemaps (.hhc, .hhk): HTML lists of <OBJECT type="text/sitemap"> with Name and Local params.
#include "chm/sitemap.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "platform/text/windows_1252.h"

namespace chm {
namespace {

std::string decodeEntities(std::string text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + std::strlen(to)))
            text.replace(at, std::strlen(from), to);
    return text;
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

std::vector<Topic> readEntries(const std::string& text) {
    std::vector<Topic> out;
    std::optional<Topic> entry;
    int depth = 0;
    for (auto open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const auto close = text.find('>', open);
        if (close == std::string::npos) break;
        readTag(text.substr(open, close - open + 1), depth, entry, out);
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
