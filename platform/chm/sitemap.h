// The contents and index sitemaps of a help file (.hhc, .hhk): their title/page entries, read from any bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace chm {

// One entry of the contents or the index: a title and the page it opens ("/regles.htm").
struct Topic {
    std::string title;
    std::string local;
    int depth = 0;
};

// ASCII letters in lower case: names inside a help file, and the tags of its sitemaps, compare without case.
std::string lowerCase(std::string_view text);

// The title/page entries of a sitemap (.hhc or .hhk text); junk gives fewer entries, never an error.
std::vector<Topic> parseSitemap(std::string_view text);

}  // namespace chm
