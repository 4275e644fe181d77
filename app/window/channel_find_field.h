#pragma once

#include <QLineEdit>
#include <QPointer>

class QShortcut;

// The field that finds channels in the tree, hidden until it is opened. What is
// typed is reported as it changes; Down and Up ask for the next and the previous
// match, Enter (returnPressed) for the current one. Esc closes the field, from
// the field or from the tree of matches (a click on a match focuses it), which
// forgets its text and gives the focus back to the control that had it.
class ChannelFindField : public QLineEdit
{
    Q_OBJECT

public:
    ChannelFindField(QWidget *parent, QWidget *matches);

    void open();

Q_SIGNALS:
    void next_match_asked_for();
    void previous_match_asked_for();
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void close_field();

    QShortcut *close_from_the_matches_;
    QPointer<QWidget> focus_before_;
};
