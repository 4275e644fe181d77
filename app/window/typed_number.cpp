#include "typed_number.h"

#include <chrono>

namespace {

// Channel numbers have at most three digits; a fourth is a slip.
constexpr qsizetype kMostDigits = 4;
constexpr std::chrono::milliseconds kPauseThatEnters{1500};
constexpr QPoint kMargin{32, 24};

} // namespace

TypedNumber::TypedNumber(QWidget *page_browser) : QLabel(page_browser)
{
    setObjectName(QStringLiteral("typed_number"));
    setStyleSheet(QStringLiteral("QLabel { color: #ffd54a; background: rgba(0, 0, 0, 160); "
                                 "font-size: 96px; font-weight: bold; padding: 8px 24px; }"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseThatEnters);
    connect(&pause_, &QTimer::timeout, this, &TypedNumber::enter);
}

void TypedNumber::add_digit(int digit)
{
    if (digits_.size() == kMostDigits)
        return;
    digits_ += QChar(u'0' + digit);
    setText(digits_);
    adjustSize();
    // The top right corner of the picture, above the page.
    move(parentWidget()->width() - width() - kMargin.x(), kMargin.y());
    raise();
    show();
    pause_.start();
}

void TypedNumber::enter()
{
    if (!pending())
        return;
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
