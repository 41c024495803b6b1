// Tests of the word-database window: search, add, delete, browse, help, and what the player sees of them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dictionaries/dictionnaire.h"
#include "tests/testkit/partie.h"
#include "tests/unit/base_verrouillee.h"

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The fixture base runs ABATTOIR, ABATTU, ... MAISON ... TROUBLES, ZEBU.
class FenetreDicoTest : public testkit::GameTest {
protected:
    // As the menu "Dico" shows it; modeless here, so the test can script and look.
    void Ouvre() {
        Dictionnaire->Show();
        rt::DoEvents();
    }
    void Base(const std::vector<std::string>& mots) {
        std::filesystem::remove(folder() / "kvr.mdb");
        testkit::BuildDatabase(folder() / "kvr.mdb", mots);
    }
    std::string Vu(const std::string& controle) { return screen().Painted("Dictionnaire." + controle).caption; }
    bool Visible(const std::string& controle) { return screen().OnScreen("Dictionnaire." + controle); }
    void Tape(const std::string& texte, double t) { screen().Type("Dictionnaire.MotSaisie", texte, t); }
    void Clique(const std::string& controle, double t) { screen().Click("Dictionnaire." + controle, t); }
    // Questions get this answer, the other boxes OK.
    void Repond(rt::Answer reponse) {
        screen().answerBoxes = [reponse](const rt::MessageBoxRequest& b) {
            return b.buttons == rt::Buttons::YesNo ? reponse : rt::Answer::Ok;
        };
    }
    std::vector<std::string> Questions() {
        std::vector<std::string> titres;
        for (const auto& b : screen().Boxes())
            if (b.box.buttons == rt::Buttons::YesNo) titres.push_back(b.box.title);
        return titres;
    }
    std::size_t Ligne(const std::string& debut) {
        const auto& lignes = screen().Transcript();
        const auto it = std::find_if(lignes.begin(), lignes.end(),
                                     [&](const std::string& l) { return l.find(debut) != std::string::npos; });
        return static_cast<std::size_t>(it - lignes.begin());
    }
};

// Opening shows the first word with its count, the design texts and the window centred on the screen.
TEST_F(FenetreDicoTest, OuvreSurLePremierMot) {
    Ouvre();
    EXPECT_EQ(Vu("AffMot"), "ABATTOIR");
    EXPECT_EQ(Vu("NbLettres"), " 8 LETTRES");
    EXPECT_EQ(Vu("KVR3"), " dictionnaire");
    EXPECT_THAT(Vu("Explication"),
                ::testing::StartsWith("\r\n        Voici le contrôleur orthographique de Par-Olix.\r\n\r\nIl vérifie"));
    const auto& fenetre = screen().Window("Dictionnaire");
    EXPECT_EQ(fenetre.props.caption, "DICTIONNAIRE KVR");
    EXPECT_FLOAT_EQ(fenetre.props.left * 2 + Dictionnaire->Width(), screen().screen.width);
    EXPECT_FALSE(Visible("Icone(1)"));
    EXPECT_TRUE(Visible("Icone(11)"));
}

// The window opens with the focus in the word; Tab runs to "Cherche", "Ajouter", "Supprimer", never to the
// cursor's arrows.
TEST_F(FenetreDicoTest, TabSuitLOrdreDuDessin) {
    Ouvre();
    std::vector<std::string> chaine{screen().FocusedPath()};
    for (int i = 0; i < 4; ++i) {
        screen().Press("Dictionnaire", rt::Key::Tab);
        rt::DoEvents();
        chaine.push_back(screen().FocusedPath());
    }
    EXPECT_THAT(chaine, ElementsAre("Dictionnaire.MotSaisie", "Dictionnaire.LanceRechercheDico",
                                    "Dictionnaire.AjoutMot", "Dictionnaire.DelMot", "Dictionnaire.MotSaisie"));
}

// "Cherche" on a present word: the text upper-cased, the bulb lit during the lookup, the word shown, sound 37.
TEST_F(FenetreDicoTest, ChercheUnMotPresent) {
    screen().recordTranscript = true;
    Ouvre();
    Tape("maison", 1);
    Clique("LanceRechercheDico", 2);
    RunUntil(3);
    EXPECT_EQ(Vu("MotSaisie"), "MAISON");
    EXPECT_EQ(Vu("AffMot"), "MAISON");
    EXPECT_EQ(Vu("NbLettres"), " 6 LETTRES");
    EXPECT_THAT(screen().SoundNumbers(), ElementsAre(37));
    EXPECT_TRUE(screen().Boxes().empty());
    EXPECT_LT(Ligne("Icone(1) visible=1"), Ligne("sound 37"));
    EXPECT_FALSE(Visible("Icone(1)"));
}

struct CasAbsent {
    const char* tape;
    const char* titre;  // the text box afterwards and the box's title
};

// Failure reports name the case rather than dump its bytes.
void PrintTo(const CasAbsent& cas, std::ostream* sortie) { *sortie << cas.tape; }

class ChercheAbsent : public FenetreDicoTest, public ::testing::WithParamInterface<CasAbsent> {};

// An absent word: the red hand while "Non trouvé" is open, sound 41, the sign back afterwards.
TEST_P(ChercheAbsent, MontreLaMainRouge) {
    Ouvre();
    screen().boxDelay = 1;
    bool mainPendant = false, signePendant = true;
    screen().onIdle = [&] {
        const auto& boites = screen().Boxes();
        if (boites.empty() || screen().Now() >= boites[0].time + screen().boxDelay) return;
        mainPendant = Visible("Icone(10)") && !Visible("Icone(1)");
        signePendant = Visible("Icone(11)");
    };
    Tape(GetParam().tape, 1);
    Clique("LanceRechercheDico", 2);
    RunUntil(5);
    ASSERT_EQ(screen().Boxes().size(), 1u);
    const auto& boite = screen().Boxes()[0].box;
    EXPECT_EQ(boite.text, "Non trouvé");
    EXPECT_EQ(boite.title, GetParam().titre);
    EXPECT_EQ(boite.icon, rt::Icon::Exclamation);
    EXPECT_EQ(Vu("MotSaisie"), GetParam().titre);
    EXPECT_THAT(screen().SoundNumbers(), ElementsAre(41));
    EXPECT_TRUE(mainPendant);
    EXPECT_FALSE(signePendant);
    EXPECT_TRUE(Visible("Icone(11)"));
    EXPECT_EQ(Vu("AffMot"), "ABATTOIR");
}

INSTANTIATE_TEST_SUITE_P(Mots, ChercheAbsent,
                         ::testing::Values(CasAbsent{"maiso", "MAISO"}, CasAbsent{"été", "ÉTÉ"},
                                           CasAbsent{" maison", " MAISON"}));

// With nothing typed, "Cherche" and "Ajouter" do nothing at all.
TEST_F(FenetreDicoTest, TexteVideNeFaitRien) {
    Ouvre();
    for (const char* bouton : {"LanceRechercheDico", "AjoutMot", "AjoutDico"}) Clique(bouton, 1);
    RunUntil(2);
    EXPECT_TRUE(screen().SoundNumbers().empty());
    EXPECT_TRUE(screen().Boxes().empty());
    EXPECT_EQ(Vu("AffMot"), "ABATTOIR");
}

// "Ajouter" on a present word: the stop box titled "Impossible", the label moved to it, nothing added.
TEST_F(FenetreDicoTest, AjouterUnMotPresent) {
    Ouvre();
    const auto avant = DatabaseWords();
    Tape("maison", 1);
    Clique("AjoutMot", 2);
    RunUntil(3);
    ASSERT_EQ(screen().Boxes().size(), 1u);
    const auto& boite = screen().Boxes()[0].box;
    EXPECT_EQ(boite.text, "Le mot MAISON existe déjà dans la base!");
    EXPECT_EQ(boite.title, "Impossible");
    EXPECT_EQ(boite.icon, rt::Icon::Stop);
    EXPECT_EQ(Vu("AffMot"), "MAISON");
    EXPECT_EQ(Vu("MotSaisie"), "maison");
    EXPECT_TRUE(screen().SoundNumbers().empty());
    EXPECT_EQ(DatabaseWords(), avant);
}

// "Ajouter" on an absent word, No: the question, then nothing added and the text as typed.
TEST_F(FenetreDicoTest, AjouterPuisNon) {
    Repond(rt::Answer::No);
    Ouvre();
    const auto avant = DatabaseWords();
    Tape("zozo", 1);
    Clique("AjoutDico", 2);
    RunUntil(3);
    ASSERT_EQ(screen().Boxes().size(), 1u);
    const auto& boite = screen().Boxes()[0].box;
    EXPECT_EQ(boite.text, "Etes-vous sûr de vouloir ajouter le mot ZOZO ?");
    EXPECT_EQ(boite.title, "ZOZO");
    EXPECT_EQ(boite.icon, rt::Icon::Question);
    EXPECT_EQ(Vu("MotSaisie"), "zozo");
    EXPECT_EQ(Vu("AffMot"), "ABATTOIR");
    EXPECT_TRUE(screen().SoundNumbers().empty());
    EXPECT_EQ(DatabaseWords(), avant);
}

// "Ajouter", Yes: the word upper-cased and shown with its count, sound 44, saved last, found afterwards.
TEST_F(FenetreDicoTest, AjouterPuisOui) {
    Repond(rt::Answer::Yes);
    Ouvre();
    Tape("zozo", 1);
    Clique("AjoutMot", 2);
    RunUntil(3);
    EXPECT_EQ(Vu("MotSaisie"), "ZOZO");
    EXPECT_EQ(Vu("AffMot"), "ZOZO");
    EXPECT_EQ(Vu("NbLettres"), " 4 LETTRES");
    EXPECT_THAT(screen().SoundNumbers(), ElementsAre(44));
    EXPECT_EQ(DatabaseWords().back(), "ZOZO");
    Clique("KVR3Premier", 4);
    Tape("zozo", 5);
    Clique("LanceRechercheDico", 6);
    RunUntil(7);
    EXPECT_EQ(Vu("AffMot"), "ZOZO");
    EXPECT_THAT(screen().SoundNumbers(), ElementsAre(44, 37));
}

// "Supprimer" deletes the word shown, not the word typed; the first word is shown afterwards, with sound 34.
TEST_F(FenetreDicoTest, SupprimeLeMotMontre) {
    Repond(rt::Answer::Yes);
    Ouvre();
    Clique("KVR3Dernier", 1);
    Tape("maison", 2);
    Clique("DelMot", 3);
    RunUntil(4);
    ASSERT_EQ(screen().Boxes().size(), 1u);
    EXPECT_EQ(screen().Boxes()[0].box.text, "Etes-vous sûr de vouloir effacer ce mot ?");
    EXPECT_EQ(screen().Boxes()[0].box.title, "ZEBU");
    EXPECT_THAT(DatabaseWords(), Not(Contains("ZEBU")));
    EXPECT_THAT(DatabaseWords(), Contains("MAISON"));
    EXPECT_EQ(Vu("AffMot"), "ABATTOIR");
    EXPECT_EQ(Vu("MotSaisie"), "maison");
    EXPECT_THAT(screen().SoundNumbers(), ElementsAre(34));
}

// Two copies on one file: this one shows the last word; the other deletes it and adds a word that takes its row
// number. "Supprimer" deletes neither, says so, and shows the table afresh.
TEST_F(FenetreDicoTest, SupprimerUnMotQuiAChange) {
    Repond(rt::Answer::Yes);
    Ouvre();
    Clique("KVR3Dernier", 1);
    RunUntil(2);
    ASSERT_EQ(Vu("AffMot"), "ZEBU");
    dico::CurseurMots autreCopie;
    ASSERT_TRUE(autreCopie.Ouvre(folder() / "kvr.mdb").Reussi());
    autreCopie.Deplace(dico::Deplacement::Dernier);
    ASSERT_TRUE(autreCopie.Supprime().Reussi());
    ASSERT_TRUE(autreCopie.Ajoute("ZOZO").Reussi());
    const auto avant = DatabaseWords();

    Clique("DelMot", 3);
    RunUntil(4);
    EXPECT_THAT(Questions(), ElementsAre("ZEBU"));
    const auto& boite = screen().Boxes().back().box;
    EXPECT_THAT(boite.text, AllOf(HasSubstr("Rien n'a été effacé"), HasSubstr("ZEBU"), HasSubstr("« kvr.mdb »")));
    EXPECT_EQ(boite.icon, rt::Icon::Exclamation);
    EXPECT_EQ(DatabaseWords(), avant);
    EXPECT_EQ(Vu("AffMot"), "ABATTOIR");
    EXPECT_TRUE(screen().SoundNumbers().empty());
}

// Another connection holding the base: "Cherche" shows the hourglass on the window at once while it waits, at
// most the stated time; then the pointer is back and the player reads "base occupée", no guess at who holds it.
TEST_F(FenetreDicoTest, RechercheSurBaseOccupee) {
    const verrou::Attentes attentes(screen(), "Dictionnaire");
    Ouvre();
    std::optional<rt::MousePointer> pointeurALaBoite;
    screen().answerBoxes = [&](const rt::MessageBoxRequest&) {
        pointeurALaBoite = screen().Window("Dictionnaire").props.pointer;
        return rt::Answer::Ok;
    };
    const verrou::Verrou verrou(folder() / "kvr.mdb");
    Tape("maison", 1);
    Clique("LanceRechercheDico", 2);
    RunUntil(3);
    EXPECT_GT(attentes.TotalMs(), 0);
    EXPECT_LE(attentes.TotalMs(), dico::AttenteBaseOccupeeMs);
    EXPECT_THAT(attentes.Pointeurs(), Each(rt::MousePointer::Hourglass));
    EXPECT_EQ(pointeurALaBoite, rt::MousePointer::Default);
    ASSERT_EQ(screen().Boxes().size(), 1u);
    EXPECT_THAT(screen().Boxes()[0].box.text, AllOf(HasSubstr("base occupée"), Not(HasSubstr("copie"))));
    EXPECT_EQ(Vu("AffMot"), "ABATTOIR");
    EXPECT_FALSE(Visible("Icone(1)"));
}

// Emptying the table shows no word and " 0 LETTRES"; a delete then removes nothing; an add puts the first word in.
TEST_F(FenetreDicoTest, ViderPuisAjouter) {
    Base({"ABRI", "ZEBU"});
    Repond(rt::Answer::Yes);
    Ouvre();
    for (double t : {1, 2, 3}) Clique("DeleteMot", t);
    RunUntil(4);
    EXPECT_EQ(Vu("AffMot"), "");
    EXPECT_EQ(Vu("NbLettres"), " 0 LETTRES");
    EXPECT_THAT(Questions(), ElementsAre("ABRI", "ZEBU", "DICTIONNAIRE KVR"));
    EXPECT_THAT(screen().SoundNumbers(), ElementsAre(34, 34));
    EXPECT_TRUE(DatabaseWords().empty());
    Tape("eau", 5);
    Clique("AjoutMot", 6);
    RunUntil(7);
    EXPECT_THAT(DatabaseWords(), ElementsAre("EAU"));
    EXPECT_EQ(Vu("AffMot"), "EAU");
    EXPECT_EQ(Vu("NbLettres"), " 3 LETTRES");
}

struct CasParcours {
    const char* nom;
    std::vector<const char*> fleches;
    const char* montre;
};

void PrintTo(const CasParcours& cas, std::ostream* sortie) { *sortie << cas.nom; }

class ParcoursFleches : public FenetreDicoTest, public ::testing::WithParamInterface<CasParcours> {};

// The arrow bar moves through the table's order and stays on the first or last record at the ends.
TEST_P(ParcoursFleches, SuitLesFleches) {
    Ouvre();
    double t = 1;
    for (const char* fleche : GetParam().fleches) Clique(fleche, t++);
    RunUntil(t);
    EXPECT_EQ(Vu("AffMot"), GetParam().montre);
}

INSTANTIATE_TEST_SUITE_P(Fleches, ParcoursFleches,
                         ::testing::Values(CasParcours{"AvantLePremier", {"KVR3Precedent"}, "ABATTOIR"},
                                           CasParcours{"Suivant", {"KVR3Suivant", "KVR3Suivant"}, "ABRI"},
                                           CasParcours{"ApresLeDernier", {"KVR3Dernier", "KVR3Suivant"}, "ZEBU"},
                                           CasParcours{
                                               "RetourDepuisLaFin", {"KVR3Dernier", "KVR3Precedent"}, "TROUBLES"},
                                           CasParcours{"Premier", {"KVR3Dernier", "KVR3Premier"}, "ABATTOIR"}),
                         [](const auto& info) { return std::string(info.param.nom); });

// "Quitte" unloads the window; opened again, it starts afresh on the first word.
TEST_F(FenetreDicoTest, QuittePuisRouvre) {
    Ouvre();
    Tape("maison", 1);
    Clique("LanceRechercheDico", 2);
    Clique("Quit", 3);
    RunUntil(4);
    EXPECT_FALSE(Dictionnaire.Loaded());
    EXPECT_FALSE(screen().Window("Dictionnaire").visible);
    Ouvre();
    EXPECT_EQ(Vu("AffMot"), "ABATTOIR");
    EXPECT_EQ(Vu("MotSaisie"), "");
}

// The menu "Aide" opens the help file at context 8.
TEST_F(FenetreDicoTest, AideAuContexte8) {
    runtime().helpFile = "/opt/parolix/aide.chm";
    Ouvre();
    Clique("AideDico", 1);
    RunUntil(2);
    ASSERT_EQ(screen().Helps().size(), 1u);
    EXPECT_EQ(screen().Helps()[0].command, rt::HelpCommand::Context);
    EXPECT_EQ(screen().Helps()[0].context, 8);
    EXPECT_EQ(screen().Helps()[0].file, "/opt/parolix/aide.chm");
}

}  // namespace
