#pragma once

#include "site_roots.h"

#include <QString>
#include <QUrl>
#include <limits>

// Every address the program opens, each a root joined to a fixed path.
class SiteAddresses
{
public:
    // A channel number is a whole number: at most the digits that every int
    // holds. What has more names no channel.
    static constexpr qsizetype kMostNumberDigits = std::numeric_limits<int>::digits10;

    explicit SiteAddresses(SiteRoots roots);

    QString home_page() const;
    // The number is joined in verbatim: callers decide what they pass.
    QString live_page(const QString &number) const;
    // The channel number whose live page this is, as decimal digits, whatever
    // its fragment and query; empty for any other address, and for a number
    // with more digits than a channel number has.
    QString live_page_number(const QUrl &address) const;

    QString channel_list() const;
    QString channel_search() const;
    QString tv_guide() const;
    QString official_site() const;
    QString feedback() const;
    QString plugin_download() const;
    QString advertising_contact() const;

private:
    SiteRoots roots_;
};
