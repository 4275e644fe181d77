// Times what the media watch costs the renderer on a large page: a portal page
// of 20 000 elements with one player, which loads an image now and then and
// adds and removes a list of its own, as a page that updates its guide does.
// Prints one line: "elements=N reads=N read_ms=X loads=N load_ms=X changes=N
// change_ms=X bare_change_ms=X", the median time of the watch's reading each
// second, of one image load, and of one change to the page with the watch and
// on the same page without it, as the page's renderer spends it.
//
// Usage: media_watch_bench [ROUNDS]

#include "page_media.h"
#include "portal_page.h"

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kElements = 20000;
constexpr int kTimesEachRound = 20;

// Nested sections of lists, as a portal's channel pages and guides have them.
QString large_page()
{
    QString body;
    constexpr int kSections = 200;
    constexpr int kItems = kElements / kSections / 2 - 1;
    for (int section = 0; section < kSections; ++section) {
        body += u"<section><ul>";
        for (int item = 0; item < kItems; ++item)
            body += u"<li><span>节目</span></li>";
        body += u"</ul></section>";
    }
    return u"<!DOCTYPE html><html><body><video id=\"player\" width=\"480\" "
           u"height=\"270\"></video><img id=\"picture\">" %
           body % u"</body></html>";
}

QVariant run(QWebEnginePage *page, const QString &script, quint32 world)
{
    std::optional<QVariant> answer;
    page->runJavaScript(script, world, [&answer](const QVariant &value) { answer = value; });
    while (!answer)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return *answer;
}

// Adds a list of 100 items to the page and removes it again, timed up to the
// moment the page's mutation observers have been told: they run before any
// promise settled after the changes, and the next script run reads the time.
constexpr auto kChangeScript =
    "(() => { const start = performance.now(); for (let i = 0; i < %1; i++) { "
    "const list = document.createElement('ul'); "
    "list.innerHTML = '<li><span>节目</span></li>'.repeat(100); "
    "document.body.append(list); list.remove(); } "
    "Promise.resolve().then(() => { globalThis.change_ms = (performance.now() - start) / %1; }); "
    "})()";

// Opens the large page on a view of its own and waits for it.
QWebEnginePage *open_large_page(QWebEngineView *view)
{
    auto *page = view->page();
    bool loaded = false;
    const QMetaObject::Connection done =
        QObject::connect(page, &QWebEnginePage::loadFinished, view, [&loaded] { loaded = true; });
    view->resize(800, 600);
    view->show();
    view->setHtml(large_page(), QUrl(QStringLiteral("http://127.0.0.1/")));
    while (!loaded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(done);
    return page;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = std::max(1, app.arguments().value(1, QStringLiteral("25")).toInt());

    QWebEngineProfile profile;
    QWebEngineView view;
    auto *portal_page = new PortalPage(&profile, &view);
    view.setPage(portal_page);
    new PageMedia(portal_page, portal_page);
    QWebEnginePage *page = open_large_page(&view);
    QWebEngineView bare_view(&profile);
    QWebEnginePage *bare_page = open_large_page(&bare_view);

    const int elements = run(page, QStringLiteral("document.getElementsByTagName('*').length"),
                             QWebEngineScript::MainWorld)
                             .toInt();
    // The reading, as the stall watch asks for it; and an image's load event,
    // as the page's renderer sends it to every listener.
    const QString reads =
        QStringLiteral("(() => { const start = performance.now(); for (let i = 0; i < %1; "
                       "i++) globalThis.zantivo_media.progress(); "
                       "return (performance.now() - start) / %1; })()")
            .arg(kTimesEachRound);
    const QString loads =
        QStringLiteral("(() => { const picture = document.getElementById('picture'); "
                       "const start = performance.now(); for (let i = 0; i < %1; i++) "
                       "picture.dispatchEvent(new Event('load')); "
                       "return (performance.now() - start) / %1; })()")
            .arg(kTimesEachRound);
    const QString changes = QString::fromUtf8(kChangeScript).arg(kTimesEachRound);
    const auto time_changes = [&changes](QWebEnginePage *on) {
        run(on, changes, QWebEngineScript::MainWorld);
        return run(on, QStringLiteral("globalThis.change_ms"), QWebEngineScript::MainWorld)
            .toDouble();
    };
    std::vector<double> read_ms;
    std::vector<double> load_ms;
    std::vector<double> change_ms;
    std::vector<double> bare_change_ms;
    for (int round = 0; round < rounds; ++round) {
        read_ms.push_back(run(page, reads, QWebEngineScript::ApplicationWorld).toDouble());
        load_ms.push_back(run(page, loads, QWebEngineScript::MainWorld).toDouble());
        change_ms.push_back(time_changes(page));
        bare_change_ms.push_back(time_changes(bare_page));
    }
    const int times = rounds * kTimesEachRound;
    std::printf("elements=%d reads=%d read_ms=%.3f loads=%d load_ms=%.3f changes=%d "
                "change_ms=%.3f bare_change_ms=%.3f\n",
                elements, times, median(read_ms), times, median(load_ms), times, median(change_ms),
                median(bare_change_ms));
    return 0;
}
