#!/usr/bin/python3
"""Writes the benchmark's tables, and the soak's plot, from the logs of a run.

Usage: bench/report.py LOGS [--out DIR]
       bench/report.py LOGS --cell LABEL MEASURE DIGITS

LOGS is the folder of a run's logs: samples.tsv holds its "label run measure
value" lines, facts.tsv its "name value" lines (the mode, its counts, the
machine and what else the tables name). The first form writes the mode's
Markdown into DIR (by default bench/) and prints it; the second prints the
median (range) of one measure.
"""

import argparse
import math
import re
import subprocess
import sys
from collections import defaultdict
from dataclasses import dataclass
from fractions import Fraction
from pathlib import Path

NONE = "–"


@dataclass(frozen=True)
class Measure:
    """A row or column of a table: the measure recorded in samples.tsv, its
    heading (which may name facts of the run, as {selections}), its unit, and
    the decimals of its median and range."""

    name: str
    heading: str
    unit: str = ""
    digits: int = 1

    def title(self, facts):
        text = self.heading.format(**facts)
        return f"{text} ({self.unit})" if self.unit else text

    def cell(self, samples, label):
        return cell(samples, label, self.name, self.digits)

    def ratio(self, samples, label, other):
        return ratio_cell(samples, label, other, self.name)


class Percentile90(Measure):
    """The 90th percentile of a measure's samples instead of their median and
    range; its ratios compare each run's 90th percentile."""

    def cell(self, samples, label):
        values = samples.values(label, self.name)
        return fixed(percentile_90_text(values), self.digits) if values else NONE

    def ratio(self, samples, label, other):
        return ratio_cell(samples, label, other, self.name, percentile_90)


class Frames(Measure):
    """Frames dropped of frames decoded, summed over every channel watched; its
    name is how the names of the measures "decoded" and "dropped" end."""

    def cell(self, samples, label):
        return frames_cell(samples, label, self.name)

    def ratio(self, samples, label, other):
        return NONE


# A, B and C side by side, with their ratios.
MAIN_MEASURES = (
    Measure("request", "start → home page requested", "ms"),
    Measure("loaded", "start → home page loaded", "ms"),
    Measure("mapped", "start → window mapped", "ms"),
    Measure("pss_home", "PSS once the home page loaded", "MiB"),
    Measure("anon_home", "its anonymous part", "MiB"),
    Measure("selection", "selection → live page loaded", "ms"),
    Measure("selection_request", "selection → live page requested", "ms"),
    Measure("pss_selected", "PSS after {selections} selections", "MiB"),
    Measure("growth", "PSS growth over {selections} selections", "MiB"),
    Measure("anon_growth", "its anonymous part", "MiB"),
)

# One column each, a row for each variant.
VARIANT_MEASURES = (
    Measure("loaded", "start → home loaded", "ms"),
    Measure("mapped", "start → mapped", "ms"),
    Measure("pss_home", "PSS at home", "MiB"),
    Measure("anon_home", "anonymous at home", "MiB"),
    Measure("selection_request", "selection → requested", "ms"),
    Measure("selection", "selection → loaded", "ms"),
    Measure("growth", "growth", "MiB"),
    Measure("anon_growth", "anonymous growth", "MiB"),
)

# A, B and C side by side, with their ratios.
LIVE_MEASURES = (
    Measure("zap", "zap: leaving a channel → next channel's first frame", "ms", 0),
    Measure("zap_zapping", "zap over {zap_changes} changes, each half a second after the first"
            " frame: median", "ms", 0),
    Percentile90("zap_zapping", "its 90th percentile", "ms", 0),
    Measure("cpu", "cores used while watching, whole process tree", digits=2),
    Measure("pss_watching", "PSS while watching", "MiB", 0),
    Measure("pss_zapped", "PSS after {zaps} channel changes", "MiB", 0),
    Measure("zap_growth", "PSS growth over {zaps} channel changes", "MiB", 1),
    Frames("", "frames dropped of frames decoded"),
)

# The same, for the 1080p stream in the window.
LIVE_VIEWING_MEASURES = (
    Measure("zap:window-1080p", "1080p in the window: zap", "ms", 0),
    Measure("cpu:window-1080p", "1080p in the window: cores used while watching", digits=2),
    Measure("pss_watching:window-1080p", "1080p in the window: PSS while watching", "MiB", 0),
    Frames(":window-1080p", "1080p in the window: frames dropped of frames decoded"),
)

# Each stream full screen, in Zantivo, in Zantivo kept to the engine's own
# scaling, and in Chromium.
FULL_SCREEN_LABELS = ("A", "A:today", "C")
FULL_SCREEN_SETTINGS = (("full-720p", "720p"), ("full-1080p", "1080p"))
FULL_SCREEN_MEASURES = (
    Measure("cpu_shown", "cores used while watching, process tree and display server", digits=2),
    Measure("cpu", "of them the process tree", digits=2),
    Frames("", "frames dropped of frames decoded"),
    Measure("repeated", "repeated lines in the noise squares of the screenshot", "%", 0),
    Measure("pss_watching", "PSS while watching", "MiB", 0),
)
# The full-screen targets: the cores of the 720p stream at most this share of
# Chromium's, and those of the 1080p stream no more than the engine's own way.
FULL_SCREEN_720P_TARGET = 0.7

# The steps of a zap in the engine's trace, and the work done in it.
TRACE_MEASURES = (
    Measure("trace_zap", "zap: leaving a channel → next channel's first frame", "ms", 0),
    Measure("trace_page", "1. leaving → new page asked for", "ms", 0),
    Measure("trace_playlist", "2. page → playlist asked for", "ms", 0),
    Measure("trace_segment", "3. playlist → first segment asked for", "ms", 0),
    Measure("trace_segment_in", "4. first segment asked for → in", "ms", 0),
    Measure("trace_appended", "5. segment in → first media appended", "ms", 0),
    Measure("trace_frame", "6. appended → first frame", "ms", 0),
    Measure("trace_script_worlds", "work: the page's script worlds made", "ms"),
    Measure("trace_program_scripts", "work: the program's own page scripts run", "ms"),
    Measure("trace_page_scripts", "work: the page's scripts run", "ms"),
    Measure("trace_worker_scripts", "work: the player's worker script run", "ms"),
    Measure("trace_worker_compile", "of it compiled", "ms"),
)

# The minutes of the soak's table of PSS, as far as the soak went.
SOAK_MINUTES = (1, 2, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60)
PROCESS_KINDS = ("browser", "renderer", "utility", "zygote")
TREND_SAMPLES = 20

ABC_HEADER = (
    "| measure | A Zantivo | B bare viewer | C Chromium | A/B | A/C |",
    "|---|---|---|---|---|---|",
)


class Samples:
    """The lines of samples.tsv, in the order they were recorded."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as lines:
            self.rows = [line.rstrip("\n").split("\t") for line in lines if line.strip()]

    def by_run(self, label, measure):
        """The (run, value) pairs of the label's measure, in the order recorded."""
        return [(run, value) for who, run, name, value in self.rows
                if (who, name) == (label, measure)]

    def values(self, label, measure):
        return [value for _, value in self.by_run(label, measure)]

    def labels(self):
        """Every label, in the order of its first sample."""
        return list(dict.fromkeys(row[0] for row in self.rows))


def read_facts(path):
    """The facts of the run: each name's last value, and under "soakers" every
    "soaker" line's."""
    facts = {"soakers": []}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            name, _, value = line.rstrip("\n").partition("\t")
            if name == "soaker":
                facts["soakers"].append(value.split())
            else:
                facts[name] = value
    return facts


def computed(number):
    """A computed figure as text: whole numbers in full, others to six
    significant digits."""
    if number == int(number) and abs(number) < 2**31:
        return str(int(number))
    return f"{number:.6g}"


def fixed(text, digits):
    """The figure in text with the given decimals, rounded as printf(3) rounds
    the long double that strtold(3) reads from it (a 64-bit significand on
    x86-64), half to even: a figure such as 8.65, which lies between two
    doubles, comes out as the shell's printf writes it, not as a float would."""
    exact = abs(Fraction(text))
    if exact:
        shift = exact.numerator.bit_length() - exact.denominator.bit_length() - 64
        while exact / Fraction(2) ** shift >= 2**64:
            shift += 1
        while exact / Fraction(2) ** shift < 2**63:
            shift -= 1
        exact = round(exact / Fraction(2) ** shift) * Fraction(2) ** shift
    whole, part = divmod(round(exact * 10**digits), 10**digits)
    sign = "-" if text.lstrip().startswith("-") else ""
    return f"{sign}{whole}.{part:0{digits}d}" if digits else f"{sign}{whole}"


def median(values):
    """The median of figures, given as text or as numbers."""
    ordered = sorted(map(float, values))
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def median_text(values):
    """The median of figures given as text, as text: one of them, or the mean
    of the middle two as a computed figure."""
    ordered = sorted(values, key=float)
    if len(ordered) % 2:
        return ordered[len(ordered) // 2]
    return computed(median(values))


def percentile_90_text(values):
    """The 90th percentile of figures given as text, by nearest rank: the
    smallest of them that is not below nine tenths of them."""
    ordered = sorted(values, key=float)
    return ordered[math.ceil(len(ordered) * 9 / 10) - 1]


def percentile_90(values):
    return float(percentile_90_text(values))


def cell(samples, label, measure, digits):
    """"median (smallest–largest)" of the measure's samples, or "–"."""
    values = sorted(samples.values(label, measure), key=float)
    if not values:
        return NONE
    low, middle, high = (fixed(value, digits)
                         for value in (values[0], median_text(values), values[-1]))
    return f"{middle} ({low}–{high})"


def ratio_cell(samples, label, other, measure, statistic=median):
    """"median (smallest–largest)" of the ratios of label to other, run by run;
    a run with many samples of the measure counts with their median, or with
    the statistic given."""
    runs = defaultdict(lambda: defaultdict(list))
    for who in (label, other):
        for run, value in samples.by_run(who, measure):
            runs[run][who].append(value)
    # Each ratio is taken to six significant digits before their median.
    ratios = sorted(
        float(computed(statistic(values[label]) / statistic(values[other])))
        for values in runs.values()
        if values[label] and values[other] and statistic(values[other]) != 0
    )
    if not ratios:
        return NONE
    return f"{median(ratios):.2f} ({ratios[0]:.2f}–{ratios[-1]:.2f})"


def abc_rows(samples, facts, measures):
    for measure in measures:
        cells = [measure.cell(samples, kind) for kind in "ABC"]
        ratios = [measure.ratio(samples, "A", other) for other in "BC"]
        yield "| " + " | ".join([measure.title(facts), *cells, *ratios]) + " |"


def frames_cell(samples, label, suffix=""):
    """"dropped of decoded" frames, summed over every channel watched, of the
    measures "decoded" and "dropped" whose names end in suffix."""
    decoded = sum(int(value) for value in samples.values(label, "decoded" + suffix))
    dropped = sum(int(value) for value in samples.values(label, "dropped" + suffix))
    return f"{dropped} of {decoded}"


RESULTS_TEXT = """# Benchmark results

Machine: {machine}.

{runs} counted runs of each after a warm-up, in turn A B C; median (range).
A: Zantivo; B: bare one-view Qt WebEngine window; C: Chromium --app.
Selections: the first {timed_selections} of {selections} in each run, all runs pooled;
their ratios compare each run's median. Times from process start in ms, PSS in MiB.
"""


def results(samples, facts, logs):
    yield from RESULTS_TEXT.format(**facts).split("\n")
    yield from ABC_HEADER
    yield from abc_rows(samples, facts, MAIN_MEASURES)
    yield (
        f"| filling the tree with its {facts['tree_rows']} rows (ms)"
        f" | {tree_fill(facts['tree_fill'])} | – | – | – | – |"
    )


def tree_fill(line):
    """The cell of tree_fill_bench's line "rows=N runs=N median_ms=X min_ms=X max_ms=X"."""
    times = dict(word.split("=") for word in line.split())
    low, middle, high = (float(times[name]) for name in ("min_ms", "median_ms", "max_ms"))
    return f"{middle:.3f} ({low:.3f}–{high:.3f})"


VARIANTS_TEXT = """# Engine settings compared

Machine: {machine}.

{runs} counted runs of each after a warm-up; median (range). Selections: the first
{timed_selections}, pooled; growth: PSS after {selections} selections less PSS at home.
"""


def variants(samples, facts, logs):
    yield from VARIANTS_TEXT.format(**facts).split("\n")
    yield "| variant | " + " | ".join(measure.title(facts) for measure in VARIANT_MEASURES) + " |"
    yield "|---|" + "---|" * len(VARIANT_MEASURES)
    for label in samples.labels():
        cells = [cell(samples, label, measure.name, measure.digits) for measure in VARIANT_MEASURES]
        yield "| " + " | ".join([label, *cells]) + " |"


LIVE_TEXT = """# Watching live TV

Machine: {machine}.

The demo portal's live HLS stream (H.264 1280 × 720 at 25 frames a second, AAC)
played by hls.js, over loopback. A: Zantivo; B: bare one-view Qt WebEngine window;
C: Chromium --app. Each program starts on channel 1's live page, which goes on
to the next channel {watched_seconds} s after its first frame, {watched_changes} times;
Then, for the memory, the same half a second after the first frame: growth is
from the 10th change to the {last_change}th.
Median (range) over the channels. The zap over the changes half a second apart is
also given at its 90th percentile: nine changes in ten take no longer.
"""

LIVE_VIEWING_TEXT = """
The same walk of {watched_changes} changes with the 1080p stream (H.264 high profile,
1920 × 1080 at 25 frames a second, 5 Mbit/s) in the window.
"""

FULL_SCREEN_HEADING = "## Full screen"

FULL_SCREEN_TEXT = """## Full screen

Machine: {machine}. Load average (1, 5, 15 min) before the run {load}, after it {load_after}.

Each stream full screen on the {screen_size} display, a walk of {watched_changes} changes
each: on each channel the script double-clicks the picture, whose page then asks to fill
the screen, and waits until the page says it does and a window of the program covers the
display; the cores are read from 1 s after that, for 10 s, of the program's process tree
and of the X server, which puts what the program draws on the screen; then a screenshot.
A: Zantivo, which draws a video that the screen shows larger at the video's size and
scales it once; A today: Zantivo with `ZANTIVO_FULL_SCREEN_SCALING=off`, the engine
drawing at the screen's size; C: Chromium --app. Median (range) over the channels.
"""

FULL_SCREEN_HEADER = (
    "| measure | A Zantivo | A today | C Chromium | A/C | A today/C | A/A today |",
    "|---|---|---|---|---|---|---|",
)


def variant_row(heading, cells):
    """A row of one variant of A: its cells in A's column, none in the others."""
    return f"| {heading} | {', '.join(cells)} | – | – | – | – |"


def live(samples, facts, logs):
    facts = {**facts, "last_change": int(facts["zaps"]) + 10, "zap_changes": int(facts["zaps"]) + 10}
    yield from LIVE_TEXT.format(**facts).split("\n")
    yield from ABC_HEADER
    yield from abc_rows(samples, facts, LIVE_MEASURES)
    yield variant_row("A drawing through OpenGL: zap (ms), cores, frames dropped", (
        cell(samples, "A:opengl", "zap", 0), cell(samples, "A:opengl", "cpu", 2),
        frames_cell(samples, "A:opengl")))
    yield variant_row(
        "A with the allocator's arenas unbound: zap (ms), cores, PSS while watching, PSS "
        f"growth over {facts['zaps']} channel changes (MiB)",
        (cell(samples, "A:unbound-arenas", measure, digits) for measure, digits in (
            ("zap", 0), ("cpu", 2), ("pss_watching", 0), ("zap_growth", 1))))
    yield from LIVE_VIEWING_TEXT.format(**facts).split("\n")
    yield from ABC_HEADER
    yield from abc_rows(samples, facts, LIVE_VIEWING_MEASURES)
    yield ""


def live_report(samples, facts, logs, out):
    """The whole of live.md, or after a run of the full-screen rows alone the
    part before them as the last whole run left it."""
    if facts.get("full_screen_only"):
        kept = (out / "live.md").read_text(encoding="utf-8").split(FULL_SCREEN_HEADING)[0]
        yield from kept.rstrip("\n").split("\n")
        yield ""
    else:
        yield from live(samples, facts, logs)
    yield from full_screen(samples, facts)


def scaling_cell(samples, label, suffix):
    """"N frames, X ms each, Y over the time" that A took to scale them."""
    frames = [int(value) for value in samples.values(label, "scaled" + suffix)]
    each = [float(value) for value in samples.values(label, "scale_ms" + suffix)]
    slow = sum(int(value) for value in samples.values(label, "slow_scaled" + suffix))
    if not frames or sum(frames) == 0:
        return "none scaled"
    mean = sum(n * ms for n, ms in zip(frames, each)) / sum(frames)
    return f"{sum(frames)} frames, {mean:.2f} ms each, {slow} over 6 ms"


def full_screen(samples, facts):
    yield from FULL_SCREEN_TEXT.format(**facts).split("\n")
    yield from FULL_SCREEN_HEADER
    pairs = (("A", "C"), ("A:today", "C"), ("A", "A:today"))
    for setting, name in FULL_SCREEN_SETTINGS:
        suffix = ":" + setting
        for measure in FULL_SCREEN_MEASURES:
            named = type(measure)(measure.name + suffix, f"{name}: {measure.heading}",
                                  measure.unit, measure.digits)
            cells = [named.cell(samples, label) for label in FULL_SCREEN_LABELS]
            ratios = [named.ratio(samples, label, other) for label, other in pairs]
            yield "| " + " | ".join([named.title(facts), *cells, *ratios]) + " |"
        yield (f"| {name}: time Zantivo's window took to scale the frames | "
               f"{scaling_cell(samples, 'A', suffix)} | – | – | – | – | – |")
    yield ""
    yield from full_screen_targets(samples)


def full_screen_targets(samples):
    """Each target, and by how much it is met or missed."""
    def cores(label, setting):
        values = samples.values(label, "cpu_shown:" + setting)
        return median([float(value) for value in values]) if values else None

    def verdict(value, bound):
        return (f"met by {bound - value:.2f}" if value <= bound
                else f"missed by {value - bound:.2f}")

    a720, c720 = cores("A", "full-720p"), cores("C", "full-720p")
    a1080, today1080, c1080 = (cores(label, "full-1080p") for label in ("A", "A:today", "C"))
    yield "Targets:"
    yield ""
    if a720 and c720:
        share = a720 / c720
        yield (f"- 720p: at most {FULL_SCREEN_720P_TARGET} × Chromium's cores: "
               f"{share:.2f} ×, {verdict(share, FULL_SCREEN_720P_TARGET)}.")
    if a1080 and today1080 and c1080:
        share, today = a1080 / c1080, today1080 / c1080
        yield (f"- 1080p: no worse than today's way: {share:.2f} × Chromium's cores against "
               f"{today:.2f} × today, {verdict(share, today)}.")
    for setting, name in FULL_SCREEN_SETTINGS:
        dropped = sum(int(value) for value in samples.values("A", "dropped:" + setting))
        decoded = sum(int(value) for value in samples.values("A", "decoded:" + setting))
        repeated = [cell(samples, label, "repeated:" + setting, 0)
                    for label in FULL_SCREEN_LABELS]
        yield (f"- {name}: 0 frames dropped: {dropped} of {decoded}; smoothness equal to "
               f"today's: repeated lines {repeated[0]} % against {repeated[1]} % today "
               f"({repeated[2]} % in Chromium).")


TRACE_TEXT = """# Where a zap goes

Machine: {machine}.

A: Zantivo; B: bare one-view Qt WebEngine window; C: Chromium --app. Each zaps
through the demo portal's live pages as `bench/run.sh --live` does, each page going on
half a second after its first frame, and from the tenth change on is traced by its own
engine for {trace_seconds} s (its DevTools server's `Tracing` domain). Each zap of the
trace is split into six steps, read from the renderer's resource requests: the old
page's leaving beacon, the new page, the player's first playlist and first segment,
the first media appended to the player's buffers, and the page's first-frame beacon.
The work rows sum what the renderer's main thread and the player's worker did inside
the zap. Median (range) over the zaps; tracing slows each program down, so only the
split is to be read here, the zap itself in `live.md`.
"""


def zap_trace(samples, facts, logs):
    yield from TRACE_TEXT.format(**facts).split("\n")
    yield from ABC_HEADER
    yield from abc_rows(samples, facts, TRACE_MEASURES)


def at_minute(samples, label, measure, minute):
    """The measure's value at the minute, in whole MiB, or "–"."""
    values = [value for run, value in samples.by_run(label, measure) if run == str(minute)]
    return f"{float(values[-1]):.0f}" if values else NONE


def trend(samples, label, measure):
    """"slope MiB/min (rise MiB)" of the least-squares line through the last
    samples of the measure."""
    points = [(float(run), float(value)) for run, value in samples.by_run(label, measure)]
    points = points[-TREND_SAMPLES:]
    count = len(points)
    sum_x = sum_y = sum_xx = sum_xy = 0.0
    for x, y in points:
        sum_x += x
        sum_y += y
        sum_xx += x * x
        sum_xy += x * y
    divisor = count * sum_xx - sum_x * sum_x
    slope = (count * sum_xy - sum_x * sum_y) / divisor if divisor else 0
    rise = slope * (points[-1][0] - points[0][0]) if points else 0
    return f"{slope:.2f} MiB/min ({rise:.1f} MiB)"


def not_below(samples, label, other):
    """At how many minutes label's PSS is not below other's, and by how much
    it is above at most: "none" or "N, by up to M MiB"."""
    mine = dict(samples.by_run(label, "pss"))
    theirs = dict(samples.by_run(other, "pss"))
    count, most = 0, 0.0
    for minute, value in mine.items():
        if minute in theirs and float(value) >= float(theirs[minute]):
            count += 1
            most = max(most, float(value) - float(theirs[minute]))
    return f"{count}, by up to {most:.0f} MiB" if count else "none"


@dataclass
class Playback:
    """What the pages of a range of channels reported to the portal."""

    decoded: int = 0
    dropped: int = 0
    stalls: int = 0
    changes: int = -1
    held: str = NONE
    errors: str = "none"


LIVE_PAGE = re.compile(r"live/([0-9]+)\.html")


def playback(portal_log, first, last):
    """The frames decoded and dropped by each page's last report, the stalls
    after a first frame, the channel changes, the seconds of media the last
    page held in its buffers at its last report, and the player's errors, over
    the pages of channels first to last, from the portal's log."""
    pages, frames, errors = set(), {}, defaultdict(int)
    result = Playback()
    with open(portal_log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            fields = line.split()
            path = fields[1] if len(fields) > 1 else ""
            page = LIVE_PAGE.search(path)
            if not page or not first <= int(page.group(1)) <= last:
                continue
            channel = int(page.group(1))
            if path.startswith("/live/"):
                pages.add(channel)
            elif re.match(r"/beacon/(quality|leaving)/", path):
                report = re.split(r"[?&=]", path) + [""] * 7
                frames[channel] = (int(report[2] or 0), int(report[4] or 0))
                if report[5] == "buffered":
                    result.held = report[6]
            elif path.startswith("/beacon/stalled/"):
                result.stalls += 1
            elif path.startswith("/beacon/error/"):
                errors[path.split("/")[3]] += 1
    result.decoded = sum(decoded for decoded, _ in frames.values())
    result.dropped = sum(dropped for _, dropped in frames.values())
    result.changes = len(pages) - 1
    if errors:
        result.errors = ", ".join(f"{error} × {count}" for error, count in errors.items())
    return result


SOAK_TEXT = """# An hour of live TV

Machine: {machine}.

The demo portal's live HLS stream (H.264 1280 × 720 at 25 frames a second, 2.5 Mbit/s,
AAC) played by hls.js, over loopback, for {soak_minutes} minutes. All six ran at once on
one display: A (Zantivo), B (bare one-view Qt WebEngine window) and C (Chromium --app)
each on one channel, and each again with a channel change every {change_seconds} s
("+changes"). PSS of the whole process tree in MiB, once a minute from the first
frame. The Qt WebEngine programs share their libraries' pages, which PSS divides among
them.

![PSS over the soak](soak.png)
"""


def soak(samples, facts, logs):
    minutes = int(facts["soak_minutes"])
    soakers = facts["soakers"]
    labels = [label for label, _, _ in soakers]
    yield from SOAK_TEXT.format(**facts).split("\n")
    yield "| minute | " + " | ".join(labels) + " |"
    yield "|---|" + "---|" * len(labels)
    for minute in SOAK_MINUTES:
        if minute <= minutes:
            values = [at_minute(samples, label, "pss", minute) for label in labels]
            yield f"| {minute} | " + " | ".join(values) + " |"
    yield ""
    yield (
        f"| | minute 1 | minute {minutes} | growth | trend, last {TREND_SAMPLES} minutes"
        " | samples not below C's | frames dropped of decoded | stalls | channel changes"
        " | seconds held at the end | player errors |"
    )
    yield "|---|---|---|---|---|---|---|---|---|---|---|"
    for label, kind, channel in soakers:
        start, end = at_minute(samples, label, "pss", 1), at_minute(samples, label, "pss", minutes)
        growth = int(end) - int(start) if NONE not in (start, end) else NONE
        worse = not_below(samples, label, "C" + label.removeprefix("A")) if kind == "A" else NONE
        # A soaker below that channel plays on, the others go through the 200
        # channels up to the next one's.
        channel = int(channel)
        last = channel if channel < int(facts["watched_below"]) else channel + 199
        seen = playback(logs / facts["portal_log"], channel, last)
        yield (
            f"| {label} | {start} | {end} | {growth} | {trend(samples, label, 'pss')} | {worse}"
            f" | {seen.dropped} of {seen.decoded} | {seen.stalls} | {seen.changes} | {seen.held}"
            f" | {seen.errors} |"
        )
    yield ""
    yield "A's PSS by kind of process, in MiB:"
    yield ""
    yield "| | " + " | ".join(PROCESS_KINDS) + " |"
    yield "|---|" + "---|" * len(PROCESS_KINDS)
    for label in ("A", "A+changes"):
        for minute in (1, minutes):
            values = [at_minute(samples, label, f"pss:{kind}", minute) for kind in PROCESS_KINDS]
            yield f"| {label}, minute {minute} | " + " | ".join(values) + " |"


def plot_soak(samples, facts, logs, out):
    """soak.png: the PSS curve of every soaker, each sample a point."""
    labels = [label for label, _, _ in facts["soakers"]]
    pss = {(label, run): value for label, run, measure, value in samples.rows if measure == "pss"}
    last = max((int(run) for _, run in pss), default=0)
    data = logs / "soak-pss.tsv"
    with open(data, "w", encoding="utf-8") as table:
        for minute in map(str, range(1, last + 1)):
            values = [pss.get((label, minute), "") for label in labels]
            table.write("\t".join([minute, *values]) + "\n")
    plots = ",".join(
        f"'{data}' using 1:{column} with linespoints pointsize 0.6 title '{label}'"
        for column, label in enumerate(labels, start=2)
    )
    script = f"""set terminal pngcairo size 960,540 font 'sans,11'
set output '{out / "soak.png"}'
set title 'PSS of each program with all its processes'
set xlabel 'minutes of live TV'
set ylabel 'PSS (MiB)'
set yrange [0:*]
set key outside right
set grid
plot {plots}
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=True)


REPORTS = {
    "main": ("results.md", results),
    "variants": ("variants.md", variants),
    "live": ("live.md", live_report),
    "soak": ("soak.md", soak),
    "trace": ("zap-trace.md", zap_trace),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("logs", type=Path, help="the folder of the run's logs")
    parser.add_argument("--out", type=Path, default=Path(__file__).resolve().parent,
                        help="where the Markdown goes (by default bench/)")
    parser.add_argument("--cell", nargs=3, metavar=("LABEL", "MEASURE", "DIGITS"),
                        help="print the median (range) of one measure instead")
    arguments = parser.parse_args()
    samples = Samples(arguments.logs / "samples.tsv")
    if arguments.cell:
        label, measure, digits = arguments.cell
        print(cell(samples, label, measure, int(digits)))
        return
    facts = read_facts(arguments.logs / "facts.tsv")
    name, write = REPORTS[facts["mode"]]
    lines = (write(samples, facts, arguments.logs, arguments.out) if write is live_report
             else write(samples, facts, arguments.logs))
    markdown = "".join(line + "\n" for line in lines)
    (arguments.out / name).write_text(markdown, encoding="utf-8")
    if facts["mode"] == "soak":
        plot_soak(samples, facts, arguments.logs, arguments.out)
    sys.stdout.write(markdown)


if __name__ == "__main__":
    main()
