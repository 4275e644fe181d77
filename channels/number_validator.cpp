/*
 * Accepts ASCII digits and, since all_of holds for no characters, the empty box; the prompt alone
 * is Intermediate.
 */
#include "number_validator.h"

#include "prompt.h"

#include <algorithm>

QValidator::State NumberValidator::validate(QString &input, int &) const
{
    if (input == number_prompt())
        return Intermediate;
    const bool digits_only =
        std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits_only ? Acceptable : Invalid;
}
