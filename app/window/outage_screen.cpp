#include "outage_screen.h"

#include "channel_caption.h"
#include "control_names.h"

OutageScreen::OutageScreen(QWidget *page_browser, QSize seen_in_the_window)
    : PageScreen(page_browser, seen_in_the_window, QStringLiteral("正在重新连接…"))
{
    setObjectName(QString::fromUtf8(control_names::kOutageScreen));
}

void OutageScreen::channel_shown(const QString &number, const QString &title)
{
    set_subject(number.isEmpty() ? QString() : channel_caption(number, title));
}

void OutageScreen::channel_back()
{
    go();
}
