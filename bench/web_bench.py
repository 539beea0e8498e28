#!/usr/bin/env python3
"""web_bench.py - the browser build measured in headless Chromium (bench/web.sh).

Serves build-web/site on 127.0.0.1 (counting the bytes sent) to Debian's
headless Chromium, which software-renders WebGL (SwiftShader) and is started
with sound allowed, so no click is needed. Prints:
  - the bytes downloaded on a first visit (wasm, js, data, page) and on a
    second visit to the same browser (its HTTP cache kept);
  - the time from the page's navigation to the title ("Finished Loading" in
    the page's Files/Debug.txt, polled every 20 ms) on both visits;
  - the calibration's "Main sprites : " and verdict on both (the second visit
    reads the Setup.ini the first one saved in IndexedDB when it was quit);
  - frames per second presented in play on the second visit (a game started
    with Z, 2 s skipped, then 10 s; frames counted where the page copies them
    to the canvas), and the share of those seconds the program itself ran
    (the rest it gave to the browser, which draws and composites meanwhile);
  - beside it, in the same browser right after, the frames per second of a
    bare WebGL 2 page (bench/web_bare.html): what this machine can show at all.
"""
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', 'tests', 'web'))
import cdp  # noqa: E402

LOG = '/game/Files/Debug.txt'
# Counts the frames the program copies to the canvas (a blit into the canvas's
# own framebuffer, which only Present does).
COUNTER = """(function(){ var P = WebGL2RenderingContext.prototype;
  var blit = P.blitFramebuffer, bind = P.bindFramebuffer;
  window.presented = 0; var toCanvas = false;
  P.bindFramebuffer = function (t, f) {
    if (t === this.DRAW_FRAMEBUFFER || t === this.FRAMEBUFFER) toCanvas = f === null;
    return bind.apply(this, arguments); };
  P.blitFramebuffer = function () { if (toCanvas) ++window.presented;
    return blit.apply(this, arguments); }; })();"""


def log(browser):
    data = browser.read_file(LOG)
    return data.decode('latin-1') if data else ''


def visit(browser, server, what):
    sent = server.bytes_sent
    start = time.time()
    browser.navigate(server.url)
    while 'Finished Loading' not in log(browser):
        if time.time() - start > 300:
            raise SystemExit('web bench: no title within 300 s on the ' + what)
        time.sleep(0.02)
    seconds = time.time() - start
    text = log(browser)
    main = text[text.rfind('Main sprites : ') + 15:].split('\n')[0].strip()
    slow = 'Set to Default Lower Limits at 30fps' in text
    verdict = ', slow-system verdict (30 fps, frame skip on)' if slow else ''
    return seconds, main + verdict, slow, server.bytes_sent - sent


def quit_game(browser):
    browser.press('Escape')
    time.sleep(1)
    browser.press(' ')
    browser.wait_for("!!document.getElementById('ended') && !Module.crownliftSaves.pending && "
                     "!Module.crownliftSaves.running", 'the end page and the saves', 120)


def main():
    site = sys.argv[1]
    sizes = {n: os.path.getsize(os.path.join(site, n)) for n in sorted(os.listdir(site))}
    server = cdp.Server(site)
    bare_server = cdp.Server(here)
    browser = cdp.Browser(width=800, height=600,
                          extra_flags=['--autoplay-policy=no-user-gesture-required'])
    try:
        browser.set_viewport(800, 600)
        browser.call('Page.addScriptToEvaluateOnNewDocument', source=COUNTER)
        first = visit(browser, server, 'first visit')
        time.sleep(3)  # the title as a player sees it before leaving
        quit_game(browser)
        second = visit(browser, server, 'second visit')
        time.sleep(1)
        browser.press('z')
        time.sleep(2)
        f0, s0, t0 = (browser.evaluate('window.presented'),
                      browser.evaluate('JSON.stringify(Module.crownliftYieldStats)'), time.time())
        time.sleep(10)
        f1, s1, t1 = (browser.evaluate('window.presented'),
                      browser.evaluate('JSON.stringify(Module.crownliftYieldStats)'), time.time())
        browser.call('Page.navigate', url=bare_server.url + 'web_bare.html')
        browser.wait_for('window.presented > 0', 'the bare page', 60)
        time.sleep(2)
        b0, u0 = browser.evaluate('window.presented'), time.time()
        time.sleep(10)
        bare_fps = (browser.evaluate('window.presented') - b0) / (time.time() - u0)
    finally:
        browser.close()
        server.close()
        bare_server.close()
    import json
    a, b = json.loads(s0), json.loads(s1)
    program = (b['programMs'] - a['programMs']) / ((t1 - t0) * 1000)
    fps = (f1 - f0) / (t1 - t0)
    skip = 'frame skip ON (every other frame presented)' if second[2] else 'frame skip off'
    print('web: site %s' % site)
    print('site files:                 ' + ', '.join('%s %.2f MiB' % (n, s / 1048576.0)
                                                     for n, s in sizes.items()))
    print('downloaded, first visit:    %.2f MiB (%d bytes)' % (first[3] / 1048576.0, first[3]))
    print('downloaded, second visit:   %.2f MiB (%d bytes)' % (second[3] / 1048576.0, second[3]))
    print('page load to title:         first visit %.2f s, second visit %.2f s'
          % (first[0], second[0]))
    print('calibration, first visit:   Main sprites : ' + first[1])
    print('calibration, second visit:  Main sprites : ' + second[1])
    print('play, 10 s after 2:         %.1f frames per second presented (%s); the program '
          'ran %.0f %% of the time' % (fps, skip, program * 100))
    print('bare WebGL 2 page:          %.1f frames per second' % bare_fps)


if __name__ == '__main__':
    main()
