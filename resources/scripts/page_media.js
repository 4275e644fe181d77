// Watches the audio and video of a page and reports what they do; runs in a
// script world of its own, with the page's document but not its scripts.
(() => {
  const elements = () => Array.from(document.querySelectorAll('video, audio'));
  // The elements seen playing: the events may come from the page's scripts,
  // the element's own state cannot.
  const started = new WeakSet();
  const state = () => {
    const media = elements();
    if (media.some(element => !element.paused && !element.ended))
      return 'playing';
    return media.some(element => started.has(element)) ? 'paused' : 'none';
  };

  let reporter = null;
  let reported = null;
  const report = event => {
    if (event && event.target instanceof HTMLMediaElement && !event.target.paused)
      started.add(event.target);
    const now = state();
    if (reporter && now !== reported) {
      reported = now;
      reporter.report(now);
    }
  };
  for (const type of ['play', 'playing', 'pause', 'ended', 'emptied'])
    document.addEventListener(type, report, true);

  let paused_by_viewer = [];
  globalThis.zantivo_media = {
    play() {
      const waiting = paused_by_viewer.filter(element => element.isConnected);
      const chosen = waiting.length > 0 ? waiting : elements().filter(element => element.paused);
      paused_by_viewer = [];
      for (const element of chosen)
        element.play().catch(() => {});
    },
    pause() {
      const playing = elements().filter(element => !element.paused);
      if (playing.length > 0)
        paused_by_viewer = playing;
      for (const element of playing)
        element.pause();
    },
    play_pause() {
      if (state() === 'playing')
        this.pause();
      else
        this.play();
    },
  };

  const channel = new QWebChannel(qt.webChannelTransport, ready => {
    reporter = ready.objects.page_media;
    report();
  });
  // The frame's previous document may have left a call to the program
  // unanswered: its answer comes here, where no call waits for it.
  const answer = channel.handleResponse;
  channel.handleResponse = response => {
    if (response.id in channel.execCallbacks)
      answer(response);
  };
})();
