#pragma once

#include <QObject>

class Playback;
class QLabel;
class QLineEdit;
class QTreeWidget;

// The item data role that holds a row's channel number (0 for a group).
constexpr int kChannelNumberRole = Qt::UserRole;

// Adds every row of the channel list to the tree, each under its group, with
// the row's label as text and its number as value.
void fill_channel_tree(QTreeWidget *tree);

// Turns a selection in the channel tree into playback: a channel row shows its
// label in the status label, puts its number into the number box and plays it;
// a group row puts the prompt back and empties the status label.
class ChannelTreeSelection : public QObject
{
    Q_OBJECT

public:
    ChannelTreeSelection(QTreeWidget *tree, QLineEdit *number_box, QLabel *status_label,
                         Playback *playback, QObject *parent);

    void selection_changed();

private:
    QTreeWidget *tree_;
    QLineEdit *number_box_;
    QLabel *status_label_;
    Playback *playback_;
};
