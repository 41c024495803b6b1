// The game's data files opened as regular files only: a pipe, device, folder or socket never blocks the game.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace dico {

struct FermeFichier {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermeFichier>;

enum class Acces { Lecture, Ajout };

// Lecture: "rb"; Ajout: "ab+", creating a missing file. Null when the file cannot be opened or is no regular
// file, at once; errno is then ENOENT only when nothing at all stands at the path.
Fichier OuvreFichierOrdinaire(const std::filesystem::path& chemin, Acces acces);

// Something other than a regular file stands at the path (a missing one is not): for files a library opens.
bool AutreQuUnFichier(const std::filesystem::path& chemin);

}  // namespace dico
