#pragma once

#include <QList>
#include <QObject>

class QAction;

// Has actions act once however long their key is held. Qt's own way, an action
// that does not repeat, misses the X server's repeats at times: X repeats a
// held key as a release and a press with one time stamp, and Qt marks the
// press a repeat only when both have arrived by the time it reads the release.
// On a busy machine they come apart, and a held digit would be typed, or a
// held channel key would step, over and over. While such an action is
// enabled, a press of its key that repeats this way is kept from its shortcut
// and from the focused widget alike.
class HeldKeyRepeats : public QObject
{
    Q_OBJECT

public:
    explicit HeldKeyRepeats(QObject *parent);

    void act_once(QAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QAction *> actions_;
    int released_key_ = 0;
    quint64 released_at_ = 0; // 0 where events carry no time
    quint64 repeat_at_ = 0;   // the time stamp of the repeat being kept away, once found
};
