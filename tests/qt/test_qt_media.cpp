// The Qt backend's sound bytes and help viewer: malformed WAVE files play nothing, help files open or say why not.
#include <QString>
#include <cstring>
#include <vector>

#include "platform/embed/resources.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/sound.h"
#include "platform/runtime/runtime.h"
#include "tests/qt/lecture_aide.h"
#include "tests/qt/qt_fixture.h"

using namespace rt;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Sound38() {
    auto r = FindResource("WAVE", "38");
    return Bytes(r.begin(), r.end());
}

void Put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}

std::size_t Find(const Bytes& b, const char* tag) {
    for (std::size_t i = 12; i + 4 <= b.size(); ++i)
        if (std::memcmp(&b[i], tag, 4) == 0) return i;
    return b.size();
}

// The built-in click is 200 samples of 8-bit mono at 11025 Hz.
TEST(WaveTest, AcceptsTheBuiltInClick) {
    const Bytes wave = Sound38();
    auto pcm = qt::ParseWave(wave);
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->rate, 11025);
    EXPECT_EQ(pcm->samples.size(), 200u);
}

// Each kind of damage makes the bytes unplayable rather than read out of bounds.
TEST(WaveTest, RefusesMalformedBytes) {
    struct Case {
        const char* what;
        void (*damage)(Bytes&);
    };
    const Case cases[] = {
        {"truncated in the samples", [](Bytes& b) { b.resize(b.size() - 50); }},
        {"truncated in a header", [](Bytes& b) { b.resize(30); }},
        {"not RIFF", [](Bytes& b) { b[0] = 'X'; }},
        {"16-bit samples", [](Bytes& b) { Put16(b, Find(b, "fmt ") + 8 + 14, 16); }},
        {"stereo", [](Bytes& b) { Put16(b, Find(b, "fmt ") + 8 + 2, 2); }},
        {"compressed", [](Bytes& b) { Put16(b, Find(b, "fmt ") + 8, 2); }},
        {"no data chunk", [](Bytes& b) { std::memcpy(&b[Find(b, "data")], "junk", 4); }},
        {"empty", [](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        Bytes wave = Sound38();
        c.damage(wave);
        EXPECT_FALSE(qt::ParseWave(wave).has_value()) << c.what;
    }
}

// The help reader lies beside the program, which is the build folder here.
class QtMediaTest : public QtTest {
protected:
    QtMediaTest() { Runtime::Current().programFolder = PAROLIX_BINARY_DIR; }
};

// Playing, cutting and stopping never fail or wait, with or without an audio device, whatever the bytes.
TEST_F(QtMediaTest, PlayingNeverFails) {
    auto good = std::make_shared<const Bytes>(Sound38());
    auto junk = std::make_shared<const Bytes>(Bytes{'R', 'I', 'F', 'F'});
    screen().PlaySound(38, good);
    screen().PlaySound(1, junk);
    screen().PlaySound(2, nullptr);
    screen().StopSound();
    screen().StopSound();
    DoEvents();
    SUCCEED();
}

// The viewer shows a page for a known context, the contents and a notice for an unknown one, and says when the file is
// missing.
TEST_F(QtMediaTest, HelpViewerOpensContextsOrSaysWhy) {
    struct Case {
        std::string file;
        long context;
        const char* inPage;  // null: any non-empty page
        bool notice;
    };
    const std::string help = PAROLIX_HELP_FILE;
    const Case cases[] = {
        {help, 10, nullptr, false},
        {"  " + help + " >main", 8, nullptr, false},
        {help, 9999, nullptr, true},
        {"/nulle/part/aide.chm", 10, "Le fichier d'aide « aide.chm » est introuvable ou endommagé.", false},
    };
    for (const Case& c : cases) {
        screen().OpenHelp({c.file, HelpCommand::Context, c.context, {}});
        ASSERT_NE(screen().Help(), nullptr);
        ASSERT_TRUE(FinDeLecture(*screen().Help()));
        const QString page = screen().Help()->PageText();
        if (c.inPage) EXPECT_TRUE(page.contains(QString::fromUtf8(c.inPage))) << page.toStdString();
        else EXPECT_GT(page.trimmed().size(), 20) << c.file << " " << c.context;
        EXPECT_EQ(screen().Help()->Notice().contains("Rubrique introuvable"), c.notice) << c.context;
    }
}

// Without its reader beside the program, the viewer names the missing reader, not the help file.
TEST_F(QtMediaTest, HelpViewerSaysWhenItsReaderIsMissing) {
    Runtime::Current().programFolder = "/nulle/part";
    screen().OpenHelp({PAROLIX_HELP_FILE, HelpCommand::Context, 10, {}});
    const QString page = screen().Help()->PageText();
    EXPECT_TRUE(page.contains("Le lecteur d'aide « parolix-aide » est introuvable à côté du programme."))
        << page.toStdString();
}

// Two contexts open two different pages.
TEST_F(QtMediaTest, HelpContextsOpenTheirOwnPages) {
    screen().OpenHelp({PAROLIX_HELP_FILE, HelpCommand::Context, 10, {}});
    ASSERT_TRUE(FinDeLecture(*screen().Help()));
    const QString jeu = screen().Help()->PageText();
    screen().OpenHelp({PAROLIX_HELP_FILE, HelpCommand::Context, 8, {}});
    EXPECT_NE(screen().Help()->PageText(), jeu);
}

}  // namespace
