// Fuzz target: the help viewer's reading of a contents or index sitemap (.hhc, .hhk) of any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/chm/chm_file.h"

// Every entry it keeps must open a page: a title and a local path inside the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texte(reinterpret_cast<const char*>(data), size);
    for (const chm::Topic& t : chm::parseSitemap(texte))
        if (t.title.empty() || !t.local.starts_with('/') || t.depth < 0) std::abort();
    return 0;
}
