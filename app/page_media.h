#pragma once

#include <QObject>

class QWebChannel;
class QWebEnginePage;

// What the media of the shown page are doing, and the viewer's commands to
// them. A script of the program's own watches every page's audio and video
// from a script world of its own, which the page's scripts cannot see: they
// can neither reach the channel it reports through nor send it a report.
class PageMedia : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        None,    // nothing has played, or the page has no media
        Playing, // some audio or video plays
        Paused,  // the page's media stand still
    };
    Q_ENUM(State)

    PageMedia(QWebEnginePage *page, QObject *parent);

    State state() const { return state_; }

    // Plays what was paused by pause(), or else every media element that stands.
    void play();
    void pause();
    void play_pause();

    // Called by the watching script only.
    Q_INVOKABLE void report(const QString &state);

Q_SIGNALS:
    void state_changed();

private:
    void set_state(State state);
    void run(const QString &command);

    QWebEnginePage *page_;
    State state_ = State::None;
};
