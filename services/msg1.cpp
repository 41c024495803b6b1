// The message window's two procedures: reset the layout, then fill, size and show it.
#include "services/msg1.h"

#include <optional>

#include "services/init.h"
#include "services/msg.h"
#include "services/son.h"

namespace {

// Which of the six icons a code shows; none above 96, so the previous one stays.
std::optional<int> IconeDuCode(std::int16_t TypeIcone) {
    if (TypeIcone <= 16) return 0;
    if (TypeIcone <= 47) return 1;
    if (TypeIcone <= 63) return 2;
    if (TypeIcone <= 79) return 3;
    if (TypeIcone <= 95) return 4;
    if (TypeIcone == 96) return 5;
    return std::nullopt;
}

void TailleAuTexte(MsgForm& m) {
    const float W = m.CONTENU.Width();
    m.SetWidth(W + 1700);
    m.OmbreMes.SetWidth(W + 1500);
    m.FormeMes.SetWidth(W + 1500);
    m.TitreMessage.SetWidth(W + 280);
    const float H = m.CONTENU.Height();
    if (H + 1100 > m.Height()) {
        m.SetHeight(H + 1100);
        m.OmbreMes.SetHeight(H + 900);
        m.FormeMes.SetHeight(H + 900);
        m.LuMessage.SetTop(H + 300);
    }
}

}  // namespace

void RazMessage() {
    JoueSon(son::Message);
    MsgForm& m = *MSG;
    m.CONTENU.SetCaption("");
    const rt::Form& jeu = INIT.FenetreJeu();
    m.SetTop(jeu.Top() + 800);
    m.SetLeft(jeu.Left() + 200);
    m.SetWidth(2910);
    m.OmbreMes.SetWidth(2655);
    m.FormeMes.SetWidth(2655);
    m.TitreMessage.SetWidth(1615);
    m.SetHeight(1850);
    m.OmbreMes.SetHeight(1655);
    m.FormeMes.SetHeight(1655);
    m.LuMessage.SetTop(1200);
    m.CONTENU.SetWidth(3500);
    m.CONTENU.Refresh();
}

void AffMessage(const std::string& Contenu, std::int16_t TypeIcone, const std::string& Titre) {
    RazMessage();
    MsgForm& m = *MSG;
    m.TitreMessage.SetCaption(Titre);
    m.CONTENU.SetCaption(Contenu);
    m.CONTENU.Refresh();
    TailleAuTexte(m);
    if (auto icone = IconeDuCode(TypeIcone)) m.IconMessage.SetPicture(m.Iconinfo(*icone).Picture());
    m.Refresh();
    m.ShowModal();
}
