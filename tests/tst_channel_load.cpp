#include "channel_tree.h"
#include "renderer_watch.h"
#include "window_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEngineView>

// Channels picked in the tree one after another, a few between turns of the
// event loop as a busy window takes them: the window stays whole, and the
// channel picked last is the one that plays, whatever the engine still had
// under way. Also when the renderer watch ends renderers on the way (on a busy
// machine one may well answer late) while the engine is still on channels
// picked long before: the page shown in a new renderer is the one picked last.
class TestChannelLoad : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void the_last_of_many_selections_plays_data();
    void the_last_of_many_selections_plays();
};

namespace {

constexpr int kSelections = 2000;
constexpr int kSelectionsBetweenTurns = 8;
constexpr int kLoadMilliseconds = 30000;

} // namespace

void TestChannelLoad::the_last_of_many_selections_plays_data()
{
    QTest::addColumn<int>("answer_within_milliseconds");
    QTest::newRow("renderers answering in time") << 0;
    QTest::newRow("renderers ended on the way") << 1;
}

void TestChannelLoad::the_last_of_many_selections_plays()
{
    QFETCH(int, answer_within_milliseconds);
    if (answer_within_milliseconds > 0) {
        auto *watch = fixture_->page_browser()->findChild<RendererWatch *>();
        QVERIFY(watch);
        watch->set_answer_within(std::chrono::milliseconds(answer_within_milliseconds));
    }
    QSignalSpy renderers_ended(fixture_->page_browser()->page(),
                               &QWebEnginePage::renderProcessTerminated);
    QTreeWidget *tree = fixture_->channel_tree();
    QList<QTreeWidgetItem *> channels;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, kChannelNumberRole).toInt() > 0)
            channels << *it;
    QVERIFY(channels.size() > 100);

    QSet<QString> selected;
    QTreeWidgetItem *last = nullptr;
    for (int i = 0; i < kSelections; ++i) {
        last = channels.at(i % channels.size());
        tree->setCurrentItem(last);
        selected << last->data(0, kChannelNumberRole).toString();
        if ((i + 1) % kSelectionsBetweenTurns == 0)
            QCoreApplication::processEvents();
    }

    const QString number = last->data(0, kChannelNumberRole).toString();
    wait_until([&] { return fixture_->page_browser()->title() == u"直播 " % number; },
               kLoadMilliseconds);
    QCOMPARE(fixture_->page_browser()->title(), u"直播 " % number);
    QCOMPARE(fixture_->page_browser()->url().path(), u"/live/" % number % u".html");
    QCOMPARE(fixture_->number_box()->text(), number);
    QCOMPARE(fixture_->status_label()->text(), u"正在播放：" % last->text(0));
    QCOMPARE(tree->currentItem(), last);
    if (answer_within_milliseconds > 0)
        QVERIFY2(!renderers_ended.isEmpty(), "no renderer was ended on the way");

    // Each page the portal was asked for is one of the channels picked, and
    // the last live page it was asked for is the last one picked.
    static const QRegularExpression live_path(QStringLiteral("^/live/([0-9]+)\\.html$"));
    QString last_live;
    for (const QString &path : fixture_->portal.requested_paths()) {
        const QRegularExpressionMatch live = live_path.match(path);
        if (!live.hasMatch())
            continue;
        QVERIFY2(selected.contains(live.captured(1)), qPrintable(path));
        last_live = path;
    }
    QCOMPARE(last_live, u"/live/" % number % u".html");
}

QTEST_MAIN(TestChannelLoad)
#include "tst_channel_load.moc"
