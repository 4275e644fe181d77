/*
 * Hides and reveals the rows of a filled tree as the text changes, and shades one match as the
 * current one. The first narrowing records which rows are expanded; each later text is matched
 * afresh against the whole tree, until showing all restores that record. Stepping and choosing
 * share the match list and an index into it, where -1 stands for no current match. Items are kept
 * as plain pointers between calls, so they must outlive the narrowing.
 */
#include "channel_filter.h"

#include "channel_tree.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

constexpr int kCurrentMatchAlpha = 64; // a pale shade of the selection's colour

bool matches(const QTreeWidgetItem *row, const QString &text)
{
    const int number = row->data(0, kChannelNumberRole).toInt();
    return number > 0 && (row->text(0).contains(text, Qt::CaseInsensitive) ||
                          QString::number(number).contains(text));
}

} // namespace

ChannelFilter::ChannelFilter(QTreeWidget *tree, QObject *parent) : QObject(parent), tree_(tree) {}

void ChannelFilter::show_matching(const QString &text)
{
    // Recorded once per narrowing: a later text would also find the groups that the filter itself
    // expanded.
    if (!narrowed_) {
        for (QTreeWidgetItemIterator row(tree_); *row; ++row)
            if ((*row)->isExpanded())
                expanded_before_ << *row;
        narrowed_ = true;
    }
    // Unshades the old match while its index still fits the list, which is emptied next.
    make_current(-1);
    matches_.clear();
    for (QTreeWidgetItemIterator row(tree_); *row; ++row) {
        (*row)->setHidden(!text.isEmpty());
        if (!text.isEmpty() && matches(*row, text))
            matches_ << *row;
    }
    for (QTreeWidgetItem *match : std::as_const(matches_)) {
        match->setHidden(false);
        // A match shows only if every group above it is visible and expanded; the walk ends at a
        // top-level row, which has no parent.
        for (QTreeWidgetItem *group = match->parent(); group; group = group->parent()) {
            group->setHidden(false);
            group->setExpanded(true);
        }
    }
    if (!matches_.isEmpty())
        make_current(0);
}

void ChannelFilter::show_all()
{
    if (!narrowed_)
        return;
    make_current(-1);
    matches_.clear();
    for (QTreeWidgetItemIterator row(tree_); *row; ++row) {
        (*row)->setHidden(false);
        if ((*row)->childCount() > 0)
            (*row)->setExpanded(expanded_before_.contains(*row));
    }
    expanded_before_.clear();
    narrowed_ = false;
}

void ChannelFilter::move_to_next_match()
{
    if (!matches_.isEmpty())
        make_current((current_match_ + 1) % matches_.size());
}

void ChannelFilter::move_to_previous_match()
{
    // Adding the size keeps the remainder from going negative: from match 0 of 5, (0 - 1 + 5) % 5
    // gives 4, the last.
    if (!matches_.isEmpty())
        make_current((current_match_ - 1 + matches_.size()) % matches_.size());
}

void ChannelFilter::choose_current_match()
{
    if (current_match_ >= 0)
        tree_->setCurrentItem(matches_.at(current_match_));
}

void ChannelFilter::make_current(qsizetype match)
{
    if (current_match_ >= 0)
        matches_.at(current_match_)->setData(0, Qt::BackgroundRole, QVariant());
    current_match_ = match;
    if (match < 0)
        return;
    QTreeWidgetItem *row = matches_.at(match);
    QColor shade = tree_->palette().color(QPalette::Highlight);
    shade.setAlpha(kCurrentMatchAlpha);
    row->setBackground(0, shade);
    tree_->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    tree_->scrollToItem(row, QAbstractItemView::PositionAtCenter);
}
