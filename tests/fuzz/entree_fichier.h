// Fuzz helpers: the fuzzer's bytes as a file on disk, for readers that only take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

inline std::filesystem::path& Dossier() {
    static std::filesystem::path dossier;
    return dossier;
}

// One private folder per fuzzing process, made once and gone at exit; parallel jobs never share a file.
inline const std::filesystem::path& DossierTemporaire() {
    if (Dossier().empty()) {
        std::string modele = (std::filesystem::temp_directory_path() / "parolix-fuzz-XXXXXX").string();
        if (!mkdtemp(modele.data())) std::abort();
        Dossier() = modele;
        std::atexit([] {
            std::error_code ignore;
            std::filesystem::remove_all(Dossier(), ignore);
        });
    }
    return Dossier();
}

// Replaces the file's whole content with the input; a failed write would fuzz nothing, so it stops the run.
inline void EcritFichier(const std::filesystem::path& chemin, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
}

}  // namespace fuzz
