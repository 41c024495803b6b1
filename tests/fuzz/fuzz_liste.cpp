// Fuzz target: a word-list file of any bytes read into the game's fixed entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dictionaries/fichier_liste.h"
#include "tests/fuzz/entree_fichier.h"

// The first byte picks a small capacity too, so the cut of a long list is reached at fuzzing sizes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t capacite = size > 0 && data[0] < 16 ? data[0] : dico::CapaciteListe;
    const auto chemin = fuzz::DossierTemporaire() / "dico5.TXT";
    fuzz::EcritFichier(chemin, data, size);
    const dico::ListeLue liste = dico::LitListe(chemin, capacite);
    const bool largeurs = std::all_of(liste.entrees.begin(), liste.entrees.end(), [](const std::string& e) {
        return e.size() == dico::LargeurEntree &&
               std::none_of(e.begin(), e.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    });
    const bool compte = liste.entrees.size() <= capacite && (!liste.tronquee || liste.entrees.size() == capacite);
    if (liste.etat != dico::EtatLecture::Ok || !largeurs || !compte) std::abort();
    return 0;
}
