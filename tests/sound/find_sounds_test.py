#!/usr/bin/env python3
"""find_sounds_test.py - the sound finder on recordings whose answer is known.

  find_sounds_test.py [EFFECT.wav ...]

Each effect (the given files, and a made-up crash: noise that fades at a
steady rate, the shape whose own tail looks like the whole of it) is placed
alone in silence at a quarter of full volume, once for each of 20 start
offsets a quarter of a millisecond apart, which covers one 5 ms step of the
finder's envelope. Each time the finder must report it where it starts, at
its loudness, and as a close match; a finder that matched the sound's own
tail would report it later and at about a sixteenth of full volume.
"""
import array
import math
import os
import random
import subprocess
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
FINDER = os.path.join(HERE, "find_sounds.py")
RATE = 44100
GAIN = 0.25
OFFSETS = 20  # start offsets, each a quarter of a millisecond on
LEAD_IN = 0.7  # seconds of silence before the effect
EFFECTS = []  # files named on the command line


def write_wav(path, frames, channels=1):
    """16-bit WAV of floats in -1..1 (interleaved when stereo)."""
    data = array.array("h", (max(-32768, min(32767, int(round(v * 32767)))) for v in frames))
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def read_mono(path):
    """The first channel of a 16-bit WAV at RATE, as floats."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getframerate() != RATE:
            raise ValueError(f"{path}: expected 16-bit samples at {RATE} Hz")
        channels = w.getnchannels()
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        data.byteswap()
    return [v / 32768.0 for v in data[::channels]]


def steady_fade(path):
    """A crash-like sound: noise at full level fading at a steady rate (a
    factor of 10 every 0.3 s) over 0.9 s."""
    rng = random.Random(2)
    n = int(0.9 * RATE)
    write_wav(path, [0.9 * rng.uniform(-1, 1) * 10 ** (-i / (0.3 * RATE)) for i in range(n)])


def find(recording, reference):
    """(seconds, match, gain) the finder reports for one sound on side 1."""
    out = subprocess.run(
        [sys.executable, FINDER, "--channel", "1", recording, f"it={reference}"],
        capture_output=True, text=True)
    words = out.stdout.split()
    if len(words) != 7 or words[0] != "it":
        raise AssertionError(f"finder printed {out.stdout!r} {out.stderr!r}")
    return float(words[2]), float(words[4]), float(words[6])


class FinderTest(unittest.TestCase):
    def check_effect(self, reference):
        sound = read_mono(reference)
        onset = next(i for i, v in enumerate(sound) if abs(v) > 0.01) / RATE
        with tempfile.TemporaryDirectory() as tmp:
            recording = os.path.join(tmp, "mix.wav")
            for k in range(OFFSETS):
                start = LEAD_IN + k * 0.00025
                first = int(round(start * RATE))
                mono = [0.0] * first + [GAIN * v for v in sound] + [0.0] * (RATE // 2)
                # Stereo, as the program's mix is: the sound centred.
                write_wav(recording, [v for v in mono for _ in range(2)], channels=2)
                with self.subTest(sound=os.path.basename(reference), offset_ms=k * 0.25):
                    at, match, gain = find(recording, reference)
                    self.assertAlmostEqual(at, start + onset, delta=0.011)
                    self.assertGreater(match, 0.9)
                    self.assertGreaterEqual(gain, 0.23)
                    self.assertLessEqual(gain, 0.27)

    def test_sound_fading_at_a_steady_rate(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "fade.wav")
            steady_fade(path)
            self.check_effect(path)

    def test_given_effects(self):
        for path in EFFECTS:
            self.check_effect(path)

    def test_sound_at_the_very_start_is_found(self):
        # No silence before it at all: before the recording counts as quiet.
        with tempfile.TemporaryDirectory() as tmp:
            reference = os.path.join(tmp, "fade.wav")
            steady_fade(reference)
            recording = os.path.join(tmp, "mix.wav")
            write_wav(recording, [GAIN * v for v in read_mono(reference)] + [0.0] * RATE)
            at, match, gain = find(recording, reference)
            self.assertLess(at, 0.011)
            self.assertGreater(match, 0.9)
            self.assertAlmostEqual(gain, GAIN, delta=0.02)


if __name__ == "__main__":
    EFFECTS = sys.argv[1:]
    for effect in EFFECTS:
        if not os.path.isfile(effect):
            sys.exit(f"find_sounds_test: no such file: {effect}")
    unittest.main(argv=sys.argv[:1], verbosity=2)
