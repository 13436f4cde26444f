#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Median speaking pitch of the spoken clips, by voice family, from an autocorrelation estimate.

    bench/pitch.py CLIP_FOLDER            # every spoken clip of CLIP_FOLDER/manifest.tsv, by family
    bench/pitch.py FILE.wav ...           # single files

Each clip is read at 16 kHz, cut into 40 ms frames every 10 ms, and a frame counts as voiced
where it is within 30 dB of the clip's loudest frame and its normalised autocorrelation peaks at
0.6 or more for a period between 60 and 500 Hz. The period taken is the shortest lag whose
autocorrelation reaches 85 % of the highest (so that a frame is not heard an octave low), refined
by a parabola through its neighbours. A family's pitch (clip_families.py) is the median over all
its voiced frames; its spread, the 10th and 90th percentiles. Each family's nearest neighbour in
pitch is listed with the distance in semitones, and with how the two spectral envelopes differ:
each family's envelope is the mean over its voiced frames of the log spectrum smoothed by
keeping its first 1.5 ms of cepstrum (below any pitch period), and the formant scale is the
factor by which the neighbour's envelope must be stretched along the frequency axis (300 Hz to
5 kHz) to match this family's best: above 1, this family's formants stand higher, a shorter vocal
tract; 1.00 is the same speaker's size. Needs numpy (Debian: python3-numpy) and sox.
"""
import argparse
import math
import os
import subprocess
import sys

import numpy

from clip_families import spoken_clips

RATE = 16000
FRAME = 640  # 40 ms
HOP = 160  # 10 ms
LOWEST, HIGHEST = 60.0, 500.0


def samples(path):
    raw = subprocess.run(["sox", "-D", "-V1", path, "-t", "f32", "-c", "1", "-r", str(RATE), "-"],
                         check=True, capture_output=True).stdout
    return numpy.frombuffer(raw, dtype=numpy.float32).astype(numpy.float64)


def analyse(signal):
    """(pitches of the voiced frames in Hz, summed log envelope of those frames)."""
    if len(signal) < FRAME:
        return [], numpy.zeros(FRAME + 1)
    starts = range(0, len(signal) - FRAME + 1, HOP)
    frames = numpy.stack([signal[s:s + FRAME] for s in starts])
    frames = frames - frames.mean(axis=1, keepdims=True)
    energy = (frames ** 2).sum(axis=1)
    loud_enough = energy >= energy.max() * 10 ** (-30 / 10)
    window = numpy.hanning(FRAME)
    spectrum = numpy.abs(numpy.fft.rfft(frames * window, n=2 * FRAME, axis=1)) ** 2
    correlation = numpy.fft.irfft(spectrum, axis=1)[:, :FRAME]
    # Divide out the window's own autocorrelation, which falls with the lag.
    window_correlation = numpy.correlate(window, window, "full")[FRAME - 1:]
    correlation = correlation / numpy.maximum(window_correlation, 1e-9)
    shortest, longest = int(RATE / HIGHEST), int(RATE / LOWEST)
    pitches = []
    envelope = numpy.zeros(spectrum.shape[1])
    for row, loud, frame_power in zip(correlation, loud_enough, spectrum):
        if not loud or row[0] <= 0:
            continue
        normalised = row / row[0]
        lags = normalised[shortest:longest + 1]
        best = lags.max()
        if best < 0.6:
            continue
        lag = shortest + int(numpy.argmax(lags >= 0.85 * best))
        # Climb to the local peak from the first lag over the bar.
        while lag < longest and normalised[lag + 1] > normalised[lag]:
            lag += 1
        a, b, c = normalised[lag - 1], normalised[lag], normalised[lag + 1]
        bend = a - 2 * b + c
        offset = 0.5 * (a - c) / bend if bend < 0 else 0.0
        pitches.append(RATE / (lag + offset))
        envelope += smoothed_log_spectrum(frame_power)
    return pitches, envelope


def smoothed_log_spectrum(power):
    """The log of a frame's power spectrum with the pitch's harmonics smoothed out."""
    cepstrum = numpy.fft.irfft(numpy.log(power + 1e-12))
    keep = int(0.0015 * RATE)
    cepstrum[keep:len(cepstrum) - keep] = 0
    return numpy.fft.rfft(cepstrum).real


def formant_scale(envelope, other):
    """The stretch of `other`'s envelope along frequency that matches `envelope` best."""
    frequency = numpy.fft.rfftfreq(2 * FRAME, 1 / RATE)
    band = (frequency >= 300) & (frequency <= 5000)
    best, best_error = 1.0, math.inf
    for scale in numpy.arange(0.75, 1.3334, 0.005):
        stretched = numpy.interp(frequency[band] / scale, frequency, other)
        difference = envelope[band] - stretched
        error = float(((difference - difference.mean()) ** 2).mean())
        if error < best_error:
            best, best_error = float(scale), error
    return best


def semitones(a, b):
    return 12 * math.log2(a / b)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("inputs", nargs="+", help="a clip folder, or WAV files")
    parser.add_argument("--manifest", help="default: CLIP_FOLDER/manifest.tsv")
    args = parser.parse_args()

    groups = {}
    if len(args.inputs) == 1 and os.path.isdir(args.inputs[0]):
        folder = args.inputs[0]
        for path, family, _ in spoken_clips(args.manifest or os.path.join(folder, "manifest.tsv")):
            groups.setdefault(family, []).append(os.path.join(folder, path))
    else:
        for path in args.inputs:
            groups[path] = [path]

    found = {}  # family: (median pitch, mean log envelope)
    rows = []
    for family, paths in groups.items():
        pitches, envelope = [], None
        for path in paths:
            clip_pitches, clip_envelope = analyse(samples(path))
            pitches += clip_pitches
            envelope = clip_envelope if envelope is None else envelope + clip_envelope
        if not pitches:
            rows.append((family, None))
            continue
        low, median, high = numpy.percentile(pitches, [10, 50, 90])
        found[family] = (median, envelope / len(pitches))
        rows.append((family, (low, median, high, len(paths))))

    print(f"{'family':<24} {'pitch':>8}  {'10-90 %':>11}  nearest in pitch, semitones away,"
          " formant scale against it")
    for family, figures in sorted(rows, key=lambda row: found.get(row[0], (0,))[0]):
        if figures is None:
            print(f"{family:<24} no voiced frames")
            continue
        low, median, high, count = figures
        others = [f for f in found if f != family]
        nearest = ""
        if others:
            other = min(others, key=lambda f: abs(semitones(found[f][0], median)))
            nearest = (f"{other:<24} {abs(semitones(found[other][0], median)):4.1f} st"
                       f"  x{formant_scale(found[family][1], found[other][1]):.3f}")
        print(f"{family:<24} {median:6.1f} Hz  {low:4.0f}-{high:<4.0f} Hz  {nearest}"
              f"  [{count} clips]")
    return 0


if __name__ == "__main__":
    sys.exit(main())
