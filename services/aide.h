// Help: opens the compiled help file at a context number, its contents, index or search.
#pragma once

#include <optional>
#include <string>

// Makes the help file beside the program the application's help file, the one F1 and the help calls open.
void DefinitFichierAide();

class Chelp {
public:
    void Show(const std::string& NewFile, const std::string& WindowPane = "",
              std::optional<long> ContextID = std::nullopt);
    void ShowIndex(const std::string& NewFile, const std::string& WindowPane = "");
    void ShowSearch(const std::string& NewFile, const std::string& WindowPane = "");
};
