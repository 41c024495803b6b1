// Standard message boxes, opened without a nested Qt loop: the answer comes back through the input queue.
#pragma once

#include <QMessageBox>
#include <map>
#include <memory>

#include "platform/qt/input_queue.h"
#include "platform/runtime/backend.h"

namespace rt::qt {

class MessageBoxes {
public:
    explicit MessageBoxes(InputQueue& queue) : queue_(queue) {}
    // Over its owner, which the window manager keeps beneath it (none: centred on the screen).
    void Open(const MessageBoxRequest& request, QWidget* owner);
    // The box of that id while it is open, or null.
    QWidget* Window(int id);

private:
    // Answered boxes are dropped on the next call, never inside their own signal.
    void DropAnswered();
    static void Own(QMessageBox& box, QWidget& owner);

    InputQueue& queue_;
    std::map<int, std::unique_ptr<QMessageBox>> open_;
};

}  // namespace rt::qt
