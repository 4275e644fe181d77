/*
 * Gives each key an action on the window, the page browser or both, and turns its trigger into a
 * signal or a call on the typed number. Two lists of actions, one for the window and one for the
 * full screen, are switched against each other whenever the page browser reports a change.
 */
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
    on_key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), Where::Anywhere,
           step(&ChannelKeys::next_channel));
    on_key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), Where::Anywhere,
           step(&ChannelKeys::previous_channel));
    on_key(QKeySequence(Qt::CTRL | Qt::Key_L), Where::Anywhere, step(&ChannelKeys::channel_before));
    on_key(Qt::Key_ChannelDown, Where::Anywhere, step(&ChannelKeys::next_channel));
    on_key(Qt::Key_ChannelUp, Where::Anywhere, step(&ChannelKeys::previous_channel));
    // Pausing changes no channel, so a half-typed number is kept.
    on_key(Qt::Key_Space, Where::Anywhere, [this] { Q_EMIT play_pause(); });

    on_key(Qt::Key_PageDown, Where::FullScreen, step(&ChannelKeys::next_channel));
    on_key(Qt::Key_PageUp, Where::FullScreen, step(&ChannelKeys::previous_channel));
    on_key(Qt::Key_Backspace, Where::FullScreen, step(&ChannelKeys::channel_before));
    for (int digit = 0; digit <= 9; ++digit) {
        // Qt numbers the digit keys in a row, so digit 7 gives Key_0 + 7, which is Key_7.
        const auto key = Qt::Key(Qt::Key_0 + digit);
        on_key(key, Where::FullScreen, [this, digit] { typed_number_->add_digit(digit); });
        // The same key now has two actions. Just one of them may be enabled at a time, or Qt could
        // find the shortcut ambiguous and trigger neither.
        on_key(key, Where::Window, [this, digit] { Q_EMIT number_begun(digit); });
    }
    on_key(Qt::Key_Return, Where::FullScreen, [this] { typed_number_->enter(); });
    on_key(Qt::Key_Enter, Where::FullScreen, [this] { typed_number_->enter(); });
    on_key(Qt::Key_Escape, Where::FullScreen, [this] { escape(); });
    connect(typed_number_, &TypedNumber::entered, this, &ChannelKeys::number_typed);

    connect(page_browser, &PageView::full_screen_changed, this, [this](bool full_screen) {
        // A number begun before the change does not carry over it.
        typed_number_->drop();
        for (QAction *action : std::as_const(full_screen_only_))
            action->setEnabled(full_screen);
        for (QAction *action : std::as_const(window_only_))
            action->setEnabled(!full_screen);
    });
}

QAction *ChannelKeys::add_key(const QKeySequence &key, Where where)
{
    auto *action = new QAction(this);
    action->setShortcut(key);
    // A key held down types its digit, or steps, once.
    held_keys_->act_once(action);
    switch (where) {
    case Where::Anywhere:
        // On the page browser too, for when a page fills the screen with it: a
        // window of its own then.
        window_->addAction(action);
        page_browser_->addAction(action);
        break;
    case Where::Window:
        window_->addAction(action);
        window_only_ << action;
        break;
    case Where::FullScreen:
        // Heard just while the page browser or a widget within it has the focus. It starts
        // disabled, as the view starts in the window, until full_screen_changed enables it.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setEnabled(false);
        page_browser_->addAction(action);
        full_screen_only_ << action;
        break;
    }
    return action;
}

// A template because each lambda passed in has a type of its own.
template <typename Handler>
void ChannelKeys::on_key(const QKeySequence &key, Where where, Handler handler)
{
    connect(add_key(key, where), &QAction::triggered, this, handler);
}

void ChannelKeys::escape()
{
    // With 12 half typed, the first Esc drops it and a second one leaves the full screen.
    if (typed_number_->pending())
        typed_number_->drop();
    else
        page_browser_->leave_full_screen();
}
