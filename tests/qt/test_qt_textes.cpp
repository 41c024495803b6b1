// The designs' texts fit with the substitute fonts: the game window's labels at their longest texts.
#include <QFontMetricsF>
#include <QWidget>

#include <string>

#include "app/demarrage.h"
#include "game/jeu.h"
#include "platform/qt/look.h"
#include "services/init.h"
#include "tests/qt/qt_fixture.h"

namespace {

class TextesTest : public QtTest {
protected:
    TextesTest() {
        INIT = EtatInit{};
        EtatDeDepart();
        JEU->Show();
        rt::DoEvents();
    }
    // The text's width in pixels in the control's drawn font.
    double Largeur(rt::Control& c, const std::string& texte) {
        c.SetCaption(texte);
        c.Refresh();
        return QFontMetricsF(screen().WidgetFor(c)->font()).horizontalAdvance(rt::qt::ToText(texte));
    }
    ShippedFolder folder_;
};

// Each fixed label holds its longest text on one line.
TEST_F(TextesTest, FixedLabelsHoldTheirLongestTexts) {
    JeuForm& j = *JEU;
    const struct {
        rt::Control& label;
        std::string texte;
    } cas[] = {
        {j.MESSAGE, "Bonjour, veuillez appuyer sur [Distribution]"},
        {j.MESSAGE, "Appuyer : [CONSONNE]  ou  [VOYELLE]"},
        {j.MESSAGE, " 5 CONSONNE(s)    /      4 VOYELLE(s)"},
        {j.MESSAGE, "BRAVO, combien avez-vous de lettre ?"},
        {j.MESSAGE, "Choisissez les Lettres de Votre mots..."},
        {j.MESSAGE, "TROP TARD ! Je joue à votre place !"},
        {j.Voyelle, "Voyelle"},
        {j.Consonne, "Consonne"},
        {j.Début, "Distribution"},
        {j.Score(1), "90"},
        {j.AffLettres, "W W W W W W W W W "},
        {j.Label1, "Bloc-Note__"},
    };
    for (const auto& c : cas)
        EXPECT_LE(Largeur(c.label, c.texte), c.label.Width() / rt::TwipsPerPixel) << c.label.Path() << " " << c.texte;
}

// The round number, at its widest, stops short of "Distribution" centred beside it on the same plate.
TEST_F(TextesTest, TheRoundNumberLeavesDistributionClear) {
    JeuForm& j = *JEU;
    const double tour = Largeur(j.AFFTour, " 10");
    const double distribution = Largeur(j.Début, "Distribution");
    const double finTour = (j.AFFTour.Left() / rt::TwipsPerPixel) + tour;
    const double debutDistribution = (j.Début.Left() + j.Début.Width() / 2) / rt::TwipsPerPixel - distribution / 2;
    EXPECT_LT(finTour, debutDistribution);
}

}  // namespace
