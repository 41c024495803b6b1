// The real program on Qt's offscreen platform: start-up with the shipped data to the game window, then quit with Yes.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "app/demarrage.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"
#include "tests/qt/qt_fixture.h"

namespace {

class ProgrammeTest : public QtTest {
protected:
    ProgrammeTest() {
        INIT = EtatInit{};
        rt::Runtime::Current().programFolder = PAROLIX_BINARY_DIR;
    }

private:
    ShippedFolder folder_;
};

QWidget* WindowTitled(const QString& part) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().contains(part)) return w;
    return nullptr;
}

// Closing the game window asks to quit; the player's Yes ends the program.
TEST_F(ProgrammeTest, StartsToTheGameWindowAndQuitsOnYes) {
    QString title;
    bool asked = false;
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(WindowTitled("FIN"))) {
            asked = box->text().contains("Voulez quitter PAR-OLIX ZEPHANE?");
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "Oui") b->click();
        } else if (QWidget* jeu = title.isEmpty() ? WindowTitled("niveau Expert") : nullptr) {
            title = jeu->windowTitle();
            jeu->close();
        }
    });
    player.start(50);
    EXPECT_THROW(Main(), rt::ProgramEnd);
    EXPECT_EQ(title.toStdString(), "P A R - O L I X    Z E P H A N E    niveau Expert");
    EXPECT_TRUE(asked);
}

}  // namespace
