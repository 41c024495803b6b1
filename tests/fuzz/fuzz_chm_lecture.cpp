// Fuzz target: the help reader's own reading of a help file of any bytes, its checks and chmlib included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/chm/answer.h"
#include "platform/chm/reader.h"
#include "tests/fuzz/entree_fichier.h"

// Whatever the reader accepts, it answers in the form the game parses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto chemin = fuzz::DossierTemporaire() / "aide.chm";
    fuzz::EcritFichier(chemin, data, size);
    const auto reponse = chm::readHelpFile(chemin.string());
    if (reponse && !chm::parseAnswer(*reponse)) std::abort();
    return 0;
}
