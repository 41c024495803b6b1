// The reflection-time dialog: a scroll bar from 10 to 60 seconds over the stopwatch.
#pragma once

#include "platform/runtime/control.h"
#include "platform/runtime/form.h"

class RéglageChronoForm : public rt::Form {
public:
    RéglageChronoForm();

    void Form_Activate() override;
    void Régleur_Change();
    void OKréglage_Click();
    void AnnuleRéglage_Click();
    void AffRéglage_Click();

    rt::PictureBox Horloge{*this, "Horloge"};
    rt::Line Aiguille{*this, "Aiguille", &Horloge};
    rt::HScrollBar Régleur{*this, "Régleur"};
    rt::Label AffRéglage{*this, "AffRéglage"};
    rt::CommandButton OKréglage{*this, "OKréglage"};
    rt::CommandButton AnnuleRéglage{*this, "AnnuleRéglage"};
    rt::Line Ligne1{*this, "Ligne1"};
    rt::Line Ligne2{*this, "Ligne2"};
    rt::Line Ligne3{*this, "Ligne3"};
    rt::Line Ligne4{*this, "Ligne4"};

private:
    void DessineHorloge();
    void DessineReglage();
    void DessineCadre();
};

inline rt::FormRef<RéglageChronoForm> RéglageChrono;
