/*
 * Drives a real main window against a local portal on behalf of tests. The constructor starts the
 * portal, then builds and shows a window that uses its address. The other methods act on the
 * window's controls or page, or wait for what the portal was asked, which beacons it got and what
 * the engine reported. Requests are taken one by one through seen_requests_, so a test must expect
 * them in the order they are made.
 */
#include "portal_window.h"

#include "build_facts.h"
#include "control_names.h"
#include "page_view.h"
#include "site_addresses.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEngineView>
#include <optional>

namespace {

template <typename Control> Control *control(const MainWindow &window, const char *name)
{
    return window.findChild<Control *>(QString::fromUtf8(name));
}

} // namespace

PortalWindow::PortalWindow()
{
    if (!scratch.folder.isValid())
        qFatal("%s", qPrintable(scratch.refusal));
    // The window asks for its home page while it is being built, so the portal must be listening
    // and its root known before that.
    portal.listen();
    const QString root = portal.root();
    window =
        std::make_unique<MainWindow>(SiteAddresses({root, root, root, root}), scratch.folder.path(),
                                     PageLauncher(QProcessEnvironment::systemEnvironment()));
    // The window asks for the home page as it is built; the load ends later.
    loads_finished_ = std::make_unique<QSignalSpy>(page_browser(), &QWebEngineView::loadFinished);
    window->show();
}

PortalWindow::~PortalWindow() = default;

bool PortalWindow::home_page_loaded()
{
    return next_request_is(QStringLiteral("/zantivo/home.htm")) &&
           wait_for_load(*loads_finished_) &&
           got_beacon(QStringLiteral("/beacon/loaded/zantivo/home.htm"));
}

bool PortalWindow::next_request_is(const QString &path)
{
    if (!wait_until([this] { return portal.requested_paths().size() > seen_requests_; })) {
        qWarning("the portal was not asked for %s", qPrintable(path));
        return false;
    }
    // The count moves on even when the path is wrong: if A and then B were asked for and the
    // caller expects B, this call fails and the next one looks at B. A timeout above takes
    // nothing.
    const QString asked = portal.requested_paths().at(seen_requests_++);
    if (asked != path)
        qWarning("the portal was asked for %s, not %s", qPrintable(asked), qPrintable(path));
    return asked == path;
}

bool PortalWindow::shows_title(const QString &title) const
{
    return wait_until([this, &title] { return page_browser()->title() == title; });
}

bool PortalWindow::got_beacon(const QString &path) const
{
    // A beacon is looked up, not used up, so one from an earlier visit to the same page also
    // satisfies this wait while the portal still lists it.
    return wait_until([this, &path] { return portal.beacons().contains(path); });
}

QVariant PortalWindow::run_script(const QString &script) const
{
    // The answer may come after the wait has given up, so it has a home of its own.
    auto answer = std::make_shared<std::optional<QVariant>>();
    page_browser()->page()->runJavaScript(script,
                                          [answer](const QVariant &value) { *answer = value; });
    // An invalid QVariant stands for a timeout, but a script without a result can give one too.
    return wait_until([&answer] { return answer->has_value(); }) ? **answer : QVariant();
}

bool PortalWindow::click_in_page(const QString &element_id, Qt::MouseButton button) const
{
    // Finds the element's centre in the viewport: x 24 and width 100 give 74. The numbers serve
    // unscaled as widget coordinates, so the page must be at zoom 1. A missing element makes the
    // script throw, which leaves the list empty and the click unsent.
    const QVariantList box =
        run_script(u"(r => [r.x + r.width / 2, r.y + r.height / 2])(document.getElementById('" %
                   element_id % u"').getBoundingClientRect())")
            .toList();
    QWidget *surface = page_browser()->focusProxy();
    if (box.size() != 2 || !surface)
        return false;
    QTest::mouseClick(surface, button, {}, QPoint(box[0].toInt(), box[1].toInt()));
    // Tells only that the click was sent, not that the page acted on it.
    return true;
}

void PortalWindow::enter_number(int number)
{
    number_box()->setText(QString::number(number));
    QTest::keyClick(number_box(), Qt::Key_Return);
}

bool PortalWindow::play(int number)
{
    const QString digits = QString::number(number);
    // The engine may report the end of the load after the page's own beacon:
    // both are waited for, so that the report cannot reach a later spy.
    QSignalSpy finished(page_browser(), &QWebEngineView::loadFinished);
    enter_number(number);
    return next_request_is(u"/live/" % digits % u".html") &&
           got_beacon(u"/beacon/loaded/live/" % digits % u".html") && wait_for_load(finished);
}

QLineEdit *PortalWindow::number_box() const
{
    return control<QLineEdit>(*window, control_names::kNumberBox);
}

QLabel *PortalWindow::status_label() const
{
    return control<QLabel>(*window, control_names::kStatusLabel);
}

QPushButton *PortalWindow::play_button() const
{
    return control<QPushButton>(*window, control_names::kPlayButton);
}

QTreeWidget *PortalWindow::channel_tree() const
{
    return control<QTreeWidget>(*window, control_names::kChannelTree);
}

QWebEngineView *PortalWindow::page_browser() const
{
    return control<QWebEngineView>(*window, control_names::kPageBrowser);
}

// Looks for the label under a parent row with the group's name, so top-level rows never match and
// a label found in several groups stays distinct. Gives null when there is no such row.
QTreeWidgetItem *PortalWindow::tree_row(const QString &group, const QString &label) const
{
    for (QTreeWidgetItemIterator it(channel_tree()); *it; ++it)
        if ((*it)->text(0) == label && (*it)->parent() && (*it)->parent()->text(0) == group)
            return *it;
    return nullptr;
}

QString version_caption()
{
    return u"版本：" % QString::fromLatin1(kVersion);
}

// The warning would come during teardown, so it is made a failure before that starts. The window
// is retired while the fixture still owns it; an empty pointer is accepted, and the pointer is
// empty afterwards.
void close_window(std::unique_ptr<PortalWindow> &fixture)
{
    // The page browser deletes its page before the profile the page was made on.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("WebEnginePage still not deleted")));
    if (fixture)
        retire_window(fixture->window.get());
    fixture.reset();
}
