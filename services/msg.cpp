// The message window's design and its two events.
#include "services/msg.h"

#include "platform/runtime/design.h"
#include "services/couleurs.h"

using couleur::GrisFonce;
using couleur::Gris;
using couleur::Noir;
using couleur::Blanc;
using couleur::JaunePale;
using couleur::VertPale;

namespace {

const char* const ImagesIcones[] = {"msg_stop", "msg_question", "msg_exclamation",
                                    "msg_info", "msg_poignee",  "msg_enveloppe"};

void Rectangle(rt::Control& c, float left, float top, rt::Colour fond, rt::Colour bord) {
    rt::Place(c, left, top, 5655, top == 0 ? 1710 : 1655);
    c.Design().filled = true;
    c.Design().fillColor = fond;
    c.Design().borderColor = bord;
}

}  // namespace

MsgForm::MsgForm() : rt::Form("MSG", rt::MakeFont("MS Sans Serif", 8.25f, true)) {
    rt::FormProps& f = Design();
    f.border = rt::FormBorder::None;
    f.controlBox = false;
    f.clientWidth = 5745;
    f.clientHeight = 1800;
    f.backColor = GrisFonce;
    f.helpContext = 280;

    Rectangle(OmbreMes, 120, 165, Noir, Noir);
    Rectangle(FormeMes, 0, 0, Gris, VertPale);

    rt::Place(Logo, 75, 75, 1095, 555);
    Logo.Design().backColor = Noir;
    Logo.Design().picture = "msg_logo";

    rt::Place(LuMessage, 240, 1200, 585, 375);
    LuMessage.Design().caption = "OK";
    LuMessage.Click = [this] { LuMessage_Click(); };

    rt::Place(TitreMessage, 1200, 135, 3615, 240);
    rt::LabelLook(TitreMessage, JaunePale, rt::MakeFont("MS Sans Serif", 8.25f, true, false, true),
                  rt::Alignment::Left);
    TitreMessage.Design().wordWrap = true;

    rt::Place(IconMessage, 300, 645, 480, 480);
    IconMessage.Design().picture = ImagesIcones[1];

    // Fixed width, height following the wrapped text.
    rt::Place(CONTENU, 1200, 615, 3255, 195);
    rt::LabelLook(CONTENU, Blanc, rt::MakeFont("MS Sans Serif", 8.25f, true), rt::Alignment::Left);
    CONTENU.Design().wordWrap = true;
    CONTENU.Design().autoSize = true;

    for (int i : Iconinfo.Indices()) {
        rt::Place(Iconinfo(i), 300, 645, 480, 480);
        Iconinfo(i).Design().picture = ImagesIcones[i];
        Iconinfo(i).Design().visible = false;
    }
}

// Enter or the space bar then presses OK.
void MsgForm::Form_Activate() { LuMessage.SetFocus(); }

// Hidden, not closed: the window keeps its last message until the next one.
void MsgForm::LuMessage_Click() { Hide(); }
