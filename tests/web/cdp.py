"""cdp.py - a headless Chromium driven over the DevTools protocol.

The browser build's end-to-end test and benchmark share this: it starts
Debian's chromium with a fresh profile and no background networking, serves a
folder with Python's http.server on 127.0.0.1, and offers the few DevTools
calls they need (navigate, evaluate, key and mouse input, screenshots).
Every wait polls what it waits for until a generous deadline.

Depends on: chromium, python3-websocket (Debian packages).
"""
import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import tempfile
import threading
import time

import websocket


class Server:
    """A static file server on 127.0.0.1, counting the bytes it sends."""

    def __init__(self, folder):
        counter = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def copyfile(self, source, outputfile):
                data = source.read()
                counter.bytes_sent += len(data)
                outputfile.write(data)

        Handler.extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map)
        Handler.extensions_map['.wasm'] = 'application/wasm'
        self.bytes_sent = 0
        handler = functools.partial(Handler, directory=folder)
        socketserver.TCPServer.allow_reuse_address = True
        self.httpd = socketserver.ThreadingTCPServer(('127.0.0.1', 0), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return 'http://127.0.0.1:%d/' % self.port

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless Chromium with one page, driven over its DevTools socket."""

    def __init__(self, width=1024, height=768, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix='crownlift-chromium-')
        flags = [
            'chromium', '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
            '--no-first-run', '--disable-background-networking', '--disable-component-update',
            '--disable-sync', '--user-data-dir=' + self.profile,
            '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
            '--remote-debugging-port=0', '--window-size=%d,%d' % (width, height),
        ] + list(extra_flags) + ['about:blank']
        self.process = subprocess.Popen(flags, stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(self.profile, 'stderr.txt'), 'w'))
        port_file = os.path.join(self.profile, 'DevToolsActivePort')
        deadline = time.time() + 60
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError('chromium did not start its DevTools endpoint')
            time.sleep(0.1)
        port = int(open(port_file).read().split()[0])
        import urllib.request
        targets = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json' % port))
        page = next(t for t in targets if t['type'] == 'page')
        self.target_id = page['id']
        self.socket = websocket.create_connection(page['webSocketDebuggerUrl'], timeout=120,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call('Page.enable')
        self.call('Runtime.enable')
        self.call('Network.enable')

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({'id': ident, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == ident:
                if 'error' in message:
                    raise RuntimeError('%s: %s' % (method, message['error']))
                return message.get('result', {})
            if 'method' in message:
                self.events.append(message)

    def evaluate(self, expression, await_promise=False):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if 'exceptionDetails' in result:
            raise RuntimeError('page: %s' % result['exceptionDetails'])
        return result['result'].get('value')

    def wait_for(self, expression, what, timeout=120, interval=0.25):
        """Polls a page expression until it is truthy; returns its value."""
        deadline = time.time() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except RuntimeError:  # the page is between documents
                value = None
            if value:
                return value
            if time.time() > deadline:
                raise AssertionError('timed out after %ds waiting for %s' % (timeout, what))
            time.sleep(interval)

    def navigate(self, url):
        self.call('Page.navigate', url=url)

    def reload(self):
        self.call('Page.reload', ignoreCache=False)

    # --- input -----------------------------------------------------------------

    KEYS = {
        'Escape': ('Escape', 'Escape', 27), 'Enter': ('Enter', 'Enter', 13),
        'Backspace': ('Backspace', 'Backspace', 8), 'Tab': ('Tab', 'Tab', 9),
        'ArrowLeft': ('ArrowLeft', 'ArrowLeft', 37), 'ArrowUp': ('ArrowUp', 'ArrowUp', 38),
        'ArrowRight': ('ArrowRight', 'ArrowRight', 39),
        'ArrowDown': ('ArrowDown', 'ArrowDown', 40), ' ': (' ', 'Space', 32),
        'F11': ('F11', 'F11', 122), 'F12': ('F12', 'F12', 123),
        'ShiftLeft': ('Shift', 'ShiftLeft', 16), 'ControlLeft': ('Control', 'ControlLeft', 17),
    }

    def _key_fields(self, name):
        if name in self.KEYS:
            key, code, vk = self.KEYS[name]
        elif len(name) == 1 and name.isalpha():
            key, code, vk = name, 'Key' + name.upper(), ord(name.upper())
        elif len(name) == 1 and name.isdigit():
            key, code, vk = name, 'Digit' + name, ord(name)
        else:
            raise ValueError('unknown key ' + name)
        return {'key': key, 'code': code, 'windowsVirtualKeyCode': vk}

    def key_down(self, name):
        fields = self._key_fields(name)
        text = fields['key'] if len(fields['key']) == 1 else ''
        self.call('Input.dispatchKeyEvent', type='keyDown' if text else 'rawKeyDown', text=text,
                  **fields)

    def key_up(self, name):
        self.call('Input.dispatchKeyEvent', type='keyUp', **self._key_fields(name))

    def press(self, name, hold=0.08):
        self.key_down(name)
        time.sleep(hold)  # a held key, as a player's finger holds it; no assertion rests on it
        self.key_up(name)

    def click(self, x, y):
        for kind in ('mousePressed', 'mouseReleased'):
            self.call('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='left', clickCount=1)

    def touch(self, kind, points):
        """A touch event: kind touchStart, touchMove or touchEnd; points [(x, y), ...]."""
        self.call('Input.dispatchTouchEvent', type=kind,
                  touchPoints=[{'x': x, 'y': y, 'id': i} for i, (x, y) in enumerate(points)])

    def tap(self, x, y):
        self.touch('touchStart', [(x, y)])
        self.touch('touchEnd', [])

    # --- the page hidden and shown -----------------------------------------------

    def hide(self):
        """Another tab in front, as a player switching tabs: the page is hidden."""
        self.other_tab = self.call('Target.createTarget', url='about:blank')['targetId']

    def show(self):
        self.call('Target.closeTarget', targetId=self.other_tab)
        self.call('Target.activateTarget', targetId=self.target_id)

    # --- pictures ----------------------------------------------------------------

    def set_viewport(self, width, height):
        self.call('Emulation.setDeviceMetricsOverride', width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def read_file(self, path):
        """A file of the page's file system, as bytes; None when absent."""
        value = self.evaluate(
            "(function(){try{var b=FS.readFile(%s);var s='';"
            "for(var i=0;i<b.length;++i)s+=String.fromCharCode(b[i]);return btoa(s)}"
            "catch(e){return null}})()" % json.dumps(path))
        return None if value is None else base64.b64decode(value)

    def screenshot(self, path, clip=None):
        params = {'format': 'png'}
        if clip:
            params['clip'] = dict(clip, scale=1)
        data = self.call('Page.captureScreenshot', **params)['data']
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data))

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass
        self.process.terminate()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
