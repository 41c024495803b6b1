// Tests' huge files: 64 GB with the holes of a sparse file, costing no disk, and what the process has read.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace creux {

inline constexpr std::uintmax_t Taille = 64ULL << 30;

// The bytes given, then a hole up to 64 GB: what a truncate to that size leaves. False where the file system
// refuses such a file; the test then says so and is skipped.
inline bool Cree(const std::filesystem::path& chemin, const std::string& debut = "") {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << debut;
    const int fd = open(chemin.c_str(), O_WRONLY);
    const bool fait = fd >= 0 && ftruncate(fd, static_cast<off_t>(Taille)) == 0;
    if (fd >= 0) close(fd);
    return fait;
}

inline constexpr const char* Refus = "le système de fichiers du dossier temporaire refuse un fichier creux de 64 Go";

// The bytes the process has read from files so far, as the kernel counts them; none where it does not tell.
inline std::optional<std::uintmax_t> OctetsLus() {
    std::ifstream io("/proc/self/io");
    for (std::string cle; io >> cle;) {
        std::uintmax_t valeur = 0;
        io >> valeur;
        if (cle == "rchar:") return valeur;
    }
    return std::nullopt;
}

// What one call reads, in bytes; none where the kernel does not tell.
template <class Appel>
std::optional<std::uintmax_t> Lus(Appel&& appel) {
    const auto avant = OctetsLus();
    appel();
    const auto apres = OctetsLus();
    if (!avant || !apres) return std::nullopt;
    return *apres - *avant;
}

}  // namespace creux
