// Fuzz target: the help file's context map (#IVB, #STRINGS) of any bytes, read through a whole ChmFile::open.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/chm/chm_file.h"
#include "tests/fuzz/entree_fichier.h"

namespace {

// The map is only read from a file chmlib accepted, so the fuzzed bytes go into a small, sound,
// uncompressed help file: one directory chunk, every object in the plain section.
constexpr std::uint32_t LongueurBloc = 4096;
constexpr std::uint32_t EnteteItsf = 0x60;
constexpr std::uint32_t EnteteItsp = 0x54;
constexpr std::uint32_t EntetePmgl = 0x14;

void Entier(std::string& out, std::uint64_t valeur, int octets) {
    for (int i = 0; i < octets; ++i) out.push_back(static_cast<char>(valeur >> (8 * i) & 0xFF));
}

// chmlib's variable-length numbers: 7 bits a byte, most significant first, high bit for "more".
void Encint(std::string& out, std::uint64_t valeur) {
    std::string groupes(1, static_cast<char>(valeur & 0x7F));
    for (valeur >>= 7; valeur; valeur >>= 7) groupes.insert(groupes.begin(), static_cast<char>(0x80 | (valeur & 0x7F)));
    out += groupes;
}

std::string Itsf(std::uint64_t finRepertoire) {
    std::string h = "ITSF";
    for (std::uint64_t v : {3u, EnteteItsf, 1u, 0u, 0x40Cu}) Entier(h, v, 4);
    h.append(32, '\0');  // the two identifiers
    for (std::uint64_t v : {std::uint64_t{0}, std::uint64_t{0}, std::uint64_t{EnteteItsf},
                            finRepertoire - EnteteItsf, finRepertoire})
        Entier(h, v, 8);
    return h;
}

std::string Itsp() {
    std::string h = "ITSP";
    // version, length, ?, chunk size, ?, depth, no index chunk, first listing chunk, ?, chunks, ?, language
    const std::int64_t champs[] = {1, EnteteItsp, 10, LongueurBloc, 2, 1, -1, 0, -1, 1, -1, 0x40C};
    for (std::int64_t v : champs) Entier(h, static_cast<std::uint64_t>(v), 4);
    h.append(32, '\0');
    return h;
}

std::string Pmgl(const std::map<std::string, std::string>& objets) {
    std::string entrees;
    std::uint64_t debut = 0;
    for (const auto& [chemin, octets] : objets) {
        Encint(entrees, chemin.size());
        entrees += chemin;
        for (std::uint64_t v : {std::uint64_t{0}, debut, std::uint64_t{octets.size()}}) Encint(entrees, v);
        debut += octets.size();
    }
    std::string bloc = "PMGL";
    // free space, ?, no previous chunk, no next chunk
    const std::int64_t champs[] = {std::int64_t{LongueurBloc - EntetePmgl} - std::int64_t(entrees.size()), 0, -1, -1};
    for (std::int64_t v : champs) Entier(bloc, static_cast<std::uint64_t>(v), 4);
    bloc += entrees;
    bloc.resize(LongueurBloc, '\0');
    return bloc;
}

std::string FichierAide(const std::map<std::string, std::string>& objets) {
    std::string fichier = Itsf(EnteteItsf + EnteteItsp + LongueurBloc) + Itsp() + Pmgl(objets);
    for (const auto& objet : objets) fichier += objet.second;
    return fichier;
}

// A page name the directory can hold: small letters, digits and dots, never empty.
std::string NomDePage(std::string nom) {
    std::erase_if(nom, [](unsigned char c) { return !std::islower(c) && !std::isdigit(c) && c != '.'; });
    return "/" + (nom.empty() ? std::string("x.htm") : nom);
}

}  // namespace

// A sound file always opens, and each context number it maps leads to one of its own pages.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider entree(data, size);
    std::map<std::string, std::string> objets{{"/jeu.htm", "<p>jeu</p>"}, {"/regles.htm", "<p>regles</p>"}};
    objets["/#IVB"] = entree.ConsumeRandomLengthString(4096);
    objets["/#STRINGS"] = entree.ConsumeRandomLengthString(4096);
    objets[NomDePage(entree.ConsumeRandomLengthString(40))] = "<p>page</p>";
    const std::string contenu = FichierAide(objets);
    const auto chemin = fuzz::DossierTemporaire() / "aide.chm";
    fuzz::EcritFichier(chemin, reinterpret_cast<const std::uint8_t*>(contenu.data()), contenu.size());
    const auto aide = chm::ChmFile::open(chemin.string());
    if (!aide) std::abort();
    for (const auto& [contexte, page] : aide->contextMap())
        if (std::find(aide->pages().begin(), aide->pages().end(), page) == aide->pages().end()
            || aide->pageForContext(contexte) != page)
            std::abort();
    return 0;
}
