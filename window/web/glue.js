// SPDX-License-Identifier: MIT
// The page's glue: carries clicks and the boxes' texts to the module, and
// the effects it returns to the page (lines, boxes, dialog, what a screen
// reader is told). Form1 itself is in the markup, written from the layout
// table, and so is its touch arrangement; what a click leads to is decided
// by the module.
"use strict";
(() => {
  const form = document.getElementById("Form1");
  const output = document.getElementById("OutputArea");
  const announcement = document.getElementById("Announcement");
  const dialog = document.getElementById("Failure");
  const failureTitle = document.getElementById("FailureTitle");
  const failureText = document.getElementById("FailureText");
  const failureSaid = document.getElementById("FailureSaid");
  // The controls that take the focus, in the markup's order, which is the tab order.
  const focusable = Array.from(form.querySelectorAll("input, button")).filter(
      (control) => !dialog.contains(control));
  const buttons = focusable.filter((control) => control.tagName === "BUTTON");
  // The window's size in its own pixels, and where the page shows the touch
  // arrangement instead of the window.
  const windowWidth = Number(form.dataset.width);
  const windowHeight = Number(form.dataset.height);
  const touch = matchMedia(form.dataset.touch);

  let module = null;     // the module, once compiled
  let lineHeight = 0;    // in the window's font, once it is loaded
  let scale = 1;
  const pending = [];    // buttons pressed before both were ready
  let pressedLast = null;
  // After the message box closes, the focus waits on the page this long
  // before it goes back to the button: see the dialog's close handler.
  const FOCUS_BACK_MS = 400;
  // After the message box opens, its title and text are told this much later.
  const FAILURE_SAID_MS = 250;
  const FIRST_FRAME_MS = 1000;

  // The view the page really has: on a phone the layout viewport that the
  // page's meta viewport asks for, never a view widened to the window.
  function view() {
    const root = document.documentElement;
    return [root.clientWidth, root.clientHeight];
  }

  // Below the window's own size the whole window is scaled down to fit.
  function fitScale(width, height) {
    return Math.min(1, width / windowWidth, height / windowHeight);
  }

  // Whether the view holds the whole window at 1:1: a media query, which
  // needs no layout, so that the usual case costs nothing before the first frame.
  const wholeWindow = matchMedia(
      `(min-width: ${windowWidth}px) and (min-height: ${windowHeight}px)`);
  let touchBefore = touch.matches;

  function fit() {
    if (wholeWindow.matches) {
      scale = 1;
      form.style.setProperty("--fit", "none");
      form.style.setProperty("--output-width", "100vw");
      form.style.setProperty("--output-height", "100vh");
    } else {
      const [width, height] = view();
      scale = fitScale(width, height);
      form.style.setProperty("--fit", scale < 1 ? `scale(${scale})` : "none");
      form.style.setProperty("--output-width", `${Math.floor(width / scale)}px`);
      form.style.setProperty("--output-height", `${Math.floor(height / scale)}px`);
    }
    // The window never scrolls; the touch arrangement may have been scrolled.
    if (touchBefore && !touch.matches) scrollTo(0, 0);
    touchBefore = touch.matches;
  }

  // The screen's height in the window's pixels, held either way up, as the
  // window would be scaled to fit it: the largest view the page can have.
  function screenHeights() {
    return [[screen.width, screen.height], [screen.height, screen.width]].map(
        ([width, height]) => Math.ceil(height / fitScale(width, height)));
  }

  // The module marks a repeated message, so that each differs from the last.
  function announce(message) {
    announcement.textContent = message;
  }

  function showFailure(message, button) {
    // Emptied first, or the last message is read again when the dialog closes.
    announce("");
    failureText.textContent = message;
    pressedLast = button;
    dialog.showModal();
    // Told once the message box is there for a screen reader: a live region
    // that comes with its text is not read.
    setTimeout(() => {
      if (dialog.open) failureSaid.textContent = `${failureTitle.textContent}\n${message}`;
    }, FAILURE_SAID_MS);
  }

  function apply(effects, button) {
    if (effects.failure) return showFailure(effects.failure, button);
    for (const box of effects.entriesCleared) document.getElementById(box).value = "";
    if (effects.outputCleared) output.replaceChildren();
    for (const written of effects.written) {
      const line = document.createElement("div");
      line.className = "line";
      line.style.left = `${written.x}px`;
      line.style.top = `${written.y}px`;
      line.textContent = written.text;
      output.append(line);
    }
    // The touch arrangement scrolls to the newest line.
    if (touch.matches && effects.written.length)
      output.lastElementChild.scrollIntoView({ block: "nearest" });
    announce(effects.spoken);
  }

  function run(button) {
    const name = module.lengthBytesUTF8(button.id) + 1;
    const at = module._malloc(name);
    module.stringToUTF8(button.id, at, name);
    const effects = module.UTF8ToString(module._form1_click(
        at, lineHeight, Math.ceil(view()[1] / scale), ...screenHeights()));
    module._free(at);
    apply(JSON.parse(effects), button);
  }

  // A click before the module and the font are ready waits for them.
  function runPending() {
    while (module && lineHeight && pending.length && !dialog.open) run(pending.shift());
  }

  // The module asks for a box's text as a calculation needs it.
  function entryText(box) {
    return document.getElementById(box).value;
  }

  function onKey(event) {
    if (dialog.open || event.altKey || event.ctrlKey || event.metaKey) return;
    // Tab goes round the window's controls, as in the desktop window.
    const first = focusable[0];
    const last = focusable[focusable.length - 1];
    const wraps = event.key === "Tab" &&
        document.activeElement === (event.shiftKey ? first : last);
    if (wraps) (event.shiftKey ? last : first).focus();
    // No button is a default button: Enter presses nothing.
    if (wraps || (event.key === "Enter" && event.target.tagName === "BUTTON"))
      event.preventDefault();
  }

  function base64Bytes(text) {
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The bytes the page carries in an element, compressed.
  function unpacked(id) {
    const element = document.getElementById(id);
    const bytes = Form1Inflate(base64Bytes(element.textContent));
    element.remove();
    return bytes;
  }

  // The module's code and bytes lie in the page unrun and compressed, so
  // that they do not hold up the window's first frame; its code is allowed
  // by its hash.
  function start() {
    const script = document.createElement("script");
    script.textContent = new TextDecoder().decode(unpacked("Form1Module"));
    document.body.append(script);
    const wasmBinary = unpacked("Form1Wasm");
    // The module takes its code from here, and so never fetches anything.
    Form1Module({ wasmBinary, entryText }).then((ready) => {
      module = ready;
      runPending();
    });
  }

  fit();
  addEventListener("resize", fit);
  document.addEventListener("keydown", onKey);
  for (const button of buttons) button.addEventListener("click", () => {
    pending.push(button);
    runPending();
  });
  document.getElementById("FailureClose").addEventListener("click", () => dialog.close());
  dialog.addEventListener("close", () => {
    failureSaid.textContent = "";
    // The browser puts the focus back on the button at once, while the
    // dialog is still being taken down, and a screen reader says nothing of
    // it: its last focus, the dialog's button, is gone, so it takes the new
    // one for where its reading went on. Left on the page first, and given
    // back once the reader has seen that, the focus is heard; a busy PC
    // needs the longer wait.
    const button = pressedLast;
    button.blur();
    setTimeout(() => {
      if (document.activeElement === document.body) button.focus();
      runPending();
    }, FOCUS_BACK_MS);
  });
  const probe = document.getElementById("LineProbe");
  document.fonts.load(getComputedStyle(probe).font).then(() => {
    lineHeight = probe.offsetHeight;
    runPending();
  });
  // The module is compiled once the window's first frame with its text is
  // on the screen, so that Form1 shows as fast as a page without it; at the
  // latest after FIRST_FRAME_MS, should a browser not tell of that frame.
  let started = false;
  const startOnce = () => {
    if (!started) setTimeout(start, 0);
    started = true;
  };
  if (performance.getEntriesByName("first-contentful-paint").length) startOnce();
  else new PerformanceObserver(startOnce).observe({ type: "paint" });
  setTimeout(startOnce, FIRST_FRAME_MS);
})();
