#include "full_screen.h"

#include "full_screen_scaling.h"
#include "program_script.h"

#include <QEvent>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <utility>

FullScreen::FullScreen(QWebEngineView *view)
    : QObject(view), view_(view),
      fill_script_(player_script(QStringLiteral(":/scripts/full_screen.js"))),
      scaling_(new FullScreenScaling(view, fill_script_))
{
    connect(view->page(), &QWebEnginePage::fullScreenRequested, this, &FullScreen::requested);
    connect(view->page(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok && keeps_filling_the_screen_)
            fill_the_screen_with_the_picture(true);
    });
    view->installEventFilter(this);
}

bool FullScreen::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::Close || !view_->isWindow())
        return false;
    // Closed, the view would be hidden and leave its place in the window
    // empty. It goes back once the close is over: taking it out of the window
    // that is being closed ends that window under the close.
    event->ignore();
    QMetaObject::invokeMethod(this, &FullScreen::leave, Qt::QueuedConnection);
    return true;
}

void FullScreen::requested(QWebEngineFullScreenRequest request)
{
    const bool full_screen = request.toggleOn();
    // A page that leaves for the channel asked for gives the screen up; the
    // view keeps it for the page that comes, until a page asks for it itself.
    if (full_screen && std::exchange(keeps_filling_the_screen_, false))
        fill_the_screen_with_the_picture(false);
    if (!full_screen && keeps_filling_the_screen_) {
        request.accept();
        return;
    }
    if (full_screen == view_->isWindow()) {
        request.accept();
        return;
    }
    if (full_screen) {
        embedding_parent_ = view_->parentWidget();
        embedded_geometry_ = view_->geometry();
        view_->setParent(embedding_parent_->window(), Qt::Window);
        view_->showFullScreen();
        scaling_->start();
        Q_EMIT changed(true);
    } else {
        go_back_into_the_window();
    }
    request.accept();
    view_->setFocus();
}

void FullScreen::leave()
{
    if (!view_->isWindow())
        return;
    if (std::exchange(keeps_filling_the_screen_, false))
        fill_the_screen_with_the_picture(false);
    go_back_into_the_window();
    view_->triggerPageAction(QWebEnginePage::ExitFullScreen);
}

QPoint FullScreen::seen_at(QPoint page_point) const
{
    return scaling_->seen_at(page_point);
}

void FullScreen::viewer_asked_for_page()
{
    if (view_->isWindow())
        keeps_filling_the_screen_ = true;
}

// The page itself cannot be asked to fill the screen without the viewer's
// click in it: its picture is laid over the whole page instead, by a script
// of the program's own.
void FullScreen::fill_the_screen_with_the_picture(bool fill)
{
    view_->page()->runJavaScript(fill_script_ % u"('" % QLatin1String(fill ? "fill" : "unfill") %
                                     u"')",
                                 QWebEngineScript::ApplicationWorld);
}

void FullScreen::go_back_into_the_window()
{
    scaling_->stop();
    // Left full screen, or the next time would find it so already and stay small.
    view_->setWindowState(view_->windowState() & ~Qt::WindowFullScreen);
    view_->setParent(embedding_parent_);
    view_->setGeometry(embedded_geometry_);
    view_->lower(); // the other controls lie above the page
    view_->show();
    Q_EMIT changed(false);
}
