// The objects of a help file checked after decompression: its text reads as text, its contents lead to its pages.
#include "chm/content_check.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>

#include "chm/sitemap.h"

namespace chm {
namespace {

bool hasExtension(const std::string& lowerPath, std::initializer_list<std::string_view> extensions) {
    return std::ranges::any_of(extensions, [&](std::string_view e) { return lowerPath.ends_with(e); });
}

// No text holds a control character other than white space. A page in UTF-16, which opens with its byte
// order mark, holds a zero byte in every ASCII letter: it is let be.
bool readsAsText(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
    constexpr std::string_view whiteSpace = "\t\n\v\f\r";
    return std::ranges::none_of(bytes,
                                [&](unsigned char c) { return c < 0x20 && whiteSpace.find(c) == whiteSpace.npos; });
}

// The object a topic opens, named as chmlib names objects: its anchor left out, its slashes forward, without
// case. Nothing when it leads out of the file (a web address, another file's page "x.chm::/a.htm") or nowhere.
std::optional<std::string> openedObject(std::string_view local) {
    if (local.find(':') != local.npos) return std::nullopt;
    std::string name = lowerCase(local.substr(0, local.find_first_of("#?")));
    std::ranges::replace(name, '\\', '/');
    name.erase(0, name.find_first_not_of('/'));
    if (name.empty()) return std::nullopt;
    return "/" + name;
}

bool contentsLeadToPages(std::string_view sitemap, const std::vector<std::string>& paths) {
    std::set<std::string> names;
    for (const std::string& path : paths) names.insert(lowerCase(path));
    const std::vector<Topic> topics = parseSitemap(sitemap);
    return !topics.empty() && std::ranges::all_of(topics, [&](const Topic& topic) {
        const auto opened = openedObject(topic.local);
        return !opened || names.contains(*opened);
    });
}

}  // namespace

bool objectIsSound(std::string_view path, std::string_view bytes, const std::vector<std::string>& paths) {
    const std::string name = lowerCase(path);
    if (!hasExtension(name, {".htm", ".html", ".hhc", ".hhk"})) return true;
    return readsAsText(bytes) && (!name.ends_with(".hhc") || contentsLeadToPages(bytes, paths));
}

}  // namespace chm
