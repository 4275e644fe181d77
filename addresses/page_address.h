#pragma once

#include <QUrl>

// An address as the page it names: its scheme's own port left unwritten, as the
// engine writes it, and its fragment, which leaves the page as it is, left out.
QUrl page_address(QUrl address);
