#include "channel_tree.h"
#include "window_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEngineView>

// Channels picked in the tree one after another, as fast as the event loop
// takes them: the window stays whole, and the channel picked last is the one
// that plays, whatever the engine still had under way.
class TestChannelLoad : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:

    void the_last_of_many_selections_plays();
};

namespace {

constexpr int kSelections = 2000;
constexpr int kLoadMilliseconds = 30000;

} // namespace

void TestChannelLoad::the_last_of_many_selections_plays()
{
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
