// Word-list files "dicoN.TXT": reading one into fixed 9-character entries, appending one word.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dico {

// Lines kept per list; a longer file is cut there and the rest of it stays on disk.
inline constexpr std::size_t CapaciteListe = 11100;
// Every entry is exactly this many bytes: cut or padded with blanks.
inline constexpr std::size_t LargeurEntree = 9;

enum class EtatLecture { Ok, FichierAbsent, Illisible };

struct ListeLue {
    EtatLecture etat = EtatLecture::Ok;
    // Upper-cased Windows-1252 bytes, each entry LargeurEntree long, in file order.
    std::vector<std::string> entrees;
    // More lines than the capacity: only the first ones are in entrees.
    bool tronquee = false;
    // A line longer than any text of the game's (LongueurMaxLigne): only the lines before it are in entrees.
    bool ligneTropLongue = false;
};

// Relative name of the list of words of that length: "dico5.TXT".
std::string NomFichierListe(int longueur);

// Reads the file in one pass, no further than the capacity or a line too long; a missing or unreadable file,
// or one that is no regular file (a pipe, a device, a folder), gives an empty list with its state, at once.
ListeLue LitListe(const std::filesystem::path& chemin, std::size_t capacite = CapaciteListe);

enum class EtatAjout { Ok, OuvertureImpossible, EcritureImpossible };

// Appends the word and CR LF after the file's last byte, first ending an unterminated last line.
// Earlier bytes are never rewritten; a failed write leaves the file as it was; only a regular file is written.
EtatAjout AjouteMot(const std::filesystem::path& chemin, std::string_view mot);

}  // namespace dico
