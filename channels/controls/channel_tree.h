#pragma once

#include <QObject>

class NumberBox;
class Playback;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The item data role that holds a row's channel number (0 for a group).
constexpr int kChannelNumberRole = Qt::UserRole;

// Adds every row of the channel list to the tree, each under its group, with
// the row's label as text and its number as value.
void fill_channel_tree(QTreeWidget *tree);

// Turns a selection in the channel tree into playback: a channel row shows its
// label in the status label, puts its number into the number box and plays it
// under its label; a group row puts the prompt back and empties the status
// label. The channel rows are also stepped through in the tree's order, from
// the one playing, or from a number that no row carries to the row nearest to
// it by number. However else the channel shown changes, the status label names
// it and its row becomes the tree's current one, without playing it again.
class ChannelTreeSelection : public QObject
{
    Q_OBJECT

public:
    ChannelTreeSelection(QTreeWidget *tree, NumberBox *number_box, QLabel *status_label,
                         Playback *playback, QObject *parent);

    void selection_changed();
    // The page shown plays this channel now, under this title; with an empty
    // number, none: the status label says "正在播放：" and the title (the
    // number, for a number that no row carries), or nothing, and the row the
    // channel was chosen by, else its first row, is current; with no such row,
    // none is.
    void channel_shown(const QString &number, const QString &title);

    // Selects the channel row after or before the one that plays this number,
    // past group rows, round from the end of the tree to its start.
    void select_next_channel(const QString &playing);
    void select_previous_channel(const QString &playing);
    // Selects the row that plays this number, without playing it again, and
    // scrolls it into view; a row already selected stays so.
    void show_playing_row(const QString &playing);

    // Plays the row with this number and label as a click on it would, even if
    // it is selected already; false if the tree has no such row.
    bool play_row(const QString &number, const QString &label);
    // Plays this row, even if it is selected already.
    void play_item(QTreeWidgetItem *row);

private:
    // The row chosen in the tree for the channel playing this number (with the
    // title given, where its label is that title), or else the first row that
    // carries the number.
    QTreeWidgetItem *playing_row(const QString &playing, const QString &title = {}) const;
    // Makes this row current and selected, or with none, no row, without
    // playing it.
    void make_current(QTreeWidgetItem *row);
    void select_channel_row(const QString &playing, int step);

    QTreeWidget *tree_;
    NumberBox *number_box_;
    QLabel *status_label_;
    Playback *playback_;
};
