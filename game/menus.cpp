// The game window's menus and the clock face's click.
#include <cctype>
#include <string>
#include <string_view>

#include "dictionaries/dictionnaire.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "game/reglage_chrono.h"
#include "platform/runtime/runtime.h"
#include "services/aide.h"
#include "services/init.h"
#include "services/msg.h"
#include "services/msg1.h"
#include "services/son.h"

namespace {

constexpr std::string_view Blancs = " \t\r\n";

std::string_view SansBlancs(std::string_view s) {
    const auto debut = s.find_first_not_of(Blancs);
    if (debut == std::string_view::npos) return {};
    return s.substr(debut, s.find_last_not_of(Blancs) - debut + 1);
}

bool CommencePar(std::string_view s, std::string_view prefixe) {
    if (s.size() < prefixe.size()) return false;
    for (std::size_t i = 0; i < prefixe.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefixe[i]) return false;
    return true;
}

// The address comes from a file the player can edit: only a web page may be opened from it,
// never a program or a local file.
bool AdresseWeb(std::string_view adresse) {
    std::string_view reste;
    for (std::string_view schema : {"http://", "https://"})
        if (CommencePar(adresse, schema)) reste = adresse.substr(schema.size());
    if (reste.empty() || reste.front() == '/') return false;
    for (unsigned char c : reste)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

}  // namespace

void JeuForm::Niv_Click(int Index) {
    JoueSon(son::Declic);
    INIT.Niveau = static_cast<std::int16_t>(Index);
    AffNiveau();
    for (int i : Niv.Indices()) Niv(i).SetChecked(false);
    Niv(Index).SetChecked(true);
}

void JeuForm::Chrono_Click() {
    JoueSon(son::Declic);
    RéglageChrono->ShowModal();
}

// The clock face is disabled through a round, so this opens the dialog only between rounds.
void JeuForm::Horloge_Click() { RéglageChrono->ShowModal(); }

// The results stand out on green; every message after them keeps the blue panel.
void JeuForm::TABLEAUX_Click() {
    MSG->FormeMes.SetFillColor(0x004000);
    AffMessage(INIT.Historique, 80, "RESULTATS");
    MSG->FormeMes.SetFillColor(0xC00000);
}

void JeuForm::InfoDico_Click() { Dictionnaire->ShowModal(); }

void JeuForm::ConnexionSite_Click() {
    JoueSon(son::Declic);
    const std::string_view adresse = SansBlancs(INIT.AdresseSite);
    if (AdresseWeb(adresse)) rt::Runtime::Current().Screen().OpenUrl(std::string(adresse));
}

void JeuForm::REGLES_Click() {
    JoueSon(son::Declic);
    Chelp aide;
    aide.ShowIndex(rt::Runtime::Current().helpFile, "");
}

void JeuForm::VERSION_Click() {
    AffMessage(std::string("Version") + " V " + "5.05" + INIT.CrLf + INIT.CrLf, 64, "A propos de PAR-OLIX ZEPHANE");
}
