/*
 * Rations the console lines of pages and cleans their text. A caller spends the quota through
 * take_one, and allow_anew refills it.
 */
#include "page_line_quota.h"

namespace {

constexpr qsizetype kLineCharacters = 300;

} // namespace

PageLineQuota::PageLineQuota(int allowed) : allowed_(allowed) {}

bool PageLineQuota::take_one()
{
    // While info is off nothing is counted; with 2 allowed, the third call finds shown_ at 2 and
    // is refused.
    if (!category().isInfoEnabled() || shown_ == allowed_)
        return false;
    ++shown_;
    return true;
}

void PageLineQuota::allow_anew()
{
    shown_ = 0;
}

QString PageLineQuota::cleaned(QString line)
{
    line.truncate(kLineCharacters);
    for (QChar &character : line) {
        switch (character.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            character = QChar::ReplacementCharacter;
            break;
        default:
            break;
        }
    }
    return line;
}

const QLoggingCategory &PageLineQuota::category()
{
    static const QLoggingCategory category("zantivo.page.console", QtWarningMsg);
    return category;
}
