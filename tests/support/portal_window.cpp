#include "portal_window.h"

#include "site_addresses.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>
#include <tuple>

namespace {

constexpr int kWaitMilliseconds = 10000;

template <typename Control> Control *control(const MainWindow &window, const char *name)
{
    return window.findChild<Control *>(QString::fromUtf8(name));
}

} // namespace

PortalWindow::PortalWindow()
{
    portal.listen();
    const QString root = portal.root();
    window = std::make_unique<MainWindow>(SiteAddresses({root, root, root, root}));
    QSignalSpy home_loaded(page_browser(), &QWebEngineView::loadFinished);
    window->show();
    next_request_is(QStringLiteral("/zantivo/home.htm"));
    std::ignore = home_loaded.wait(kWaitMilliseconds);
}

PortalWindow::~PortalWindow() = default;

bool PortalWindow::next_request_is(const QString &path)
{
    if (!QTest::qWaitFor([this] { return portal.requested_paths().size() > seen_requests_; },
                         kWaitMilliseconds))
        return false;
    return portal.requested_paths().at(seen_requests_++) == path;
}

bool PortalWindow::shows_title(const QString &title) const
{
    return QTest::qWaitFor([this, &title] { return page_browser()->title() == title; },
                           kWaitMilliseconds);
}

bool PortalWindow::got_beacon(const QString &path) const
{
    return QTest::qWaitFor([this, &path] { return portal.beacons().contains(path); },
                           kWaitMilliseconds);
}

QVariant PortalWindow::run_script(const QString &script) const
{
    QVariant result;
    bool done = false;
    page_browser()->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    std::ignore = QTest::qWaitFor([&done] { return done; }, kWaitMilliseconds);
    return result;
}

bool PortalWindow::play(int number)
{
    const QString digits = QString::number(number);
    number_box()->setText(digits);
    QTest::keyClick(number_box(), Qt::Key_Return);
    return next_request_is(u"/live/" % digits % u".html") &&
           got_beacon(u"/beacon/loaded/live/" % digits % u".html");
}

QLineEdit *PortalWindow::number_box() const
{
    return control<QLineEdit>(*window, "编辑框1");
}

QLabel *PortalWindow::status_label() const
{
    return control<QLabel>(*window, "标签1");
}

QPushButton *PortalWindow::play_button() const
{
    return control<QPushButton>(*window, "按钮2");
}

QTreeWidget *PortalWindow::channel_tree() const
{
    return control<QTreeWidget>(*window, "树型框1");
}

QWebEngineView *PortalWindow::page_browser() const
{
    return control<QWebEngineView>(*window, "超文本浏览框1");
}
