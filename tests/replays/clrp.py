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
