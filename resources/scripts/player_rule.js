// Which of a page's media is the channel's player, and where media may be: the
// one rule that the program's scripts in a page go by. Runs in the program's
// own script world, with the page's document but not its scripts, before the
// script that uses it; the first to run in a document makes it.
globalThis.zantivo_player ??= (() => {
  const is_frame = element => element.localName === 'iframe' || element.localName === 'frame';

  // Where media may be: the document, the documents of its frames from the
  // same site, and the open shadow roots in them. A frame from another site,
  // a closed shadow root or an element in no document is out of reach.
  const roots = () => {
    const found = [];
    const visit = root => {
      found.push(root);
      for (const element of root.querySelectorAll('*')) {
        if (element.shadowRoot)
          visit(element.shadowRoot);
        const inner = is_frame(element) ? element.contentDocument : null;
        if (inner)
          visit(inner);
      }
    };
    visit(document);
    return found;
  };
  const media_in = found =>
    found.flatMap(root => Array.from(root.querySelectorAll('video, audio')));

  const plays = element => !element.paused && !element.ended;
  // Plays, or is to play by itself once its media come.
  const to_play = element => (!element.paused || element.autoplay) && !element.ended;

  // The channel's player: one that plays with its sound on, or is to, before
  // the silent ones (a page mutes what it plays beside the channel, an advert
  // or a preview) and those that stand; then the largest video shown (the one
  // looked at; audio and hidden videos show nothing), then one that plays,
  // and of equal ones the one followed so far. The first value that differs
  // decides.
  const rank = (element, followed) => {
    const box = element.localName === 'video' ? element.getBoundingClientRect() : null;
    return [
      to_play(element) && !element.muted,
      box ? box.width * box.height : 0,
      plays(element),
      element === followed,
    ];
  };
  const ranks_before = (one, other) => {
    for (let i = 0; i < one.length; i++)
      if (one[i] !== other[i])
        return one[i] > other[i];
    return false;
  };
  const choose = (elements, followed = null) => {
    let chosen = null;
    let chosen_rank = null;
    for (const element of elements) {
      const element_rank = rank(element, followed);
      if (chosen_rank === null || ranks_before(element_rank, chosen_rank)) {
        chosen = element;
        chosen_rank = element_rank;
      }
    }
    return chosen;
  };

  return {is_frame, roots, media_in, plays, choose};
})();
