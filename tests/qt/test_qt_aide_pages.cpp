// The help viewer's pages against hostile help files: whatever a page names, the viewer reads only the file,
// decodes only the help's picture formats and each picture once, never lays out a page past its bounds, and
// its search and its lists leave the game answering with its memory flat.
#include <QApplication>
#include <QHelpEvent>
#include <QImageReader>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolTip>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/qt/help_bounds.h"
#include "platform/qt/help_viewer.h"
#include "platform/runtime/runtime.h"
#include "tests/qt/aide_hostile.h"
#include "tests/qt/lecture_aide.h"
#include "tests/qt/qt_fixture.h"

using namespace rt;
using aide_hostile::Image;
using aide_hostile::MegaoctetsResidents;
using Objets = std::map<std::string, std::string>;

namespace {

const QString TropComplexe = "Cette page de l'aide est trop grande ou trop complexe pour être affichée.";

std::string Repete(const std::string& motif, int fois) {
    std::string texte;
    for (int i = 0; i < fois; ++i) texte += motif;
    return texte;
}

std::string Tables(int niveaux) {
    return Repete("<table><tr><td>", niveaux) + "ZORGLUB" + Repete("</td></tr></table>", niveaux);
}

std::string Base64(const std::string& octets) { return QByteArray::fromStdString(octets).toBase64().toStdString(); }

// Stops the run if the game's thread is held far longer than any answer takes: a hang, not a slow machine.
class ChienDeGarde {
public:
    ChienDeGarde() {
        fil_ = std::thread([this] {
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!fin_ && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (fin_) return;
            std::fprintf(stderr, "the help viewer held the game's thread for half a minute\n");
            std::abort();
        });
    }
    ~ChienDeGarde() {
        fin_ = true;
        fil_.join();
    }

private:
    std::atomic<bool> fin_{false};
    std::thread fil_;
};

class PagesAideTest : public QtTest {
protected:
    PagesAideTest() { Runtime::Current().programFolder = PAROLIX_BINARY_DIR; }
    qt::HelpViewer& Aide() { return *screen().Help(); }
    QTextBrowser& Page() { return *Aide().findChild<QTextBrowser*>(); }
    QListWidget& Liste(int onglet) {
        return *Aide().findChild<QTabWidget*>()->widget(onglet)->findChild<QListWidget*>();
    }
    // The help file of `objets` opened where F1 in the game window opens it (`page`), or on a search.
    void Ouvre(const Objets& objets, const std::string& page, const std::string& recherche = {}) {
        aide_.Ecrit("aide.chm", aide_hostile::FichierAide(objets, page));
        const auto commande = recherche.empty() ? HelpCommand::Context : HelpCommand::Search;
        screen().OpenHelp({aide_.Nom("aide.chm"), commande, 10, recherche});
        ASSERT_TRUE(FinDeLecture(Aide()));
        Page().grab();
    }
    // As a click on a link to `page`, then the page laid out and painted.
    void Montre(const std::string& page) {
        emit Page().anchorClicked(QUrl(QString::fromStdString("chm://" + page)));
        Page().grab();
    }
    QSize Taille(const char* image) {
        return Page().document()->resource(QTextDocument::ImageResource, QUrl(image)).value<QImage>().size();
    }
    // The search's list, one entry a line.
    std::string Resultats() {
        QStringList resultats;
        for (int i = 0; i < Liste(2).count(); ++i) resultats << Liste(2).item(i)->text();
        return resultats.join('\n').toStdString();
    }

    aide_hostile::Brouillon aide_, local_;
};

}  // namespace

// A search reaches a page whose style imports an endless device, a named pipe and local files, and which names
// them as style sheet, backgrounds and pictures: the page is found, nothing local is opened, memory stays put.
TEST_F(PagesAideTest, ASearchOpensNothingLocal) {
    local_.Ecrit("lisible.css", "p { color: red; }");
    local_.Ecrit("image.png", Image(4, 4));
    const std::string d = local_.Chemin().string();
    const std::string page =
        "<html><head><title>Hostile</title><style>@import url(file:///dev/zero); @import url(file://" + d +
        "/tube); @import url(file://" + d + "/lisible.css); @import \"" + d + "/lisible.css\"; @import \"../../.." + d +
        "/lisible.css\";</style><link rel=\"stylesheet\" type=\"text/css\" href=\"file://" + d +
        "/lisible.css\"></head><body background=\"file://" + d + "/image.png\"><p style=\"background-image: url(" + d +
        "/image.png)\">un mot cherché</p><table background=\"file://" + d + "/tube\"><tr><td background=\"" + d +
        "/image.png\">x</td></tr></table><img src=\"file://" + d + "/tube\"><img src=\"" + d +
        "/lisible.css\"></body></html>";
    const double avant = MegaoctetsResidents();
    aide_hostile::VeilleLocale veille(local_.Chemin());
    Ouvre({{"/autre.htm", "<p>rien</p>"}, {"/hostile.htm", page}}, "/autre.htm", "cherché");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Aide().Searching(); }, 20000));
    EXPECT_EQ(Resultats(), "Hostile");
    EXPECT_EQ(veille.Atteint(), "");
    EXPECT_LT(MegaoctetsResidents() - avant, 64.0);
}

// Pictures are decoded only in the help's formats, told by their bytes: an SVG, named as one or as a PNG, and
// pictures carried in the address stay one blank pixel, and the SVG's own links to local files are never
// followed; PNG, GIF, JPEG and BMP show at their size.
TEST_F(PagesAideTest, OnlyTheHelpsPictureFormatsAreDecoded) {
    const std::string d = local_.Chemin().string();
    local_.Ecrit("image.png", Image(4, 4));
    std::string liens;
    for (const std::string& lien :
         {"file://" + d + "/tube", d + "/tube", "file://" + d + "/image.png", d + "/image.png"})
        liens += "<image width=\"9\" height=\"9\" xlink:href=\"" + lien + "\"/>";
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"40\" height=\"30\">" +
        liens + "</svg>";
    const std::string gif = std::string("GIF89a\x03\x00\x02\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff", 19) +
                            std::string("\x2c\x00\x00\x00\x00\x03\x00\x02\x00\x00\x02\x02\x84\x51\x00\x3b", 16);
    const std::string page =
        "<p style=\"background-image: url(dessin.svg)\">Images</p><img src=\"dessin.svg\">"
        "<img src=\"dessin.png\"><img src=\"data:image/png;base64," +
        Base64(Image(7, 5)) + "\"><img src=\"data:image/svg+xml;base64," + Base64(svg) +
        "\"><img src=\"vrai.png\"><img src=\"vrai.gif\"><img src=\"vrai.jpg\"><img src=\"vrai.bmp\">";
    const Objets objets = {{"/images.htm", page},
                           {"/dessin.svg", svg},
                           {"/dessin.png", svg},
                           {"/vrai.png", Image(7, 5)},
                           {"/vrai.gif", gif},
                           {"/vrai.jpg", Image(7, 5, "JPEG")},
                           {"/vrai.bmp", Image(7, 5, "BMP")}};
    if (!QImageReader::supportedImageFormats().contains("svg"))
        std::printf("Qt has no SVG reader here: the SVG is only shown not to be read as another format\n");
    aide_hostile::VeilleLocale veille(local_.Chemin());
    Ouvre(objets, "/images.htm");
    for (const char* blanche : {"dessin.svg", "dessin.png"}) EXPECT_EQ(Taille(blanche), QSize(1, 1)) << blanche;
    EXPECT_EQ(Taille(("data:image/png;base64," + Base64(Image(7, 5))).c_str()), QSize(1, 1));
    for (const char* vraie : {"vrai.png", "vrai.jpg", "vrai.bmp"}) EXPECT_EQ(Taille(vraie), QSize(7, 5)) << vraie;
    EXPECT_EQ(Taille("vrai.gif"), QSize(3, 2));
    EXPECT_EQ(veille.Atteint(), "");
}

// Our own pages show as Qt shows them, well inside every bound; a page past a bound (tables or blocks nested too
// deep, too many bytes, tags or style rules, however written) is replaced by a short message and never laid
// out, one at the bound's edge or with markup Qt does not read (in a comment, in a quoted value) still shows,
// and the search skips without reading every page past a bound.
TEST_F(PagesAideTest, PagesPastABoundAreNeverLaidOut) {
    const struct {
        const char* page;
        std::string html;
        bool montree;
    } cas[] = {
        {"/tables_bord.htm", Tables(qt::MaxPageTables), true},
        {"/tables_trop.htm", Tables(qt::MaxPageTables + 1), false},
        {"/tables_douze.htm", Tables(12), false},
        {"/blocs_bord.htm", Repete("<div>", qt::MaxPageDepth) + "ZORGLUB", true},
        {"/blocs_trop.htm", Repete("<div>", qt::MaxPageDepth + 1) + "ZORGLUB", false},
        {"/blocs_mille.htm", Repete("<div>", 2000) + "ZORGLUB", false},
        {"/octets.htm", "<p>ZORGLUB</p>" + std::string(qt::MaxPageBytes, 'x'), false},
        {"/balises.htm", Repete("<b>ZORGLUB</b>", qt::MaxPageTags + 1), false},
        {"/style.htm", "<style>" + Repete("*,", 200) + "*{color:red}</style>" + Repete("<b>ZORGLUB</b>", 100), false},
        {"/style_codee.htm",
         "<style>" + Repete("*&#44;", 200) + "*&#123;color:red&#125;</style>" + Repete("<b>ZORGLUB</b>", 100), false},
        {"/commentaire.htm", "<!--" + Tables(20) + "-->ZORGLUB", true},
        {"/attribut.htm", "<p title=\"" + Tables(20) + "\">ZORGLUB</p>", true},
    };
    Objets propres;
    for (const auto& entree : std::filesystem::directory_iterator(PAROLIX_SOURCE_DIR "/resources/help")) {
        if (entree.path().extension() != ".htm") continue;
        std::ostringstream octets;
        octets << std::ifstream(entree.path(), std::ios::binary).rdbuf();
        propres["/" + entree.path().filename().string()] = octets.str();
    }
    Objets objets = propres;
    for (const auto& c : cas) objets[c.page] = c.html;
    Ouvre(objets, "/tables_bord.htm", "ZORGLUB");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Aide().Searching(); }, 20000));
    EXPECT_EQ(Resultats(), "/attribut.htm\n/blocs_bord.htm\n/commentaire.htm\n/tables_bord.htm");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.page);
        Montre(c.page);
        if (c.montree) {
            EXPECT_TRUE(Aide().PageText().contains("ZORGLUB")) << Aide().PageText().toStdString();
        } else {
            EXPECT_EQ(Aide().PageText(), TropComplexe);
            EXPECT_EQ(qt::TablesNested(*Page().document()), 0);
        }
    }
    for (const auto& [page, octets] : propres) {
        SCOPED_TRACE(page);
        const QString html = QString::fromUtf8(octets);
        const auto forme = qt::MeasurePage(html);
        ASSERT_TRUE(forme && qsizetype(octets.size()) * 8 <= qt::MaxPageBytes && forme->tags * 8 <= qt::MaxPageTags);
        EXPECT_TRUE(forme->depth * 3 <= qt::MaxPageDepth && forme->tables == 0);
        EXPECT_LE(forme->styleUnits * forme->tags * 8, qt::MaxStyleCost);
        Montre(page);
        QTextDocument commeQt;
        commeQt.setDefaultFont(Page().document()->defaultFont());
        commeQt.setHtml(html);
        EXPECT_EQ(Page().document()->toHtml(), commeQt.toHtml());
    }
}

// A title attribute shows as a tooltip of the text it is: the markup in it loads nothing.
TEST_F(PagesAideTest, ATooltipIsPlainText) {
    const std::string d = local_.Chemin().string();
    local_.Ecrit("image.png", Image(4, 4));
    const std::string page = "<p><span title=\"<b>gras</b><img src='file://" + d + "/tube'><img src='" + d +
                             "/image.png'>\">ZORGLUB</span></p>";
    aide_hostile::VeilleLocale veille(local_.Chemin());
    Ouvre({{"/titre.htm", page}}, "/titre.htm");
    QTextCursor curseur(Page().document());
    curseur.setPosition(3);
    const QPoint point = Page().cursorRect(curseur).center();
    QHelpEvent survol(QEvent::ToolTip, point, Page().viewport()->mapToGlobal(point));
    QApplication::sendEvent(Page().viewport(), &survol);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_FALSE(QToolTip::text().contains("<img")) << QToolTip::text().toStdString();
    EXPECT_EQ(veille.Atteint(), "");
    QToolTip::hideText();
}

// One large picture named forty times with queries and a fragment is decoded once; one past the size bound is
// not decoded at all; a page's pictures together stay within their bound. Memory grows by one picture.
TEST_F(PagesAideTest, APictureIsDecodedOncePerPath) {
    std::string quarante;
    for (int i = 1; i <= 40; ++i) quarante += "<img src=\"grande.png?" + std::to_string(i) + "\" width=\"8\">";
    const Objets objets = {
        {"/grande.htm", "<p>Grande</p>" + quarante + "<img src=\"grande.png#x\"><img src=\"immense.png\">"},
        {"/trois.htm", "<p>Trois</p><img src=\"a.png\"><img src=\"b.png\"><img src=\"c.png\">"},
        {"/grande.png", Image(1500, 1500)},
        {"/immense.png", Image(5600, 5600)},
        {"/a.png", Image(1500, 1500)},
        {"/b.png", Image(1500, 1499)},
        {"/c.png", Image(1500, 1498)}};
    const double avant = MegaoctetsResidents();
    Ouvre(objets, "/grande.htm");
    EXPECT_LT(MegaoctetsResidents() - avant, 64.0);
    EXPECT_EQ(Taille("grande.png?7"), QSize(1500, 1500));
    EXPECT_EQ(Taille("immense.png"), QSize(1, 1));
    Montre("/trois.htm");
    EXPECT_EQ(Taille("a.png"), QSize(1500, 1500));
    EXPECT_EQ(Taille("b.png"), QSize(1500, 1499));
    EXPECT_EQ(Taille("c.png"), QSize(1, 1));
    EXPECT_LT(MegaoctetsResidents() - avant, 64.0);
}

// A search over many pages, each as costly to read as a page may be, goes a slice at a time: the game's events
// are served between slices, and the list stops at its limit with a word saying so.
TEST_F(PagesAideTest, ASearchGoesASliceAtATime) {
    Objets objets;
    const std::string style = "<style>" + Repete("h6,", 63) + "h6{color:red}</style>";
    for (int i = 100; i < 250; ++i)
        objets["/p" + std::to_string(i) + ".htm"] =
            "<title>Page " + std::to_string(i) + "</title>" + style + Repete("<b>mot</b>", 125);
    const double avant = MegaoctetsResidents();
    Ouvre(objets, "/p100.htm", "mot");
    EXPECT_TRUE(Aide().Searching());
    EXPECT_LT(Liste(2).count(), qt::HelpSearch::MaxResults);
    bool servi = false, rechercheEnCours = false;
    QTimer::singleShot(0, [&] {
        servi = true;
        rechercheEnCours = Aide().Searching();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Aide().Searching(); }, 60000));
    EXPECT_TRUE(servi && rechercheEnCours) << "the game's events waited for the whole search";
    ASSERT_EQ(Liste(2).count(), qt::HelpSearch::MaxResults + 1);
    EXPECT_EQ(Liste(2).item(0)->text(), "Page 100");
    EXPECT_EQ(Liste(2).item(qt::HelpSearch::MaxResults)->text(),
              "Seules les 100 premières rubriques trouvées sont affichées.");
    EXPECT_LT(MegaoctetsResidents() - avant, 64.0);
}

// Contents nested fifty thousand levels deep and an index of a quarter of a million "<" leave F1 quick and the
// game's thread free, and both lists hold their entries.
TEST_F(PagesAideTest, HugeContentsAndIndexLeaveF1Quick) {
    const std::string entree =
        "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Profond\">"
        "<param name=\"Local\" value=\"jeu.htm\"></OBJECT>";
    const Objets objets = {{"/jeu.htm", "<p>la page du jeu</p>"},
                           {"/aide.hhc", "<UL>" + entree + Repete("<UL>", 50000) + entree},
                           {"/aide.hhk", "<UL>" + std::string(250000, '<') + ">" + entree}};
    ChienDeGarde garde;
    Ouvre(objets, "/jeu.htm");
    EXPECT_TRUE(Aide().PageText().contains("la page du jeu"));
    EXPECT_EQ(Aide().findChild<QTreeWidget*>()->findItems("Profond", Qt::MatchRecursive).size(), 2);
    EXPECT_EQ(Liste(1).count(), 1);
}
