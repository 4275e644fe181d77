#pragma once

#include <QLoggingCategory>
#include <QString>

// What pages have the terminal show: what a page writes to its console, and
// Qt's own warnings that quote what a page named. A page may say anything, as
// fast as its script runs: escape sequences for the terminal, lines that look
// like the program's own. None of it shows unless asked for, with
// zantivo.page.console at info; then each line is cut short and cleaned of
// what a terminal would obey, and only so many show until they are allowed
// anew.
class PageLines
{
public:
    explicit PageLines(int allowed);

    // Whether one more line may show: pages' lines are asked for, and the
    // lines allowed are not all used. Counts the line as shown.
    bool take_one();
    // Allows as many lines as at first again.
    void allow_anew();

    // The line as the terminal may show it.
    static QString cleaned(QString line);
    static const QLoggingCategory &category();

private:
    int allowed_;
    int shown_ = 0;
};
