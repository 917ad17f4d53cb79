/*
 * Turns the parsed furniture document into a checked FurnitureCatalogue and puts it in place as
 * the one shared instance. Load opens the file and passes the JSON to LoadDocument, where Read
 * fills a fresh local catalogue through the Reader. Only a catalogue that passes the checks is
 * moved over the shared one, so a failed load leaves the earlier content as it was. Reading stops
 * at the first failure, and the Reader holds its text until it is copied to the caller. The order
 * inside Read matters: the decor prices are checked against decor lines already read, and the key
 * check needs the decor and both other price lists filled.
 */
#include "facilities/FurnitureCatalogue.h"

#include <set>

#include "core/DataFile.h"
#include "core/SaveKeys.h"
#include "engine/render/Assets.h"

namespace pond {

namespace {

using json = nlohmann::json;

// Built empty on the first call, so reading the catalogue before a successful load gives empty
// lists. The object itself stays at one address, but a later load replaces its lists, so pointers
// to their elements must not be kept across a load.
FurnitureCatalogue& Current() {
    static FurnitureCatalogue c;
    return c;
}

// The furniture file's own shapes, over the shared field reader.
class Reader : public DataReader {
  public:
    using DataReader::DataReader;

    // One level record. Levels are numbered from 1; the placeholder has level 0 or less.
    bool Record(const json& node, const std::string& where, FurnitureType type, bool placeholder,
                FurnitureData* d) {
        if (!node.is_object()) return Fail(where, "must be an object");
        // The keys and their targets are paired by index, so these two tables and the two pointer
        // arrays below must keep the same language order, and the loop bound must match their
        // length.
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
        // FurnitureItem::IsBuilt and Rest::ShowLevel take a Level above 0 as built, so a
        // placeholder with a positive level would make an empty place count as built.
        if (placeholder) {
            if (!Whole(node, where, "Level", &d->Level, -1000, 0)) return false;
        } else if (!Whole(node, where, "Level", &d->Level, 1, 1000)) {
            return false;
        }
        if (!Picture(node, where, "Icon", &d->iconName)) return false;
        if (!Picture(node, where, "Sprite", &d->spriteName)) return false;
        d->Icon = engine::Assets::Sprite(d->iconName);
        d->Sprite = engine::Assets::Sprite(d->spriteName);
        // Seats shorten cooldowns, rest places set rest lengths, decor earns income; each
        // kind keeps the other values at 0 so the detail window hides their rows.
        bool seat = type == FurnitureType::Seat, rest = type == FurnitureType::Rest;
        bool real = !placeholder;
        DataRange none{0, 0};
        if (!Number(node, where, "ReduceCD", &d->ReduceCD,
                    seat && real ? DataRange{0, 30, false, true} : none))
            return false;
        // Only a real decor level may earn: its upper bound is 1000000, while for a seat, a rest
        // place or a placeholder it drops to 0.
        if (!Whole(node, where, "Income", &d->Income, 0, !seat && !rest && real ? 1000000 : 0))
            return false;
        // Unlike the other three effect values, this one has the same range for each type and for
        // placeholders.
        if (!Number(node, where, "ReduceRestTime", &d->ReduceRestTime, {0, 1e6, false, true}))
            return false;
        // The rest countdown shows minutes and seconds only, so rests stay below an hour.
        if (!Number(node, where, "RestTime", &d->RestTime,
                    rest && real ? DataRange{1, 60, false, true} : none))
            return false;
        // Neither value is read from the node: the type follows from the line being read, and each
        // record starts out locked.
        d->type = type;
        d->status = FurnitureStatus::Lock;
        return true;
    }

    // On failure the outputs may be left partly filled; that does no harm because LoadDocument
    // then drops the whole catalogue.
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
            // Levels must rise strictly but may skip numbers: 1, 2, 4, 7 passes, while 1, 2, 2, 3
            // fails at index 2. Code that picks a level uses its position in the list, not this
            // number.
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
            // Find returns the first match, so a second entry of the same name could never be
            // reached.
            if (out->Find(p.Name))
                return Fail(Join(at, "Name"), "'" + p.Name + "' is priced twice");
            // The length is the same constant that Line uses for its levels, so the price at
            // position k belongs to the level at index k.
            const json* prices = List((*list)[i], at, "PriceList", SaveKeys::LevelsPerLine);
            if (!prices) return false;
            for (size_t k = 0; k < prices->size(); ++k) {
                const json& v = (*prices)[k];
                // The type test must come first, since get throws on a value that is not a number.
                // The bounds are compared as long long, before the value is narrowed to int.
                if (!v.is_number_integer() || v.get<long long>() < 0 ||
                    v.get<long long>() > kMostCoins)
                    return Fail(At(Join(at, "PriceList"), k),
                                "must be a whole number of coins from 0");
                p.PriceList.push_back(v.get<int>());
            }
            out->List.push_back(std::move(p));
        }
        return true;
    }

    bool Room(const json& node, const std::string& where, RoomType* out) {
        std::vector<std::string> names;
        // Names are gathered in enum order so that the chosen index can be cast straight back;
        // this needs the room values to run from 0 without gaps.
        for (int i = 0; i < kRoomCount; ++i) names.emplace_back(RoomTypeName(RoomType(i)));
        int index = 0;
        if (!Choice(node, where, "room", names, &index)) return false;
        *out = RoomType(index);
        return true;
    }

    bool Direction(const json& node, const std::string& where, SeatDirection* out) {
        // Both tables must keep the same order, as the index found in one picks from the other.
        // "Right" gives index 1 and so SeatDirection::Right, whatever the enum's numeric values
        // are.
        static const std::vector<std::string> names = {"Left", "Right", "Up", "Down"};
        static const SeatDirection ways[] = {SeatDirection::Left, SeatDirection::Right,
                                             SeatDirection::Up, SeatDirection::Down};
        int index = 0;
        if (!Choice(node, where, "direction", names, &index)) return false;
        *out = ways[index];
        return true;
    }
};

bool Read(const json& doc, Reader& r, FurnitureCatalogue& c) {
    if (!doc.is_object()) return r.Fail("", "must hold a JSON object");
    if (!r.Picture(doc, "", "bucket", &c.bucketSprite)) return false;
    if (!r.Picture(doc, "", "boat", &c.boatSprite)) return false;
    const json* seatLine = r.Field(doc, "", "seatLine");
    if (!seatLine ||
        !r.Line(*seatLine, "seatLine", FurnitureType::Seat, &c.seatLine, &c.seatPlaceholder))
        return false;
    const json* restLine = r.Field(doc, "", "restLine");
    if (!restLine ||
        !r.Line(*restLine, "restLine", FurnitureType::Rest, &c.restLine, &c.restPlaceholder))
        return false;

    // The number of decor lines comes from the document, not from SaveKeys, and the furniture
    // price list is held to that count further down.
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
    // Equal counts do not prove that the names match: lines a, b, c against prices a, b, d pass
    // the count and fail here on c.
    for (size_t i = 0; i < c.decor.size(); ++i)
        if (!c.furniturePrices.Find(c.decor[i].line.name))
            return r.Fail(Reader::Join(Reader::At("decor", i), "name"),
                          "'" + c.decor[i].line.name + "' has no entry in furniturePrices");

    const json* seats = r.List(doc, "", "seats", SaveKeys::SeatCount);
    if (!seats) return false;
    c.seats.clear();
    // Seat place names are not part of KeyNames, so they get their own duplicate check and may
    // equal a decor or price name.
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
        if (!r.Bool(s, at, "onWater", &p.onWater)) return false;
        c.seats.push_back(std::move(p));
    }

    // Names that are saved-state keys may not repeat among themselves.
    std::set<std::string> keys;
    // Prices has already refused repeats within one price list, so what this finds is a decor name
    // used twice or a name shared between the decor, seat and rest lists.
    for (const auto& k : c.KeyNames())
        if (!keys.insert(k).second)
            return r.Fail("names", "'" + k + "' is used by two entries or lines");
    return true;
}

}  // namespace

bool FurnitureCatalogue::LoadDocument(const json& doc, const std::string& file,
                                      std::string* error) {
    Reader r(file);
    FurnitureCatalogue c;
    if (!Read(doc, r, c)) {
        if (error) *error = r.Error();
        return false;
    }
    Current() = std::move(c);
    return true;
}

// This Reader only opens and parses; LoadDocument makes its own with the same path, so both kinds
// of error name the same file.
bool FurnitureCatalogue::Load(const std::string& dataDir, std::string* error) {
    std::string path = dataDir + "/" + kFile;
    json doc;
    Reader r(path);
    if (!r.Open(&doc)) {
        if (error) *error = r.Error();
        return false;
    }
    return LoadDocument(doc, path, error);
}

const FurnitureCatalogue& FurnitureCatalogue::Get() {
    return Current();
}

// The names in furniturePrices are left out on purpose: they repeat the decor line names, and
// adding them would make the duplicate check in Read fail for each decor line.
std::vector<std::string> FurnitureCatalogue::KeyNames() const {
    std::vector<std::string> out;
    for (const auto& d : decor) out.push_back(d.line.name);
    for (const auto& p : seatPrices.List) out.push_back(p.Name);
    for (const auto& p : restPrices.List) out.push_back(p.Name);
    return out;
}

}  // namespace pond
