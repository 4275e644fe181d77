#include "stall_judge.h"

#include "retry_pause.h"

#include <utility>

void StallJudge::load_started(Time now)
{
    // What the page shown before read or sounded says nothing of the one to come.
    loaded_ = false;
    heard_ = false;
    silent_since_load_ = false;
    look_afresh(now);
}

void StallJudge::load_succeeded(Time now)
{
    loaded_ = true;
    look_afresh(now);
}

StallJudge::Turn StallJudge::load_failed()
{
    loaded_ = false;
    return stopped();
}

void StallJudge::sound_ended()
{
    silent_since_load_ = true;
}

StallJudge::Turn StallJudge::read(const PageMedia::Progress &progress, bool heard, Time now)
{
    if (progress.failed)
        return stopped();
    // Marks are compared within one document: an answer from the page that
    // was shown before may come after the next has begun.
    const bool same_document = std::exchange(last_page_, progress.page) == progress.page;
    const QString previous = std::exchange(last_mark_, progress.mark);
    const bool moved = same_document && !previous.isNull() && previous != progress.mark;
    if (!heard)
        sound_ended();
    heard_ = heard_ || (loaded_ && heard && silent_since_load_);
    if (moved || (!progress.in_reach && heard_))
        return plays(now);
    // Media that the viewer paused stand as well.
    if (progress.standing) {
        still_since_ = now;
        return {};
    }
    const Time allowed = progress.started ? schedule_.still_for : schedule_.start_within;
    if (now - still_since_ >= allowed)
        return stopped();
    return {};
}

void StallJudge::trying(Time now)
{
    try_due_ = false;
    look_afresh(now);
}

void StallJudge::look_afresh(Time now)
{
    last_mark_ = QString();
    still_since_ = now;
}

void StallJudge::reset_retries(Time now)
{
    retries_ = 0;
    try_due_ = false;
    reconnecting_ = false;
    still_since_ = now;
}

void StallJudge::forget_page(Time now)
{
    reset_retries(now);
    load_started(now);
}

StallJudge::Turn StallJudge::stopped()
{
    if (try_due_)
        return {};
    try_due_ = true;
    reconnecting_ = true;
    return {Turn::What::TryAgain, retry_pause(schedule_.retry_pauses, retries_++)};
}

StallJudge::Turn StallJudge::plays(Time now)
{
    still_since_ = now;
    if (!reconnecting_)
        return {};
    reset_retries(now);
    return {Turn::What::Back};
}
