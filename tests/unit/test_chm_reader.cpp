// Checks the help reader's process: no descriptor of the game's, a time limit, and no reader left when the game dies.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "chm/chm_file.h"
#include "chm/reader_process.h"

namespace fs = std::filesystem;

namespace {

const std::string reader = std::string(PAROLIX_BINARY_DIR) + "/parolix-aide";

// ---- A small, sound, uncompressed help file: one directory chunk, every object in the plain section.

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
    for (std::uint64_t v :
         {std::uint64_t{0}, std::uint64_t{0}, std::uint64_t{EnteteItsf}, finRepertoire - EnteteItsf, finRepertoire})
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

}  // namespace

// The reader has the pipe and /dev/null only; killed during its wait, the game leaves no reader running.
TEST(ChmReader, HoldsNothingOfTheGameAndDiesWithIt) {
    const std::string aide = Ecrit("parolix_grande_aide.chm", FichierAide({{"/grand.htm", std::string(1 << 20, 'x')}}));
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
