#!/usr/bin/env python3
"""web_bench.py - the browser build measured in headless Chromium (bench/web.sh).

    web_bench.py SITE                 one site folder
    web_bench.py --before OLD SITE    two, side by side (each in a browser of its own)

Serves a site folder on 127.0.0.1 (counting the bytes sent) to Debian's
headless Chromium, which software-renders WebGL (SwiftShader) and is started
with sound allowed, so no click is needed. For each site it prints:
  - the size of what a first visit downloads (wasm, js, data, page) and the
    bytes actually sent on a first visit and on a second visit to the same
    browser (its HTTP cache kept);
  - the time from the page's navigation to the title ("Finished Loading" in
    the page's Files/Debug.txt, the log the game writes, polled every 20 ms)
    on both visits;
  - the calibration's "Main sprites : " and verdict on both, from that log
    (the second visit reads the Setup.ini the first one saved in IndexedDB
    when it was quit);
  - in play on the second visit (a game started with Z, 2 s skipped, then
    10 s): the frames a second that reached the canvas and the 95th
    percentile of the intervals between them, first with frame skip as the
    calibration left it, then with frame skip off in a second game: the
    first game is left to end (the lander crashes untouched; the name entry
    draws only a few frames a second, which is how its end is seen), Enter
    takes the name and leads back to the title, where the settings overlay
    is opened with Tab, its "slow system" row clicked when Setup.ini
    (written at each Tab) has the ESS line, and closed with Tab; Setup.ini
    without ESS confirms it; then Z, 2 s skipped and 10 s measured;
  - right after, in the same browser, the frames a second of a bare WebGL 2
    page (bench/web_bare.html): what this machine can show at all;
  - for the last site measured, the frames a second of bench/web_probe.html,
    which draws the calibration's frame (a backdrop and N transparent,
    rotated sprites in one draw call) without the game, for N in PROBE_SPRITES:
    what the browser's rasteriser alone manages with that frame.

A frame "reaches the canvas" when a clear, a draw or a blit lands in the
canvas's own framebuffer; the page composites once for each task that did
so, and each such task is counted once. This counts the same thing for a
build that copies finished frames from an offscreen framebuffer (a blit into
the canvas) and for one that draws into the canvas directly; a frame that
repeats the one on the page is drawn by neither, and counted by neither.

Depends on: tests/web/cdp.py (chromium, python3-websocket).
"""
import argparse
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', 'tests', 'web'))
import cdp  # noqa: E402

LOG = '/game/Files/Debug.txt'
SETUP = '/game/Files/Setup.ini'
# 1000 tried sprites are 400 main sprites; 2500 are the 1000 below which the
# calibration gives the slow-system verdict.
PROBE_SPRITES = (0, 500, 1000, 1500, 2000, 2500, 4000)
# The settings overlay's "slow system" row (kSettingTable: x 20, y 146 below
# the overlay's resting top of 20, 32 high) in canvas pixels: the logical
# 1280 x 960 area is shown at 800 x 600.
SLOW_SYSTEM_ROW = (int(40 * 0.625), int((20 + 146 + 16) * 0.625))
SITE_FILES = ('crownlift.wasm', 'crownlift.js', 'crownlift.data', 'index.html')
# Notes the time of each task that put pixels into a canvas's own framebuffer.
COUNTER = """(function(){ var P = WebGL2RenderingContext.prototype;
  window.canvasFrames = []; var armed = true;
  function mark(gl) {
    if (!armed || gl.crownliftBenchTarget) return;
    armed = false; window.canvasFrames.push(performance.now());
    queueMicrotask(function () { armed = true; }); }
  var bind = P.bindFramebuffer;
  P.bindFramebuffer = function (t, f) {
    if (t === this.DRAW_FRAMEBUFFER || t === this.FRAMEBUFFER) this.crownliftBenchTarget = f;
    return bind.apply(this, arguments); };
  ['clear', 'drawArrays', 'drawElements', 'drawRangeElements', 'drawArraysInstanced',
   'drawElementsInstanced', 'blitFramebuffer'].forEach(function (name) {
    var call = P[name];
    P[name] = function () { mark(this); return call.apply(this, arguments); }; }); })();"""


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
    return {'seconds': seconds, 'calibration': main + verdict, 'slow': slow,
            'sent': server.bytes_sent - sent}


def quit_game(browser):
    browser.press('Escape')
    time.sleep(1)
    browser.press(' ')
    browser.wait_for("!!document.getElementById('ended') && !Module.crownliftSaves.pending && "
                     "!Module.crownliftSaves.running", 'the end page and the saves', 120)


def frames_between(browser, seconds):
    """Canvas frames in the next `seconds`: (frames a second, 95th-percentile interval in ms)."""
    first = browser.evaluate('window.canvasFrames.length')
    start = time.time()
    time.sleep(seconds)
    stamps = browser.evaluate('window.canvasFrames.slice(%d)' % first) or []
    elapsed = time.time() - start
    gaps = sorted(b - a for a, b in zip(stamps, stamps[1:]))
    p95 = gaps[min(len(gaps) - 1, int(0.95 * len(gaps)))] if gaps else float('nan')
    return len(stamps) / elapsed, p95


def frame_skip_on(browser):
    data = browser.read_file(SETUP)
    if data is None:
        raise SystemExit('web bench: no %s after Tab' % SETUP)
    return any(line.startswith('ESS=1') for line in data.decode('latin-1').splitlines())


def turn_frame_skip_off(browser):
    """The settings overlay, as a player uses it: Tab, a click on the slow-system row if
    frame skip is on, Tab. Each Tab writes Setup.ini; the last one must lack ESS."""
    x, y = SLOW_SYSTEM_ROW
    browser.call('Input.dispatchMouseEvent', type='mouseMoved', x=x, y=y)
    browser.press('Tab')
    time.sleep(1.5)  # the overlay slides down in ten frames
    if frame_skip_on(browser):
        browser.call('Input.dispatchMouseEvent', type='mouseMoved', x=x, y=y)
        time.sleep(0.3)
        browser.click(x, y)
        time.sleep(0.5)
    browser.press('Tab')
    time.sleep(0.5)
    if frame_skip_on(browser):
        raise SystemExit('web bench: frame skip still on after the overlay')
    browser.call('Input.dispatchMouseEvent', type='mouseMoved', x=790, y=590)


def back_to_title(browser):
    """Waits for the game to end in the name entry, then takes the name with Enter."""
    deadline = time.time() + 120
    while frames_between(browser, 1)[0] >= 8:
        if time.time() > deadline:
            raise SystemExit('web bench: the first game did not end within 120 s')
    time.sleep(1)
    browser.press('Enter')
    time.sleep(3)


def probe(browser, server):
    """bench/web_probe.html's frames a second for each of PROBE_SPRITES."""
    rows = []
    for n in PROBE_SPRITES:
        browser.call('Page.navigate', url=server.url + 'web_probe.html?n=%d' % n)
        browser.wait_for('window.presented > 0', 'the probe page', 60)
        time.sleep(2)
        rows.append((n,) + frames_between(browser, 6))
    return rows


def picture(browser, folder, site, what):
    if folder:
        name = os.path.basename(os.path.normpath(site)) + '-' + what + '.png'
        browser.screenshot(os.path.join(folder, name))


def measure(site, with_probe, pictures=None):
    sizes = {n: os.path.getsize(os.path.join(site, n)) for n in SITE_FILES
             if os.path.exists(os.path.join(site, n))}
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
        play_fps, play_p95 = frames_between(browser, 10)
        picture(browser, pictures, site, 'play')
        back_to_title(browser)
        turn_frame_skip_off(browser)
        time.sleep(1)
        browser.press('z')
        time.sleep(2)
        off_fps, off_p95 = frames_between(browser, 10)
        picture(browser, pictures, site, 'play-frame-skip-off')
        browser.call('Page.navigate', url=bare_server.url + 'web_bare.html')
        browser.wait_for('window.canvasFrames && window.canvasFrames.length > 0', 'the bare page',
                         60)
        time.sleep(2)
        bare_fps, _ = frames_between(browser, 10)
        probe_rows = probe(browser, bare_server) if with_probe else []
    finally:
        browser.close()
        server.close()
        bare_server.close()
    return {'site': site, 'sizes': sizes, 'first': first, 'second': second,
            'play_fps': play_fps, 'play_p95': play_p95, 'off_fps': off_fps, 'off_p95': off_p95,
            'bare_fps': bare_fps, 'probe': probe_rows}


def mib(n):
    return '%.2f MiB' % (n / 1048576.0) if n >= 1048576 else '%.1f KiB' % (n / 1024.0)


def report(results):
    rows = []
    for name in SITE_FILES:
        rows.append((name, ['%s (%d bytes)' % (mib(r['sizes'][name]), r['sizes'][name])
                            if name in r['sizes'] else '-' for r in results]))
    rows.append(('download (wasm+js+data+html)', [mib(sum(r['sizes'].values())) for r in results]))
    rows.append(('sent, first visit', [mib(r['first']['sent']) for r in results]))
    rows.append(('sent, second visit', [mib(r['second']['sent']) for r in results]))
    rows.append(('page load to title, first', ['%.2f s' % r['first']['seconds'] for r in results]))
    rows.append(('page load to title, second', ['%.2f s' % r['second']['seconds']
                                                for r in results]))
    rows.append(('calibration, first visit', ['Main sprites ' + r['first']['calibration']
                                              for r in results]))
    rows.append(('calibration, second visit', ['Main sprites ' + r['second']['calibration']
                                               for r in results]))
    rows.append(('play as calibrated: frames a second',
                 ['%.1f%s' % (r['play_fps'], ' (frame skip on)' if r['second']['slow'] else '')
                  for r in results]))
    rows.append(('play as calibrated: 95th pct interval', ['%.1f ms' % r['play_p95']
                                                           for r in results]))
    rows.append(('play, frame skip off: frames a second', ['%.1f' % r['off_fps']
                                                           for r in results]))
    rows.append(('play, frame skip off: 95th pct interval', ['%.1f ms' % r['off_p95']
                                                             for r in results]))
    rows.append(('bare WebGL 2: frames a second', ['%.1f' % r['bare_fps'] for r in results]))
    rows.append(('frame skip off / bare', ['%.2f' % (r['off_fps'] / r['bare_fps'])
                                           if r['bare_fps'] else '-' for r in results]))
    for r in results:
        for n, fps, p95 in r['probe']:
            rows.append(('probe, %d sprites: fps, p95' % n,
                         ['%.1f, %.1f ms' % (fps, p95) if q is r else '' for q in results]))
    heads = ['before', 'after'] if len(results) == 2 else ['site']
    for head, r in zip(heads, results):
        print('%s: %s' % (head, r['site']))
    width = max(len(label) for label, _ in rows) + 2
    columns = [max([len(heads[i])] + [len(values[i]) for _, values in rows]) + 3
               for i in range(len(results))]
    print(' ' * width + ''.join(h.ljust(c) for h, c in zip(heads, columns)))
    for label, values in rows:
        print(label.ljust(width) + ''.join(v.ljust(c) for v, c in zip(values, columns)))


def main():
    parser = argparse.ArgumentParser(description='The browser build in headless Chromium.')
    parser.add_argument('--before', help='a site folder to measure first, for comparison')
    parser.add_argument('--pictures', help='a folder for a screenshot at the end of each play '
                        'window (to see that the bench played what it meant to)')
    parser.add_argument('site', help='the site folder (build-web/site)')
    args = parser.parse_args()
    results = []
    for site in ([args.before] if args.before else []) + [args.site]:
        print('web bench: measuring %s (load average %s)'
              % (site, ' '.join(open('/proc/loadavg').read().split()[:3])), flush=True)
        results.append(measure(site, site == args.site, args.pictures))
    report(results)


if __name__ == '__main__':
    main()
