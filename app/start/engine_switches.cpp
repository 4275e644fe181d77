/*
 * Splits the flags into words once, edits that list in place and joins it again: quotes are
 * dropped on reading and put back on writing. Lookup and insertion both stop at the first "--"
 * word, so that an added switch still counts as one.
 */
#include "engine_switches.h"

namespace {

constexpr QByteArrayView kEndOfSwitches = "--";

// The switch's name in a word, or nothing for a word that is not a switch.
QByteArrayView switch_name(QByteArrayView word)
{
    if (!word.startsWith('-'))
        return {};
    word = word.sliced(word.startsWith(kEndOfSwitches) ? 2 : 1);
    // Cut at the first '=' only: "--js-flags=--a=1" gives "js-flags".
    if (const qsizetype value_start = word.indexOf('='); value_start >= 0)
        word.truncate(value_start);
    return word;
}

} // namespace

EngineSwitches::EngineSwitches(QByteArrayView flags)
{
    QByteArray word;
    bool in_word = false;
    bool quoted = false;
    for (const char c : flags) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (c == ' ' && !quoted) {
            if (in_word)
                words_.append(word);
            word.clear();
            in_word = false;
        } else {
            word.append(c);
            in_word = true;
        }
    }
    if (!word.isEmpty())
        words_.append(word);
}

qsizetype EngineSwitches::last_switch(QByteArrayView name) const
{
    const qsizetype end = words_.indexOf(kEndOfSwitches);
    qsizetype found = -1;
    // The search runs on past a match, because the last of several equal switches is the one that
    // counts.
    for (qsizetype i = 0; i < (end < 0 ? words_.size() : end); ++i)
        if (switch_name(words_.at(i)) == name)
            found = i;
    return found;
}

bool EngineSwitches::has(QByteArrayView name) const
{
    return last_switch(name) >= 0;
}

void EngineSwitches::add_switch(QByteArrayView name, QByteArrayView value)
{
    const QByteArray word =
        kEndOfSwitches.toByteArray() % name.toByteArray() % '=' % value.toByteArray();
    const qsizetype end = words_.indexOf(kEndOfSwitches);
    words_.insert(end < 0 ? words_.size() : end, word);
}

void EngineSwitches::set_default(QByteArrayView name, QByteArrayView value)
{
    if (!has(name))
        add_switch(name, value);
}

void EngineSwitches::add_to_list(QByteArrayView name, QByteArrayView entry)
{
    const qsizetype at = last_switch(name);
    if (at < 0) {
        add_switch(name, entry);
        return;
    }
    // A reference, so the stored word itself changes: adding B turns "--x=A" into "--x=A,B", and a
    // bare "--x" into "--x=B". An entry already listed changes nothing.
    QByteArray &word = words_[at];
    if (!word.contains('='))
        word += '=';
    const QByteArray list = word.sliced(word.indexOf('=') + 1);
    if (list.split(',').contains(entry))
        return;
    word += (list.isEmpty() || list.endsWith(',') ? "" : ",") % entry.toByteArray();
}

QByteArray EngineSwitches::flags() const
{
    QByteArrayList quoted = words_;
    // The quotes go around the whole word, not just the value: --x=a b becomes "--x=a b", which
    // the constructor reads back as the same single word.
    for (QByteArray &word : quoted)
        if (word.contains(' ') || word.isEmpty())
            word = '"' % word % '"';
    return quoted.join(' ');
}
