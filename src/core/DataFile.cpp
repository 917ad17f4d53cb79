/*
 * Loads JSON files and checks their contents, turning the first problem found into one message
 * that names the file and the field. ReadDataFile does the loading. DataReader then works in two
 * ways: typed getters copy single fields out, while Check walks a whole document against a schema
 * of dotted paths. Both find members through Field and report through Fail, which keeps only the
 * first fault, so later failures caused by it cannot hide it. The where text passed along is the
 * path to the current node and serves only the messages.
 */
#include "core/DataFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/render/Assets.h"

namespace pond {

using json = nlohmann::json;

namespace {

// Whole numbers as themselves, others with up to six significant digits.
std::string Show(double v) {
    char buf[32];
    // %g drops trailing zeros, so a limit of 5.0 reads "5" in a message and 0.25 stays "0.25".
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// The whole file as bytes, or a reason it cannot be had.
bool Slurp(const std::string& path, std::string* bytes, std::string* why) {
    struct stat st {};
    // c_str() would end at the NUL, and a different, shorter path would be opened.
    if (path.find('\0') != std::string::npos) {
        *why = "name holds a NUL byte";
        return false;
    }
    if (::stat(path.c_str(), &st) != 0) {
        *why = errno == ENOENT ? "missing or unreadable" : std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        *why = "is a folder, not a file";
        return false;
    }
    // Refused before opening, because fopen on a named pipe can wait until something writes to it.
    if (!S_ISREG(st.st_mode)) {
        *why = "is not a regular file";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *why = std::string("missing or unreadable (") + std::strerror(errno) + ")";
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->append(buf, n);
    // fread returns 0 both at the end of the file and on an error, so ferror has to tell them
    // apart. errno is saved before fclose, which may change it.
    bool bad = std::ferror(f);
    int err = errno;
    std::fclose(f);
    if (bad) {
        *why = std::string("cannot be read (") + std::strerror(err) + ")";
        return false;
    }
    return true;
}

}  // namespace

// The caller may pass a null error when only the result matters. After a false return doc is
// unchanged, since it is assigned only once parsing has succeeded.
bool ReadDataFile(const std::string& path, json* doc, std::string* error) {
    std::string bytes, why;
    if (!Slurp(path, &bytes, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    try {
        *doc = json::parse(bytes);
    } catch (const json::parse_error& e) {
        if (error) *error = path + ": malformed JSON at byte " + std::to_string(e.byte);
        return false;
    }
    return true;
}

bool DataRange::Holds(double v) const {
    // NaN and the infinities are refused whatever the limits, so a limit that is itself infinite
    // still admits only finite numbers.
    if (!std::isfinite(v)) return false;
    bool low = minOpen ? v > min : v >= min;
    bool high = maxOpen ? v < max : v <= max;
    return low && high;
}

std::string DataRange::Describe() const {
    // Two closed ends share the short form, "must be from 0 to 1". With an open end each side is
    // worded by itself, as in "must be above 0 and at most 1".
    if (!minOpen && !maxOpen) return "must be from " + Show(min) + " to " + Show(max);
    std::string low = (minOpen ? "above " : "at least ") + Show(min);
    std::string high = (maxOpen ? "below " : "at most ") + Show(max);
    return "must be " + low + " and " + high;
}

bool DataReader::Open(json* doc) {
    std::string error;
    if (!ReadDataFile(file_, doc, &error)) {
        // The message already begins with the path, so it is stored directly; Fail would put the
        // file name in front a second time.
        if (fault_.empty()) fault_ = error;
        return false;
    }
    if (!doc->is_object()) return Fail("", "must hold a JSON object");
    return true;
}

// Always returns false, so a check can report and leave in one statement. An empty field means the
// document as a whole, and its part of the message is left out.
bool DataReader::Fail(const std::string& field, const std::string& why) {
    if (fault_.empty()) fault_ = file_ + ": " + (field.empty() ? "" : field + ": ") + why;
    return false;
}

// Builds the paths used in messages: "" and "rows" give "rows", then "rows[2]" and "name" give
// "rows[2].name".
std::string DataReader::Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

std::string DataReader::At(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// Returns a pointer into node, so it is good only while that document lives and is not changed.
// Null means either a recorded fault or, for an optional field, plain absence with nothing
// recorded. A key whose value is JSON null counts as present.
const json* DataReader::Field(const json& node, const std::string& where, const std::string& key,
                              bool optional) {
    if (!node.is_object()) {
        Fail(where, "must be an object");
        return nullptr;
    }
    auto it = node.find(key);
    if (it == node.end()) {
        if (!optional) Fail(Join(where, key), "missing");
        return nullptr;
    }
    return &*it;
}

bool DataReader::Text(const json& node, const std::string& where, const std::string& key,
                      std::string* out) {
    const json* v = Field(node, where, key);
    if (!v) return false;
    if (!v->is_string() || v->get_ref<const std::string&>().empty())
        return Fail(Join(where, key), "must be a non-empty text");
    *out = v->get<std::string>();
    return true;
}

bool DataReader::Whole(const json& node, const std::string& where, const std::string& key, int* out,
                       long long min, long long max) {
    const json* v = Field(node, where, key);
    if (!v) return false;
    // The test is on the JSON type, so 3 passes and 3.0 is refused.
    if (!v->is_number_integer()) return Fail(Join(where, key), "must be a whole number");
    // Unsigned values above max are caught before the conversion to long long, where
    // 18446744073709551615 would turn into -1. The result is later cast to int, so min and max
    // must themselves fit an int.
    bool big = v->is_number_unsigned() && v->get<unsigned long long>() > (unsigned long long)max;
    long long n = big ? max : v->get<long long>();
    if (big || n < min || n > max)
        return Fail(Join(where, key),
                    "must be from " + std::to_string(min) + " to " + std::to_string(max));
    *out = (int)n;
    return true;
}

bool DataReader::Number(const json& node, const std::string& where, const std::string& key,
                        float* out, DataRange range) {
    const json* v = Field(node, where, key);
    if (!v) return false;
    if (!v->is_number()) return Fail(Join(where, key), "must be a number");
    // The range is tested on the double as read, before the value is narrowed to float. Whole
    // numbers are accepted here too.
    double d = v->get<double>();
    if (!range.Holds(d)) return Fail(Join(where, key), range.Describe());
    *out = (float)d;
    return true;
}

bool DataReader::Bool(const json& node, const std::string& where, const std::string& key,
                      bool* out) {
    const json* v = Field(node, where, key);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(Join(where, key), "must be true or false");
    *out = v->get<bool>();
    return true;
}

bool DataReader::Point(const json& node, const std::string& where, const std::string& key,
                       engine::Vec2* out, DataRange range) {
    const json* v = Field(node, where, key);
    if (!v) return false;
    std::string at = Join(where, key);
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        return Fail(at, "must be a point [x, y]");
    // Both coordinates are checked before out is written, so a bad point leaves it as it was. The
    // message names the one at fault, as in "pos[1]" for y.
    for (size_t i = 0; i < 2; ++i)
        if (!range.Holds((*v)[i].get<double>())) return Fail(At(at, i), range.Describe());
    *out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
}

// Names in the data carry no extension; either an SVG or a PNG of that name will do.
bool DataReader::PictureExists(const std::string& name) {
    return !engine::Assets::Resolve(name + ".svg").empty() ||
           !engine::Assets::Resolve(name + ".png").empty();
}

bool DataReader::Picture(const json& node, const std::string& where, const std::string& key,
                         std::string* out) {
    // Text has already written the name to out when the picture is looked up, so out alone does
    // not show that the picture exists; the result does.
    if (!Text(node, where, key, out)) return false;
    if (!PictureExists(*out))
        return Fail(Join(where, key), "picture '" + *out + "' is not in the asset folder");
    return true;
}

bool DataReader::Colour(const json& node, const std::string& where, const std::string& key,
                        engine::Color* out) {
    std::string text;
    if (!Text(node, where, key, &text)) return false;
    // One '#' and exactly six hex digits are required, so stoul below always has digits to read
    // and its result fits 24 bits: "#ff8000" gives 0xff8000.
    bool ok = text.size() == 7 && text[0] == '#' &&
              text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) return Fail(Join(where, key), "must be a colour \"#rrggbb\"");
    *out = engine::Color::Hex((uint32_t)std::stoul(text.substr(1), nullptr, 16));
    return true;
}

bool DataReader::Choice(const json& node, const std::string& where, const std::string& key,
                        const std::vector<std::string>& names, int* out) {
    std::string text;
    if (!Text(node, where, key, &text)) return false;
    // The result is the position in names, so the order of that list must match what the caller
    // makes of the number. The comparison is exact, including case.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) {
            *out = (int)i;
            return true;
        }
    // Joins the names for the message: two give "a or b", three give "a, b or c".
    std::string list;
    for (size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return Fail(Join(where, key), "must be " + list);
}

const json* DataReader::List(const json& node, const std::string& where, const std::string& key,
                             size_t exact, size_t least) {
    const json* v = Field(node, where, key);
    if (!v) return nullptr;
    std::string at = Join(where, key);
    if (!v->is_array()) {
        Fail(at, "must be a list");
        return nullptr;
    }
    // An exact of 0 means that any length will do, and then only least limits the size.
    if (exact && v->size() != exact) {
        Fail(at, "must hold exactly " + std::to_string(exact) + " entries");
        return nullptr;
    }
    if (v->size() < least) {
        Fail(at, least == 1 ? "must not be empty"
                            : "must hold at least " + std::to_string(least) + " entries");
        return nullptr;
    }
    return v;
}

const json* DataReader::Object(const json& node, const std::string& where, const std::string& key) {
    const json* v = Field(node, where, key);
    if (!v) return nullptr;
    if (!v->is_object()) {
        Fail(Join(where, key), "must be an object");
        return nullptr;
    }
    return v;
}

bool DataReader::Check(const json& doc, const DataSchema& schema) {
    // Stops at the first field that fails, so the order of the schema decides which of several
    // faults is reported.
    for (const auto& f : schema)
        if (!CheckPath(doc, f.path, "", f)) return false;
    return true;
}

// Takes one step of the path per call. For "rows.*.name" it finds "rows", runs through the list,
// then finds "name" in each entry, while where grows to "rows[0].name". When no path is left, the
// node reached is checked as a value.
bool DataReader::CheckPath(const json& node, const std::string& rest, const std::string& where,
                           const DataField& field) {
    if (rest.empty()) return CheckValue(node, where, field);
    size_t dot = rest.find('.');
    std::string part = rest.substr(0, dot);
    std::string next = dot == std::string::npos ? "" : rest.substr(dot + 1);
    if (part == "*") {
        if (!node.is_array()) return Fail(where, "must be a list");
        // An empty list passes, as there is no entry to check; a least length has to be asked for
        // by other means.
        for (size_t i = 0; i < node.size(); ++i)
            if (!CheckPath(node[i], next, At(where, i), field)) return false;
        return true;
    }
    const json* v = Field(node, where, part, field.optional);
    // Field gives null for a missing optional field as well as for a fault, and Failed tells them
    // apart. The optional mark holds at every named step, so a missing parent also skips the
    // fields below it.
    if (!v) return !Failed();
    return CheckPath(*v, next, Join(where, part), field);
}

bool DataReader::CheckValue(const json& v, const std::string& where, const DataField& field) {
    switch (field.kind) {
        case DataField::Number:
            if (!v.is_number()) return Fail(where, "must be a number");
            if (!field.range.Holds(v.get<double>())) return Fail(where, field.range.Describe());
            return true;
        case DataField::Whole:
            if (!v.is_number_integer()) return Fail(where, "must be a whole number");
            // The schema's range is in doubles, so whole numbers are compared as doubles as well.
            if (!field.range.Holds(v.get<double>())) return Fail(where, field.range.Describe());
            return true;
        case DataField::Text:
            if (!v.is_string() || v.get_ref<const std::string&>().empty())
                return Fail(where, "must be a non-empty text");
            return true;
        case DataField::Bool:
            // Fail returns false, so the right side runs only for a wrong type and both records
            // the fault and gives the result.
            return v.is_boolean() || Fail(where, "must be true or false");
        case DataField::List:
            return v.is_array() || Fail(where, "must be a list");
        case DataField::Object:
            return v.is_object() || Fail(where, "must be an object");
        case DataField::Point:
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                return Fail(where, "must be a point [x, y]");
            for (size_t i = 0; i < 2; ++i)
                if (!field.range.Holds(v[i].get<double>()))
                    return Fail(At(where, i), field.range.Describe());
            return true;
        case DataField::Picture:
            if (!v.is_string() || v.get_ref<const std::string&>().empty())
                return Fail(where, "must name a picture");
            if (!PictureExists(v.get<std::string>()))
                return Fail(where,
                            "picture '" + v.get<std::string>() + "' is not in the asset folder");
            return true;
        case DataField::PictureList: {
            if (!v.is_array() || v.empty()) return Fail(where, "must be a list of pictures");
            // Each entry is checked as a single picture through a copy of the field with its kind
            // changed, so both kinds share the same rules and messages, with the index added to
            // the path.
            DataField one = field;
            one.kind = DataField::Picture;
            for (size_t i = 0; i < v.size(); ++i)
                if (!CheckValue(v[i], At(where, i), one)) return false;
            return true;
        }
    }
    return true;
}

}  // namespace pond
