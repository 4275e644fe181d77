/*
 * Counts shown lines against a fixed allowance until allow_anew; cleaned works on the text alone
 * and leaves the count as it is.
 */
#include "page_lines.h"

namespace {

constexpr qsizetype kLineCharacters = 300;

} // namespace

PageLines::PageLines(int allowed) : allowed_(allowed) {}

bool PageLines::take_one()
{
    if (!category().isInfoEnabled() || shown_ == allowed_)
        return false;
    ++shown_;
    return true;
}

void PageLines::allow_anew()
{
    shown_ = 0;
}

QString PageLines::cleaned(QString line)
{
    line.truncate(kLineCharacters);
    for (QChar &character : line) {
        switch (character.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            // One character replaces one, so the length stays: a newline becomes U+FFFD.
            character = QChar::ReplacementCharacter;
            break;
        default:
            break;
        }
    }
    return line;
}

const QLoggingCategory &PageLines::category()
{
    // The default level leaves info off, so take_one refuses until a logging rule enables it.
    static const QLoggingCategory category("zantivo.page.console", QtWarningMsg);
    return category;
}
