#!/usr/bin/env python3
"""Writes the word-and-tone practice scene (TonePractice.json) and the parents'
practice record (PracticeLog.json) into content/speech/scenes:
    python3 tools/speech/make-tone-scenes.py           write them
    python3 tools/speech/make-tone-scenes.py --check   fail if they differ from what is written
Both lay out in a column no wider than a phone held upright, so one scene
serves landscape tablets and portrait phones alike."""
import json
import sys
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent.parent / "content" / "speech" / "scenes"
INK = "#4A3A2A"


def rect(size, pos=(0, 0), anchor=None, pivot=None):
    t = {"type": "RectTransform", "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if anchor:
        t["anchorMin"], t["anchorMax"] = list(anchor[0]), list(anchor[1])
    if pivot:
        t["pivot"] = list(pivot)
    return t


FILL = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def label(name, text, size, pos=(0, 0), box=(600, 70), color=INK, bold=False, anchor=None):
    text_component = {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": "MiddleCenter",
                      "raycastTarget": False}
    if bold:
        text_component["fontStyle"] = "Bold"
    return {"name": name, "transform": rect(box, pos, anchor), "components": [text_component]}


def button(name, path, text, size, pos, color, operation=None, link=None, font=34, icon=None, anchor=None):
    components = [{"type": "Image", "sprite": "sprites/Rounded", "imageType": "Sliced", "color": color}]
    if link:
        components += [{"type": "Button", "onClick": [{"target": path, "operation": "Open"}]},
                       {"type": "SceneLink", "scene": link}]
    else:
        components += [{"type": "Button", "onClick": [{"target": "Practice", "operation": operation}]},
                       {"type": "TapSound"}]
    children = []
    if icon:
        children.append({"name": "Icon", "transform": rect((size[1] - 22, size[1] - 22), (-size[0] / 2 + size[1] / 2, 0)),
                         "components": [{"type": "Image", "sprite": icon, "raycastTarget": False}]})
    children.append({"name": "Label",
                     "transform": dict(FILL, sizeDelta=[-(size[1] - 10) if icon else 0, 0],
                                       anchoredPosition=[(size[1] - 10) / 2 if icon else 0, 0]),
                     "components": [{"type": "Text", "text": text, "fontSize": font, "color": "#FFFFFF",
                                     "alignment": "MiddleCenter", "fontStyle": "Bold", "raycastTarget": False}]})
    return {"name": name, "transform": rect(size, pos, anchor), "components": components, "children": children}


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#FFF4E0"}]}


def canvas(children):
    return {"name": "Canvas", "transform": {"type": "RectTransform"},
            # The 1280 x 720 design fits whole on a screen of any shape.
            "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": "Expand"}],
            "children": [{"name": "Sky", "transform": FILL,
                          "components": [{"type": "Image", "color": "#FFF4E0", "raycastTarget": False}]},
                         {"name": "Grass", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
                                                         "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 70]},
                          "components": [{"type": "Image", "color": "#A8D88A", "raycastTarget": False}]}]
            + children}


def practice_scene():
    card = {"name": "Card", "transform": rect((720, 316), (0, 112)),
            "components": [{"type": "Image", "sprite": "sprites/Rounded", "imageType": "Sliced", "color": "#FFFFFF",
                            "raycastTarget": False}],
            "children": [
                {"name": "Picture", "transform": rect((220, 220), (-225, 12)),
                 "components": [{"type": "Image", "preserveAspect": True},
                                {"type": "Button", "onClick": [{"target": "Practice", "operation": "PlayWord"}]}],
                 "children": [{"name": "Hint", "transform": rect((60, 60), (95, -95)),
                               "components": [{"type": "Image", "sprite": "sprites/tone/speaker",
                                               "raycastTarget": False}]}]},
                label("Characters", "", 100, (120, 92), box=(440, 116), color="#2E3A59", bold=True),
                {"name": "Shapes", "transform": rect((440, 121), (120, -26)),
                 "components": [{"type": "RawImage", "raycastTarget": False}]},
                label("Pinyin", "", 46, (120, -118), box=(440, 60), color="#E0673A", bold=True),
            ]}
    stars = {"name": "Stars", "transform": rect((360, 90), (0, -96)),
             "children": [{"name": n, "transform": rect((86, 86), (x, 0)),
                           "components": [{"type": "Image", "sprite": "sprites/tone/star-off", "raycastTarget": False}]}
                          for n, x in (("One", -100), ("Two", 0), ("Three", 100))]}
    # After a try the microphone gives way to the answer's row: try again, the
    # model voice and the child's own beside it, the next word.
    answer = {"name": "Answer", "transform": rect((740, 84), (0, -300)),
              "children": [
                  button("Again", "Canvas/Answer/Again", "再試一次", (172, 78), (-276, 0), "#F5B041", "TryAgain",
                         font=30),
                  button("Model", "Canvas/Answer/Model", "老師說", (172, 78), (-92, 0), "#5DADE2", "PlayWord",
                         icon="sprites/tone/speaker", font=28),
                  button("Mine", "Canvas/Answer/Mine", "我說的", (172, 78), (92, 0), "#AF7AC5", "PlayMine",
                         icon="sprites/tone/speaker", font=28),
                  button("Next", "Canvas/Answer/Next", "下一個", (172, 78), (276, 0), "#27AE60", "NextWord",
                         font=30),
              ]}
    return {"objects": [
        camera(),
        {"name": "Speech", "components": [
            {"type": "LanguageModelProvider", "packageArchive": "../okavel.obb",
             "speechModels": [
                 {"language": "ChineseTraditional", "modelPath": "speech/models/okavel-cmn-words"},
                 {"language": "Chinese", "modelPath": "speech/models/okavel-cmn-words"}]},
            {"type": "MicrophoneSpeechSource",
             "microphoneSettings": {"deviceIndex": 0, "sampleRate": 16000, "maxRecordingTime": 10,
                                    "timeSensitivity": 0.05}},
            {"type": "SpokenWordSource", "microphone": "Speech"},
            {"type": "SpeechRecognizer", "enableDetailedResultDescription": True},
        ]},
        {"name": "Practice", "components": [
            {"type": "TonePractice", "modelProvider": "Speech", "microphone": "Speech", "source": "Speech",
             "recognizer": "Speech", "voice": "Practice/Voice", "effects": "Practice/Effects",
             "language": "ChineseTraditional", "wordsFile": "tone/words.json",
             "picture": "Canvas/Card/Picture", "characters": "Canvas/Card/Characters", "pinyin": "Canvas/Card/Pinyin",
             "shapes": "Canvas/Card/Shapes", "pitchLine": "Canvas/PitchLine", "message": "Canvas/Message",
             "setProgress": "Canvas/SetProgress",
             "stars": ["Canvas/Stars/One", "Canvas/Stars/Two", "Canvas/Stars/Three"],
             "answerButtons": "Canvas/Answer", "listenButton": "Canvas/Listen"}],
         "children": [
             {"name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": False}]},
             {"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": False}]}]},
        canvas([
            label("Title", "跟我說", 46, (0, -44), box=(400, 64), color="#E0673A", bold=True,
                  anchor=((0.5, 1), (0.5, 1))),
            label("SetProgress", "", 30, (-90, -44), box=(140, 50), color="#6B5B4B", anchor=((1, 1), (1, 1))),
            card,
            stars,
            label("Message", "", 36, (0, -170), box=(700, 54), color="#2E3A59", bold=True),
            {"name": "PitchLine", "transform": rect((560, 60), (0, -226)),
             "components": [{"type": "RawImage", "raycastTarget": False}]},
            button("Listen", "Canvas/Listen", "按我說話", (230, 84), (0, -300), "#E0673A", "Listen",
                   icon="sprites/Microphone", font=32),
            answer,
            button("Free", "Canvas/Free", "自由說說", (200, 80), (-120, 52), "#5DADE2", link="Practice", font=30,
                   anchor=((1, 0), (1, 0))),
        ]),
    ]}


def practice_log_scene():
    return {"objects": [
        camera(),
        canvas([
            label("Title", "練習紀錄", 52, (0, -48), box=(500, 70), color="#E0673A", bold=True,
                  anchor=((0.5, 1), (0.5, 1))),
            button("Back", "Canvas/Back", "返回", (170, 80), (110, -52), "#F5B041", link="Parent", font=30,
                   anchor=((0, 1), (0, 1))),
            {"name": "Days", "transform": rect((600, 270)),
             "components": [{"type": "Image", "sprite": "sprites/Rounded", "imageType": "Sliced", "color": "#FFFFFF",
                             "raycastTarget": False}],
             "children": [label("Heading", "最近 14 天的練習", 30, (0, 108), box=(560, 44), bold=True)]},
            {"name": "Tones", "transform": rect((600, 270)),
             "components": [{"type": "Image", "sprite": "sprites/Rounded", "imageType": "Sliced", "color": "#FFFFFF",
                             "raycastTarget": False}],
             "children": [label("Heading", "最常唸錯的聲調", 30, (0, 108), box=(560, 44), bold=True)]},
            {"name": "Words", "transform": rect((1220, 300)),
             "components": [{"type": "Image", "sprite": "sprites/Rounded", "imageType": "Sliced", "color": "#FFFFFF",
                             "raycastTarget": False}]},
        ]),
        {"name": "Record", "components": [
            {"type": "PracticeLogPage", "wordsFile": "tone/words.json", "canvas": "Canvas",
             "days": "Canvas/Days", "tones": "Canvas/Tones", "words": "Canvas/Words"}]},
    ]}


check = "--check" in sys.argv[1:]
OUT.mkdir(parents=True, exist_ok=True)
stale = []
for name, scene in {"TonePractice": practice_scene(), "PracticeLog": practice_log_scene()}.items():
    text = json.dumps(scene, ensure_ascii=False, indent=1) + "\n"
    path = OUT / f"{name}.json"
    if check:
        if not path.exists() or path.read_text() != text:
            stale.append(path.name)
    else:
        path.write_text(text)
if check and stale:
    sys.exit(f"{', '.join(stale)} differ from tools/speech/make-tone-scenes.py: run it again")
print(f"scenes in {OUT}" if not check else "scenes match their generator")
