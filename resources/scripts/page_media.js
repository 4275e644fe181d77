// Watches the audio and video of a page and reports what they do, in console
// lines that start with `said`; runs in a script world of its own, with the
// page's document but not its scripts, after the rule for the channel's player.
(() => {
  const rule = globalThis.zantivo_player;
  const media_events = ['play', 'playing', 'pause', 'ended', 'emptied'];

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

  // The media in reach, as the rule says (the program learns of the others
  // from the engine). Each root is looked through once, when it is found;
  // from then on it tells what is added to it. Media events stay within
  // their document and their shadow root, so each root is listened to.
  const media = new Set();
  const watched = new WeakSet();
  const take = element => {
    const name = element.localName;
    if (name === 'video' || name === 'audio') {
      media.add(element);
      give_volume(element);
    } else if (rule.is_frame(element)) {
      watch_frame(element);
    }
    if (element.shadowRoot)
      watch_root(element.shadowRoot);
  };
  // What was added in one go, each element once: an element's own record
  // may follow that of a parent already looked through.
  const take_added = records => {
    const seen = new Set();
    const take_once = element => {
      if (seen.has(element))
        return false;
      seen.add(element);
      take(element);
      return true;
    };
    for (const record of records)
      for (const node of record.addedNodes)
        if (node.nodeType === Node.ELEMENT_NODE && take_once(node))
          node.querySelectorAll('*').forEach(take_once);
  };
  const observer = new MutationObserver(records => {
    take_added(records);
    report();
  });
  const watch_root = root => {
    if (watched.has(root))
      return;
    watched.add(root);
    for (const type of media_events)
      root.addEventListener(type, report, true);
    observer.observe(root, {childList: true, subtree: true});
    root.querySelectorAll('*').forEach(take);
  };
  // A frame's document is replaced as the frame loads another page.
  const watch_frame = frame => {
    if (!watched.has(frame)) {
      watched.add(frame);
      frame.addEventListener('load', () => watch_document_of(frame));
    }
    watch_document_of(frame);
  };
  const watch_document_of = frame => {
    const inner = frame.contentDocument;
    if (inner)
      watch_root(inner);
  };
  // A shadow root that an element already in place attaches later tells
  // nobody: the whole page is looked through again once it has loaded, and
  // whenever the engine hears the page start or stop sounding.
  const look_through_all = () => rule.roots().forEach(watch_root);

  // The media still in a shown document: a removed element, or one of a
  // frame's document that has been replaced, is left behind.
  const elements = () => {
    for (const element of media)
      if (!element.isConnected || !element.ownerDocument.defaultView)
        media.delete(element);
    return Array.from(media);
  };

  // The elements seen playing: the events may come from the page's scripts,
  // the element's own state cannot.
  const seen_playing = new WeakSet();
  const playing = rule.plays;
  const state = () => {
    const now = elements();
    for (const element of now)
      if (playing(element))
        seen_playing.add(element);
    if (now.some(playing))
      return 'playing';
    return now.some(element => seen_playing.has(element)) ? 'paused' : 'none';
  };

  let player = null;
  const choose_player = () => (player = rule.choose(elements(), player));

  let reported = null;
  const report = () => {
    const now = state();
    if (now !== reported) {
      reported = now;
      console.log(said + 'media ' + now);
    }
  };
  watch_root(document);
  addEventListener('load', look_through_all, {once: true});

  // Told apart from the page shown before, whose answer may come late.
  const page = String(Math.random());
  const numbers = new WeakMap();
  let next_number = 0;
  const number_of = element => {
    if (!numbers.has(element))
      numbers.set(element, next_number++);
    return numbers.get(element);
  };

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
      const now_playing = elements().filter(element => !element.paused);
      if (now_playing.length > 0)
        paused_by_viewer = now_playing;
      for (const element of now_playing)
        element.pause();
    },
    look_again() {
      look_through_all();
      report();
    },
    set_volume(viewer_volume) {
      volume = viewer_volume;
      given_volume = new WeakSet();
      elements().forEach(give_volume);
      report();
    },
    // How far the channel's player has come, read from the element itself:
    // the video frames decoded and its playing position, whether it has
    // started, whether it stands as 'paused' reports, and whether it has
    // failed.
    progress() {
      report();
      const chosen = choose_player();
      if (!chosen)
        return {page, in_reach: false};
      const frames = chosen.localName === 'video' ?
          chosen.getVideoPlaybackQuality().totalVideoFrames : 0;
      return {
        page,
        in_reach: true,
        mark: number_of(chosen) + ' ' + frames + ' ' + chosen.currentTime,
        started: frames > 0 || chosen.currentTime > 0,
        standing: seen_playing.has(chosen) && !playing(chosen),
        failed: chosen.error !== null,
      };
    },
  };

  console.log(said + 'media watch starts');
})();
