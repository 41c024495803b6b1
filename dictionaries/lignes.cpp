// Lines of the game's 8-bit text files, read one at a time and never further than the game needs.
#include "dictionaries/lignes.h"

#include "platform/text/windows_1252.h"

namespace dico {

namespace {

// Enough for a whole word list in a few reads, small enough to cost nothing on a short file.
constexpr std::size_t TailleTampon = 16 * 1024;

unsigned char Octet(std::string_view texte, std::size_t i) { return static_cast<unsigned char>(texte[i]); }

// The bytes that follow a lead byte, and the range of the first of them (which rules out overlong forms,
// surrogates and code points past U+10FFFF); -1 for a byte that leads nothing.
int Suite(unsigned char tete, unsigned char& bas, unsigned char& haut) {
    bas = 0x80;
    haut = 0xBF;
    if (tete < 0x80) return 0;
    if (tete >= 0xC2 && tete <= 0xDF) return 1;
    if (tete >= 0xE0 && tete <= 0xEF) {
        if (tete == 0xE0) bas = 0xA0;
        if (tete == 0xED) haut = 0x9F;
        return 2;
    }
    if (tete < 0xF0 || tete > 0xF4) return -1;
    if (tete == 0xF0) bas = 0x90;
    if (tete == 0xF4) haut = 0x8F;
    return 3;
}

bool Utf8Valide(std::string_view texte) {
    for (std::size_t i = 0; i < texte.size();) {
        unsigned char bas = 0, haut = 0;
        const int suite = Suite(Octet(texte, i), bas, haut);
        if (suite < 0 || texte.size() - i <= static_cast<std::size_t>(suite)) return false;
        for (int k = 1; k <= suite; ++k) {
            const unsigned char c = Octet(texte, i + static_cast<std::size_t>(k));
            if (c < (k == 1 ? bas : 0x80) || c > (k == 1 ? haut : 0xBF)) return false;
        }
        i += static_cast<std::size_t>(suite) + 1;
    }
    return true;
}

}  // namespace

LecteurLignes::LecteurLignes(std::FILE* fichier, std::size_t longueurMax)
    : fichier_(fichier), longueurMax_(longueurMax), tampon_(TailleTampon) {}

int LecteurLignes::Octet() {
    if (lu_ == rempli_) {
        rempli_ = std::fread(tampon_.data(), 1, tampon_.size(), fichier_);
        lu_ = 0;
        if (rempli_ == 0) return EOF;
    }
    return static_cast<unsigned char>(tampon_[lu_++]);
}

Lecture LecteurLignes::Suivante(std::string& ligne, std::size_t garde) {
    ligne.clear();
    std::size_t longueur = 0;
    for (int c = Octet(); c != EOF; c = Octet()) {
        const bool finDuCrLf = apresCr_ && c == '\n';
        apresCr_ = c == '\r';
        if (finDuCrLf) continue;
        if (c == '\r' || c == '\n') return Lecture::Ligne;
        if (++longueur > longueurMax_) return Lecture::LigneTropLongue;
        if (ligne.size() < garde) ligne += static_cast<char>(c);
    }
    if (std::ferror(fichier_)) return Lecture::Erreur;
    return longueur > 0 ? Lecture::Ligne : Lecture::Fin;
}

std::string TexteUtf8(std::string_view octets) {
    return Utf8Valide(octets) ? std::string(octets) : text::FromWindows1252(octets);
}

}  // namespace dico
