#!/usr/bin/env python3
"""web_profile.py - where a browser frame's time goes (headless Chromium).

    web_profile.py SITE [--seconds S] [--sprites N]

Three windows of S seconds (default 8) are recorded in the same browser:
  - the game in play with frame skip off (a first visit to SITE lets the
    calibration run; a game is started with Z; the settings overlay's
    slow-system row is clicked off as bench/web_bench.py does),
  - bench/web_bare.html: a cleared canvas and nothing more, and
  - bench/web_probe.html?n=N (default 1000): the calibration's frame drawn
    without the game.
For each window it prints the canvas frames a second, then from a DevTools
trace the share of the window each of the browser's busy threads spent in
tasks (the page's main thread, the GPU process's main thread where
SwiftShader rasterises, the compositor threads), and from a CPU profile of
the page's main thread the functions with the most self time (the build's
WebAssembly shows as wasm-function[i] unless it was linked with names).

One documented command: /usr/bin/python3 bench/web_profile.py build-web/site

Depends on: tests/web/cdp.py, bench/web_bench.py (chromium, python3-websocket).
"""
import argparse
import collections
import json
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # web_bench is imported from the source tree; leave it clean
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, '..', 'tests', 'web'))
import cdp  # noqa: E402
import web_bench  # noqa: E402

TRACE_CATEGORIES = 'toplevel,disabled-by-default-devtools.timeline,gpu,viz'
# Threads whose busy share is reported, by the names Chromium gives them.
TRACE_FOLDER = None  # --traces: where each window's trace is written, for chrome://tracing
THREADS = ('CrRendererMain', 'CrGpuMain', 'VizCompositorThread', 'Compositor',
           'CrBrowserMain')


def read_until(browser, method):
    """DevTools events up to and including the first `method` event."""
    events = []
    for message in browser.events:
        events.append(message)
    browser.events = []
    while not any(e.get('method') == method for e in events):
        events.append(json.loads(browser.socket.recv()))
    return events


def traced(browser, seconds):
    """(canvas frames a second, trace events, CPU profile) over `seconds`."""
    browser.call('Tracing.start', categories=TRACE_CATEGORIES, transferMode='ReportEvents')
    browser.call('Profiler.enable')
    browser.call('Profiler.setSamplingInterval', interval=200)
    browser.call('Profiler.start')
    fps, p95 = web_bench.frames_between(browser, seconds)
    profile = browser.call('Profiler.stop')['profile']
    browser.call('Profiler.disable')
    browser.call('Tracing.end')
    events = []
    for message in read_until(browser, 'Tracing.tracingComplete'):
        if message.get('method') == 'Tracing.dataCollected':
            events.extend(message['params']['value'])
    return fps, p95, events, profile


def thread_shares(events):
    """Share of the traced window each named thread spent in top-level tasks."""
    names = {}
    for e in events:
        if e.get('ph') == 'M' and e.get('name') == 'thread_name':
            names[(e['pid'], e['tid'])] = e['args']['name']
    busy = collections.defaultdict(float)
    stamps = [e['ts'] for e in events if 'ts' in e and e.get('ph') in ('X', 'B', 'E')]
    window = (max(stamps) - min(stamps)) if stamps else 1
    for e in events:
        if e.get('ph') == 'X' and e.get('cat') == 'toplevel' and 'dur' in e:
            busy[names.get((e['pid'], e['tid']), 'thread %s' % e['tid'])] += e['dur']
    return {name: t / window for name, t in busy.items()}, window / 1e6


def top_functions(profile, count=14):
    """The functions with the most self time: (share of samples, name)."""
    nodes = {n['id']: n for n in profile['nodes']}
    samples = collections.Counter(profile.get('samples', []))
    total = sum(samples.values()) or 1
    selves = collections.Counter()
    wasm = 0
    for ident, hits in samples.items():
        frame = nodes[ident]['callFrame']
        name = frame['functionName'] or '(anonymous)'
        url = os.path.basename(frame.get('url', ''))
        if url.endswith('.wasm') or name.startswith('wasm-function') or '.wasm' in url:
            wasm += hits
        selves['%s %s' % (name, url) if url else name] += hits
    return wasm / total, [(hits / total, name) for name, hits in selves.most_common(count)]


def named_events(events, thread, count=8):
    """The trace events of a thread with the most total time: (share of the window, name).
    Events nest, so the shares of one thread can add up to more than its busy share."""
    names = {}
    for e in events:
        if e.get('ph') == 'M' and e.get('name') == 'thread_name':
            names[(e['pid'], e['tid'])] = e['args']['name']
    stamps = [e['ts'] for e in events if 'ts' in e and e.get('ph') in ('X', 'B', 'E')]
    window = (max(stamps) - min(stamps)) if stamps else 1
    totals = collections.Counter()
    for e in events:
        if e.get('ph') == 'X' and 'dur' in e and names.get((e['pid'], e['tid'])) == thread:
            totals[e['name']] += e['dur']
    return [(t / window, name) for name, t in totals.most_common(count)]


def report(title, fps, p95, events, profile):
    shares, window = thread_shares(events)
    wasm, functions = top_functions(profile)
    if TRACE_FOLDER:
        with open(os.path.join(TRACE_FOLDER, title.replace(' ', '-').replace(',', '') + '.json'),
                  'w') as out:
            json.dump({'traceEvents': events}, out)
    print('%s: %.1f frames a second, 95th pct interval %.1f ms' % (title, fps, p95))
    print('  busy share of the %.1f s trace, by thread:' % window)
    for name in sorted(shares, key=lambda n: -shares[n]):
        if name in THREADS or shares[name] > 0.05:
            print('    %-24s %5.1f %%' % (name, 100 * shares[name]))
    for thread in ('CrRendererMain', 'CrGpuMain'):
        print('  %s, the events with the most time:' % thread)
        for share, name in named_events(events, thread):
            print('    %5.1f %%  %s' % (100 * share, name))
    print('  page main thread, self time: all WebAssembly %.1f %%; top functions:' % (100 * wasm))
    for share, name in functions:
        print('    %5.1f %%  %s' % (100 * share, name))


def main():
    parser = argparse.ArgumentParser(description='Where a browser frame goes.')
    parser.add_argument('site', help='the site folder (build-web/site)')
    parser.add_argument('--seconds', type=float, default=8)
    parser.add_argument('--sprites', type=int, default=1000)
    parser.add_argument('--traces', help='a folder to write each window\'s trace to')
    args = parser.parse_args()
    global TRACE_FOLDER
    TRACE_FOLDER = args.traces
    print('web profile: load average %s' % ' '.join(open('/proc/loadavg').read().split()[:3]))
    server = cdp.Server(args.site)
    bench_server = cdp.Server(here)
    browser = cdp.Browser(width=800, height=600,
                          extra_flags=['--autoplay-policy=no-user-gesture-required'])
    try:
        browser.set_viewport(800, 600)
        browser.call('Page.addScriptToEvaluateOnNewDocument', source=web_bench.COUNTER)
        first = web_bench.visit(browser, server, 'first visit')
        print('calibration: Main sprites %s' % first['calibration'])
        time.sleep(1)
        browser.press('z')
        time.sleep(2)
        web_bench.turn_frame_skip_off(browser)
        time.sleep(2)
        report('play, frame skip off', *traced(browser, args.seconds))
        for title, page in (('bare page', 'web_bare.html'),
                            ('probe, %d sprites' % args.sprites,
                             'web_probe.html?n=%d' % args.sprites)):
            browser.call('Page.navigate', url=bench_server.url + page)
            browser.wait_for('window.presented > 0', title, 60)
            time.sleep(2)
            report(title, *traced(browser, args.seconds))
    finally:
        browser.close()
        server.close()
        bench_server.close()


if __name__ == '__main__':
    main()
