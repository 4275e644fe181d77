#include "outage_screen.h"

#include "channel_caption.h"
#include "control_names.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace {

using namespace std::chrono_literals;

// The texts grow with what the screen covers: as large as a TV's while the
// page fills the screen.
QString screen_style(int height)
{
    // At a height of 1080 the three sizes come out as 65, 54 and 38 pixels, at 480 as 29, 24 and
    // 17.
    const auto pixels = [height](double share) { return qRound(height * share); };
    return QStringLiteral(
               "OutageScreen { background: #101d2e; } "
               "QLabel { color: #f4f6fa; background: transparent; } "
               "QLabel#outage_channel { color: #ffd54a; font-size: %1px; font-weight: bold; } "
               "QLabel#outage_reconnecting { font-size: %2px; font-weight: bold; } "
               "QLabel#outage_when { color: #9fb4cc; font-size: %3px; }")
        .arg(pixels(0.06))
        .arg(pixels(0.05))
        .arg(pixels(0.035));
}

} // namespace

OutageScreen::OutageScreen(QWidget *page_browser, QSize seen_in_the_window)
    : QFrame(page_browser), seen_in_the_window_(seen_in_the_window)
{
    setObjectName(QString::fromUtf8(control_names::kReconnectingNotice));
    setAutoFillBackground(true);
    // Made in the order they are read, top to bottom.
    channel_ = new QLabel(this);
    auto *reconnecting = new QLabel(QStringLiteral("正在重新连接…"), this);
    when_ = new QLabel(this);
    // The style sheet picks its rules by these names, so they must match the ones in
    // screen_style().
    channel_->setObjectName(QStringLiteral("outage_channel"));
    reconnecting->setObjectName(QStringLiteral("outage_reconnecting"));
    when_->setObjectName(QStringLiteral("outage_when"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    for (QLabel *label : {channel_, reconnecting, when_}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addStretch();
    hide();
    counting_down_.setInterval(250ms);
    connect(&counting_down_, &QTimer::timeout, this, &OutageScreen::show_when);
    // The page browser becomes a window of its own while a page fills the
    // screen, and is made the window's control again afterwards.
    page_browser->installEventFilter(this);
}

void OutageScreen::channel_shown(const QString &number, const QString &title)
{
    channel_->setText(number.isEmpty() ? QString() : channel_caption(number, title));
    channel_->setVisible(!number.isEmpty());
}

void OutageScreen::next_try_in(std::chrono::milliseconds wait)
{
    next_try_.setRemainingTime(wait);
    counting_down_.start();
    // The first tick comes only after 250 ms; without this call the text of the last countdown
    // would show until then.
    show_when();
    // Resizes are ignored while the panel is hidden, so its geometry may be out of date by now.
    cover_the_page();
    raise();
    show();
}

void OutageScreen::channel_back()
{
    counting_down_.stop();
    hide();
}

void OutageScreen::show_when()
{
    // Rounded up, so 4.2 seconds left reads as 5, and 0 is reached only once the deadline has
    // passed.
    const auto left = std::chrono::ceil<std::chrono::seconds>(next_try_.remainingTimeAsDuration());
    when_->setText(left > 0s ? QString::number(left.count()) % u" 秒后重试"
                             : QStringLiteral("正在重试…"));
}

bool OutageScreen::eventFilter(QObject *, QEvent *event)
{
    // While the page browser moves between the window and the screen it is
    // hidden, and the engine may lay a widget of its own over the page.
    switch (event->type()) {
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

void OutageScreen::cover_the_page()
{
    QWidget *page_browser = parentWidget();
    // Inside the window the smaller value counts in each direction: 536x480 seen of a 700x460 page
    // browser gives 536x460.
    const QSize size = page_browser->isWindow()
                           ? page_browser->size()
                           : seen_in_the_window_.boundedTo(page_browser->size());
    setStyleSheet(screen_style(size.height()));
    setGeometry(QRect(QPoint(0, 0), size));
    raise();
}
