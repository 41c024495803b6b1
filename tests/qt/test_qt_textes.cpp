// The designs' texts as Qt draws them: the game window's labels at their longest texts, the round number clear of
// "Distribution", and the record cursor's caption in the middle of its bar.
#include <QFontMetricsF>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/demarrage.h"
#include "dictionaries/dictionnaire.h"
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
    // The box round what the control's drawing inks over its own background, within its border, in its
    // container's pixels.
    QRect Encre(rt::Control& c) {
        c.Refresh();
        QWidget& w = *screen().WidgetFor(c);
        QImage image(w.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const rt::Props& p = c.Model();
        const QRgb fond = p.transparent ? qRgba(0, 0, 0, 0) : rt::qt::ToColor(p.backColor).rgba();
        const int bord = p.border == rt::Border::FixedSingle ? 1 : 0;
        QRect encre;
        for (int x = bord; x < image.width() - bord; ++x)
            for (int y = bord; y < image.height() - bord; ++y)
                if (image.pixel(x, y) != fond) encre |= QRect(x, y, 1, 1);
        return encre.translated(w.pos());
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

// The round number at its widest, greyed as a disabled label is, leaves a clear column of pixels before
// "Distribution" centred beside it on the same plate.
TEST_F(TextesTest, TheRoundNumberLeavesDistributionClear) {
    JeuForm& j = *JEU;
    j.Début.SetCaption("Distribution");
    const int debutDistribution = Encre(j.Début).left();
    for (const char* tour : {" 10", " 11"}) {
        j.AFFTour.SetCaption(tour);
        EXPECT_LT(Encre(j.AFFTour).right() + 1, debutDistribution) << tour;
    }
}

// The record cursor's caption stands in the middle of its bar, as a data control draws it.
TEST_F(TextesTest, TheRecordCursorsCaptionIsInTheMiddleOfItsBar) {
    rt::Control& barre = Dictionnaire->KVR3;
    Dictionnaire->Show();
    rt::DoEvents();
    const QRect texte = Encre(barre), cadre = screen().WidgetFor(barre)->geometry();
    ASSERT_FALSE(texte.isEmpty());
    EXPECT_LE(std::abs((texte.top() - cadre.top()) - (cadre.bottom() - texte.bottom())), 1)
        << texte.top() << " " << texte.bottom();
}

}  // namespace
