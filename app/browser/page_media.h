#pragma once

#include <QObject>

class PortalPage;

// What the media of the shown page are doing, and the viewer's commands to
// them. A script of the program's own watches every page's audio and video
// from a script world of its own, which the page's scripts cannot see: its
// reports are console lines marked as no page can mark them (PortalPage).
// Media beyond the script's reach (in another site's frame, in a closed shadow
// root, in no document, the Web Audio API) are known from the engine, which
// tells whether the page sounds and can silence it.
class PageMedia : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        None,    // nothing has played, or the page has no media
        Playing, // some audio or video plays
        Paused,  // the page's media stand still, or the viewer paused them
    };
    Q_ENUM(State)

    PageMedia(PortalPage *page, QObject *parent);

    State state() const { return state_; }

    // How far the player of the page has come, as the script reads it from the
    // element itself: a page's scripts cannot fake it. The player is the
    // largest video within the script's reach (or else a playing audio
    // element), which a page's smaller media (an advert, a preview) are not.
    struct Progress
    {
        QString page;          // the document read: a mark is only compared with its own
        bool in_reach = false; // the page has media the script sees
        QString mark;          // changes whenever the player decodes a frame or moves on
        bool started = false;  // the player has shown a frame or moved on
        bool standing = false; // it has played and now stands (paused, ended)
        bool failed = false;   // it has failed for good
    };
    // Reads the progress, which progress_read() tells once the page answers.
    void read_progress();

    // Plays what was paused by pause(), or else every media element that stands.
    void play();
    // Pauses every media element the script reaches and silences the page,
    // until play() or a page the viewer asks for: a page that plays again
    // stays silent, and paused.
    void pause();
    // A page the viewer asked for plays as it likes, with its sound.
    void viewer_asked_for_page();

    // The volume of the page's media elements.
    double volume() const { return volume_; }
    // Clamped to 0 to 1; kept for every page that follows.
    void set_volume(double volume);

Q_SIGNALS:
    void state_changed();
    void volume_changed();
    // The viewer's command, whatever the page's media were doing.
    void viewer_paused();
    void viewer_played();
    void progress_read(const PageMedia::Progress &progress);

private:
    void script_said(const QString &said);
    void give_volume();
    void update_state();
    void run(const QString &command);

    PortalPage *page_;
    State reported_ = State::None;
    State state_ = State::None;
    bool paused_by_viewer_ = false;
    bool played_on_page_ = false;
    double volume_ = 1.0;
};
