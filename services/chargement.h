// The loading screen: a curtain over the window while the word lists are read, then the game window.
#pragma once

#include <string>

#include "platform/runtime/control.h"
#include "platform/runtime/form.h"

class ChargementForm : public rt::Form {
public:
    ChargementForm();

    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void LanceChargement();
    void DescendRideau();
    void InfoChargement(const std::string& Texte);
    void ChargeCompliments();

    rt::PictureBox Image2{*this, "Image2"};
    rt::PictureBox Image3{*this, "Image3"};
    rt::Image LOGO{*this, "LOGO"};
    rt::PictureBox Image1{*this, "Image1"};
    rt::Label AffVer{*this, "AffVer"};
    rt::Label MESINFO{*this, "MESINFO"};
    // Made last, so it lies in front of everything else on the window.
    rt::CommandButton RIDEAU{*this, "RIDEAU"};

private:
    void DescendPar(int debut, int fin, int pas);
    void LitDictionnaires();
    void SignaleListesTronquees();
};

inline rt::FormRef<ChargementForm> Chargement;
