// The loading screen: a curtain over the window while the word lists are read, then the game window.
#pragma once

#include <string>

#include "platform/runtime/control.h"
#include "platform/runtime/form.h"

// What the loading shows of its progress: nothing by itself; the loading screen shows the curtain, the status
// line and the title.
class SuiviChargement {
public:
    virtual ~SuiviChargement() = default;
    virtual void InfoChargement(const std::string& /*Texte*/) {}
    // From the first status text to the curtain gone.
    virtual void Rideau() {}
    // The list of length L is about to be read.
    virtual void ListeEnLecture(int /*L*/) {}
};

// The loading, the same with or without its screen: the game window's title, the round, the compliments, the
// message window, the word lists and the state picture.
void ChargeJeu(SuiviChargement& suivi);
void ChargeCompliments();

class ChargementForm : public rt::Form, public SuiviChargement {
public:
    ChargementForm();

    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void LanceChargement();
    void DescendRideau();
    void InfoChargement(const std::string& Texte) override;
    void Rideau() override;
    void ListeEnLecture(int L) override;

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
};

inline rt::FormRef<ChargementForm> Chargement;
