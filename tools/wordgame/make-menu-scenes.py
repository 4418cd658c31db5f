#!/usr/bin/env python3
"""Writes the word game's menu scenes (Main, Settings, Missions, Levels,
HowToPlay, About) into content/wordgame/scenes, and the templates of its
process-wide objects into content/wordgame/singletons.

Every scene carries a SingletonManager first, so whichever scene opens first
makes the progress store, sound player, scene loader, catalogue and ad layer;
later scenes find them by name. Layout is in 1280 x 720 canvas units. Edit here
and run again; the JSON is what ships.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_parts import BROWN, COVER, call, dialog_animator, image, obj, rect, stretch, text  # noqa: E402

WHITE = "#FFFFFF"
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../content/wordgame")


def at(x, y, w, h):
    return rect(size=(w, h), pos=(x, y))


def label(name, value, size, transform, color=BROWN, align="MiddleCenter", bold=True):
    return obj(name, transform, [text(value, size, color, align, bold)])


def button(name, transform, sprite, listeners, caption=None, icon=None, caption_size=34, extra=()):
    children = []
    if icon:
        children.append(obj("Icon", stretch(16), [image(icon, preserveAspect=True)]))
    if caption:
        children.append(label("Label", caption, caption_size, stretch(), WHITE))
    return obj(name, transform, [image(sprite, raycast=True, imageType="Sliced"),
                                 {"type": "Button", "onClick": listeners}, *extra], children)


def scene_button(name, transform, sprite, scene_operation, **kw):
    return button(name, transform, sprite, [call("UIEvents", scene_operation)], **kw)


def title(value, color="sprites/button-orange"):
    return obj("Title", rect((0.5, 1), (0.5, 1), (360, 96), (0, -70)), [image(color, imageType="Sliced")],
               [label("Text", value, 52, stretch(), WHITE)])


def back_button(operation):
    return scene_button("BackButton", rect((0, 1), (0, 1), (96, 96), (80, -70)), "sprites/button-blue", operation,
                        icon="sprites/icon-back")


def dialog(name, size, children, heading):
    kids = [obj("Panel", stretch(), [image("sprites/panel", raycast=True, imageType="Sliced")]),
            obj("Title", rect((0, 1), (1, 1), (-40, 70), (0, -60)), [text(heading, 40)])]
    kids.extend(children)
    return obj(name, rect(size=size), [{"type": "Dialog"}, dialog_animator()], kids)


def black_area():
    return obj("BlackArea", stretch(), [image(color="#1B263BAA", raycast=True), {"type": "BlackArea"}])


def cursor():
    return obj("Cursor", rect(size=(40, 40), pivot=(0.3, 0.9)), [image("sprites/cursor"), {"type": "Cursor"}])


SINGLETONS = ["MissionsManager", "DataManager", "AudioSources", "AdLayer", "SceneLoader"]

SFX = {k: f"sounds/sfx/{v}" for k, v in (
    ("increaseSFX", "increase"), ("dropStarSFX", "dropstar"), ("lockedSFX", "locked"),
    ("connectedSFX", "connected"), ("gridCellMoveSFX", "move"), ("completedSFX", "completed"),
    ("starsSFX", "stars"), ("buttonClickSFX", "click"), ("explodeSFX", "explode"), ("awwSFX", "aww"))}

templates = {
    "MissionsManager": obj("MissionsManager", {"type": "Transform"},
                           [{"type": "MissionsManager", "catalogue": "catalogue", "selectedMissionID": 1, "selectedLevelID": 1}]),
    "DataManager": obj("DataManager", {"type": "Transform"},
                       [{"type": "DataManager", "serilizationMethod": "KEY_VALUE_STORE"}]),
    "AudioSources": obj("AudioSources", {"type": "Transform"}, [
        dict({"type": "AudioSources", "audioSources": ["AudioSources/Music", "AudioSources/SFX"],
              "backgroundMusic": "sounds/music"}, **SFX)], [
        obj("Music", {"type": "Transform"}, [{"type": "AudioSource", "playOnAwake": False, "volume": 0.35}]),
        obj("SFX", {"type": "Transform"}, [{"type": "AudioSource", "playOnAwake": False}]),
    ]),
    "AdLayer": obj("AdLayer", {"type": "Transform"}, [{"type": "AdLayer"}]),
    # Drawn over every screen; invisible and letting taps through between changes.
    "SceneLoader": obj("SceneLoader", {"type": "RectTransform"}, [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 1000,
         "referenceResolution": [1280, 720], "screenMatchMode": "Expand"},
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        {"type": "SceneLoader"}], [
        obj("Cover", stretch(), [image("sprites/fade-cover", raycast=True)]),
        obj("Sun", at(0, 0, 180, 180), [image("sprites/sun-rays"), {"type": "Rotate", "speed": 90}]),
    ]),
}


def scene(name, canvas_children, ui_components=(), camera_color="#8FD3FF"):
    canvas = obj("Canvas", {"type": "RectTransform"}, [
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "referenceResolution": [1280, 720],
         "screenMatchMode": "Expand"}], canvas_children + [cursor()])
    return {"objects": [
        obj("Main Camera", {"type": "Transform", "localPosition": [0, 0, -10]},
            [{"type": "Camera", "orthographicSize": 360, "backgroundColor": camera_color}], tag="MainCamera"),
        obj("SingletonManager", {"type": "Transform"},
            [{"type": "SingletonManager", "values": [f"singletons/{s}" for s in SINGLETONS]}]),
        canvas,
        obj("UIEvents", {"type": "Transform"}, [{"type": "UIEvents"}, {"type": "SceneStartup"}, *ui_components]),
    ]}


def background():
    return obj("Background", stretch(), [image("sprites/background-meadow"), COVER])


# ---- Main ------------------------------------------------------------------------

main = scene("Main", [
    background(),
    obj("Sun", rect((0, 1), (0, 1), (200, 200), (150, -140)), [image("sprites/sun-rays"), {"type": "Rotate", "speed": 12}]),
    obj("Cat", at(-470, -200, 190, 190), [image("pictures/cat")]),
    obj("Dog", at(470, -200, 190, 190), [image("pictures/dog")]),
    obj("Bird", at(420, 200, 140, 140), [image("pictures/bird"), {"type": "TransformScale", "runOnStart": True,
        "loop": True, "speed": 0.25, "fromScale": [1, 1, 1], "targetScale": [1.12, 1.12, 1]}]),
    # Room under the subtitle for the frame's border: the two never touch.
    obj("Logo", at(0, 190, 660, 176), [image("sprites/panel", imageType="Sliced")], [
        label("Text", "字母小探險", 76, at(0, 22, 640, 100), "#FF7043"),
        label("Subtitle", "點字母、拼單字、拿星星！", 28, at(0, -44, 640, 40)),
    ]),
    scene_button("PlayButton", at(0, 10, 320, 120), "sprites/button-green", "LoadMissionsScene", caption="開始",
                 caption_size=56, extra=[{"type": "TransformScale", "runOnStart": True, "loop": True, "speed": 0.3,
                                          "fromScale": [1, 1, 1], "targetScale": [1.08, 1.08, 1]}]),
    obj("Menu", at(0, -160, 760, 120), [], [
        scene_button("SettingsButton", at(-250, 0, 230, 100), "sprites/button-blue", "LoadSettingsScene",
                     caption="設定"),
        scene_button("HowToPlayButton", at(0, 0, 230, 100), "sprites/button-orange", "LoadHowToPlayScene",
                     caption="玩法"),
        scene_button("AboutButton", at(250, 0, 230, 100), "sprites/button-blue", "LoadAboutScene", caption="關於"),
    ]),
])

# ---- Missions ---------------------------------------------------------------------

MISSION_PICTURES = {1: ("pictures/cat", "動物朋友"), 2: ("pictures/train", "車子和水果"),
                    3: ("pictures/rabbit", "花園和學校")}


def mission_card(n):
    picture, caption = MISSION_PICTURES.get(n, ("pictures/star", "新任務"))
    return obj(f"Mission-{n}", at(0, 0, 460, 440), [image("sprites/panel", imageType="Sliced"), {"type": "Mission"}], [
        label("Name", f"任務 {n}", 44, at(0, 170, 400, 60), "#FF7043"),
        label("Caption", caption, 28, at(0, 120, 400, 40)),
        obj("Picture", at(0, 20, 170, 170), [image(picture)]),
        obj("Completed", at(170, 160, 90, 90), [image("sprites/medal-off")]),
        obj("Rating", at(0, -95, 300, 70), [], [
            obj(star, at(x, 0, 64, 64), [image("sprites/star-off")])
            for star, x in (("StarOne", -80), ("StarTwo", 0), ("StarThree", 80))]),
        obj("Score", at(-130, -160, 150, 56), [image("sprites/round-white", "#FFE0B2", imageType="Sliced")],
            [label("Text", "0/0", 30, stretch())]),
        button("PlayButton", at(90, -160, 200, 76), "sprites/button-green", [], caption="玩！", caption_size=36),
        obj("Lock", at(90, -160, 80, 80), [image("sprites/lock")]),
    ])


missions = scene("Missions", [
    background(),
    title("任務"),
    back_button("LoadMainScene"),
    obj("Groups", at(0, -20, 480, 460), [{"type": "GroupSlider", "pointerOn": "sprites/dot-on",
                                           "pointerOff": "sprites/dot-off",
                                           "nextButton": "Canvas/NextGroupButton",
                                           "previousButton": "Canvas/PreviousGroupButton"}],
        [obj(f"Group-{n}", stretch(), [], [mission_card(n)]) for n in (1, 2, 3)]),
    button("PreviousGroupButton", at(-350, -20, 96, 96), "sprites/button-orange",
           [call("Canvas/Groups", "PreviousGroup")], icon="sprites/icon-back"),
    button("NextGroupButton", at(350, -20, 96, 96), "sprites/button-orange",
           [call("Canvas/Groups", "NextGroup")], icon="sprites/icon-next"),
    # A page dot is a button too: finger-sized on an upright phone (78 units draw as 48 pixels there).
    obj("Pointers", at(0, -300, 300, 78), [{"type": "HorizontalLayoutGroup", "spacing": 8,
                                            "childAlignment": "MiddleCenter"}]),
    obj("Templates", stretch(), [], [obj("PointerTemplate", rect(size=(78, 78)),
                                         [image("sprites/dot-off", raycast=True, preserveAspect=True),
                                          {"type": "Button"}, {"type": "GroupPointer"}])],
        active=False),
    obj("MissionsScreen", stretch(), [{"type": "Missions",
                                        "starsOn": ["sprites/star-on"] * 3, "starsOff": ["sprites/star-off"] * 3,
                                        "completedSpriteOn": "sprites/medal-on",
                                        "completedSpriteOff": "sprites/medal-off",
                                        "pointerPrefab": "Canvas/Templates/PointerTemplate",
                                        "pointersParent": "Canvas/Pointers", "groupSlider": "Canvas/Groups"}]),
])

# ---- Levels -----------------------------------------------------------------------

SLOTS = 12
slot_objects = []
for i in range(SLOTS):
    col, row = i % 4, i // 4
    # Three rows close enough that a mission of ten levels clears the page buttons.
    slot_objects.append(obj(f"Level-{i + 1}", at(-270 + col * 180, 150 - row * 150, 140, 140), [
        {"type": "Level"},
        {"type": "Animator", "clips": ["animations/ScaleUp", "animations/ScaleDown"],
         "triggers": {"ScaleUp": "ScaleUp", "ScaleDown": "ScaleDown"}}], [
        obj("Button", stretch(), [image("sprites/level-unlocked", raycast=True), {"type": "Button", "onClick": []}]),
        label("Number", str(i + 1), 58, at(0, 12, 140, 90), WHITE),
        obj("Stars", at(0, -50, 130, 40), [], [
            obj(star, at(x, 0, 40, 40), [image("sprites/star-off")])
            for star, x in (("StarOne", -42), ("StarTwo", 0), ("StarThree", 42))]),
    ]))

LV = "Canvas/LevelsUI"
levels = scene("Levels", [
    background(),
    title("關卡", "sprites/button-green"),
    back_button("LoadMissionsScene"),
    obj("LevelsUI", stretch(), [{"type": "Levels",
        "levels": [f"{LV}/Slots/Level-{i + 1}" for i in range(SLOTS)],
        "scoreText": f"{LV}/ScorePanel/Score", "scoreFill": f"{LV}/ScorePanel/Bar/Fill",
        "scoreStars": [f"{LV}/ScorePanel/Stars/{s}" for s in ("One", "Two", "Three")],
        "starOn": "sprites/star-on", "starOff": "sprites/star-off",
        "levelLocked": "sprites/level-locked", "levelUnLocked": "sprites/level-unlocked",
        "levelBright": f"{LV}/LevelBright", "youHere": f"{LV}/YouHere",
        "currentPageText": f"{LV}/Pages/PageText",
        "prerviousButton": f"{LV}/Pages/PreviousButton", "nextButton": f"{LV}/Pages/NextButton",
        "targetOutLineMaterial": "Outline"}], [
        obj("LevelBright", at(0, 0, 210, 210), [image("sprites/level-glow")], active=False),
        obj("Slots", rect(size=(720, 540), pos=(-120, -40)), [], slot_objects),
        obj("YouHere", at(0, 0, 70, 70), [image("sprites/you-here")], active=False),
        obj("ScorePanel", at(440, 40, 300, 300), [image("sprites/panel", imageType="Sliced")], [
            label("Caption", "我的星星", 32, at(0, 105, 260, 50)),
            obj("Stars", at(0, 35, 260, 80), [], [
                obj(s, at(x, 0, size, size), [image("sprites/star-off")])
                for s, x, size in (("One", -80, 64), ("Two", 0, 80), ("Three", 80, 64))]),
            obj("Bar", at(0, -35, 240, 28), [image("sprites/gauge-back", imageType="Sliced")],
                [obj("Fill", stretch(3), [image("sprites/gauge-stars", imageType="Filled", fillAmount=0)])]),
            label("Score", "0", 48, at(0, -95, 240, 60), "#FF7043"),
        ]),
        obj("Pages", at(-120, -310, 400, 80), [], [
            button("PreviousButton", at(-130, 0, 80, 80), "sprites/button-orange", [call(LV, "PreviousPage")],
                   icon="sprites/icon-back"),
            label("PageText", "1/1", 36, at(0, 0, 140, 60)),
            button("NextButton", at(130, 0, 80, 80), "sprites/button-orange", [call(LV, "NextPage")],
                   icon="sprites/icon-next"),
        ]),
    ]),
    obj("Dialogs", stretch(), [], [
        black_area(),
        dialog("PlayConfirmDialog", (600, 440), [
            obj("Targets", at(0, 50, 520, 100)),
            obj("Stars", at(0, -50, 300, 80), [], [
                obj(star, at(x, 0, 70, 70), [image("sprites/star-off")],
                    [obj("StarOn", stretch(), [image("sprites/star-on")], active=False)])
                for star, x in (("StarOne", -90), ("StarTwo", 0), ("StarThree", 90))]),
            button("PlayButton", at(80, -150, 220, 80), "sprites/button-green", [call("UIEvents", "LoadGameScene")],
                   caption="開始"),
            button("CloseButton", at(-150, -150, 160, 80), "sprites/button-orange",
                   [call("Canvas/Dialogs/PlayConfirmDialog", "Hide", True)], caption="返回", caption_size=30),
        ], "LEVEL 01"),
    ]),
    obj("Templates", stretch(), [], [
        obj("LevelTargetTemplate", rect(size=(90, 90)), [image(color="#FFF59DCC")],
            [obj("Value", stretch(6), [image()])])], active=False),
])
levels["objects"][3]["components"][0]["levelTargetPrefab"] = "Canvas/Templates/LevelTargetTemplate"
levels["objects"][3]["components"][0]["levelTargetOutline"] = "Outline"

# ---- Settings ---------------------------------------------------------------------


def slider(name, y):
    """A gauge 40 units thick that a finger finds anywhere across its 80-unit band."""
    path = f"Canvas/Panel/{name}"
    return obj(name, at(110, y, 360, 80), [
        image(color="#FFFFFF00", raycast=True),
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
         "fillRect": f"{path}/Track/FillArea/Fill", "handleRect": f"{path}/HandleArea/Handle"}], [
        obj("Track", rect((0, 0.5), (1, 0.5), (0, 40)), [image("sprites/gauge-back", imageType="Sliced")], [
            obj("FillArea", stretch(4), [], [obj("Fill", stretch(), [image("sprites/gauge-stars", imageType="Sliced")])]),
        ]),
        obj("HandleArea", stretch(), [], [obj("Handle", rect(size=(72, 72)), [image("sprites/slider-handle")])]),
    ])


RESET = "Canvas/Dialogs/ResetGameConfirmDialog"
settings = scene("Settings", [
    background(),
    title("設定", "sprites/button-blue"),
    back_button("LoadMainScene"),
    obj("Panel", at(0, -40, 700, 480), [image("sprites/panel", imageType="Sliced")], [
        obj("MusicIcon", at(-280, 150, 70, 70), [image("pictures/bird")]),
        label("MusicLabel", "音樂", 40, at(-170, 150, 140, 60)),
        slider("MusicSlider", 150),
        obj("SFXIcon", at(-280, 40, 70, 70), [image("sprites/star-on")]),
        label("SFXLabel", "音效", 40, at(-170, 40, 140, 60)),
        slider("SFXSlider", 40),
        obj("VibrationIcon", at(-280, -75, 70, 70), [image("sprites/heart")]),
        label("VibrationLabel", "震動", 40, at(-170, -75, 140, 60)),
        obj("VibrationButton", at(60, -75, 160, 80), [image("sprites/toggle-on", raycast=True),
            {"type": "Button", "onClick": [call("Canvas/Panel", "ToggleVibrationState")]}], [
            label("TitleText", "VIBRATION ON", 24, at(186, 0, 180, 44), align="MiddleLeft")]),
        button("ResetButton", at(0, -180, 280, 76), "sprites/button-orange",
               [call("UIEvents", "ShowResetGameConfirmDialog")], caption="清除進度", caption_size=32),
    ]),
    obj("Dialogs", stretch(), [], [
        black_area(),
        dialog("ResetGameConfirmDialog", (520, 320), [
            button("YesButton", at(-115, -80, 200, 80), "sprites/button-orange",
                   [call("UIEvents", "ResetGameConfirmDialogEvent", RESET + "/YesButton")], caption="重來"),
            button("NoButton", at(115, -80, 200, 80), "sprites/button-green",
                   [call("UIEvents", "ResetGameConfirmDialogEvent", RESET + "/NoButton")], caption="不要"),
        ], "清除所有進度？"),
    ]),
])
settings["objects"][2]["children"][3]["components"].append(
    {"type": "Settings", "musicSlider": "Canvas/Panel/MusicSlider", "sfxSlider": "Canvas/Panel/SFXSlider",
     "vibrationButton": "Canvas/Panel/VibrationButton",
     "onOffButtons": ["sprites/toggle-on", "sprites/toggle-off"]})

# ---- HowToPlay --------------------------------------------------------------------

how_to_play = scene("HowToPlay", [
    background(),
    title("玩法", "sprites/button-orange"),
    back_button("LoadMainScene"),
    obj("Panel", at(0, -50, 1060, 500), [image("sprites/panel", imageType="Sliced")], [
        obj("Tap", at(-260, 40, 420, 262), [image("howto/tap", preserveAspect=True)]),
        label("TapText", "看圖片，按字母，\n拼出英文單字！", 32, at(-260, -170, 460, 100)),
        obj("Bomb", at(260, 40, 420, 262), [image("howto/bomb", preserveAspect=True)]),
        label("BombText", "小心炸彈！\n越快拼完，星星越多。", 32, at(260, -170, 460, 100)),
    ]),
])

# ---- About ------------------------------------------------------------------------

CREDITS = ["字母小探險", "版本 1.0", "", "給小朋友的英文拼字遊戲", "一邊玩，一邊學單字", "",
           "圖畫：Okavel 團隊手繪", "音樂和音效：用 sox 做的", "單字的聲音：espeak-ng", "",
           "謝謝你一起玩！", "★ ★ ★"]
line_h = 56
content_h = line_h * len(CREDITS)
about = scene("About", [
    background(),
    title("關於", "sprites/button-blue"),
    back_button("LoadMainScene"),
    obj("Panel", at(0, -50, 760, 500), [image("sprites/panel", imageType="Sliced")], [
        obj("Viewport", stretch(30), [{"type": "RectMask2D"}, image(color="#FFFFFF01", raycast=True)], [
            obj("Content", rect((0, 1), (1, 1), (0, content_h), (0, 0), pivot=(0.5, 1)), [], [
                label(f"Line{i}", line, 36 if i else 48, rect((0, 1), (1, 1), (0, line_h), (0, -line_h * (i + 0.5))),
                      "#FF7043" if i == 0 else BROWN)
                for i, line in enumerate(CREDITS)]),
        ]),
    ]),
])
about["objects"][2]["children"][3]["components"] = [
    image("sprites/panel", imageType="Sliced"),
    {"type": "ScrollRect", "content": "Canvas/Panel/Viewport/Content", "viewport": "Canvas/Panel/Viewport",
     "horizontal": False, "vertical": True},
    {"type": "AutoScrollRect", "autoScrollSpeed": 40, "scrollRange": [-160, content_h]},
]

scenes = {"Main": main, "Missions": missions, "Levels": levels, "Settings": settings,
          "HowToPlay": how_to_play, "About": about}


def write(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=1, ensure_ascii=False)
        f.write("\n")


for name, document in scenes.items():
    write(os.path.join(ROOT, "scenes", name + ".json"), document)
for name, template in templates.items():
    write(os.path.join(ROOT, "singletons", name + ".json"), {"object": template})
