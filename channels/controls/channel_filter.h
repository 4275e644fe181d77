#pragma once

#include <QList>
#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;

// Narrows the channel tree to the channel rows whose label or number holds a
// text (Latin letters in either case), with the groups above them expanded.
// The tree's current row steps through the matches without being selected, so
// nothing plays until a match is chosen; choosing selects it, as a click would.
class ChannelFilter : public QObject
{
    Q_OBJECT

public:
    ChannelFilter(QTreeWidget *tree, QObject *parent);

    // Shows the matches of the text, the first of them current; an empty text
    // shows every row and matches none.
    void show_matching(const QString &text);
    // Shows every row again, each group expanded or collapsed as before.
    void show_all();

    void move_to_next_match();
    void move_to_previous_match();
    void choose_current_match();

private:
    void make_current(qsizetype match);

    QTreeWidget *tree_;
    QList<QTreeWidgetItem *> matches_;
    qsizetype current_match_ = -1;
    bool narrowed_ = false;
    QList<QTreeWidgetItem *> expanded_before_;
};
