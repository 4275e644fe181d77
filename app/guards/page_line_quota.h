#pragma once

#include <QLoggingCategory>
#include <QString>

// How many of the lines that pages have the terminal show (what a page writes
// to its console, Qt's warnings that quote what a page named) may still show.
// A page may write anything, as fast as its script runs: none of it shows
// unless zantivo.page.console is at info, and then only so many lines until
// they are allowed anew, each cut short and cleaned of what a terminal obeys.
class PageLineQuota
{
public:
    explicit PageLineQuota(int allowed);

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
