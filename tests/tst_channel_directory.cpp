/*
 * Checks ChannelDirectory, read as a flat list of rows, against fixed counts, labels and numbers.
 * A row's level and its position say which group it belongs to, so the helpers scan forward to
 * find the rows of a group and backward to find a parent. The cases share nothing but the
 * directory, which they only read. Their totals depend on one another, so adding or removing a
 * single row upsets several expected values at once.
 */
#include "channel_directory.h"

#include <QSet>
#include <QStringList>
#include <QTest>
#include <algorithm>

namespace {

// The length is passed along with the pointer because a string_view need not end in a null
// character.
QString label_at(std::size_t position)
{
    const std::string_view label = ChannelDirectory::row(position).label;
    return QString::fromUtf8(label.data(), qsizetype(label.size()));
}

// Number 0 marks a group, so a channel numbered 0 would be counted as one here; channel numbers
// have to start at 1.
bool is_group(std::size_t position)
{
    return ChannelDirectory::row(position).number == 0;
}

// Positions of the group rows that carry this label.
QList<std::size_t> groups_labelled(const QString &label)
{
    // Every match is kept, not just the first, so that callers can check that a label is unique.
    QList<std::size_t> found;
    for (std::size_t i = 0; i < ChannelDirectory::row_count(); ++i) {
        if (is_group(i) && label_at(i) == label)
            found.append(i);
    }
    return found;
}

// Positions of the rows directly beneath the group at this position.
QList<std::size_t> rows_under(std::size_t group)
{
    const int level = ChannelDirectory::row(group).level;
    QList<std::size_t> found;
    // The group ends at the first row that is no deeper than the group itself. Rows more than one
    // level down are walked past without being collected: for "*地方台" at level 1, the 31 rows at
    // level 2 are returned and the channels at level 3 are skipped.
    for (std::size_t i = group + 1;
         i < ChannelDirectory::row_count() && ChannelDirectory::row(i).level > level; ++i) {
        if (ChannelDirectory::row(i).level == level + 1)
            found.append(i);
    }
    return found;
}

// Label of the nearest row one level up, before this one.
QString parent_label(std::size_t position)
{
    const int level = ChannelDirectory::row(position).level;
    // The comparison comes before the decrement, so the unsigned index runs from position - 1 down
    // to 0 and stops without being used after it wraps. For position 0 the body is never entered.
    for (std::size_t i = position; i-- > 0;) {
        if (ChannelDirectory::row(i).level == level - 1)
            return label_at(i);
    }
    // A row at level 1 ends up here, since no row stands at level 0.
    return QString();
}

} // namespace

class TestChannelDirectory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shape_data();
    void shape();
    void rows_under_group_data();
    void rows_under_group();
    void channel_numbers();
    void exact_labels_data();
    void exact_labels();
    void number_one_stands_in_three_groups();
    void regional_groups_hold_only_groups();
};

void TestChannelDirectory::shape_data()
{
    QTest::addColumn<int>("level"); // 0 for all levels together
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("channels");

    // The last data row is the sum of the others: 8 + 428 + 471 = 907 rows, 8 + 31 = 39 groups and
    // 397 + 471 = 868 channels. A row at some other level would be counted only there, so that
    // line also shows that no fourth level exists.
    QTest::newRow("level 1") << 1 << 8 << 8 << 0;
    QTest::newRow("level 2") << 2 << 428 << 31 << 397;
    QTest::newRow("level 3") << 3 << 471 << 0 << 471;
    QTest::newRow("all levels") << 0 << 907 << 39 << 868;
}

void TestChannelDirectory::shape()
{
    QFETCH(int, level);
    QFETCH(int, rows);
    QFETCH(int, groups);
    QFETCH(int, channels);

    int seen_rows = 0;
    int seen_groups = 0;
    int seen_channels = 0;
    for (std::size_t i = 0; i < ChannelDirectory::row_count(); ++i) {
        if (level != 0 && ChannelDirectory::row(i).level != level)
            continue;
        ++seen_rows;
        if (is_group(i))
            ++seen_groups;
        else
            ++seen_channels;
    }
    QCOMPARE(seen_rows, rows);
    QCOMPARE(seen_groups, groups);
    QCOMPARE(seen_channels, channels);
}

void TestChannelDirectory::rows_under_group_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("holds_groups");

    // "*海南", "*宁夏" and "*西藏" hold a single channel row each.
    QTest::newRow("*热门频道") << QStringLiteral("*热门频道") << 13 << false;
    QTest::newRow("*体育频道") << QStringLiteral("*体育频道") << 42 << false;
    QTest::newRow("*港澳台") << QStringLiteral("*港澳台") << 72 << false;
    QTest::newRow("*中央台") << QStringLiteral("*中央台") << 44 << false;
    // The one group here that holds groups. Its 31 rows are the regions listed next, from "*安徽" to
    // "*浙江", and their counts add up to the 471 channels at level 3.
    QTest::newRow("*地方台") << QStringLiteral("*地方台") << 31 << true;
    QTest::newRow("*安徽") << QStringLiteral("*安徽") << 21 << false;
    QTest::newRow("*北京") << QStringLiteral("*北京") << 13 << false;
    QTest::newRow("*湖南") << QStringLiteral("*湖南") << 25 << false;
    QTest::newRow("*上海") << QStringLiteral("*上海") << 29 << false;
    QTest::newRow("*重庆") << QStringLiteral("*重庆") << 10 << false;
    QTest::newRow("*福建") << QStringLiteral("*福建") << 21 << false;
    QTest::newRow("*甘肃") << QStringLiteral("*甘肃") << 5 << false;
    QTest::newRow("*广东") << QStringLiteral("*广东") << 31 << false;
    QTest::newRow("*广西") << QStringLiteral("*广西") << 11 << false;
    QTest::newRow("*贵州") << QStringLiteral("*贵州") << 7 << false;
    QTest::newRow("*海南") << QStringLiteral("*海南") << 1 << false;
    QTest::newRow("*河北") << QStringLiteral("*河北") << 11 << false;
    QTest::newRow("*河南") << QStringLiteral("*河南") << 19 << false;
    QTest::newRow("*黑龙江") << QStringLiteral("*黑龙江") << 2 << false;
    QTest::newRow("*湖北") << QStringLiteral("*湖北") << 21 << false;
    QTest::newRow("*吉林") << QStringLiteral("*吉林") << 11 << false;
    QTest::newRow("*江苏") << QStringLiteral("*江苏") << 48 << false;
    QTest::newRow("*江西") << QStringLiteral("*江西") << 14 << false;
    QTest::newRow("*辽宁") << QStringLiteral("*辽宁") << 29 << false;
    QTest::newRow("*内蒙古") << QStringLiteral("*内蒙古") << 7 << false;
    QTest::newRow("*宁夏") << QStringLiteral("*宁夏") << 1 << false;
    QTest::newRow("*青海") << QStringLiteral("*青海") << 2 << false;
    QTest::newRow("*山东") << QStringLiteral("*山东") << 40 << false;
    QTest::newRow("*山西") << QStringLiteral("*山西") << 6 << false;
    QTest::newRow("*陕西") << QStringLiteral("*陕西") << 10 << false;
    QTest::newRow("*四川") << QStringLiteral("*四川") << 15 << false;
    QTest::newRow("*天津") << QStringLiteral("*天津") << 2 << false;
    QTest::newRow("*西藏") << QStringLiteral("*西藏") << 1 << false;
    QTest::newRow("*新疆") << QStringLiteral("*新疆") << 3 << false;
    QTest::newRow("*云南") << QStringLiteral("*云南") << 11 << false;
    QTest::newRow("*浙江") << QStringLiteral("*浙江") << 44 << false;
    // With these last three, the level 1 groups that hold channels directly give the 397 channels
    // at level 2: 13 + 42 + 72 + 44 + 127 + 22 + 77.
    QTest::newRow("*国外频道") << QStringLiteral("*国外频道") << 127 << false;
    QTest::newRow("*专题频道") << QStringLiteral("*专题频道") << 22 << false;
    QTest::newRow("*电台广播") << QStringLiteral("*电台广播") << 77 << false;
}

void TestChannelDirectory::rows_under_group()
{
    QFETCH(QString, group);
    QFETCH(int, rows);
    QFETCH(bool, holds_groups);

    const QList<std::size_t> found = groups_labelled(group);
    // This has to come before front(), which must not be called on an empty list. It also fails if
    // two groups share the label.
    QCOMPARE(found.size(), 1);
    const QList<std::size_t> beneath = rows_under(found.front());
    QCOMPARE(beneath.size(), rows);
    for (std::size_t position : beneath)
        QCOMPARE(is_group(position), holds_groups);
}

void TestChannelDirectory::channel_numbers()
{
    // A set, because one number may stand in several rows: the 868 channel rows carry 829
    // different numbers.
    QSet<int> numbers;
    for (std::size_t i = 0; i < ChannelDirectory::row_count(); ++i) {
        if (!is_group(i))
            numbers.insert(ChannelDirectory::row(i).number);
    }
    QCOMPARE(numbers.size(), 829);
    // The size check above has already ruled out an empty set, whose end iterator could not be
    // dereferenced here.
    QCOMPARE(*std::min_element(numbers.cbegin(), numbers.cend()), 1);
    // With 829 numbers between 1 and 886, 57 numbers in that range belong to no channel.
    QCOMPARE(*std::max_element(numbers.cbegin(), numbers.cend()), 886);
}

void TestChannelDirectory::exact_labels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("number");

    // The blank at the end is part of the label; without it the comparison would find no match.
    QTest::newRow("trailing blank") << QStringLiteral("82.蚌埠新闻综合 ") << 82;
    QTest::newRow("typographic apostrophe") << QStringLiteral("525.I’m TV") << 525;
    QTest::newRow("brackets") << QStringLiteral("503.Channel[V]") << 503;
    QTest::newRow("middle dot") << QStringLiteral("637.N·TV新闻") << 637;
    QTest::newRow("title marks") << QStringLiteral("848.《喜洋洋与灰太狼》") << 848;
}

// These labels are shown exactly as stored: blanks, typographic punctuation
// and full-width marks included.
void TestChannelDirectory::exact_labels()
{
    QFETCH(QString, label);
    QFETCH(int, number);

    QList<std::size_t> found;
    for (std::size_t i = 0; i < ChannelDirectory::row_count(); ++i) {
        if (label_at(i) == label)
            found.append(i);
    }
    QCOMPARE(found.size(), 1);
    QCOMPARE(ChannelDirectory::row(found.front()).number, number);
}

// A number may stand in several groups under different labels.
void TestChannelDirectory::number_one_stands_in_three_groups()
{
    QStringList placed;
    for (std::size_t i = 0; i < ChannelDirectory::row_count(); ++i) {
        // Rows are gathered in directory order, so the comparison below fixes the order of the
        // three groups as well as their labels.
        if (ChannelDirectory::row(i).number == 1)
            placed.append(parent_label(i) % u" > " % label_at(i));
    }
    const QStringList expected{
        QStringLiteral("*热门频道 > 1.CCTV-5体育"),
        QStringLiteral("*体育频道 > 1.CCTV5"),
        QStringLiteral("*中央台 > 1.CCTV-5"),
    };
    QCOMPARE(placed, expected);
}

void TestChannelDirectory::regional_groups_hold_only_groups()
{
    const QList<std::size_t> found = groups_labelled(QStringLiteral("*地方台"));
    QCOMPARE(found.size(), 1);
    const std::size_t regional = found.front();
    QCOMPARE(ChannelDirectory::row(regional).level, 1);

    int channels = 0;
    // Unlike rows_under(), this visits the whole subtree, down to the channels, and ends at the
    // next row of level 1.
    for (std::size_t i = regional + 1;
         i < ChannelDirectory::row_count() && ChannelDirectory::row(i).level > 1; ++i) {
        const ChannelEntry &entry = ChannelDirectory::row(i);
        if (entry.level == 2) {
            QVERIFY2(is_group(i), qPrintable(label_at(i)));
        } else {
            QVERIFY2(!is_group(i), qPrintable(label_at(i)));
            QCOMPARE(entry.level, 3);
            ++channels;
        }
    }
    // This equals the total for level 3 in shape_data(), so no channel stands that deep under any
    // other top-level group.
    QCOMPARE(channels, 471);
}

// No application object is created, as the cases need neither a window nor an event loop.
QTEST_APPLESS_MAIN(TestChannelDirectory)

#include "tst_channel_directory.moc"
