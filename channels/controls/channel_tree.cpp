/*
 * Builds the channel tree from the flat channel list and ties its selection to the status label,
 * the number box and playback. A row chosen here, by stepping or by label, goes through
 * play_item() to selection_changed(), which starts playback. News of what plays already goes
 * through make_current() instead, which moves the selection without starting anything. Both ways
 * find rows by the number stored under kChannelNumberRole; as several rows may carry one number, a
 * selected row that fits wins over the first in the tree. The tree has to be filled before rows
 * are stepped through.
 */
#include "channel_tree.h"

#include "channel_directory.h"
#include "number_box.h"
#include "playback.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <array>

namespace {

constexpr int kDeepestLevel = 3;

int channel_number(const QTreeWidgetItem *item)
{
    return item->data(0, kChannelNumberRole).toInt();
}

// The iterator runs without filter flags, so hidden rows and those in collapsed groups count too.
QList<QTreeWidgetItem *> channel_rows(QTreeWidget *tree)
{
    QList<QTreeWidgetItem *> rows;
    for (QTreeWidgetItemIterator row(tree); *row; ++row)
        if (channel_number(*row) > 0)
            rows << *row;
    return rows;
}

// The first row of the number nearest to this one, above it for a step forward
// and below it for a step back, round from the highest number to the lowest.
QTreeWidgetItem *nearest_row(const QList<QTreeWidgetItem *> &rows, int number, int step)
{
    const auto beyond = [step](int candidate, int than) {
        return step > 0 ? candidate > than : candidate < than;
    };
    // With numbers 1, 5 and 9, a step forward from 7 gives 9; from 12 nothing lies beyond, so
    // round gives 1. The comparisons are strict, so of rows with equal numbers the first stays.
    QTreeWidgetItem *nearest = nullptr;
    QTreeWidgetItem *round = nullptr;
    for (QTreeWidgetItem *row : rows) {
        const int candidate = channel_number(row);
        if (beyond(candidate, number) && (!nearest || beyond(channel_number(nearest), candidate)))
            nearest = row;
        if (!round || beyond(channel_number(round), candidate))
            round = row;
    }
    return nearest ? nearest : round;
}

} // namespace

void fill_channel_tree(QTreeWidget *tree)
{
    // Groups are built away from the tree and added to it in one go.
    QList<QTreeWidgetItem *> top_level;
    // Holds the last item seen at each level, index 0 unused, so a row's parent is the latest item
    // one level up. Levels 1, 2, 3, 2 put the third row under the second and the fourth under the
    // first. This relies on the list being in tree order.
    std::array<QTreeWidgetItem *, kDeepestLevel + 1> latest_at_level{};
    for (std::size_t position = 0; position < ChannelDirectory::row_count(); ++position) {
        const ChannelEntry &row = ChannelDirectory::row(position);
        auto *item = row.level == 1 ? new QTreeWidgetItem
                                    : new QTreeWidgetItem(latest_at_level[row.level - 1]);
        item->setText(0, QString::fromUtf8(row.label.data(), qsizetype(row.label.size())));
        item->setData(0, kChannelNumberRole, row.number);
        if (row.level == 1)
            top_level << item;
        latest_at_level[row.level] = item;
    }
    // The tree takes ownership of the items here. An item can be expanded only once it is in a
    // tree, so this comes before setExpanded().
    tree->addTopLevelItems(top_level);
    // The popular channels are in view from the start, under the list of groups.
    top_level.constFirst()->setExpanded(true);
}

ChannelTreeSelection::ChannelTreeSelection(QTreeWidget *tree, NumberBox *number_box,
                                           QLabel *status_label, Playback *playback,
                                           QObject *parent)
    : QObject(parent), tree_(tree), number_box_(number_box), status_label_(status_label),
      playback_(playback)
{
}

void ChannelTreeSelection::selection_changed()
{
    const QList<QTreeWidgetItem *> selected = tree_->selectedItems();
    if (selected.isEmpty())
        return;
    const QTreeWidgetItem *item = selected.constFirst();
    const int number = channel_number(item);
    // A group starts nothing and leaves what is playing alone.
    if (number <= 0) {
        number_box_->show_prompt();
        status_label_->clear();
        return;
    }
    status_label_->setText(u"正在播放：" % item->text(0));
    number_box_->setText(QString::number(number));
    playback_->play(QString::number(number), item->text(0));
}

void ChannelTreeSelection::channel_shown(const QString &number, const QString &title)
{
    // An empty number finds no row, so make_current() then clears the selection.
    QTreeWidgetItem *row = playing_row(number, title);
    if (number.isEmpty())
        status_label_->clear();
    else
        status_label_->setText(u"正在播放：" % (row ? title : number));
    make_current(row);
}

void ChannelTreeSelection::select_next_channel(const QString &playing)
{
    select_channel_row(playing, 1);
}

void ChannelTreeSelection::select_previous_channel(const QString &playing)
{
    select_channel_row(playing, -1);
}

bool ChannelTreeSelection::play_row(const QString &number, const QString &label)
{
    const int wanted = number.toInt();
    for (QTreeWidgetItemIterator row(tree_); *row; ++row) {
        if (channel_number(*row) != wanted || (*row)->text(0) != label)
            continue;
        play_item(*row);
        return true;
    }
    return false;
}

void ChannelTreeSelection::play_item(QTreeWidgetItem *row)
{
    tree_->scrollToItem(row);
    // Setting a row that is already current and selected changes no selection and so would signal
    // nothing; the handler is called directly to play it again.
    if (tree_->currentItem() == row && row->isSelected())
        selection_changed();
    else
        tree_->setCurrentItem(row);
}

void ChannelTreeSelection::show_playing_row(const QString &playing)
{
    if (QTreeWidgetItem *row = playing_row(playing))
        make_current(row);
}

void ChannelTreeSelection::make_current(QTreeWidgetItem *row)
{
    if (!row) {
        const QSignalBlocker quiet(tree_);
        tree_->setCurrentItem(nullptr);
        tree_->clearSelection();
        return;
    }
    if (!row->isSelected()) {
        // The row plays already: the selection handler is not to play it again.
        const QSignalBlocker quiet(tree_);
        tree_->setCurrentItem(row);
    } else {
        // NoUpdate moves only the current row and leaves the selection as it is, so no selection
        // change is signalled.
        tree_->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    }
    tree_->scrollToItem(row);
}

QTreeWidgetItem *ChannelTreeSelection::playing_row(const QString &playing_number,
                                                   const QString &title) const
{
    const int playing = playing_number.toInt();
    if (playing <= 0)
        return nullptr;
    // The row chosen in the tree, or else the first that carries the number.
    const QList<QTreeWidgetItem *> selected = tree_->selectedItems();
    // A null title, the default, accepts the selected row by number alone.
    if (!selected.isEmpty() && channel_number(selected.constFirst()) == playing &&
        (title.isNull() || selected.constFirst()->text(0) == title))
        return selected.constFirst();
    for (QTreeWidgetItemIterator row(tree_); *row; ++row)
        if (channel_number(*row) == playing)
            return *row;
    return nullptr;
}

void ChannelTreeSelection::select_channel_row(const QString &playing, int step)
{
    const QList<QTreeWidgetItem *> rows = channel_rows(tree_);
    const qsizetype count = rows.size();
    if (const qsizetype from = rows.indexOf(playing_row(playing)); from >= 0) {
        // Adding count keeps the sum from going negative: of 3 rows, a step back from 0 gives (0 -
        // 1 + 3) % 3 = 2, and a step forward from 2 gives 0.
        play_item(rows.at((from + step + count) % count));
        return;
    }
    bool typed = false;
    const int number = playing.toInt(&typed);
    // Before anything played, the first step forward lands on the first row,
    // back on the last.
    if (!typed) {
        play_item(rows.at(step > 0 ? 0 : count - 1));
        return;
    }
    play_item(nearest_row(rows, number, step));
}
