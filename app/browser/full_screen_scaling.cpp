#include "full_screen_scaling.h"

#include "picture_cover.h"
#include "scaled_picture.h"

#include <QChildEvent>
#include <QLayout>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono_literals;

// How soon a video's new size, a new page's video or its end is followed.
constexpr std::chrono::milliseconds kAskingEvery = 1s;

bool scaling_allowed()
{
    return qEnvironmentVariable("ZANTIVO_FULL_SCREEN_SCALING") != u"off";
}

// Only a surface that draws in software renders its frames into an image
// that can be scaled on the window's thread. QQuickWindow::graphicsApi() says
// OpenGL once the engine has started, also where the surface then draws in
// software: the surface's own window tells.
bool draws_in_software(const QQuickWidget *surface)
{
    const QSGRendererInterface *renderer = surface->quickWindow()->rendererInterface();
    return renderer && renderer->graphicsApi() == QSGRendererInterface::Software;
}

} // namespace

FullScreenScaling::FullScreenScaling(QWebEngineView *view, const QString &picture_script)
    : QObject(view), view_(view), picture_script_(picture_script), allowed_(scaling_allowed())
{
    asking_.setInterval(kAskingEvery);
    connect(&asking_, &QTimer::timeout, this, &FullScreenScaling::ask_for_picture);
}

void FullScreenScaling::start()
{
    if (!allowed_ || started_)
        return;
    started_ = true;
    view_->installEventFilter(this);
    asking_.start();
    ask_for_picture();
}

void FullScreenScaling::stop()
{
    if (!started_)
        return;
    started_ = false;
    view_->removeEventFilter(this);
    asking_.stop();
    video_ = QSize();
    uncover();
}

QPoint FullScreenScaling::seen_at(QPoint page_point) const
{
    if (!cover_)
        return view_->mapToGlobal(page_point);
    return cover_->mapToGlobal(cover_->seen_at(page_point)).toPoint();
}

// The screen's size and scale are the view's own while it fills the screen,
// also on another screen. The engine places a page's list or picker, when it
// shows it and again afterwards, at the place of the page on the screen as if
// the page were not scaled: each time it is moved to where that place of the
// page is seen.
bool FullScreenScaling::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view_) {
        // The engine's own, not the program's menus, which open where asked.
        auto *popup = qobject_cast<QQuickWidget *>(watched);
        if ((event->type() == QEvent::Show || event->type() == QEvent::Move) && cover_ && popup &&
            popup->windowType() == Qt::Popup &&
            (popup != placed_popup_ || popup->pos() != placed_at_)) {
            placed_popup_ = popup;
            placed_at_ = seen_at(cover_->surface()->mapFromGlobal(popup->pos()));
            popup->move(placed_at_);
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
        break;
    case QEvent::Resize:
    case QEvent::ScreenChangeInternal:
        follow();
        break;
    default:
        break;
    }
    return false;
}

void FullScreenScaling::ask_for_picture()
{
    view_->page()->runJavaScript(
        picture_script_ % u"('picture')", QWebEngineScript::ApplicationWorld,
        [scaling = QPointer(this)](const QVariant &answer) {
            if (!scaling || !scaling->started_)
                return;
            const QVariantMap size = answer.toMap();
            scaling->video_ = QSize(size.value(QStringLiteral("width")).toInt(),
                                    size.value(QStringLiteral("height")).toInt());
            scaling->follow();
        });
}

QQuickWidget *FullScreenScaling::surface() const
{
    for (auto *surface : view_->findChildren<QQuickWidget *>(Qt::FindDirectChildrenOnly))
        if (!surface->isWindow() && draws_in_software(surface))
            return surface;
    return nullptr;
}

void FullScreenScaling::follow()
{
    QQuickWidget *surface = this->surface();
    const qreal ratio = view_->devicePixelRatioF();
    const QSize screen(qRound(view_->width() * ratio), qRound(view_->height() * ratio));
    const std::optional<QSize> drawn =
        surface ? ScaledPicture::drawn_size(video_, screen) : std::nullopt;
    if (!drawn || (cover_ && cover_->surface() != surface)) {
        uncover();
        if (!drawn)
            return;
    }
    // The view's layout keeps its surface at the view's size.
    view_->layout()->setEnabled(false);
    surface->setGeometry(0, 0, int(std::ceil(drawn->width() / ratio)),
                         int(std::ceil(drawn->height() / ratio)));
    if (!cover_) {
        cover_ = new PictureCover(surface, view_);
        // Over the surface, under the labels that the window lays over the page.
        cover_->lower();
        surface->lower();
        cover_->show();
    }
    cover_->setGeometry(view_->rect());
}

void FullScreenScaling::uncover()
{
    if (view_->layout()->isEnabled())
        return;
    delete cover_;
    view_->layout()->setEnabled(true);
    view_->layout()->invalidate();
    view_->layout()->activate();
}
