#pragma once

#include <QObject>

class HeldKeyRepeats;
class PageView;
class QAction;
class QKeySequence;
class QWidget;
class TypedNumber;

// The keys that switch channels, as a TV's remote does. In the window,
// Ctrl+PgDn and Ctrl+PgUp step to the next and previous channel and Ctrl+L
// goes back to the channel before, keys that the tree, the number box and a
// page's text fields leave unused; a remote's channel keys step anywhere.
// Space pauses and plays, and in the window digits begin a number in the
// number box, wherever no text field (the window's or a page's) has the focus.
// While a page fills the screen, PgDn and PgUp step, Backspace goes back,
// digits type a number shown over the picture, Enter plays it, and Esc drops
// it or, with none typed, puts the view back into the window: whatever element
// of the page has the focus, even a text field.
class ChannelKeys : public QObject
{
    Q_OBJECT

public:
    ChannelKeys(QWidget *window, PageView *page_browser, QObject *parent);

Q_SIGNALS:
    void next_channel();
    void previous_channel();
    void channel_before();
    void number_typed(const QString &number);
    // A digit typed in the window where no text field has the focus: the
    // start of a number for the number box.
    void number_begun(int digit);
    void play_pause();

private:
    // Where a key acts: in the window and while a page fills the screen; in
    // the window only, where a text field (the window's or a page's) takes it
    // first; or only while a page fills the screen, whatever it has focused.
    enum class Where
    {
        Anywhere,
        Window,
        FullScreen
    };

    QAction *add_key(const QKeySequence &key, Where where);
    template <typename Handler> void on_key(const QKeySequence &key, Where where, Handler handler);
    void escape();

    QWidget *window_;
    PageView *page_browser_;
    TypedNumber *typed_number_;
    HeldKeyRepeats *held_keys_;
    QList<QAction *> full_screen_only_;
    QList<QAction *> window_only_;
};
