#!/usr/bin/env python3
"""tab_e2e.py - the browser build as a player meets it in a tab, in headless
Chromium: each case in a fresh browser.

  hidden    a level is playing, Down held; the tab is hidden for 10 s (another
            tab in front): at most two frames run after it is hidden, the
            pause menu is up when it shows, and the level goes on only after
            Continue.
  reload    the page is left 0, 20, 50 and 100 ms after a save, from the
            page's own timer (after the name of a quit game is confirmed, and
            after a settings change): IndexedDB holds the save every time.
  frame     the game in an iframe of a tall host page: a click on the host
            and back on the game gives the game the keyboard; the arrows and
            Space never scroll the host while the game has it; they do when
            the host has the focus.
  storage   IndexedDB missing, then failing to open: the game starts and
            plays; one line above the game says scores and settings will not
            be kept, with no internal text.
  phone     a 390 x 844 touch screen at 3 device pixels per CSS pixel, then
            turned sideways and back: the whole canvas in view with no zoom
            and no page scroll, its backing store the mode the shown size
            calls for within the cap (1024 x 768 upright, 1280 x 960
            sideways); a tap on the gate and the Go button starts a level,
            the thrust button holds Up, the pause button, Down and Go quit
            the game, the name prompt takes the phone's keyboard and OK saves
            the run under the name.
  sharp     a 1920 x 1080 tab: the canvas's backing store is the 1280 x 960
            mode (larger than 800 x 600, the largest 4:3 mode the shown canvas
            holds within the cap) and the game opened that mode; the tab made
            800 x 600 and large again with a game paused reopens the display
            each time, without calibrating again or writing Setup.ini, and
            the level flies on after Continue; Setup.ini, written by Tab,
            keeps the player's 800 x 600.

  tab_e2e.py SITE_DIR OUT_DIR SCORE_DUMP [CASE...]

Every wait polls what it checks until a generous deadline (E2E_WAIT_SCALE
multiplies them), so a busy machine only makes it slower.
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import pictures  # noqa: E402

SCALE = float(os.environ.get('E2E_WAIT_SCALE', '1'))
LOG = '/game/Files/Debug.txt'
# The game folder games.cmake names, from CTest's environment (tests/CMakeLists.txt).
GAME = os.environ['CROWNLIFT_GAME_FOLDER']
SCORES = f'/game/Files/{GAME}/nuscores.dat'
KEY_UP = 38
PROMPT = (400, 50, 200, 212)  # "Enter Your Name", green, in an 800 x 600 view
CONTINUE = (90, 30, 95, 262)  # the pause menu's "Continue", yellow while chosen
# The settings overlay's "slow system" row, as bench/web_bench.py clicks it.
SLOW_SYSTEM_ROW = (int(40 * 0.625), int((20 + 146 + 16) * 0.625))

# The host pages, served beside the site (linked as game/).
HOST = """<!doctype html><html><head><meta charset="utf-8"><title>Portal</title></head>
<body style="margin:0;background:#eee">
<h1 style="margin:0;height:40px">A game portal</h1>
<iframe id="game" src="game/index.html" width="800" height="600" style="border:0;display:block"></iframe>
<div style="height:4000px">The portal's other content</div></body></html>"""
# Reads what IndexedDB holds of the game's saves, as the next visit's restore would.
STORED = """<!doctype html><html><head><meta charset="utf-8"></head><body><script>
window.stored = null;
var open = indexedDB.open('/saved');
open.onerror = function () { window.stored = {error: String(open.error)}; };
open.onsuccess = function () {
  var db = open.result, found = {};
  if (!db.objectStoreNames.contains('FILE_DATA')) { window.stored = found; return; }
  var request = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
  request.onsuccess = function () {
    var cursor = request.result;
    if (!cursor) { window.stored = found; return; }
    var bytes = cursor.value.contents;
    if (bytes) {
      var s = '';
      for (var i = 0; i < bytes.length; ++i) s += String.fromCharCode(bytes[i]);
      found[cursor.key] = btoa(s);
    }
    cursor.continue();
  };
};
</script></body></html>"""


def fail(message):
    raise AssertionError(message)


class Case:
    """One fresh browser on the shared server; `page` evaluates in the game's page
    (the top page, or the iframe's window on a host page)."""

    def __init__(self, server, out, name, width=800, height=600, frame=False):
        self.server = server
        self.out = out
        self.name = name
        # Keyboard scrolling lands at once, so a scroll is over when it is read.
        self.browser = cdp.Browser(width=width, height=height,
                                   extra_flags=('--disable-smooth-scrolling',))
        self.browser.set_viewport(width, height)
        self.frame = frame
        self.shots = 0

    def js(self, expression):
        if self.frame:
            expression = ("(function(){var w=document.getElementById('game').contentWindow;"
                          "with(w){return (%s);}})()" % expression)
        return self.browser.evaluate(expression)

    def wait(self, expression, what, seconds=120):
        deadline = time.time() + seconds * SCALE
        while True:
            try:
                value = self.js(expression)
            except RuntimeError:  # between documents
                value = None
            if value:
                return value
            ended = None
            try:
                ended = self.js("document.getElementById('ended') && document.body.innerText")
            except RuntimeError:
                pass
            if ended:
                fail('%s: the page ended while waiting for %s: %s' % (self.name, what, ended))
            if time.time() > deadline:
                self.shot('timeout')
                fail('%s: waited %d s in vain for %s' % (self.name, seconds, what))
            time.sleep(0.2)

    def log(self):
        text = self.js("(function(){try{return FS.readFile(%r,{encoding:'utf8'})}"
                       "catch(e){return ''}})()" % LOG)
        return text or ''

    def wait_log(self, text, seconds=180):
        self.wait("(function(){try{return FS.readFile(%r,{encoding:'utf8'}).indexOf(%r)>=0}"
                  "catch(e){return false}})()" % (LOG, text), '"%s" in Debug.txt' % text, seconds)

    def shot(self, what):
        self.shots += 1
        path = os.path.join(self.out, '%s-%02d-%s.png' % (self.name, self.shots, what))
        self.browser.screenshot(path)
        return path

    def wait_picture(self, what, check, seconds=120):
        deadline = time.time() + seconds * SCALE
        while True:
            path = os.path.join(self.out, '%s-last.png' % self.name)
            self.browser.screenshot(path)
            if check(pictures.read_png(path)):
                return
            if time.time() > deadline:
                fail('%s: waited %d s in vain for %s (last picture %s)' % (self.name, seconds, what, path))
            time.sleep(0.2)

    def frames(self):
        return self.js('Module._crownlift_frames_run()')

    def open_game(self, url, click_at=(400, 300)):
        """The page, its gate clicked (or tapped), up to the title's first frames."""
        b = self.browser
        b.navigate(url)
        self.wait("document.getElementById('gate') && !document.getElementById('gate').hidden",
                  'the click-to-play gate', 60)
        if click_at:
            b.click(*click_at)
        self.wait_log('Finished Loading')
        self.wait_frames(30, 'the title running')

    def wait_frames(self, count, what):
        first = self.frames()
        self.wait('Module._crownlift_frames_run() >= %d' % (first + count), what, 60)

    def start_level(self, press=None):
        """Z at the title (or press, another way of giving it) until the level
        is flying (its touch buttons are the flight's, on any device): the
        title takes keys once it is at rest."""
        press = press or (lambda: self.browser.press('z'))
        deadline = time.time() + 120 * SCALE
        while True:
            press()
            try:
                self.wait('touchLayout === 1', 'the level flying', 5)
                return
            except AssertionError:
                if time.time() > deadline:
                    raise

    def stored(self, path):
        """What IndexedDB holds of a saved file, read from another page of the origin."""
        b = self.browser
        b.navigate(self.server.url + 'stored.html')
        value = b.wait_for('window.stored', 'the stored files', 60 * SCALE)
        if 'error' in value:
            fail('%s: IndexedDB could not be read: %s' % (self.name, value['error']))
        data = value.get('/saved/' + path)
        return None if data is None else base64.b64decode(data)

    def close(self):
        try:
            thrown = [e['params']['exceptionDetails'].get('text', '') for e in self.browser.events
                      if e['method'] == 'Runtime.exceptionThrown']
        finally:
            self.browser.close()
        if thrown:
            fail('%s: uncaught exceptions on the page: %r' % (self.name, thrown))


def runs_in(score_dump, data):
    if data is None:
        return []
    folder = tempfile.mkdtemp(prefix='crownlift-scores-')
    try:
        with open(os.path.join(folder, 'nuscores.dat'), 'wb') as f:
            f.write(data)
        out = subprocess.run([score_dump, folder], capture_output=True, text=True,
                             check=True).stdout.strip()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return [line for line in out.splitlines() if line]


def case_hidden(server, out, score_dump):
    c = Case(server, out, 'hidden')
    try:
        c.open_game(server.url + 'game/index.html')
        c.start_level()
        c.browser.key_down('ArrowDown')  # the craft falls: it would crash if the game ran on
        before = c.frames()
        c.browser.hide()
        c.wait("document.visibilityState === 'hidden'", 'the page hidden')
        at_hide = c.frames()
        time.sleep(10)  # a player away from the tab; nothing is asserted on the time
        away = c.frames()
        if away - before > 2 + (at_hide - before):
            fail('hidden: %d frames ran while the page was hidden' % (away - at_hide))
        c.browser.key_up('ArrowDown')
        c.browser.show()
        c.wait("document.visibilityState === 'visible'", 'the page shown again')
        c.wait_frames(20, 'frames after the page shows')
        c.wait_picture('the pause menu', lambda p: p.count_near(CONTINUE, (255, 255, 0), 0.25) >= 40, 30)
        c.shot('shown')
        c.browser.press(' ')
        c.wait_frames(30, 'the level going on')
        c.shot('continued')
        log = c.log()
        if 'Game Over' in log:
            fail('hidden: the game ended while the tab was hidden')
        print('hidden: %d frames before hiding, %d more after the request, %d while away'
              % (before, at_hide - before, away - at_hide))
    finally:
        c.close()


def arm_leave(c, saved_name, delay_ms, url):
    """The page leaves itself delay_ms after the next write of saved_name."""
    c.js("(function(){var s=Module.crownliftSaves,changed=s.changed;"
         "s.changed=function(p){changed.apply(s,arguments);"
         "if(p.slice(-%d)===%r&&!window.leaving){window.leaving=1;"
         "setTimeout(function(){location.replace(%r)},%d)}};})()"
         % (len(saved_name), saved_name, url, delay_ms))


def quit_to_prompt(c):
    """Z, Escape, Quit in the pause menu, and the name prompt after the banner."""
    b = c.browser
    c.start_level()
    b.key_down('Escape')
    c.wait_frames(10, 'the pause menu')
    b.key_up('Escape')
    c.wait_frames(10, 'the pause menu')
    b.press('ArrowDown')
    c.wait_frames(5, 'Quit chosen')
    b.press(' ')
    c.wait_picture('the name prompt',
                   lambda p: p.count_near(PROMPT, (0, 255, 0), 0.12) >= 200, 120)


def case_reload(server, out, score_dump):
    c = Case(server, out, 'reload')
    game = server.url + 'game/index.html'
    try:
        for attempt, delay in enumerate((0, 20, 50, 100)):
            c.open_game(game)
            quit_to_prompt(c)
            arm_leave(c, GAME + '/nuscores.dat', delay, server.url + 'stored.html')
            c.browser.press('Enter')
            c.wait("location.pathname.indexOf('stored') >= 0", 'the page left', 60)
            c.browser.wait_for('window.stored', 'the stored files', 60 * SCALE)
            data = c.js("window.stored['/saved/" + GAME + "/nuscores.dat'] || ''")
            runs = runs_in(score_dump, base64.b64decode(data) if data else None)
            print('reload %d ms after the run was saved: %d runs kept' % (delay, len(runs)))
            if len(runs) != attempt + 1:
                fail('reload: left %d ms after the save, IndexedDB holds %d runs, not %d'
                     % (delay, len(runs), attempt + 1))
        # A settings change: the slow-system row clicked in the overlay, Tab, gone at once.
        c.open_game(game)
        b = c.browser
        x, y = SLOW_SYSTEM_ROW
        b.call('Input.dispatchMouseEvent', type='mouseMoved', x=x, y=y)
        b.press('Tab')
        # Tab writes Setup.ini as the overlay opens (once the title takes keys).
        c.wait("FS.analyzePath('/game/Files/Setup.ini').exists", 'Setup.ini written by Tab')
        c.wait_frames(30, 'the overlay open')
        setup = c.js("FS.readFile('/game/Files/Setup.ini',{encoding:'utf8'})")
        slow_before = any(line.startswith('ESS=1') for line in setup.splitlines())
        b.click(x, y)
        c.wait_frames(10, 'the click taken')
        arm_leave(c, 'Setup.ini', 0, server.url + 'stored.html')
        b.press('Tab')
        c.wait("location.pathname.indexOf('stored') >= 0", 'the page left', 60)
        c.browser.wait_for('window.stored', 'the stored files', 60 * SCALE)
        data = c.js("window.stored['/saved/Setup.ini'] || ''")
        text = base64.b64decode(data).decode('latin-1') if data else ''
        slow_after = any(line.startswith('ESS=1') for line in text.splitlines())
        print('reload at once after a settings change: slow system %s -> %s' % (slow_before, slow_after))
        if not text or slow_after == slow_before:
            fail('reload: the settings change was lost (slow system still %s)' % slow_before)
    finally:
        c.close()


def case_frame(server, out, score_dump):
    c = Case(server, out, 'frame', frame=True)
    b = c.browser
    try:
        b.set_viewport(1000, 700)
        # The gate is inside the frame, 40 px below the host's heading.
        c.open_game(server.url + 'host.html', click_at=(400, 340))
        c.shot('title-in-frame')
        # A click on the host page: the host has the keyboard and scrolls.
        b.click(900, 200)
        b.press('ArrowDown')
        b.press(' ')
        host_scroll = b.wait_for('window.scrollY > 0 && window.scrollY', 'the host scrolling', 30)
        b.evaluate('window.scrollTo(0, 0)')
        b.wait_for('window.scrollY === 0', 'the host back at its top', 30)
        # A click back on the game's canvas: the game has the keyboard.
        b.click(400, 340)
        for key in ('ArrowDown', 'ArrowUp', ' ', 'Tab', 'Tab'):
            b.press(key)
        frames = c.frames()
        c.wait('Module._crownlift_frames_run() > %d' % (frames + 10), 'frames')
        if b.evaluate('window.scrollY') != 0:
            fail('frame: the host scrolled while the game had the keyboard')
        b.key_down('ArrowUp')
        c.wait('Module._crownlift_key_down(%d)' % KEY_UP, 'Up read by the game', 30)
        b.key_up('ArrowUp')
        if b.evaluate('window.scrollY') != 0:
            fail('frame: the host scrolled while the game had the keyboard')
        print('frame: the host scrolled to %d with the focus, and stayed at 0 with the game'
              % host_scroll)
    finally:
        c.close()


def case_storage(server, out, score_dump):
    # What a private window or blocked storage does to a page.
    spoilers = {
        'missing': "Object.defineProperty(window, 'indexedDB', {value: undefined});",
        'failing': "IDBFactory.prototype.open = function () {"
                   " throw new DOMException('The user denied permission', 'SecurityError'); };",
    }
    for what, spoiler in spoilers.items():
        c = Case(server, out, 'storage-' + what)
        try:
            c.browser.call('Page.addScriptToEvaluateOnNewDocument', source=spoiler)
            c.open_game(server.url + 'game/index.html')
            c.start_level()
            c.wait_frames(60, 'the level playing')
            notice = c.js("(function(){var n=document.getElementById('notice');"
                          "return n.hidden ? '' : n.firstChild.textContent})()")
            if 'will not be kept' not in (notice or ''):
                fail('storage %s: the notice says %r' % (what, notice))
            if 'Error' in notice or 'IDBFS' in notice or 'indexedDB' in notice:
                fail('storage %s: the notice shows internal text: %r' % (what, notice))
            overlap = c.js("(function(){var n=document.getElementById('notice')"
                           ".getBoundingClientRect(),g=document.getElementById('canvas')"
                           ".getBoundingClientRect();return n.bottom>g.top+0.5})()")
            if overlap:
                fail('storage %s: the notice covers the game' % what)
            c.shot('notice')
            print('storage %s: the game plays; the page says %r' % (what, notice.strip()))
        finally:
            c.close()


# The largest canvas the page opens, in pixels (platform/web/canvas_fit.h).
MAX_CANVAS_PIXELS = 1280 * 960
BACKING = "[Module.canvas.width, Module.canvas.height]"


def canvas_mode(c, what, want):
    """Waits for the canvas's backing store to be the mode `want`, then checks that
    it is the mode the game opened last (Debug.txt), of the player's 4:3 shape,
    within the cap and no larger than the canvas as shown, in device pixels."""
    c.wait("(function(){var k=Module.canvas;return k.width===%d&&k.height===%d})()" % want,
           '%s: a canvas of %dx%d (it is %r)' % (what, want[0], want[1], c.js(BACKING)))
    c.wait_log('\tResolution : %dx%d,' % want)
    log = c.log()
    opened = log[log.rfind('\tResolution : ') + 14:].split(',')[0]
    if opened != '%dx%d' % want:
        fail('%s: the canvas is %dx%d but the game opened %s last' % (what, want[0], want[1], opened))
    if want[0] * 3 // 4 != want[1] or want[0] * want[1] > MAX_CANVAS_PIXELS:
        fail('%s: %dx%d is not a 4:3 mode within the cap' % (what, want[0], want[1]))
    shown = c.js("(function(){var r=Module.canvas.getBoundingClientRect(),d=devicePixelRatio;"
                 "return [r.width*d, r.height*d]})()")
    if want[0] > shown[0] + 1 or want[1] > shown[1] + 1:
        fail('%s: a canvas of %dx%d is shown at %r device pixels, smaller' % (what, want[0],
                                                                             want[1], shown))
    print('%s: canvas %dx%d, shown at %dx%d device pixels' % (what, want[0], want[1], shown[0],
                                                              shown[1]))


FIT = ("(function(){var r=document.getElementById('canvas').getBoundingClientRect(),"
       "v=window.visualViewport;return {l:r.left,t:r.top,r:r.right,b:r.bottom,"
       "w:v.width,h:v.height,scale:v.scale,sw:document.documentElement.scrollWidth,"
       "sh:document.documentElement.scrollHeight}})()")


def canvas_in_view(c, what):
    """The canvas wholly in the visible viewport, unzoomed, with nothing to
    scroll: waited for, since the page lays itself out again after a turn."""
    def fits(fit):
        return (fit['l'] >= -0.5 and fit['t'] >= -0.5 and fit['r'] <= fit['w'] + 0.5 and
                fit['b'] <= fit['h'] + 0.5 and fit['scale'] == 1 and
                fit['sw'] <= fit['w'] + 0.5 and fit['sh'] <= fit['h'] + 0.5)
    deadline = time.time() + 30 * SCALE
    fit = c.js(FIT)
    while not fits(fit):
        if time.time() > deadline:
            fail('phone %s: the canvas is not wholly in view unzoomed: %r' % (what, fit))
        time.sleep(0.2)
        fit = c.js(FIT)
    print('phone %s: canvas %dx%d in a %dx%d view' % (what, fit['r'] - fit['l'],
                                                      fit['b'] - fit['t'], fit['w'], fit['h']))


def button(c, label):
    rect = c.wait("(function(){var b=[].filter.call(document.querySelectorAll('#touch button'),"
                  "function(b){return b.textContent===%r&&b.offsetParent})[0];if(!b)return null;"
                  "var r=b.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2]})()"
                  % label, 'the %s button' % label, 60)
    return rect


def case_phone(server, out, score_dump):
    c = Case(server, out, 'phone', width=390, height=844)
    b = c.browser
    try:
        b.call('Emulation.setDeviceMetricsOverride', width=390, height=844, deviceScaleFactor=3,
               mobile=True, screenOrientation={'type': 'portraitPrimary', 'angle': 0})
        b.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
        b.navigate(server.url + 'game/index.html')
        c.wait("!document.getElementById('gate').hidden", 'the click-to-play gate', 60)
        b.tap(195, 422)
        c.wait_log('Finished Loading')
        c.wait_frames(30, 'the title running')
        canvas_in_view(c, 'portrait')
        canvas_mode(c, 'phone portrait', (1024, 768))
        c.shot('portrait')
        c.start_level(lambda: b.tap(*button(c, 'Go')))
        x, y = button(c, '▲')
        b.touch('touchStart', [(x, y)])
        c.wait('Module._crownlift_key_down(%d)' % KEY_UP, 'thrust held by touch', 30)
        c.shot('thrusting')
        b.touch('touchEnd', [])
        c.wait('!Module._crownlift_key_down(%d)' % KEY_UP, 'thrust let go', 30)
        # Pause, Quit, and a name typed on the phone's keyboard.
        b.tap(*button(c, 'II'))
        c.wait("document.querySelector('#touch button').textContent === '▼'", 'the menu buttons')
        c.wait_frames(10, 'the pause menu')
        b.tap(*button(c, '▼'))
        c.wait_frames(10, 'Quit chosen')
        b.tap(*button(c, 'Go'))
        c.wait("document.activeElement === document.getElementById('typing')",
               "the name prompt's keyboard", 120)
        c.wait_frames(30, 'the name prompt taking keys')
        for _ in range(8):
            b.tap(*button(c, '⌨'))  # the field keeps the focus; BackSpace from the keyboard
            b.call('Input.dispatchKeyEvent', type='rawKeyDown', key='Backspace', code='Backspace',
                   windowsVirtualKeyCode=8)
            b.call('Input.dispatchKeyEvent', type='keyUp', key='Backspace', code='Backspace',
                   windowsVirtualKeyCode=8)
            c.wait_frames(3, 'a letter taken off')
        for letter in 'Tia':
            b.call('Input.insertText', text=letter)
            c.wait_frames(3, 'a letter typed')
        c.shot('name')
        b.tap(*button(c, 'OK'))
        c.wait("FS.analyzePath('" + SCORES + "').exists", 'the run saved', 60)
        runs = runs_in(score_dump, c.browser.read_file(SCORES))
        if not runs or not runs[0].startswith('Tia|'):
            fail('phone: the run was saved as %r' % runs)
        b.call('Emulation.setDeviceMetricsOverride', width=844, height=390, deviceScaleFactor=3,
               mobile=True, screenOrientation={'type': 'landscapePrimary', 'angle': 90})
        c.wait_frames(10, 'frames after turning')
        canvas_in_view(c, 'landscape')
        canvas_mode(c, 'phone landscape', (1280, 960))
        c.wait_frames(10, 'frames after the display reopened')
        c.shot('landscape')
        b.call('Emulation.setDeviceMetricsOverride', width=390, height=844, deviceScaleFactor=3,
               mobile=True, screenOrientation={'type': 'portraitPrimary', 'angle': 0})
        c.wait_frames(10, 'frames after turning back')
        canvas_in_view(c, 'portrait again')
        canvas_mode(c, 'phone portrait again', (1024, 768))
    finally:
        c.close()


def case_sharp(server, out, score_dump):
    c = Case(server, out, 'sharp', width=1920, height=1080)
    b = c.browser
    setup = '/game/Files/Setup.ini'
    try:
        c.open_game(server.url + 'game/index.html', click_at=(960, 540))
        canvas_mode(c, 'sharp 1920x1080', (1280, 960))
        c.shot('title-1920x1080')
        c.start_level()
        c.wait_frames(30, 'the level flying')
        c.shot('play-1920x1080')
        # Paused (the craft would crash while the tab is resized), the tab made
        # small and large again: the display reopens each time.
        b.key_down('Escape')
        c.wait('touchLayout === 0', 'the pause menu')
        b.key_up('Escape')
        for (width, height), want in (((800, 600), (800, 600)), ((1920, 1080), (1280, 960))):
            b.set_viewport(width, height)
            canvas_mode(c, 'sharp %dx%d, paused' % (width, height), want)
            c.wait_frames(30, 'the pause menu going on')
            c.shot('paused-%dx%d' % (width, height))
        b.press(' ')
        c.wait('touchLayout === 1', 'the level flying again after Continue', 60)
        c.wait_frames(30, 'the level going on')
        c.shot('play-again-1920x1080')
        log = c.log()
        if log.count('Starting Engine Test') != 1:
            fail('sharp: calibrated %d times' % log.count('Starting Engine Test'))
        if c.js("FS.analyzePath(%r).exists" % setup):
            fail('sharp: Setup.ini was written as the tab was resized')
        # The overlay opened writes Setup.ini: the player's mode, not the page's.
        b.press('Tab')
        c.wait("FS.analyzePath(%r).exists" % setup, 'Setup.ini written by Tab')
        lines = c.js("FS.readFile(%r,{encoding:'utf8'})" % setup).splitlines()
        if 'Width=800' not in lines or 'Height=600' not in lines:
            fail('sharp: Setup.ini holds %r'
                 % [line for line in lines if line.startswith(('Width', 'Height'))])
        print('sharp: one calibration; Setup.ini keeps Width=800, Height=600')
    finally:
        c.close()


CASES = {'hidden': case_hidden, 'reload': case_reload, 'frame': case_frame,
         'storage': case_storage, 'phone': case_phone, 'sharp': case_sharp}


def main():
    site, out, score_dump = sys.argv[1:4]
    wanted = sys.argv[4:] or list(CASES)
    os.makedirs(out, exist_ok=True)
    root = tempfile.mkdtemp(prefix='crownlift-host-')
    try:
        os.symlink(os.path.abspath(site), os.path.join(root, 'game'))
        with open(os.path.join(root, 'host.html'), 'w') as f:
            f.write(HOST)
        with open(os.path.join(root, 'stored.html'), 'w') as f:
            f.write(STORED)
        server = cdp.Server(root)
        try:
            for name in wanted:
                print('== %s' % name, flush=True)
                CASES[name](server, out, score_dump)
        finally:
            server.close()
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print('tab_e2e: passed')


if __name__ == '__main__':
    main()
