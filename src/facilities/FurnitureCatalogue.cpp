#include "facilities/FurnitureCatalogue.h"

#include <set>

#include "core/DataFile.h"
#include "core/SaveKeys.h"
#include "engine/render/Assets.h"

namespace pond {

namespace {

using json = nlohmann::json;

FurnitureCatalogue& Current() {
    static FurnitureCatalogue c;
    return c;
}

// Walks the document and remembers the first fault with the path of its field.
class Reader {
  public:
    std::string fault;

    bool Fail(const std::string& where, const std::string& why) {
        if (fault.empty()) fault = where + ": " + why;
        return false;
    }
    const json* Field(const json& node, const std::string& where, const char* key) {
        if (!node.is_object() || !node.contains(key)) {
            Fail(Join(where, key), "missing");
            return nullptr;
        }
        return &node[key];
    }
    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string At(const std::string& where, size_t i) {
        return where + "[" + std::to_string(i) + "]";
    }

    bool Text(const json& node, const std::string& where, const char* key, std::string* out) {
        const json* v = Field(node, where, key);
        if (!v) return false;
        if (!v->is_string() || v->get<std::string>().empty())
            return Fail(Join(where, key), "must be a non-empty text");
        *out = v->get<std::string>();
        return true;
    }
    bool Number(const json& node, const std::string& where, const char* key, float* out, float min,
                float below) {
        const json* v = Field(node, where, key);
        if (!v) return false;
        if (!v->is_number()) return Fail(Join(where, key), "must be a number");
        float f = v->get<float>();
        if (f < min || f >= below)
            return Fail(Join(where, key),
                        "must be at least " + Show(min) + " and below " + Show(below));
        *out = f;
        return true;
    }
    bool Integer(const json& node, const std::string& where, const char* key, int* out, int min,
                 int max) {
        const json* v = Field(node, where, key);
        if (!v) return false;
        if (!v->is_number_integer()) return Fail(Join(where, key), "must be a whole number");
        long long n = v->get<long long>();
        if (n < min || n > max)
            return Fail(Join(where, key),
                        "must be from " + std::to_string(min) + " to " + std::to_string(max));
        *out = (int)n;
        return true;
    }
    bool Picture(const json& node, const std::string& where, const char* key, std::string* name,
                 engine::TextureRef* tex) {
        if (!Text(node, where, key, name)) return false;
        if (engine::Assets::Resolve(*name + ".svg").empty() &&
            engine::Assets::Resolve(*name + ".png").empty())
            return Fail(Join(where, key), "picture '" + *name + "' is not in the asset folder");
        if (tex) *tex = engine::Assets::Sprite(*name);
        return true;
    }
    bool Point(const json& node, const std::string& where, const char* key, engine::Vec2* out) {
        const json* v = Field(node, where, key);
        if (!v) return false;
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
            return Fail(Join(where, key), "must be a point [x, y]");
        *out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        return true;
    }
    const json* List(const json& node, const std::string& where, const char* key, size_t exact) {
        const json* v = Field(node, where, key);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Fail(Join(where, key), "must be a list");
            return nullptr;
        }
        if (exact && v->size() != exact) {
            Fail(Join(where, key), "must hold exactly " + std::to_string(exact) + " entries");
            return nullptr;
        }
        return v;
    }

    // One level record. Levels are numbered from 1; the placeholder has level 0 or less.
    bool Record(const json& node, const std::string& where, FurnitureType type, bool placeholder,
                FurnitureData* d) {
        if (!node.is_object()) return Fail(where, "must be an object");
        static const char* names[] = {"Name_en", "Name_cn", "Name_cntr",
                                      "Name_ar", "Name_pt", "Name_id"};
        static const char* descs[] = {"Des_en", "Des_cn", "Des_cntr", "Des_ar", "Des_pt", "Des_id"};
        std::string* nameOut[] = {&d->Name_en, &d->Name_cn, &d->Name_cntr,
                                  &d->Name_ar, &d->Name_pt, &d->Name_id};
        std::string* descOut[] = {&d->Des_en, &d->Des_cn, &d->Des_cntr,
                                  &d->Des_ar, &d->Des_pt, &d->Des_id};
        for (int i = 0; i < 6; ++i)
            if (!Text(node, where, names[i], nameOut[i]) ||
                !Text(node, where, descs[i], descOut[i]))
                return false;
        if (placeholder) {
            if (!Integer(node, where, "Level", &d->Level, -1000, 0)) return false;
        } else if (!Integer(node, where, "Level", &d->Level, 1, 1000)) {
            return false;
        }
        if (!Picture(node, where, "Icon", &d->iconName, &d->Icon)) return false;
        if (!Picture(node, where, "Sprite", &d->spriteName, &d->Sprite)) return false;
        // Seats shorten cooldowns, rest places set rest lengths, decor earns income; each
        // kind keeps the other values at 0 so the detail window hides their rows.
        bool seat = type == FurnitureType::Seat, rest = type == FurnitureType::Rest;
        bool real = !placeholder;
        if (!Number(node, where, "ReduceCD", &d->ReduceCD, 0, seat && real ? 30.f : 1e-6f))
            return false;
        if (!Integer(node, where, "Income", &d->Income, 0, !seat && !rest && real ? 1000000 : 0))
            return false;
        if (!Number(node, where, "ReduceRestTime", &d->ReduceRestTime, 0, 1e6f)) return false;
        // The rest countdown shows minutes and seconds only, so rests stay below an hour.
        if (!Number(node, where, "RestTime", &d->RestTime, rest && real ? 1.f : 0.f,
                    rest && real ? 60.f : 1e-6f))
            return false;
        d->type = type;
        d->status = FurnitureStatus::Lock;
        return true;
    }

    bool Line(const json& node, const std::string& where, FurnitureType type,
              FurnitureUpgrade* line, FurnitureData* placeholder) {
        if (!Text(node, where, "name", &line->name)) return false;
        const json* p = Field(node, where, "placeholder");
        if (!p || !Record(*p, Join(where, "placeholder"), type, true, placeholder)) return false;
        const json* levels = List(node, where, "levels", SaveKeys::LevelsPerLine);
        if (!levels) return false;
        line->List.clear();
        for (size_t i = 0; i < levels->size(); ++i) {
            FurnitureData d;
            std::string at = At(Join(where, "levels"), i);
            if (!Record((*levels)[i], at, type, false, &d)) return false;
            if (!line->List.empty() && d.Level <= line->List.back().Level)
                return Fail(Join(at, "Level"), "must be above the level before it");
            line->List.push_back(std::move(d));
        }
        return true;
    }

    bool Prices(const json& node, const char* key, size_t exact, FurniturePrice* out) {
        const json* list = List(node, "", key, exact);
        if (!list) return false;
        out->List.clear();
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = At(key, i);
            PriceData p;
            if (!Text((*list)[i], at, "Name", &p.Name)) return false;
            if (out->Find(p.Name))
                return Fail(Join(at, "Name"), "'" + p.Name + "' is priced twice");
            const json* prices = List((*list)[i], at, "PriceList", SaveKeys::LevelsPerLine);
            if (!prices) return false;
            for (size_t k = 0; k < prices->size(); ++k) {
                const json& v = (*prices)[k];
                if (!v.is_number_integer() || v.get<long long>() < 0 ||
                    v.get<long long>() > 2000000000)
                    return Fail(At(Join(at, "PriceList"), k),
                                "must be a whole number of coins from 0");
                p.PriceList.push_back(v.get<int>());
            }
            out->List.push_back(std::move(p));
        }
        return true;
    }

    bool Room(const json& node, const std::string& where, RoomType* out) {
        std::string name;
        if (!Text(node, where, "room", &name)) return false;
        auto room = RoomTypeFromName(name);
        if (!room) return Fail(Join(where, "room"), "must be Pond, StaffRoom or Collection");
        *out = *room;
        return true;
    }

    bool Direction(const json& node, const std::string& where, SeatDirection* out) {
        std::string name;
        if (!Text(node, where, "direction", &name)) return false;
        if (name == "Left")
            *out = SeatDirection::Left;
        else if (name == "Right")
            *out = SeatDirection::Right;
        else if (name == "Up")
            *out = SeatDirection::Up;
        else if (name == "Down")
            *out = SeatDirection::Down;
        else
            return Fail(Join(where, "direction"), "must be Left, Right, Up or Down");
        return true;
    }

  private:
    static std::string Show(float f) {
        std::string s = std::to_string(f);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

bool Read(const json& doc, Reader& r, FurnitureCatalogue& c) {
    if (!doc.is_object()) return r.Fail("document", "must hold a JSON object");
    if (!r.Picture(doc, "", "bucket", &c.bucketSprite, nullptr)) return false;
    if (!r.Picture(doc, "", "boat", &c.boatSprite, nullptr)) return false;
    const json* seatLine = r.Field(doc, "", "seatLine");
    if (!seatLine ||
        !r.Line(*seatLine, "seatLine", FurnitureType::Seat, &c.seatLine, &c.seatPlaceholder))
        return false;
    const json* restLine = r.Field(doc, "", "restLine");
    if (!restLine ||
        !r.Line(*restLine, "restLine", FurnitureType::Rest, &c.restLine, &c.restPlaceholder))
        return false;

    const json* decor = r.List(doc, "", "decor", 0);
    if (!decor) return false;
    c.decor.clear();
    for (size_t i = 0; i < decor->size(); ++i) {
        std::string at = Reader::At("decor", i);
        DecorLine d;
        if (!r.Line((*decor)[i], at, FurnitureType::Furniture, &d.line, &d.placeholder))
            return false;
        if (!r.Room((*decor)[i], at, &d.room) || !r.Point((*decor)[i], at, "position", &d.position))
            return false;
        c.decor.push_back(std::move(d));
    }

    if (!r.Prices(doc, "seatPrices", SaveKeys::SeatCount, &c.seatPrices)) return false;
    if (!r.Prices(doc, "restPrices", SaveKeys::RestCount, &c.restPrices)) return false;
    if (!r.Prices(doc, "furniturePrices", c.decor.size(), &c.furniturePrices)) return false;
    for (size_t i = 0; i < c.decor.size(); ++i)
        if (!c.furniturePrices.Find(c.decor[i].line.name))
            return r.Fail(Reader::Join(Reader::At("decor", i), "name"),
                          "'" + c.decor[i].line.name + "' has no entry in furniturePrices");

    const json* seats = r.List(doc, "", "seats", SaveKeys::SeatCount);
    if (!seats) return false;
    c.seats.clear();
    std::set<std::string> seatNames;
    for (size_t i = 0; i < seats->size(); ++i) {
        std::string at = Reader::At("seats", i);
        const json& s = (*seats)[i];
        SeatPlace p;
        if (!r.Text(s, at, "name", &p.name) || !r.Point(s, at, "position", &p.position) ||
            !r.Direction(s, at, &p.direction) || !r.Point(s, at, "sitOffset", &p.sitOffset) ||
            !r.Point(s, at, "bucketOffset", &p.bucketOffset))
            return false;
        if (!seatNames.insert(p.name).second)
            return r.Fail(Reader::Join(at, "name"), "'" + p.name + "' is used twice");
        const json* water = r.Field(s, at, "onWater");
        if (!water) return false;
        if (!water->is_boolean())
            return r.Fail(Reader::Join(at, "onWater"), "must be true or false");
        p.onWater = water->get<bool>();
        // Partners take the boat to the last two seats only.
        if (p.onWater != (i >= 10))
            return r.Fail(Reader::Join(at, "onWater"),
                          i >= 10 ? "must be true: seats 10 and 11 are on the water"
                                  : "must be false: only seats 10 and 11 are on the water");
        c.seats.push_back(std::move(p));
    }

    // Names that are saved-state keys may not repeat among themselves.
    std::set<std::string> keys;
    for (const auto& k : c.KeyNames())
        if (!keys.insert(k).second)
            return r.Fail("names", "'" + k + "' is used by two entries or lines");
    return true;
}

}  // namespace

bool FurnitureCatalogue::LoadDocument(const json& doc, const std::string& file,
                                      std::string* error) {
    Reader r;
    FurnitureCatalogue c;
    if (!Read(doc, r, c)) {
        if (error) *error = file + ": field " + r.fault;
        return false;
    }
    Current() = std::move(c);
    return true;
}

bool FurnitureCatalogue::Load(const std::string& dataDir, std::string* error) {
    std::string path = dataDir + "/" + kFile;
    json doc;
    if (!ReadDataFile(path, &doc, error)) return false;
    return LoadDocument(doc, path, error);
}

const FurnitureCatalogue& FurnitureCatalogue::Get() {
    return Current();
}

std::vector<std::string> FurnitureCatalogue::KeyNames() const {
    std::vector<std::string> out;
    for (const auto& d : decor) out.push_back(d.line.name);
    for (const auto& p : seatPrices.List) out.push_back(p.Name);
    for (const auto& p : restPrices.List) out.push_back(p.Name);
    return out;
}

}  // namespace pond
