"""clrp.py - reading a recorded run's file (game/recording.h gives the
layout) in the tests' Python: its varints, its header fields and its
checksum."""

FNV_START, FNV_PRIME = 2166136261, 16777619
# The varints after the magic word and the two versions, in order.
HEADER_FIELDS = ('week', 'difficulty', 'variant_flags', 'variant_level', 'slow_system',
                 'logical_width', 'logical_height', 'stamp', 'end_code', 'final_score',
                 'final_level', 'final_lives', 'frames')


def fnv(data):
    """FNV-1a of the bytes: the file's closing checksum."""
    h = FNV_START
    for b in data:
        h = ((h ^ b) * FNV_PRIME) & 0xFFFFFFFF
    return h


def varint(data, at):
    """The varint at offset at (7 bits a byte, low first), and the offset after it."""
    value = shift = 0
    while True:
        b = data[at]
        at += 1
        value |= (b & 0x7F) << shift
        shift += 7
        if b < 0x80:
            return value, at


def header(data):
    """The header's fields by name (zigzag-decoded), and the offset after them."""
    at, fields = 4 + 1 + 2, {}
    for name in HEADER_FIELDS:
        value, at = varint(data, at)
        fields[name] = (value >> 1) ^ -(value & 1)
    return fields, at


def encode_varint(value):
    """value as a varint's bytes."""
    out = bytearray()
    while value >= 0x80:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def encode_signed(value):
    """A signed value zigzag-coded (any 64-bit value), as a varint's bytes."""
    return encode_varint(((value << 1) ^ (value >> 63)) & 0xFFFFFFFFFFFFFFFF)


# A quit run of 120 frames on Medium on the 1280 x 960 field: the header a
# forged file starts from.
PLAIN_HEADER = dict(week=270, difficulty=1, variant_flags=0, variant_level=0, slow_system=0,
                    logical_width=1280, logical_height=960, stamp=1000, end_code=99,
                    final_score=0, final_level=0, final_lives=0, frames=120)


def forge(body, fmt=2, logic=1, **fields):
    """A recording with the given header fields (the rest PLAIN_HEADER's) and
    body (everything after the header), its checksum right."""
    values = dict(PLAIN_HEADER, **fields)
    data = b"CLRP" + bytes([fmt]) + logic.to_bytes(2, "little")
    data += b"".join(encode_signed(values[name]) for name in HEADER_FIELDS) + body
    return data + fnv(data).to_bytes(4, "little")
