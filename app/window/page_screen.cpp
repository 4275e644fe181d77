#include "page_screen.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace std::chrono_literals;

// The texts grow with what the screen covers: as large as a TV's while the
// page fills the screen.
QString screen_style(int height)
{
    const auto pixels = [height](double share) { return qRound(height * share); };
    return QStringLiteral(
               "PageScreen { background: #101d2e; } "
               "QLabel { color: #f4f6fa; background: transparent; } "
               "QLabel#screen_subject { color: #ffd54a; font-size: %1px; font-weight: bold; } "
               "QLabel#screen_what_happened { font-size: %2px; font-weight: bold; } "
               "QLabel#screen_when, QLabel#screen_try_now { color: #9fb4cc; font-size: %3px; }")
        .arg(pixels(0.06))
        .arg(pixels(0.05))
        .arg(pixels(0.035));
}

// A screen reader tells its words as it shows, as a desktop's notification.
QAccessibleInterface *screen_accessible(const QString &, QObject *object)
{
    auto *screen = qobject_cast<PageScreen *>(object);
    return screen ? new QAccessibleWidget(screen, QAccessible::Notification) : nullptr;
}

} // namespace

PageScreen::PageScreen(QWidget *page_browser, QSize seen_in_the_window,
                       const QString &what_happened)
    : QFrame(page_browser->parentWidget()), page_browser_(page_browser),
      seen_in_the_window_(seen_in_the_window)
{
    QAccessible::installFactory(&screen_accessible);
    setAutoFillBackground(true);
    // Made in the order they are read, top to bottom.
    subject_ = new QLabel(this);
    auto *happened = new QLabel(what_happened, this);
    when_ = new QLabel(this);
    auto *try_now = new QLabel(QStringLiteral("按 F5 立即重试"), this);
    subject_->setObjectName(QStringLiteral("screen_subject"));
    happened->setObjectName(QStringLiteral("screen_what_happened"));
    when_->setObjectName(QStringLiteral("screen_when"));
    try_now->setObjectName(QStringLiteral("screen_try_now"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    for (QLabel *label : {subject_, happened, when_, try_now}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addStretch();
    set_subject({});
    hide();
    counting_down_.setInterval(250ms);
    connect(&counting_down_, &QTimer::timeout, this, &PageScreen::show_when);
    // The page browser becomes a window of its own while a page fills the
    // screen, and is made the window's control again afterwards.
    page_browser->installEventFilter(this);
    follow_the_page_browser();
}

void PageScreen::next_try_in(std::chrono::milliseconds wait)
{
    next_try_.setRemainingTime(wait);
    counting_down_.start();
    show_when();
    cover_the_page();
    show();
}

void PageScreen::set_subject(const QString &subject)
{
    subject_->setText(subject);
    subject_->setVisible(!subject.isEmpty());
}

void PageScreen::go()
{
    counting_down_.stop();
    hide();
}

void PageScreen::show_when()
{
    const auto left = std::chrono::ceil<std::chrono::seconds>(next_try_.remainingTimeAsDuration());
    when_->setText(left > 0s ? QString::number(left.count()) % u" 秒后重试"
                             : QStringLiteral("正在重试…"));
}

bool PageScreen::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        follow_the_page_browser();
        break;
    // While the page browser moves between the window and the screen it is
    // hidden, and the engine may lay a widget of its own over the page.
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ChildAdded:
        if (!isHidden())
            cover_the_page();
        break;
    default:
        break;
    }
    return false;
}

void PageScreen::follow_the_page_browser()
{
    QWidget *over = page_browser_->isWindow() ? page_browser_ : page_browser_->parentWidget();
    if (over == parentWidget())
        return;
    const bool shown = !isHidden();
    setParent(over);
    if (shown) {
        cover_the_page();
        show();
    }
}

void PageScreen::cover_the_page()
{
    if (page_browser_->isWindow()) {
        setGeometry(page_browser_->rect());
    } else {
        const QRect seen(page_browser_->pos(),
                         seen_in_the_window_.boundedTo(page_browser_->size()));
        setGeometry(seen);
    }
    setStyleSheet(screen_style(height()));
    raise();
}
