// Animations and blinkers: the title and waiting animations, the bulbs, the "Distribution" blink.
#include <utility>

#include "game/icones.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"

namespace {

constexpr const char* TitreAnime = " PAR-OLIX";
constexpr float TailleNormale = 30;
constexpr float TaillePetite = 20;

// Both resets leave the row visible and blank, at the size the next animation starts from.
void VideLettres(float taille) {
    INIT.MargeAnime = std::string(9, ' ');
    for (int i = 1; i <= 9; ++i) {
        rt::Label& l = JEU->AnimeLettre(i);
        l.SetVisible(true);
        l.SetFontSize(taille);
        l.SetCaption(" ");
    }
}

void RazEtapes() {
    INIT.VagueAnime = false;
    INIT.CycleAnime = 0;
    INIT.PasAnime = 0;
}

// The first k characters of the text stand right-aligned behind the margin's blanks.
void GlisseEtape(const std::string& texte) {
    const int k = INIT.PasAnime;
    JEU->ChargeAnime((INIT.MargeAnime.substr(0, 9 - k) + texte).substr(0, 9));
}

// One small letter at step k; the one before it, wrapping to the ninth, grows back.
void VagueEtape() {
    const int k = INIT.PasAnime;
    JEU->AnimeLettre(k).SetFontSize(TaillePetite);
    JEU->AnimeLettre(k == 1 ? 9 : k - 1).SetFontSize(TailleNormale);
}

int PositionAuHasard() { return static_cast<int>(rt::Rnd().Next() * 9) + 1; }

// Ten swaps keep every letter and its count; only the order changes.
void MelangeMotAnime() {
    std::string& mot = INIT.MotAnime;
    for (int n = 0; n < 10; ++n) {
        const std::size_t p = PositionAuHasard() - 1;
        const std::size_t q = PositionAuHasard() - 1;
        if (p < mot.size() && q < mot.size()) std::swap(mot[p], mot[q]);
    }
}

// Advances the step, yielding before it is used: a reset served meanwhile brings it back to 0.
void AvancePas() {
    ++INIT.PasAnime;
    rt::DoEvents();
}

}  // namespace

void JeuForm::ChargeAnime(const std::string& Rpt) {
    for (std::size_t i = 0; i < Rpt.size() && i < 9; ++i) {
        rt::Label& l = AnimeLettre(static_cast<int>(i) + 1);
        l.SetCaption(std::string(1, Rpt[i]));
        l.Refresh();
    }
}

void JeuForm::InitAnime() {
    Generic.SetEnabled(false);
    VideLettres(TailleNormale);
    RazEtapes();
    AnimeAttente.SetEnabled(true);
}

void ArretAnime() {
    JEU->AnimeAttente.SetEnabled(false);
    RazEtapes();
    JEU->Generic.SetEnabled(true);
}

void RazAnime() {
    JEU->AnimeAttente.SetEnabled(false);
    VideLettres(TaillePetite);
    RazEtapes();
    JEU->Generic.SetEnabled(true);
}

void JeuForm::AnimeAttente_Timer() {
    AvancePas();
    if (INIT.PasAnime > 9) {
        INIT.PasAnime = 1;
        ++INIT.CycleAnime;
        INIT.VagueAnime = true;
    }
    if (INIT.CycleAnime == 2) {
        AnimeLettre(9).SetFontSize(TailleNormale);
        MelangeMotAnime();
        INIT.VagueAnime = false;
        INIT.CycleAnime = 0;
    } else if (INIT.VagueAnime) {
        VagueEtape();
    } else {
        GlisseEtape(INIT.MotAnime);
    }
}

void JeuForm::Generic_Timer() {
    AvancePas();
    if (INIT.PasAnime > 9) {
        INIT.PasAnime = 1;
        INIT.VagueAnime = true;
    }
    if (INIT.VagueAnime) VagueEtape();
    else GlisseEtape(TitreAnime);
}

// Compares the picture itself, not its pixels: any other picture gives the dark bulb first.
void JeuForm::Flasheur_Timer() {
    const bool eteinte = IMA.Picture() == ImageIcone(icone::AmpouleEteinte);
    AfficheIcone(IMA, eteinte ? icone::AmpouleAllumee : icone::AmpouleEteinte);
    rt::DoEvents();
}

void JeuForm::FLASHEUR2_Timer() {
    Début.SetCaption(Début.Caption().empty() ? "Distribution" : "");
    rt::DoEvents();
}
