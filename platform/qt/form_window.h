// One form's top-level window: its frame, menu bar, client area and the widgets of its controls.
#pragma once

#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/qt/input_queue.h"
#include "platform/qt/menus.h"
#include "platform/qt/surface.h"
#include "platform/runtime/form.h"
#include "platform/runtime/hit.h"

namespace rt::qt {

// The form's background: its colour and picture, and its pointer for whatever lies on it.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget& parent) : QWidget(&parent) { setMouseTracking(true); }
    void Apply(const FormProps& p);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor back_;
    std::string picture_;
};

// The user's requests to close or move the window go to the runtime; the window never closes itself.
class WindowWidget : public QWidget {
public:
    WindowWidget(InputQueue& queue, FormId form);
    ClientArea& Client() { return client_; }
    QMenuBar& Bar() { return bar_; }
    // Places the window; the move this causes is ours, not the user's.
    void Place(const QPoint& outer);
    void Fit(const QSize& client, bool sizable);
    int BarHeight() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    InputQueue& queue_;
    FormId form_;
    QMenuBar bar_;
    ClientArea client_;
    QPoint placed_;
};

class FormWindow {
public:
    FormWindow(Form& form, InputQueue& queue);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    void Present();
    void PresentControl(const Control& c);
    // What the screen shows round the client area, in pixels: the menu bar and the window manager's frame.
    QMargins Frame();
    // Paints now what was presented since the last draw.
    void Draw();
    // Maps the window where the runtime placed it; owner (may be null) keeps it above and, when modal, blocked.
    void Show(bool modal, QWidget* owner);
    void Hide() { window_->hide(); }
    void Focus(const Control& c);
    WindowWidget& Window() { return *window_; }
    ControlSurface* SurfaceFor(ControlId id);

    // A mouse event on one of the window's widgets goes to the runtime as a point of the client area. True
    // when the widget may act on it too: it is the native control that the runtime's rule names there.
    bool Pointer(QWidget& receiver, const QMouseEvent& e);
    // A key on one of the window's widgets: the runtime owns Tab, and Enter, Space and the arrows where they
    // press a button or move a scroll bar; repeat: the press repeats a key held down. True when the widget may act
    // on it.
    bool Key(QWidget& receiver, const QKeyEvent& e, bool repeat);

private:
    struct Entry {
        ControlSurface* surface;
        std::optional<Props> shown;
    };
    Entry& Ensure(const Control& c);
    void Restack(QWidget& parent);
    void ApplyFrame(const FormProps& p);
    QMargins ManagerFrame();
    // The native control a widget belongs to, or 0.
    ControlId NativeOf(const QWidget* w) const;
    Kind KindOf(ControlId id) const;
    void QueuePointer(InputEvent::Type type, Point at, const Control* reached);

    Form& form_;
    InputQueue& queue_;
    std::unique_ptr<WindowWidget> window_;
    MenuBar menus_;
    bool hasMenus_ = false;
    bool owned_ = false;
    // In creation order: containers before what they hold, so they are dropped after it.
    std::vector<std::unique_ptr<ControlSurface>> surfaces_;
    std::unordered_map<ControlId, Entry> entries_;
    std::optional<FormProps> shown_;
    QRegion stale_;
    std::unordered_map<const QWidget*, ControlId> natives_;
    ControlId grabbed_ = 0;             // the native control a held button went down on: it has the mouse till released
    std::optional<ControlId> hovered_;  // what the last move reached (0: the window itself)
    MoveThrottle moves_;
};

}  // namespace rt::qt
