#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How well a speech recogniser understands the spoken clips: word error rate by clip family.

    bench/intelligibility.py CLIP_FOLDER                     # the made clips (manifest inside)
    bench/intelligibility.py CLIP_FOLDER --plain espeak-ng   # the same texts, plain engine
    bench/intelligibility.py build/release/clips-ogg         # the installed, compressed clips

pocketsphinx (Debian: pocketsphinx, pocketsphinx-en-us) listens to every spoken clip of the
manifest whose words are all in its dictionary, restricted by a grammar to the words the clips
say (any of them, in any order), so a figure says how clearly the words come out, not how well
the recogniser guesses English. Each clip is heard at 16 kHz with 0.3 s of silence around it,
and with a word insertion penalty of 1e-5 (--wip; the recogniser's own default is 0.65, at which
a grammar of some 470 words lets it hear words in every breath). The error rate is
(substitutions + deletions + insertions) / words said, summed over a family's clips; a family
is the device and the character that speaks (clip_families.py).

--plain ENGINE makes the clips' texts anew with one engine and no effects (espeak-ng, flite,
festival, or festival:VOICE for another Festival voice), to compare the made clips with. --jobs N runs N recognisers at once (default: all
processors). --worst N also lists the N clips understood worst. --family NAME (again for more)
listens only to that family's clips, with the same grammar of every clip's words, so a retuned
character can be measured alone and compared with the figures of a whole run.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

from clip_families import spoken_clips

MODEL = "/usr/share/pocketsphinx/model/en-us"
DICTIONARY = MODEL + "/cmudict-en-us.dict"
ACOUSTIC = MODEL + "/en-us"


def words_of(text):
    return re.findall(r"[a-z]+(?:'[a-z]+)?", text.lower())


def read_dictionary(wanted):
    """The dictionary's entries (alternate pronunciations too) for the words in `wanted`."""
    entries = []
    with open(DICTIONARY, encoding="utf-8") as dictionary:
        for line in dictionary:
            head = line.split(" ", 1)[0]
            if re.sub(r"\(\d+\)$", "", head) in wanted:
                entries.append(line)
    return entries


def edit_distance(said, heard):
    row = list(range(len(heard) + 1))
    for i, word in enumerate(said, 1):
        previous, row[0] = row[0], i
        for j, other in enumerate(heard, 1):
            previous, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1,
                                           previous + (word != other))
    return row[-1]


def synthesise(engine, text, output):
    """One plain clip of `text` at `output` (WAV)."""
    if engine == "espeak-ng":
        command = ["espeak-ng", "-w", output, "--", text]
        subprocess.run(command, check=True)
    elif engine == "flite":
        subprocess.run(["flite", "-voice", "slt", "-t", text, "-o", output], check=True)
    elif engine == "festival" or engine.startswith("festival:"):
        voice = engine.partition(":")[2] or "cmu_us_slt_arctic_hts"
        if not re.fullmatch(r"[A-Za-z0-9_]+", voice):
            raise SystemExit(f"intelligibility: bad Festival voice {voice}")
        subprocess.run(["text2wave", "-eval", f"(voice_{voice})", "-o", output],
                       input=text.encode(), check=True, stderr=subprocess.DEVNULL)
    else:
        raise SystemExit(f"intelligibility: unknown engine {engine}")


def recognise(clip, grammar, dictionary, scratch, insertion_penalty):
    """The words pocketsphinx hears in `clip`."""
    fd, audio = tempfile.mkstemp(suffix=".wav", dir=scratch)
    os.close(fd)
    try:
        subprocess.run(["sox", "-D", "-V1", clip, "-r", "16000", "-c", "1", "-b", "16", audio,
                        "pad", "0.3", "0.3"],
                       check=True)
        result = subprocess.run(
            ["pocketsphinx_continuous", "-infile", audio, "-hmm", ACOUSTIC, "-dict", dictionary,
             "-jsgf", grammar, "-wip", str(insertion_penalty), "-logfn", "/dev/null"],
            check=True, capture_output=True, text=True)
    finally:
        os.remove(audio)
    return " ".join(result.stdout.split()).lower().split()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("clip_folder")
    parser.add_argument("--manifest", help="default: CLIP_FOLDER/manifest.tsv")
    parser.add_argument("--plain", metavar="ENGINE",
                        help="espeak-ng, flite, festival or festival:VOICE")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--worst", type=int, default=0)
    parser.add_argument("--wip", type=float, default=1e-5, help="word insertion penalty")
    parser.add_argument("--family", action="append", default=[],
                        help='only this family, such as "gun finale" (again for more)')
    args = parser.parse_args()

    for need in (ACOUSTIC, DICTIONARY):
        if not os.path.exists(need):
            raise SystemExit(f"intelligibility: {need} is missing "
                             "(Debian packages pocketsphinx pocketsphinx-en-us)")
    clips = spoken_clips(args.manifest or os.path.join(args.clip_folder, "manifest.tsv"))
    vocabulary = {w for _, _, text in clips for w in words_of(text)}
    entries = read_dictionary(vocabulary)
    known = {re.sub(r"\(\d+\)$", "", e.split(" ", 1)[0]) for e in entries}
    if args.family:
        clips = [clip for clip in clips if clip[1] in args.family]
    measured = [(path, family, text) for path, family, text in clips
                if all(w in known for w in words_of(text))]
    if args.family and not measured:
        raise SystemExit(f"intelligibility: no measured clips in {', '.join(args.family)}")

    with tempfile.TemporaryDirectory(prefix="intelligibility.") as scratch:
        dictionary = os.path.join(scratch, "words.dict")
        with open(dictionary, "w", encoding="utf-8") as out:
            out.writelines(entries)
        grammar = os.path.join(scratch, "words.gram")
        with open(grammar, "w", encoding="utf-8") as out:
            out.write("#JSGF V1.0;\ngrammar clips;\npublic <line> = (" +
                      " | ".join(sorted(known)) + ")+;\n")

        def one(item):
            path, family, text = item
            clip = os.path.join(args.clip_folder, path)
            compressed = os.path.splitext(clip)[0] + ".ogg"
            if not os.path.exists(clip) and os.path.exists(compressed):
                clip = compressed  # an installed clip folder: the same clips in Ogg Vorbis
            if args.plain:
                clip = os.path.join(scratch, path.replace("/", "_"))
                synthesise(args.plain, text, clip)
            said = words_of(text)
            heard = recognise(clip, grammar, dictionary, scratch, args.wip)
            return path, family, said, heard, edit_distance(said, heard)

        with concurrent.futures.ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
            results = list(pool.map(one, measured))

    families = list(dict.fromkeys(family for _, family, _ in clips))
    errors = {f: 0 for f in families}
    words = {f: 0 for f in families}
    counts = {f: 0 for f in families}
    for _, family, said, _, wrong in results:
        errors[family] += wrong
        words[family] += len(said)
        counts[family] += 1

    source = f"plain {args.plain}" if args.plain else args.clip_folder
    print(f"word error rate, {source}, word insertion penalty {args.wip:g}: {len(results)} of "
          f"{len(clips)} spoken clips ({len(clips) - len(results)} have words outside the "
          "dictionary)")
    for family in families:
        if words[family]:
            print(f"  {family:<24} {100.0 * errors[family] / words[family]:6.1f} %"
                  f"  ({counts[family]} clips, {words[family]} words)")
    total_words = sum(words.values())
    if total_words:
        print(f"  {'all':<24} {100.0 * sum(errors.values()) / total_words:6.1f} %"
              f"  ({len(results)} clips, {total_words} words)")
    for path, _, said, heard, wrong in sorted(results, key=lambda r: -r[4] / max(len(r[2]), 1))[
            :args.worst]:
        print(f"  {path}: said \"{' '.join(said)}\", heard \"{' '.join(heard)}\"")
    return 0


if __name__ == "__main__":
    sys.exit(main())
