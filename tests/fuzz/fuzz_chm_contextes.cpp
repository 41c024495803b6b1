// Fuzz target: the help file's context map (#IVB, #STRINGS) of any bytes, as the help reader hands it over.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/chm/answer.h"
#include "platform/chm/chm_file.h"

// A sound answer around the fuzzed map: each context number it keeps leads to one of the file's own pages.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider entree(data, size);
    std::map<std::string, std::string> objets{{"/jeu.htm", "<p>jeu</p>"}, {"/regles.htm", "<p>regles</p>"}};
    objets["/#IVB"] = entree.ConsumeRandomLengthString(4096);
    objets["/#STRINGS"] = entree.ConsumeRandomLengthString(4096);
    objets["/" + entree.ConsumeRandomLengthString(40)] = "<p>page</p>";
    std::string reponse;
    for (const auto& [chemin, octets] : objets) chm::appendObject(reponse, chemin, octets);
    const auto aide = chm::ChmFile::fromAnswer(reponse);
    if (!aide) std::abort();
    for (const auto& [contexte, page] : aide->contextMap())
        if (std::find(aide->pages().begin(), aide->pages().end(), page) == aide->pages().end() ||
            aide->pageForContext(contexte) != page)
            std::abort();
    return 0;
}
