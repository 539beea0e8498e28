#!/usr/bin/env python3
"""web_canvas.py - what the canvas's size costs the browser build, in Debian's
headless Chromium with software WebGL (SwiftShader): the figures behind the
cap on the canvas (platform/web/canvas_fit.h, kMaxCanvasPixels).

    web_canvas.py SITE        (SITE: build-web/site)

For each tab in TABS (CSS size and device pixel ratio; the phones emulated
as mobile), in a fresh browser with sound allowed: the page loaded to the
title, the canvas's backing size (the mode the page chose), the
calibration's "Main sprites" and verdict; then, with frame skip off (the
settings overlay's slow-system row, as web_bench.py turns it off, so that
every frame is drawn), a game started with Z, 2 s skipped and 10 s
measured: the frames a second that reached the canvas and the 95th
percentile of the intervals between them, counted as bench/web_bench.py
counts them. That is what the size costs a frame of play.

Then, in one browser, bench/web_probe.html (the calibration's frame without
the game: a backdrop and N sprites) on canvases of each of PROBE_SIZES, past
the cap too, at 0 and 1000 sprites: what the rasteriser alone manages with
each size. The machine is shared: the figures are side by side in one run.

Depends on: tests/web/cdp.py (chromium, python3-websocket), web_bench.py.
"""
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', 'tests', 'web'))
sys.path.insert(0, here)
import cdp  # noqa: E402
import web_bench  # noqa: E402

# name, CSS width, CSS height, device pixel ratio, mobile
TABS = (('desktop tab 800x600', 800, 600, 1, False),
        ('desktop tab 1920x1080', 1920, 1080, 1, False),
        ('phone 390x844 at 3', 390, 844, 3, True),
        ('phone 844x390 at 3', 844, 390, 3, True))
PROBE_SIZES = ((800, 600), (1024, 768), (1280, 960), (1600, 1200), (1920, 1440))
PROBE_SPRITES = (0, 1000)


def frames(browser, count):
    """Waits until the program has run `count` more frames."""
    first = browser.evaluate('Module._crownlift_frames_run()')
    browser.wait_for('Module._crownlift_frames_run() >= %d' % (first + count), 'frames', 120)


def turn_frame_skip_off(browser):
    """As web_bench.turn_frame_skip_off, with the slow-system row where this tab
    shows it, each Tab's Setup.ini waited for (a large canvas on a busy machine
    may run only a few frames a second), and up to three tries."""
    rect = browser.evaluate("(function(){var r=Module.canvas.getBoundingClientRect();"
                            "return [r.left,r.top,r.width/1280]})()")
    x, y = int(rect[0] + 40 * rect[2]), int(rect[1] + (20 + 146 + 16) * rect[2])
    written = "FS.analyzePath(%r).exists" % web_bench.SETUP
    for attempt in range(3):
        browser.call('Input.dispatchMouseEvent', type='mouseMoved', x=x, y=y)
        frames(browser, 5)
        browser.press('Tab')
        browser.wait_for(written, 'Setup.ini written as the overlay opens', 120)
        frames(browser, 40)  # the overlay slides down in ten
        if web_bench.frame_skip_on(browser):
            # Held over a few frames: the overlay reads the button held, and
            # a slow frame could fall between a quick press and release.
            for kind in ('mousePressed', 'mouseReleased'):
                browser.call('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='left',
                             clickCount=1)
                frames(browser, 6)
        browser.evaluate("FS.unlink(%r)" % web_bench.SETUP)
        browser.press('Tab')
        browser.wait_for(written, 'Setup.ini written as the overlay closes', 120)
        frames(browser, 20)
        if not web_bench.frame_skip_on(browser):
            break
        print('web canvas: frame skip still on after the overlay, try %d' % (attempt + 1))
    else:
        raise SystemExit('web canvas: frame skip still on after the overlay')
    browser.call('Input.dispatchMouseEvent', type='mouseMoved', x=1, y=1)


def tab(site, name, width, height, ratio, mobile):
    server = cdp.Server(site)
    browser = cdp.Browser(width=width, height=height,
                          extra_flags=['--autoplay-policy=no-user-gesture-required'])
    try:
        browser.call('Emulation.setDeviceMetricsOverride', width=width, height=height,
                     deviceScaleFactor=ratio, mobile=mobile)
        browser.call('Page.addScriptToEvaluateOnNewDocument', source=web_bench.COUNTER)
        visit = web_bench.visit(browser, server, name)
        backing = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
        time.sleep(3)  # the title takes keys once it is at rest
        turn_frame_skip_off(browser)
        time.sleep(1)
        browser.press('z')
        time.sleep(2)
        fps, p95 = web_bench.frames_between(browser, 10)
    finally:
        browser.close()
        server.close()
    return {'name': name, 'backing': backing, 'calibration': visit['calibration'],
            'fps': fps, 'p95': p95}


def probe():
    server = cdp.Server(here)
    browser = cdp.Browser(width=1920, height=1440)
    rows = []
    try:
        browser.call('Page.addScriptToEvaluateOnNewDocument', source=web_bench.COUNTER)
        for w, h in PROBE_SIZES:
            browser.set_viewport(w, h)  # the page no larger than its canvas, as the game's
            for n in PROBE_SPRITES:
                browser.call('Page.navigate',
                             url=server.url + 'web_probe.html?n=%d&size=%dx%d' % (n, w, h))
                browser.wait_for('window.presented > 0', 'the probe page', 60)
                time.sleep(2)
                rows.append(((w, h), n) + web_bench.frames_between(browser, 6))
    finally:
        browser.close()
        server.close()
    return rows


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    site = sys.argv[1]
    print('web canvas: %s (load average %s, %d processors)'
          % (site, ' '.join(open('/proc/loadavg').read().split()[:3]), os.cpu_count()), flush=True)
    for name, width, height, ratio, mobile in TABS:
        r = tab(site, name, width, height, ratio, mobile)
        print('%-22s canvas %4dx%-4d  play, frame skip off: %5.1f fps (p95 %5.1f ms)  '
              'calibration: Main sprites %s' % (r['name'], r['backing'][0], r['backing'][1],
                                                r['fps'], r['p95'], r['calibration']), flush=True)
    for (w, h), n, fps, p95 in probe():
        print('probe %4dx%-4d %4d sprites: %5.1f fps (p95 %5.1f ms)' % (w, h, n, fps, p95),
              flush=True)


if __name__ == '__main__':
    main()
