#pragma once

#include "page_media.h"

#include <array>
#include <chrono>

// Tells from the loads of a channel's page and the readings of its player
// whether the channel plays or has stopped, and how long to wait before each
// try to load it again. Whoever calls gives the time, as the time since any one
// moment.
//
// A page is given the start time from each load: a page's script may make its
// player only after the load, so a page with no player in reach yet has not
// started, and one whose player never comes has stopped once the start time is
// over. The channel plays only once its player is seen moving on, or, for media
// out of the watching script's reach (another site's frame, a closed shadow
// root, the Web Audio API), once the engine hears the page: those cannot be
// told to stand, so from then on until its next load the page counts as
// playing. While the channel is being connected again, only that ends the
// retries and sets their pauses back.
class StallJudge
{
public:
    using Time = std::chrono::milliseconds;

    struct Schedule
    {
        Time look_every = std::chrono::seconds(1);
        // A live stream's player holds a few seconds of it; once those are
        // shown and no more come, this long without a new frame is a stop.
        Time still_for = std::chrono::seconds(6);
        // A page's player may take this long to start (a slow stream, an
        // advert first, a player the page's script makes later).
        Time start_within = std::chrono::seconds(20);
        // The pauses before each retry in turn; the last one repeats.
        std::array<Time, 4> retry_pauses{std::chrono::seconds(3), std::chrono::seconds(10),
                                         std::chrono::seconds(30), std::chrono::minutes(1)};
    };

    // What the watch is to do after an event.
    struct Turn
    {
        enum class What
        {
            Nothing,
            TryAgain, // the channel has stopped: load it again after `pause`
            Back,     // the channel plays again: the retries end
        };
        What what = What::Nothing;
        Time pause{};
    };

    void set_schedule(const Schedule &schedule) { schedule_ = schedule; }
    const Schedule &schedule() const { return schedule_; }

    void load_started(Time now);
    void load_succeeded(Time now);
    Turn load_failed();
    // A reading of the page's media; `heard` tells whether the engine hears the
    // page sound. The engine goes on hearing a page for a while after its sound
    // has ended, across loads: a page counts as heard only once the engine has
    // been silent since its load began.
    Turn read(const PageMedia::Progress &progress, bool heard, Time now);
    // The engine no longer hears the page.
    void sound_ended();
    // The page is loaded again now, the retry's own or one the viewer asked for.
    void trying(Time now);
    // Whatever was read says nothing of what comes (a new channel, the
    // viewer's play after a pause).
    void look_afresh(Time now);
    // Ends the retries and sets their pauses back to the first.
    void reset_retries(Time now);
    // The watch ends: nothing read of the page shown is kept.
    void forget_page(Time now);

private:
    Turn stopped();
    Turn plays(Time now);

    Schedule schedule_;
    qsizetype retries_ = 0;
    bool try_due_ = false;
    bool reconnecting_ = false;
    Time still_since_{};
    QString last_page_; // the document that answered the last reading
    QString last_mark_; // none until the page shown has been read once
    bool loaded_ = false;
    bool silent_since_load_ = false;
    bool heard_ = false; // the engine has heard the page since its load
};
