#include "page_warnings.h"

#include "page_line_quota.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <array>

namespace {

// A warning of Qt's, by the words around what it quotes: the path of a qrc:
// address, and the name of an image dragged out of a page.
struct QuotingWarning
{
    QStringView before;
    QStringView after;
};
constexpr std::array<QuotingWarning, 2> kQuotingWarnings{{
    {u"QResource '", u"' not found or is empty"},
    {u"Cannot write temporary file ", u"."},
}};

struct Route
{
    QtMessageHandler next_handler = nullptr;
    std::chrono::milliseconds period{};
    // Messages may come from any thread.
    QMutex mutex;
    PageLineQuota quota{kPageWarningsAllowed};
    QDeadlineTimer allowed_anew;
};

Route &warning_route()
{
    static Route route;
    return route;
}

bool quotes_a_page(QtMsgType type, const QString &message)
{
    if (type != QtWarningMsg)
        return false;
    for (const QuotingWarning &warning : kQuotingWarnings)
        if (message.startsWith(warning.before) && message.endsWith(warning.after))
            return true;
    return false;
}

// A page's line may show: the lines allowed are renewed once a period is over.
bool take_one(Route &route)
{
    const QMutexLocker lock(&route.mutex);
    if (route.allowed_anew.hasExpired()) {
        route.quota.allow_anew();
        route.allowed_anew.setRemainingTime(route.period);
    }
    return route.quota.take_one();
}

void route_message(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Route &route = warning_route();
    if (!quotes_a_page(type, message)) {
        route.next_handler(type, context, message);
        return;
    }
    if (!take_one(route))
        return;
    const QMessageLogContext page_context(context.file, context.line, context.function,
                                          PageLineQuota::category().categoryName());
    route.next_handler(QtInfoMsg, page_context, PageLineQuota::cleaned(message));
}

} // namespace

void route_page_warnings(std::chrono::milliseconds period)
{
    Route &route = warning_route();
    route.period = period;
    route.allowed_anew = QDeadlineTimer(period);
    route.next_handler = qInstallMessageHandler(route_message);
}
