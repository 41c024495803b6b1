// Fuzz target: the start-up's reading of "lisezmoi.txt" of any bytes, on the headless runtime.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/demarrage.h"
#include "platform/headless/headless_backend.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"
#include "tests/fuzz/entree_fichier.h"

namespace {

// The file is read from the working folder, as the game does.
void EntreDansLeDossier() {
    static const bool fait = chdir(fuzz::DossierTemporaire().c_str()) == 0;
    if (!fait) std::abort();
}

bool ContientFinDeLigne(const std::string& texte) { return texte.find_first_of("\r\n") != std::string::npos; }

}  // namespace

// Either the start goes on with a one-line web address and no box, or it stops after exactly one box.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EntreDansLeDossier();
    fuzz::EcritFichier("lisezmoi.txt", data, size);
    auto ecran = std::make_unique<rt::headless::HeadlessBackend>();
    auto& boites = ecran->Boxes();
    rt::Runtime runtime(std::move(ecran));
    INIT.AdresseSite = "\n";  // a start that goes on must replace it
    bool arret = false;
    try {
        InitProgramme();
    } catch (const rt::ProgramEnd&) {
        arret = true;
    }
    const bool sain = arret ? boites.size() == 1 : boites.empty() && !ContientFinDeLigne(INIT.AdresseSite);
    if (!sain) std::abort();
    return 0;
}
