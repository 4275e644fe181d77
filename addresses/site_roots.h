#pragma once

#include <QString>

// Scheme and host of each site the program addresses, without a trailing "/".
struct SiteRoots
{
    QString portal_root;       // the streaming portal
    QString portal_bare_root;  // the portal's domain without its leading host label
    QString product_site_root; // Zantivo's own website
    QString tv_guide_root;     // the TV-listings site
};
