/*
 * Shows and hides a search field, turns the arrow keys into requests for a match, and holds the
 * focus until it closes.
 */
#include "channel_find_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

ChannelFindField::ChannelFindField(QWidget *parent, QWidget *matches)
    : QLineEdit(parent),
      close_from_the_matches_(new QShortcut(Qt::Key_Escape, matches, this,
                                            &ChannelFindField::close_field, Qt::WidgetShortcut))
{
    // Enabled just while the field is open, so that Esc in the matches is otherwise left alone.
    close_from_the_matches_->setEnabled(false);
    setPlaceholderText(QStringLiteral("查找频道"));
    setAccessibleName(QStringLiteral("查找频道"));
    setClearButtonEnabled(true);
    hide();
}

void ChannelFindField::open()
{
    // Asked for again while open, the field may itself have the focus, which must not replace the
    // control remembered.
    if (!isVisible()) {
        focus_before_ = QApplication::focusWidget();
        show();
        raise();
        close_from_the_matches_->setEnabled(true);
    }
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
}

void ChannelFindField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        Q_EMIT next_match_asked_for();
        break;
    case Qt::Key_Up:
        Q_EMIT previous_match_asked_for();
        break;
    case Qt::Key_Escape:
        close_field();
        break;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void ChannelFindField::close_field()
{
    clear();
    hide();
    close_from_the_matches_->setEnabled(false);
    // Null when that control has since been destroyed.
    if (focus_before_)
        focus_before_->setFocus(Qt::OtherFocusReason);
    Q_EMIT closed();
}
