// Lines of the game's 8-bit text files, read one at a time and never further than the game needs.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace dico {

// Far past any word or web address: a longer line is no text of the game's, and reading stops there.
inline constexpr std::size_t LongueurMaxLigne = 4096;

enum class Lecture { Ligne, Fin, LigneTropLongue, Erreur };

// CR LF, a lone CR and a lone LF each end a line; a final line end opens no empty line. Nothing is read past a
// line longer than the bound, so a huge file without line ends costs no more than the bound.
class LecteurLignes {
public:
    explicit LecteurLignes(std::FILE* fichier, std::size_t longueurMax = LongueurMaxLigne);

    // The next line without its end, of which only the first `garde` bytes are kept. After LigneTropLongue,
    // Erreur or Fin, the caller reads no more.
    Lecture Suivante(std::string& ligne, std::size_t garde = std::string::npos);

private:
    int Octet();

    std::FILE* fichier_;
    std::size_t longueurMax_;
    std::vector<char> tampon_;
    std::size_t lu_ = 0;
    std::size_t rempli_ = 0;
    bool apresCr_ = false;
};

// The text of an 8-bit line as UTF-8: kept as it is when it is valid UTF-8, else read as Windows-1252, the code
// page the game's files were written in.
std::string TexteUtf8(std::string_view octets);

}  // namespace dico
