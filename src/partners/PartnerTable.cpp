#include "partners/PartnerTable.h"

#include <nlohmann/json.hpp>
#include <set>

#include "core/DataFile.h"
#include "engine/Assets.h"

namespace pond {

using json = nlohmann::json;

namespace {

bool PictureExists(const std::string& name) {
    return !engine::Assets::Resolve(name + ".svg").empty() ||
           !engine::Assets::Resolve(name + ".png").empty();
}

// Reads fields of one JSON object, remembering the first fault with its path.
struct Reader {
    const json& node;
    std::string where;
    std::string* error;

    bool Fail(const std::string& field, const std::string& why) const {
        *error = "field " + where + (field.empty() ? "" : "." + field) + ": " + why;
        return false;
    }
    const json* Get(const char* field) const {
        if (!node.contains(field)) {
            Fail(field, "missing");
            return nullptr;
        }
        return &node[field];
    }
    bool Text(const char* field, std::string& out) const {
        const json* v = Get(field);
        if (!v) return false;
        if (!v->is_string() || v->get<std::string>().empty()) return Fail(field, "must be a text");
        out = v->get<std::string>();
        return true;
    }
    bool Int(const char* field, int& out, int min) const {
        const json* v = Get(field);
        if (!v) return false;
        if (!v->is_number_integer()) return Fail(field, "must be a whole number");
        out = v->get<int>();
        if (out < min) return Fail(field, "must be at least " + std::to_string(min));
        return true;
    }
    bool Number(const char* field, float& out, float above) const {
        const json* v = Get(field);
        if (!v) return false;
        if (!v->is_number()) return Fail(field, "must be a number");
        out = v->get<float>();
        if (!(out > above)) return Fail(field, "must be above " + std::to_string((int)above));
        return true;
    }
    bool Bool(const char* field, bool& out) const {
        const json* v = Get(field);
        if (!v) return false;
        if (!v->is_boolean()) return Fail(field, "must be true or false");
        out = v->get<bool>();
        return true;
    }
    bool Picture(const char* field, std::string& out) const {
        if (!Text(field, out)) return false;
        if (!PictureExists(out))
            return Fail(field, "picture '" + out + "' is not in the asset folder");
        return true;
    }
};

bool ReadPartner(const json& node, const std::string& where, Partner& p, std::string* error) {
    if (!node.is_object()) {
        *error = "field " + where + ": must be an object";
        return false;
    }
    Reader r{node, where, error};
    bool ok =
        r.Int("ID", p.ID, 1) && r.Text("Name_en", p.Name_en) && r.Text("Name_cn", p.Name_cn) &&
        r.Text("Name_cntr", p.Name_cntr) && r.Text("Name_ar", p.Name_ar) && r.Bool("Sex", p.Sex) &&
        r.Picture("Head", p.Head) && r.Picture("Image", p.Image) && r.Text("Des_en", p.Des_en) &&
        r.Text("Des_cn", p.Des_cn) && r.Text("Des_cntr", p.Des_cntr) &&
        r.Text("Des_ar", p.Des_ar) && r.Text("Des_id", p.Des_id) && r.Text("Des_pt", p.Des_pt) &&
        r.Text("Motto_en", p.Motto_en) && r.Text("Motto_cn", p.Motto_cn) &&
        r.Text("Motto_cntr", p.Motto_cntr) && r.Text("Motto_ar", p.Motto_ar) &&
        r.Text("Motto_id", p.Motto_id) && r.Text("Motto_pt", p.Motto_pt) &&
        r.Int("MaxVP", p.MaxVP, 1) && r.Int("Skill", p.Skill, 0) && r.Int("Income", p.Income, 0) &&
        r.Number("CD", p.CD, 0) && r.Text("Frames", p.Frames);
    if (!ok) return false;
    for (const auto& f : PartnerTable::FrameNames())
        if (!PictureExists(p.Frames + "/" + f))
            return r.Fail("Frames",
                          "picture '" + p.Frames + "/" + f + "' is not in the asset folder");
    return true;
}

}  // namespace

std::vector<Partner>& PartnerTable::records() {
    static std::vector<Partner> r;
    return r;
}

PartnerTable::Animation& PartnerTable::animation() {
    static Animation a;
    return a;
}

std::vector<engine::Vec2>& PartnerTable::starts() {
    static std::vector<engine::Vec2> s;
    return s;
}

void PartnerTable::Set(std::vector<Partner> cast, Animation anim) {
    records() = std::move(cast);
    animation() = anim;
}

const std::vector<std::string>& PartnerTable::FrameNames() {
    static const std::vector<std::string> names = {
        "Idle",           "Walk0",         "Walk1",         "Walk2",
        "Walk3",          "FishLeftWait0", "FishLeftWait1", "FishLeftCatch0",
        "FishLeftCatch1", "FishUpWait0",   "FishUpWait1",   "FishUpCatch0",
        "FishUpCatch1",   "FishDownWait0", "FishDownWait1", "FishDownCatch0",
        "FishDownCatch1", "Rest"};
    return names;
}

bool PartnerTable::Load(const std::string& dataDir, std::string* error) {
    std::string path = dataDir + "/partners.json";
    auto fail = [&](const std::string& why) {
        *error = path + ": " + why;
        return false;
    };
    json doc;
    if (!ReadDataFile(path, &doc, error)) return false;
    if (!doc.is_object()) return fail("must hold a JSON object");

    Animation anim;
    if (!doc.contains("animation") || !doc["animation"].is_object())
        return fail("field animation: missing");
    Reader a{doc["animation"], "animation", error};
    if (!a.Number("speed", anim.speed, 0) || !a.Number("walkFps", anim.walkFps, 0) ||
        !a.Number("waitFps", anim.waitFps, 0) || !a.Number("catchFps", anim.catchFps, 0))
        return fail(*error);

    std::vector<engine::Vec2> from;
    const json* points = doc.contains("starts") ? &doc["starts"] : nullptr;
    if (!points || !points->is_array() || points->empty())
        return fail("field starts: must be a list of [x, y] points");
    for (size_t i = 0; i < points->size(); ++i) {
        const json& pt = (*points)[i];
        if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number())
            return fail("field starts[" + std::to_string(i) + "]: must be two numbers [x, y]");
        from.push_back({pt[0].get<float>(), pt[1].get<float>()});
    }

    if (!doc.contains("partners") || !doc["partners"].is_array() || doc["partners"].empty())
        return fail("field partners: must be a list of partners");
    std::vector<Partner> cast;
    std::set<std::string> names;
    const json& list = doc["partners"];
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = "partners[" + std::to_string(i) + "]";
        Partner p;
        if (!ReadPartner(list[i], where, p, error)) return fail(*error);
        // The travel window shows the head at index ID - 1: numbered from 1 without gaps.
        if (p.ID != (int)i + 1)
            return fail("field " + where + ".ID: must be " + std::to_string(i + 1));
        if (!names.insert(p.Name_en).second)
            return fail("field " + where + ".Name_en: '" + p.Name_en + "' is used twice");
        cast.push_back(std::move(p));
    }
    Set(std::move(cast), anim);
    starts() = std::move(from);
    return true;
}

}  // namespace pond
