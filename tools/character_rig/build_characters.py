#!/usr/bin/env python3
"""Builds the game's three characters: their SVG parts, their two skeletons
each (legs and body, animated in step) and their world and UI templates.

    python3 tools/character_rig/build_characters.py [--out DIR]

writes, under the asset folder (default: the project's assets/):

    sprites/characters/<name>/*.svg and *.sprite.json   the parts and hats
    skeletons/<name>/legs.skeleton.json                 the legs skeleton
    skeletons/<name>/body.skeleton.json                 the body skeleton
    skeletons/<name>/character.json                     world template
    skeletons/<name>/character_ui.json                  UI template

The output is committed; run this again after changing a part or an
animation here. It needs only Python 3's standard library. The formats are in
docs/skeleton.md.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import parts as P  # noqa: E402
from svg import PIXELS_PER_UNIT  # noqa: E402

EASE = [0.42, 0.0, 0.58, 1.0]
OUT = [0.2, 0.7, 0.4, 1.0]
IN = [0.6, 0.0, 0.8, 0.3]

# --- the characters ---------------------------------------------------------

MOTHER = dict(
    name="mother", skin="#F6C9A2", skin_shade="#E0A27C", hair="#8A4B2A", hair_shade="#6B3620",
    hair_style="mother", head_r=0.42, hip_h=1.10, thigh=0.55, shin=0.48, leg_w=0.19, leg_x=0.12,
    torso_h=0.92, waist_w=0.46, shoulder_w=0.62, shoulder_y=0.84, upper_arm=0.40, forearm=0.36,
    arm_w=0.16, hand_r=0.085, shoe_scale=1.0, lower="skirt", lower_face="#4A5F9E",
    lower_shade="#37477A", mouth="mouth_smile",
    shirts=[
        dict(face="#FF7A6B", shade="#D9534A", collar="#FFF4DE"),
        dict(face="#4DA3FF", shade="#2A6FCC", pattern="dots", mark="#BFE8FF"),
        dict(face="#5BD16B", shade="#2F9E45", pattern="flower", mark="#FFFFFF"),
        dict(face="#FFD23F", shade="#E39A00", pattern="stripes", mark="#FFF4B0"),
        dict(face="#9B6BFF", shade="#6B3FCC", pattern="heart", mark="#FF8FC8", mark_shade="#E0609F"),
        dict(face="#FF8FC8", shade="#E0609F", pattern="star", mark="#FFF4DE", mark_shade="#F3D9A8"),
    ],
    shoes=[
        dict(style="flat", face="#D8341F", shade="#A82414", mark="#FFD23F"),
        dict(style="sneaker", face="#4DA3FF", shade="#2A6FCC"),
        dict(style="boot", face="#FFC928", shade="#E39A00"),
        dict(style="heel", face="#9B6BFF", shade="#6B3FCC", mark="#FFF4DE"),
        dict(style="sneaker", face="#5BD16B", shade="#2F9E45"),
        dict(style="boot", face="#A0623A", shade="#6B3E22"),
    ],
    hats=[
        dict(kind="clip", face="#FF8FC8"),
        dict(kind="sunhat", face="#F3D9A8", shade="#E0B878", mark="#FF5A5A"),
        dict(kind="beret", face="#D8341F", shade="#A82414"),
        dict(kind="flowers", flowers=["#FF8FC8", "#FFFFFF", "#FFD23F", "#9B6BFF", "#FF7A6B"]),
        dict(kind="witch", face="#6B3FA0", shade="#4A2A78", mark="#FFA12B"),
        dict(kind="crown", face="#FFC928", shade="#E39A00"),
    ],
)

DAUGHTER = dict(
    name="daughter", skin="#FFD6B0", skin_shade="#EAAE86", hair="#F08A3C", hair_shade="#C9632A",
    hair_style="daughter", head_r=0.40, hip_h=0.78, thigh=0.38, shin=0.34, leg_w=0.16, leg_x=0.1,
    torso_h=0.62, waist_w=0.42, shoulder_w=0.48, shoulder_y=0.56, upper_arm=0.28, forearm=0.25,
    arm_w=0.13, hand_r=0.075, shoe_scale=0.82, lower="shorts", lower_face="#3E6FB0",
    lower_shade="#2A4F85", socks="#FFFFFF", mouth="mouth_smile", neck_w=0.1,
    shirts=[
        dict(face="#FFD23F", shade="#E39A00", pattern="star", mark="#FF7A6B", mark_shade="#D9534A"),
        dict(face="#FF5A5A", shade="#C9303A", pattern="dots", mark="#FFF4DE"),
        dict(face="#4DA3FF", shade="#2A6FCC", pattern="stripes", mark="#FFFFFF"),
        dict(face="#5BD16B", shade="#2F9E45", pattern="leaf", mark="#A6EB7E", mark_shade="#6CCB4E"),
        dict(face="#FF8FC8", shade="#E0609F", pattern="heart", mark="#FFFFFF", mark_shade="#F3D9A8"),
        dict(face="#FFA12B", shade="#D9700F", pattern="pumpkin", mark="#FF6A2B", mark_shade="#D8341F"),
    ],
    shoes=[
        dict(style="sneaker", face="#FF8FC8", shade="#E0609F"),
        dict(style="boot", face="#FF5A5A", shade="#C9303A"),
        dict(style="sneaker", face="#4DA3FF", shade="#2A6FCC"),
        dict(style="sandal", face="#FFD23F", shade="#E39A00", mark="#FF7A6B"),
        dict(style="flat", face="#9B6BFF", shade="#6B3FCC", mark="#FFF4DE"),
        dict(style="maryjane", face="#34303D", shade="#1E1B24"),
    ],
    hats=[
        dict(kind="bow", face="#FF5A5A", shade="#C9303A"),
        dict(kind="cap", face="#4DA3FF", shade="#2A6FCC", mark="#FFFFFF"),
        dict(kind="bunny", face="#FFFFFF", shade="#F3D9A8", mark="#FF8FC8"),
        dict(kind="pumpkin", face="#FFA12B", shade="#D9700F"),
        dict(kind="tiara", face="#DDE3EC", shade="#AEB8C8", mark="#FF8FC8"),
        dict(kind="party", face="#9B6BFF", shade="#6B3FCC", mark="#FFD23F"),
    ],
)

THIEF = dict(
    name="thief", skin="#E8B48A", skin_shade="#C98E66", hair="#34303D", hair_shade="#1E1B24",
    hair_style="thief", head_r=0.38, hip_h=1.08, thigh=0.55, shin=0.47, leg_w=0.22, leg_x=0.14,
    torso_h=0.90, waist_w=0.56, shoulder_w=0.74, shoulder_y=0.82, upper_arm=0.40, forearm=0.36,
    arm_w=0.19, hand_r=0.1, shoe_scale=1.1, lower="belt", lower_face="#3B3550",
    lower_shade="#221E30", trousers=("#55505C", "#3B3550"), glove="#3B3550",
    glove_shade="#221E30", stubble=True, mask=True, mouth="mouth_smirk",
    shirts=[dict(face="#FFFFFF", shade="#DDE3EC", pattern="stripes", mark="#34303D"),
            dict(face="#FFFFFF", shade="#DDE3EC", pattern="stripes", mark="#D8341F")],
    shoes=[dict(style="boot", face="#34303D", shade="#1E1B24", sole="#1E1B24"),
           dict(style="sneaker", face="#A0623A", shade="#6B3E22")],
    hats=[],
)

CHARACTERS = [MOTHER, DAUGHTER, THIEF]

# --- skeletons --------------------------------------------------------------


def bones_legs(c):
    h, t, s = c["hip_h"], c["thigh"], c["shin"]
    out = [dict(name="root"), dict(name="hip", parent="root", y=h)]
    for side, sx in (("l", -1), ("r", 1)):
        out += [dict(name=f"thigh_{side}", parent="hip", x=sx * c["leg_x"], y=0.0, length=t),
                dict(name=f"shin_{side}", parent=f"thigh_{side}", y=-t, length=s),
                dict(name=f"foot_{side}", parent=f"shin_{side}", y=-s)]
    return out


def bones_body(c):
    r = c["head_r"]
    sx = c["shoulder_w"] / 2 - c["arm_w"] * 0.45
    sy = c["shoulder_y"] - 0.03
    out = [dict(name="root"), dict(name="hip", parent="root", y=c["hip_h"]),
           dict(name="torso", parent="hip"),
           dict(name="neck", parent="torso", y=c["torso_h"] - 0.02),
           dict(name="head", parent="neck", y=0.04),
           dict(name="hat", parent="head", y=2 * r - 0.08),
           dict(name="fx", parent="head", y=2 * r + 0.3)]
    for side, s in (("l", -1), ("r", 1)):
        out += [dict(name=f"upper_arm_{side}", parent="torso", x=s * sx, y=sy, length=c["upper_arm"]),
                dict(name=f"forearm_{side}", parent=f"upper_arm_{side}", y=-c["upper_arm"],
                     length=c["forearm"]),
                dict(name=f"hand_{side}", parent=f"forearm_{side}", y=-c["forearm"])]
    return out


def slots_legs():
    out = []
    for side in ("l", "r"):
        out += [dict(name=f"thigh_{side}", bone=f"thigh_{side}", attachment="thigh"),
                dict(name=f"shin_{side}", bone=f"shin_{side}", attachment="shin"),
                dict(name=f"shoe_{side}", bone=f"foot_{side}", attachment="shoe")]
    return out


def slots_body(c):
    out = [dict(name="hair_back", bone="head", attachment="hair_back"),
           dict(name="lower", bone="hip", attachment="lower"),
           dict(name="torso", bone="torso", attachment="torso")]
    for side in ("l", "r"):
        out += [dict(name=f"upper_arm_{side}", bone=f"upper_arm_{side}", attachment="sleeve"),
                dict(name=f"forearm_{side}", bone=f"forearm_{side}", attachment="forearm"),
                dict(name=f"hand_{side}", bone=f"hand_{side}", attachment="hand")]
    out += [dict(name="head", bone="head", attachment="head")]
    if c.get("mask"):
        out += [dict(name="mask", bone="head", attachment="mask")]
    else:
        out += [dict(name="blush", bone="head", attachment="blush")]
    out += [dict(name="soot", bone="head"),
            dict(name="eyes", bone="head", attachment="eyes_open"),
            dict(name="mouth", bone="head", attachment=c["mouth"]),
            dict(name="tears", bone="head"),
            dict(name="hair_front", bone="head", attachment="hair_front"),
            dict(name="fx", bone="fx")]
    return out


# --- animations ---------------------------------------------------------------

LEG_BONES = {"thigh_l", "shin_l", "foot_l", "thigh_r", "shin_r", "foot_r"}
SHARED_BONES = {"root", "hip"}
LEG_SLOTS = {"thigh_l", "shin_l", "shoe_l", "thigh_r", "shin_r", "shoe_r"}


class Anim:
    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.slots = {}

    def _bone(self, bone, kind, keys):
        self.bones.setdefault(bone, {})[kind] = keys

    def rot(self, bone, keys, curve=EASE):
        self._bone(bone, "rotate", [dict(time=k[0], angle=k[1], curve=k[2] if len(k) > 2 else curve)
                                    for k in keys])

    def move(self, bone, keys, curve=EASE):
        self._bone(bone, "translate", [dict(time=k[0], x=k[1], y=k[2], curve=k[3] if len(k) > 3 else curve)
                                       for k in keys])

    def scale(self, bone, keys, curve=EASE):
        self._bone(bone, "scale", [dict(time=k[0], x=k[1], y=k[2], curve=k[3] if len(k) > 3 else curve)
                                   for k in keys])

    def att(self, slot, keys):
        self.slots.setdefault(slot, {})["attachment"] = [dict(time=t, name=n) for t, n in keys]

    def color(self, slot, keys, curve="linear"):
        self.slots.setdefault(slot, {})["color"] = [dict(time=t, color=col, curve=curve) for t, col in keys]

    # Both arms mirrored: (time, upper arm out, forearm out) in degrees away from the body.
    def arms(self, keys, curve=EASE):
        self.rot("upper_arm_l", [(k[0], -k[1]) for k in keys], curve)
        self.rot("upper_arm_r", [(k[0], k[1]) for k in keys], curve)
        self.rot("forearm_l", [(k[0], -k[2]) for k in keys], curve)
        self.rot("forearm_r", [(k[0], k[2]) for k in keys], curve)

    def legs(self, keys, curve=EASE):
        """(time, thigh out, shin out) mirrored."""
        self.rot("thigh_l", [(k[0], -k[1]) for k in keys], curve)
        self.rot("thigh_r", [(k[0], k[1]) for k in keys], curve)
        self.rot("shin_l", [(k[0], -k[2]) for k in keys], curve)
        self.rot("shin_r", [(k[0], k[2]) for k in keys], curve)

    def sorted_keys(self):
        """Keys in time order; of two keys at the same time the later-written one wins."""
        for tracks in list(self.bones.values()) + list(self.slots.values()):
            for kind, keys in tracks.items():
                by_time = {}
                for k in keys:
                    by_time[round(k["time"], 4)] = k
                tracks[kind] = [by_time[t] for t in sorted(by_time)]

    def split(self, legs, bone_names, slot_names):
        """The keys for one of the two skeletons (the legs or the body)."""
        self.sorted_keys()
        bones = {b: v for b, v in self.bones.items()
                 if (b in SHARED_BONES or ((b in LEG_BONES) == legs)) and b in bone_names}
        slots = {s: v for s, v in self.slots.items()
                 if (s in LEG_SLOTS) == legs and s in slot_names}
        out = {"duration": self.duration}
        if bones:
            out["bones"] = bones
        if slots:
            out["slots"] = slots
        return out


SOOT = "#B4ACB8FF"  # clothes and skin greyed by smoke (the face also gets smudges)
ASH = "#DCD4D8FF"
POISON = "#B8EC8CFF"
PLAIN = "#FFFFFFFF"
SKIN_SLOTS = ["head", "forearm_l", "forearm_r", "hand_l", "hand_r", "thigh_l", "thigh_r", "shin_l",
              "shin_r"]
CLOTHES_SLOTS = ["torso", "upper_arm_l", "upper_arm_r", "lower", "shoe_l", "shoe_r", "hair_back"]


def tint(a, slots, keys):
    for s in slots:
        a.color(s, keys)


def sooty(a, start=0.0, end=None):
    """Greyed by smoke from `start`: clothes greyed, skin ashen, smudges, no blush."""
    end = a.duration if end is None else end
    before = [(0, PLAIN)] if start > 0 else []
    tint(a, CLOTHES_SLOTS, before + [(start, SOOT), (end, SOOT)])
    tint(a, SKIN_SLOTS, before + [(start, ASH), (end, ASH)])
    a.color("blush", before + [(start, "#FFFFFF00"), (end, "#FFFFFF00")])
    a.att("soot", ([(0, None)] if start > 0 else []) + [(start, "soot")])


def breathe(a, d, amount=0.02):
    a.scale("torso", [(0, 1, 1), (d / 2, 1, 1 + amount), (d, 1, 1)])


def blink(a, at, d, base="eyes_open"):
    keys = [(0, base)]
    for t in at:
        keys += [(t, "eyes_closed"), (t + 0.12, base)]
    a.att("eyes", keys)


def hop(a, t0, height, up=0.22, down=0.22, squat=0.06):
    """A jump starting at t0: a crouch, up and down."""
    a_root = a.bones.get("root", {}).get("translate", [])
    a_root += [dict(time=t0, x=0, y=0, curve=OUT), dict(time=t0 + up, x=0, y=height, curve=IN),
               dict(time=t0 + up + down, x=0, y=0, curve="linear")]
    a._bone("root", "translate", a_root)
    a_hip = a.bones.get("hip", {}).get("translate", [])
    a_hip += [dict(time=max(0, t0 - 0.1), x=0, y=0, curve=EASE), dict(time=t0, x=0, y=-squat, curve=OUT),
              dict(time=t0 + 0.1, x=0, y=0, curve=EASE),
              dict(time=t0 + up + down, x=0, y=0, curve=OUT),
              dict(time=t0 + up + down + 0.08, x=0, y=-squat * 0.7, curve=EASE),
              dict(time=t0 + up + down + 0.18, x=0, y=0, curve=EASE)]
    a._bone("hip", "translate", a_hip)


def legs_for_squat(a, keys):
    """Knees that open outwards as the hip drops, so the feet stay planted."""
    a.legs([(t, 8 * k, -14 * k) for t, k in keys])


def common_animations(c):
    me = c["name"]
    mouth = c["mouth"]
    A = {}

    # Idle: breathing, a blink, arms at rest.
    a = Anim(2.4)
    breathe(a, 2.4)
    a.rot("head", [(0, 0), (1.2, 2.5), (2.4, 0)])
    a.arms([(0, 6, 4), (1.2, 9, 8), (2.4, 6, 4)])
    blink(a, [1.9], 2.4)
    A["idle"] = a

    # Second idle: looking about, hands on hips, weight from foot to foot.
    a = Anim(3.0)
    breathe(a, 3.0, 0.015)
    a.rot("head", [(0, 0), (0.5, 9), (1.2, 9), (1.7, -9), (2.4, -9), (3.0, 0)])
    a.rot("torso", [(0, 0), (0.75, 2), (2.25, -2), (3.0, 0)])
    a.arms([(0, 42, -80), (1.5, 44, -84), (3.0, 42, -80)])
    a.move("hip", [(0, 0, 0), (0.75, 0.02, -0.01), (2.25, -0.02, -0.01), (3.0, 0, 0)])
    blink(a, [0.3, 2.6], 3.0)
    A["idle_2"] = a

    # Win: two happy hops with the arms up.
    a = Anim(1.2)
    hop(a, 0.1, 0.32, 0.2, 0.2)
    hop(a, 0.7, 0.2, 0.16, 0.16)
    a.arms([(0, 150, 15), (0.2, 165, -10), (0.4, 150, 20), (0.7, 165, -10), (0.9, 150, 20), (1.2, 150, 15)])
    a.legs([(0, 0, 0), (0.2, 12, -30), (0.4, 0, 0), (0.75, 10, -24), (0.95, 0, 0), (1.2, 0, 0)])
    a.rot("head", [(0, 0), (0.3, 6), (0.6, -6), (0.9, 4), (1.2, 0)])
    a.att("eyes", [(0, "eyes_happy")])
    a.att("mouth", [(0, "mouth_grin")])
    A["win"] = a

    # Lose: crying with shaking shoulders.
    a = Anim(2.0)
    a.rot("head", [(0, -5), (1.0, 5), (2.0, -5)])
    a.move("neck", [(0, 0, -0.03), (1.0, 0, -0.05), (2.0, 0, -0.03)])
    a.scale("torso", [(0, 1, 0.98), (0.25, 1.02, 0.96), (0.5, 1, 0.98), (0.75, 1.02, 0.96), (1.0, 1, 0.98),
                      (1.25, 1.02, 0.96), (1.5, 1, 0.98), (1.75, 1.02, 0.96), (2.0, 1, 0.98)])
    a.arms([(0, -12, -55), (0.5, -14, -65), (1.0, -12, -55), (1.5, -14, -65), (2.0, -12, -55)])
    a.att("eyes", [(0, "eyes_cry")])
    a.att("mouth", [(0, "mouth_cry")])
    a.att("tears", [(0, "tears")])
    a.move("hip", [(0, 0, -0.02), (2.0, 0, -0.02)])
    legs_for_squat(a, [(0, 0.3), (2.0, 0.3)])
    A["lose"] = a

    # Poisoned: green, dizzy, wobbling, bubbles rising.
    a = Anim(2.0)
    tint(a, SKIN_SLOTS if not c.get("trousers") else ["head", "forearm_l", "forearm_r"],
         [(0, POISON), (2.0, POISON)])
    a.rot("torso", [(0, -6), (1.0, 6), (2.0, -6)])
    a.rot("head", [(0, 8), (1.0, -8), (2.0, 8)])
    a.arms([(0, -20, -70), (1.0, -24, -60), (2.0, -20, -70)])
    a.att("eyes", [(0, "eyes_dizzy")])
    a.att("mouth", [(0, "mouth_sick")])
    a.att("fx", [(0, "bubbles")])
    a.move("fx", [(0, 0, -0.1), (2.0, 0, 0.25)], "linear")
    a.color("fx", [(0, "#FFFFFF00"), (0.3, PLAIN), (1.6, PLAIN), (2.0, "#FFFFFF00")])
    legs_for_squat(a, [(0, 0.4), (1.0, 0.6), (2.0, 0.4)])
    a.move("hip", [(0, 0, -0.03), (1.0, 0, -0.045), (2.0, 0, -0.03)])
    A["lose_poison"] = a

    # Burnt: sooty, frizzled hair, startled eyes, smoke and a cough.
    a = Anim(2.0)
    sooty(a)
    a.att("hair_front", [(0, "hair_burnt")])
    a.att("eyes", [(0, "eyes_wide"), (1.2, "eyes_closed"), (1.35, "eyes_wide")])
    a.att("mouth", [(0, "mouth_o")])
    a.att("fx", [(0, "smoke")])
    a.move("fx", [(0, 0, -0.15), (2.0, 0, 0.3)], "linear")
    a.color("fx", [(0, "#FFFFFF00"), (0.4, PLAIN), (1.5, PLAIN), (2.0, "#FFFFFF00")])
    a.scale("torso", [(0, 1, 1), (1.1, 1, 1), (1.2, 1.03, 0.95), (1.3, 1, 1), (1.4, 1.03, 0.95),
                      (1.55, 1, 1), (2.0, 1, 1)])
    a.rot("head", [(0, 0), (1.2, -6), (1.55, 0), (2.0, 0)])
    a.arms([(0, 20, 10), (2.0, 20, 10)])
    A["lose_fire"] = a

    # Blown up, for good: sooty, frizzled, crossed eyes, stars circling.
    a = Anim(2.0)
    sooty(a)
    a.att("hair_front", [(0, "hair_burnt")])
    a.att("eyes", [(0, "eyes_x")])
    a.att("mouth", [(0, "mouth_frown")])
    a.att("fx", [(0, "stars")])
    a.rot("fx", [(0, 0, "linear"), (1.0, 180, "linear"), (2.0, 360, "linear")])
    a.rot("head", [(0, 6), (0.5, -6), (1.0, 6), (1.5, -6), (2.0, 6)])
    a.rot("torso", [(0, 3), (1.0, -3), (2.0, 3)])
    a.arms([(0, 14, 8), (1.0, 18, 12), (2.0, 14, 8)])
    A["lose_bomb"] = a

    # Hit by a bomb: flung up by the blast, lands dazed and sooty.
    a = Anim(1.4)
    sooty(a, 0.08)
    a.att("hair_front", [(0, "hair_front"), (0.08, "hair_burnt")])
    a.att("eyes", [(0, "eyes_wide"), (0.5, "eyes_x")])
    a.att("mouth", [(0, "mouth_o"), (0.5, "mouth_frown")])
    a.att("fx", [(0, None), (0.5, "stars")])
    a.rot("fx", [(0.5, 0, "linear"), (1.4, 300, "linear")])
    a.move("root", [(0, 0, 0, OUT), (0.22, 0, 0.4, IN), (0.45, 0, 0, "linear"), (1.4, 0, 0)])
    a.rot("torso", [(0, 0), (0.2, -10), (0.45, 4), (0.7, -3), (1.4, 0)])
    a.arms([(0, 10, 5), (0.15, 120, 30), (0.45, 60, 10), (0.8, 20, 10), (1.4, 15, 8)])
    a.legs([(0, 0, 0), (0.15, 15, -10), (0.45, 0, 0), (1.4, 0, 0)])
    A["bomb"] = a

    # Take an item: reach up, catch, hug it.
    a = Anim(1.0)
    a.arms([(0, 8, 4), (0.3, 160, -5), (0.45, 170, -25), (0.75, -10, -120), (1.0, -12, -125)])
    hop(a, 0.12, 0.12, 0.15, 0.15, 0.04)
    a.att("eyes", [(0, "eyes_open"), (0.4, "eyes_happy")])
    a.att("mouth", [(0, "mouth_o"), (0.4, "mouth_grin")])
    a.rot("head", [(0, 0), (0.3, 4), (0.8, -4), (1.0, -3)])
    A["take_item"] = a

    # Story walk, seen from the front: knees lift in turn (a lifted knee is a
    # shortened leg), the body bobs and the arms swing out a little.
    a = Anim(0.8)
    for side, t_up in (("l", 0.2), ("r", 0.6)):
        a.scale(f"thigh_{side}", [(0, 1, 1), (t_up - 0.2, 1, 1), (t_up, 1.03, 0.78), (t_up + 0.2, 1, 1),
                                  (0.8, 1, 1)])
        a.scale(f"shin_{side}", [(0, 1, 1), (t_up - 0.2, 1, 1), (t_up, 1.02, 0.88), (t_up + 0.2, 1, 1),
                                 (0.8, 1, 1)])
    a.move("root", [(0, 0, 0), (0.2, 0, 0.05), (0.4, 0, 0), (0.6, 0, 0.05), (0.8, 0, 0)])
    a.rot("torso", [(0, 0), (0.2, -2.5), (0.6, 2.5), (0.8, 0)])
    a.arms([(0, 12, 6), (0.2, 22, 14), (0.4, 12, 6), (0.6, 22, 14), (0.8, 12, 6)])
    a.rot("head", [(0, 0), (0.2, 2), (0.6, -2), (0.8, 0)])
    A["walk"] = a
    return A


def story_gestures(c):
    """The mother's and the daughter's story gestures."""
    A = {}
    # Shock: a start backwards onto the toes, hands flying to the cheeks.
    a = Anim(1.2)
    hop(a, 0.05, 0.1, 0.12, 0.12, 0.03)
    a.arms([(0, 8, 4), (0.15, 60, 150), (1.2, 58, 152)])
    a.att("eyes", [(0, "eyes_wide")])
    a.att("mouth", [(0, "mouth_o")])
    a.rot("head", [(0, 0), (0.15, -5), (0.6, 4), (1.2, 0)])
    A["shock"] = a
    # Point: the right arm straight out at the culprit, the left on the hip,
    # a stamp of the foot and a frown.
    a = Anim(1.6)
    a.rot("upper_arm_r", [(0, 85), (0.8, 92), (1.6, 85)])
    a.rot("forearm_r", [(0, 0), (1.6, 0)])
    a.rot("upper_arm_l", [(0, -42), (1.6, -44)])
    a.rot("forearm_l", [(0, 80), (1.6, 84)])
    a.rot("torso", [(0, -3), (0.8, -5), (1.6, -3)])
    a.move("foot_r", [(0, 0, 0), (0.3, 0, 0.08), (0.45, 0, 0), (1.6, 0, 0)])
    a.att("eyes", [(0, "eyes_open")])
    a.att("mouth", [(0, "mouth_frown")])
    A["point"] = a
    return A


def mother_animations(c):
    A = common_animations(c)
    # The throw: wind up high on the right, fling it forward, back to rest.
    a = Anim(1.0)
    a.rot("upper_arm_r", [(0, 8), (0.35, 170), (0.5, 150), (0.62, 40, OUT), (1.0, 8)])
    a.rot("forearm_r", [(0, 4), (0.35, 60), (0.5, 30), (0.62, -20, OUT), (1.0, 4)])
    a.rot("upper_arm_l", [(0, -8), (0.35, -40), (0.62, -15), (1.0, -8)])
    a.rot("torso", [(0, 0), (0.35, 8), (0.62, -9, OUT), (1.0, 0)])
    a.rot("head", [(0, 0), (0.35, 5), (0.62, -5), (1.0, 0)])
    a.att("eyes", [(0, "eyes_open"), (0.55, "eyes_happy"), (0.9, "eyes_open")])
    a.att("mouth", [(0, "mouth_o"), (0.55, "mouth_grin"), (0.95, "mouth_smile")])
    legs_for_squat(a, [(0, 0), (0.35, 0.4), (0.62, 0.2), (1.0, 0)])
    a.move("hip", [(0, 0, 0), (0.35, 0, -0.04), (0.62, 0, -0.02), (1.0, 0, 0)])
    A["mother_throw"] = a
    A.update(home_animations(c))
    A.update(story_gestures(c))
    return A


def daughter_animations(c):
    A = common_animations(c)
    # Carried off: lifted, kicking and screaming.
    a = Anim(0.8)
    a.move("root", [(0, 0, 0.3), (0.2, 0.02, 0.34), (0.4, 0, 0.3), (0.6, -0.02, 0.34), (0.8, 0, 0.3)])
    a.legs([(0, 20, -30), (0.2, -10, 10), (0.4, 20, -30), (0.6, -10, 10), (0.8, 20, -30)])
    a.rot("thigh_r", [(0, -10), (0.2, 20), (0.4, -10), (0.6, 20), (0.8, -10)])
    a.rot("shin_r", [(0, 10), (0.2, -30), (0.4, 10), (0.6, -30), (0.8, 10)])
    a.arms([(0, 140, 20), (0.2, 115, -10), (0.4, 140, 20), (0.6, 115, -10), (0.8, 140, 20)])
    a.rot("head", [(0, -6), (0.4, 6), (0.8, -6)])
    a.att("eyes", [(0, "eyes_wide")])
    a.att("mouth", [(0, "mouth_cry")])
    a.att("tears", [(0, "tears")])
    A["kidnap"] = a
    A.update(home_animations(c))
    A.update(story_gestures(c))
    return A


def thief_animations(c):
    A = common_animations(c)
    for a in A.values():  # the thief never blushes nor cries tears (he wears a mask)
        a.slots.pop("tears", None)
    # Win for the thief: rubbing his hands, chuckling.
    a = Anim(1.2)
    a.arms([(0, -18, -95), (0.3, -22, -105), (0.6, -18, -95), (0.9, -22, -105), (1.2, -18, -95)])
    a.scale("torso", [(0, 1, 1), (0.15, 1.02, 0.97), (0.3, 1, 1), (0.45, 1.02, 0.97), (0.6, 1, 1),
                      (0.75, 1.02, 0.97), (0.9, 1, 1), (1.05, 1.02, 0.97), (1.2, 1, 1)])
    a.rot("head", [(0, 4), (0.6, -4), (1.2, 4)])
    a.att("eyes", [(0, "eyes_happy")])
    a.att("mouth", [(0, "mouth_grin")])
    A["win"] = a
    # Lose for the thief: caught, hands up, head hung.
    a = Anim(2.0)
    a.arms([(0, 95, 75), (1.0, 100, 70), (2.0, 95, 75)])
    a.rot("head", [(0, -4), (1.0, 4), (2.0, -4)])
    a.move("neck", [(0, 0, -0.03), (2.0, 0, -0.03)])
    a.att("eyes", [(0, "eyes_sad")])
    a.att("mouth", [(0, "mouth_frown"), (0.9, "mouth_o"), (1.1, "mouth_frown")])
    a.scale("torso", [(0, 1, 0.98), (1.0, 1.01, 0.96), (2.0, 1, 0.98)])
    A["lose"] = a
    # Snatching: a quick grab, then running on the spot hugging the loot,
    # knees pumping (a lifted knee is a shortened leg seen from the front).
    a = Anim(1.0)
    a.arms([(0, 30, 20), (0.15, 70, 40), (0.3, -10, -120), (0.5, -15, -110), (0.75, -10, -120),
            (1.0, 30, 20)])
    for side, t_up in (("l", 0.3), ("r", 0.55)):
        a.scale(f"thigh_{side}", [(0, 1, 1), (t_up - 0.12, 1, 1), (t_up, 1.05, 0.62), (t_up + 0.12, 1, 1),
                                  (t_up + 0.38, 1, 1), (1.0, 1, 1)])
        a.scale(f"shin_{side}", [(0, 1, 1), (t_up - 0.12, 1, 1), (t_up, 1.05, 0.8), (t_up + 0.12, 1, 1),
                                 (1.0, 1, 1)])
    a.move("root", [(0, 0, 0), (0.3, 0, 0.08), (0.42, 0, 0), (0.55, 0, 0.08), (0.68, 0, 0), (0.8, 0, 0.08),
                    (1.0, 0, 0)])
    a.rot("torso", [(0, 0), (0.3, -4), (0.55, 4), (0.8, -4), (1.0, 0)])
    a.att("eyes", [(0, "eyes_open"), (0.3, "eyes_happy"), (0.9, "eyes_open")])
    a.att("mouth", [(0, "mouth_o"), (0.3, "mouth_grin"), (0.9, "mouth_smirk")])
    A["kidnap"] = a
    # Sneaking in: crouched on tiptoe, gloves raised, looking left and right.
    a = Anim(1.6)
    a.move("hip", [(0, 0, -0.1), (0.4, 0, -0.07), (0.8, 0, -0.1), (1.2, 0, -0.07), (1.6, 0, -0.1)])
    legs_for_squat(a, [(0, 0.9), (0.4, 0.7), (0.8, 0.9), (1.2, 0.7), (1.6, 0.9)])
    a.arms([(0, 110, -70), (0.8, 116, -78), (1.6, 110, -70)])
    a.rot("torso", [(0, 6), (1.6, 6)])
    a.rot("head", [(0, 10), (0.5, 10), (0.8, -10), (1.3, -10), (1.6, 10)])
    a.att("eyes", [(0, "eyes_open")])
    a.att("mouth", [(0, "mouth_smirk")])
    A["sneak"] = a
    return A


def home_animations(c):
    A = {}
    me = c["name"]
    # Pair 1: a gentle sway; the play is a wave hello.
    a = Anim(2.0)
    a.rot("torso", [(0, -2), (1.0, 2), (2.0, -2)])
    a.rot("head", [(0, 3), (1.0, -3), (2.0, 3)])
    a.arms([(0, 5, 4), (1.0, 8, 6), (2.0, 5, 4)])
    a.move("hip", [(0, -0.015, 0), (1.0, 0.015, 0), (2.0, -0.015, 0)])
    blink(a, [1.4], 2.0)
    A["home_idle_1"] = a
    a = Anim(1.6)
    a.rot("upper_arm_r", [(0, 5), (0.3, 150), (1.3, 150), (1.6, 5)])
    a.rot("forearm_r", [(0, 4), (0.3, 10), (0.5, 40), (0.7, -10), (0.9, 40), (1.1, -10), (1.3, 10), (1.6, 4)])
    a.rot("upper_arm_l", [(0, -5), (1.6, -5)])
    a.rot("head", [(0, 0), (0.3, -6), (1.3, -6), (1.6, 0)])
    a.att("eyes", [(0, "eyes_open"), (0.25, "eyes_happy"), (1.4, "eyes_open")])
    a.att("mouth", [(0, c["mouth"]), (0.25, "mouth_grin"), (1.4, c["mouth"])])
    A["home_play_1"] = a
    # Pair 2: humming with a nod and a tapping foot; the play is a laugh
    # (the mother) or a twirl (the daughter).
    a = Anim(2.4)
    a.rot("head", [(0, 4), (0.6, -4), (1.2, 4), (1.8, -4), (2.4, 4)])
    a.move("foot_r", [(0, 0, 0), (0.3, 0, 0.05), (0.6, 0, 0), (0.9, 0, 0.05), (1.2, 0, 0), (1.5, 0, 0.05),
                      (1.8, 0, 0), (2.1, 0, 0.05), (2.4, 0, 0)])
    a.arms([(0, 35, -100), (2.4, 35, -100)])
    blink(a, [0.9, 2.0], 2.4, "eyes_happy" if me == "mother" else "eyes_open")
    A["home_idle_2"] = a
    if me == "mother":
        a = Anim(1.4)
        a.scale("torso", [(0, 1, 1), (0.15, 1.02, 0.96), (0.3, 1, 1.01), (0.45, 1.02, 0.96), (0.6, 1, 1.01),
                          (0.75, 1.02, 0.96), (0.9, 1, 1.01), (1.4, 1, 1)])
        a.rot("head", [(0, 0), (0.2, 10), (1.0, 10), (1.4, 0)])
        a.arms([(0, 5, 4), (0.2, -20, -100), (1.0, -20, -100), (1.4, 5, 4)])
        a.att("eyes", [(0, "eyes_happy")])
        a.att("mouth", [(0, "mouth_grin"), (1.3, c["mouth"])])
    else:
        a = Anim(1.4)
        hop(a, 0.1, 0.3, 0.25, 0.25)
        a.scale("root", [(0, 1, 1), (0.2, 0.15, 1, "linear"), (0.35, -1, 1, "linear"),
                         (0.5, -0.15, 1, "linear"), (0.65, 1, 1, "linear"), (1.4, 1, 1)])
        a.arms([(0, 5, 4), (0.2, 120, 10), (0.6, 120, 10), (0.9, 5, 4), (1.4, 5, 4)])
        a.att("eyes", [(0, "eyes_happy")])
        a.att("mouth", [(0, "mouth_grin"), (1.2, c["mouth"])])
    A["home_play_2"] = a
    return A


ANIMATIONS = {"mother": mother_animations, "daughter": daughter_animations, "thief": thief_animations}

# --- output -------------------------------------------------------------------


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_json(path, doc):
    write(path, json.dumps(doc, indent=1) + "\n")


def emit_part(out, c, name, part):
    base = os.path.join(out, "sprites", "characters", c["name"], name)
    write(base + ".svg", part.svg())
    write_json(base + ".sprite.json", {"pixelsPerUnit": PIXELS_PER_UNIT, "pivot": part.pivot()})
    return f"sprites/characters/{c['name']}/{name}"


def build(out, c):
    me = c["name"]
    sprite = {}

    def put(name, part):
        sprite[name] = emit_part(out, c, name, part)

    put("head", P.head(c))
    for n, p in P.hair(c).items():
        put(n, p)
    for n, p in P.face_features(c).items():
        put(n, p)
    for n, p in P.effects().items():
        put("fx_" + n, p)
    if c.get("mask"):
        put("mask", P.mask(c))
    put("forearm", P.forearm(c))
    put("hand", P.hand(c))
    put("lower", P.lower_garment(c))
    put("thigh", P.thigh(c))
    put("shin", P.shin(c))
    for i, shirt in enumerate(c["shirts"]):
        put(f"torso_shirt_{i}", P.torso(c, shirt))
        put(f"sleeve_shirt_{i}", P.sleeve(c, shirt))
    for i, shoe in enumerate(c["shoes"]):
        put(f"shoe_{i}", P.shoe(c, shoe))
    hat_parts = {}
    for i, h in enumerate(c["hats"]):
        part = P.hat(c, h)
        put(f"hat_{i}", part)
        hat_parts[i] = part

    def a(name, **extra):
        return dict(sprite=sprite[name], **extra)

    # Legs.
    legs_default = {}
    for side in ("l", "r"):
        mirror = {"scaleX": -1} if side == "l" else {}
        legs_default[f"thigh_{side}"] = {"thigh": a("thigh", **mirror)}
        legs_default[f"shin_{side}"] = {"shin": a("shin", **mirror)}
        legs_default[f"shoe_{side}"] = {"shoe": a("shoe_0", **mirror)}
    legs_skins = {"default": legs_default}
    if len(c["shoes"]) > 1:
        for i in range(len(c["shoes"])):
            legs_skins[f"shoe_{i}"] = {"shoe_l": {"shoe": a(f"shoe_{i}", scaleX=-1)},
                                       "shoe_r": {"shoe": a(f"shoe_{i}")}}
    # Body.
    face = ["eyes_open", "eyes_closed", "eyes_happy", "eyes_sad", "eyes_cry", "eyes_dizzy", "eyes_x",
            "eyes_wide"]
    mouths = ["mouth_smile", "mouth_grin", "mouth_frown", "mouth_cry", "mouth_o", "mouth_sick",
              "mouth_smirk"]
    body_default = {
        "hair_back": {"hair_back": a("hair_back")},
        "lower": {"lower": a("lower")},
        "torso": {"torso": a("torso_shirt_0")},
        "head": {"head": a("head")},
        "eyes": {n: a(n) for n in face},
        "soot": {"soot": a("soot")},
        "mouth": {n: a(n) for n in mouths},
        "tears": {"tears": a("tears")},
        "hair_front": {"hair_front": a("hair_front"), "hair_burnt": a("hair_burnt")},
        "fx": {"stars": a("fx_stars"), "smoke": a("fx_smoke"), "bubbles": a("fx_bubbles")},
    }
    if c.get("mask"):
        body_default["mask"] = {"mask": a("mask")}
    else:
        body_default["blush"] = {"blush": a("blush")}
    for side in ("l", "r"):
        mirror = {"scaleX": -1} if side == "l" else {}
        body_default[f"upper_arm_{side}"] = {"sleeve": a("sleeve_shirt_0", **mirror)}
        body_default[f"forearm_{side}"] = {"forearm": a("forearm", **mirror)}
        body_default[f"hand_{side}"] = {"hand": a("hand", **mirror)}
    body_skins = {"default": body_default}
    if len(c["shirts"]) > 1:
        for i in range(len(c["shirts"])):
            body_skins[f"shirt_{i}"] = {"torso": {"torso": a(f"torso_shirt_{i}")},
                                        "upper_arm_l": {"sleeve": a(f"sleeve_shirt_{i}", scaleX=-1)},
                                        "upper_arm_r": {"sleeve": a(f"sleeve_shirt_{i}")}}

    anims = ANIMATIONS[me](c)

    def skeleton(bones, slots, skins, legs):
        names = {b["name"] for b in bones}
        slot_names = {s["name"] for s in slots}
        return {"kind": "skeleton", "bones": bones, "slots": slots, "skins": skins,
                "animations": {n: an.split(legs, names, slot_names) for n, an in anims.items()}}

    legs = skeleton(bones_legs(c), slots_legs(), legs_skins, True)
    body = skeleton(bones_body(c), slots_body(c), body_skins, False)
    skel_dir = os.path.join(out, "skeletons", me)
    write_json(os.path.join(skel_dir, "legs.skeleton.json"), legs)
    write_json(os.path.join(skel_dir, "body.skeleton.json"), body)

    # Templates: the character's first child is the legs, its second the
    # body; the hat slot rides on the body's "hat" bone and is hidden until
    # a hat is worn.
    title = me.capitalize()
    first_hat = f"sprites/characters/{me}/hat_1" if c["hats"] else None
    world = {"kind": "template", "root": {"name": title, "children": [
        {"name": "Legs", "components": [{"type": "SkeletonPlayer", "fields": {
            "skeletonData": f"skeletons/{me}/legs", "animation": "idle", "sortingOrder": 10}}]},
        {"name": "Body", "components": [{"type": "SkeletonPlayer", "fields": {
            "skeletonData": f"skeletons/{me}/body", "animation": "idle", "sortingOrder": 10}}],
         "children": [{"name": "HatSlot", "id": "hatSlot", "active": False, "components": [
             {"type": "SkeletonBoneFollower", "fields": {"boneName": "hat"}}],
             "children": [{"name": "Hat", "components": [{"type": "SpriteRenderer", "fields": {
                 "sprite": first_hat, "sortingOrder": 10}}]}]}]}]}}
    write_json(os.path.join(skel_dir, "character.json"), world)

    def ui_rect(size, pivot=(0.5, 0.0), anchor=None):
        fields = {"size": list(size), "pivot": list(pivot)}
        if anchor:
            fields["anchorMin"] = list(anchor)
            fields["anchorMax"] = list(anchor)
        return {"type": "UiRect", "fields": fields}

    feet = (0.5, 0.0)  # the skeletons stand on the bottom middle of the character's rectangle

    height = (c["hip_h"] + c["torso_h"] + 2 * c["head_r"] + 0.2) * 100
    width = max(c["shoulder_w"] * 2.2, 1.4) * 100
    hat_size = [hat_parts[1].width() / 2, hat_parts[1].height() / 2] if c["hats"] else [100, 100]
    hat_pivot = hat_parts[1].pivot() if c["hats"] else [0.5, 0.0]
    ui = {"kind": "template", "root": {"name": title + "UI", "components": [ui_rect((width, height))],
          "children": [
        {"name": "Legs", "components": [ui_rect((width, height), feet, feet), {"type": "SkeletonImage", "fields": {
            "skeletonData": f"skeletons/{me}/legs", "animation": "idle", "raycastTarget": False}}]},
        {"name": "Body", "components": [ui_rect((width, height), feet, feet), {"type": "SkeletonImage", "fields": {
            "skeletonData": f"skeletons/{me}/body", "animation": "idle", "raycastTarget": False}}],
         "children": [{"name": "HatSlot", "id": "hatSlot", "active": False, "components": [
             ui_rect((10, 10)), {"type": "SkeletonBoneFollower", "fields": {"boneName": "hat"}}],
             "children": [{"name": "Hat", "components": [
                 ui_rect(hat_size, hat_pivot),
                 {"type": "Image", "fields": {"sprite": first_hat, "raycastTarget": False}}]}]}]}]}}
    write_json(os.path.join(skel_dir, "character_ui.json"), ui)
    return len(sprite)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    args = parser.parse_args()
    for c in CHARACTERS:
        n = build(args.out, c)
        print(f"{c['name']}: {n} parts", file=sys.stderr)


if __name__ == "__main__":
    main()
