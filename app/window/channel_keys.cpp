#include "channel_keys.h"

#include "held_key_repeats.h"
#include "page_view.h"
#include "typed_number.h"

#include <QAction>

ChannelKeys::ChannelKeys(QWidget *window, PageView *page_browser, QObject *parent)
    : QObject(parent), window_(window), page_browser_(page_browser),
      typed_number_(new TypedNumber(page_browser)), held_keys_(new HeldKeyRepeats(this))
{
    // A channel changed by a key leaves no half-typed number to add to.
    const auto step = [this](void (ChannelKeys::*change)()) {
        return [this, change] {
            typed_number_->drop();
            Q_EMIT(this->*change)();
        };
    };
    on_key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), true, step(&ChannelKeys::next_channel));
    on_key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), true, step(&ChannelKeys::previous_channel));
    on_key(QKeySequence(Qt::CTRL | Qt::Key_L), true, step(&ChannelKeys::channel_before));
    on_key(Qt::Key_ChannelDown, true, step(&ChannelKeys::next_channel));
    on_key(Qt::Key_ChannelUp, true, step(&ChannelKeys::previous_channel));

    on_key(Qt::Key_PageDown, false, step(&ChannelKeys::next_channel));
    on_key(Qt::Key_PageUp, false, step(&ChannelKeys::previous_channel));
    on_key(Qt::Key_Backspace, false, step(&ChannelKeys::channel_before));
    for (int digit = 0; digit <= 9; ++digit) {
        const auto key = Qt::Key(Qt::Key_0 + digit);
        on_key(key, false, [this, digit] { typed_number_->add_digit(digit); });
        connect(add_window_only_key(key), &QAction::triggered, this,
                [this, digit] { Q_EMIT number_begun(digit); });
    }
    on_key(Qt::Key_Space, true, [this] { Q_EMIT play_pause(); });
    on_key(Qt::Key_Return, false, [this] { typed_number_->enter(); });
    on_key(Qt::Key_Enter, false, [this] { typed_number_->enter(); });
    on_key(Qt::Key_Escape, false, [this] { escape(); });
    connect(typed_number_, &TypedNumber::entered, this, &ChannelKeys::number_typed);

    connect(page_browser, &PageView::full_screen_changed, this, [this](bool full_screen) {
        typed_number_->drop();
        for (QAction *action : std::as_const(full_screen_only_))
            action->setEnabled(full_screen);
        for (QAction *action : std::as_const(window_only_))
            action->setEnabled(!full_screen);
    });
}

// Keys for the window are on the page browser too, for when a page fills the
// screen with it: a window of its own then.
QAction *ChannelKeys::add_key(const QKeySequence &key, bool in_the_window)
{
    auto *action = new QAction(this);
    action->setShortcut(key);
    // A key held down types its digit, or steps, once.
    held_keys_->act_once(action);
    if (in_the_window) {
        window_->addAction(action);
    } else {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setEnabled(false);
        full_screen_only_ << action;
    }
    page_browser_->addAction(action);
    return action;
}

// Keys that a text field, of the window's or a page's, takes first.
QAction *ChannelKeys::add_window_only_key(const QKeySequence &key)
{
    auto *action = new QAction(this);
    action->setShortcut(key);
    held_keys_->act_once(action);
    window_->addAction(action);
    window_only_ << action;
    return action;
}

template <typename Handler>
void ChannelKeys::on_key(const QKeySequence &key, bool in_the_window, Handler handler)
{
    connect(add_key(key, in_the_window), &QAction::triggered, this, handler);
}

void ChannelKeys::escape()
{
    if (typed_number_->pending())
        typed_number_->drop();
    else
        page_browser_->leave_full_screen();
}
