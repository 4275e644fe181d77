/*
 * Joins fixed paths to the configured roots, and for live pages also goes the other way, from an
 * address back to the channel number. The roots end without a slash, so each path here begins with
 * one. live_page_number checks its result against live_page, so the two must keep the same path
 * form.
 */
#include "site_addresses.h"

#include "page_address.h"

#include <algorithm>
#include <utility>

SiteAddresses::SiteAddresses(SiteRoots roots) : roots_(std::move(roots)) {}

QString SiteAddresses::home_page() const
{
    return roots_.portal_root % u"/zantivo/home.htm";
}

QString SiteAddresses::live_page(const QString &number) const
{
    return roots_.portal_root % u"/live/" % number % u".html";
}

QString SiteAddresses::live_page_number(const QUrl &address) const
{
    constexpr QStringView kPrefix = u"/live/";
    constexpr QStringView kSuffix = u".html";
    const QString path = address.path();
    if (!path.startsWith(kPrefix) || !path.endsWith(kSuffix))
        return {};
    // Prefix and suffix cannot overlap, so the length is never negative: "/live/42.html" has 13
    // characters, less 6 and 5 leaves "42", and "/live/.html" leaves an empty number, refused
    // below.
    const QString number =
        path.sliced(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size());
    // Only ASCII digits pass; QChar::isDigit would let in those of other scripts.
    if (number.isEmpty() || number.size() > kMostNumberDigits ||
        !std::all_of(number.cbegin(), number.cend(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    // The same root, a default port written out or not.
    const auto root = [](const QUrl &page) {
        return page_address(page).adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
    };
    if (root(address) != root(QUrl(live_page(number))))
        return {};
    return number;
}

QString SiteAddresses::channel_list() const
{
    return roots_.portal_root % u"/tvlist.html";
}

QString SiteAddresses::channel_search() const
{
    return roots_.portal_bare_root % u"/admin/soso.asp";
}

QString SiteAddresses::tv_guide() const
{
    return roots_.tv_guide_root % u"/pg.jsp";
}

QString SiteAddresses::official_site() const
{
    return roots_.product_site_root % u"/";
}

QString SiteAddresses::feedback() const
{
    return roots_.portal_root % u"/group.htm";
}

QString SiteAddresses::plugin_download() const
{
    return roots_.portal_root % u"/soft.html";
}

QString SiteAddresses::advertising_contact() const
{
    return roots_.portal_root % u"/cs.htm";
}
