// Help calls handed to the help viewer, which opens beside the game and is not waited for.
#include "services/aide.h"

#include <cstdint>

#include "platform/runtime/runtime.h"

namespace {

std::string SansBlancs(const std::string& s) {
    const auto debut = s.find_first_not_of(' ');
    if (debut == std::string::npos) return "";
    return s.substr(debut, s.find_last_not_of(' ') - debut + 1);
}

// The viewer's form for a file shown in a named window type: "file>pane".
std::string FichierAide(const std::string& NewFile, const std::string& WindowPane) {
    if (WindowPane.empty()) return NewFile;
    return SansBlancs(NewFile) + ">" + SansBlancs(WindowPane);
}

void Ouvre(rt::HelpRequest demande) { rt::Runtime::Current().Screen().OpenHelp(demande); }

}  // namespace

void DefinitFichierAide() {
    rt::Runtime& runtime = rt::Runtime::Current();
    runtime.helpFile = runtime.programFolder + "/aide.chm";
}

void Chelp::Show(const std::string& NewFile, const std::string& WindowPane, std::optional<long> ContextID) {
    const std::string fichier = FichierAide(NewFile, WindowPane);
    if (ContextID) Ouvre({fichier, rt::HelpCommand::Context, static_cast<std::int32_t>(*ContextID), {}});
    else Ouvre({fichier, rt::HelpCommand::Contents, 0, {}});
}

void Chelp::ShowIndex(const std::string& NewFile, const std::string& WindowPane) {
    Ouvre({FichierAide(NewFile, WindowPane), rt::HelpCommand::Index, 0, {}});
}

void Chelp::ShowSearch(const std::string& NewFile, const std::string& WindowPane) {
    Ouvre({FichierAide(NewFile, WindowPane), rt::HelpCommand::Search, 0, "TEST"});
}
