#include "number_box.h"

#include "site_addresses.h"

#include <QMouseEvent>
#include <QValidator>
#include <algorithm>

namespace {

constexpr int kFontPixels = 12; // the prompt fits the box whole
constexpr QColor kText{128, 128, 128};

class DigitsValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        if (input == NumberBox::prompt())
            return Intermediate;
        const bool digits_only = std::all_of(input.cbegin(), input.cend(),
                                             [](QChar c) { return c >= u'0' && c <= u'9'; });
        return digits_only ? Acceptable : Invalid;
    }
};

} // namespace

NumberBox::NumberBox(QWidget *parent) : QLineEdit(prompt(), parent)
{
    // What the program writes into the box, such as the prompt, is shown as
    // written; the validator holds only what a person types or pastes.
    setValidator(new DigitsValidator(this));
    // What is typed is a channel number, which a live page's address gives back.
    setMaxLength(int(SiteAddresses::kMostNumberDigits));
    QPalette colours = palette();
    colours.setColor(QPalette::Text, kText);
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    QFont small = font();
    small.setPixelSize(kFontPixels);
    setFont(small);
}

QString NumberBox::prompt()
{
    return QStringLiteral("请输入频道编号");
}

void NumberBox::show_prompt()
{
    setText(prompt());
}

QString NumberBox::number() const
{
    return hasAcceptableInput() && !text().isEmpty() ? text() : QString();
}

void NumberBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        clear();
    QLineEdit::mousePressEvent(event);
}
