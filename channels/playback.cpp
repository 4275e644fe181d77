#include "playback.h"

#include "number_validator.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QWebEngineView>

Playback::Playback(QLineEdit *number_box, QWebEngineView *page_browser, SiteAddresses addresses,
                   QObject *parent)
    : QObject(parent), number_box_(number_box), page_browser_(page_browser),
      addresses_(std::move(addresses))
{
    // Typing and pasting are held to ASCII digits; what the program writes
    // into the box, such as the prompt, is shown as written.
    number_box_->setValidator(new NumberValidator(number_box_));
    number_box_->installEventFilter(this);
}

void Playback::play_current_number()
{
    const QString number = number_box_->text();
    if (number.isEmpty() || !number_box_->hasAcceptableInput())
        return;
    page_browser_->setUrl(QUrl(addresses_.live_page(number)));
    playing_number_ = number;
    Q_EMIT started();
}

bool Playback::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == number_box_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        number_box_->clear();
    return QObject::eventFilter(watched, event);
}
