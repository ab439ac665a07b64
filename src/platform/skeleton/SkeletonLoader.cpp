/*
 * Builds a SkeletonData from JSON and refuses anything it does not fully understand. LoadAsset
 * reads the text, FromText parses it, and FromJson walks the document in a fixed order: bones,
 * slots, skins, the slots' starting attachments, then animations. The order matters because each
 * part turns names into indices of parts read earlier. The first problem ends the load with a null
 * result and a message naming the file and the place in it. A static initialiser at the end
 * registers LoadAsset with the asset database as the loader for this type.
 */
#include "platform/skeleton/SkeletonLoader.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/JsonText.h"
#include "platform/reflection/FieldCodec.h"
#include "platform/render/Sprite.h"
#include "platform/skeleton/SkeletonData.h"

namespace ph {
namespace {

using nlohmann::json;

// Walks one document, remembering where it is for error messages. Every
// Read* returns false after setting the first error; callers stop at once.
class Reader {
  public:
    Reader(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}

    // Returns false in every case, so a check can report and leave in one statement. A typical
    // message is "hero.skeleton.json: bones[2].name: a bone needs a name"; with an empty `where`,
    // the middle part and its colon drop out.
    bool Fail(const std::string& where, const std::string& what) {
        error_ = file_ + ": " + where + (where.empty() ? "" : ": ") + what;
        return false;
    }

    // Refusing unlisted keys makes a misspelling such as "rotaton" an error instead of a silently
    // kept default. This is also where a value is checked to be an object, so callers run it
    // before reading fields.
    bool Keys(const json& obj, const std::string& where,
              std::initializer_list<const char*> allowed) {
        if (!obj.is_object()) return Fail(where, "expected an object");
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known = known || it.key() == k;
            if (!known) return Fail(Join(where, it.key()), "unknown key");
        }
        return true;
    }

    // An absent key succeeds and leaves `out` untouched, so the value the caller put there
    // beforehand acts as the default. ColorValue and CurveValue follow the same rule.
    bool Number(const json& obj, const std::string& where, const char* key, float& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_number()) return Fail(Join(where, key), "expected a number");
        if (!JsonToFloat(*it, out)) return Fail(Join(where, key), "the number is out of range");
        return true;
    }

    // `required` only demands that the key is present. An empty string still passes, so callers
    // that need real text test for it themselves.
    bool String(const json& obj, const std::string& where, const char* key, std::string& out,
                bool required) {
        auto it = obj.find(key);
        if (it == obj.end())
            return required ? Fail(where, std::string("missing \"") + key + "\"") : true;
        if (!it->is_string()) return Fail(Join(where, key), "expected a string");
        out = it->get<std::string>();
        return true;
    }

    bool ColorValue(const json& obj, const std::string& where, const char* key, Color& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        std::string why;
        if (!codec_detail::ReadColor(*it, out, why)) return Fail(Join(where, key), why);
        return true;
    }

    bool CurveValue(const json& obj, const std::string& where, Curve& out) {
        auto it = obj.find("curve");
        if (it == obj.end()) return true;
        const std::string at = Join(where, "curve");
        // A curve is either one of two words or four Bezier numbers; both wrong shapes report the
        // same message.
        if (it->is_string()) {
            const std::string s = it->get<std::string>();
            if (s == "linear") {
                out = Curve::Linear();
            } else if (s == "stepped") {
                out = Curve::Stepped();
            } else {
                return Fail(at, "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
            }
            return true;
        }
        if (!it->is_array() || it->size() != 4) {
            return Fail(at, "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
        }
        float c[4];
        for (int i = 0; i < 4; ++i) {
            if (!JsonToFloat((*it)[i], c[i])) return Fail(at, "expected four finite numbers");
        }
        // With both time coordinates in 0..1 the curve never runs backwards in time, so each
        // moment has a single value. cy1 and cy2 are left free, which lets a curve overshoot:
        // [0.3, -0.5, 0.7, 1.5] is accepted, while [1.2, 0, 0.7, 1] is refused.
        if (c[0] < 0 || c[0] > 1 || c[2] < 0 || c[2] > 1) {
            return Fail(at, "the time coordinates cx1 and cx2 must lie in 0..1");
        }
        out = Curve::Bezier(c[0], c[1], c[2], c[3]);
        return true;
    }

    // Key times must not go backwards; `last` carries the previous key's time.
    bool Time(const json& key, const std::string& where, float& time, float& last) {
        // A missing time means 0, which passes only while no earlier key is later than 0. After a
        // key at 0.5, a key without a time fails the order check below.
        auto it = key.find("time");
        if (it == key.end()) {
            time = 0;
        } else if (!JsonToFloat(*it, time)) {
            return Fail(Join(where, "time"), "expected a finite number");
        }
        if (time < 0) return Fail(Join(where, "time"), "a key time cannot be negative");
        // Equal times are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 does not.
        if (time < last) return Fail(Join(where, "time"), "keys must be in time order");
        last = time;
        return true;
    }

    // Builds the dotted path used in messages: "bones[2]" and "x" become "bones[2].x", and a
    // top-level key stands alone.
    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string Index(const std::string& where, size_t i) {
        return where + "[" + std::to_string(i) + "]";
    }

  private:
    std::string file_;
    // Refers to the caller's string, which must outlive the Reader.
    std::string& error_;
};

// Fills data.bones in file order. A parent is looked up among the bones already added, so a
// parent's index is always smaller than its child's, and one forward pass over the list meets
// parents first. For root, arm, hand, the hand's parent "arm" becomes 1.
bool ReadBones(Reader& r, const json& list, SkeletonData& data) {
    if (!list.is_array() || list.empty())
        return r.Fail("bones", "expected a list of at least one bone");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& b = list[i];
        const std::string at = Reader::Index("bones", i);
        if (!r.Keys(b, at,
                    {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"})) {
            return false;
        }
        BoneData bone;
        std::string parent;
        if (!r.String(b, at, "name", bone.name, true) ||
            !r.String(b, at, "parent", parent, false) || !r.Number(b, at, "x", bone.x) ||
            !r.Number(b, at, "y", bone.y) || !r.Number(b, at, "rotation", bone.rotation) ||
            !r.Number(b, at, "scaleX", bone.scaleX) || !r.Number(b, at, "scaleY", bone.scaleY) ||
            !r.Number(b, at, "length", bone.length)) {
            return false;
        }
        if (bone.name.empty()) return r.Fail(at + ".name", "a bone needs a name");
        // Names must be unique because slots, animations and followers find bones by name, and
        // FindBone would only ever return the first.
        if (data.FindBone(bone.name) >= 0) {
            return r.Fail(at + ".name", "a second bone named \"" + bone.name + "\"");
        }
        if (i == 0 && !parent.empty()) return r.Fail(at + ".parent", "the first bone is the root");
        if (i > 0) {
            if (parent.empty()) return r.Fail(at, "every bone but the first needs a \"parent\"");
            // This bone is not in the list yet, so naming itself as parent fails just like naming
            // a later bone.
            bone.parent = data.FindBone(parent);
            if (bone.parent < 0) {
                return r.Fail(at + ".parent",
                              "no bone \"" + parent + "\" before this one (parents come first)");
            }
        }
        data.bones.push_back(std::move(bone));
    }
    return true;
}

// Keeps the file's order, which is the draw order, and the resulting indices are what skins and
// timelines store. The starting attachment is only recorded here: skins are not read yet, so
// FromJson checks it afterwards.
bool ReadSlots(Reader& r, const json& list, SkeletonData& data) {
    if (!list.is_array()) return r.Fail("slots", "expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& s = list[i];
        const std::string at = Reader::Index("slots", i);
        if (!r.Keys(s, at, {"name", "bone", "attachment", "color"})) return false;
        SlotData slot;
        std::string bone;
        if (!r.String(s, at, "name", slot.name, true) || !r.String(s, at, "bone", bone, true) ||
            !r.String(s, at, "attachment", slot.attachment, false) ||
            !r.ColorValue(s, at, "color", slot.color)) {
            return false;
        }
        if (slot.name.empty()) return r.Fail(at + ".name", "a slot needs a name");
        if (data.FindSlot(slot.name) >= 0) {
            return r.Fail(at + ".name", "a second slot named \"" + slot.name + "\"");
        }
        slot.bone = data.FindBone(bone);
        if (slot.bone < 0) return r.Fail(at + ".bone", "no bone \"" + bone + "\"");
        data.slots.push_back(std::move(slot));
    }
    return true;
}

// Reads one attachment into `out`, whose existing values stand for absent keys. Only "sprite" is
// required.
bool ReadAttachment(Reader& r, const json& a, const std::string& at, Attachment& out) {
    if (!r.Keys(a, at, {"sprite", "x", "y", "rotation", "scaleX", "scaleY", "color"})) return false;
    std::string sprite;
    if (!r.String(a, at, "sprite", sprite, true) || !r.Number(a, at, "x", out.x) ||
        !r.Number(a, at, "y", out.y) || !r.Number(a, at, "rotation", out.rotation) ||
        !r.Number(a, at, "scaleX", out.scaleX) || !r.Number(a, at, "scaleY", out.scaleY) ||
        !r.ColorValue(a, at, "color", out.color)) {
        return false;
    }
    std::string why;
    // The sprite is loaded right away, so one that cannot be loaded refuses the whole skeleton
    // rather than leaving a gap when drawing.
    out.sprite = Sprite::Load(sprite, &why);
    if (!out.sprite)
        return r.Fail(at + ".sprite", "sprite \"" + sprite + "\" cannot be loaded: " + why);
    return true;
}

bool ReadSkins(Reader& r, const json& skins, SkeletonData& data) {
    // Added before anything is read, so that defaultSkin() can rely on index 0 whatever the file
    // holds. The JSON library iterates keys in sorted order, so a skin "alt" is visited before
    // "default" yet still lands at index 1.
    data.skins.push_back(std::make_unique<Skin>("default"));
    // FromJson passes null when the document has no "skins"; an explicit null is accepted the same
    // way.
    if (skins.is_null()) return true;
    if (!skins.is_object()) return r.Fail("skins", "expected an object of skins by name");
    for (auto it = skins.begin(); it != skins.end(); ++it) {
        const std::string at = "skins." + it.key();
        Skin* skin = nullptr;
        if (it.key() == "default") {
            // The file's "default" fills the skin made above instead of adding a second one of
            // that name.
            skin = data.skins.front().get();
        } else {
            if (it.key().empty()) return r.Fail("skins", "a skin needs a name");
            data.skins.push_back(std::make_unique<Skin>(it.key()));
            skin = data.skins.back().get();
        }
        if (!it->is_object()) return r.Fail(at, "expected an object of slots");
        for (auto s = it->begin(); s != it->end(); ++s) {
            const std::string slotAt = at + "." + s.key();
            // Attachments are filed under the slot's index, which is why slots have to be read
            // before skins.
            const int slot = data.FindSlot(s.key());
            if (slot < 0) return r.Fail(slotAt, "no slot \"" + s.key() + "\"");
            if (!s->is_object()) return r.Fail(slotAt, "expected an object of attachments");
            for (auto a = s->begin(); a != s->end(); ++a) {
                if (a.key().empty()) return r.Fail(slotAt, "an attachment needs a name");
                Attachment attachment;
                attachment.name = a.key();
                if (!ReadAttachment(r, *a, slotAt + "." + a.key(), attachment)) return false;
                skin->Add(slot, std::move(attachment));
            }
        }
    }
    return true;
}

// Whether any skin shows something for this slot under this name.
bool AttachmentExists(const SkeletonData& data, int slot, const std::string& name) {
    for (const auto& skin : data.skins) {
        if (skin->Find(slot, name)) return true;
    }
    return false;
}

// Reads the keys of one bone property into `tl`. The time order starts afresh for each list, while
// `end` is shared by the whole animation and only ever grows, so it finishes as the latest key
// time of all timelines.
bool ReadBoneKeys(Reader& r, const json& list, const std::string& at, Animation::BoneProperty p,
                  Animation::BoneTimeline& tl, float& end) {
    if (!list.is_array() || list.empty()) return r.Fail(at, "expected a list of keys");
    float last = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& k = list[i];
        const std::string kat = Reader::Index(at, i);
        Animation::BoneKey key;
        // A rotation has a single value, so its angle travels in key.x.
        if (p == Animation::BoneProperty::Rotate) {
            if (!r.Keys(k, kat, {"time", "angle", "curve"}) || !r.Number(k, kat, "angle", key.x)) {
                return false;
            }
        } else {
            // An omitted scale axis must mean "unchanged", which is 1 for a factor: {"x": 2} gives
            // a scale of (2, 1).
            if (p == Animation::BoneProperty::Scale) key.x = key.y = 1;
            if (!r.Keys(k, kat, {"time", "x", "y", "curve"}) || !r.Number(k, kat, "x", key.x) ||
                !r.Number(k, kat, "y", key.y)) {
                return false;
            }
        }
        // `last` is updated inside Time, so the call has to run once per key, in list order.
        if (!r.Time(k, kat, key.time, last) || !r.CurveValue(k, kat, key.curve)) return false;
        end = std::max(end, key.time);
        tl.keys.push_back(key);
    }
    return true;
}

// Gathers the timelines in local lists first, because the Animation is constructed with its
// duration and that is known only after every key has been seen. Nothing is added to `data` unless
// the whole animation reads well.
bool ReadAnimation(Reader& r, const json& a, const std::string& name, SkeletonData& data) {
    const std::string at = "animations." + name;
    if (!r.Keys(a, at, {"duration", "bones", "slots"})) return false;
    float end = 0;
    std::vector<Animation::BoneTimeline> boneTimelines;
    std::vector<Animation::AttachmentTimeline> attachmentTimelines;
    std::vector<Animation::ColorTimeline> colorTimelines;
    if (auto bones = a.find("bones"); bones != a.end()) {
        if (!bones->is_object()) return r.Fail(at + ".bones", "expected an object of bones");
        for (auto b = bones->begin(); b != bones->end(); ++b) {
            const std::string bat = at + ".bones." + b.key();
            const int bone = data.FindBone(b.key());
            if (bone < 0) return r.Fail(bat, "no bone \"" + b.key() + "\"");
            if (!r.Keys(*b, bat, {"rotate", "translate", "scale"})) return false;
            // Going through a fixed table gives each bone's timelines the order rotate, translate,
            // scale, whatever the file's order. A property that is absent adds no timeline.
            const std::pair<const char*, Animation::BoneProperty> props[] = {
                {"rotate", Animation::BoneProperty::Rotate},
                {"translate", Animation::BoneProperty::Translate},
                {"scale", Animation::BoneProperty::Scale}};
            for (const auto& [key, property] : props) {
                auto keys = b->find(key);
                if (keys == b->end()) continue;
                Animation::BoneTimeline tl;
                tl.bone = bone;
                tl.property = property;
                if (!ReadBoneKeys(r, *keys, bat + "." + key, property, tl, end)) return false;
                boneTimelines.push_back(std::move(tl));
            }
        }
    }
    // Attachment and colour keys go into separate timelines, so a slot may have either, both or
    // neither.
    if (auto slots = a.find("slots"); slots != a.end()) {
        if (!slots->is_object()) return r.Fail(at + ".slots", "expected an object of slots");
        for (auto s = slots->begin(); s != slots->end(); ++s) {
            const std::string sat = at + ".slots." + s.key();
            const int slot = data.FindSlot(s.key());
            if (slot < 0) return r.Fail(sat, "no slot \"" + s.key() + "\"");
            if (!r.Keys(*s, sat, {"attachment", "color"})) return false;
            if (auto keys = s->find("attachment"); keys != s->end()) {
                const std::string kat = sat + ".attachment";
                if (!keys->is_array() || keys->empty())
                    return r.Fail(kat, "expected a list of keys");
                Animation::AttachmentTimeline tl;
                tl.slot = slot;
                float last = 0;
                for (size_t i = 0; i < keys->size(); ++i) {
                    const json& k = (*keys)[i];
                    const std::string iat = Reader::Index(kat, i);
                    Animation::AttachmentKey key;
                    if (!r.Keys(k, iat, {"time", "name"}) || !r.Time(k, iat, key.time, last)) {
                        return false;
                    }
                    auto n = k.find("name");
                    // "name" has to be written out even when nothing is named; a forgotten key is
                    // refused rather than read as null.
                    if (n == k.end() || !(n->is_string() || n->is_null())) {
                        return r.Fail(iat + ".name", "expected an attachment name or null");
                    }
                    if (n->is_string()) key.name = n->get<std::string>();
                    // Every skin is searched, since which one will be worn is not known while
                    // loading. A name found in just one skin passes, and an empty name skips the
                    // lookup.
                    if (!key.name.empty() && !AttachmentExists(data, slot, key.name)) {
                        return r.Fail(iat + ".name", "no skin has an attachment \"" + key.name +
                                                         "\" for slot \"" + s.key() + "\"");
                    }
                    end = std::max(end, key.time);
                    tl.keys.push_back(std::move(key));
                }
                attachmentTimelines.push_back(std::move(tl));
            }
            if (auto keys = s->find("color"); keys != s->end()) {
                const std::string kat = sat + ".color";
                if (!keys->is_array() || keys->empty())
                    return r.Fail(kat, "expected a list of keys");
                Animation::ColorTimeline tl;
                tl.slot = slot;
                float last = 0;
                for (size_t i = 0; i < keys->size(); ++i) {
                    const json& k = (*keys)[i];
                    const std::string iat = Reader::Index(kat, i);
                    Animation::ColorKey key;
                    // Time and curve follow the same rules as bone keys; a colour key without
                    // "color" keeps the default of ColorKey.
                    if (!r.Keys(k, iat, {"time", "color", "curve"}) ||
                        !r.Time(k, iat, key.time, last) ||
                        !r.ColorValue(k, iat, "color", key.color) ||
                        !r.CurveValue(k, iat, key.curve)) {
                        return false;
                    }
                    end = std::max(end, key.time);
                    tl.keys.push_back(key);
                }
                colorTimelines.push_back(std::move(tl));
            }
        }
    }
    // Without "duration" the animation ends at its last key. With keys at 0.8 and 1.2 it lasts
    // 1.2; a given 1.5 is accepted and leaves time after the last key, while 1.0 is refused. With
    // no keys `end` is 0, so the same test rejects a negative duration.
    float duration = end;
    if (auto d = a.find("duration"); d != a.end()) {
        if (!JsonToFloat(*d, duration)) return r.Fail(at + ".duration", "expected a finite number");
        if (duration < end) {
            return r.Fail(at + ".duration", "shorter than the animation's last key");
        }
    }
    Animation animation(name, duration);
    animation.boneTimelines = std::move(boneTimelines);
    animation.attachmentTimelines = std::move(attachmentTimelines);
    animation.colorTimelines = std::move(colorTimelines);
    data.animations.push_back(std::move(animation));
    return true;
}

}  // namespace

// Does the whole conversion for an already parsed document. `name` becomes the asset's name and
// the file name in messages. The data is handed out only when complete: on failure the half-filled
// object is dropped with its shared pointer.
std::shared_ptr<SkeletonData> SkeletonLoader::FromJson(const json& doc, const std::string& name,
                                                       std::string& error) {
    Reader r(name + ".skeleton.json", error);
    if (!r.Keys(doc, "", {"kind", "bones", "slots", "skins", "animations"})) return nullptr;
    auto kind = doc.find("kind");
    // Comparing the JSON value directly means a "kind" of another type, such as a number, simply
    // counts as unequal.
    if (kind == doc.end() || *kind != "skeleton") {
        r.Fail("kind", "expected \"skeleton\"");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    auto bones = doc.find("bones");
    if (bones == doc.end()) {
        r.Fail("", "missing \"bones\"");
        return nullptr;
    }
    if (!ReadBones(r, *bones, *data)) return nullptr;
    // Slots may be missing altogether, which leaves the list empty; any skin entry or animation
    // that then names a slot is refused.
    if (auto slots = doc.find("slots"); slots != doc.end() && !ReadSlots(r, *slots, *data)) {
        return nullptr;
    }
    // A default-constructed json is null, which ReadSkins takes as "no skins" while still creating
    // the default one.
    const json noSkins;
    auto skins = doc.find("skins");
    if (!ReadSkins(r, skins == doc.end() ? noSkins : *skins, *data)) return nullptr;
    // The check ReadSlots had to postpone, possible now that the skins are filled. As with
    // animation keys, a match in any one skin is enough.
    for (size_t i = 0; i < data->slots.size(); ++i) {
        const SlotData& slot = data->slots[i];
        if (!slot.attachment.empty() &&
            !AttachmentExists(*data, static_cast<int>(i), slot.attachment)) {
            r.Fail(Reader::Index("slots", i) + ".attachment",
                   "no skin has an attachment \"" + slot.attachment + "\" for this slot");
            return nullptr;
        }
    }
    // Read last, because timelines refer to bones, slots and the attachments found in skins.
    if (auto animations = doc.find("animations"); animations != doc.end()) {
        if (!animations->is_object()) {
            r.Fail("animations", "expected an object of animations by name");
            return nullptr;
        }
        for (auto a = animations->begin(); a != animations->end(); ++a) {
            if (a.key().empty()) {
                r.Fail("animations", "an animation needs a name");
                return nullptr;
            }
            if (!ReadAnimation(r, *a, a.key(), *data)) return nullptr;
        }
    }
    return data;
}

// Parses the text and passes it on to FromJson. A parse failure happens before any Reader exists,
// so the file name is put in front of the message here.
std::shared_ptr<SkeletonData> SkeletonLoader::FromText(const std::string& text,
                                                       const std::string& name,
                                                       std::string& error) {
    json doc;
    std::string why;
    if (!ParseJsonText(text, doc, why)) {
        error = name + ".skeleton.json: " + why;
        return nullptr;
    }
    return FromJson(doc, name, error);
}

std::shared_ptr<SkeletonData> SkeletonLoader::LoadAsset(const std::string& name,
                                                        std::string& error) {
    std::string text;
    std::string why;
    // The reason from ReadText is passed on as it is, without the file name prefix the other
    // failures get.
    if (!AssetDatabase::Get().ReadText(name, ".skeleton.json", text, &why)) {
        error = why;
        return nullptr;
    }
    return FromText(text, name, error);
}

namespace {
// The constant exists only so that its initialiser runs, which registers the loader during static
// initialisation. AssetDatabase::Get() therefore has to work before main starts.
[[maybe_unused]] const bool kRegistered = [] {
    AssetDatabase::Get().RegisterLoader(
        typeid(SkeletonData), [](const std::string& name, std::string& error) {
            // Loaders return an untyped pointer, filed under the typeid above. The cast shares
            // ownership with the original, so the SkeletonData is still destroyed as its real
            // type; the typeid and the returned type must stay in step.
            return std::static_pointer_cast<void>(SkeletonLoader::LoadAsset(name, error));
        });
    return true;
}();
}  // namespace

}  // namespace ph
