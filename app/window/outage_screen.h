#pragma once

#include <QDeadlineTimer>
#include <QFrame>
#include <QTimer>
#include <chrono>

class QLabel;

// Zantivo's own screen over a live channel that has stopped, in place of a
// still picture or the engine's error page: the channel, that it is being
// connected again, and when the next try comes. It covers what the viewer sees
// of the page: the part of it that the other controls leave in the window, the
// whole screen while the page fills it.
class OutageScreen : public QFrame
{
    Q_OBJECT

public:
    // Over the page browser, of which `seen_in_the_window` shows in the window.
    OutageScreen(QWidget *page_browser, QSize seen_in_the_window);

    // The page shown plays this channel now; with an empty number, none.
    void channel_shown(const QString &number, const QString &title);
    // The channel has stopped: it is tried again in this long.
    void next_try_in(std::chrono::milliseconds wait);
    // The channel plays again, or the viewer went elsewhere.
    void channel_back();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void show_when();
    void cover_the_page();

    QSize seen_in_the_window_;
    QLabel *channel_ = nullptr;
    QLabel *when_ = nullptr;
    QDeadlineTimer next_try_;
    QTimer counting_down_;
};
