#include "page_view.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

PageView::PageView(QWidget *parent) : QWebEngineView(parent)
{
    // A profile without a storage name is off the record: cookies, cache and
    // storage live in memory only.
    auto *profile = new QWebEngineProfile(this);
    profile->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    setPage(new QWebEnginePage(profile, this));
}

PageView::~PageView()
{
    // The page must go before the profile it was made on.
    delete page();
}
