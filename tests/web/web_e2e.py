#!/usr/bin/env python3
"""web_e2e.py - the browser build played in a real headless Chromium.

First visit: the page's "click to play" gate, a click, the title (the log
Files/Debug.txt in the page's file system says loading finished, and the
difficulty words come to rest), Z to start, Down held so the craft falls at
once each life, until the name prompt; the name cleared and typed anew, Return;
nuscores.dat and the run's recording (270/replays/) written and mirrored into
IndexedDB; the desktop build's replay_check plays the browser's recording and
finds every hash the same. Second visit (a reload):
the run is back in nuscores.dat (score_dump reads it) and in the title's
Hiscore table; F11 saves a screenshot and offers it as a download; Escape shows the farewell screen, a key ends the program, and
the page says the game has ended, with a link to play again. Before leaving,
a third visit finds a run the desktop build recorded (DESKTOP_RECORDING, with
the score file DESKTOP_SCORES that lists it) put into the page's storage, and
watches it from the Hiscore tab to its end: no hash differs.
The title and the level are compared with the desktop build's pictures of the
same screens (desktop_shots.sh), by layout (see compare_layout).

  web_e2e.py SITE_DIR OUT_DIR SCORE_DUMP [DESKTOP_SHOTS_DIR REPLAY_CHECK GAME_DATA_DIR
             DESKTOP_RECORDING DESKTOP_SCORES]

Every wait polls what it checks until a generous deadline (E2E_WAIT_SCALE
multiplies them), so a busy machine only makes it slower.
"""
import base64
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'replays'))
import clrp  # noqa: E402
import pictures  # noqa: E402

SCALE = float(os.environ.get('E2E_WAIT_SCALE', '1'))
NAME = 'Ada'
LOG = '/game/Files/Debug.txt'
# The game folder games.cmake names, from CTest's environment (tests/CMakeLists.txt).
GAME = os.environ['CROWNLIFT_GAME_FOLDER']
SCORES = f'/game/Files/{GAME}/nuscores.dat'
REPLAYS = f'/game/Files/{GAME}/replays'
# Boxes (w, h, x, y) in canvas pixels, the same as the desktop's 800 x 600 window.
WORDS = (130, 100, 200, 415)         # the difficulty words
PROMPT = (400, 50, 200, 212)         # "Enter Your Name", green
NAME_LEFT = (200, 60, 200, 280)      # the name's part left of the centre
FAREWELL = (300, 50, 250, 280)       # "Thanks for Playing", pale cyan
HISCORES = (330, 400, 540, 60)       # the Hiscore table
DETAILS = (330, 80, 460, 100)        # a selected run's details box
REPLAY_MARK = (110, 40, 685, 0)      # "Replay", white, while a run is watched


def fail(message):
    raise AssertionError(message)


class Run:
    def __init__(self, site, out):
        self.out = out
        self.server = cdp.Server(site)
        self.browser = cdp.Browser(width=800, height=600)
        self.browser.set_viewport(800, 600)
        self.shots = 0

    def shot(self, name):
        path = os.path.join(self.out, name + '.png')
        self.browser.screenshot(path)
        return pictures.read_png(path)

    def wait_shot(self, name, what, check, seconds=120):
        deadline = time.time() + seconds * SCALE
        while True:
            picture = self.shot(name)
            if check(picture):
                return picture
            self.check_not_crashed(what)
            if time.time() > deadline:
                fail('waited %d s in vain for %s (last picture %s.png)' % (seconds, what, name))
            time.sleep(0.2)

    def check_not_crashed(self, what):
        crashed = self.browser.evaluate(
            "document.getElementById('ended') ? document.body.innerText : ''")
        if crashed and 'ended' not in what:
            fail('the page ended while waiting for %s: %s' % (what, crashed))

    def log(self):
        data = self.browser.read_file(LOG)
        return data.decode('latin-1') if data else ''

    def wait_log(self, text, seconds=180):
        deadline = time.time() + seconds * SCALE
        while text not in self.log():
            self.check_not_crashed(text)
            if time.time() > deadline:
                fail('waited %d s in vain for "%s" in Debug.txt' % (seconds, text))
            time.sleep(0.25)

    def open_page(self, name, expect_gate=True):
        b = self.browser
        b.navigate(self.server.url)
        if expect_gate:
            b.wait_for("!document.getElementById('gate').hidden", 'the click-to-play gate',
                       60 * SCALE)
            # Nothing runs behind the gate: no log yet; the gate stands in
            # place of the loading text, not over it.
            if b.read_file(LOG) is not None:
                fail('the program started before the click')
            if not b.evaluate("document.getElementById('status').hidden"):
                fail('the loading text shows under the gate')
            b.click(400, 300)
        self.wait_log('Finished Loading')
        return self.wait_title(name)

    def wait_title(self, name):
        previous = [None]

        def at_rest(p):
            white = p.count_near(WORDS, (255, 255, 255), 0.05) >= 200
            still = previous[0] is not None and previous[0].changed(p, WORDS) == 0
            previous[0] = p
            return white and still
        return self.wait_shot(name, 'the title screen at rest', at_rest)

    def play_to_game_over(self, title):
        b = self.browser
        b.press('z')
        self.wait_shot('level', 'Z to start a game',
                       lambda p: p.changed(title, (800, 600, 0, 0)) > 100000, 60)
        # A little flight first, for the recording to hold more than a fall;
        # how long each key is held does not matter.
        for key, seconds in (('ArrowUp', 0.6), ('ArrowLeft', 0.3), ('ArrowUp', 0.3)):
            b.key_down(key)
            time.sleep(seconds)
            b.key_up(key)
        b.key_down('ArrowDown')
        try:
            prompt = self.wait_shot('prompt', 'the name prompt',
                                    lambda p: p.count_near(PROMPT, (0, 255, 0), 0.12) >= 200, 300)
        finally:
            b.key_up('ArrowDown')
        if b.read_file(SCORES) is not None:
            fail('nuscores.dat written before the name was confirmed')
        return prompt

    def enter_name(self, prompt):
        b = self.browser
        # The prompt takes one key a frame; each BackSpace is waited for on screen.
        before = prompt
        def prompt_shown(p):
            return p.count_near(PROMPT, (0, 255, 0), 0.12) >= 200

        for _ in range(40):
            if prompt_shown(before) and before.count_near(NAME_LEFT, (0, 255, 0), 0.12) <= 5:
                break
            b.press('Backspace')
            before = self.wait_shot('name', 'BackSpace to take a letter off',
                                    lambda p, q=before: prompt_shown(p) and
                                    p.changed(q, NAME_LEFT, 0.05) > 20, 60)
        else:
            fail('the name did not empty')
        for letter in NAME:
            b.press(letter)
            before = self.wait_shot('name', "'%s' to show in the name" % letter,
                                    lambda p, q=before: prompt_shown(p) and
                                    p.changed(q, NAME_LEFT, 0.05) > 20, 60)
        b.press('Enter')

    def wait_saved(self):
        b = self.browser
        b.wait_for("FS.analyzePath(%r).exists" % SCORES, 'nuscores.dat', 60 * SCALE)
        b.wait_for("Module.crownliftSaves.syncs > 0 && !Module.crownliftSaves.inFlight && "
                   "FS.analyzePath('/saved/" + GAME + "/nuscores.dat').exists",
                   'nuscores.dat written back to IndexedDB', 60 * SCALE)

    def saved_replay(self):
        """The run's recording, once it is in the page's files and in IndexedDB."""
        b = self.browser
        name = b.wait_for(("(function(){try{var n=FS.readdir(%r).filter(function(n){"
                           "return /^-?[0-9]+\\.clrp$/.test(n)});"
                           "return n.length&&FS.analyzePath(%r+'/'+n[0]).exists"
                           "&&!Module.crownliftSaves.inFlight?n[0]:null}catch(e){return null}})()")
                          % (REPLAYS, '/saved/' + GAME + '/replays'),
                          "the run's recording saved", 60 * SCALE)
        return name, b.read_file(REPLAYS + '/' + name)

    def screenshot_key(self):
        """F11 saves the picture in the page's files and offers it as a download."""
        b = self.browser
        downloads = os.path.join(self.out, 'downloads')
        b.call('Browser.setDownloadBehavior', behavior='allow', downloadPath=downloads,
               eventsEnabled=True)
        b.press('F11')
        name = b.wait_for("FS.readdir('/game/Files').filter(function (n) {"
                          " return /\\.png$/.test(n); })[0]", 'the screenshot file', 60 * SCALE)
        deadline = time.time() + 60 * SCALE
        while not [e for e in b.events if e['method'] == 'Browser.downloadProgress' and
                   e['params'].get('state') == 'completed']:
            if time.time() > deadline:
                fail('the screenshot was not offered as a download')
            b.evaluate('1')  # collects the browser's events
            time.sleep(0.2)
        offered = [e['params']['suggestedFilename'] for e in b.events
                   if e['method'] == 'Browser.downloadWillBegin']
        # Offered under the file's name with its runs of spaces made one.
        single = re.sub(' {2,}', ' ', name)
        if offered != [single]:
            fail('downloads offered %r for the screenshot %r' % (offered, name))
        saved = open(os.path.join(downloads, single), 'rb').read()
        if saved != b.read_file('/game/Files/' + name) or not saved.startswith(b'\x89PNG'):
            fail('the download is not the saved screenshot')

    def leave(self, name):
        b = self.browser
        b.press('Escape')
        self.wait_shot(name, 'the farewell screen',
                       lambda p: p.count_near(FAREWELL, (180, 255, 255), 0.10) >= 300, 60)
        b.press(' ')
        text = b.wait_for("document.getElementById('ended') && document.body.innerText",
                          'the page that says the game has ended', 60 * SCALE)
        if 'Crownlift has ended' not in text:
            fail('the end page says: ' + text)
        link = b.evaluate("document.getElementById('play-again').getAttribute('href')")
        if not link or not link.startswith('/'):
            fail('the end page has no play-again link')
        if 'Play again, soon!!' not in self.log():
            fail('the log lacks the farewell')

    def close(self):
        self.browser.close()
        self.server.close()


def dump_scores(score_dump, data):
    folder = tempfile.mkdtemp(prefix='crownlift-scores-')
    with open(os.path.join(folder, 'nuscores.dat'), 'wb') as f:
        f.write(data)
    return subprocess.run([score_dump, folder], capture_output=True, text=True,
                          check=True).stdout.strip()


def compare_layout(web, desktop, what, limit):
    """Same layout: the two pictures' 32 x 24 grids of mean block colours differ
    by less than limit (0..255) on average. Exact pixels cannot match: the web
    build rasterises glyphs with stb_truetype (unhinted) where the desktop uses
    FreeType, the two GL rasterisers (SwiftShader, llvmpipe) round edges and
    filtered scaling differently, and the backdrop and the level move with
    time. A misplaced panel, a missing logo or text, or a wrongly scaled
    picture moves whole blocks: the two builds measure 0.1 to 0.5 here, the
    same title moved 24 pixels sideways 5.2."""
    difference = pictures.layout_difference(web, desktop)
    print('layout difference of %s: %.2f (limit %.1f)' % (what, difference, limit))
    if difference >= limit:
        fail('the %s differs from the desktop build\'s: %.2f >= %.1f' % (what, difference, limit))


def check_on_desktop(replay_check, game_data, out, name, replay):
    """The browser's recording, played by the desktop build: every hash the same."""
    path = os.path.join(out, 'browser-' + name)
    with open(path, 'wb') as f:
        f.write(replay)
    done = subprocess.run([replay_check, '--data', game_data, path], capture_output=True,
                          text=True, timeout=600)
    print('desktop replay_check: ' + done.stdout.strip())
    if done.returncode != 0 or ': matches:' not in done.stdout:
        fail("the browser's recording does not play the same on the desktop: " +
             (done.stdout + done.stderr).strip())


def watch_desktop_run(run, recording, scores):
    """A run recorded by the desktop build, with the score file that lists it,
    put in the page's storage; after a reload the Hiscore tab's Right and W
    watch it, and the browser plays it to its end without going astray."""
    b = run.browser
    data = open(recording, 'rb').read()
    stamp = clrp.header(data)[0]['stamp']
    put = {SCORES: open(scores, 'rb').read(),
           '%s/%d.clrp' % (REPLAYS, stamp): data}
    syncs = b.evaluate('Module.crownliftSaves.syncs')
    for path, content in put.items():
        b.evaluate("(function(){var s=atob(%s),a=new Uint8Array(s.length);"
                   "for(var i=0;i<s.length;++i)a[i]=s.charCodeAt(i);"
                   "FS.mkdirTree(%s);FS.writeFile(%s,a);Module.crownliftSaves.changed(%s)})()"
                   % (json.dumps(base64.b64encode(content).decode()),
                      json.dumps(path[:path.rindex('/')]), json.dumps(path), json.dumps(path)))
    b.wait_for('Module.crownliftSaves.syncs >= %d && !Module.crownliftSaves.inFlight' %
               (syncs + 2), 'the desktop run written to IndexedDB', 60 * SCALE)
    title = run.open_page('title3')
    b.press('ArrowRight')
    run.wait_shot('selected', 'Right to select the run (its details box)',
                  lambda p: p.changed(title, DETAILS) > 2000, 60)
    b.press('w')
    run.wait_shot('watching', 'W to watch the run',
                  lambda p: p.count_near(REPLAY_MARK, (255, 255, 255), 0.25) > 40, 60)
    said = 'Replay of the run %d: ' % stamp
    run.wait_log(said, 600)
    line = [l for l in run.log().splitlines() if said in l][0]
    print('browser: ' + line.strip())
    if 'End of the replay' not in line:
        fail("the desktop build's recording went otherwise in the browser: " + line.strip())
    run.wait_title('title-after-replay')


def main():
    site, out, score_dump = sys.argv[1:4]
    desktop = sys.argv[4] if len(sys.argv) > 4 else None
    replay_check = sys.argv[5] if len(sys.argv) > 5 else None
    game_data = sys.argv[6] if len(sys.argv) > 6 else None
    desktop_run = sys.argv[7:9] if len(sys.argv) > 8 else None
    os.makedirs(out, exist_ok=True)
    run = Run(site, out)
    try:
        title = run.open_page('title')
        prompt = run.play_to_game_over(title)
        run.enter_name(prompt)
        run.wait_saved()
        runs = dump_scores(score_dump, run.browser.read_file(SCORES))
        if not runs.startswith(NAME + '|') or runs.count('\n') != 0:
            fail('the run was saved as %r' % runs)
        replay_name, replay = run.saved_replay()
        if replay_check:
            check_on_desktop(replay_check, game_data, out, replay_name, replay)
        run.wait_title('title-after-run')
        # A second visit: the saved run is back.
        title2 = run.open_page('title2')
        data = run.browser.read_file(SCORES)
        if data is None or dump_scores(score_dump, data) != runs:
            fail('the run did not survive the reload')
        if title2.changed(title, HISCORES) <= 400:
            fail('the Hiscore table does not list the run after the reload')
        title_text = run.browser.evaluate('document.title')
        if title_text != 'Crownlift':
            fail('the tab is titled %r' % title_text)
        run.screenshot_key()
        if desktop_run:
            watch_desktop_run(run, *desktop_run)
        run.leave('farewell')
        # The whole visit: no uncaught exception (the game's end included) and
        # nothing asked of the server that it does not have (a favicon).
        thrown = [e['params']['exceptionDetails'].get('text', '') + ' ' +
                  str(e['params']['exceptionDetails'].get('exception', {}).get('description', ''))
                  for e in run.browser.events if e['method'] == 'Runtime.exceptionThrown']
        if thrown:
            fail('uncaught exceptions on the page: %r' % thrown)
        missing = [e['params']['response']['url'] for e in run.browser.events
                   if e['method'] == 'Network.responseReceived' and
                   e['params']['response']['status'] >= 400]
        if missing:
            fail('the page asked for what the site lacks: %r' % missing)
        if desktop:
            compare_layout(title, pictures.read_png(os.path.join(desktop, 'title.png')),
                           'title', 2.5)
            compare_layout(pictures.read_png(os.path.join(out, 'level.png')),
                           pictures.read_png(os.path.join(desktop, 'level.png')), 'level', 4)
        print('web_e2e: passed')
    finally:
        run.close()


if __name__ == '__main__':
    main()
