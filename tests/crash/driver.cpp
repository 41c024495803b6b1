// Child process of the killed-program tests: appends numbered words through the game's own code until killed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "dictionaries/curseur_mots.h"
#include "dictionaries/fichier_liste.h"
#include "tests/crash/mots.h"

namespace {

// Never reached when the parent kills it; it only keeps a forgotten child from filling the disk.
constexpr long Plafond = 1'000'000;

// One byte on stdout: the appends start now, and the parent's random delay counts from here.
void Pret() {
    const char octet = 'R';
    if (write(STDOUT_FILENO, &octet, 1) != 1) std::exit(3);
}

int AjouteALaListe(const char* chemin, long premier) {
    Pret();
    for (long n = 0; n < Plafond; ++n)
        if (dico::AjouteMot(chemin, crash::MotNumero(premier + n)) != dico::EtatAjout::Ok) return 2;
    return 0;
}

int AjouteALaBase(const char* chemin, long premier) {
    dico::CurseurMots curseur;
    if (!curseur.Ouvre(chemin).Reussi()) return 2;
    Pret();
    for (long n = 0; n < Plafond; ++n)
        if (!curseur.Ajoute(crash::MotNumero(premier + n)).Reussi()) return 2;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4) {
        const std::string_view sorte = argv[1];
        const long premier = std::atol(argv[3]);
        if (sorte == "liste") return AjouteALaListe(argv[2], premier);
        if (sorte == "base") return AjouteALaBase(argv[2], premier);
    }
    std::fprintf(stderr, "usage: crash_driver liste|base FILE FIRST_WORD_NUMBER\n");
    return 64;
}
