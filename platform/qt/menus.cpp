// A form's menu controls as a Qt menu bar: submenus for menus with entries, actions for the rest.
#include "platform/qt/menus.h"

#include <QMenu>
#include <algorithm>

#include "platform/qt/look.h"

namespace rt::qt {

MenuBar::MenuBar(QMenuBar& bar, InputQueue& queue) : bar_(bar), queue_(queue) {}

bool MenuBar::Build(const Form& form) {
    if (!built_) {
        built_ = true;
        for (const Control* c : form.Controls())
            if (c->Model().kind == Kind::Menu) actions_[c->Id()] = &AddEntry(form, *c);
    }
    return !actions_.empty();
}

// Containers come before their entries in creation order, so a parent's QMenu already exists.
QAction& MenuBar::AddEntry(const Form& form, const Control& menu) {
    const auto& all = form.Controls();
    const bool hasEntries =
        std::any_of(all.begin(), all.end(), [&](const Control* c) { return c->Container() == &menu; });
    const QString caption = ToText(menu.Caption());
    QMenu* parent = menu.Container() ? menus_.at(menu.Container()->Id()) : nullptr;
    if (hasEntries) {
        QMenu* sub = parent ? parent->addMenu(caption) : bar_.addMenu(caption);
        sub->setProperty(FormProperty, QVariant::fromValue<qulonglong>(form.Id()));
        sub->setProperty(MenuProperty, QVariant::fromValue<qulonglong>(menu.Id()));
        menus_[menu.Id()] = sub;
        return *sub->menuAction();
    }
    QAction* action = parent ? parent->addAction(caption) : bar_.addAction(caption);
    const ControlId id = menu.Id();
    QObject::connect(action, &QAction::triggered, [this, action, id] {
        // Qt flips a checkable entry by itself; the check mark is the game's to set.
        action->setChecked(checked_[id]);
        queue_.PushControl(InputEvent::Type::Menu, id);
    });
    return *action;
}

bool MenuBar::Present(const Control& c) {
    auto it = actions_.find(c.Id());
    if (it == actions_.end()) return false;
    const Props& p = c.Model();
    QAction& action = *it->second;
    action.setText(ToText(p.caption));
    if (!menus_.contains(c.Id())) {
        action.setCheckable(p.checked);
        action.setChecked(p.checked);
        checked_[c.Id()] = p.checked;
    }
    action.setEnabled(p.enabled);
    action.setVisible(p.visible);
    return true;
}

}  // namespace rt::qt
