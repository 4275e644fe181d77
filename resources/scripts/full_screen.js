// Lays the channel's picture over the whole screen, or takes it off again,
// while the view fills the screen for a page that did not ask to: runs in the
// program's own script world, with the page's document but not its scripts.
// Called with 'fill' or 'unfill'; with 'picture', tells the size of the
// channel's picture ({width, height} of the video's own pixels) while it
// fills the window, or null.
command => {
  const state = (globalThis.zantivo_full_screen ??= {
    fill: false,
    picture: null,
    undo: [],
    watched: new WeakSet(),
  });

  // Where the picture may be: the document, the documents of its frames from
  // the same site, and the open shadow roots in them.
  const roots = () => {
    const found = [];
    const visit = root => {
      found.push(root);
      for (const element of root.querySelectorAll('*')) {
        if (element.shadowRoot)
          visit(element.shadowRoot);
        if (element.contentDocument)
          visit(element.contentDocument);
      }
    };
    visit(document);
    return found;
  };

  // The channel's picture: of the videos that play, one with its sound on
  // before a silent one (an advert, a preview), then the largest.
  const rank = video => {
    const box = video.getBoundingClientRect();
    return [!video.muted && video.volume > 0 ? 1 : 0, box.width * box.height];
  };
  const better = (one, other) => {
    const [a, b] = [rank(one), rank(other)];
    return a[0] !== b[0] ? a[0] > b[0] : a[1] > b[1];
  };
  const playing = video => !video.paused && !video.ended && video.readyState >= 2;
  const choose = (found, wanted = playing) =>
    found
      .flatMap(root => Array.from(root.querySelectorAll('video')))
      .filter(wanted)
      .reduce((best, video) => (best && better(best, video) ? best : video), null);

  // Everything else in each document and shadow root on the way out to the
  // top is hidden, and the picture, and each frame that holds it, fills its
  // window; the styles of a root reach no other.
  const kMark = 'zantivo-picture';
  const kStyle =
    `* { visibility: hidden !important; } [${kMark}] { position: fixed !important; ` +
    'inset: 0 !important; width: 100vw !important; height: 100vh !important; ' +
    'max-width: none !important; max-height: none !important; margin: 0 !important; ' +
    'border: 0 !important; padding: 0 !important; transform: none !important; ' +
    'z-index: 2147483647 !important; visibility: visible !important; ' +
    'background: #000 !important; object-fit: contain !important; }';
  const lay_over = picture => {
    const styled = new Set();
    for (let element = picture; element; element = element.ownerDocument.defaultView.frameElement) {
      element.setAttribute(kMark, '');
      state.undo.push(() => element.removeAttribute(kMark));
      for (const root of [element.getRootNode(), element.ownerDocument]) {
        if (styled.has(root))
          continue;
        styled.add(root);
        const style = element.ownerDocument.createElement('style');
        style.textContent = kStyle;
        (root.documentElement ?? root).append(style);
        state.undo.push(() => style.remove());
      }
    }
    state.picture = picture;
  };

  const take_off = () => {
    for (const undo of state.undo.splice(0))
      undo();
    state.picture = null;
  };

  // A player starts after the page has loaded, in a frame that comes later,
  // after an advert, or goes and another comes: each root found is watched
  // for them.
  const look = () => {
    if (!state.fill)
      return;
    const found = roots();
    for (const root of found) {
      if (state.watched.has(root))
        continue;
      state.watched.add(root);
      for (const type of ['playing', 'load'])
        root.addEventListener(type, look, true);
    }
    const picture = choose(found);
    if (picture === state.picture)
      return;
    take_off();
    if (picture)
      lay_over(picture);
  };

  // The picture shown also while it stands paused.
  if (command === 'picture') {
    const picture = choose(roots(), video => video.readyState >= 2);
    if (!picture)
      return null;
    // The picture fills its window, and each frame that holds it its own.
    for (let element = picture; element; element = element.ownerDocument.defaultView.frameElement) {
      const box = element.getBoundingClientRect();
      const window = element.ownerDocument.defaultView;
      if (box.width < window.innerWidth - 1 || box.height < window.innerHeight - 1)
        return null;
    }
    return { width: picture.videoWidth, height: picture.videoHeight };
  }
  take_off();
  state.fill = command === 'fill';
  look();
}
