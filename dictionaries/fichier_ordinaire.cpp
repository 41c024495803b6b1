// The game's data files opened as regular files only: a pipe, device, folder or socket never blocks the game.
#include "dictionaries/fichier_ordinaire.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dico {

namespace {

bool Ordinaire(int fd) {
    struct stat infos {};
    return fstat(fd, &infos) == 0 && S_ISREG(infos.st_mode);
}

}  // namespace

bool AutreQuUnFichier(const std::filesystem::path& chemin) {
    std::error_code erreur;
    const auto etat = std::filesystem::status(chemin, erreur);
    return std::filesystem::exists(etat) && !std::filesystem::is_regular_file(etat);
}

Fichier OuvreFichierOrdinaire(const std::filesystem::path& chemin, Acces acces) {
    // Looking first spares a device the open itself; some act on being opened.
    if (AutreQuUnFichier(chemin)) {
        errno = EINVAL;
        return {};
    }
    // Should a pipe take the file's place meanwhile, O_NONBLOCK keeps the open from waiting for its writer.
    const int mode = acces == Acces::Lecture ? O_RDONLY : O_RDWR | O_APPEND | O_CREAT;
    const int fd = open(chemin.c_str(), mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return {};
    if (!Ordinaire(fd) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        errno = EINVAL;
        return {};
    }
    Fichier f(fdopen(fd, acces == Acces::Lecture ? "rb" : "ab+"));
    if (!f) close(fd);
    return f;
}

}  // namespace dico
