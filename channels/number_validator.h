#pragma once

#include <QValidator>

// What the number box lets a person type or paste: ASCII digits only. The
// prompt counts as a start that is not yet a number, so no edit can grow it
// into other text; typing over it (while it is selected) or clearing it first
// gives room for the digits.
class NumberValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};
