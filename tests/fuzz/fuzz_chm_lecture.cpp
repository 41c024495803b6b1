// Fuzz target: the help reader's own reading of a help file of any bytes, its checks and chmlib included.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/chm/chm_file.h"
#include "platform/chm/reader.h"
#include "tests/fuzz/entree_fichier.h"

// Whatever the reader accepts, the game parses; and when it holds contents, they have a topic to show.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto chemin = fuzz::DossierTemporaire() / "aide.chm";
    fuzz::EcritFichier(chemin, data, size);
    auto reponse = chm::readHelpFile(chemin.string());
    if (!reponse) return 0;
    const auto aide = chm::ChmFile::fromAnswer(std::move(*reponse));
    if (!aide) std::abort();
    const bool sommaire = std::ranges::any_of(
        aide->pages(), [](const std::string& page) { return chm::lowerCase(page).ends_with(".hhc"); });
    if (sommaire && aide->contents().empty()) std::abort();
    return 0;
}
