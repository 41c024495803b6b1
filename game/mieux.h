// The dialog asking the player whether he has better than the computer's announced count.
#pragma once

#include "platform/runtime/control.h"
#include "platform/runtime/form.h"

class MieuxForm : public rt::Form {
public:
    MieuxForm();

    void Form_Activate() override;
    void CdeOUI_Click();
    void CdeNON_Click();

    rt::Label Etiquette1{*this, "Etiquette1"};
    rt::CommandButton CdeOUI{*this, "CdeOUI"};
    rt::CommandButton CdeNON{*this, "CdeNON"};
    rt::Shape Forme1{*this, "Forme1"};
    rt::Line Ligne1{*this, "Ligne1"};
    rt::Line Ligne2{*this, "Ligne2"};
    rt::Line Ligne3{*this, "Ligne3"};
    rt::Line Ligne4{*this, "Ligne4"};
};

inline rt::FormRef<MieuxForm> MIEUX;
