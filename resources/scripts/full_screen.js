// Lays the channel's picture over the whole screen, or takes it off again,
// while the view fills the screen for a page that did not ask to: runs in the
// program's own script world, with the page's document but not its scripts,
// after the rule for the channel's player. Called with 'fill' or 'unfill';
// with 'picture', tells the size of the channel's picture ({width, height} of
// the video's own pixels) while it fills the window, or null.
(command => {
  const rule = globalThis.zantivo_player;
  const state = (globalThis.zantivo_full_screen ??= {
    fill: false,
    picture: null,
    undo: [],
    watched: new WeakSet(),
  });

  // The channel's picture: the channel's player, if it is a video with a
  // frame to show.
  const picture_in = found => {
    const player = rule.choose(rule.media_in(found), state.picture);
    return player?.localName === 'video' && player.readyState >= 2 ? player : null;
  };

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
    const found = rule.roots();
    for (const root of found) {
      if (state.watched.has(root))
        continue;
      state.watched.add(root);
      for (const type of ['playing', 'load'])
        root.addEventListener(type, look, true);
    }
    const chosen = picture_in(found);
    const picture = chosen && rule.plays(chosen) ? chosen : null;
    if (picture === state.picture)
      return;
    take_off();
    if (picture)
      lay_over(picture);
  };

  // The picture shown also while it stands paused.
  if (command === 'picture') {
    const picture = picture_in(rule.roots());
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
})
