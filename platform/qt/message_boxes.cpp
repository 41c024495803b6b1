// Standard message boxes, opened without a nested Qt loop: the answer comes back through the input queue.
#include "platform/qt/message_boxes.h"

#include <QCloseEvent>
#include <QKeyEvent>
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

// A Yes/No question is answered by its two buttons only, Escape and the window manager's close request do
// nothing: one Escape at the new-game question would otherwise end the game. The arrows move between the buttons.
class Question final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Cancel)) return;
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
            focusNextPrevChild(e->key() == Qt::Key_Down);
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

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
    const bool question = request.buttons == Buttons::YesNo;
    const QMessageBox::Icon icon = ToIcon(request.icon);
    auto box = question ? std::make_unique<Question>(icon, ToText(request.title), ToText(request.text))
                        : std::make_unique<QMessageBox>(icon, ToText(request.title), ToText(request.text));
    QMessageBox& b = *box;
    QPushButton* yes = nullptr;
    QPushButton* ok = nullptr;
    if (question) {
        yes = b.addButton("Oui", QMessageBox::YesRole);
        b.addButton("Non", QMessageBox::NoRole);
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

QWidget* MessageBoxes::Window(int id) {
    auto it = open_.find(id);
    return it == open_.end() || it->second->property("answered").toBool() ? nullptr : it->second.get();
}

}  // namespace rt::qt
