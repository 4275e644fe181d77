/*
 * Brings differing spellings of one page's address to a single comparable form.
 */
#include "page_address.h"

namespace {

int default_port(const QString &scheme)
{
    if (scheme == u"http")
        return 80;
    if (scheme == u"https")
        return 443;
    // Equals port() when no port is written, so setPort(-1) then changes nothing.
    return -1;
}

} // namespace

QUrl page_address(QUrl address)
{
    if (address.port() == default_port(address.scheme()))
        address.setPort(-1);
    return address.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
}
