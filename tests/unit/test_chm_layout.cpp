// Checks the help reader's checks of a help file's layout: sound files pass, each kind of damage chmlib would
// loop on or read out of bounds with is caught.
#include "chm/layout_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/unit/fichier_chm.h"

namespace {

using namespace fichier_chm;

const std::map<std::string, std::string> objets{{"/jeu.htm", "<p>jeu</p>"}, {"/regles.htm", "<p>règles</p>"}};

std::string AideConstruite() {
    std::ifstream in(std::string(PAROLIX_BINARY_DIR) + "/aide.chm", std::ios::binary);
    std::ostringstream octets;
    octets << in.rdbuf();
    return octets.str();
}

// The file with one listing chunk, damaged by `degat`.
std::string Abime(const std::function<void(std::string&)>& degat) {
    std::string fichier = FichierAide(objets);
    degat(fichier);
    return fichier;
}

// A listing chunk filled with empty entries (four bytes each) up to its last bytes, which hold `fin`.
std::string Liste(const std::string& fin) {
    return Bloc("PMGL", EntetePmgl, std::string(LongueurBloc - EntetePmgl - fin.size(), '\0') + fin);
}

}  // namespace

TEST(ChmLayout, SoundFilesPassAndDamageIsCaught) {
    const std::string pmgl = Pmgl(objets);
    const struct {
        const char* quoi;
        std::string fichier;
        bool sain;
    } cas[] = {
        {"the built help file, compressed", AideConstruite(), true},
        {"one listing chunk", FichierAide(objets), true},
        {"an index over the listing", Fichier({pmgl, Pmgi({{"/", 0}})}, 1, objets), true},
        {"an index chunk that leads back to itself", Fichier({pmgl, Pmgi({{"/", 1}})}, 1, objets), false},
        {"an index chunk that leads out of the file", Fichier({pmgl, Pmgi({{"/", 7}})}, 1, objets), false},
        {"a listing chunk followed by itself", Abime([](std::string& f) { Remplace(f, PremierBloc + 16, 0, 4); }),
         false},
        {"chunks of 10 bytes", Abime([](std::string& f) { Remplace(f, EnteteItsf + 16, 10, 4); }), false},
        {"a name running out of its chunk",
         Fichier({Liste(std::string("\x7F"
                                    "abc",
                                    4))},
                 -1, {}),
         false},
        {"a number running out of its chunk",
         Fichier({Liste(std::string("\x03"
                                    "abc\x00\x00\x80\x85",
                                    8))},
                 -1, {}),
         false},
        {"an object past the end of the file", Abime([](std::string& f) { f.pop_back(); }), false},
        {"a directory past the end of the file", Abime([](std::string& f) { Remplace(f, 0x48, 1 << 20, 8); }), false},
        {"a file cut in its header", FichierAide(objets).substr(0, 50), false},
        {"no help file at all", std::string(5000, 'Z'), false},
    };
    for (const auto& c : cas) EXPECT_EQ(chm::layoutIsSound(c.fichier), c.sain) << c.quoi;
}
