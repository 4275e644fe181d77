#include "playback.h"

#include "number_box.h"

#include <QWebEngineView>

Playback::Playback(NumberBox *number_box, QWebEngineView *page_browser, SiteAddresses addresses,
                   QObject *parent)
    : QObject(parent), number_box_(number_box), page_browser_(page_browser),
      addresses_(std::move(addresses))
{
}

void Playback::play_current_number()
{
    const QString number = number_box_->number();
    if (number.isEmpty())
        return;
    page_browser_->setUrl(QUrl(addresses_.live_page(number)));
    playing_number_ = number;
    Q_EMIT started();
}
