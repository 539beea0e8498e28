"""pictures.py - reading PNG screenshots and comparing them, without libraries.

Screenshots here are 8-bit RGB or RGBA, not interlaced (what Chromium, the
game's own F11 and ImageMagick's import write).
"""
import struct
import zlib


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb  # rgb: bytes, 3 per pixel

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def count_near(self, box, colour, fuzz=0.2):
        """Pixels of box (w, h, x, y) within fuzz (a share of 255) of colour."""
        w, h, x0, y0 = box
        limit = fuzz * 255
        n = 0
        for y in range(y0, min(y0 + h, self.height)):
            for x in range(x0, min(x0 + w, self.width)):
                p = self.pixel(x, y)
                if all(abs(p[c] - colour[c]) <= limit for c in range(3)):
                    n += 1
        return n

    def changed(self, other, box, fuzz=0.1):
        w, h, x0, y0 = box
        limit = fuzz * 255
        n = 0
        for y in range(y0, min(y0 + h, self.height, other.height)):
            for x in range(x0, min(x0 + w, self.width, other.width)):
                a, b = self.pixel(x, y), other.pixel(x, y)
                if any(abs(a[c] - b[c]) > limit for c in range(3)):
                    n += 1
        return n

    def blocks(self, columns, rows):
        """Mean colour of each cell of a columns x rows grid."""
        out = []
        for r in range(rows):
            for c in range(columns):
                x0, x1 = c * self.width // columns, (c + 1) * self.width // columns
                y0, y1 = r * self.height // rows, (r + 1) * self.height // rows
                total = [0, 0, 0]
                for y in range(y0, y1, 2):
                    for x in range(x0, x1, 2):
                        p = self.pixel(x, y)
                        for k in range(3):
                            total[k] += p[k]
                count = ((y1 - y0 + 1) // 2) * ((x1 - x0 + 1) // 2)
                out.append(tuple(t / count for t in total))
        return out


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ' is not a PNG file')
    at, idat, header = 8, b'', None
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError('%s: only 8-bit RGB(A), not interlaced' % path)
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    pixels = b''.join(rows)
    if channels == 4:
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = pixels[0::4], pixels[1::4], pixels[2::4]
        pixels = bytes(rgb)
    return Picture(width, height, pixels)


def layout_difference(a, b, columns=32, rows=24):
    """Mean difference, 0..255, of the two pictures' coarse block colours."""
    ba, bb = a.blocks(columns, rows), b.blocks(columns, rows)
    total = sum(abs(x[k] - y[k]) for x, y in zip(ba, bb) for k in range(3))
    return total / (len(ba) * 3)
