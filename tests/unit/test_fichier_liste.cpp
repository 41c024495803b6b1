// Tests of the word-list file layer: line splitting, upper-casing, the cap, and appends.
#include "dictionaries/fichier_liste.h"
#include "dictionaries/lignes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include "tests/unit/fichier_creux.h"
#include "tests/unit/garde_blocage.h"

namespace fs = std::filesystem;
using dico::AjouteMot;
using dico::EtatAjout;
using dico::EtatLecture;
using dico::LitListe;

namespace {

// Failure reports name the case rather than dump its bytes.
template <class Cas>
requires requires(const Cas& cas) { cas.nom; }
void PrintTo(const Cas& cas, std::ostream* sortie) { *sortie << cas.nom; }

class FichierListe : public ::testing::Test {
protected:
    void SetUp() override {
        std::string modele = (fs::temp_directory_path() / "dico_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(modele.data()), nullptr);
        dossier_ = modele;
    }
    void TearDown() override { fs::remove_all(dossier_); }

    fs::path Chemin() const { return dossier_ / "dico5.TXT"; }

    void Ecrit(const std::string& octets) const { std::ofstream(Chemin(), std::ios::binary) << octets; }

    std::string Lit() const {
        std::ifstream f(Chemin(), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    fs::path dossier_;
};

struct CasLecture {
    const char* nom;
    std::string octets;
    std::vector<std::string> entrees;
};

class LectureListe : public FichierListe, public ::testing::WithParamInterface<CasLecture> {};

// Each file shape gives exactly its lines, upper-cased and cut or padded to nine bytes.
TEST_P(LectureListe, DonneLesEntreesAttendues) {
    Ecrit(GetParam().octets);
    const auto liste = LitListe(Chemin());
    EXPECT_EQ(liste.etat, EtatLecture::Ok);
    EXPECT_FALSE(liste.tronquee);
    EXPECT_FALSE(liste.ligneTropLongue);
    EXPECT_EQ(liste.entrees, GetParam().entrees);
}

INSTANTIATE_TEST_SUITE_P(
    Formes, LectureListe,
    ::testing::Values(
        CasLecture{"MinusculesEtLongueurs", "maison\r\nARBRE\r\ntablette\r\n", {"MAISON   ", "ARBRE    ", "TABLETTE "}},
        CasLecture{"LigneTropLongue", "abcdefghijkl\r\n", {"ABCDEFGHI"}}, CasLecture{"FichierVide", "", {}},
        CasLecture{"SansFinDeLigneFinale", "ABRI\r\nZEBU", {"ABRI     ", "ZEBU     "}},
        CasLecture{"LigneVideAuMilieu", "ABRI\r\n\r\nZEBU\r\n", {"ABRI     ", "         ", "ZEBU     "}},
        CasLecture{"CrEtLfSeuls", "UN\rDEUX\nTROIS\r\n", {"UN       ", "DEUX     ", "TROIS    "}},
        CasLecture{"LfPuisCrFontDeuxFins", "UN\n\rDEUX", {"UN       ", "         ", "DEUX     "}},
        CasLecture{"LigneAuPlafond", std::string(dico::LongueurMaxLigne, 'a') + "\r\nzebu", {"AAAAAAAAA", "ZEBU     "}},
        // é à ÿ œ š ž go up; ÷ and ß have no capital and stay.
        CasLecture{"AccentsWindows1252",
                   "\xe9t\xe9\r\n\xe0\xff\x9c\x9a\x9e\xf7\xdf\r\n",
                   {"\xc9T\xc9      ", "\xc0\x9f\x8c\x8a\x8e\xf7\xdf  "}}),
    [](const auto& info) { return std::string(info.param.nom); });

std::string Lignes(int nombre) {
    std::string octets;
    for (int i = 1; i <= nombre; ++i) octets.append("L").append(std::to_string(i)).append("\r\n");
    return octets;
}

// A file at the cap is read whole; one line more is cut at the cap, reported, and left on disk.
TEST_F(FichierListe, CoupeAuDelaDeLaCapacite) {
    Ecrit(Lignes(11100));
    EXPECT_FALSE(LitListe(Chemin()).tronquee);

    Ecrit(Lignes(11101));
    const auto liste = LitListe(Chemin());
    EXPECT_TRUE(liste.tronquee);
    ASSERT_EQ(liste.entrees.size(), 11100u);
    EXPECT_EQ(liste.entrees.back(), "L11100   ");
    EXPECT_EQ(Lit(), Lignes(11101));
}

struct CasGeant {
    const char* nom;
    std::string debut;  // what stands before the hole
    std::size_t entrees;
    std::string derniere;  // the last entry, if any
    bool tronquee, ligneTropLongue;
};

class FichierGeant : public FichierListe, public ::testing::WithParamInterface<CasGeant> {};

// A 64 GB list is read no further than the capacity or its first line too long: the lines before are kept, a
// few blocks are read, and the file is left as it was.
TEST_P(FichierGeant, LitSeulementCeQueLeJeuGarde) {
    const CasGeant& c = GetParam();
    if (!creux::Cree(Chemin(), c.debut)) {
        GTEST_SKIP() << creux::Refus;
    }
    dico::ListeLue liste;
    const auto lus = creux::Lus([&] { liste = LitListe(Chemin()); });
    EXPECT_EQ(liste.etat, EtatLecture::Ok);
    ASSERT_EQ(liste.entrees.size(), c.entrees);
    EXPECT_EQ(liste.entrees.empty() ? "" : liste.entrees.back(), c.derniere);
    EXPECT_EQ(liste.tronquee, c.tronquee);
    EXPECT_EQ(liste.ligneTropLongue, c.ligneTropLongue);
    ASSERT_TRUE(lus.has_value()) << "/proc/self/io ne dit pas ce que le processus a lu";
    EXPECT_LT(*lus, 1u << 20);
    EXPECT_EQ(fs::file_size(Chemin()), creux::Taille);
}

INSTANTIATE_TEST_SUITE_P(
    Formes, FichierGeant,
    ::testing::Values(CasGeant{"SansFinDeLigne", "", 0, "", false, true},
                      CasGeant{"MotsPuisTrou", "abri\r\nzebu\r\n", 2, "ZEBU     ", false, true},
                      CasGeant{"LigneTropLongueAvantLeTrou",
                               "ABRI\r\n" + std::string(dico::LongueurMaxLigne + 1, 'X') + "\r\nZEBU\r\n", 1,
                               "ABRI     ", false, true},
                      CasGeant{"PleinAvantLeTrou", Lignes(11100), 11100, "L11100   ", true, false}),
    [](const auto& info) { return std::string(info.param.nom); });

// A missing file is told apart from an unreadable one, both as empty lists.
TEST_F(FichierListe, SignaleFichierAbsent) {
    const auto absent = LitListe(dossier_ / "dico7.TXT");
    EXPECT_EQ(absent.etat, EtatLecture::FichierAbsent);
    EXPECT_TRUE(absent.entrees.empty());
}

// Puts something other than a regular file at the path.
struct CasPasUnFichier {
    const char* nom;
    void (*cree)(const fs::path&);
};

void CreeSocket(const fs::path& chemin) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    chemin.string().copy(adresse.sun_path, sizeof adresse.sun_path - 1);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
    close(s);
}

const CasPasUnFichier PasUnFichier[] = {
    {"Tube", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    {"Dossier", [](const fs::path& p) { fs::create_directory(p); }},
    {"Socket", CreeSocket},
    // Devices: one never ends a read, one swallows every write, one fails them as a full disk would.
    {"LienVersDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    {"LienVersDevNull", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
    {"LienVersDevFull", [](const fs::path& p) { fs::create_symlink("/dev/full", p); }},
};

class CheminPasUnFichier : public FichierListe, public ::testing::WithParamInterface<CasPasUnFichier> {};

// A pipe, folder, socket or device in a list's place is unreadable at once, and nothing is written to it.
TEST_P(CheminPasUnFichier, IllisibleEtJamaisEcrit) {
    GetParam().cree(Chemin());
    const garde::GardeBlocage garde;
    const auto liste = LitListe(Chemin());
    EXPECT_EQ(liste.etat, EtatLecture::Illisible);
    EXPECT_TRUE(liste.entrees.empty());
    EXPECT_EQ(AjouteMot(Chemin(), "ZEBU"), EtatAjout::OuvertureImpossible);
}

INSTANTIATE_TEST_SUITE_P(Sortes, CheminPasUnFichier, ::testing::ValuesIn(PasUnFichier),
                         [](const auto& info) { return std::string(info.param.nom); });

// The name is built from the length's digit, relative to the current folder.
TEST(NomFichierListe, ChiffreDeLaLongueur) {
    EXPECT_EQ(dico::NomFichierListe(2), "dico2.TXT");
    EXPECT_EQ(dico::NomFichierListe(9), "dico9.TXT");
}

struct CasAjout {
    const char* nom;
    std::optional<std::string> avant;  // none: the file does not exist yet
    std::string apres;
};

class AjoutListe : public FichierListe, public ::testing::WithParamInterface<CasAjout> {};

// The word and CR LF land after the last byte; an unended last line is ended first.
TEST_P(AjoutListe, AjouteApresLeDernierOctet) {
    if (GetParam().avant) Ecrit(*GetParam().avant);
    ASSERT_EQ(AjouteMot(Chemin(), "ZEBU"), EtatAjout::Ok);
    EXPECT_EQ(Lit(), GetParam().apres);
}

INSTANTIATE_TEST_SUITE_P(Formes, AjoutListe,
                         ::testing::Values(CasAjout{"ApresCrLf", "ABRI\r\n", "ABRI\r\nZEBU\r\n"},
                                           CasAjout{"FichierVide", "", "ZEBU\r\n"},
                                           CasAjout{"FichierAbsent", std::nullopt, "ZEBU\r\n"},
                                           CasAjout{"DerniereLigneSansFin", "ABRI", "ABRI\r\nZEBU\r\n"},
                                           CasAjout{"ApresCrSeul", "ABRI\r", "ABRI\rZEBU\r\n"},
                                           CasAjout{"ApresLfSeul", "ABRI\n", "ABRI\nZEBU\r\n"}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The same word appended twice is written twice and read back last, after the old lines.
TEST_F(FichierListe, AjouteDeuxFoisPuisRelit) {
    Ecrit("ABRI\r\n");
    ASSERT_EQ(AjouteMot(Chemin(), "ZEBU"), EtatAjout::Ok);
    ASSERT_EQ(AjouteMot(Chemin(), "ZEBU"), EtatAjout::Ok);
    EXPECT_EQ(LitListe(Chemin()).entrees, (std::vector<std::string>{"ABRI     ", "ZEBU     ", "ZEBU     "}));
}

// Paths that cannot be opened for writing are refused, and nothing is created.
TEST_F(FichierListe, RefuseUnCheminNonInscriptible) {
    EXPECT_EQ(AjouteMot(dossier_, "ZEBU"), EtatAjout::OuvertureImpossible);
    EXPECT_EQ(AjouteMot(dossier_ / "absent" / "dico4.TXT", "ZEBU"), EtatAjout::OuvertureImpossible);
    EXPECT_FALSE(fs::exists(dossier_ / "absent"));
}

// A write cut short (file size limit, as a full disk would) is reported and leaves the file exactly as it was.
TEST_F(FichierListe, EcritureCourteNeLaisseRien) {
    Ecrit("ABRI\r\n");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit ancienne{};
    getrlimit(RLIMIT_FSIZE, &ancienne);
    rlimit limite = ancienne;
    limite.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const auto etat = AjouteMot(Chemin(), "ZEBU");
    setrlimit(RLIMIT_FSIZE, &ancienne);
    EXPECT_EQ(etat, EtatAjout::EcritureImpossible);
    EXPECT_EQ(Lit(), "ABRI\r\n");
}

}  // namespace
