/*
 * Reads the cast, the animation rates and the walking start points from partners.json and keeps
 * them in static tables for the rest of the program. Load checks everything into local variables
 * and fills the tables only at the end, so a bad file changes nothing and leaves its reason in the
 * error text. ReadPartner checks a single record, while Load checks what depends on the whole
 * list, namely the numbering and the unique names.
 */
#include "partners/PartnerTable.h"

#include <nlohmann/json.hpp>
#include <set>

#include "core/DataFile.h"

namespace pond {

using json = nlohmann::json;

namespace {

// A partner's cooldown and every rate are seconds or frames a second: far below a day.
constexpr DataRange kPositive{0, 86400, true};

// The checks are chained with &&, so reading stops at the first bad field and the error speaks of
// that one. Level, NowVP and Status are not read: they change in play and keep their defaults
// here.
bool ReadPartner(const json& node, const std::string& where, Partner& p, DataReader& r) {
    if (!node.is_object()) return r.Fail(where, "must be an object");
    auto text = [&](const char* key, std::string& out) { return r.Text(node, where, key, &out); };
    bool ok = r.Whole(node, where, "ID", &p.ID, 1, 100000) && text("Name_en", p.Name_en) &&
              text("Name_cn", p.Name_cn) && text("Name_cntr", p.Name_cntr) &&
              text("Name_ar", p.Name_ar) && r.Bool(node, where, "Sex", &p.Sex) &&
              r.Picture(node, where, "Head", &p.Head) &&
              r.Picture(node, where, "Image", &p.Image) && text("Des_en", p.Des_en) &&
              text("Des_cn", p.Des_cn) && text("Des_cntr", p.Des_cntr) &&
              text("Des_ar", p.Des_ar) && text("Des_id", p.Des_id) && text("Des_pt", p.Des_pt) &&
              text("Motto_en", p.Motto_en) && text("Motto_cn", p.Motto_cn) &&
              text("Motto_cntr", p.Motto_cntr) && text("Motto_ar", p.Motto_ar) &&
              text("Motto_id", p.Motto_id) && text("Motto_pt", p.Motto_pt) &&
              r.Whole(node, where, "MaxVP", &p.MaxVP, 1, 1000000) &&
              r.Whole(node, where, "Skill", &p.Skill, 0, 1000000) &&
              r.Whole(node, where, "Income", &p.Income, 0, 1000000) &&
              r.Number(node, where, "CD", &p.CD, kPositive) && text("Frames", p.Frames);
    if (!ok) return false;
    // Runs only once Frames has been read. Each of the 18 names must exist in the partner's
    // folder, so one absent picture rejects the record at loading instead of leaving a gap in an
    // animation.
    for (const auto& f : PartnerTable::FrameNames())
        if (!DataReader::PictureExists(p.Frames + "/" + f))
            return r.Fail(DataReader::Join(where, "Frames"),
                          "picture '" + p.Frames + "/" + f + "' is not in the asset folder");
    return true;
}

}  // namespace

// The tables are statics inside functions, created at first use, so they are ready even for code
// that runs during static initialisation.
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

// Replacing the cast destroys the old records, so pointers into them must not be kept across this
// call. The start points are not part of it; Load sets them separately.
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
    DataReader r(dataDir + "/partners.json");
    // Writes through error without a test, so callers must pass a valid pointer.
    auto fail = [&] {
        *error = r.Error();
        return false;
    };
    json doc;
    if (!r.Open(&doc)) return fail();

    Animation anim;
    const json* a = r.Object(doc, "", "animation");
    // The null test comes first and || stops there, so a missing object is never dereferenced.
    if (!a || !r.Number(*a, "animation", "speed", &anim.speed, kPositive) ||
        !r.Number(*a, "animation", "walkFps", &anim.walkFps, kPositive) ||
        !r.Number(*a, "animation", "waitFps", &anim.waitFps, kPositive) ||
        !r.Number(*a, "animation", "catchFps", &anim.catchFps, kPositive))
        return fail();

    std::vector<engine::Vec2> from;
    const json* points = r.List(doc, "", "starts", 0, 1);
    if (!points) return fail();
    for (size_t i = 0; i < points->size(); ++i) {
        const json& pt = (*points)[i];
        // The order matters: size and number types are tested before the values are fetched, since
        // fetching a number from another JSON type throws. The bounds are tested as double, before
        // the narrowing to float.
        if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number() ||
            std::abs(pt[0].get<double>()) > kWorldSpan.max ||
            std::abs(pt[1].get<double>()) > kWorldSpan.max) {
            r.Fail(DataReader::At("starts", i), "must be a point [x, y] inside the world");
            return fail();
        }
        from.push_back({pt[0].get<float>(), pt[1].get<float>()});
    }

    const json* list = r.List(doc, "", "partners", 0, 1);
    if (!list) return fail();
    std::vector<Partner> cast;
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string where = DataReader::At("partners", i);
        Partner p;
        if (!ReadPartner((*list)[i], where, p, r)) return fail();
        // The travel window shows the head at index ID - 1: numbered from 1 without gaps.
        if (p.ID != (int)i + 1) {
            r.Fail(where + ".ID", "must be " + std::to_string(i + 1));
            return fail();
        }
        // insert reports false for a name already present. PartnerControl saves level and vitality
        // under Name_en, so two partners of one name would share their progress.
        if (!names.insert(p.Name_en).second) {
            r.Fail(where + ".Name_en", "'" + p.Name_en + "' is used twice");
            return fail();
        }
        cast.push_back(std::move(p));
    }
    // Nothing can fail from here on, so the tables are never left half replaced by a rejected
    // file.
    Set(std::move(cast), anim);
    starts() = std::move(from);
    return true;
}

}  // namespace pond
