#pragma once
// The one reader of designer data files. A reader walks a document field by field; each
// field is read by its kind (text, whole number, number, point, picture, ...) with its
// range, required unless asked for as optional. The first fault is kept in one form:
// `file: field.path: reason` (a fault of the whole file: `file: reason`).
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace pond {

// Reads one designer file into doc: false with one message naming the file when it is
// missing, a folder, unreadable or not JSON.
bool ReadDataFile(const std::string& path, nlohmann::json* doc, std::string* error);

// The values a number may take, both ends included unless marked open.
struct DataRange {
    double min, max;
    bool minOpen = false, maxOpen = false;

    bool Holds(double v) const;
    std::string Describe() const;
};

// The most coins one price may ask, so that a few summed cannot wrap a 32-bit total.
inline constexpr long long kMostCoins = 2000000000;
// Far beyond any place of the world, but well inside float.
inline constexpr DataRange kWorldSpan{-1000, 1000};

// One field of a declared file shape. The path walks objects by name; "*" stands for
// every element of a list ("houses.*.name").
struct DataField {
    enum Kind { Number, Whole, Text, Bool, List, Object, Point, Picture, PictureList };
    std::string path;
    Kind kind;
    DataRange range = kWorldSpan;  // numbers, whole numbers and both coordinates of points
    bool optional = false;
};
using DataSchema = std::vector<DataField>;

class DataReader {
  public:
    using json = nlohmann::json;

    explicit DataReader(std::string file) : file_(std::move(file)) {}

    // Reads the file and checks that it holds an object.
    bool Open(json* doc);

    // Keeps the first fault; always false.
    bool Fail(const std::string& field, const std::string& why);
    bool Failed() const { return !fault_.empty(); }
    const std::string& Error() const { return fault_; }
    const std::string& File() const { return file_; }

    static std::string Join(const std::string& where, const std::string& key);
    static std::string At(const std::string& where, size_t index);

    // The field `key` of the object node (at `where`), or nullptr: a fault unless optional.
    const json* Field(const json& node, const std::string& where, const std::string& key,
                      bool optional = false);
    // Non-empty text.
    bool Text(const json& node, const std::string& where, const std::string& key, std::string* out);
    bool Whole(const json& node, const std::string& where, const std::string& key, int* out,
               long long min, long long max);
    bool Number(const json& node, const std::string& where, const std::string& key, float* out,
                DataRange range);
    bool Bool(const json& node, const std::string& where, const std::string& key, bool* out);
    // [x, y], each inside range.
    bool Point(const json& node, const std::string& where, const std::string& key,
               engine::Vec2* out, DataRange range = kWorldSpan);
    // The name of a picture of the asset folder (.svg or .png).
    bool Picture(const json& node, const std::string& where, const std::string& key,
                 std::string* out);
    // "#rrggbb"
    bool Colour(const json& node, const std::string& where, const std::string& key,
                engine::Color* out);
    // One of the names; out is its index.
    bool Choice(const json& node, const std::string& where, const std::string& key,
                const std::vector<std::string>& names, int* out);
    // A list; `exact` entries when not 0, else at least `least`.
    const json* List(const json& node, const std::string& where, const std::string& key,
                     size_t exact = 0, size_t least = 0);
    // An object.
    const json* Object(const json& node, const std::string& where, const std::string& key);

    // Every field of the schema, in its order; stops at the first fault.
    bool Check(const json& doc, const DataSchema& schema);

    static bool PictureExists(const std::string& name);

  private:
    bool CheckPath(const json& node, const std::string& rest, const std::string& where,
                   const DataField& field);
    bool CheckValue(const json& v, const std::string& where, const DataField& field);

    std::string file_;
    std::string fault_;
};

}  // namespace pond
