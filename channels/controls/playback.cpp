#include "playback.h"

#include "channel_title.h"

#include <QWebEngineView>

Playback::Playback(QWebEngineView *page_browser, SiteAddresses addresses, QObject *parent)
    : QObject(parent), page_browser_(page_browser), addresses_(std::move(addresses))
{
}

void Playback::play(const QString &number, const QString &title)
{
    if (number.isEmpty())
        return;
    page_browser_->setUrl(QUrl(addresses_.live_page(number)));
    Q_EMIT started(number, title);
}

void Playback::play_number(const QString &number)
{
    play(number, channel_title(number));
}
