// The one reader of designer data: each kind of field, its range, optional fields and
// lists, always reported as `file: field.path: reason`.
#include <gtest/gtest.h>

#include "core/DataFile.h"
#include "engine/render/Assets.h"

namespace pond {
namespace {

using json = nlohmann::json;

struct SchemaCase {
    const char* what;
    const char* doc;
    const char* error;  // "" when the document passes
};

TEST(DataReader, ASchemaNamesTheFirstFieldThatBreaksIt) {
    engine::Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
    using F = DataField;
    const DataSchema schema = {
        {"size", F::Number, {0, 10, true}},
        {"count", F::Whole, {1, 5}},
        {"name", F::Text},
        {"on", F::Bool, kWorldSpan, true},
        {"at", F::Point},
        {"rows", F::List},
        {"rows.*.icon", F::Picture},
        {"rows.*.tint", F::Number, {0, 1}, true},
    };
    const SchemaCase cases[] = {
        {"good", R"({"size":2,"count":3,"name":"a","at":[1,2],
           "rows":[{"icon":"Sprites/UI/Coin"}]})",
         ""},
        {"missing", R"({"count":3})", "d.json: size: missing"},
        {"open lower end", R"({"size":0})", "d.json: size: must be above 0 and at most 10"},
        {"beyond sense", R"({"size":1e300})", "d.json: size: must be above 0 and at most 10"},
        {"text for a number", R"({"size":"2"})", "d.json: size: must be a number"},
        {"fraction", R"({"size":1,"count":2.5})", "d.json: count: must be a whole number"},
        {"whole out of range", R"({"size":1,"count":9})", "d.json: count: must be from 1 to 5"},
        {"empty text", R"({"size":1,"count":1,"name":""})",
         "d.json: name: must be a non-empty text"},
        {"optional but wrong", R"({"size":1,"count":1,"name":"a","on":1})",
         "d.json: on: must be true or false"},
        {"point far away", R"({"size":1,"count":1,"name":"a","at":[0,-5000]})",
         "d.json: at[1]: must be from -1000 to 1000"},
        {"row's picture", R"({"size":1,"count":1,"name":"a","at":[0,0],
           "rows":[{"icon":"Sprites/UI/Coin"},{"icon":"Sprites/Nowhere"}]})",
         "d.json: rows[1].icon: picture 'Sprites/Nowhere' is not in the asset folder"},
        {"row's optional field", R"({"size":1,"count":1,"name":"a","at":[0,0],
           "rows":[{"icon":"Sprites/UI/Coin","tint":2}]})",
         "d.json: rows[0].tint: must be from 0 to 1"},
        {"not an object", R"({"size":1,"count":1,"name":"a","at":[0,0],"rows":[3]})",
         "d.json: rows[0]: must be an object"},
    };
    for (const auto& c : cases) {
        DataReader r("d.json");
        bool ok = r.Check(json::parse(c.doc), schema);
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.what;
        EXPECT_EQ(r.Error(), c.error) << c.what;
    }
}

TEST(DataReader, TheFirstFaultIsKeptAndReadsStopThere) {
    DataReader r("f.json");
    json doc = json::parse(R"({"a": "x", "b": 3, "colour": "#12345g", "way": "North"})");
    float f = 0;
    int i = 0;
    EXPECT_FALSE(r.Number(doc, "", "a", &f, {0, 1}));
    EXPECT_FALSE(r.Whole(doc, "", "b", &i, 0, 1));
    EXPECT_EQ(r.Error(), "f.json: a: must be a number");

    DataReader colours("f.json");
    engine::Color c;
    EXPECT_FALSE(colours.Colour(doc, "", "colour", &c));
    EXPECT_EQ(colours.Error(), "f.json: colour: must be a colour \"#rrggbb\"");

    DataReader ways("f.json");
    int way = -1;
    EXPECT_FALSE(ways.Choice(doc, "", "way", {"Left", "Right", "Up"}, &way));
    EXPECT_EQ(ways.Error(), "f.json: way: must be Left, Right or Up");

    DataReader lists("f.json");
    EXPECT_EQ(lists.List(json::parse(R"({"l": [1]})"), "top", "l", 2), nullptr);
    EXPECT_EQ(lists.Error(), "f.json: top.l: must hold exactly 2 entries");
}

}  // namespace
}  // namespace pond
