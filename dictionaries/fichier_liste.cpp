// Word-list files "dicoN.TXT": reading one into fixed 9-character entries, appending one word.
#include "dictionaries/fichier_liste.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include "dictionaries/fichier_ordinaire.h"
#include "dictionaries/lignes.h"

namespace dico {

namespace {

// The lists are Windows-1252: besides a-z, the accented small letters and š, œ, ž, ÿ have capitals.
constexpr std::array<unsigned char, 256> TableMajuscules() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool minuscule = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
        table[c] = static_cast<unsigned char>(minuscule ? c - 0x20 : c);
    }
    table[0x9A] = 0x8A;
    table[0x9C] = 0x8C;
    table[0x9E] = 0x8E;
    table[0xFF] = 0x9F;
    return table;
}
constexpr auto Majuscules = TableMajuscules();

char MajusculeCp1252(char octet) { return static_cast<char>(Majuscules[static_cast<unsigned char>(octet)]); }

void AjouteEntree(ListeLue& liste, std::string_view ligne) {
    std::string& entree = liste.entrees.emplace_back(LargeurEntree, ' ');
    std::transform(ligne.begin(), ligne.end(), entree.begin(), MajusculeCp1252);
}

// Up to the capacity and no further: a line past it, however long, only says that the list is cut.
void LitEntrees(LecteurLignes& lecteur, std::size_t capacite, ListeLue& liste) {
    for (std::string ligne;;) {
        const Lecture lue = lecteur.Suivante(ligne, LargeurEntree);
        if (lue == Lecture::Fin) return;
        if (lue == Lecture::Erreur) {
            liste.entrees.clear();  // half a list would pass for a whole one
            liste.etat = EtatLecture::Illisible;
            return;
        }
        if (liste.entrees.size() == capacite) {
            liste.tronquee = true;
            return;
        }
        if (lue == Lecture::LigneTropLongue) {
            liste.ligneTropLongue = true;
            return;
        }
        AjouteEntree(liste, ligne);
    }
}

off_t Taille(std::FILE* f) {
    struct stat infos {};
    return fstat(fileno(f), &infos) == 0 ? infos.st_size : 0;
}

// Bytes to append: a line end first when the last line has none, then the word and CR LF.
std::string OctetsAjout(std::FILE* f, off_t taille, std::string_view mot) {
    char dernier = '\n';
    if (taille > 0 && pread(fileno(f), &dernier, 1, taille - 1) != 1) dernier = '\n';
    std::string octets = (dernier == '\n' || dernier == '\r') ? "" : "\r\n";
    return octets.append(mot).append("\r\n");
}

// A half-written word would become a junk line glued to the next append: take it back.
void RetireAjoutPartiel(std::FILE* f, off_t taille) {
    [[maybe_unused]] const int ignore = ftruncate(fileno(f), taille);
}

}  // namespace

std::string NomFichierListe(int longueur) { return std::string("dico") + static_cast<char>('0' + longueur) + ".TXT"; }

ListeLue LitListe(const std::filesystem::path& chemin, std::size_t capacite) {
    ListeLue liste;
    const Fichier f = OuvreFichierOrdinaire(chemin, Acces::Lecture);
    if (!f) {
        liste.etat = errno == ENOENT ? EtatLecture::FichierAbsent : EtatLecture::Illisible;
        return liste;
    }
    // Every line takes at least one byte, so this is the one allocation the entries need.
    liste.entrees.reserve(std::min(capacite, static_cast<std::size_t>(Taille(f.get()))));
    LecteurLignes lecteur(f.get());
    LitEntrees(lecteur, capacite, liste);
    return liste;
}

EtatAjout AjouteMot(const std::filesystem::path& chemin, std::string_view mot) {
    // Append mode writes only past the end, so earlier lines survive a crash mid-append.
    Fichier f = OuvreFichierOrdinaire(chemin, Acces::Ajout);
    if (!f) return EtatAjout::OuvertureImpossible;
    std::setvbuf(f.get(), nullptr, _IONBF, 0);
    const off_t avant = Taille(f.get());
    const std::string octets = OctetsAjout(f.get(), avant, mot);
    if (std::fwrite(octets.data(), 1, octets.size(), f.get()) != octets.size()) {
        RetireAjoutPartiel(f.get(), avant);
        return EtatAjout::EcritureImpossible;
    }
    return std::fclose(f.release()) == 0 ? EtatAjout::Ok : EtatAjout::EcritureImpossible;
}

}  // namespace dico
