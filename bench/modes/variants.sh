# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR/..
# bench/run.sh --variants: Zantivo under engine settings other than its own,
# and the bare viewer plain, drawing in software and on a profile on disk.

source "$BENCH/lib/measure.sh"
start_session
fact runs "$RUNS"
fact selections "$SELECTIONS"
fact timed_selections "$TIMED_SELECTIONS"
gpu_off=QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
js_size=QTWEBENGINE_CHROMIUM_FLAGS=--js-flags=--optimize-for-size
run_rounds \
    "A A" \
    "A:quick-software A QT_QUICK_BACKEND=software" \
    "A:quick-software-no-glx A QT_QUICK_BACKEND=software QT_XCB_GL_INTEGRATION=none" \
    "A:disable-gpu A $gpu_off" \
    "A:raster-threads-1 A QTWEBENGINE_CHROMIUM_FLAGS=--num-raster-threads=1" \
    "A:renderer-limit-1 A QTWEBENGINE_CHROMIUM_FLAGS=--renderer-process-limit=1" \
    "A:no-spare-renderer A QTWEBENGINE_CHROMIUM_FLAGS=--disable-features=SpareRendererForSitePerProcess" \
    "A:no-back-forward-cache A QTWEBENGINE_CHROMIUM_FLAGS=--disable-features=BackForwardCache" \
    "A:js-optimize-for-size A QTWEBENGINE_CHROMIUM_FLAGS=--js-flags=--optimize-for-size" \
    "A:low-end-device-mode A QTWEBENGINE_CHROMIUM_FLAGS=--enable-low-end-device-mode" \
    "A:software-no-glx+js-size A QT_QUICK_BACKEND=software QT_XCB_GL_INTEGRATION=none $js_size" \
    "B B" \
    "B:quick-software-no-glx B QT_QUICK_BACKEND=software QT_XCB_GL_INTEGRATION=none" \
    "B:disk-profile B -- --disk-profile=@LOGS@/bare-viewer-profile"
