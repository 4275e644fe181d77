#pragma once

#include <QDeadlineTimer>
#include <QFrame>
#include <QTimer>
#include <chrono>

class QLabel;

// Zantivo's own screen in place of a page that does not come, a still picture
// or the engine's error page: what it is about (a channel, a page), what
// happened, when it is tried again and that F5 tries at once. It covers what
// the viewer sees of the page: the part of it that the other controls leave in
// the window, the whole screen while the page fills it.
//
// In the window it lies over the page browser beside it, not in it: the
// desktop's accessibility tools learn of a web view's children only from its
// page, and would never hear of the screen. While the page fills the screen it
// lies in the page browser, the window of its own, and is heard as it shows.
class PageScreen : public QFrame
{
    Q_OBJECT

public:
    // The page is tried again in this long (none: now); the screen shows until
    // hidden.
    void next_try_in(std::chrono::milliseconds wait);

protected:
    // Over the page browser, of which `seen_in_the_window` shows in the window,
    // saying `what_happened`.
    PageScreen(QWidget *page_browser, QSize seen_in_the_window, const QString &what_happened);

    // The channel or the page that the screen is about; none if empty.
    void set_subject(const QString &subject);
    // Nothing is tried again any longer.
    void go();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void show_when();
    void follow_the_page_browser();
    void cover_the_page();

    QWidget *page_browser_;
    QSize seen_in_the_window_;
    QLabel *subject_ = nullptr;
    QLabel *when_ = nullptr;
    QDeadlineTimer next_try_;
    QTimer counting_down_;
};
