// The dialog asking the player how many letters his word has.
#pragma once

#include "platform/runtime/control.h"
#include "platform/runtime/control_array.h"
#include "platform/runtime/form.h"

class CombienForm : public rt::Form {
public:
    CombienForm();

    void Form_Activate() override;
    void ReponseNombre_Click(int Index);

    rt::Label Etiquette1{*this, "Etiquette1"};
    rt::ControlArray<rt::CommandButton> ReponseNombre{*this, "ReponseNombre", {0, 2, 3, 4, 5, 6, 7, 8, 9}};
    rt::Line Ligne1{*this, "Ligne1"};
    rt::Line Ligne2{*this, "Ligne2"};
    rt::Line Ligne3{*this, "Ligne3"};
    rt::Line Ligne4{*this, "Ligne4"};
};

inline rt::FormRef<CombienForm> COMBIEN;
