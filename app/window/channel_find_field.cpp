/*
 * Turns a line edit into a search field that only reports: keys become signals, and the finding is
 * left to the listeners.
 */
#include "channel_find_field.h"

#include <QApplication>
#include <QKeyEvent>

ChannelFindField::ChannelFindField(QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("查找频道"));
    setAccessibleName(QStringLiteral("查找频道"));
    setClearButtonEnabled(true);
    hide();
}

void ChannelFindField::open()
{
    if (!isVisible()) {
        // Taken only on the way from hidden to shown; taken again while open, it would be the
        // field itself.
        focus_before_ = QApplication::focusWidget();
        show();
        raise();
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
    // Null if nothing had the focus or that control has gone meanwhile.
    if (focus_before_)
        focus_before_->setFocus(Qt::OtherFocusReason);
    Q_EMIT closed();
}
