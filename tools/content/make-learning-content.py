#!/usr/bin/env python3
"""Makes the learning screens' packaged content on this machine.

    make-learning-content.py CONTENT_DIR

What is made is described by the files in CONTENT_DIR/data (the pinyin table,
the books, the songs, the stories and the picture shows) and drawn with the SVG
drawings of art.sh: pictures rasterised by ffmpeg, speech from espeak-ng's
tone-numbered pinyin voice, music from sox, story videos from ffmpeg
(H.264/AAC). Clips are Ogg Vorbis at one loudness, never clipped.

Every output file has a key made of everything it is made from: its recipe
(the SVG text of a picture, the pinyin and reading speed of a clip, a song's
notes), the version of the code that makes its kind, and the tools' versions. The keys are kept in
CONTENT_DIR/.content-keys.json; a file whose key has not changed is not made
again, and files no recipe makes any more are removed. The jobs run on as many
workers as the machine gives this process (OKAVEL_JOBS caps them).
"""
import concurrent.futures
import hashlib
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import wave
import array

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "art.sh")

# Every clip is brought to this loudness (the mean power of its 50 ms windows
# that are within 20 dB of its loudest, so pauses do not count) unless that
# would push its peak past PEAK_CEILING; the encoder's overshoot stays under
# the −1 dBFS the app promises.
LOUDNESS_DB = -19.0
PEAK_CEILING_DB = -2.5
RATE = 22050
# A young child's reading speed (espeak-ng's words per minute).
READING_SPEED = 100
SYLLABLE_SPEED = 95

def run(args, **kw):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if result.returncode != 0:
        raise RuntimeError("%s failed: %s" % (args[0], result.stderr.decode(errors="replace")[-800:]))
    return result

def ffmpeg(*args):
    run(["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", *args])

def sox(*args):
    run(["sox", "-q", "-V1", *args])

def tool_versions():
    out = []
    for cmd in (["ffmpeg", "-version"], ["espeak-ng", "--version"], ["sox", "--version"]):
        out.append(run(cmd).stdout.decode(errors="replace").splitlines()[0])
    return "\n".join(out)

# ------------------------------------------------------------------ drawings
def svg(width, height, commands, view=None):
    """An SVG picture of art.sh commands ("sky ...; place cat ...")."""
    view = view or (width, height)
    script = ('source "$1"; printf \'<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
              'viewBox="0 0 %s %s">\\n\' "$2" "$3" "$4" "$5"; eval "$6"; svg_close')
    return run(["bash", "-c", script, "_", ART, str(width), str(height), str(view[0]), str(view[1]),
                commands]).stdout.decode()

def raster(svg_text, out_png, work):
    fd, path = tempfile.mkstemp(suffix=".svg", dir=work)
    with os.fdopen(fd, "w") as f:
        f.write(svg_text)
    ffmpeg("-i", path, "-pix_fmt", "rgba", out_png)
    os.unlink(path)

def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")

def outlined_text(width, height, text, size):
    """A subtitle: white letters with a thick dark outline, legible on any picture."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
            '<text x="%d" y="%d" font-family="Noto Sans CJK TC, Noto Sans CJK HK, sans-serif" font-size="%d" '
            'font-weight="bold" fill="#FFFFFF" stroke="#3A2A1A" stroke-width="%d" stroke-linejoin="round" '
            'paint-order="stroke" text-anchor="middle">%s</text></svg>'
            % (width, height, width // 2, height // 2 + size * 35 // 100, size, max(6, size // 6), escape(text)))

# ------------------------------------------------------------------ audio
def loudness(path):
    """Gated loudness and peak of a 16-bit WAV, both in dBFS."""
    with wave.open(path) as w:
        channels, rate = w.getnchannels(), w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    window = rate // 20 * channels
    powers = []
    for start in range(0, len(samples) - window + 1, window):
        chunk = samples[start:start + window]
        powers.append(sum(v * v for v in chunk) / (window * 32768.0 * 32768.0))
    peak = max((abs(v) for v in samples), default=0) / 32768.0
    loudest = max(powers, default=0)
    active = [p for p in powers if p > loudest * 0.01]
    mean = sum(active) / len(active) if active else 0
    return (10 * math.log10(mean) if mean > 0 else -200.0), (20 * math.log10(peak) if peak > 0 else -200.0)

def level_gain(path):
    level, peak = loudness(path)
    return min(LOUDNESS_DB - level, PEAK_CEILING_DB - peak)

def encode_clip(wav, out):
    """Brings a mono WAV to the clips' loudness and writes it as Ogg Vorbis."""
    tmp = out + ".tmp.ogg"
    sox(wav, "-C", "5", tmp, "gain", "%.2f" % level_gain(wav))
    os.replace(tmp, out)

def wav_seconds(path):
    with wave.open(path) as w:
        return w.getnframes() / w.getframerate()

def speak(pinyin, out_wav, speed=READING_SPEED, voice="cmn-latn-pinyin", pitch=50, gap=None):
    raw = out_wav + ".raw.wav"
    args = ["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch)]
    if gap is not None:
        args += ["-g", str(gap)]
    run(args + ["-w", raw, pinyin])
    # Our clips' rate, mono, with a short breath of silence at both ends.
    sox(raw, "-r", str(RATE), "-c", "1", "-b", "16", out_wav, "pad", "0.08", "0.15")
    os.unlink(raw)

def say(pinyin, out, work, speed=READING_SPEED, gap=4):
    wav = os.path.join(work, os.path.basename(out) + ".say.wav")
    speak(pinyin, wav, speed=speed, gap=gap)
    encode_clip(wav, out)
    os.unlink(wav)

# ------------------------------------------------------------------ pinyin
def folder_final(initial, spelling):
    rest = spelling if initial == "0" else spelling[len(initial):] if initial not in ("y", "w") else spelling[1:]
    return rest.replace("ü", "v")

def spoken(spelling):
    return spelling.replace("ü", "v")

# ------------------------------------------------------------------ music
NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

def midi(note):
    m = re.match(r"^([A-G])(#?)(\d)$", note)
    return 12 * (int(m.group(3)) + 1) + NOTE_INDEX[m.group(1)] + (1 if m.group(2) else 0)

def hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)

def parse_notes(text):
    notes = []
    for token in text.split():
        held = token.startswith("~")
        token = token.lstrip("~")
        name, _, beats = token.partition(":")
        notes.append({"note": name, "beats": float(beats or 1), "sung": not held})
    return notes

CHORDS = {"C": (0, 4, 7), "F": (5, 9, 0), "G": (7, 11, 2), "Am": (9, 0, 4), "Dm": (2, 5, 9)}

def harmonise(notes_with_times, bar_beats, total_beats):
    """One chord per bar: the one among I, IV, V (vi, ii) holding most of the bar's melody."""
    bars = []
    bar = 0.0
    while bar < total_beats - 1e-6:
        weight = {k: 0.0 for k in CHORDS}
        for n in notes_with_times:
            overlap = min(n["at"] + n["beats"], bar + bar_beats) - max(n["at"], bar)
            if overlap <= 0:
                continue
            pc = midi(n["note"]) % 12
            for k, tones in CHORDS.items():
                if pc in tones:
                    weight[k] += overlap * (1.0 if k in ("C", "F", "G") else 0.8)
        bars.append(max(weight, key=lambda k: (weight[k], k in ("C", "G", "F"))))
        bar += bar_beats
    return bars

class Synth:
    """Notes made by sox once per pitch, length and instrument."""

    def __init__(self, work):
        self.work = work
        self.lock = threading.Lock()
        self.made = {}

    def note(self, kind, m, seconds):
        key = "%s-%s-%.4f" % (kind, m, seconds)
        path = os.path.join(self.work, key + ".wav")
        with self.lock:
            if key in self.made:
                return path
            self.made[key] = True
        f = hz(m) if m is not None else 0
        base = ["-n", "-r", str(RATE), "-c", "1", "-b", "16", path + ".tmp.wav"]
        if kind == "rest":
            sox(*base, "trim", "0", "%.4f" % seconds)
        elif kind == "melody":  # a soft plucked glockenspiel
            sox(*base, "synth", "%.4f" % seconds, "pluck", "%.2f" % f, "synth", "%.4f" % seconds, "sine", "mix",
                "%.2f" % (2 * f), "vol", "0.5", "fade", "0.005", "%.4f" % seconds, "%.4f" % min(0.08, seconds / 2))
        elif kind == "bass":
            sox(*base, "synth", "%.4f" % seconds, "pluck", "%.2f" % f, "vol", "0.9", "fade", "0.005", "%.4f" % seconds,
                "%.4f" % min(0.1, seconds / 2))
        elif kind == "pad":  # a quiet organ chord of three tones
            sox(*base, "synth", "%.4f" % seconds, "triangle", "%.2f" % f, "triangle", "%.2f" % (f * 2 ** (4 / 12.0)),
                "triangle", "%.2f" % (f * 2 ** (7 / 12.0)), "vol", "0.22", "fade", "0.05", "%.4f" % seconds, "0.1")
        elif kind == "padminor":
            sox(*base, "synth", "%.4f" % seconds, "triangle", "%.2f" % f, "triangle", "%.2f" % (f * 2 ** (3 / 12.0)),
                "triangle", "%.2f" % (f * 2 ** (7 / 12.0)), "vol", "0.22", "fade", "0.05", "%.4f" % seconds, "0.1")
        elif kind == "kick":
            sox(*base, "synth", "0.14", "sine", "120:45", "vol", "0.9", "fade", "0", "0.14", "0.1", "pad", "0",
                "%.4f" % max(0, seconds - 0.14))
        elif kind == "snare":
            sox(*base, "synth", "0.1", "whitenoise", "vol", "0.35", "highpass", "1500", "fade", "0", "0.1", "0.09",
                "pad", "0", "%.4f" % max(0, seconds - 0.1))
        elif kind == "hat":
            sox(*base, "synth", "0.04", "whitenoise", "vol", "0.2", "highpass", "6000", "fade", "0", "0.04", "0.035",
                "pad", "0", "%.4f" % max(0, seconds - 0.04))
        os.replace(path + ".tmp.wav", path)
        return path

def join(parts, out):
    # sox takes its inputs on the command line; long songs go through a few
    # steps so that no command grows without bound.
    chunk = []
    for i in range(0, len(parts), 200):
        part = out + ".part%d.wav" % i
        sox(*parts[i:i + 200], part)
        chunk.append(part)
    if len(chunk) == 1:
        os.replace(chunk[0], out)
    else:
        sox(*chunk, out)
        for c in chunk:
            os.unlink(c)

def measure_f0(path):
    with wave.open(path) as w:
        sr = w.getframerate()
        a = array.array("h", w.readframes(w.getnframes()))
    mid = a[len(a) // 3: len(a) // 3 + 1024]
    scores = []
    for lag in range(sr // 600, sr // 70):
        scores.append((sum(mid[i] * mid[i + lag] for i in range(0, len(mid) - lag)), lag))
    top = max(scores)[0]
    return sr / min(lag for s, lag in scores if s > 0.85 * top)

SINGER = "cmn-latn-pinyin+f2"

def sung_syllable(syllable, m, seconds, work, base_f0):
    """The syllable on one note: said on the flat first tone, moved to the
    note's pitch (an octave under the written melody) and stretched to fill it."""
    flat = re.sub(r"[0-9]$", "", syllable) + "1"
    raw = os.path.join(work, "syl-%s-%d-%.3f" % (flat, m, seconds))
    run(["espeak-ng", "-v", SINGER, "-s", "150", "-p", "50", "-w", raw + ".a.wav", flat])
    sox(raw + ".a.wav", "-r", str(RATE), "-c", "1", "-b", "16", raw + ".b.wav", "silence", "1", "0.01", "1%",
        "reverse", "silence", "1", "0.01", "1%", "reverse")
    length = wav_seconds(raw + ".b.wav")
    cents = 1200 * math.log2(hz(m - 12) / base_f0)
    target = max(0.12, seconds * 0.92)
    tempo = max(0.3, min(2.5, length / target))
    sox(raw + ".b.wav", raw + ".wav", "pitch", "%.1f" % cents, "tempo", "-s", "%.3f" % tempo, "fade", "0.01",
        "-0", "0.05", "pad", "0", "%.4f" % seconds, "trim", "0", "%.4f" % seconds)
    os.unlink(raw + ".a.wav")
    os.unlink(raw + ".b.wav")
    return raw + ".wav"

def make_song(song, out_clip, out_lyrics, work, synth, base_f0):
    beat = 60.0 / song["bpm"]
    bar_beats = song["beats"]
    intro_beats = bar_beats * (2 if bar_beats == 3 else 1)
    notes, lines, at = [], [], float(intro_beats)
    for line in song["lines"]:
        syllables = line["pinyin"].split()
        parsed = parse_notes(line["notes"])
        if sum(1 for n in parsed if n["sung"]) != len(syllables):
            raise RuntimeError("%s: %s has %d syllables for its notes" % (song["name"], line["words"], len(syllables)))
        start = at
        it = iter(syllables)
        for n in parsed:
            n["at"] = at
            n["syllable"] = next(it) if n["sung"] else None
            notes.append(n)
            at += n["beats"]
        lines.append({"start": round(start * beat, 3), "end": round(at * beat, 3), "words": line["words"],
                      "pinyin": line["pinyin"]})
    sung_beats = at
    total_beats = math.ceil(sung_beats / bar_beats) * bar_beats + bar_beats  # one bar to close
    chords = harmonise(notes, bar_beats, total_beats)
    chords[0] = "C"
    if len(chords) > 1:
        chords[-1] = chords[-2] = "C" if chords[-2] != "G" else chords[-2]
    chords[-1] = "C"

    voice, melody = [synth.note("rest", None, intro_beats * beat)], [synth.note("rest", None, intro_beats * beat)]
    for n in notes:
        seconds = n["beats"] * beat
        m = midi(n["note"])
        melody.append(synth.note("melody", m, seconds))
        voice.append(sung_syllable(n["syllable"], m, seconds, work, base_f0) if n["syllable"]
                     else synth.note("rest", None, seconds))
    tail = (total_beats - sung_beats) * beat
    voice.append(synth.note("rest", None, tail))
    melody.append(synth.note("rest", None, tail))
    bass, pad, drums = [], [], []
    roots = {"C": 48, "F": 53, "G": 43, "Am": 45, "Dm": 50}
    for i, chord in enumerate(chords):
        root = roots[chord]
        half = bar_beats * beat / 2
        bass += [synth.note("bass", root - 12, half), synth.note("bass", root - 5, half)]
        pad.append(synth.note("padminor" if chord.endswith("m") else "pad", root + 12, bar_beats * beat))
        for b in range(bar_beats):
            last = i == len(chords) - 1
            kind = "kick" if b == 0 or (bar_beats == 4 and b == 2) else ("snare" if b % 2 == 1 and not last else "hat")
            drums.append(synth.note(kind, None, beat))
    tracks = {}
    for name, parts in (("voice", voice), ("melody", melody), ("bass", bass), ("pad", pad), ("drums", drums)):
        tracks[name] = os.path.join(work, "%s-%s.wav" % (song["name"], name))
        join(parts, tracks[name])
    mix = os.path.join(work, song["name"] + "-mix.wav")
    sox("-m", "-v", "1.0", tracks["voice"], "-v", "0.28", tracks["melody"], "-v", "0.35", tracks["bass"],
        "-v", "0.45", tracks["pad"], "-v", "0.5", tracks["drums"], mix, "fade", "0", "-0", "1.2")
    encode_clip(mix, out_clip)
    with open(out_lyrics + ".tmp", "w") as f:
        json.dump({"name": song["name"], "lines": lines}, f, ensure_ascii=False, indent=1)
    os.replace(out_lyrics + ".tmp", out_lyrics)

# ------------------------------------------------------------------ stories
FPS = 24
ENTER_SECONDS = 1.6

def actor_motion(actor, w, h):
    cx, cy = actor["x"], actor["y"]
    ease = "pow(max(0,1-t/%.2f),2)" % ENTER_SECONDS
    x, y = "%d" % (cx - w // 2), "%d" % (cy - h // 2)
    if actor["enter"] == "left":
        x = "%d-%d*%s" % (cx - w // 2, cx + w // 2 + 40, ease)
    elif actor["enter"] == "right":
        x = "%d+%d*%s" % (cx - w // 2, 1280 - cx + w // 2 + 40, ease)
    elif actor["enter"] == "up":
        y = "%d+%d*%s" % (cy - h // 2, 720 - cy + h // 2, ease)
    motion = actor["motion"]
    if motion == "hop":
        y += "-abs(sin(t*5))*34"
    elif motion == "bob":
        y += "+sin(t*3)*10"
    elif motion == "sway":
        x += "+sin(t*2)*14"
    elif motion == "fly":
        y += "+sin(t*4)*24"
        x += "+sin(t*1.3)*30"
    elif motion == "swim":
        x += "+sin(t*1.2)*60"
        y += "+sin(t*2.4)*16"
    return x, y

def make_story_scene(story, k, scene, seconds, out, work):
    d = os.path.join(work, "%s-scene%d" % (story["name"], k))
    os.makedirs(d, exist_ok=True)
    ground = os.path.join(d, "ground.png")
    raster(svg(1600, 720, scene["ground"]), ground, d)
    title = os.path.join(d, "subtitle.png")
    raster(outlined_text(1280, 150, scene["text"], 60), title, d)
    inputs = ["-loop", "1", "-framerate", str(FPS), "-t", "%.3f" % seconds, "-i", ground]
    chain = "[0:v]crop=1280:720:x='320*t/%.3f':y=0,fade=t=in:st=0:d=0.4,fade=t=out:st=%.3f:d=0.4[g0];" % (
        seconds, seconds - 0.4)
    last = "g0"
    for i, actor in enumerate(scene["actors"]):
        # Drawings reach a little past their nominal 200 units (ears, tails).
        size = int(360 * actor["scale"])
        picture = os.path.join(d, "actor%d.png" % i)
        raster(svg(size, size, "place %s %d %d %.3f %s" % (actor["drawing"], size // 2, size // 2, size / 400.0,
                                                           actor.get("args", ""))), picture, d)
        inputs += ["-loop", "1", "-framerate", str(FPS), "-t", "%.3f" % seconds, "-i", picture]
        x, y = actor_motion(actor, size, size)
        chain += "[%s][%d:v]overlay=x='%s':y='%s':eval=frame[g%d];" % (last, i + 1, x, y, i + 1)
        last = "g%d" % (i + 1)
    inputs += ["-loop", "1", "-framerate", str(FPS), "-t", "%.3f" % seconds, "-i", title]
    chain += "[%s][%d:v]overlay=x=0:y=560:enable='gte(t,0.3)',format=yuv420p[v]" % (last, len(scene["actors"]) + 1)
    ffmpeg(*inputs, "-filter_complex", chain, "-map", "[v]", "-r", str(FPS), "-t", "%.3f" % seconds,
           "-c:v", "libx264", "-preset", "veryfast", "-tune", "animation", "-crf", "27", "-g", str(FPS * 2),
           "-pix_fmt", "yuv420p", "-threads", "1", "-video_track_timescale", str(FPS), out + ".tmp.mp4")
    os.replace(out + ".tmp.mp4", out)
    shutil.rmtree(d, ignore_errors=True)

def music_bed(seconds, out, synth):
    beat = 0.5
    phrase = [("C4", "C"), ("E4", "C"), ("G4", "C"), ("E4", "C"), ("F4", "F"), ("A4", "F"), ("C5", "F"), ("A4", "F"),
              ("G4", "G"), ("B4", "G"), ("D5", "G"), ("B4", "G"), ("C5", "C"), ("G4", "C"), ("E4", "C"), ("G4", "C")]
    parts = []
    while len(parts) * beat < seconds:
        for note, _ in phrase:
            parts.append(synth.note("melody", midi(note), beat))
    join(parts, out + ".notes.wav")
    sox(out + ".notes.wav", out, "trim", "0", "%.3f" % seconds, "vol", "0.5", "fade", "0.5", "-0", "1.5")
    os.unlink(out + ".notes.wav")

# ------------------------------------------------------------------ the build
# Bump a kind's version when the code that makes it changes.
VERSIONS = {"speech": 2, "picture": 1, "song": 2, "story": 4}
GENERATED_FOLDERS = ("BookText", "BookPictures", "BookCovers", "Pinyin", "Words", "Vocabulary", "Pictures", "Songs",
                     "Lyrics", "Stories", "Icons", "Boards")

class Build:
    def __init__(self, root):
        self.root = root
        self.data = os.path.join(root, "data")
        self.keys_path = os.path.join(root, ".content-keys.json")
        try:
            with open(self.keys_path) as f:
                self.old_keys = json.load(f)
        except (OSError, ValueError):
            self.old_keys = {}
        if not self.old_keys:
            # A tree from before the keys were kept: what is there has no key to trust.
            for folder in GENERATED_FOLDERS:
                shutil.rmtree(os.path.join(root, folder), ignore_errors=True)
        self.keys = {}
        self.jobs = []  # (weight, outputs, key, function)
        with open(ART, "rb") as f:
            self.art = hashlib.sha1(f.read()).hexdigest()
        self.base = hashlib.sha1(tool_versions().encode()).hexdigest()

    def load(self, name):
        with open(os.path.join(self.data, name), encoding="utf-8") as f:
            return json.load(f)

    def job(self, outputs, recipe, function, weight=1):
        key = hashlib.sha1((self.base + json.dumps(recipe, sort_keys=True, ensure_ascii=False)).encode()).hexdigest()
        for o in outputs:
            self.keys[o] = key
        if all(self.old_keys.get(o) == key and os.path.exists(os.path.join(self.root, o)) for o in outputs):
            return
        self.jobs.append((weight, outputs, key, function))

    def picture(self, rel, width, height, commands):
        text = svg(width, height, commands)
        self.job([rel], ["picture", VERSIONS["picture"], text],
                 lambda w, c: raster(text, self.path(rel), w))

    def speech(self, rel, pinyin, speed=READING_SPEED, gap=4):
        self.job([rel], ["speech", VERSIONS["speech"], pinyin, speed, gap, LOUDNESS_DB, PEAK_CEILING_DB],
                 lambda w, c: say(pinyin, self.path(rel), w, speed=speed, gap=gap))

    def path(self, rel):
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    def run(self, workers):
        # Files of an earlier recipe that nothing makes any more.
        for rel in set(self.old_keys) - set(self.keys):
            try:
                os.unlink(os.path.join(self.root, rel))
            except OSError:
                pass
        self.jobs.sort(key=lambda j: -j[0])
        done = {o: k for o, k in self.old_keys.items() if o in self.keys and self.keys[o] == k}
        failures = []
        work = tempfile.mkdtemp(prefix="okavel-content-")
        synth = Synth(os.path.join(work, "notes"))
        os.makedirs(synth.work)
        context = {"work": work, "synth": synth}
        try:
            with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
                futures = {pool.submit(self.run_one, j, context): j for j in self.jobs}
                for future in concurrent.futures.as_completed(futures):
                    weight, outputs, key, _ = futures[future]
                    try:
                        future.result()
                        for o in outputs:
                            done[o] = key
                    except Exception as e:  # reported together at the end
                        failures.append("%s: %s" % (outputs[0], e))
        finally:
            shutil.rmtree(work, ignore_errors=True)
            tmp = self.keys_path + ".tmp"
            with open(tmp, "w") as f:
                json.dump(done, f, indent=0, sort_keys=True)
            os.replace(tmp, self.keys_path)
        return failures

    def run_one(self, job, context):
        _, outputs, _, function = job
        work = tempfile.mkdtemp(dir=context["work"])
        try:
            function(work, context)
        finally:
            shutil.rmtree(work, ignore_errors=True)

def plan(b):
    # ---------------------------------------------------------- the pinyin table
    table = b.load("pinyin.json")
    neutral = set(table["neutral"])
    for row in table["rows"]:
        initial = row["initial"]
        for spelling in row["cells"].values():
            final = folder_final(initial, spelling)
            tones = [1, 2, 3, 4] + ([0] if spelling in neutral else [])
            for t in tones:
                b.speech("Pinyin/%s/%s/6%d.ogg" % (initial, final, t),
                         "%s%d" % (spoken(spelling), 5 if t == 0 else t), speed=SYLLABLE_SPEED, gap=None)

    # ---------------------------------------------------------- books
    books = b.load("books.json")
    width, height = books["width"], books["height"]
    for book in books["books"]:
        unit = book["unit"]
        cover = "BookCovers/%s.png" % unit
        cover_svg = ('printf \'<rect x="10" y="10" width="340" height="340" rx="36" fill="#FFFFFF"/>\'; '
                     'place %s 180 185 %.2f' % (book["cover"], book.get("coverScale", 0.95)))
        b.picture(cover, 360, 360, cover_svg)
        for n, page in enumerate(book["pages"], 1):
            picture = "BookPictures/%s/p%02d.png" % (unit, n)
            clip = "BookText/%s/A/p%02d.ogg" % (unit, n)
            b.picture(picture, width, height, page["drawing"])
            b.speech(clip, page["pinyin"])

    # ---------------------------------------------------------- picture shows and vocabulary
    shows = b.load("shows.json")
    for show in shows["shows"]:
        for item in show["items"]:
            picture = "Pictures/%s/%s.png" % (show["topic"], item["name"])
            b.picture(picture, 300, 300, item["drawing"])
            b.speech("Words/%s.ogg" % item["name"], item["pinyin"], speed=SYLLABLE_SPEED)
    # The vocabulary cards are numbered so that their folder order is the lesson's.
    for n, (name, text) in enumerate([("cat", "貓"), ("dog", "狗"), ("rabbit", "兔子"), ("panda", "熊貓"),
                                      ("lion", "獅子"), ("fish", "魚"), ("bird", "小鳥")], 1):
        card = "Vocabulary/Animals/%02d-%s.png" % (n, name)
        s = ('printf \'<rect x="8" y="8" width="384" height="384" rx="40" fill="#FFF8E7" stroke="#F2B84B" '
             'stroke-width="10"/>\\n\'; place %s 200 170 0.95; caption 200 360 52 "#4A3A2A" "%s"' % (name, text))
        b.picture(card, 400, 400, s)

    # ---------------------------------------------------------- boards and icons
    def board(name, text, size, colour):
        rel = "Boards/%s.png" % name
        s = 'caption 250 %d %d "%s" "%s"' % (100 + size * 35 // 100, size, colour, text)
        b.picture(rel, 500, 200, s)
    board("missing", "這個音節還沒有聲音喔！", 40, "#D84315")
    for entry in ("menu-book:看圖書", "menu-pinyin:學拼音", "menu-songs:唱唱歌", "menu-stories:聽故事", "menu-show:圖片秀"):
        name, text = entry.split(":")
        board(name, text, 90, "#4E342E")
    icons = {
        "play": ('<path d="M 50 36 L 94 64 L 50 92 Z" fill="#FFFFFF"/>', "#43B581"),
        "pause": ('<rect x="42" y="38" width="16" height="52" rx="5" fill="#FFFFFF"/><rect x="70" y="38" width="16" '
                  'height="52" rx="5" fill="#FFFFFF"/>', "#F28C38"),
        "next": ('<path d="M 40 38 L 72 64 L 40 90 Z M 70 38 L 98 64 L 70 90 Z" fill="#FFFFFF"/>', "#4A90D9"),
        "previous": ('<path d="M 88 38 L 56 64 L 88 90 Z M 58 38 L 30 64 L 58 90 Z" fill="#FFFFFF"/>', "#4A90D9"),
        "listen": ('<path d="M 34 52 H 50 L 70 34 V 94 L 50 76 H 34 Z" fill="#FFFFFF"/><path d="M 80 48 Q 92 64 80 80 '
                   'M 88 40 Q 106 64 88 88" stroke="#FFFFFF" stroke-width="7" fill="none" stroke-linecap="round"/>',
                   "#E5577A"),
        "restart": ('<path d="M 88 50 A 28 28 0 1 0 92 70" stroke="#FFFFFF" stroke-width="10" fill="none" '
                    'stroke-linecap="round"/><path d="M 78 36 L 100 44 L 88 62 Z" fill="#FFFFFF"/>', "#8E6BD8"),
        "shelf": ('<rect x="34" y="40" width="14" height="50" rx="3" fill="#FFFFFF"/><rect x="54" y="34" width="14" '
                  'height="56" rx="3" fill="#FFFFFF"/><rect x="74" y="44" width="14" height="46" rx="3" '
                  'fill="#FFFFFF"/><rect x="28" y="92" width="72" height="8" rx="3" fill="#FFFFFF"/>', "#8D6E63"),
    }
    for name, (shape, colour) in icons.items():
        rel = "Icons/%s.png" % name
        s = ('printf \'<circle cx="64" cy="64" r="60" fill="#FFFFFF"/><circle cx="64" cy="64" r="52" fill="%s"/>%s\''
             % (colour, shape))
        b.picture(rel, 128, 128, s)

    # ---------------------------------------------------------- songs
    songs = b.load("songs.json")
    for song in songs["songs"]:
        clip, lyrics = "Songs/%s.ogg" % song["name"], "Lyrics/%s.json" % song["name"]

        def make(w, c, song=song, clip=clip, lyrics=lyrics):
            make_song(song, b.path(clip), b.path(lyrics), w, c["synth"], singer_f0(w))
        b.job([clip, lyrics], ["song", VERSIONS["song"], song, SINGER, LOUDNESS_DB], make, weight=20)

    # ---------------------------------------------------------- stories
    stories = b.load("stories.json")
    for story in stories["stories"]:
        video, narration = "Stories/%s.mp4" % story["name"], "Stories/%s-narration.ogg" % story["name"]
        b.job([video, narration], ["story", VERSIONS["story"], story, b.art, READING_SPEED, LOUDNESS_DB], lambda w, c, story=story, video=video, narration=narration:
              make_story(story, b.path(video), b.path(narration), w, c), weight=100)

_f0 = {}
_f0_lock = threading.Lock()

def singer_f0(work):
    with _f0_lock:
        if "f0" not in _f0:
            path = os.path.join(work, "f0.wav")
            run(["espeak-ng", "-v", SINGER, "-s", "150", "-p", "50", "-w", path, "a1"])
            _f0["f0"] = measure_f0(path)
        return _f0["f0"]

STORY_POOL = None

def make_story(story, out_video, out_narration, work, context):
    # The narration sets each scene's length: its line, then a breath.
    lines, lengths = [], []
    for k, scene in enumerate(story["scenes"]):
        wav = os.path.join(work, "line%d.wav" % k)
        speak(scene["pinyin"], wav, gap=4)
        lines.append(wav)
        lengths.append(max(7.0, wav_seconds(wav) + 2.6))
    total = sum(lengths)
    if total < 48:
        lengths = [l * 48 / total for l in lengths]
    # Whole frames, so that the joined scenes last exactly as long as their frames.
    lengths = [round(l * FPS) / FPS for l in lengths]
    padded = []
    for k, wav in enumerate(lines):
        p = os.path.join(work, "scene%d.wav" % k)
        sox(wav, p, "pad", "0.6", "%.3f" % lengths[k], "trim", "0", "%.3f" % lengths[k])
        padded.append(p)
    join(padded, os.path.join(work, "narration.wav"))
    encode_clip(os.path.join(work, "narration.wav"), out_narration)
    # The scenes are encoded side by side on the story pool, then joined.
    segments = [os.path.join(work, "scene%d.mp4" % k) for k in range(len(story["scenes"]))]
    futures = [STORY_POOL.submit(make_story_scene, story, k, scene, lengths[k], segments[k], work)
               for k, scene in enumerate(story["scenes"])]
    for f in futures:
        f.result()
    with open(os.path.join(work, "segments.txt"), "w") as f:
        for s in segments:
            f.write("file '%s'\n" % s)
    bed = os.path.join(work, "bed.wav")
    music_bed(sum(lengths), bed, context["synth"])
    ffmpeg("-f", "concat", "-safe", "0", "-i", os.path.join(work, "segments.txt"), "-i", bed, "-map", "0:v",
           "-map", "1:a", "-c:v", "copy", "-c:a", "aac", "-b:a", "64k", "-ac", "1", "-shortest",
           # One tick a frame: the joined scenes' times stay on whole frames.
           "-video_track_timescale", str(FPS),
           "-movflags", "+faststart", out_video + ".tmp.mp4")
    os.replace(out_video + ".tmp.mp4", out_video)

def workers():
    try:
        count = len(os.sched_getaffinity(0))
    except AttributeError:
        count = os.cpu_count() or 2
    cap = os.environ.get("OKAVEL_JOBS")
    if cap and cap.isdigit() and int(cap) > 0:
        count = min(count, int(cap))
    return max(1, count)

def main():
    if len(sys.argv) != 2:
        print("usage: make-learning-content.py CONTENT_DIR", file=sys.stderr)
        return 2
    root = os.path.abspath(sys.argv[1])
    missing = [tool for tool in ("espeak-ng", "sox", "ffmpeg") if not shutil.which(tool)]
    for tool in missing:
        print("okavel: make-learning-content.py needs '%s' (Debian package %s); tools/setup.sh installs it"
              % (tool, tool), file=sys.stderr)
    if missing:
        return 1
    import fcntl
    os.makedirs(root, exist_ok=True)
    # Two builds may ask at once; the second waits and then finds the keys.
    with open(os.path.join(root, ".generating.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        started = time.time()
        b = Build(root)
        plan(b)
        stamp = os.path.join(root, ".generated")
        if not b.jobs and os.path.exists(stamp):
            return 0
        count = workers()
        global STORY_POOL
        # Story scenes wait on nothing but ffmpeg; their own pool keeps a story's
        # job from holding a worker while its scenes queue behind it.
        STORY_POOL = concurrent.futures.ThreadPoolExecutor(max_workers=count)
        try:
            failures = b.run(count)
        finally:
            STORY_POOL.shutdown()
        if failures:
            for f in failures:
                print("okavel: learning content: " + f, file=sys.stderr)
            return 1
        with open(stamp + ".tmp", "w") as f:
            f.write(b.base + "\n")
        os.replace(stamp + ".tmp", stamp)
        print("okavel: learning content: %d files made in %.0f s on %d workers (%s)"
              % (sum(len(j[1]) for j in b.jobs), time.time() - started, count, root))
    return 0

if __name__ == "__main__":
    sys.exit(main())
