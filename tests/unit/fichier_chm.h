// Small, uncompressed help files built byte by byte, sound or damaged on purpose, for the reader's tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fichier_chm {

constexpr std::uint32_t LongueurBloc = 4096;
constexpr std::uint32_t EnteteItsf = 0x60;
constexpr std::uint32_t EnteteItsp = 0x54;
constexpr std::uint32_t EntetePmgl = 0x14;
constexpr std::uint32_t EntetePmgi = 0x08;
// Where the directory's chunks start.
constexpr std::uint32_t PremierBloc = EnteteItsf + EnteteItsp;

inline void Entier(std::string& out, std::uint64_t valeur, int octets) {
    for (int i = 0; i < octets; ++i) out.push_back(static_cast<char>(valeur >> (8 * i) & 0xFF));
}

// Writes a number of `octets` bytes over the file at `position`.
inline void Remplace(std::string& fichier, std::size_t position, std::uint64_t valeur, int octets) {
    std::string nombre;
    Entier(nombre, valeur, octets);
    fichier.replace(position, nombre.size(), nombre);
}

// chmlib's variable-length numbers: 7 bits a byte, most significant first, high bit for "more".
inline void Encint(std::string& out, std::uint64_t valeur) {
    std::string groupes(1, static_cast<char>(valeur & 0x7F));
    for (valeur >>= 7; valeur; valeur >>= 7) groupes.insert(groupes.begin(), static_cast<char>(0x80 | (valeur & 0x7F)));
    out += groupes;
}

inline std::string Itsf(std::uint64_t finRepertoire) {
    std::string h = "ITSF";
    for (std::uint64_t v : {3u, EnteteItsf, 1u, 0u, 0x40Cu}) Entier(h, v, 4);
    h.append(32, '\0');  // the two identifiers
    for (std::uint64_t v :
         {std::uint64_t{0}, std::uint64_t{0}, std::uint64_t{EnteteItsf}, finRepertoire - EnteteItsf, finRepertoire})
        Entier(h, v, 8);
    return h;
}

inline std::string Itsp(std::int64_t racine, std::int64_t blocs) {
    std::string h = "ITSP";
    // version, length, ?, chunk size, ?, depth, index root, first listing chunk, ?, chunks, ?, language
    const std::int64_t champs[] = {1, EnteteItsp, 10, LongueurBloc, 2, 1, racine, 0, -1, blocs, -1, 0x40C};
    for (std::int64_t v : champs) Entier(h, static_cast<std::uint64_t>(v), 4);
    h.append(32, '\0');
    return h;
}

inline std::string Bloc(std::string entete, std::uint32_t longueurEntete, const std::string& entrees) {
    Entier(entete, LongueurBloc - longueurEntete - entrees.size(), 4);  // free space
    entete.resize(longueurEntete, '\0');
    if (entete.starts_with("PMGL")) Remplace(entete, 12, ~std::uint64_t{0}, 8);  // no previous chunk, no next one
    std::string bloc = entete + entrees;
    bloc.resize(LongueurBloc, '\0');
    return bloc;
}

// A listing chunk of the objects, laid one after another in the plain section.
inline std::string Pmgl(const std::map<std::string, std::string>& objets) {
    std::string entrees;
    std::uint64_t debut = 0;
    for (const auto& [chemin, octets] : objets) {
        Encint(entrees, chemin.size());
        entrees += chemin;
        for (std::uint64_t v : {std::uint64_t{0}, debut, std::uint64_t{octets.size()}}) Encint(entrees, v);
        debut += octets.size();
    }
    return Bloc("PMGL", EntetePmgl, entrees);
}

// An index chunk: each name with the chunk below it.
inline std::string Pmgi(const std::vector<std::pair<std::string, std::uint64_t>>& noms) {
    std::string entrees;
    for (const auto& [nom, dessous] : noms) {
        Encint(entrees, nom.size());
        entrees += nom;
        Encint(entrees, dessous);
    }
    return Bloc("PMGI", EntetePmgi, entrees);
}

// Headers, the chunks given, then the objects' bytes.
inline std::string Fichier(const std::vector<std::string>& blocs, std::int64_t racine,
                           const std::map<std::string, std::string>& objets) {
    const auto fin = PremierBloc + blocs.size() * LongueurBloc;
    std::string fichier = Itsf(fin) + Itsp(racine, static_cast<std::int64_t>(blocs.size()));
    for (const std::string& bloc : blocs) fichier += bloc;
    for (const auto& objet : objets) fichier += objet.second;
    return fichier;
}

// A sound help file: one listing chunk, every object in the plain section.
inline std::string FichierAide(const std::map<std::string, std::string>& objets) {
    return Fichier({Pmgl(objets)}, -1, objets);
}

}  // namespace fichier_chm
