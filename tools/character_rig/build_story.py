#!/usr/bin/env python3
"""Builds the opening story and the finish scenes from the characters.

    python3 tools/character_rig/build_story.py [--out DIR]

Run build_characters.py first: a story step is one skeleton that holds the
cast of its shot (each character's legs and body skeletons, dressed, under a
bone that walks it about) and the props, with one animation named
"animation" that plays the whole shot by putting the characters' own
animations one after the other. It writes, under the asset folder (default:
the project's assets/):

    sprites/story/*.svg, *.sprite.json        props and full-screen backdrops
    skeletons/story/<step>.skeleton.json      one skeleton per story step
    scenes/cutscene.json                      the cut-scene scene
    finishscenes/<piece>.json                 the finish-scene pieces

The output is committed. It needs only Python 3's standard library.
"""

import argparse
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import story_art as ART  # noqa: E402
from svg import PIXELS_PER_UNIT  # noqa: E402

STAGE_SCALE = 1.5  # the cast stands a little larger than in the levels
# The story outfit, as the chase map dresses them (hat 0 is no hat).
OUTFIT = {"mother": ("shirt_5", "shoe_5", None), "daughter": ("shirt_5", "shoe_5", None),
          "thief": (None, None, None)}
# Where a prop sits on a hand bone (in the hand's space), so it is held.
HELD = {"piggy": dict(x=-0.1, y=-0.35, rotation=0), "gift": dict(x=-0.05, y=-0.4, rotation=0),
        "coin": dict(x=0, y=-0.05, rotation=0)}


class Member:
    """One character in a shot: where it stands, what it plays and when."""

    def __init__(self, prefix, character, x, segments, path=None, facing=None, holds=None):
        self.prefix = prefix
        self.character = character
        self.x = x
        self.segments = segments  # (start, animation, loops[, speed])
        self.path = path or []  # (time, x) stage positions, linear
        self.facing = facing or []  # (time, 1 or -1), held
        self.holds = holds or []  # (time, prop or None) in the right hand


class Prop:
    def __init__(self, name, sprite, x, y, shown=None, path=None, scale=1.0, front=False):
        self.name = name
        self.sprite = sprite
        self.x, self.y = x, y
        self.shown = shown or [(0, True)]
        self.path = path or []  # (time, x, y)
        self.scale = scale
        self.front = front


class Shot:
    def __init__(self, name, backdrop, duration, cast, props=()):
        self.name = name
        self.backdrop = backdrop
        self.duration = duration
        self.cast = cast
        self.props = list(props)


# --- the story -----------------------------------------------------------------
# Story scene 0 at home: the piggy bank is filled, stolen at night and missed
# in the morning; then the chase (a story map). Story scene 1 in the street and
# at court; then the judged map. Story scene 2: the verdict. Story scene 3:
# home again. The failure shot plays after a lost judgement.

M, D, T = "mother", "daughter", "thief"

SHOTS = [
    Shot("0_1", "home_day", 5.4, [
        Member("m", M, -2.4, [(0, "home_idle_1", 1), (2.0, "home_idle_1", 1), (4.0, "win", 1)]),
        Member("d", D, -0.4, [(0, "walk", 2), (1.6, "take_item", 1), (2.6, "win", 2)],
               path=[(0, -0.4), (1.6, 0.9)], holds=[(0, "coin"), (2.0, None)]),
    ], [Prop("table", "table", 2.3, 0), Prop("piggy", "piggy", 2.3, 0.95),
        Prop("coin", "coin", 2.45, 2.2, shown=[(0, False), (2.0, True), (2.6, False)],
             path=[(2.0, 2.45, 2.2), (2.6, 2.45, 1.6)], front=True)]),
    Shot("0_2", "home_night", 6.0, [
        Member("t", T, 5.2, [(0, "sneak", 2), (3.2, "kidnap", 3)],
               path=[(0, 5.2), (3.2, 2.8), (3.6, 2.8), (6.0, -6.0)],
               facing=[(0, -1), (3.6, -1)], holds=[(0, None), (3.4, "piggy")]),
    ], [Prop("table", "table", 2.3, 0), Prop("piggy", "piggy", 2.3, 0.95, shown=[(0, True), (3.4, False)])]),
    Shot("0_3", "home_day", 5.0, [
        Member("m", M, -5.6, [(0, "walk", 2), (1.6, "shock", 1), (2.8, "lose", 1)], path=[(0, -5.6), (1.6, -1.4)]),
        Member("d", D, -6.8, [(0, "walk", 2), (1.6, "shock", 1), (2.8, "lose", 1)], path=[(0, -6.8), (1.6, 0.4)]),
    ], [Prop("table", "table", 2.3, 0)]),
    Shot("1_1", "street", 5.0, [
        Member("t", T, 0.6, [(0, "kidnap", 5)], path=[(0, 0.6), (5.0, -6.2)], facing=[(0, -1)],
               holds=[(0, "piggy")]),
        Member("m", M, 5.4, [(0, "walk", 5, 1.6)], path=[(0.6, 5.4), (5.0, -1.2)], facing=[(0, -1)]),
        Member("d", D, 6.6, [(0, "walk", 5, 1.6)], path=[(0.8, 6.6), (5.0, 0.4)], facing=[(0, -1)]),
    ]),
    Shot("1_2", "court", 4.8, [
        Member("m", M, -2.9, [(0, "point", 3)]),
        Member("d", D, -1.3, [(0, "point", 3)]),
        Member("t", T, 2.4, [(0, "win", 4)], holds=[(0, "piggy")]),
    ]),
    Shot("court_fail", "court", 4.0, [
        Member("m", M, -2.9, [(0, "lose", 2)]),
        Member("d", D, -1.3, [(0, "lose", 2)]),
        Member("t", T, 2.4, [(0, "win", 3), (3.6, "idle", 1)], holds=[(0, "piggy")]),
    ]),
    Shot("2_1", "court", 5.0, [
        Member("m", M, -2.9, [(0, "shock", 1), (1.2, "win", 3)]),
        Member("d", D, -1.3, [(0, "idle", 1), (1.0, "walk", 2), (2.6, "take_item", 1), (3.6, "win", 1)],
               path=[(1.0, -1.3), (2.6, 1.0)], holds=[(0, None), (3.0, "piggy")]),
        Member("t", T, 2.4, [(0, "lose", 3)], holds=[(0, "piggy"), (0.8, None)]),
    ], [Prop("piggy", "piggy", 2.0, 0.0, shown=[(0, False), (0.8, True), (3.0, False)],
             path=[(0.8, 2.6, 1.4), (1.2, 2.0, 0.0)])]),
    Shot("2_2", "street", 4.0, [
        Member("m", M, -1.6, [(0, "win", 3), (3.6, "idle", 1)]),
        Member("d", D, 0.6, [(0, "win", 3), (3.6, "idle", 1)], holds=[(0, "piggy")]),
    ]),
    Shot("3_1", "home_day", 5.6, [
        Member("m", M, -2.4, [(0, "home_play_1", 1), (1.6, "home_idle_2", 1), (4.0, "win", 1)]),
        Member("d", D, -0.2, [(0, "home_play_2", 1), (1.4, "home_idle_2", 1), (3.8, "win", 1)]),
    ], [Prop("table", "table", 2.3, 0), Prop("piggy", "piggy", 2.3, 0.95),
        Prop("heart", "heart", -1.3, 3.4, shown=[(0, False), (3.8, True)], path=[(3.8, -1.3, 3.0), (5.6, -1.3, 3.9)],
             front=True)]),
]

STORY_SCENES = [
    (["0_1", "0_2", "0_3"], ("LoadLevelPlay", "map_cutscene_1")),
    (["1_1", "1_2"], ("LoadLevelPlay", "map_story_court")),
    (["2_1", "2_2"], ("NextScene", None)),
    (["3_1"], ("NextScene", None)),
]
FAIL_SHOT = "court_fail"

# Finish scenes: skeleton pieces are shots too; the others are built from
# scripted moves and pops (see FINISH_PIECES).
FINISH_SHOTS = [
    Shot("finish_picnic", "park", 4.8, [
        Member("m", M, -1.6, [(0, "home_idle_2", 1), (2.4, "home_play_2", 1), (3.8, "win", 1)]),
        Member("d", D, 0.8, [(0, "home_play_2", 1), (1.4, "walk", 2), (3.0, "win", 2)],
               path=[(1.4, 0.8), (3.0, 1.8)]),
    ]),
    Shot("finish_night_visit", "park_night", 4.8, [
        Member("t", T, 5.4, [(0, "sneak", 3)], path=[(0, 5.4), (4.8, 1.6)], facing=[(0, -1)]),
        Member("d", D, -1.4, [(0, "idle", 2), (2.8, "shock", 1), (4.0, "point", 1)]),
    ]),
    Shot("finish_caught", "park", 4.4, [
        Member("t", T, 1.8, [(0, "lose", 2), (4.0, "lose", 1)]),
        Member("d", D, -1.0, [(0, "point", 2), (3.2, "win", 1)]),
        Member("m", M, -3.0, [(0, "walk", 2), (1.6, "point", 1), (3.2, "win", 1)], path=[(0, -5.6), (1.6, -2.8)]),
    ]),
    Shot("finish_gift", "home_night", 5.0, [
        Member("m", M, -1.8, [(0, "walk", 2), (1.6, "mother_throw", 1), (2.6, "home_idle_1", 1)],
               path=[(0, -4.6), (1.6, -1.8)], holds=[(0, "gift"), (2.1, None)]),
        Member("d", D, 0.9, [(0, "idle", 1), (2.0, "take_item", 1), (3.0, "win", 2)],
               holds=[(0, None), (2.4, "gift")]),
    ]),
]

# Scripted pieces: a root that completes when its last step calls it, and
# steps that chain by their completion events.
FINISH_PIECES = {
    # A balloon floats up from the park, then a heart pops in.
    "finish_balloon": dict(backdrop="park", steps=[
        dict(kind="move", sprite="balloon", start=(-2.8, -11.5), goal=(1.6, 4.4), duration=2.6, rotate=12,
             scale=2.6),
        dict(kind="pop", sprite="heart", at=(1.6, 1.2), scale_to=2.4, duration=0.6)]),
    # Stars pop in over the park, one after the other.
    "finish_stars": dict(backdrop="park", steps=[
        dict(kind="pop", sprite="star", at=(-2.4, 4.0), scale_to=1.8, duration=0.5),
        dict(kind="pop", sprite="star", at=(0.0, 5.0), scale_to=2.2, duration=0.5),
        dict(kind="pop", sprite="star", at=(2.4, 4.0), scale_to=1.8, duration=0.5)]),
    # A quiet night: the moon rises over the sleeping park and a star pops in.
    "finish_moon": dict(backdrop="park_night", steps=[
        dict(kind="move", sprite="moon", start=(3.4, -11.0), goal=(2.0, 5.2), duration=3.0, rotate=-20,
             scale=2.4),
        dict(kind="pop", sprite="star", at=(-1.8, 4.6), scale_to=1.6, duration=0.6)]),
}

FINISH_SCENES = [(13, ["finish_picnic", "finish_balloon"]),
                 (27, ["finish_night_visit", "finish_caught", "finish_stars"]),
                 (37, ["finish_gift", "finish_moon"])]

# --- composing a shot into one skeleton -----------------------------------------

SETUP = {"rotate": dict(angle=0), "translate": dict(x=0, y=0), "scale": dict(x=1, y=1)}


def load_skeleton(assets, character, part):
    with open(os.path.join(assets, "skeletons", character, part + ".skeleton.json"), encoding="utf-8") as f:
        return json.load(f)


def shifted(keys, start, speed):
    out = []
    for k in keys:
        k = dict(k)
        k["time"] = round(start + k["time"] / speed, 4)
        out.append(k)
    return out


def put_keys(tracks, name, kind, keys):
    """Adds keys to a track; of two keys at one time the later-added wins."""
    track = tracks.setdefault(name, {}).setdefault(kind, [])
    by_time = {k["time"]: k for k in track}
    for k in keys:
        by_time[k["time"]] = k
    tracks[name][kind] = [by_time[t] for t in sorted(by_time)]


def compose(assets, shot):
    bones = [dict(name="root", y=ART.FLOOR_Y, scaleX=STAGE_SCALE, scaleY=STAGE_SCALE)]
    slots, skin = [], {}
    anim_bones, anim_slots = {}, {}

    def add_prop_slot(prop):
        bone = "prop_" + prop.name
        bones.append(dict(name=bone, parent="root", x=prop.x, y=prop.y, scaleX=prop.scale, scaleY=prop.scale))
        slots.append(dict(name=bone, bone=bone, attachment=prop.sprite if prop.shown[0][1] else None))
        skin[bone] = {prop.sprite: dict(sprite="sprites/story/" + prop.sprite)}
        if len(prop.shown) > 1:
            put_keys(anim_slots, bone, "attachment",
                     [dict(time=t, name=prop.sprite if on else None) for t, on in prop.shown])
        if prop.path:
            put_keys(anim_bones, bone, "translate",
                     [dict(time=t, x=round(x - prop.x, 4), y=round(y - prop.y, 4)) for t, x, y in prop.path])

    for prop in shot.props:
        if not prop.front:
            add_prop_slot(prop)

    for m in shot.cast:
        p = m.prefix
        shirt, shoe, hat = OUTFIT[m.character]
        bones.append(dict(name=p, parent="root", x=m.x))
        if m.path:
            put_keys(anim_bones, p, "translate", [dict(time=t, x=round(x - m.x, 4), y=0) for t, x in m.path])
        if m.facing:
            put_keys(anim_bones, p, "scale", [dict(time=t, x=f, y=1, curve="stepped") for t, f in m.facing])
        for part, outfit in (("legs", shoe), ("body", shirt)):
            data = load_skeleton(assets, m.character, part)
            q = f"{p}{part[0]}_"
            for b in data["bones"]:
                nb = dict(b)
                nb["name"] = q + b["name"]
                nb["parent"] = q + b["parent"] if "parent" in b else p
                bones.append(nb)
            setup_attachment = {}
            for s in data["slots"]:
                ns = dict(s)
                ns["name"] = q + s["name"]
                ns["bone"] = q + s["bone"]
                slots.append(ns)
                setup_attachment[s["name"]] = s.get("attachment")
            dressed = copy.deepcopy(data["skins"]["default"])
            if outfit and outfit in data["skins"]:
                for slot, entries in data["skins"][outfit].items():
                    dressed.setdefault(slot, {}).update(entries)
            for slot, entries in dressed.items():
                skin[q + slot] = entries
            # The character's animations one after the other; a track that a
            # segment does not key goes back to its setup for that segment.
            keyed = set()
            for seg in m.segments:
                a = data["animations"][seg[1]]
                for bone, tracks in a.get("bones", {}).items():
                    for kind in tracks:
                        keyed.add(("bone", bone, kind))
                for slot, tracks in a.get("slots", {}).items():
                    for kind in tracks:
                        keyed.add(("slot", slot, kind))
            for seg in m.segments:
                start, name, loops = seg[0], seg[1], seg[2]
                speed = seg[3] if len(seg) > 3 else 1.0
                a = data["animations"][name]
                length = a["duration"] / speed
                end = round(start + loops * length, 4)
                here = set()
                for i in range(loops):
                    t0 = start + i * length
                    for bone, tracks in a.get("bones", {}).items():
                        for kind, keys in tracks.items():
                            put_keys(anim_bones, q + bone, kind, shifted(keys, t0, speed))
                            here.add(("bone", bone, kind))
                    for slot, tracks in a.get("slots", {}).items():
                        for kind, keys in tracks.items():
                            put_keys(anim_slots, q + slot, kind, shifted(keys, t0, speed))
                            here.add(("slot", slot, kind))
                for what, name2, kind in sorted(keyed - here):
                    if what == "bone":
                        rest = [dict(time=round(start, 4), **SETUP[kind]), dict(time=end, **SETUP[kind])]
                        put_keys(anim_bones, q + name2, kind, rest)
                    elif kind == "attachment":
                        put_keys(anim_slots, q + name2, kind,
                                 [dict(time=round(start, 4), name=setup_attachment.get(name2))])
                    else:
                        put_keys(anim_slots, q + name2, kind,
                                 [dict(time=round(start, 4), color="#FFFFFFFF"),
                                  dict(time=end, color="#FFFFFFFF")])
        if hat:
            slot = p + "_hat"
            slots.append(dict(name=slot, bone=p + "b_hat", attachment="hat"))
            skin[slot] = {"hat": dict(sprite=f"sprites/characters/{m.character}/{hat}")}
        if m.holds:
            slot = p + "_held"
            first = m.holds[0][1]
            slots.append(dict(name=slot, bone=p + "b_hand_r", attachment=first))
            skin[slot] = {name: dict(sprite="sprites/story/" + name, **HELD[name])
                          for name in sorted({h for _, h in m.holds if h})}
            if len(m.holds) > 1:
                put_keys(anim_slots, slot, "attachment", [dict(time=t, name=h) for t, h in m.holds])

    for prop in shot.props:
        if prop.front:
            add_prop_slot(prop)

    for slot in slots:
        if slot.get("attachment", "") is None:
            del slot["attachment"]
    last = 0.0
    for tracks in list(anim_bones.values()) + list(anim_slots.values()):
        for keys in tracks.values():
            last = max(last, keys[-1]["time"])
    animation = {"duration": round(max(shot.duration, last), 4)}
    if anim_bones:
        animation["bones"] = anim_bones
    if anim_slots:
        animation["slots"] = anim_slots
    return {"kind": "skeleton", "bones": bones, "slots": slots, "skins": {"default": skin},
            "animations": {"animation": animation}}


# --- output -------------------------------------------------------------------


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_json(path, doc, indent=1):
    write(path, json.dumps(doc, indent=indent) + "\n")


def emit_sprites(out):
    folder = os.path.join(out, "sprites", "story")
    for name, make in ART.PROPS.items():
        part = make()
        write(os.path.join(folder, name + ".svg"), part.svg())
        write_json(os.path.join(folder, name + ".sprite.json"),
                   {"pixelsPerUnit": PIXELS_PER_UNIT, "pivot": part.pivot()})
    for name, make in ART.BACKDROPS.items():
        part = make()
        write(os.path.join(folder, "bg_" + name + ".svg"), part.svg())
        write_json(os.path.join(folder, "bg_" + name + ".sprite.json"),
                   {"pixelsPerUnit": ART.BACKDROP_PPU, "pivot": [0.5, 0.5]})


def backdrop(name):
    return {"name": "Backdrop", "components": [{"type": "SpriteRenderer", "fields": {
        "sprite": "sprites/story/bg_" + name, "sortingOrder": 0}}]}


def shot_object(shot, active, extra_components=()):
    return {"name": shot.name, "id": "step_" + shot.name, "active": active, "components": [
        {"type": "SkeletonPlayer", "id": "ske_" + shot.name, "fields": {
            "skeletonData": "skeletons/story/" + shot.name, "animation": "", "loop": False,
            "sortingOrder": 10}}] + list(extra_components),
        "children": [backdrop(shot.backdrop)]}


def ui_rect(**fields):
    return {"type": "UiRect", "fields": fields}


def text(label, size, color="#FFFFFF", outline=6):
    return {"type": "TextLabel", "fields": {"text": label, "fontSize": size, "bold": True, "color": color,
                                            "outlineWidth": outline, "outlineColor": "#2B2140"}}


def skip_button():
    """The skip button in the top right corner; its controller registers the tap."""
    return {"name": "ButtonSkip", "id": "skip", "components": [
        ui_rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-40, -60], size=[280, 140]),
        {"type": "Image", "fields": {"sprite": "sprites/ui/button_grey", "imageType": 1}},
        {"type": "Button"}, {"type": "ScaleButtonOnTapped"}],
        "children": [{"name": "TextSkip", "id": "skiptext", "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0], anchoredPosition=[0, 6]),
            text("SKIP", 64)]}]}


def managers():
    return [
        {"name": "Main Camera", "id": "camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "fields": {"backgroundColor": "#8FD6F5"}}, {"type": "CameraMainRef"}]},
        {"template": "GameService"},
        {"template": "sounds/SoundManager"},
        {"template": "templates/ui/ClickFx"},
        {"template": "templates/ui/FlyCurrencyManager"},
        {"template": "templates/ui/FadeOverlay"},
    ]


def cutscene_scene():
    by_name = {s.name: s for s in SHOTS}
    steps = [shot_object(s, False) for s in SHOTS]
    configs = []
    for names, (op, arg) in STORY_SCENES:
        call = {"target": {"ref": "controller"}, "component": "CutSceneController", "call": op}
        if arg:
            call["arg"] = arg
        configs.append({"listAnimationSteps": names, "onSceneCompleted": [call]})
    assert all(n in by_name for names, _ in STORY_SCENES for n in names)
    retry_content = [
        {"name": "Title", "components": [
            ui_rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[0, -120], size=[820, 120]),
            text("The thief won!", 78, "#2B2140", 0)]},
        {"name": "Message", "components": [
            ui_rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, 40], size=[780, 200]),
            {"type": "TextLabel", "fields": {"text": "More coins on the family's side of the scales win the case.",
                                             "fontSize": 50, "color": "#5A4A6A", "wrap": True}}]},
        {"name": "ButtonRetry", "components": [
            ui_rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], anchoredPosition=[0, 150], size=[560, 180]),
            {"type": "Image", "fields": {"sprite": "sprites/ui/button_green", "imageType": 1}},
            {"type": "Button", "fields": {"onTap": [
                {"target": {"ref": "controller"}, "component": "CutSceneController", "call": "OnRetryTapped"}]}},
            {"type": "ScaleButtonOnTapped"}],
         "children": [{"name": "TextRetry", "components": [
             ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0], anchoredPosition=[0, 8]),
             text("TRY AGAIN", 80, outline=7)]}]},
    ]
    retry = {"name": "PopupRetry", "id": "retry", "active": False, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
        {"type": "AnimationPopup", "fields": {"background": {"ref": "retry_bg"},
                                              "content": {"ref": "retry_content"}, "animationType": 0}}],
        "children": [
            {"name": "Background", "id": "retry_bg", "components": [
                ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                {"type": "Image", "fields": {"color": [0.06, 0.04, 0.1, 0.6]}}]},
            {"name": "Content", "id": "retry_content", "components": [
                ui_rect(size=[900, 760], anchoredPosition=[0, -300]),
                {"type": "Image", "fields": {"sprite": "sprites/ui/panel", "imageType": 1}}],
             "children": retry_content}]}
    fail = shot_object(by_name[FAIL_SHOT], False)
    objects = managers() + [
        {"name": "CutScene", "components": [{"type": "CutSceneController", "id": "controller", "fields": {
            "buttonSkip": {"ref": "skip"}, "textSkip": {"ref": "skiptext"},
            "failAnimation": {"ref": "ske_" + FAIL_SHOT}, "goPopupRetry": {"ref": "retry"},
            "sceneConfigs": configs,
            "listAnimations": [{"ref": "ske_" + s.name} for s in SHOTS if s.name != FAIL_SHOT]}}]},
        {"name": "Stage", "children": [s for s in steps if s["name"] != FAIL_SHOT] + [fail]},
        {"name": "CanvasCutScene", "components": [
            {"type": "Canvas", "fields": {"renderMode": 1, "camera": {"ref": "camera"}, "sortingOrder": 100}}],
         "children": [skip_button(), retry]},
    ]
    return {"kind": "scene", "objects": objects}


def finish_piece_from_shot(shot):
    root = shot_object(shot, True, [{"type": "SkeletonAnimationController"}])
    root.pop("id")
    root["components"][0].pop("id")
    root.pop("active")
    return {"kind": "template", "root": root}


def finish_piece_scripted(name, layout):
    """A CustomAnimationController root with steps chained by their events;
    the last step completes the root."""
    children = [backdrop(layout["backdrop"])]
    steps = layout["steps"]
    for i, st in enumerate(steps):
        nxt = ({"target": {"ref": f"step{i + 1}"}, "call": "Play"} if i + 1 < len(steps)
               else {"target": {"ref": "root"}, "component": "CustomAnimationController", "call": "ForceComplete"})
        if st["kind"] == "move":
            children.append({"name": f"Goal{i}", "id": f"goal{i}", "position": list(st["goal"]),
                             "rotation": st.get("rotate", 0)})
            children.append({"name": st["sprite"].capitalize(), "id": f"moved{i}", "position": list(st["start"]),
                             "scale": st.get("scale", 1.0), "components": [
                                 {"type": "SpriteRenderer", "fields": {"sprite": "sprites/story/" + st["sprite"],
                                                                        "sortingOrder": 10}},
                                 {"type": "MoveAnimationController", "id": f"step{i}", "fields": {
                                     "isPlayOnStarted": i == 0, "rotateTarget": True,
                                     "moveTransform": {"ref": f"moved{i}"}, "targetPoint": {"ref": f"goal{i}"},
                                     "duration": st["duration"], "onComplete": [nxt]}}]})
        else:
            children.append({"name": st["sprite"].capitalize() + str(i), "position": list(st["at"]),
                             "scale": 0.0, "components": [
                                 {"type": "SpriteRenderer", "fields": {"sprite": "sprites/story/" + st["sprite"],
                                                                        "sortingOrder": 11}},
                                 {"type": "ScaleAnimation", "id": f"step{i}", "fields": {
                                     "scaleOnStarted": i == 0, "scaleFrom": 0.0, "scaleTo": st["scale_to"],
                                     "duration": st["duration"], "onComplete": [nxt]}}]})
    root = {"name": name, "components": [{"type": "CustomAnimationController", "id": "root"}],
            "children": children}
    return {"kind": "template", "root": root}


def finish_scene():
    objects = managers() + [
        {"name": "FinishScene", "components": [{"type": "FinishSceneController", "fields": {
            "animationContainer": {"ref": "container"}, "buttonSkip": {"ref": "skip"},
            "textSkip": {"ref": "skiptext"}}}]},
        {"name": "AnimationContainer", "id": "container"},
        {"name": "CanvasFinishScene", "components": [
            {"type": "Canvas", "fields": {"renderMode": 1, "camera": {"ref": "camera"}, "sortingOrder": 100}}],
         "children": [skip_button()]},
    ]
    return {"kind": "scene", "objects": objects}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    args = parser.parse_args()
    emit_sprites(args.out)
    for shot in SHOTS + FINISH_SHOTS:
        write_json(os.path.join(args.out, "skeletons", "story", shot.name + ".skeleton.json"),
                   compose(args.out, shot), indent=None)
    write_json(os.path.join(args.out, "scenes", "cutscene.json"), cutscene_scene())
    write_json(os.path.join(args.out, "scenes", "finishscene.json"), finish_scene())
    for shot in FINISH_SHOTS:
        write_json(os.path.join(args.out, "finishscenes", shot.name + ".json"), finish_piece_from_shot(shot))
    for name, layout in FINISH_PIECES.items():
        write_json(os.path.join(args.out, "finishscenes", name + ".json"), finish_piece_scripted(name, layout))
    print(f"{len(SHOTS)} story shots, {len(FINISH_SHOTS) + len(FINISH_PIECES)} finish pieces", file=sys.stderr)


if __name__ == "__main__":
    main()
