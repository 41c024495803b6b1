// Checks the help reader: its process holds no descriptor of the game's, has a time limit and dies with the game;
// it refuses damaged files, whether chmlib would break on them or hand over junk.
#include <chm_lib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "chm/answer.h"
#include "chm/chm_file.h"
#include "chm/reader_process.h"
#include "tests/unit/fichier_chm.h"

namespace fs = std::filesystem;
using fichier_chm::FichierAide;

namespace {

const std::string reader = std::string(PAROLIX_BINARY_DIR) + "/parolix-aide";
const fs::path endommagees = fs::path(PAROLIX_SOURCE_DIR) / "tests/fixtures/aide_endommagee";

// ---- The processes as /proc shows them.

fs::path Temporaire(const std::string& nom) { return fs::temp_directory_path() / nom; }

std::string Ecrit(const std::string& nom, const std::string& octets) {
    std::ofstream(Temporaire(nom), std::ios::binary) << octets;
    return Temporaire(nom).string();
}

// What each open descriptor of a process leads to, in descriptor order; every pipe is "pipe".
std::vector<std::string> Descripteurs(pid_t pid) {
    std::map<int, std::string> liens;
    for (const auto& entree : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        const std::string lien = fs::read_symlink(entree.path()).string();
        liens[std::stoi(entree.path().filename().string())] = lien.starts_with("pipe:") ? "pipe" : lien;
    }
    std::vector<std::string> cibles;
    for (const auto& [fd, lien] : liens) cibles.push_back(lien);
    return cibles;
}

// Gone, or a zombie that no longer runs.
bool Termine(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string ligne;
    if (!std::getline(stat, ligne)) return true;
    const auto parenthese = ligne.rfind(')');
    return parenthese != std::string::npos && ligne.compare(parenthese + 2, 1, "Z") == 0;
}

bool TermineSous(pid_t pid, std::chrono::milliseconds delai) {
    const auto fin = std::chrono::steady_clock::now() + delai;
    while (!Termine(pid) && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Termine(pid);
}

// The game in a child process: a descriptor left open across exec, the reader busy writing an answer
// larger than the pipe holds, which the game never reads; the game sends the reader's pid, then waits.
[[noreturn]] void JeuQuiAttend(const std::string& aide, int rapport) {
    const int marque = ::open(Temporaire("parolix_marque").c_str(), O_RDONLY | O_CREAT, 0600);
    chm::ReaderProcess lecteur(reader, aide);
    int enAttente = 0;
    while (lecteur.started() && ::ioctl(lecteur.fd(), FIONREAD, &enAttente) == 0 && enAttente == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const pid_t pid = marque >= 0 && lecteur.started() ? lecteur.pid() : -1;
    if (::write(rapport, &pid, sizeof pid) != sizeof pid) _exit(1);
    ::pause();
    _exit(0);
}

// The reader's exit status on `fichier`, its answer thrown away.
int StatutLecteur(const std::string& fichier) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO);
        ::execl(reader.c_str(), reader.c_str(), fichier.c_str(), nullptr);
        _exit(127);
    }
    int statut = -1;
    ::waitpid(pid, &statut, 0);
    return statut;
}

std::string Lit(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    std::ostringstream octets;
    octets << in.rdbuf();
    return octets.str();
}

// Where the compressed stream of the help file at `chemin` lies in it, and its length, as chmlib finds them.
std::pair<std::uint64_t, std::uint64_t> FluxCompresse(const std::string& chemin) {
    chmFile* fichier = chm_open(chemin.c_str());
    chmUnitInfo flux{};
    const bool trouve = fichier && chm_resolve_object(fichier, "::DataSpace/Storage/MSCompressed/Content", &flux) ==
                                       CHM_RESOLVE_SUCCESS;
    if (fichier) chm_close(fichier);
    if (!trouve) return {0, 0};
    // The objects' section starts where the file's header says (version 3, at 0x58).
    return {chm::readU64(Lit(chemin), 0x58) + flux.start, flux.length};
}

// A stand-in reader that answers the bytes `reponse`, whatever file it is given.
std::string LecteurQuiRepond(const std::string& reponse) {
    const std::string octets = Ecrit("parolix_reponse", reponse);
    const std::string lecteur = Ecrit("parolix_lecteur.sh", "#!/bin/sh\nexec cat '" + octets + "'\n");
    fs::permissions(lecteur, fs::perms::owner_all);
    return lecteur;
}

// The line `cle` of /proc/self/status, in kilobytes.
long Kilooctets(const std::string& cle) {
    std::ifstream status("/proc/self/status");
    for (std::string ligne; std::getline(status, ligne);)
        if (ligne.starts_with(cle)) return std::stol(ligne.substr(cle.size()));
    return 0;
}

// The peak of resident memory starts again from what is resident now.
bool PicRemisAZero() {
    std::ofstream remise("/proc/self/clear_refs");
    remise << "5" << std::flush;
    return remise.good();
}

// Text with a tag in it and no control character but white space.
bool LitCommeHtml(std::string_view page) {
    return page.find('<') != std::string_view::npos && std::ranges::none_of(page, [](unsigned char c) {
               return c < 0x20 && std::string_view("\t\n\v\f\r").find(c) == std::string_view::npos;
           });
}

}  // namespace

// The reader has the pipe and /dev/null only; killed during its wait, the game leaves no reader running.
TEST(ChmReader, HoldsNothingOfTheGameAndDiesWithIt) {
    const std::string aide = Ecrit("parolix_grande_aide.chm", FichierAide({{"/grand.htm", std::string(1 << 18, 'x')}}));
    int rapport[2];
    ASSERT_EQ(::pipe(rapport), 0);
    const pid_t jeu = ::fork();
    ASSERT_GE(jeu, 0);
    if (jeu == 0) JeuQuiAttend(aide, rapport[1]);
    ::close(rapport[1]);
    pid_t lecteur = -1;
    const bool lu = ::read(rapport[0], &lecteur, sizeof lecteur) == sizeof lecteur;
    ::close(rapport[0]);
    if (lu && lecteur > 0) {
        EXPECT_EQ(Descripteurs(lecteur), (std::vector<std::string>{"/dev/null", "pipe", "/dev/null"}));
        // Held as if busy inside chmlib: no write to the closed pipe will end it.
        ::kill(lecteur, SIGSTOP);
    }
    ::kill(jeu, SIGKILL);
    ::waitpid(jeu, nullptr, 0);
    ASSERT_TRUE(lu && lecteur > 0) << "the game in the child process could not start the reader";
    EXPECT_TRUE(TermineSous(lecteur, std::chrono::seconds(2))) << "the reader outlived the game";
    if (!Termine(lecteur)) ::kill(lecteur, SIGKILL);
}

// A reader that never answers is killed at the time limit and reaped; a missing one does not start.
TEST(ChmReader, TimeLimitAndMissingReader) {
    chm::ReaderProcess muet("/bin/sleep", "30");
    ASSERT_TRUE(muet.started());
    const pid_t pid = muet.pid();
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_FALSE(muet.answer(std::chrono::milliseconds(200)).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
    EXPECT_TRUE(Termine(pid));
    EXPECT_FALSE(chm::ReaderProcess("/nulle/part/parolix-aide", "aide.chm").started());
}

// A help file that is a pipe, a folder or a sound file without a reader gives no file, at once.
TEST(ChmReader, OnlyARegularFileIsRead) {
    const fs::path tube = Temporaire("parolix_tube.chm");
    fs::remove(tube);
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    const std::string saine = Ecrit("parolix_saine.chm", FichierAide({{"/jeu.htm", "<p>jeu</p>"}}));
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(chm::ChmFile::open(tube.string(), reader), nullptr);
    EXPECT_EQ(chm::ChmFile::open(fs::temp_directory_path().string(), reader), nullptr);
    EXPECT_EQ(chm::ChmFile::open(saine, "/nulle/part/parolix-aide"), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
    const auto fichier = chm::ChmFile::open(saine, reader);
    ASSERT_NE(fichier, nullptr);
    EXPECT_EQ(fichier->read("jeu.htm").value_or(""), "<p>jeu</p>");
    fs::remove(tube);
}

// Taking what the pipe holds never waits: a silent reader is still reading; a sound file comes whole.
TEST(ChmReader, StepsWithoutWaiting) {
    chm::ReaderProcess muet("/bin/sleep", "30");
    EXPECT_EQ(muet.step(), chm::ReaderProcess::Progress::Reading);
    muet.stop();
    EXPECT_EQ(muet.step(), chm::ReaderProcess::Progress::Failed);
    chm::ReaderProcess lecteur(reader, Ecrit("parolix_pas_a_pas.chm", FichierAide({{"/jeu.htm", "<p>jeu</p>"}})));
    auto etape = lecteur.step();
    for (; etape == chm::ReaderProcess::Progress::Reading; etape = lecteur.step())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(etape, chm::ReaderProcess::Progress::Answered);
    const auto fichier = chm::ChmFile::fromAnswer(lecteur.takeAnswer());
    ASSERT_NE(fichier, nullptr);
    EXPECT_EQ(fichier->read("/jeu.htm").value_or(""), "<p>jeu</p>");
}

// Damaged help files, each of which crashed chmlib, sent it round a loop or came out of it as junk, are refused
// by the reader's own checks: it ends by itself and says no.
TEST(ChmReader, RefusesEachDamagedFileKept) {
    const struct {
        const char* fichier;
        const char* degat;
    } cas[] = {
        {"fenetre_nulle.chm", "an LZX window of zero: chmlib divided by it on opening"},
        {"controle_compresse.chm", "the compression settings listed as compressed: a division on opening"},
        {"trame_nulle.chm", "frames of zero bytes: a division at the first compressed page"},
        {"trame_geante.chm", "a frame longer than chmlib's buffer: the heap overwritten"},
        {"blocs_en_boucle.chm", "a directory chunk followed by itself: an endless listing"},
        {"bloc_minuscule.chm", "directory chunks of 10 bytes: an endless listing"},
        {"flux_altere.chm", "a bit flipped in the compressed stream: a page of junk, contents without a topic"},
    };
    for (const auto& c : cas) {
        const int statut = StatutLecteur((endommagees / c.fichier).string());
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 1)
            << c.fichier << ", " << c.degat << ": status " << statut;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(endommagees), fs::directory_iterator()), std::size(cas));
}

// What chmlib hands over is checked before it is sent: a page, the contents or the index that does not read as
// text, contents without a topic or with one on a page the file lacks are refused; binary objects, pages in
// UTF-16, and topics that lead out of the file, to an anchor or to a name written otherwise are not.
TEST(ChmReader, RefusesObjectsThatCannotBeWhatTheFileHolds) {
    const std::string page = "<html><p>jeu</p></html>";
    const auto sommaire = [](const std::string& local) {
        return "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Jeu\">"
               "<param name=\"Local\" value=\"" +
               local + "\"></object></ul>";
    };
    const struct {
        const char* cas;
        std::map<std::string, std::string> objets;
        bool lu;
    } cas[] = {
        {"a zero byte in a page", {{"/jeu.htm", std::string("<p>j\0eu</p>", 11)}}, false},
        {"a control character in a page", {{"/jeu.html", "<p>\x03jeu</p>"}}, false},
        {"a zero byte in the index", {{"/jeu.htm", page}, {"/aide.hhk", std::string("<ul>\0</ul>", 10)}}, false},
        {"contents without a topic", {{"/jeu.htm", page}, {"/aide.hhc", "<ul><li>Jeu</ul>"}}, false},
        {"contents on a page the file lacks", {{"/jeu.htm", page}, {"/aide.hhc", sommaire("jeux.htm")}}, false},
        {"white space, binary objects, pictures",
         {{"/jeu.htm", "<p>\tjeu\r\n\f</p>"},
          {"/#IVB", std::string(8, '\0')},
          {"/a.png", std::string("\x89PNG\0\0", 6)}},
         true},
        {"a page in UTF-16", {{"/jeu.htm", std::string("\xFF\xFE<\0p\0>\0", 8)}}, true},
        {"a topic by anchor, case and backslash",
         {{"/sous/jeu.htm", page}, {"/aide.hhc", sommaire("sous\\JEU.htm#regles")}},
         true},
        {"topics out of the file",
         {{"/jeu.htm", page},
          {"/aide.hhc", sommaire("jeu.htm") + sommaire("http://exemple.fr/") + sommaire("autre.chm::/a.htm")}},
         true},
    };
    for (const auto& c : cas) {
        const auto fichier = chm::ChmFile::open(Ecrit("parolix_objets.chm", FichierAide(c.objets)), reader);
        EXPECT_EQ(fichier != nullptr, c.lu) << c.cas;
    }
}

// Copies of the built help file, each with one bit of its compressed stream flipped: LZX has no checksum, so
// chmlib may hand over junk of the right length. Each copy is refused, or its contents open pages of the file
// that read as HTML.
TEST(ChmReader, ABitFlippedCopyIsRefusedOrReadsWell) {
    const std::string chemin = std::string(PAROLIX_BINARY_DIR) + "/aide.chm";
    const std::string aide = Lit(chemin);
    const auto [debut, longueur] = FluxCompresse(chemin);
    ASSERT_GT(longueur, 0u) << "the built help file has no compressed stream";
    for (std::uint32_t graine = 0; graine < 120; ++graine) {
        std::mt19937 hasard(graine);
        const std::uint64_t bit = hasard() % (longueur * 8);
        std::string copie = aide;
        copie[debut + bit / 8] ^= static_cast<char>(1 << (bit % 8));
        const auto fichier = chm::ChmFile::open(Ecrit("parolix_bit.chm", copie), reader);
        if (!fichier) continue;
        SCOPED_TRACE("bit " + std::to_string(bit) + " of the compressed stream");
        const auto sommaire = fichier->contents();
        EXPECT_FALSE(sommaire.empty());
        for (const auto& sujet : sommaire) {
            const auto page = fichier->read(sujet.local);
            ASSERT_TRUE(page.has_value()) << sujet.local;
            EXPECT_TRUE(LitCommeHtml(*page)) << sujet.local;
        }
    }
}

// An answer as large as the game takes, in one object or in as many small ones as fit: taken off the pipe,
// parsed and read as the viewer reads it, it costs the game's memory no more than a few tens of megabytes.
TEST(ChmReader, AnAnswerAtTheLimitCostsTheGameLittleMemory) {
    const std::string chemin = "/grand.htm";
    std::string grand, petits;
    chm::appendObject(grand, chemin, std::string(chm::maxAnswerSize - 12 - chemin.size(), 'x'));
    for (int i = 0; petits.size() + 20 <= chm::maxAnswerSize; ++i)
        chm::appendObject(petits, "/" + std::to_string(i), "");
    for (const std::string* reponse : {&grand, &petits}) {
        SCOPED_TRACE(reponse == &grand ? "one object" : "small objects");
        chm::ReaderProcess lecteur(LecteurQuiRepond(*reponse), "aide.chm");
        if (!PicRemisAZero()) GTEST_SKIP() << "the peak of resident memory cannot be reset here";
        const long avant = Kilooctets("VmRSS:");
        auto etape = lecteur.step();
        for (; etape == chm::ReaderProcess::Progress::Reading; etape = lecteur.step())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(reponse != &grand || etape == chm::ReaderProcess::Progress::Answered);
        if (const auto fichier = chm::ChmFile::fromAnswer(lecteur.takeAnswer())) {
            fichier->contents();
            for (const auto& page : fichier->pages()) fichier->read(page);
        }
        EXPECT_LT(Kilooctets("VmHWM:") - avant, 32 * 1024);
    }
}

// Contents that are one long run of tag openings, and a title that is one long run of entities, are read in
// one pass: the reader finds the first damaged and reads the second long before its own time limit.
TEST(ChmReader, ReadsLongSitemapsInOnePass) {
    std::string entites;
    for (int i = 0; i < 140000; ++i) entites += "&quot;";
    const std::string titre = "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" + entites +
                              "\"><param name=\"Local\" value=\"jeu.htm\"></object></ul>";
    const struct {
        std::string sommaire;
        int statut;
    } cas[] = {{std::string(900000, '<') + ">", 1}, {titre, 0}};
    for (const auto& c : cas) {
        const auto aide = FichierAide({{"/aide.hhc", c.sommaire}, {"/jeu.htm", "<p>jeu</p>"}});
        const int statut = StatutLecteur(Ecrit("parolix_long_sommaire.chm", aide));
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == c.statut) << c.sommaire.substr(0, 40) << ": " << statut;
    }
}
