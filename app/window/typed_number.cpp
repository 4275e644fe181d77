/*
 * Collects digits into a string until a pause or a direct call hands them on. Each accepted digit
 * restarts the single-shot timer, so digits at 0 and 1000 ms are entered at 2500 ms.
 */
#include "typed_number.h"

#include <chrono>

namespace {

// Channel numbers have at most three digits; a fourth is a slip.
constexpr qsizetype kMostDigits = 4;
constexpr std::chrono::milliseconds kPauseThatEnters{1500};
constexpr QPoint kMargin{32, 24};

} // namespace

TypedNumber::TypedNumber(QWidget *page_browser)
    : OverlayLabel(page_browser, "typed_number",
                   QStringLiteral("QLabel { color: #ffd54a; background: rgba(0, 0, 0, 160); "
                                  "font-size: 96px; font-weight: bold; padding: 8px 24px; }"))
{
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseThatEnters);
    connect(&pause_, &QTimer::timeout, this, &TypedNumber::enter);
}

void TypedNumber::add_digit(int digit)
{
    if (digits_.size() == kMostDigits)
        return;
    // Expects a value from 0 to 9: 7 becomes the character '7'.
    digits_ += QChar(u'0' + digit);
    show_text(digits_, Qt::AlignTop | Qt::AlignRight, kMargin);
    pause_.start();
}

void TypedNumber::enter()
{
    if (!pending())
        return;
    // Taken out before drop() clears it, and emitted last, so that a slot already finds nothing
    // pending.
    const QString number = std::exchange(digits_, QString());
    drop();
    Q_EMIT entered(number);
}

void TypedNumber::drop()
{
    digits_.clear();
    pause_.stop();
    hide();
}
