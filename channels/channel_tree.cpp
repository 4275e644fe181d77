/*
 * Builds the tree's items from the flat channel list, and later reacts when one of them is
 * selected. The two halves meet in the number stored on each item: filling writes it, and the
 * selection handler reads it back to tell a channel from a group. For a channel, the box and the
 * label are up to date before playback is asked for.
 */
#include "channel_tree.h"

#include "channel_directory.h"
#include "playback.h"
#include "prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <array>

namespace {

constexpr int kDeepestLevel = 3;

} // namespace

void fill_channel_tree(QTreeWidget *tree)
{
    // Groups are built away from the tree and added to it in one go.
    QList<QTreeWidgetItem *> top_level;
    // The last item made at each level, so that a row finds its parent one level up: levels 1, 2,
    // 3, 3 put both level 3 items under the same level 2 item. Levels index this array, so they
    // must stay within 1 to 3.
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
    // The list must hold a level 1 row, as constFirst() needs a first element.
    tree->addTopLevelItems(top_level);
    // The popular channels are in view from the start, under the list of groups.
    top_level.constFirst()->setExpanded(true);
}

ChannelTreeSelection::ChannelTreeSelection(QTreeWidget *tree, QLineEdit *number_box,
                                           QLabel *status_label, Playback *playback,
                                           QObject *parent)
    : QObject(parent), tree_(tree), number_box_(number_box), status_label_(status_label),
      playback_(playback)
{
}

void ChannelTreeSelection::selection_changed()
{
    const QList<QTreeWidgetItem *> selected = tree_->selectedItems();
    // A cleared selection leaves the box, the label and playback untouched.
    if (selected.isEmpty())
        return;
    const QTreeWidgetItem *item = selected.constFirst();
    const int number = item->data(0, kChannelNumberRole).toInt();
    if (number <= 0) {
        number_box_->setText(number_prompt());
        status_label_->clear();
        return;
    }
    status_label_->setText(u"正在播放：" % item->text(0));
    number_box_->setText(QString::number(number));
    playback_->play_current_number();
}
