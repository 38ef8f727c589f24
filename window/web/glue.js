// SPDX-License-Identifier: MIT
// The page's glue: carries clicks and the boxes' texts to the module, and
// the effects it returns to the page (lines, boxes, dialog, what a screen
// reader is told). Form1 itself is in the markup, written from the layout
// table in tab order, and so are its fit to the view and its touch
// arrangement; what a click leads to is decided by the module. The glue
// measures and carries. What it decides is only how a browser is made to do
// what the window does:
// - Tab goes round from the last control to the first, and Shift+Tab back
//   (WebKitGTK names the key of Shift+Tab "Unidentified", its code Tab);
// - Enter presses no button;
// - the message box takes the focus itself, then gives it to «Закрыть», and
//   once closed, back to the button pressed, each step once a screen reader
//   has been told of the last;
// - the touch arrangement scrolls to the newest line after a click, and the
//   page back to its top when it leaves that arrangement;
// - the lines are measured once the page's font has loaded, or at once when
//   waiting for it fails, or after FONT_MS, and clicks wait only for that and
//   the module, which is run once the window's first frame is drawn.
"use strict";
(() => {
  const form = document.getElementById("Form1");
  const output = document.getElementById("OutputArea");
  const announcement = document.getElementById("Announcement");
  const dialog = document.getElementById("Failure");
  const failureText = document.getElementById("FailureText");
  const failureClose = document.getElementById("FailureClose");
  const probe = document.getElementById("LineProbe");
  // The controls that take the focus, in the markup's order: the tab order.
  const focusable = Array.from(form.querySelectorAll("input, button")).filter(
      (control) => !dialog.contains(control));
  const buttons = focusable.filter((control) => control.tagName === "BUTTON");
  const touch = matchMedia(form.dataset.touch);

  let module = null;     // the module, once compiled
  let lineHeight = 0;    // in the window's font, once it is loaded
  const pending = [];    // buttons pressed before both were ready
  let pressedLast = null;
  // After the message box closes, the focus waits on the page this long
  // (once the browser has told of it) before it goes back to the button: see
  // the dialog's close handler.
  const FOCUS_BACK_MS = 400;
  // After the message box opens, it holds the focus itself this long (once
  // the browser has told of it) before its button takes it: see showFailure.
  const FOCUS_IN_MS = 400;
  const FIRST_FRAME_MS = 1000;
  // The font is in the page; should a browser never tell that it is ready,
  // the lines are measured in whatever font it draws.
  const FONT_MS = 3000;

  // The view the page really has: on a phone the layout viewport that the
  // page's meta viewport asks for, never a view widened to the window.
  function view() {
    const root = document.documentElement;
    return [root.clientWidth, root.clientHeight];
  }

  // Runs `then` once the browser has told a screen reader where the focus is
  // now, and the reader has had `ms` to take that in. Chromium tells it in the
  // frame it draws next, which a busy PC draws late: a focus moved on before
  // that frame reaches the reader as one move, and a move Orca hears only
  // after the next has been made takes it to the next one silently.
  function afterFocusTold(ms, then) {
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(then, ms)));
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
    // The dialog itself takes the focus, and a screen reader says its name
    // and text; its button takes it a moment later and is said too. (A
    // reader that has lost the pressed button's object, as the page behind
    // a modal dialog leaves its view, says a first focus on the button
    // alone, or nothing.)
    dialog.focus();
    afterFocusTold(FOCUS_IN_MS, () => {
      if (dialog.open && document.activeElement === dialog) failureClose.focus();
    });
  }

  function apply(effects, button) {
    if (effects.failure) return showFailure(effects.failure, button);
    for (const box of effects.entriesCleared) document.getElementById(box).value = "";
    if (effects.outputCleared) output.replaceChildren();
    for (const written of effects.written) {
      const line = document.createElement("div");
      line.className = "line";
      line.style.setProperty("--x", written.x);
      line.style.setProperty("--y", written.y);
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
        at, lineHeight, ...view(), screen.width, screen.height));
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
    // WebKitGTK names the key of Shift+Tab "Unidentified"; its code is Tab.
    const tab = event.key === "Tab" || event.code === "Tab";
    const first = focusable[0];
    const last = focusable[focusable.length - 1];
    const wraps = tab && document.activeElement === (event.shiftKey ? first : last);
    if (wraps) (event.shiftKey ? last : first).focus();
    // No button is a default button: Enter presses nothing.
    if (wraps || (event.key === "Enter" && event.target.tagName === "BUTTON"))
      event.preventDefault();
  }

  // The window never scrolls; the touch arrangement may have been scrolled.
  let touchBefore = touch.matches;
  function onResize() {
    if (touchBefore && !touch.matches) scrollTo(0, 0);
    touchBefore = touch.matches;
  }

  // The bytes the page carries in an element, as base64.
  function carried(id) {
    const element = document.getElementById(id);
    const binary = atob(element.textContent.trim());
    element.remove();
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The module's code and bytes lie in the page unrun, so that they do not
  // hold up the window's first frame; its code is allowed by its hash.
  function start() {
    const script = document.createElement("script");
    script.textContent = new TextDecoder().decode(carried("Form1Module"));
    document.body.append(script);
    const wasmBinary = carried("Form1Wasm");
    // The module takes its code from here, and so never fetches anything.
    Form1Module({ wasmBinary, entryText }).then((ready) => {
      module = ready;
      runPending();
    });
  }

  // The line height is measured once the page's font is loaded, or as soon
  // as the font cannot be waited for: every engine and mode draws lines.
  function measureLines() {
    if (lineHeight) return;
    lineHeight = probe.offsetHeight || 1;
    runPending();
  }
  function whenFontsLoaded() {
    try {
      return Promise.all(Array.from(document.fonts, (face) => face.load()));
    } catch (error) {
      return Promise.reject(error);
    }
  }

  addEventListener("resize", onResize);
  document.addEventListener("keydown", onKey);
  for (const button of buttons) button.addEventListener("click", () => {
    pending.push(button);
    runPending();
  });
  failureClose.addEventListener("click", () => dialog.close());
  dialog.addEventListener("close", () => {
    // The browser puts the focus back on the button at once, while the
    // dialog is still being taken down, and a screen reader says nothing of
    // it: its last focus, the dialog's button, is gone, so it takes the new
    // one for where its reading went on. Left on the page first, and given
    // back once the reader has seen that, the focus is heard.
    const button = pressedLast;
    button.blur();
    afterFocusTold(FOCUS_BACK_MS, () => {
      if (document.activeElement === document.body) button.focus();
      runPending();
    });
  });
  whenFontsLoaded().then(measureLines, measureLines);
  setTimeout(measureLines, FONT_MS);
  // The module is compiled once the window's first frame with its text is
  // on the screen, so that Form1 shows as fast as a page without it; at the
  // latest after FIRST_FRAME_MS, should a browser not tell of that frame.
  let started = false;
  const startOnce = () => {
    if (!started) setTimeout(start, 0);
    started = true;
  };
  try {
    if (performance.getEntriesByName("first-contentful-paint").length) startOnce();
    else new PerformanceObserver(startOnce).observe({ type: "paint" });
  } catch (error) {
    startOnce();
  }
  setTimeout(startOnce, FIRST_FRAME_MS);
})();
