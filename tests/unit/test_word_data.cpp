// Checks the shipped words against everyday French: each such word is known, non-words are not.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Words any French player expects, by theme; all of 2 to 9 letters, unaccented capitals.
const char* const everydayWords[] = {
    // numbers
    "UN UNE DEUX TROIS QUATRE CINQ SIX SEPT HUIT NEUF DIX ONZE DOUZE TREIZE QUATORZE QUINZE SEIZE VINGT "
    "TRENTE QUARANTE CINQUANTE SOIXANTE CENT CENTS MILLE MILLION PREMIER PREMIERE DEUXIEME TROISIEME "
    "DERNIER MOITIE DOUZAINE",
    // family and people
    "PAPA MAMAN PERE MERE FILS FILLE FRERE SOEUR ONCLE TANTE COUSIN COUSINE NEVEU NIECE ENFANT ENFANTS "
    "BEBE MARI FEMME EPOUSE PARENTS FAMILLE AMI AMIE AMIS VOISIN MONSIEUR MADAME HOMME GARCON DAME GENS",
    // body
    "TETE CHEVEUX VISAGE OEIL YEUX NEZ BOUCHE DENT DENTS LANGUE OREILLE COU EPAULE BRAS MAIN MAINS DOIGT "
    "DOIGTS JAMBE JAMBES PIED PIEDS GENOU VENTRE DOS COEUR PEAU SANG CORPS LEVRE ONGLE",
    // home and meals
    "MAISON PORTE FENETRE MUR TOIT CHAMBRE CUISINE SALON JARDIN LIT TABLE CHAISE ARMOIRE LAMPE CLE "
    "ESCALIER ETAGE CAVE GARAGE DOUCHE EVIER ASSIETTE VERRE TASSE COUTEAU CUILLERE BOL PAIN LAIT EAU "
    "BEURRE SUCRE SEL OEUF FROMAGE VIANDE POULET POISSON POMME ORANGE LEGUME SOUPE REPAS DINER",
    // school and work
    "ECOLE CLASSE MAITRE MAITRESSE ELEVE ELEVES CAHIER LIVRE STYLO CRAYON GOMME REGLE CARTABLE TABLEAU "
    "LECON DEVOIR DEVOIRS NOTE EXAMEN LECTURE CALCUL PAGE MOT MOTS LETTRE PHRASE QUESTION REPONSE DOCTEUR",
    // colours
    "BLANC BLANCHE NOIR NOIRE ROUGE BLEU BLEUE VERT VERTE JAUNE ROSE GRIS GRISE BRUN BRUNE VIOLET MARRON "
    "CLAIR CLAIRE FONCE COULEUR",
    // qualities
    "GRAND GRANDE PETIT PETITE LONG LONGUE COURT COURTE BON BONNE BEAU BELLE JOLI JOLIE NOUVEAU NOUVELLE "
    "VIEUX VIEILLE JEUNE CHAUD FROID HAUT BAS GROS GROSSE FACILE DIFFICILE HEUREUX TRISTE GENTIL FORT "
    "RAPIDE",
    // time
    "JOUR JOURS NUIT MATIN SOIR SEMAINE MOIS AN ANS ANNEE HEURE MINUTE LUNDI MARDI MERCREDI JEUDI "
    "VENDREDI SAMEDI DIMANCHE JANVIER MARS AVRIL MAI JUIN JUILLET AOUT SEPTEMBRE OCTOBRE NOVEMBRE "
    "DECEMBRE HIVER ETE PRINTEMPS AUTOMNE HIER DEMAIN TEMPS",
    // the world around
    "VILLE RUE ROUTE VOITURE TRAIN AVION VELO BATEAU MER SOLEIL LUNE CIEL PLUIE NEIGE VENT ARBRE FLEUR "
    "FLEURS CHIEN CHAT OISEAU CHEVAL VACHE COCHON MOUTON LAPIN SOURIS TERRE MONTAGNE RIVIERE FORET CHEMIN "
    "PAYS MONDE VIE VIES LOI LOIS TOUR TOURS ARGENT TRAVAIL MAGASIN MARCHE PLACE JEU JEUX",
    // common verbs in their usual forms
    "ETRE AVOIR FAIRE ALLER VENIR DIRE VOIR SAVOIR POUVOIR VOULOIR PRENDRE DONNER METTRE PARLER MANGER "
    "BOIRE DORMIR JOUER LIRE ECRIRE CHANTER DANSER COURIR MARCHER AIMER PENSER TROUVER CHERCHER REGARDER "
    "ECOUTER OUVRIR FERMER PARTIR SORTIR ENTRER ARRIVER RESTER TOMBER SUIS ES EST SOMMES ETES SONT AI AS "
    "ONT AVONS AVEZ VAIS VAS VA ALLONS ALLEZ VONT FAIS FAIT FAISONS FONT DIS DIT DISONS PEUX PEUT PEUVENT "
    "VEUX VEUT VEULENT SAIS SAIT DOIT VIENT VIENNENT PREND PRENNENT MANGE MANGEONS AIME AIMONS PARLE "
    "PARLONS JOUE JOUAIT ETAIT AVAIT ALLAIT FAISAIT DISAIT SERA AURA FERA IRA VU PRIS MIS FINI DONNE "
    "MANGEAIT CHANTAIT REGARDAIT",
    // grammatical words
    "LE LA LES DE DES DU AU AUX ET OU MAIS DONC OR NI CAR JE TU IL ELLE ON NOUS VOUS ILS ELLES ME TE SE "
    "LUI LEUR EUX MOI TOI SOI CE CET CETTE CES MON MA MES TON TA TES SON SA SES NOTRE VOTRE QUI QUE QUOI "
    "DONT EN DANS SUR SOUS AVEC SANS POUR PAR CHEZ VERS ENTRE AVANT APRES PENDANT DEPUIS CONTRE PARMI "
    "SELON NE PAS PLUS JAMAIS RIEN PERSONNE TOUT TOUS TOUTE TOUTES TRES TROP PEU BEAUCOUP BIEN MAL OUI "
    "NON SI AUSSI ENCORE DEJA TOUJOURS SOUVENT ICI ALORS ENSUITE PUIS QUAND COMME COMMENT POURQUOI "
    "COMBIEN TANT LORS AFIN AUTANT ASSEZ PRESQUE VRAIMENT",
    // words French took from other languages, and units named after people
    "PIANO OPERA SOLO AGENDA VETO FORUM ALBUM MAXIMUM MENU RADIO VIDEO PIZZA TEMPO JAZZ SPORT CLUB TENNIS "
    "FOOTBALL PARKING SANDWICH WATT NEWTON",
};

// Letters, abbreviations, unit symbols, elisions without their apostrophe and proper names: none is a word.
const char* const nonWords =
    "AE OE MCE MMCE MAH CDNA EC EL ER PE YE AY AM ED NOV OCT AVR JANV DPI ETC ETYM QU JUSQU QUELQU LORSQU "
    "MARSEILLE TOULOUSE NANTES GRENOBLE MICHEL DUPONT LYON";

// Words French dictionaries give only inside a foreign phrase (in vitro, statu quo, Wall Street) or only as
// an abbreviation: the player may still play them, the computer does not.
const char* const notForTheComputer[] = {
    // pieces of Latin phrases
    "UTERO VITRO MORTEM HOMINEM LIBITUM EXTREMIS CONTRARIO PROFUNDIS STATU FACTO",
    // abbreviations
    "SUPPL BIBLIOGR",
    // English words of English names, with their plurals
    "BRITISH FRENCH WALL WALLS SHELL",
};

std::vector<std::string> split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The committed list of each length, CRLF lines read as words.
std::map<std::size_t, std::set<std::string>> wordLists() {
    std::map<std::size_t, std::set<std::string>> lists;
    for (std::size_t length = 2; length <= 9; ++length) {
        std::ifstream in(std::string(PAROLIX_SOURCE_DIR) + "/resources/data/dico" + std::to_string(length) + ".TXT");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lists[length].insert(line);
        }
    }
    return lists;
}

// The built database, asked one word at a time the way the game asks it.
class Database {
public:
    Database() {
        sqlite3_open_v2((std::string(PAROLIX_BINARY_DIR) + "/kvr.mdb").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db_, "SELECT 1 FROM DICO2 WHERE MOT = ? COLLATE NOCASE", -1, &lookup_, nullptr);
    }
    ~Database() {
        sqlite3_finalize(lookup_);
        sqlite3_close(db_);
    }
    bool holds(const std::string& word) {
        sqlite3_reset(lookup_);
        sqlite3_bind_text(lookup_, 1, word.c_str(), -1, SQLITE_TRANSIENT);
        return sqlite3_step(lookup_) == SQLITE_ROW;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* lookup_ = nullptr;
};

}  // namespace

// Every everyday word is in kvr.mdb and in the computer's list of its length.
TEST(EverydayWords, EachIsInTheDatabaseAndInItsList) {
    Database kvr;
    auto lists = wordLists();
    std::size_t checked = 0;
    for (const char* theme : everydayWords)
        for (const auto& word : split(theme)) {
            ++checked;
            EXPECT_TRUE(kvr.holds(word)) << word << " missing from kvr.mdb";
            EXPECT_TRUE(lists[word.size()].contains(word)) << word << " missing from dico" << word.size() << ".TXT";
        }
    EXPECT_GT(checked, 400u);
}

// Letters, abbreviations, units, bare elisions and names are in neither the database nor any list.
TEST(EverydayWords, NonWordsAreInNeither) {
    Database kvr;
    auto lists = wordLists();
    for (const auto& word : split(nonWords)) {
        EXPECT_FALSE(kvr.holds(word)) << word << " in kvr.mdb";
        EXPECT_FALSE(lists[word.size()].contains(word)) << word << " in dico" << word.size() << ".TXT";
    }
}

// The computer plays only words French dictionaries give alone.
TEST(EverydayWords, PiecesOfForeignPhrasesAndAbbreviationsAreNotInTheLists) {
    auto lists = wordLists();
    for (const char* kind : notForTheComputer)
        for (const auto& word : split(kind))
            EXPECT_FALSE(lists[word.size()].contains(word)) << word << " in dico" << word.size() << ".TXT";
}
