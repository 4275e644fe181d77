#pragma once

#include <chrono>

// Qt's own warnings that quote what a page named go where a page's console
// goes (PageLineQuota): off unless asked for, cleaned, and no more than
// kPageWarningsAllowed a period. No page names the program's resources to the
// engine, yet the engine's miss of one would quote the page's address; and a
// file the engine cannot write for an image dragged out of a page has the
// image's name. Every other message goes on as before.
inline constexpr int kPageWarningsAllowed = 100;
void route_page_warnings(std::chrono::milliseconds period = std::chrono::minutes(1));
