// Watches the audio and video of a page and reports what they do; runs in a
// script world of its own, with the page's document but not its scripts.
(() => {
  const media_events = ['play', 'playing', 'pause', 'ended', 'emptied'];

  // Where media elements may be: the document, the documents of its frames
  // from the same site, and the open shadow roots in them. A frame from
  // another site, a closed shadow root or an element in no document is out
  // of reach; the program learns of those from the engine.
  const roots = () => {
    const found = [];
    const visit = root => {
      found.push(root);
      for (const element of root.querySelectorAll('*')) {
        if (element.shadowRoot)
          visit(element.shadowRoot);
        if (element.localName === 'iframe' || element.localName === 'frame') {
          const inner = element.contentDocument;
          if (inner)
            visit(inner);
        }
      }
    };
    visit(document);
    return found;
  };

  // The viewer's volume, given once to each element as it is found, and to
  // all again when it changes; the page may set its own afterwards.
  let volume = null;
  let given_volume = new WeakSet();
  const give_volume = element => {
    if (volume === null || given_volume.has(element))
      return;
    given_volume.add(element);
    element.volume = volume;
  };

  const watched = new WeakSet();
  let elements = [];
  // Looks through every root again, listening to those not seen before:
  // media events stay within their document and their shadow root, and a
  // frame's document that comes later loads in a root already watched.
  const look = () => {
    const found = roots();
    for (const root of found) {
      if (watched.has(root))
        continue;
      watched.add(root);
      for (const type of [...media_events, 'load'])
        root.addEventListener(type, report, true);
    }
    elements = found.flatMap(root => Array.from(root.querySelectorAll('video, audio')));
    elements.forEach(give_volume);
  };

  // The elements seen playing: the events may come from the page's scripts,
  // the element's own state cannot.
  const started = new WeakSet();
  const playing = element => !element.paused && !element.ended;
  const state = () => {
    for (const element of elements)
      if (playing(element))
        started.add(element);
    if (elements.some(playing))
      return 'playing';
    return elements.some(element => started.has(element)) ? 'paused' : 'none';
  };

  let reporter = null;
  let reported = null;
  const report = () => {
    look();
    const now = state();
    if (reporter && now !== reported) {
      reported = now;
      reporter.report(now);
    }
  };
  look();

  let paused_by_viewer = [];
  globalThis.zantivo_media = {
    play() {
      look();
      const waiting = paused_by_viewer.filter(element => element.isConnected);
      const chosen = waiting.length > 0 ? waiting : elements.filter(element => element.paused);
      paused_by_viewer = [];
      for (const element of chosen)
        element.play().catch(() => {});
    },
    pause() {
      look();
      const now_playing = elements.filter(element => !element.paused);
      if (now_playing.length > 0)
        paused_by_viewer = now_playing;
      for (const element of now_playing)
        element.pause();
    },
    look_again: report,
    // How far the media in reach have come, read from the elements
    // themselves: the video frames decoded and the playing positions, whether
    // they stand as 'paused' reports, and whether a player has failed.
    progress() {
      look();
      let frames = 0;
      let seconds = 0;
      for (const element of elements) {
        if (element.localName === 'video')
          frames += element.getVideoPlaybackQuality().totalVideoFrames;
        seconds += element.currentTime;
      }
      return {
        in_reach: elements.length > 0,
        mark: frames + ' ' + seconds,
        standing: state() === 'paused',
        failed: elements.some(element => element.error !== null),
      };
    },
  };

  const channel = new QWebChannel(qt.webChannelTransport, ready => {
    reporter = ready.objects.page_media;
    const follow_volume = () => {
      volume = reporter.volume;
      given_volume = new WeakSet();
      report();
    };
    reporter.volume_changed.connect(follow_volume);
    follow_volume();
  });
  // The frame's previous document may have left a call to the program
  // unanswered: its answer comes here, where no call waits for it.
  const answer = channel.handleResponse;
  channel.handleResponse = response => {
    if (response.id in channel.execCallbacks)
      answer(response);
  };
})();
