// Fuzz target: the help reader's answer of any bytes, as the game parses what comes down the pipe.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/chm/chm_file.h"

namespace {

bool EstUnePage(const chm::ChmFile& aide, const std::string& page) {
    return std::find(aide.pages().begin(), aide.pages().end(), page) != aide.pages().end();
}

}  // namespace

// Whatever it accepts holds together: pages readable, entries with a title and a path, contexts on pages.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto aide = chm::ChmFile::fromAnswer(std::string(reinterpret_cast<const char*>(data), size));
    if (!aide) return 0;
    for (const std::string& page : aide->pages())
        if (!aide->read(page)) std::abort();
    for (const auto& liste : {aide->contents(), aide->index()})
        for (const chm::Topic& t : liste)
            if (t.title.empty() || !t.local.starts_with('/') || t.depth < 0) std::abort();
    for (const auto& [contexte, page] : aide->contextMap())
        if (!EstUnePage(*aide, page)) std::abort();
    return 0;
}
