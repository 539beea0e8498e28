#!/usr/bin/python3
"""caught.py - the checked-in runs guard the game's behaviour only if
replay_check notices a run that no longer plays as recorded.

    caught.py REPLAY_CHECK GAME_FOLDER RECORDING OUT

From one checked-in recording it makes two copies in OUT and runs
replay_check on each:
  - changed.clrp: a stretch of the flight in the middle flown differently
    (thrust toggled over one run of equal controls), saved with a correct
    checksum, as a change to the game's rules would play it: it must go
    astray at a hash;
  - damaged.clrp: one byte of the controls changed and nothing else: it must
    not be played at all.
The original must match. Exits 0 when all three come out so.
"""
import os
import subprocess
import sys

from clrp import fnv, header, varint


def control_runs(data):
    """(offset, run length) of each run's first byte, past the header."""
    _, at = header(data)
    notes, at = varint(data, at)
    for _ in range(2 * notes):
        _, at = varint(data, at)
    count, at = varint(data, at)
    runs = []
    for _ in range(count):
        value, end = varint(data, at)
        runs.append((at, value >> 4))
        at = end
    return runs


def check(replay_check, game, path):
    done = subprocess.run([replay_check, "--data", game, path],
                          capture_output=True, text=True, timeout=600)
    return done.returncode, done.stdout.strip()


def main():
    replay_check, game, recording, out = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    data = bytearray(open(recording, "rb").read())
    runs = control_runs(data)
    # The longest run in the middle half of the flight, past the first hash.
    frames, middle = 0, []
    total = sum(length for _, length in runs)
    for offset, length in runs:
        if total / 4 <= frames <= 3 * total / 4 and frames >= 60:
            middle.append((length, offset))
        frames += length
    if not middle:
        print(f"FAIL: {recording} has no flight in its middle to change")
        return 1
    _, offset = max(middle)

    changed = bytearray(data)
    changed[offset] ^= 0x01  # thrust on where it was off, or off where it was on
    changed[-4:] = fnv(changed[:-4]).to_bytes(4, "little")
    damaged = bytearray(data)
    damaged[offset] ^= 0x01

    failures = []
    cases = [("original", data, 0, ": matches:"),
             ("changed.clrp", changed, 1, ": went astray at"),
             ("damaged.clrp", damaged, 1, ": not played: damaged: the checksum does not match")]
    for name, content, want_status, want_line in cases:
        path = recording if name == "original" else os.path.join(out, name)
        if name != "original":
            with open(path, "wb") as f:
                f.write(content)
        status, line = check(replay_check, game, path)
        print(line)
        if status != want_status or want_line not in line:
            failures.append(f"{name}: exit {status}, '{line}' (wanted exit {want_status}"
                            f" and '{want_line}')")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
