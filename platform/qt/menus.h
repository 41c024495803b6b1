// A form's menu controls as a Qt menu bar: submenus for menus with entries, actions for the rest.
#pragma once

#include <QMenuBar>
#include <unordered_map>

#include "platform/qt/input_queue.h"
#include "platform/runtime/control.h"
#include "platform/runtime/form.h"

namespace rt::qt {

// Set on every QMenu, so a key pressed while it is open can name its form and its menu control.
inline constexpr const char* FormProperty = "parolixForm";
inline constexpr const char* MenuProperty = "parolixMenu";

class MenuBar {
public:
    MenuBar(QMenuBar& bar, InputQueue& queue);
    // Builds the bar once from the form's menu controls; later calls do nothing. True when there is any menu.
    bool Build(const Form& form);
    // False when the control is no menu of this bar.
    bool Present(const Control& c);

private:
    QAction& AddEntry(const Form& form, const Control& menu);

    QMenuBar& bar_;
    InputQueue& queue_;
    bool built_ = false;
    std::unordered_map<ControlId, QMenu*> menus_;
    std::unordered_map<ControlId, QAction*> actions_;
    std::unordered_map<ControlId, bool> checked_;
};

}  // namespace rt::qt
