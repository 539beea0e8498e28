#!/usr/bin/python3
"""hostile.py - recordings made to hurt whoever reads them are refused
quickly and small, each with the reason the game gives.

    hostile.py REPLAY_CHECK GAME_FOLDER OUT [--address-space KIB]

Writes every kind of hostile recording into OUT (checksums right, counts
that promise far more than the file holds, header values out of range, a
folder, a FIFO, a sparse file past the size limit), runs replay_check on all
of them at once with two threads (under the address-space limit, when
given: the sanitizers' shadow memory cannot run under one) and checks that
it ends normally with exit status 1, names each file's reason and counts
every file as failed in its summary.
"""
import os
import subprocess
import sys

from clrp import encode_signed, encode_varint, forge

SIX_HOURS = 6 * 60 * 60 * 60


def u32s(*values):
    return b"".join(v.to_bytes(4, "little") for v in values)


def sparse_file(path):
    """17 MB of nothing: past the 16 MB a replay may be, without the disk."""
    with open(path, "wb") as f:
        f.truncate(17 << 20)


def cases():
    """(name, bytes or a maker, the line's expected ending)."""
    run = encode_varint(120 << 4 | 1)
    hashes = encode_varint(2) + u32s(0, 0, 0)
    wrong_six_hours = (encode_varint(0) + encode_varint(1) + encode_varint(SIX_HOURS << 4 | 1)
                       + encode_varint(SIX_HOURS // 60) + u32s(*([7] * (SIX_HOURS // 60 + 1))))
    yield ("four_billion_frames.clrp",
           forge(encode_varint(0) + encode_varint(1) + encode_varint(2**32 << 4) + hashes,
                 frames=2**32),
           "not played: damaged: frames out of range")
    yield ("six_hours_no_hashes.clrp",
           forge(encode_varint(0) + encode_varint(1) + encode_varint(SIX_HOURS << 4)
                 + encode_varint(0) + u32s(0), frames=SIX_HOURS),
           "not played: damaged: more frames than the file has hashes for")
    yield ("runs_2_60.clrp", forge(encode_varint(0) + encode_varint(2**60) + hashes),
           "not played: damaged: more control runs than frames")
    yield ("notes_2_60.clrp", forge(encode_varint(2**60) + hashes),
           "not played: damaged: too many generator notes")
    yield ("long_run.clrp", forge(encode_varint(0) + encode_varint(1) + encode_varint(2**63)
                                  + hashes),
           "not played: damaged: a run of controls longer than the frames")
    yield ("difficulty_7.clrp", forge(encode_varint(0) + encode_varint(1) + run + hashes,
                                      difficulty=7),
           "not played: damaged: difficulty out of range")
    yield ("level_max.clrp", forge(encode_varint(0) + encode_varint(1) + run + hashes,
                                   final_level=2**63 - 1),
           "not played: damaged: final level out of range")
    yield ("width_min.clrp", forge(encode_varint(0) + encode_varint(1) + run + hashes,
                                   logical_width=-2**63),
           "not played: damaged: logical width out of range")
    yield ("format_0.clrp", forge(b"", fmt=0), "not played: damaged: format 0")
    yield ("format_9.clrp", forge(b"", fmt=9), "not played: saved by a newer version of the game")
    yield ("bit_flipped.clrp",
           bytes([b ^ (0x08 if i == 4 else 0) for i, b in enumerate(
               forge(encode_varint(0) + encode_varint(1) + run + hashes))]),
           "not played: damaged: the checksum does not match")
    yield ("empty.clrp", b"", "not played: not a recording")
    # Consistent to the last count, six hours long, every hash wrong: played
    # only until its first hash.
    yield ("six_hours_wrong.clrp", forge(wrong_six_hours, frames=SIX_HOURS),
           "went astray at 0:01 (frame 60)")
    yield ("folder.clrp", lambda path: os.mkdir(path), "not played: is a folder")
    yield ("fifo.clrp", lambda path: os.mkfifo(path), "not played: not a regular file")
    yield ("huge.clrp", sparse_file, "not played: too large")


def main():
    replay_check, game, out = sys.argv[1:4]
    limit = None
    if len(sys.argv) > 5 and sys.argv[4] == "--address-space":
        limit = int(sys.argv[5])
    os.makedirs(out, exist_ok=True)
    paths, wanted = [], {}
    for name, content, ending in cases():
        path = os.path.join(out, name)
        if os.path.isdir(path):
            os.rmdir(path)
        elif os.path.lexists(path):
            os.remove(path)
        if callable(content):
            content(path)
        else:
            with open(path, "wb") as f:
                f.write(content)
        paths.append(path)
        wanted[path] = ending
    command = [replay_check, "--data", game, "-j", "2"] + paths
    if limit:
        command = ["bash", "-c", f'ulimit -v {limit} && exec "$@"', "limited"] + command
    done = subprocess.run(command, capture_output=True, text=True, timeout=600)
    print(done.stdout, done.stderr, sep="")
    failures = []
    if done.returncode != 1:
        failures.append(f"exit status {done.returncode}, wanted 1")
    lines = done.stdout.splitlines()
    for path in paths:
        line = next((l for l in lines if l.startswith(path + ": ")), None)
        if line is None:
            failures.append(f"{path}: no line")
            continue
        verdict = line[len(path) + 2:].rsplit(" [", 1)[0]
        if verdict != wanted[path]:
            failures.append(f"{path}: '{verdict}', wanted '{wanted[path]}'")
    summary = f"replay_check: {len(paths)} of {len(paths)} recordings failed"
    if summary not in lines:
        failures.append(f"no line '{summary}'")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
