#!/usr/bin/env python3
"""Writes the app's own scenes into content/app/scenes: the start screen, the
sign-in screen, the home screen and the parent corner. The screens are laid out
here, in one place, so every card, field and button shares its look; run it
after a change and commit the output."""
import json
import pathlib
import sys

OUT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                   pathlib.Path(__file__).resolve().parents[2] / "content/app/scenes")

INK = "#3B2F2F"


def rect(size, pos=(0, 0), anchor=None, pivot=None):
    t = {"type": "RectTransform", "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if anchor:
        t["anchorMin"], t["anchorMax"] = list(anchor[0]), list(anchor[1])
    if pivot:
        t["pivot"] = list(pivot)
    return t


FILL = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def label(name, text, size, pos=(0, 0), box=(1000, 80), color=INK, extra=None):
    components = [{"type": "Text", "text": text, "fontSize": size, "color": color,
                   "alignment": "MiddleCenter", "raycastTarget": False}]
    components += extra or []
    return {"name": name, "transform": rect(box, pos), "components": components}


def side_label(name, text, size, pos, box, color=INK):
    """A label read from its left edge, for a value beside its caption or a
    message beside its field."""
    return {"name": name, "transform": rect(box, pos),
            "components": [{"type": "Text", "text": text, "fontSize": size, "color": color,
                            "alignment": "MiddleLeft", "raycastTarget": False}]}


def picture(name, sprite, size, pos=(0, 0), color="#FFFFFF"):
    return {"name": name, "transform": rect(size, pos),
            "components": [{"type": "Image", "sprite": sprite, "color": color, "preserveAspect": True,
                            "raycastTarget": False}]}


def camera(background="#AED6F1"):
    return {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": background}]}


# Every screen is laid out on a 1280 x 720 design that the canvas fits whole
# into any screen (Expand): a taller or wider screen adds room around it, and
# what is anchored to a corner keeps to that corner.
SCALER = {"referenceResolution": [1280, 720], "screenMatchMode": "Expand"}
# The sky covers the whole screen in its own proportions, cut at the sides of
# a tall screen rather than stretched.
COVER = {"type": "AspectRatioFitter", "aspectMode": "EnvelopeParent", "aspectRatio": 1280 / 720}


def canvas(children):
    return {"name": "Canvas", "transform": {"type": "RectTransform"},
            "components": [dict({"type": "Canvas"}, **SCALER)],
            "children": [{"name": "Background", "transform": FILL,
                          "components": [{"type": "Image", "sprite": "sprites/app/sky", "raycastTarget": False},
                                         COVER]}]
            + children}


def button(name, path, text, size, pos, color, clicks, font=40, icon=None, link=None):
    children = []
    if icon:
        children.append(picture("Icon", icon, (size[1] - 24, size[1] - 24), (-size[0] / 2 + size[1] / 2, 0)))
    children.append({"name": "Label",
                     "transform": FILL if not icon else rect((size[0] - size[1], size[1]), (size[1] / 2 - 10, 0)),
                     "components": [{"type": "Text", "text": text, "fontSize": font, "color": "#FFFFFF",
                                     "alignment": "MiddleCenter", "raycastTarget": False}]})
    return {"name": name, "transform": rect(size, pos),
            "components": [{"type": "Image", "sprite": "sprites/app/card", "color": color},
                           *([{"type": "Button", "onClick": [{"target": path, "operation": "Open"}]},
                              {"type": "SceneLink", "scene": link}] if link else
                             [{"type": "Button", "onClick": [{"target": path, "operation": "Play"}] + clicks},
                              {"type": "TapSound"}])],
            "children": children}


def text_field(name, path, hint, pos, on_change, password=False, on_submit=None):
    field = {"type": "InputField", "textComponent": f"{path}/Text", "placeholder": f"{path}/Placeholder",
             "characterLimit": 40, "onValueChanged": [on_change]}
    if on_submit:
        field["onSubmit"] = [on_submit]
    if password:
        field["contentType"] = "Password"
    return {"name": name, "transform": rect((560, 90), pos),
            "components": [{"type": "Image", "sprite": "sprites/app/card", "color": "#FFFFFF"}, field],
            "children": [
                {"name": "Text", "transform": dict(FILL, sizeDelta=[-48, 0]),
                 "components": [{"type": "Text", "fontSize": 40, "color": INK, "alignment": "MiddleLeft",
                                 "raycastTarget": False}]},
                {"name": "Placeholder", "transform": dict(FILL, sizeDelta=[-48, 0]),
                 "components": [{"type": "Text", "text": hint, "fontSize": 40, "color": "#A6A6A6",
                                 "alignment": "MiddleLeft", "raycastTarget": False}]}]}


# The home button's size and its place in the top-left corner, in design
# pixels (1280 x 720, from the screen's corner, y down).
HOME_SIZE = 100
HOME_CORNER = (70, 62)
TOP_LEFT, TOP_RIGHT = (0, 1), (1, 1)
# Screens with something of their own in that corner name a free place, from
# the top-left or the top-right corner of the screen: the practice screen's
# sun, the word game's back buttons (top left) and the game screen's level
# title; the layout test checks every screen at every shape.
HOME_PLACES = {
    "Practice": (TOP_LEFT, 256, 62),
    "Main": (TOP_RIGHT, 70, 62), "Missions": (TOP_RIGHT, 70, 62), "Levels": (TOP_RIGHT, 70, 62),
    "Settings": (TOP_RIGHT, 70, 62), "HowToPlay": (TOP_RIGHT, 70, 62), "About": (TOP_RIGHT, 70, 62),
    "Game": (TOP_LEFT, 330, 50),
}


def home_corner():
    """The round "back home" button every screen but the app's own shows; it
    lives on from the start scene on, through every scene change."""
    def place(corner, x, y):
        return {"anchor": list(corner), "position": [x if corner == TOP_LEFT else -x, -y]}
    return {"name": "HomeCorner",
            "components": [{"type": "HomeCorner", "hiddenOn": ["Start", "Login", "Home", "ParentGate", "Parent",
                                                            "AccountDetails", "PracticeLog"],
                            "button": "HomeCorner/Canvas/Home",
                            "placedOn": [dict({"scene": scene}, **place(*where))
                                         for scene, where in HOME_PLACES.items()]}],
            "children": [{
                "name": "Canvas", "transform": {"type": "RectTransform"},
                "components": [dict({"type": "Canvas", "sortingOrder": 100}, **SCALER)],
                "children": [{
                    "name": "Home",
                    "transform": rect((HOME_SIZE, HOME_SIZE), (HOME_CORNER[0], -HOME_CORNER[1]),
                                      anchor=(TOP_LEFT, TOP_LEFT)),
                    "components": [{"type": "Image", "sprite": "sprites/app/home"},
                                   {"type": "Button", "onClick": [{"target": "HomeCorner/Canvas/Home",
                                                                   "operation": "Open"}]},
                                   {"type": "SceneLink", "scene": "Home"}]}]}]}


def start_scene():
    check = {"Ready": "Checking", "logout": "SignedOut"}
    return {"objects": [
        camera(),
        canvas([
            picture("Sun", "sprites/app/sun", (360, 360), (0, 60)),
            label("Title", "小朋友，你好！", 64, (0, -200),
                  extra=[{"type": "ReturningGreeting", "key": "SaveAccount", "again": "小朋友，歡迎回來！"}]),
            label("Hint", "準備好了嗎？我們一起學習吧！", 36, (0, -270)),
        ]),
        {"name": "Session", "components": [
            {"type": "StateMachine", "fsmName": "Start", "startState": "Waiting",
             "variables": {"LogString": ""},
             "globals": {"APPLanguageTW": True},
             "states": {
                 # The sun shows a moment; the grace-period check runs meanwhile.
                 "Waiting": {"actions": [{"call": "Chime", "operation": "Play"},
                                         {"wait": 0.8, "then": "Ready"}],
                             "transitions": check},
                 "Checking": {"actions": [{"log": "looking for a stored session"},
                                          {"call": "Session", "operation": "Check"}],
                              "transitions": {"SignedIn": "CheckingToken", "SignedOut": "SignedOut",
                                              "logout": "SignedOut"}},
                 "CheckingToken": {"actions": [{"log": "checking the stored session"},
                                               {"call": "Session", "operation": "Entertoken"}],
                                   "transitions": {"Correct": "Home", "Quit": "SignedOut", "logout": "SignedOut"}},
                 "Home": {"actions": [{"log": "signed in"}, {"loadScene": "Home"}]},
                 "SignedOut": {"actions": [{"log": "asking for a sign-in"}, {"loadScene": "Login"}]},
             }},
            {"type": "DateTimep", "fsm": "Session"},
            {"type": "SleepNever"},
            {"type": "SavedSession", "fsm": "Session"},
            {"type": "json_token", "fsm": "Session"},
        ]},
        {"name": "Chime", "components": [{"type": "AudioSource", "clip": "sounds/app/chime", "playOnAwake": False}]},
        home_corner(),
        # Sign-outs made offline reach the school's server from here, while the app runs.
        {"name": "SignOutRetry", "components": [{"type": "SignOutRetry"}]},
    ]}


def login_scene():
    return {"objects": [
        camera(),
        canvas([
            picture("Sun", "sprites/app/sun", (200, 200), (-470, 200)),
            label("Title", "請登入", 64, (0, 270)),
            label("Hint", "請爸爸媽媽幫忙輸入帳號和密碼", 32, (0, 200)),
            text_field("Account", "Canvas/Account", "帳號", (0, 100),
                       {"target": "Form", "operation": "SetAccount"}),
            # Return in the password field signs in, as the keyboard's "done" does.
            text_field("Password", "Canvas/Password", "密碼", (0, -10),
                       {"target": "Form", "operation": "SetPassword"}, password=True,
                       on_submit={"target": "Session", "operation": "SendEvent", "argument": "Submit"}),
            button("SignIn", "Canvas/SignIn", "登入", (360, 110), (0, -140), "#27AE60",
                   [{"target": "Session", "operation": "SendEvent", "argument": "Submit"}], font=48),
            label("Message", "", 32, (0, -250), color="#C0392B",
                  extra=[{"type": "VariableText", "fsm": "Session", "variable": "LogString"}]),
        ]),
        {"name": "Session", "components": [
            {"type": "StateMachine", "fsmName": "SignIn", "startState": "Typing",
             "variables": {"LogString": ""},
             "states": {
                 "Typing": {"transitions": {"Submit": "SigningIn"}},
                 "SigningIn": {"actions": [{"set": "LogString", "value": "登入中…"},
                                           {"call": "Form", "operation": "Submit"}],
                               "transitions": {"Correct": "SignedIn", "Error": "Typing", "Network": "Offline"}},
                 "Offline": {"actions": [{"set": "LogString", "value": "連不上學校的伺服器，請稍後再試"}],
                             "transitions": {"Submit": "SigningIn"}},
                 "SignedIn": {"actions": [{"log": "signed in"}, {"loadScene": "Home"}]},
             }},
        ]},
        {"name": "Form", "components": [
            {"type": "json", "fsm": "Session"}, {"type": "md5"}, {"type": "timestamp"},
            {"type": "SignInForm", "login": "Form", "hasher": "Form", "clock": "Form", "fsm": "Session"}]},
    ]}


# The learning areas, in the order a child meets them; a scene of None has not
# landed yet and shows its card greyed with "即將推出".
CARDS = [
    ("Book", "繪本", "book", "#F5B041", "Book"),
    ("Pinyin", "拼音", "pinyin", "#5DADE2", "Pinyin"),
    ("Songs", "兒歌", "songs", "#AF7AC5", "Songs"),
    ("Videos", "故事影片", "videos", "#EB984E", "Stories"),
    ("PictureShow", "圖片秀", "pictureshow", "#EC7063", "PictureShow"),
    ("Recorder", "錄音", "recorder", "#48C9B0", "Recorder"),
    ("Speech", "說說看", "speech", "#F4D03F", "Practice"),
    ("WordGame", "文字遊戲", "wordgame", "#58D68D", "Main"),
]


# Cards are drawn at this size and reflow with the screen's shape (four by
# two on a wide screen, two by four on a tall one), grown or shrunk to fill
# the room under the title.
CARD_SIZE = (270, 260)
CARD_SPACING = (40, 25)
TOP_BAND = 170


def card(name, text, sprite, color, scene):
    path = f"Canvas/Cards/{name}"
    children = [picture("Picture", f"sprites/app/{sprite}", (170, 170), (0, 22)),
                label("Label", text, 40, (0, -100), box=(270, 56), color="#FFFFFF")]
    components = [{"type": "Image", "sprite": "sprites/app/card", "color": color if scene else "#C8C8C8"}]
    if scene:
        components += [{"type": "Button", "onClick": [{"target": path, "operation": "Open"}]},
                       {"type": "SceneLink", "scene": scene}]
    else:
        children[0]["components"][0]["color"] = "#E0E0E0"
        children.append({"name": "Soon", "transform": rect((200, 56), (0, 90)),
                         "components": [{"type": "Image", "sprite": "sprites/app/card", "color": "#7F8C8D"}],
                         "children": [label("Label", "即將推出", 32, box=(200, 56), color="#FFFFFF")]})
    return {"name": name, "transform": rect(CARD_SIZE), "components": components, "children": children}


def home_scene():
    cards = [card(*c) for c in CARDS]
    return {"objects": [
        camera(),
        canvas([
            label("Title", "今天想玩什麼？", 60, (0, -62), box=(800, 80)) | {
                "transform": rect((800, 80), (0, -62), anchor=((0.5, 1), (0.5, 1)))},
            {"name": "Cards",
             "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                           "offsetMin": [40, 20], "offsetMax": [-40, -TOP_BAND]},
             "components": [{"type": "GridLayoutGroup", "cellSize": list(CARD_SIZE), "spacing": list(CARD_SPACING),
                             "scaleToFit": True, "maxCellScale": 2, "childAlignment": "MiddleCenter"}],
             "children": cards},
            {"name": "Parent", "transform": rect((96, 96), (-64, -58), anchor=(TOP_RIGHT, TOP_RIGHT)),
             "components": [{"type": "Image", "sprite": "sprites/app/parent", "preserveAspect": True},
                            {"type": "Button", "onClick": [{"target": "Canvas/Parent", "operation": "Open"}]},
                            {"type": "SceneLink", "scene": "ParentGate"}],
             "children": [label("Label", "家長", 28, (0, -68), box=(120, 40))]},
        ]),
    ]}


def gate_scene():
    """The sum a parent answers before the parent corner opens. One column, the
    keypad in two rows of six, so that the same scene fits a wide screen and a
    tablet held upright."""
    gate = "Canvas/Keypad"
    keys = []
    for i, digit in enumerate([1, 2, 3, 4, 5, 6, 7, 8, 9, 0, "erase"]):
        x, y = -300 + (i % 6) * 120, 55 - (i // 6) * 110
        if digit == "erase":
            keys.append(button("Erase", f"{gate}/Erase", "刪除", (105, 95), (x, y), "#95A5A6",
                               [{"target": "Gate", "operation": "Erase"}], font=32))
        else:
            keys.append(button(f"Key{digit}", f"{gate}/Key{digit}", str(digit), (105, 95), (x, y), "#5DADE2",
                               [{"target": "Gate", "operation": "Digit", "argument": digit}], font=52))
    return {"objects": [
        camera(),
        canvas([
            label("Title", "家長專區", 56, (0, 300), box=(560, 70)),
            label("Hint", "請爸爸媽媽算一算：", 32, (0, 235), box=(600, 50)),
            label("Question", "", 48, (0, 170), box=(700, 70)),
            label("Entry", "", 60, (0, 95), box=(300, 80)),
            label("Message", "", 30, (0, 35), box=(600, 46), color="#C0392B"),
            {"name": "Keypad", "transform": rect((760, 240), (0, -115)), "children": keys},
            button("Back", "Canvas/Back", "回首頁", (300, 80), (0, -290), "#27AE60", [], font=34,
                   icon="sprites/app/home", link="Home"),
        ]),
        {"name": "Gate", "components": [
            {"type": "ParentalGate", "question": "Canvas/Question", "entry": "Canvas/Entry",
             "message": "Canvas/Message", "link": "Gate"},
            {"type": "SceneLink", "scene": "Parent"}]},
    ]}


def parent_scene():
    # The device as a parent reads it, in one panel that moves as a whole: a
    # caption and its value on each row, the values filled in by the panel.
    rows = [("Name", "名稱"), ("System", "系統"), ("Network", "網路"), ("IP", "位址")]
    device = [label("Title", "這台裝置", 36, (0, 95), box=(440, 50))]
    for i, (name, caption) in enumerate(rows):
        y = 45 - i * 45
        device.append(label(f"{name}Caption", caption + "：", 28, (-155, y), box=(130, 44)))
        device[-1]["components"][0]["alignment"] = "MiddleRight"
        device.append(side_label(name, "", 28, (120, y), (400, 44)))
    panel = {"name": "Device", "transform": rect((680, 240), (-250, 25)),
             "components": [{"type": "Information", "IP": "Canvas/Device/IP", "NetWoker": "Canvas/Device/Network",
                             "DeviceSystem": "Canvas/Device/System", "DeviceName": "Canvas/Device/Name"}],
             "children": device}
    return {"objects": [
        camera(),
        canvas([
            label("Title", "家長專區", 60, (0, 290)),
            label("Account", "", 40, (0, 200),
                  extra=[{"type": "VariableText", "variable": "account", "prefix": "已登入的帳號："}]),
            panel,
            button("Home", "Canvas/Home", "回首頁", (400, 110), (270, 110), "#27AE60", [], font=40,
                   icon="sprites/app/home", link="Home"),
            button("Details", "Canvas/Details", "填寫資料", (400, 110), (270, -20), "#5DADE2", [], font=40,
                   icon="sprites/app/parent", link="AccountDetails"),
            button("PracticeLog", "Canvas/PracticeLog", "練習紀錄", (380, 96), (-250, -190), "#F4D03F", [], font=40,
                   icon="sprites/app/speech", link="PracticeLog"),
            button("SignOut", "Canvas/SignOut", "登出", (400, 110), (270, -150), "#E74C3C",
                   [{"target": "Session", "operation": "SendEvent", "argument": "SignOut"}], font=40,
                   icon="sprites/app/back"),
            label("Message", "", 30, (0, -260), color="#C0392B",
                  extra=[{"type": "VariableText", "fsm": "Session", "variable": "LogString"}]),
        ]),
        {"name": "Session", "components": [
            {"type": "StateMachine", "fsmName": "Parent", "startState": "Idle",
             "variables": {"LogString": ""},
             "states": {
                 "Idle": {"transitions": {"SignOut": "SigningOut"}},
                 "SigningOut": {"actions": [{"set": "LogString", "value": "登出中…"},
                                            {"call": "Session", "operation": "Entertoken"}],
                                "transitions": {"Quit": "SignedOut", "Network": "Offline"}},
                 # Signed out here all the same; the server hears of it once it is reached.
                 "Offline": {"actions": [{"set": "LogString",
                                          "value": "已在這台平板登出。連上網路後，會再通知學校。"},
                                         {"wait": 3, "then": "Shown"}],
                             "transitions": {"Shown": "SignedOut"}},
                 "SignedOut": {"actions": [{"log": "signed out"}, {"loadScene": "Login"}]},
             }},
            {"type": "json_logOut", "fsm": "Session"},
        ]},
    ]}


# The account-details form's fields: the name of the field, its hint, the
# form's operation it feeds and the form's fields it and its message bind to.
DETAILS_FIELDS = [("School", "學校", "SetSchool", "school"),
                  ("Name", "小朋友的名字", "SetName", "name"),
                  ("BirthDate", "生日（例如 2019-05-01）", "SetBirthDate", "birthDate"),
                  ("Phone", "電話", "SetPhone", "phone")]


def details_scene():
    form = {"type": "AccountDetailsForm", "details": "Form", "fsm": "Session"}
    fields = []
    for i, (name, hint, operation, binding) in enumerate(DETAILS_FIELDS):
        y = 195 - i * 100
        field = text_field(name, f"Canvas/{name}", hint, (-120, y), {"target": "Form", "operation": operation})
        # Beside its field, on the field's right edge wherever the field is
        # placed: a message is one short line and wraps to two at most.
        message = side_label("Message", "", 26, (16, 0), (380, 90), color="#C0392B")
        message["transform"] = rect((380, 90), (16, 0), anchor=((1, 0.5), (1, 0.5)), pivot=(0, 0.5))
        field["children"].append(message)
        fields.append(field)
        form[binding] = f"Canvas/{name}"
        form[binding + "Message"] = f"Canvas/{name}/Message"
    again = {"Send": "Checking"}
    return {"objects": [
        camera(),
        canvas([
            label("Title", "填寫資料", 56, (0, 300)),
            *fields,
            button("Send", "Canvas/Send", "送出", (300, 100), (-270, -230), "#27AE60",
                   [{"target": "Session", "operation": "SendEvent", "argument": "Send"}], font=44),
            button("Back", "Canvas/Back", "返回", (300, 100), (90, -230), "#F5B041", [], font=44,
                   icon="sprites/app/back", link="Parent"),
            label("Message", "", 30, (0, -318), box=(1000, 56), color="#C0392B",
                  extra=[{"type": "VariableText", "fsm": "Session", "variable": "LogString"}]),
        ]),
        {"name": "Session", "components": [
            {"type": "StateMachine", "fsmName": "AccountDetails", "startState": "Typing",
             "variables": {"LogString": ""},
             "states": {
                 "Typing": {"transitions": again},
                 # The form checks the fields and answers at once.
                 "Checking": {"actions": [{"call": "Form", "operation": "Submit"}],
                              "transitions": {"Invalid": "Invalid", "Unchanged": "Unchanged",
                                              "Sending": "Sending"}},
                 "Invalid": {"actions": [{"set": "LogString", "value": "請先修正欄位旁的紅字"}],
                             "transitions": again},
                 "Unchanged": {"actions": [{"set": "LogString", "value": "資料沒有改變，不用再送出"}],
                               "transitions": again},
                 "Sending": {"actions": [{"set": "LogString", "value": "送出中…"}],
                             "transitions": {"Correct": "Saved", "Error": "Refused", "Network": "Offline"}},
                 "Saved": {"actions": [{"call": "Form", "operation": "Remember"},
                                       {"set": "LogString", "value": "資料已送出，謝謝！"}],
                           "transitions": again},
                 "Refused": {"actions": [{"set": "LogString", "value": "資料沒有送出，請檢查後再試"}],
                             "transitions": again},
                 "Offline": {"actions": [{"set": "LogString", "value": "連不上學校的伺服器，請稍後再試"}],
                             "transitions": again},
             }},
        ]},
        {"name": "Form", "components": [{"type": "json_acc", "fsm": "Session"}, form]},
    ]}


OUT.mkdir(parents=True, exist_ok=True)
for name, scene in {"Start": start_scene(), "Login": login_scene(), "Home": home_scene(),
                    "ParentGate": gate_scene(), "Parent": parent_scene(),
                    "AccountDetails": details_scene()}.items():
    (OUT / f"{name}.json").write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n")
print(f"scenes in {OUT}")
