// The message window: a borderless dark panel with a title, an icon, the text and an OK button.
#pragma once

#include "platform/runtime/control.h"
#include "platform/runtime/control_array.h"
#include "platform/runtime/form.h"

class MsgForm : public rt::Form {
public:
    MsgForm();

    void Form_Activate() override;
    void LuMessage_Click();

    // The shadow first, then the panel, then what lies on the panel: each is drawn over the previous.
    rt::Shape OmbreMes{*this, "OmbreMes"};
    rt::Shape FormeMes{*this, "FormeMes"};
    rt::PictureBox Logo{*this, "Logo"};
    rt::CommandButton LuMessage{*this, "LuMessage"};
    rt::Label TitreMessage{*this, "TitreMessage"};
    rt::Image IconMessage{*this, "IconMessage"};
    rt::Label CONTENU{*this, "CONTENU"};
    rt::ControlArray<rt::Image> Iconinfo{*this, "Iconinfo", rt::Range(0, 5)};
};

inline rt::FormRef<MsgForm> MSG;
