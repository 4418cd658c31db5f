#!/usr/bin/env python3
"""Writes the word game's game screen, content/wordgame/scenes/Game.json.

The screen is laid out at 1280 x 720 canvas units on a camera canvas whose
units are the camera's (orthographic size 360), so the grid cells' colliders
answer the pointer's ray casts in the same units as the layout. Edit the
layout here and run the script again; the JSON is what ships.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_parts import COVER, call, dialog_animator, image, obj, rect, stretch, text  # noqa: E402

BROWN = "#5D4037"
CREAM = "#FFF8EC"


def label(name, value, size, transform, color=BROWN, align="MiddleCenter"):
    return obj(name, transform, [text(value, size, color, align)])


def button(name, transform, sprite, listeners, caption=None, icon=None, caption_size=30):
    children = []
    if icon:
        children.append(obj("Icon", stretch(14), [image(icon)]))
    if caption:
        children.append(label("Label", caption, caption_size, stretch(), "#FFFFFF"))
    return obj(name, transform, [image(sprite, raycast=True, imageType="Sliced"),
                                 {"type": "Button", "onClick": listeners}], children)


def row(spacing):
    return {"type": "HorizontalLayoutGroup", "spacing": spacing, "childAlignment": "MiddleCenter"}


def dialog(name, size, children, title=None):
    kids = [obj("Panel", stretch(), [image("sprites/panel", raycast=True, imageType="Sliced")])]
    if title:
        kids.append(obj("Title", rect((0, 1), (1, 1), (-40, 70), (0, -60)), [text(title, 40)]))
    kids.extend(children)
    return obj(name, rect(size=size), [{"type": "Dialog"}, dialog_animator()], kids)


UI = "Canvas/GameUI"
DIALOGS = "Canvas/Dialogs"

templates = obj("Templates", stretch(), [], [
    obj("GridCellTemplate", rect(size=(80, 80)), [
        image(), {"type": "BoxCollider2D", "size": [80, 80]}, {"type": "GridCell"}], tag="GridCell"),
    obj("GridCellChildTemplate", stretch(), [
        image(), {"type": "Animator", "clips": ["animations/Grow", "animations/Wobble"],
                  "triggers": {"Scale": "Grow", "Rotate": "Wobble"}}]),
    obj("CellContentTemplate", rect(size=(80, 80)), [
        image("sprites/letter-tile"), {"type": "Animator", "clips": ["animations/Pop"],
                                       "triggers": {"isRunning": "Pop"}}],
        [obj("Value", stretch(), [text("A", 46)])]),
    obj("GridCellCoverTemplate", rect(size=(80, 80)), [image("sprites/cover")]),
    obj("TargetTemplate", rect(size=(104, 104)), [
        image(color="#FFF59DCC"), {"type": "Animator", "clips": ["animations/Pulse"], "defaultState": "Pulse"}],
        [obj("Value", stretch(7), [image()])]),
    obj("ExplosionTemplate", rect(size=(130, 130)), [
        image("sprites/explosion"), {"type": "Animation", "clip": "animations/Burst"}]),
    obj("LevelTargetTemplate", rect(size=(90, 90)), [image(color="#FFF59DCC")],
        [obj("Value", stretch(6), [image()])]),
], active=False)

grid_area = obj("GridContainer", rect(size=(600, 600), pos=(-300, -40)), [
    image("sprites/round-white", "#FFFFFF88", imageType="Sliced")], [
    obj("7x7-Grid", stretch(10), [], [
        obj("GridCells", stretch()),
        obj("GridCovers", stretch()),
        obj("CursorTarget", rect(size=(80, 80)), [image("sprites/cursor-target")], active=False),
        obj("GridContents", stretch()),
    ]),
    obj("GridAttachments", stretch()),
])

top_bar = obj("TopBar", rect((0, 1), (1, 1), (0, 100), (0, -50)), [{"type": "LayoutElement", "ignoreLayout": True}], [
    obj("LevelTitle", rect(size=(260, 70), pos=(-500, 0)), [
        image("sprites/button-blue", imageType="Sliced")], [label("Text", "Level 1", 34, stretch(), "#FFFFFF")]),
    obj("StarBar", rect(size=(380, 34), pos=(-60, -18)), [
        image("sprites/gauge-back", imageType="Sliced"), {"type": "Progress",
            "fill": UI + "/TopBar/StarBar/Fill",
            "levelStars": [UI + "/TopBar/StarBar/Star1", UI + "/TopBar/StarBar/Star2", UI + "/TopBar/StarBar/Star3"],
            "starOn": "sprites/star-on", "starOff": "sprites/star-off",
            "onFinishCallBack": [call("GameManager", "OnTimeOut")]}], [
        obj("Fill", stretch(3), [image("sprites/gauge-time", imageType="Filled", fillMethod="Horizontal")]),
        obj("Star1", rect(size=(54, 54), pos=(-95, 36)), [image("sprites/star-on")]),
        obj("Star2", rect(size=(54, 54), pos=(0, 36)), [image("sprites/star-on")]),
        obj("Star3", rect(size=(54, 54), pos=(95, 36)), [image("sprites/star-on")]),
    ]),
    obj("Clock", rect(size=(150, 64), pos=(220, -4)), [image("sprites/round-white", "#FFFFFFDD", imageType="Sliced")], [
        obj("ClockIcon", rect(size=(46, 46), pos=(-46, 0)), [image("sprites/booster-time")]),
        obj("Time", rect(size=(100, 60), pos=(22, 0)), [text("03:20", 32), {"type": "Timer"}]),
    ]),
    obj("Lives", rect(size=(230, 64), pos=(480, -4)), [image("sprites/round-white", "#FFFFFFDD", imageType="Sliced")], [
        obj("Heart", rect(size=(46, 46), pos=(-84, 0)), [image("sprites/heart")]),
        obj("GaugeBack", rect(size=(150, 26), pos=(24, 0)), [image("sprites/gauge-back", imageType="Sliced")]),
        obj("LivesFill", rect(size=(144, 20), pos=(24, 0)), [image("sprites/gauge-lives", imageType="Filled")]),
    ]),
])

side = obj("Side", rect(size=(560, 600), pos=(330, -40)), [], [
    obj("TargetsPanel", rect(size=(540, 150), pos=(0, 200)), [
        image("sprites/round-white", "#FFFFFFCC", imageType="Sliced")], [
        label("Caption", "找出這些字", 24, rect((0, 1), (1, 1), (0, 30), (0, -20))),
        obj("Targets", rect(size=(520, 110), pos=(0, -14)), [row(16)]),
    ]),
    # The game sizes the panel to 22 units a letter; its backing reaches past it
    # so that the letters sit inside the rounded ends.
    obj("WordPanel", rect(size=(0, 56), pos=(0, 70)), [], [
        obj("Backing", stretch(-26), [image("sprites/button-orange", imageType="Sliced")]),
        label("WordText", "", 34, stretch(-26), "#FFFFFF")], active=False),
    obj("TriesBox", rect(size=(220, 56), pos=(-150, -20)), [image("sprites/round-white", "#FFFFFFDD", imageType="Sliced")], [
        label("Caption", "錯誤", 26, rect(size=(80, 50), pos=(-50, 0))),
        label("Tries", "0", 30, rect(size=(80, 50), pos=(50, 0)))]),
    # How to play: the pause dialog holds the game while the pictures are read;
    # the how-to-play dialog opens over it and closes both.
    button("HowToPlayButton", rect(size=(80, 80), pos=(150, -20)), "sprites/button-blue",
           [call("GameManager", "LeaveButtonEvent"), call("GameManager", "ShowHowToPlayDialog")],
           icon="sprites/icon-question"),
    obj("Boosters", rect(size=(540, 140), pos=(0, -130))),  # filled below
    obj("Buttons", rect(size=(540, 90), pos=(0, -255)), [], [
        button("BackButton", rect(size=(84, 84), pos=(-180, 0)), "sprites/button-blue",
               [call("GameManager", "GameBackButtonEvent")], icon="sprites/icon-back"),
        button("RefreshButton", rect(size=(84, 84), pos=(-60, 0)), "sprites/button-green",
               [call("GameManager", "GameRefreshButtonEvent")], icon="sprites/icon-refresh"),
        button("PauseButton", rect(size=(84, 84), pos=(60, 0)), "sprites/button-orange",
               [call("GameManager", "LeaveButtonEvent")], icon="sprites/icon-pause"),
        button("NextButton", rect(size=(84, 84), pos=(180, 0)), "sprites/button-blue",
               [call("GameManager", "GameNextButtonEvent")], icon="sprites/icon-next"),
    ]),
])

# Booster buttons: each hands its own booster to the game screen's handler of its kind.
boosters = []
for name, kind, handler, sprite, x in (
        ("TimeBooster", "TIME_INCREMENT", "TimeIncBoosterClick", "sprites/booster-time", -170),
        ("LivesBooster", "LIVES_INCREMENT", "LivesIncBoosterEvent", "sprites/booster-lives", 0),
        ("HelpBooster", "HELP", "HelpBoosterClick", "sprites/booster-help", 170)):
    path = f"{UI}/Side/Boosters/{name}"
    boosters.append(obj(name, rect(size=(120, 120), pos=(x, 0)), [
        image("sprites/round-white", "#FFFFFFEE", raycast=True, imageType="Sliced"),
        {"type": "Booster", "type_": kind, "number": path + "/Badge/Count"},
        {"type": "Button", "onClick": [call("GameManager", handler, path)]},
    ], [
        obj("Icon", stretch(16), [image(sprite)]),
        obj("Badge", rect(size=(50, 50), pos=(44, -44)), [image("sprites/button-green", imageType="Sliced")],
            [label("Count", "0", 26, stretch(), "#FFFFFF")]),
    ]))
next(c for c in side["children"] if c["name"] == "Boosters")["children"] = boosters

word_dialog = dialog("WordDialog", (560, 460), [
    obj("WordPicture", rect(size=(220, 220), pos=(0, 20)), [image()]),
    button("ContinueButton", rect(size=(240, 80), pos=(0, -170)), "sprites/button-green",
           [call("GameManager", "ContinueAfterWord")], caption="好棒！繼續"),
], title="WORD")
# The word itself is the title.
word_dialog["children"][1]["components"][0]["fontSize"] = 56
# No switchboard hides the word dialog, so it starts hidden.
word_dialog["active"] = False

win_dialog = obj("WinDialog", rect(size=(600, 520)), [
    {"type": "WinDialog", "levelTitle": f"{DIALOGS}/WinDialog/LevelTitle",
     "starsSlide": f"{DIALOGS}/WinDialog/StarsBar/Fill",
     "stars": [f"{DIALOGS}/WinDialog/Stars/One", f"{DIALOGS}/WinDialog/Stars/Two", f"{DIALOGS}/WinDialog/Stars/Three"],
     "triesText": f"{DIALOGS}/WinDialog/Tries", "bestTriesText": f"{DIALOGS}/WinDialog/BestTries"},
    {"type": "Animator", "clips": ["animations/DialogOn"], "triggers": {"Running": "DialogOn"}}], [
    obj("Panel", stretch(), [image("sprites/panel", raycast=True, imageType="Sliced")]),
    label("Cheer", "太棒了！", 48, rect((0, 1), (1, 1), (0, 70), (0, -55))),
    label("LevelTitle", "Level 1", 32, rect((0, 1), (1, 1), (0, 50), (0, -110))),
    obj("Stars", rect(size=(420, 130), pos=(0, 70)), [], [
        obj(star, rect(size=(size, size), pos=(x, y)), [image("sprites/star-off")],
            [obj("StarOn", stretch(), [image("sprites/star-on")], active=False)])
        for star, x, y, size in (("One", -130, -10, 110), ("Two", 0, 10, 130), ("Three", 130, -10, 110))
    ]),
    obj("StarsBar", rect(size=(360, 26), pos=(0, -20)), [image("sprites/gauge-back", imageType="Sliced")],
        [obj("Fill", stretch(3), [image("sprites/gauge-stars", imageType="Filled", fillAmount=0)])]),
    label("Tries", "Tries : 0", 28, rect(size=(400, 40), pos=(0, -70))),
    label("BestTries", "Best Tries : 0", 28, rect(size=(400, 40), pos=(0, -110))),
    button("ReplayButton", rect(size=(220, 80), pos=(-130, -190)), "sprites/button-orange",
           [call("GameManager", "LoadGameScene")], caption="再玩一次"),
    button("NextButton", rect(size=(220, 80), pos=(130, -190)), "sprites/button-green",
           [call("GameManager", "WinDialogNextButtonEvent")], caption="下一關"),
])

no_time = dialog("NoTimeDialog", (560, 400), [
    obj("Clock", rect(size=(130, 130), pos=(0, 40)), [image("sprites/booster-time")]),
    button("YesButton", rect(size=(230, 80), pos=(-125, -130)), "sprites/button-green",
           [call("GameManager", "NoTimeDialogYesButtonEvent")], caption="多給我時間"),
    button("RetryButton", rect(size=(230, 80), pos=(125, -130)), "sprites/button-orange",
           [call("GameManager", "LoadGameScene")], caption="重新開始"),
], title="時間到了！")
no_lives = dialog("NoLivesDialog", (560, 400), [
    obj("Heart", rect(size=(130, 130), pos=(0, 40)), [image("sprites/booster-lives")]),
    button("YesButton", rect(size=(230, 80), pos=(-125, -130)), "sprites/button-green",
           [call("GameManager", "NoLivesDialogYesButtonEvent", f"{UI}/Side/Boosters/LivesBooster")], caption="再一條命"),
    button("RetryButton", rect(size=(230, 80), pos=(125, -130)), "sprites/button-orange",
           [call("GameManager", "LoadGameScene")], caption="重新開始"),
], title="沒有生命了")
leave = dialog("LeaveConfirmDialog", (560, 440), [
    button("ResumeButton", rect(size=(300, 80), pos=(0, 40)), "sprites/button-green",
           [call("GameManager", "ResumeGameButtonEvent")], caption="繼續玩"),
    button("LevelsButton", rect(size=(300, 80), pos=(0, -58)), "sprites/button-blue",
           [call("GameManager", "LoadLevelsScene")], caption="選擇關卡"),
    button("QuitButton", rect(size=(300, 80), pos=(0, -156)), "sprites/button-orange",
           [call("GameManager", "ShowExitConfirmDialog")], caption="離開遊戲", caption_size=30),
], title="暫停")
exit_dialog = dialog("ExitConfirmDialog", (520, 320), [
    button("YesButton", rect(size=(200, 80), pos=(-115, -80)), "sprites/button-orange",
           [call("GameManager", "ExitConfirmDialogEvent", f"{DIALOGS}/ExitConfirmDialog/YesButton")], caption="離開"),
    button("NoButton", rect(size=(200, 80), pos=(115, -80)), "sprites/button-green",
           [call("GameManager", "ExitConfirmDialogEvent", f"{DIALOGS}/ExitConfirmDialog/NoButton")], caption="留下來"),
], title="要離開嗎？")
reset_dialog = dialog("ResetGameConfirmDialog", (520, 320), [
    button("YesButton", rect(size=(200, 80), pos=(-115, -80)), "sprites/button-orange",
           [call("GameManager", "ResetGameConfirmDialogEvent", f"{DIALOGS}/ResetGameConfirmDialog/YesButton")], caption="重來"),
    button("NoButton", rect(size=(200, 80), pos=(115, -80)), "sprites/button-green",
           [call("GameManager", "ResetGameConfirmDialogEvent", f"{DIALOGS}/ResetGameConfirmDialog/NoButton")], caption="不要"),
], title="清除所有進度？")
renew = dialog("RenewBoosterDialog", (520, 380), [
    obj("Booster", rect(size=(120, 120), pos=(0, 30)), [image()]),
    button("YesButton", rect(size=(200, 80), pos=(-115, -120)), "sprites/button-green", [], caption="補充"),
    button("NoButton", rect(size=(200, 80), pos=(115, -120)), "sprites/button-orange",
           [call(f"{DIALOGS}/RenewBoosterDialog", "Hide", True), call("GameManager", "Resume")], caption="不用了"),
], title="用完了！")
play_confirm = dialog("PlayConfirmDialog", (560, 420), [
    obj("Targets", rect(size=(500, 100), pos=(0, 40)), [row(12)]),
    obj("Stars", rect(size=(300, 80), pos=(0, -60)), [], [
        obj(star, rect(size=(70, 70), pos=(x, 0)), [image("sprites/star-off")],
            [obj("StarOn", stretch(), [image("sprites/star-on")], active=False)])
        for star, x in (("StarOne", -90), ("StarTwo", 0), ("StarThree", 90))]),
    button("PlayButton", rect(size=(220, 80), pos=(0, -150)), "sprites/button-green",
           [call("GameManager", "LoadGameScene")], caption="開始"),
], title="LEVEL 01")
HOW_TO_PAGES = (
    ("howto/tap", "看看圖片，照順序點出它的字母"),
    ("howto/bomb", "小心炸彈！點到會少一顆心"),
    ("howto/stars", "越快找到，星星越多"),
    ("howto/boosters", "卡住了？時鐘、愛心和燈泡會幫你"),
)
how_to = dialog("HowToPlayDialog", (620, 560), [
    obj("Picture", rect(size=(448, 280), pos=(0, 40)), [image("howto/tap")]),
    label("Caption", HOW_TO_PAGES[0][1], 28, rect(size=(560, 44), pos=(0, -125))),
    button("PreviousButton", rect(size=(84, 84), pos=(-200, -200)), "sprites/button-blue",
           [call(f"{DIALOGS}/HowToPlayDialog", "PreviousImage")], icon="sprites/icon-back"),
    button("NextButton", rect(size=(84, 84), pos=(200, -200)), "sprites/button-blue",
           [call(f"{DIALOGS}/HowToPlayDialog", "NextImage")], icon="sprites/icon-next"),
    button("PlayButton", rect(size=(200, 80), pos=(0, -200)), "sprites/button-green",
           [call(f"{DIALOGS}/HowToPlayDialog", "Hide", False), call("GameManager", "ResumeGameButtonEvent")],
           caption="開始玩"),
], title="怎麼玩")
how_to["components"].append({"type": "HTPDialog", "images": [p for p, _ in HOW_TO_PAGES],
                             "captions": [c for _, c in HOW_TO_PAGES],
                             "captionText": f"{DIALOGS}/HowToPlayDialog/Caption",
                             "currentImage": f"{DIALOGS}/HowToPlayDialog/Picture",
                             "nextButton": f"{DIALOGS}/HowToPlayDialog/NextButton",
                             "prerviousButton": f"{DIALOGS}/HowToPlayDialog/PreviousButton",
                             "playButton": f"{DIALOGS}/HowToPlayDialog/PlayButton"})
for b in how_to["children"]:
    if b["name"] == "PlayButton":
        b["active"] = False

dialogs = obj("Dialogs", stretch(), [], [
    obj("BlackArea", stretch(), [image(color="#1B263BAA", raycast=True), {"type": "BlackArea"}]),
    word_dialog, win_dialog, no_time, no_lives, leave, exit_dialog, reset_dialog, renew, play_confirm, how_to,
])

canvas = obj("Canvas", {"type": "RectTransform"}, [
    {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "referenceResolution": [1280, 720],
     "screenMatchMode": "Expand"}], [
    # One world per mission, in the catalogue's order.
    obj("Background", stretch(), [image("sprites/background-meadow"), COVER, {
        "type": "MissionBackground", "backgrounds": ["sprites/background-meadow", "sprites/background-ocean",
                                                   "sprites/background-garden"]}]),
    # The grid and the side panel side by side on a wide screen, the panel under
    # the grid on a tall one, both grown to fill the room under the top bar.
    obj("GameUI", stretch(), [{"type": "GridLayoutGroup", "cellSize": [600, 600], "spacing": [30, 30],
                               "padding": [20, 20, 100, 20], "scaleToFit": True, "maxCellScale": 1.6,
                               "childAlignment": "MiddleCenter"}], [top_bar, grid_area, side]),
    obj("TopCanvas", stretch()),
    dialogs,
    templates,
    obj("Cursor", rect(size=(40, 40), pivot=(0.3, 0.9)), [image("sprites/cursor"), {"type": "Cursor"}]),
])

G = UI + "/GridContainer/7x7-Grid"
game_manager = obj("GameManager", {"type": "Transform"}, [
    {"type": "AudioSource", "playOnAwake": False},
    {"type": "GameManager",
     "gridCellPrefab": "Canvas/Templates/GridCellTemplate",
     "gridCellChildPrefab": "Canvas/Templates/GridCellChildTemplate",
     "cellContentPrefab": "Canvas/Templates/CellContentTemplate",
     "cellContentScaleFactor": 1.12,
     "gridCellCoverPrefab": "Canvas/Templates/GridCellCoverTemplate",
     "explosionEffectPrefab": "Canvas/Templates/ExplosionTemplate",
     "targetPrefab": "Canvas/Templates/TargetTemplate",
     "grid": G,
     "gridCellsRectTransform": G + "/GridCells",
     "gridCellsTransform": G + "/GridCells",
     "gridCellCoverParent": G + "/GridCovers",
     "gridCellContentParent": G + "/GridContents",
     "gridContainer": UI + "/GridContainer",
     "gridCellsAttachments": UI + "/GridContainer/GridAttachments",
     "cursorTraget": G + "/CursorTarget",
     "targetsParent": UI + "/Side/TargetsPanel/Targets",
     "targetOutLineMaterial": "Outline",
     "bombSprite": "sprites/bomb",
     "randomCharacters": "ABCDEFGHIJKLMNOPRSTUVWY",
     "levelText": UI + "/TopBar/LevelTitle/Text",
     "livesImage": UI + "/TopBar/Lives/LivesFill",
     "triesText": UI + "/Side/TriesBox/Tries",
     "wordText": UI + "/Side/WordPanel/WordText",
     "wordDialog": DIALOGS + "/WordDialog",
     "boosterSprites": ["sprites/booster-time", "sprites/booster-lives", "sprites/booster-help"],
     "alpha_clips": [f"sounds/letters/{c}" for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ"]},
    {"type": "UIEvents", "levelTargetPrefab": "Canvas/Templates/LevelTargetTemplate",
     "levelTargetOutline": "Outline"},
    {"type": "EscapeEvent", "escapeEvent": [call("GameManager", "LeaveButtonEvent")]},
    {"type": "SceneStartup"},
])

sfx = {k: f"sounds/sfx/{v}" for k, v in (
    ("increaseSFX", "increase"), ("dropStarSFX", "dropstar"), ("lockedSFX", "locked"),
    ("connectedSFX", "connected"), ("gridCellMoveSFX", "move"), ("completedSFX", "completed"),
    ("starsSFX", "stars"), ("buttonClickSFX", "click"), ("explodeSFX", "explode"), ("awwSFX", "aww"))}
audio = obj("AudioSources", {"type": "Transform"}, [
    dict({"type": "AudioSources", "audioSources": ["AudioSources/Music", "AudioSources/SFX"],
          "backgroundMusic": "sounds/music"}, **sfx)], [
    obj("Music", {"type": "Transform"}, [{"type": "AudioSource", "playOnAwake": False, "volume": 0.35}]),
    obj("SFX", {"type": "Transform"}, [{"type": "AudioSource", "playOnAwake": False}]),
])

scene = {"objects": [
    obj("Main Camera", {"type": "Transform", "localPosition": [0, 0, -10]},
        [{"type": "Camera", "orthographicSize": 360, "backgroundColor": "#8FD3FF"}], tag="MainCamera"),
    obj("MissionsManager", {"type": "Transform"},
        [{"type": "MissionsManager", "catalogue": "catalogue", "selectedMissionID": 1, "selectedLevelID": 1}]),
    obj("DataManager", {"type": "Transform"}, [{"type": "DataManager", "serilizationMethod": "KEY_VALUE_STORE"}]),
    audio,
    obj("AdLayer", {"type": "Transform"}, [{"type": "AdLayer"}]),
    # Like every scene of the game: opened first (the game's own objects above
    # let it), it still gets the scene loader and so its fades.
    obj("SingletonManager", {"type": "Transform"},
        [{"type": "SingletonManager", "values": [f"singletons/{s}" for s in
                                                 ("MissionsManager", "DataManager", "AudioSources", "AdLayer",
                                                  "SceneLoader")]}]),
    canvas,
    game_manager,
]}


def fix_types(node):
    """A component's "type" key names the component, so the booster's kind goes by
    "boosterType" in the file; written "type_" above until here."""
    if isinstance(node, dict):
        for c in node.get("components", []):
            if "type_" in c:
                c["boosterType"] = c.pop("type_")
        for child in node.get("children", []):
            fix_types(child)


for o in scene["objects"]:
    fix_types(o)

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../content/wordgame/scenes/Game.json")
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w") as f:
    json.dump(scene, f, indent=1, ensure_ascii=False)
    f.write("\n")
