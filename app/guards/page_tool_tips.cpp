#include "page_tool_tips.h"

#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace {

// What a tooltip can show: a few lines of a paragraph, each no wider than Qt
// makes a tooltip's, which it breaks only between words.
constexpr qsizetype kToolTipCharacters = 1000;
constexpr qsizetype kToolTipLines = 20;
constexpr qsizetype kLineCharacters = 80;

// The start of a page's tooltip in lines that a tooltip shows, marked where it
// was cut.
QString shown_part(const QString &tool_tip)
{
    QString shown;
    qsizetype taken = 0;
    qsizetype line = 0;
    qsizetype column = 0;
    for (; taken < std::min(tool_tip.size(), kToolTipCharacters); ++taken) {
        const QChar character = tool_tip.at(taken);
        const bool line_ends = character == u'\n';
        if (line_ends || column == kLineCharacters) {
            if (++line == kToolTipLines)
                break;
            shown += u'\n';
            column = 0;
            if (line_ends)
                continue;
        }
        shown += character;
        ++column;
    }
    if (taken < tool_tip.size())
        shown += u'…';
    return shown;
}

} // namespace

PageToolTips::PageToolTips(QWidget *page_browser)
    : EngineWidgetGuard(page_browser), page_browser_(page_browser)
{
}

// The engine hands the page's tooltip to the page browser, and the help event
// comes to the surface that shows the page under the mouse. One that comes to
// the page browser itself was left to it by a widget of Zantivo's over the page.
bool PageToolTips::engine_widget_event(PageBrowserWidget kind, QWidget *widget, QEvent *event)
{
    if (event->type() != QEvent::ToolTip ||
        (kind != PageBrowserWidget::Surface && kind != PageBrowserWidget::PageBrowser))
        return false;
    const QString tool_tip = page_browser_->toolTip();
    if (tool_tip.isEmpty() || kind == PageBrowserWidget::PageBrowser)
        QToolTip::hideText();
    else // as a paragraph of its characters, none of them read as markup
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                           Qt::convertFromPlainText(shown_part(tool_tip)), widget);
    return true;
}
