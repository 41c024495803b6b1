// The icon bank: a hidden window holding the fifteen pictures the game copies into its faces and state picture.
#pragma once

#include "platform/runtime/control_array.h"
#include "platform/runtime/form.h"

class IconesForm : public rt::Form {
public:
    IconesForm();
    rt::ControlArray<rt::Image> Icone{*this, "Icone", rt::Range(0, 14)};
};

inline rt::FormRef<IconesForm> Icones;
