// Standard message boxes, opened without a nested Qt loop: the answer comes back through the input queue.
#include "platform/qt/message_boxes.h"

#include <QPushButton>
#include <QWindow>
#include <algorithm>

#include "platform/qt/look.h"

namespace rt::qt {

namespace {

QMessageBox::Icon ToIcon(rt::Icon icon) {
    switch (icon) {
        case rt::Icon::Stop: return QMessageBox::Critical;
        case rt::Icon::Question: return QMessageBox::Question;
        case rt::Icon::Exclamation: return QMessageBox::Warning;
        case rt::Icon::Information: return QMessageBox::Information;
        case rt::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// Not a child of its owner, which may be closed first, but the system's transient window over it, centred.
void MessageBoxes::Own(QMessageBox& box, QWidget& owner) {
    box.setWindowModality(Qt::WindowModal);
    box.winId();
    box.windowHandle()->setTransientParent(owner.windowHandle());
    box.adjustSize();
    box.move(owner.frameGeometry().center() - box.rect().center());
}

void MessageBoxes::DropAnswered() {
    std::erase_if(open_, [](const auto& kv) { return kv.second->property("answered").toBool(); });
}

void MessageBoxes::Open(const MessageBoxRequest& request, QWidget* owner) {
    DropAnswered();
    auto box = std::make_unique<QMessageBox>(ToIcon(request.icon), ToText(request.title), ToText(request.text));
    QMessageBox& b = *box;
    QPushButton* yes = nullptr;
    QPushButton* ok = nullptr;
    if (request.buttons == Buttons::YesNo) {
        yes = b.addButton("Oui", QMessageBox::YesRole);
        b.setEscapeButton(b.addButton("Non", QMessageBox::NoRole));
        b.setDefaultButton(yes);
    } else {
        ok = b.addButton("OK", QMessageBox::AcceptRole);
        b.setDefaultButton(ok);
    }
    const int id = request.id;
    QObject::connect(&b, &QMessageBox::finished, [this, &b, id, yes, ok] {
        InputEvent e;
        e.type = InputEvent::Type::BoxAnswer;
        e.box = id;
        e.answer = ok ? Answer::Ok : b.clickedButton() == yes ? Answer::Yes : Answer::No;
        b.setProperty("answered", true);
        queue_.Push(std::move(e));
    });
    if (owner) Own(b, *owner);
    b.open();
    open_[id] = std::move(box);
}

void MessageBoxes::Close(int id) {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    QObject::disconnect(it->second.get(), &QMessageBox::finished, nullptr, nullptr);
    it->second->close();
    open_.erase(it);
}

}  // namespace rt::qt
