// For the help viewer's tests against hostile files: a scratch folder, pictures as bytes, a help file whose
// context 10 opens a given page, and a watch on a local folder that the viewer must never reach.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "tests/unit/fichier_chm.h"

namespace aide_hostile {

namespace fs = std::filesystem;

// Removed with everything in it when the test ends.
class Brouillon {
public:
    Brouillon() {
        char modele[] = "/tmp/parolix-pages-XXXXXX";
        chemin_ = ::mkdtemp(modele);
    }
    ~Brouillon() { fs::remove_all(chemin_); }
    Brouillon(const Brouillon&) = delete;
    Brouillon& operator=(const Brouillon&) = delete;
    const fs::path& Chemin() const { return chemin_; }
    std::string Nom(const char* fichier) const { return (chemin_ / fichier).string(); }
    void Ecrit(const char* fichier, const std::string& octets) const {
        std::ofstream(chemin_ / fichier, std::ios::binary) << octets;
    }

private:
    fs::path chemin_;
};

// A picture of one colour, which compresses to almost nothing whatever its size.
inline std::string Image(int largeur, int hauteur, const char* format = "PNG") {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, format);
    return octets.toStdString();
}

// The help file of the objects given, where context 10 (F1 in the game window) opens `page`.
inline std::string FichierAide(std::map<std::string, std::string> objets, const std::string& page) {
    std::string carte;
    for (std::uint64_t v : {8u, 10u, 1u}) fichier_chm::Entier(carte, v, 4);
    objets["/#IVB"] = carte;
    objets["/#STRINGS"] = std::string(1, '\0') + page + '\0';
    return fichier_chm::FichierAide(objets);
}

inline double MegaoctetsResidents() {
    long pages = 0, residentes = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &residentes) != 2) residentes = 0;
        std::fclose(statm);
    }
    return double(residentes) * double(::sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// Watches a local folder while it lives: any file opened or read there, and its named pipe "tube" opened by
// someone (a writer is put at its other end whenever a reader waits, which frees a viewer stuck opening it).
// Memory running away, as on an endless device, stops the run at once rather than the machine.
class VeilleLocale {
public:
    explicit VeilleLocale(const fs::path& dossier)
        : tube_(dossier / "tube"),
          inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          plafond_(MegaoctetsResidents() + 768) {
        ::mkfifo(tube_.c_str(), 0600);
        ::inotify_add_watch(inotify_, dossier.c_str(), IN_OPEN | IN_ACCESS);
        fil_ = std::thread([this] {
            for (; !fin_; std::this_thread::sleep_for(std::chrono::milliseconds(5))) Tour();
        });
    }
    ~VeilleLocale() {
        fin_ = true;
        fil_.join();
        ::close(inotify_);
    }
    VeilleLocale(const VeilleLocale&) = delete;
    VeilleLocale& operator=(const VeilleLocale&) = delete;

    // What reached the folder so far, said plainly; empty when nothing did.
    std::string Atteint() {
        char evenements[4096];
        if (::read(inotify_, evenements, sizeof evenements) > 0) atteint_ = true;
        if (tubeOuvert_) return "the named pipe was opened";
        return atteint_ ? "a local file was opened or read" : "";
    }

private:
    void Tour() {
        if (const int ecrivain = ::open(tube_.c_str(), O_WRONLY | O_NONBLOCK); ecrivain >= 0) {
            tubeOuvert_ = true;
            ::close(ecrivain);
        }
        if (MegaoctetsResidents() <= plafond_) return;
        std::fprintf(stderr, "the help viewer reads without end: memory past %.0f MB\n", plafond_);
        std::abort();
    }

    fs::path tube_;
    int inotify_;
    double plafond_;
    bool atteint_ = false;
    std::atomic<bool> fin_{false}, tubeOuvert_{false};
    std::thread fil_;
};

}  // namespace aide_hostile
