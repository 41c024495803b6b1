// One form's top-level window: its frame, menu bar, client area and the widgets of its controls.
#include "platform/qt/form_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <QCloseEvent>
#include <QIcon>
#include <QPainter>

#include "platform/qt/frame_extents.h"
#include "platform/qt/look.h"
#include "platform/runtime/hit.h"

namespace rt::qt {

void ClientArea::Apply(const FormProps& p) {
    back_ = ToColor(p.backColor);
    picture_ = p.picture;
    if (auto shape = ToCursor(p.pointer)) setCursor(*shape);
    else unsetCursor();
    update();
}

void ClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    if (const QPixmap* picture = Picture(picture_)) painter.drawPixmap(0, 0, *picture);
}

WindowWidget::WindowWidget(InputQueue& queue, FormId form) : queue_(queue), form_(form), bar_(this), client_(*this) {
    setProperty(FormProperty, QVariant::fromValue<qulonglong>(form));
    bar_.hide();
}

int WindowWidget::BarHeight() const { return bar_.isHidden() ? 0 : bar_.sizeHint().height(); }

void WindowWidget::Place(const QPoint& outer) {
    placed_ = outer;
    if (pos() != outer) move(outer);
}

void WindowWidget::Fit(const QSize& client, bool sizable) {
    const QSize outer(client.width(), client.height() + BarHeight());
    if (sizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(outer);
    } else {
        setFixedSize(outer);
    }
    client_.resize(client);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    queue_.PushForm(InputEvent::Type::Close, form_);
}

void WindowWidget::moveEvent(QMoveEvent*) {
    if (pos() == placed_) return;
    placed_ = pos();
    InputEvent e;
    e.type = InputEvent::Type::MoveWindow;
    e.form = form_;
    e.x = ToTwips(pos().x());
    e.y = ToTwips(pos().y());
    queue_.Push(std::move(e));
}

// A sizable window keeps its controls where they are; only the background grows.
void WindowWidget::resizeEvent(QResizeEvent*) {
    const int bar = BarHeight();
    bar_.setGeometry(0, 0, width(), bar);
    client_.move(0, bar);
    client_.resize(std::max(client_.width(), width()), std::max(client_.height(), height() - bar));
}

FormWindow::FormWindow(Form& form, InputQueue& queue)
    : form_(form),
      queue_(queue),
      window_(std::make_unique<WindowWidget>(queue, form.Id())),
      menus_(window_->Bar(), queue) {}

FormWindow::~FormWindow() {
    entries_.clear();
    while (!surfaces_.empty()) surfaces_.pop_back();
}

ControlSurface* FormWindow::SurfaceFor(ControlId id) {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.surface;
}

// Decorations as the design gives them: no frame at all, or a title bar with the buttons its control box allows;
// only a sizable window offers to maximise. A window shown over another is a dialog of it. Qt cannot tell the
// window manager "no button": asked for none, it allows them all, minimise too, which would hide a modal
// dialog. So a window without a control box still allows closing, a request the runtime ignores there.
void FormWindow::ApplyFrame(const FormProps& p) {
    Qt::WindowFlags flags = owned_ ? Qt::Dialog : Qt::Window;
    if (p.border == FormBorder::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (p.controlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
        if (p.controlBox && p.border == FormBorder::Sizable) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (window_->windowFlags() != flags) window_->setWindowFlags(flags);
}

void FormWindow::Present() {
    const FormProps& p = form_.Model();
    if (shown_ && *shown_ == p) return;
    const bool first = !shown_;
    if (first) hasMenus_ = menus_.Build(form_);
    window_->Bar().setVisible(hasMenus_);
    ApplyFrame(p);
    if (first || shown_->caption != p.caption) window_->setWindowTitle(ToText(p.caption));
    if (first || shown_->icon != p.icon) {
        if (const QPixmap* icon = Picture(p.icon)) window_->setWindowIcon(QIcon(*icon));
    }
    window_->Fit(QSize(Px(p.clientWidth), Px(p.clientHeight)), p.border == FormBorder::Sizable);
    window_->Place(QPoint(Px(p.left), Px(p.top)));
    window_->Client().setFont(ToFont(p.font));
    window_->Client().Apply(p);
    shown_ = p;
}

QMargins FormWindow::Frame() {
    if (!shown_) Present();
    const QMargins bar(0, window_->BarHeight(), 0, 0);
    return form_.Model().border == FormBorder::None ? bar : bar + ManagerFrame();
}

// The window is placed before it is first shown, so the window manager is asked what it will put round it.
QMargins FormWindow::ManagerFrame() {
    if (!window_->isVisible())
        return EstimatedFrameExtents(window_->windowFlags(), form_.Model().border == FormBorder::Sizable)
            .value_or(QMargins());
    QWindow* handle = window_->windowHandle();
    return FrameExtents(*window_).value_or(handle ? handle->frameMargins() : QMargins());
}

FormWindow::Entry& FormWindow::Ensure(const Control& c) {
    auto it = entries_.find(c.Id());
    if (it != entries_.end()) return it->second;
    QWidget& parent = c.Container() ? Ensure(*c.Container()).surface->Widget() : window_->Client();
    surfaces_.push_back(MakeSurface(c.Model(), parent, queue_, c.Id()));
    ControlSurface& surface = *surfaces_.back();
    const Kind kind = c.Model().kind;
    if (TakesFocus(kind)) natives_[&surface.Widget()] = c.Id();
    Entry& entry = entries_.emplace(c.Id(), Entry{&surface, std::nullopt}).first->second;
    Restack(parent);
    return entry;
}

// Drawn as the pointer's rule reaches them: windowed controls over graphic ones, later ones on top.
void FormWindow::Restack(QWidget& parent) {
    for (bool windowed : {false, true})
        for (const Control* c : form_.Controls()) {
            auto it = entries_.find(c->Id());
            if (it == entries_.end() || Windowed(c->Model().kind) != windowed) continue;
            QWidget& w = it->second.surface->Widget();
            if (w.parentWidget() == &parent) w.raise();
        }
}

void FormWindow::PresentControl(const Control& c) {
    if (c.Model().kind == Kind::Menu) {
        hasMenus_ = menus_.Build(form_);
        menus_.Present(c);
        return;
    }
    Entry& entry = Ensure(c);
    const Props& p = c.Model();
    if (entry.shown && *entry.shown == p) return;
    QWidget& widget = entry.surface->Widget();
    const QRect before(widget.mapTo(window_.get(), QPoint(0, 0)), widget.size());
    entry.surface->Apply(p, entry.shown ? &*entry.shown : nullptr);
    entry.shown = p;
    stale_ += before;
    stale_ += QRect(widget.mapTo(window_.get(), QPoint(0, 0)), widget.size());
}

void FormWindow::Draw() {
    if (!stale_.isEmpty() && window_->isVisible()) window_->repaint(stale_);
    stale_ = QRegion();
}

// A shown window is on screen before the program goes on, so what it paints next is seen.
void FormWindow::Show(bool modal, QWidget* owner) {
    owned_ = owner != nullptr;
    Present();
    ApplyFrame(form_.Model());
    window_->setWindowModality(modal && owner ? Qt::WindowModal : Qt::NonModal);
    window_->winId();
    window_->windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
    window_->show();
    window_->raise();
    window_->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!window_->windowHandle()->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void FormWindow::Focus(const Control& c) {
    if (ControlSurface* s = SurfaceFor(c.Id())) s->Widget().setFocus();
}

}  // namespace rt::qt
