// The notepad: each letter typed crosses off one drawn letter.
#include "game/jeu.h"
#include "services/init.h"
#include "services/son.h"

void JeuForm::InitBloc() {
    std::string ligne;
    for (char c : INIT.Tirage) {
        ligne += c;
        ligne += ' ';
    }
    AffLettres.SetCaption(ligne);
}

// Keys on the last character of the whole text, not on the key pressed: that is what the player reads at the end.
void JeuForm::BLOC_Change() {
    std::string ligne = AffLettres.Caption();
    const std::string& texte = BLOC.Text();
    if (texte.empty()) return;
    char c = texte.back();
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == ' ') return;
    const std::size_t trouve = ligne.find(c);
    if (trouve == std::string::npos) return;
    ligne[trouve] = ' ';
    AffLettres.SetCaption(ligne);
    AffLettres.Refresh();
}

void JeuForm::DBPush1_Click() {
    InitBloc();
    BLOC.SetText(BLOC.Text() + INIT.CrLf);
    BLOC.SetSelStart(static_cast<int>(BLOC.Text().size()));
    BLOC.SetFocus();
    JoueSon(son::Effacement);
}

void JeuForm::DBPush2_Click() {
    InitBloc();
    BLOC.SetText("");
    BLOC.SetFocus();
    JoueSon(son::Effacement);
}
