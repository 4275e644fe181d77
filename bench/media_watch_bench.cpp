// Times what the media watch costs the renderer on a large page: a portal page
// of 20 000 elements with one player, which loads an image now and then. Prints
// one line: "elements=N reads=N read_ms=X loads=N load_ms=X", the median time
// of the watch's reading each second and of one image load, as the page's
// renderer spends it in the watching script.
//
// Usage: media_watch_bench [ROUNDS]

#include "page_media.h"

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
    QWebEngineView view(&profile);
    auto *page = view.page();
    new PageMedia(page, page);
    view.resize(800, 600);
    view.show();
    bool loaded = false;
    QObject::connect(page, &QWebEnginePage::loadFinished, &app, [&loaded] { loaded = true; });
    view.setHtml(large_page(), QUrl(QStringLiteral("http://127.0.0.1/")));
    while (!loaded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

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
    std::vector<double> read_ms;
    std::vector<double> load_ms;
    for (int round = 0; round < rounds; ++round) {
        read_ms.push_back(run(page, reads, QWebEngineScript::ApplicationWorld).toDouble());
        load_ms.push_back(run(page, loads, QWebEngineScript::MainWorld).toDouble());
    }
    std::printf("elements=%d reads=%d read_ms=%.3f loads=%d load_ms=%.3f\n", elements,
                rounds * kTimesEachRound, median(read_ms), rounds * kTimesEachRound,
                median(load_ms));
    return 0;
}
