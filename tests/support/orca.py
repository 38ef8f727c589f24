# SPDX-License-Identifier: MIT
"""What the walks with Orca share (tests/window/qt/orca_walk.py through the
window, tests/window/web/orca_walk.py through the page): a private X server
and session bus with a temporary HOME, Orca started on them with its debug
log, what Orca said read from that log, keys pressed with xdotool, and the
steps of a pupil's walk, each waiting for what Orca must say and counting
what it says until it falls silent."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from expected import TEXTS  # noqa: E402

STEP_SECONDS = 15  # a step Orca has not spoken by then has failed
START_SECONDS = 60  # Orca and the program starting, the first focus spoken
QUIET_SECONDS = 0.5  # Orca has written nothing to its log for so long: it is idle
SILENT_SECONDS = 1.5  # ... and for so long: it has said all it will of a key
QUIET_AT_MOST = 5

DESCRIPTIONS = {"a1": TEXTS.descriptions["Text1"], "d": TEXTS.descriptions["Text2"],
                "n": TEXTS.descriptions["Text3"], "an": TEXTS.descriptions["Text4"]}
AUTHOR = TEXTS.author_name + "\n" + TEXTS.author_post
RULE = TEXTS.rule + "\n" + TEXTS.site
# Every line the walks make the program write: a click must say its own
# lines and none of the others.
LINES = [TEXTS.term_29, TEXTS.sum_155, TEXTS.author_name, TEXTS.author_post, TEXTS.rule,
         TEXTS.site]
LOWEST_CONTROL = TEXTS.captions["Command6"]


class Fail(Exception):
    pass


def normalised(text):
    """Blanks as Orca's log and its speech treat them: a run of blanks, or a
    line break, as one."""
    return " ".join(text.split())


# --- Orca's debug log -------------------------------------------------------

# A message that spans lines goes on in lines indented by 18 blanks; after the
# closing quote come the voice, if any, and the voice's settings, if any (a
# dictionary, or a list of them), which Orca 48 writes as None where a message
# has none of its own.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(?:\[?\{.*\}\]?|None)?$", re.DOTALL)
# What Orca puts on the braille display, whole, whether or not one is
# connected: the display shows as much of it as it has cells for.
BRAILLE = re.compile(r"BRAILLE LINE: {1,2}'(.*)'$", re.DOTALL)


def log_entries(log_path, since=0):
    """The entries of Orca's debug log from that offset on."""
    try:
        with open(log_path, "rb") as log:
            log.seek(since)
            text = log.read().decode("utf-8", errors="replace")
    except FileNotFoundError:
        return []
    return re.split(r"\n(?! {18})", text)


def log_size(log_path):
    return os.path.getsize(log_path) if os.path.exists(log_path) else 0


def channel(log_path, marker, pattern, since=0):
    found = []
    for entry in log_entries(log_path, since):
        at = entry.find(marker)
        if at < 0:
            continue
        match = pattern.match(entry[at:].rstrip("\n"))
        if match:
            found.append(normalised(match.group(1)))
    return found


def utterances(log_path, since=0):
    """What Orca said, each message normalised."""
    return channel(log_path, "SPEECH OUTPUT: '", SPEECH, since)


def braille_lines(log_path, since=0):
    """What Orca put on the braille line, each line normalised."""
    return channel(log_path, "BRAILLE LINE:", BRAILLE, since)


def contains(utterance, phrase):
    """The phrase, normalised, as whole words of the utterance."""
    return re.search(r"(?:^|\s)" + re.escape(normalised(phrase)) + r"(?=$|[\s.,:])",
                     utterance) is not None


def times_said(heard, phrase):
    """How often the phrase was said, as whole words, in all that was heard."""
    pattern = r"(?:^|\s)" + re.escape(normalised(phrase)) + r"(?=$|[\s.,:])"
    return sum(len(re.findall(pattern, utterance)) for utterance in heard)


def unheard(heard, expect):
    """The first expected phrase not said in order, or None when all were;
    one utterance may say several of them, in their order."""
    utterance, at = 0, 0
    for phrase in expect:
        pattern = re.compile(r"(?:^|\s)" + re.escape(normalised(phrase)) + r"(?=$|[\s.,:])")
        while utterance < len(heard):
            found = pattern.search(heard[utterance], at)
            if found:
                at = found.end()
                break
            utterance, at = utterance + 1, 0
        else:
            return phrase
    return None


# --- The walk -----------------------------------------------------------------


def xdotool(*args):
    if subprocess.run(["xdotool", *args], timeout=30).returncode != 0:
        raise Fail(f"xdotool {' '.join(args)} failed")


def give_keyboard_to(title, seconds=30):
    """What a desktop does when a window opens or closes: with no window
    manager, a new window does not get the keyboard by itself. Tried again
    while a browser, starting, makes and drops windows under xdotool's hands."""
    deadline = time.monotonic() + seconds
    pattern = f"^{re.escape(title)}$"
    while True:
        found = subprocess.run(["xdotool", "search", "--name", pattern], capture_output=True,
                               text=True, timeout=30).stdout.split()
        if found and subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]],
                                    capture_output=True, timeout=30).returncode == 0:
            return
        if time.monotonic() > deadline:
            raise Fail(f"no window {title!r} took the keyboard within {seconds} s")
        time.sleep(0.5)


class Walk:
    """Keys pressed as a pupil presses them, and what Orca says after each.
    A paced walk waits before each key until Orca has been idle, as a pupil
    listens before the next key: a key pressed while Orca is still busy with
    the last one's events may have its focus change taken for one already
    presented, and left unspoken. Where Orca cannot present the boxes'
    descriptions (`described`) or what a click tells it to say at once
    (`announced`) in a front end, the walk expects neither there."""

    def __init__(self, log_path, paced=False, described=True, announced=True):
        self.log_path = log_path
        self.paced = paced
        self.described = described
        self.announced = announced

    def box(self, name):
        """What Orca says of an entry box that takes the focus."""
        return [name, DESCRIPTIONS[name]] if self.described else [name]

    def mark(self):
        """Where the log stands now: what Orca says or brailles from here on
        is after the mark."""
        return log_size(self.log_path)

    def said(self, since=0):
        return utterances(self.log_path, since)

    def brailled(self, since=0):
        return braille_lines(self.log_path, since)

    def wait_quiet(self, seconds):
        """Until Orca has written nothing to its log for so many seconds."""
        deadline = time.monotonic() + QUIET_AT_MOST + seconds
        size, since = -1, time.monotonic()
        while time.monotonic() < deadline:
            now = log_size(self.log_path)
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= seconds:
                return
            time.sleep(0.05)

    def step(self, what, keys=(), typed=None, focus=None, expect=(), once=(), never=(), new=0,
             since=None, seconds=STEP_SECONDS, at_most_twice=(), brailled=()):
        """Presses the keys, types the text or gives the keyboard to the window
        of that title, then waits until Orca has said each expected phrase, in
        this order, and at least `new` things, and has put each phrase of
        `brailled` on the braille line, in this order, after that (or since
        the mark given). With `once`, `at_most_twice` or `never`, it then
        listens until Orca falls silent: each phrase of `once` must have been
        said exactly once, each of `at_most_twice` once or twice, and none of
        `never` at all."""
        if self.paced:
            self.wait_quiet(QUIET_SECONDS)
        mark = self.mark() if since is None else since
        if typed is not None:
            xdotool("type", "--delay", "50", typed)
        for key in keys:
            xdotool("key", key)
        if focus is not None:
            give_keyboard_to(focus)
        deadline = time.monotonic() + seconds
        while True:
            heard, shown = self.said(mark), self.brailled(mark)
            missing = unheard(heard, expect) if len(heard) >= new else "anything"
            missing = missing or next((p for p in (*once, *at_most_twice)
                                       if not times_said(heard, p)), None)
            unshown = unheard(shown, brailled)
            if missing is None and unshown is None:
                break
            if time.monotonic() > deadline:
                if missing is not None:
                    raise Fail(f"{what}: Orca did not say {missing!r}; after the key it said "
                               f"{heard!r}")
                raise Fail(f"{what}: Orca did not put {unshown!r} on the braille line; after "
                           f"the key it showed {shown!r} and said {heard!r}")
            time.sleep(0.1)
        # The key's echo is spoken and never brailled: a braille line that is
        # all that was said is speech read as braille.
        if brailled and shown == heard:
            raise Fail(f"{what}: the braille line is read as what was said: {shown!r}")
        if once or at_most_twice or never:
            self.wait_quiet(SILENT_SECONDS)
            heard = self.said(mark)
            for phrase in once:
                if times_said(heard, phrase) != 1:
                    raise Fail(f"{what}: Orca said {phrase!r} {times_said(heard, phrase)} times, "
                               f"not once: {heard!r}")
            for phrase in at_most_twice:
                if times_said(heard, phrase) > 2:
                    raise Fail(f"{what}: Orca said {phrase!r} {times_said(heard, phrase)} times, "
                               f"more than twice: {heard!r}")
            for phrase in never:
                if times_said(heard, phrase):
                    raise Fail(f"{what}: Orca also said {phrase!r}: {heard!r}")
        print(f"ok: {what}" + (" (heard and brailled)" if brailled else ""))
        return heard


def written(walk, what, button_key, lines):
    """Space on a button that writes these lines: Orca says them, each once,
    and no other line the walk has the program write, and shows them on the
    braille line."""
    phrases = [line for line in lines.split("\n")] if isinstance(lines, str) else lines
    if not walk.announced:
        return walk.step(f"{what} (nothing to hear)", keys=[button_key], new=1)
    others = [line for line in LINES if normalised(line) not in map(normalised, phrases)]
    return walk.step(what, keys=[button_key], once=phrases, never=others, brailled=phrases)


def said_at_once(walk, what, message):
    """Space on a button that writes nothing: Orca says what it did, once,
    and shows it on the braille line."""
    if not walk.announced:
        return walk.step(f"{what} (nothing to hear)", keys=["space"], new=1)
    return walk.step(what, keys=["space"], once=[message], never=LINES, brailled=[message])


def walk_the_form(walk, opened=None, repeat_service=False, start_seconds=START_SECONDS):
    """From a1 to "Правило ввода" with Tab, typing 2, 3 and 10 and pressing
    every button with Space; the service buttons twice in a row if asked.
    The tab order: a1, "an", d, n, "Sn", an, "очистка", "очистка2",
    "автор проекта", "Правило ввода", and round to a1."""
    try:
        walk.step("a1 has the focus", expect=walk.box("a1"), since=opened, seconds=start_seconds)
    except Fail as unheard_at_start:
        # A browser whose window takes the keyboard after its page has set
        # the focus may leave that focus unsaid; a pupil then asks where it is.
        print(f"{unheard_at_start}; so Shift+Tab and Tab back")
        walk.step("Shift+Tab and Tab back to a1", keys=["shift+Tab", "Tab"], expect=walk.box("a1"))
    walk.step("a1 = 2", typed="2", expect=["2"])
    d_and_n_then_back_to_an(walk, "3")
    written(walk, "Space on an", "space", [TEXTS.term_29])
    walk.step("Tab to d", keys=["Tab"], expect=walk.box("d"))
    walk.step("Tab to n", keys=["Tab"], expect=walk.box("n"))
    walk.step("Tab to Sn", keys=["Tab"], expect=["Sn"])
    written(walk, "Space on Sn", "space", [TEXTS.sum_155])
    walk.step("Tab to the box an", keys=["Tab"], expect=walk.box("an"))
    walk.step("Tab to очистка", keys=["Tab"], expect=["очистка"])
    for again in ["", " again"][:1 + repeat_service]:
        said_at_once(walk, f"Space on очистка{again}", TEXTS.output_cleared)
    walk.step("Tab to очистка2", keys=["Tab"], expect=["очистка2"])
    for again in ["", " again"][:1 + repeat_service]:
        said_at_once(walk, f"Space on очистка2{again}", TEXTS.entries_cleared)
    walk.step("Tab to автор проекта", keys=["Tab"], expect=["автор проекта"])
    written(walk, "Space on автор проекта", "space", AUTHOR)
    walk.step("Tab to Правило ввода", keys=["Tab"], expect=["Правило ввода"])
    written(walk, "Space on Правило ввода", "space", RULE)


def to_the_overflow(walk):
    """Round the cycle to a1: the boxes are empty now, so a1 reads as 0;
    d = 1e308 and n = 10 take an beyond the range of a double. Ends on the
    button an."""
    walk.step("Tab round to a1", keys=["Tab"], expect=walk.box("a1"))
    d_and_n_then_back_to_an(walk, "1e308")


def d_and_n_then_back_to_an(walk, d):
    """From a1: Tab past the button an, d typed, n = 10, and back to the
    button an with Shift+Tab."""
    walk.step("Tab to the button an", keys=["Tab"], expect=["an"])
    walk.step("Tab to d", keys=["Tab"], expect=walk.box("d"))
    walk.step(f"d = {d}", typed=d, expect=[d[-1]])
    walk.step("Tab to n", keys=["Tab"], expect=walk.box("n"))
    walk.step("n = 10", typed="10", expect=["0"])
    walk.step("Shift+Tab to d", keys=["shift+Tab"], expect=walk.box("d"))
    walk.step("Shift+Tab to the button an", keys=["shift+Tab"], expect=["an"])


def review(walk, written, what, top_keys, next_keys, alone=False, never=()):
    """Orca reads the window or the page again, line by line from the top
    (top_keys) down to its lowest control (next_keys each line): each written
    line is read once, as a line of its own where `alone` is asked, and none
    of `never` (what was only spoken) at all."""
    start = walk.mark()
    walk.step(f"{what}: the top line", keys=top_keys, expect=[written[0]])
    for _ in range(30):
        if contains(walk.said(start)[-1], LOWEST_CONTROL):
            break
        walk.step(f"{what}: the next line", keys=next_keys, expect=[], new=1)
    else:
        raise Fail(f"{what} never reached {LOWEST_CONTROL!r}")
    heard = walk.said(start)
    for line in written:
        said = [u for u in heard if contains(u, line)]
        # Orca closes each line it reads with a full stop.
        as_own = not alone or (said and said[0].rstrip(".") == normalised(line).rstrip("."))
        if len(said) != 1 or not as_own:
            raise Fail(f"{what} did not read {line!r} once"
                       f"{' as a line of its own' if alone else ''}: {heard!r}")
    for phrase in never:
        if any(contains(u, phrase) for u in heard):
            raise Fail(f"{what} found what was only spoken, {phrase!r}: {heard!r}")
    print(f"ok: {what} reads each written line once"
          f"{', as a line of its own' if alone else ''}")


def nothing_written_since(walk, mark):
    for utterance in walk.said(mark):
        if "член арифметической прогрессии" in utterance:
            raise Fail(f"a click out of range was also spoken as a line: {utterance!r}")
    print("ok: the click out of range said nothing but its message box")


# --- Orca, the X server and the bus ---------------------------------------------


def major_version():
    """Orca's major version: 43 on Debian 12, 48 on Debian 13."""
    said = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
    return int(re.search(r"(\d+)\.\d+", said).group(1))


def one_orca_at_a_time():
    # Orca refuses to start while another Orca of the same user runs.
    deadline = time.monotonic() + 120
    while True:
        others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                capture_output=True, text=True).stdout.split()
        if not others:
            return
        if time.monotonic() > deadline:
            raise Fail(f"another Orca of this user is running (pid {', '.join(others)}) and "
                       "Orca allows one a user: stop it and run again")
        time.sleep(1)


def line_buffered_log(prefs_dir):
    # Orca opens its debug log with Python's default, block buffering, so the
    # last lines would wait in memory and be lost when Orca stops. Orca runs
    # the user's orca-customizations.py at start-up, after opening the log.
    os.makedirs(prefs_dir, exist_ok=True)
    with open(os.path.join(prefs_dir, "orca-customizations.py"), "w") as custom:
        custom.write("from orca import debug\n"
                     "if debug.debugFile:\n"
                     "    debug.debugFile.reconfigure(line_buffering=True)\n")


def start_orca(home, log_path):
    line_buffered_log(os.path.join(home, ".local", "share", "orca"))
    one_orca_at_a_time()
    out_path = os.path.join(home, "orca.out")
    # Braille on, as a pupil with a braille display has it: what Orca shows
    # is logged whether or not a display is connected.
    orca = subprocess.Popen(["orca", "--enable", "braille", "--debug-file", log_path], stdout=open(out_path, "w"),
                            stderr=subprocess.STDOUT)
    deadline = time.monotonic() + START_SECONDS
    while not utterances(log_path):
        if orca.poll() is not None:
            with open(out_path) as out:
                raise Fail(f"Orca stopped as it started (exit {orca.returncode}): "
                           f"{out.read().strip()}")
        if time.monotonic() > deadline:
            raise Fail("Orca said nothing within a minute of starting")
        time.sleep(0.1)
    return orca


def stop(*processes):
    for process in processes:
        if process is not None and process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()


def report(log_path):
    if os.environ.get("ORCA_WALK_LOG") and os.path.exists(log_path):
        shutil.copy(log_path, os.environ["ORCA_WALK_LOG"])
    print("What Orca said:")
    for utterance in utterances(log_path):
        print(f"  {utterance}")
    print("What Orca put on the braille line:")
    for line in braille_lines(log_path):
        print(f"  {line}")


def missing_tools(tools):
    missing = [tool for tool in ["orca", "Xvfb", "dbus-run-session", "xdotool", *tools]
               if shutil.which(tool) is None]
    if missing:
        print(f"FAILED: Orca cannot run here: {', '.join(missing)} not installed "
              "(scripts/install-deps test installs them)", file=sys.stderr)
    return missing


def on_a_private_desktop(script, args, dropped_environment=()):
    """Runs `script --on-the-bus ARGS... HOME` on an X server (Xvfb, 96 dpi)
    and a session bus of its own, with a temporary HOME; its exit status."""
    with tempfile.TemporaryDirectory(prefix="orca-walk-") as home:
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 "1280x1024x24", "-dpi", "96", "-nolisten", "tcp"],
                                pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as displayfd:
            display = displayfd.readline().strip()
        try:
            if not display:
                print("FAILED: Xvfb did not start", file=sys.stderr)
                return 1
            runtime = os.path.join(home, "runtime")
            os.mkdir(runtime, 0o700)
            env = dict(os.environ, DISPLAY=f":{display}", HOME=home,
                       XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                       XDG_CACHE_HOME=os.path.join(home, ".cache"),
                       XDG_RUNTIME_DIR=runtime)
            for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                         *dropped_environment):
                env.pop(name, None)
            started = time.monotonic()
            code = subprocess.run(["dbus-run-session", "--", sys.executable,
                                   os.path.abspath(script), "--on-the-bus", *args, home],
                                  env=env).returncode
            print(f"The walk took {time.monotonic() - started:.1f} s")
            return code
        finally:
            xvfb.terminate()
            xvfb.wait()
