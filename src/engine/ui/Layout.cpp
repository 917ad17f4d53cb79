/*
 * Loads interface layouts from JSON, checks them and builds object trees from them. Load reads a
 * folder's files and LoadFrom parses them into one shared Library, where each layout goes from raw
 * JSON to a tree with templates applied, then to a finished tree with styles filled in. Build,
 * BuildInto and BuildOnto turn finished trees into objects through Make and Fill, which call each
 * other down the tree. Loading must come first. Loading and the checks return an error text, empty
 * on success, while lookups that cannot be satisfied throw LayoutError.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/render/Assets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHoleMask.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIToggleGroup.h"

namespace engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Compared with a node's kind only after its template is merged, so a node may leave the kind to
// the template.
const std::set<std::string> kKinds = {"image",  "label",       "button",
                                      "toggle", "toggleGroup", "scrollList",
                                      "rect",   "progressBar", "holeMask"};

// Every field a node may carry and what it must hold.
enum class Want { Text, Point, PointOrName, Bool, Number, NumberOrName, Stretch, Children, Object };
// A field missing from this table makes the load fail, which catches misspellings. A new field has
// to be added here before a layout or a text style can carry it.
const std::map<std::string, Want>& Fields() {
    static const std::map<std::string, Want> f = {
        {"name", Want::Text},        {"kind", Want::Text},         {"use", Want::Text},
        {"note", Want::Text},        {"children", Want::Children}, {"omit", Want::Bool},
        {"anchor", Want::Point},     {"anchorMin", Want::Point},   {"anchorMax", Want::Point},
        {"pivot", Want::Point},      {"pos", Want::Point},         {"size", Want::PointOrName},
        {"stretch", Want::Stretch},  {"scale", Want::Point},       {"active", Want::Bool},
        {"sprite", Want::Text},      {"spriteSize", Want::Point},  {"color", Want::Text},
        {"alpha", Want::Number},     {"raycast", Want::Bool},      {"preserveAspect", Want::Bool},
        {"filled", Want::Bool},      {"fillAmount", Want::Number}, {"text", Want::Text},
        {"literal", Want::Text},     {"font", Want::NumberOrName}, {"minFont", Want::Number},
        {"bold", Want::Bool},        {"align", Want::Text},        {"bestFit", Want::Bool},
        {"wrap", Want::Bool},        {"style", Want::Text},        {"interactable", Want::Bool},
        {"graphic", Want::Text},     {"fill", Want::Text},         {"contentHeight", Want::Number},
        {"contentPos", Want::Point}, {"row", Want::Text},          {"values", Want::Object},
        {"rename", Want::Text},      {"clickSound", Want::Text}};
    return f;
}

bool IsPoint(const json& v) {
    return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
}

// Returns an empty text when the value fits. Only the shape is judged here; whether a named color,
// font or size exists is settled later by Finish.
std::string CheckField(const std::string& key, const json& v) {
    auto it = Fields().find(key);
    if (it == Fields().end()) return "unknown field '" + key + "'";
    switch (it->second) {
        case Want::Text:
            return v.is_string() ? "" : key + " must be a text";
        case Want::Point:
            return IsPoint(v) ? "" : key + " must be a point [x, y]";
        case Want::PointOrName:
            return IsPoint(v) || v.is_string() ? "" : key + " must be [w, h] or a size's name";
        case Want::Bool:
            return v.is_boolean() ? "" : key + " must be true or false";
        case Want::Number:
            return v.is_number() ? "" : key + " must be a number";
        case Want::NumberOrName:
            return v.is_number() || v.is_string() ? "" : key + " must be a number or a name";
        case Want::Stretch: {
            bool margins =
                v.is_array() && v.size() == 4 &&
                std::all_of(v.begin(), v.end(), [](const json& m) { return m.is_number(); });
            return v.is_boolean() || margins ? ""
                                             : key + " must be true or [left, bottom, right, top]";
        }
        case Want::Children:
            return v.is_array() ? "" : key + " must be a list of nodes";
        case Want::Object:
            if (!v.is_object()) return key + " must be an object of numbers";
            // Names the offending entry, as in "values.gap must be a number", so that
            // Layouts::Value can read the entries as floats.
            for (const auto& [k, n] : v.items())
                if (!n.is_number()) return key + "." + k + " must be a number";
            return "";
    }
    return "";
}

// Holds the three stages of each layout. The middle one stays free of style because styles only
// fill gaps: if a template already carried its style's fields, a node choosing another style could
// not replace them.
struct Library {
    std::string dir;
    json style = json::object();
    std::map<std::string, json> raw;             // by layout name
    std::map<std::string, LayoutNode> resolved;  // templates applied, no style yet
    std::map<std::string, LayoutNode> finished;  // what Build uses
};

// The one shared store behind the Layouts functions; LoadFrom replaces its contents.
Library& Lib() {
    static Library lib;
    return lib;
}

// Depends on the loaded folder, so LoadFrom sets dir before it can report an error.
std::string FilePath(const std::string& name) {
    return (fs::path(Lib().dir) / (name + ".json")).string();
}

std::string Join(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "/" + name;
}

// Reading one file's node tree; `busy` holds the templates being read, to refuse loops.
struct Reader {
    // Names are in here only while their own tree is being read, so using one template twice side
    // by side is no loop.
    std::set<std::string> busy;
    std::string error;

    // Keeps the first error, the one closest to the cause, and returns false so that callers can
    // report and leave in one statement.
    bool Fail(const std::string& file, const std::string& path, const std::string& why) {
        if (error.empty()) error = FilePath(file) + ": " + (path.empty() ? "" : path + ": ") + why;
        return false;
    }

    bool Template(const std::string& name, const std::string& file, const std::string& path,
                  LayoutNode* out) {
        if (!Lib().raw.count(name))
            return Fail(file, path, "template '" + name + "' is not a layout of " + Lib().dir);
        // If A uses B and B uses A, reading A marks A, reading B marks B, and the second request
        // for A stops here instead of recursing forever.
        if (busy.count(name)) return Fail(file, path, "template '" + name + "' uses itself");
        auto done = Lib().resolved.find(name);
        if (done == Lib().resolved.end()) {
            busy.insert(name);
            LayoutNode node;
            // Read under the template's own name with an empty path, so an error inside it points
            // to its file and not to the file using it.
            bool ok = Node(Lib().raw[name], name, "", nullptr, &node);
            busy.erase(name);
            if (!ok) return false;
            // Kept for the next user, so each template is read once per load; callers get a copy
            // they can change freely.
            done = Lib().resolved.emplace(name, std::move(node)).first;
        }
        *out = done->second;
        return true;
    }

    // Reads j into out; with a base (the node a template gave), j changes the base.
    bool Node(const json& j, const std::string& file, const std::string& parentPath,
              const LayoutNode* base, LayoutNode* out) {
        // Worked out before the checks so that their messages can say where they failed; a node
        // without a usable name shows as "?".
        std::string here =
            Join(parentPath, j.is_object() && j.contains("name") && j["name"].is_string()
                                 ? j["name"].get<std::string>()
                                 : "?");
        if (!j.is_object()) return Fail(file, here, "a node must be an object");
        if (!j.contains("name") && !base) return Fail(file, here, "a node needs a name");
        // Checking the fields first lets the code below convert values such as use, name and kind
        // without testing their types again.
        for (const auto& [k, v] : j.items())
            if (std::string why = CheckField(k, v); !why.empty()) return Fail(file, here, why);
        // A node with its own use starts from that template, even when it replaces a child that a
        // template gave; the base is then ignored.
        if (j.contains("use")) {
            if (!Template(j["use"], file, here, out)) return false;
        } else if (base) {
            *out = *base;
        }
        if (j.contains("name")) out->name = j["name"];
        // A template's node may take another name where it is used.
        if (j.contains("rename")) out->name = j["rename"];
        // Lays the node's fields over the inherited ones. Each field is replaced whole: a
        // template's values {a, b} overridden by {a} loses b.
        for (const auto& [k, v] : j.items())
            if (k != "children" && k != "use" && k != "name" && k != "omit" && k != "rename")
                out->props[k] = v;
        if (out->props.contains("kind")) out->kind = out->props["kind"];
        if (!kKinds.count(out->kind)) return Fail(file, here, "unknown kind '" + out->kind + "'");
        if (!j.contains("children")) return true;
        // Covers the names in this list only; a name that matches an inherited child is a change
        // to it, not a duplicate.
        std::set<std::string> seen;
        for (const json& c : j["children"]) {
            if (!c.is_object() || !c.contains("name") || !c["name"].is_string())
                return Fail(file, Join(here, "?"), "a node needs a name");
            std::string name = c["name"];
            if (!seen.insert(name).second) return Fail(file, Join(here, name), "named twice");
            // Changes happen in place and new children go to the end: inherited Title and Icon
            // with a list of Badge and Title give Title, Icon, Badge. Inherited children are
            // matched by the name they ended up with, after any rename.
            auto it = std::find_if(out->children.begin(), out->children.end(),
                                   [&](const LayoutNode& n) { return n.name == name; });
            if (it != out->children.end()) {
                if (c.value("omit", false)) {
                    out->children.erase(it);
                    continue;
                }
                // The inherited child serves as the base while it is read, so the result is
                // gathered separately and moved over it only when complete.
                LayoutNode changed;
                if (!Node(c, file, here, &*it, &changed)) return false;
                *it = std::move(changed);
            } else {
                LayoutNode child;
                if (!Node(c, file, here, nullptr, &child)) return false;
                out->children.push_back(std::move(child));
            }
        }
        return true;
    }

    // Applies the style sheet's text styles and checks the names a node takes from it.
    bool Finish(LayoutNode& n, const std::string& file, const std::string& parentPath) {
        std::string here = Join(parentPath, n.name);
        const json& st = Lib().style;
        // A label without a style falls back to the one called "label". If the sheet lacks that,
        // the label simply goes without; only a style the node asked for by name must exist.
        std::string styleName = n.props.value("style", n.kind == "label" ? "label" : "");
        if (!styleName.empty()) {
            const json& styles = st["text"];
            if (!styles.contains(styleName)) {
                if (n.props.contains("style"))
                    return Fail(file, here, "style '" + styleName + "' is not in style.json");
            } else {
                // The node's own fields win: with a style font of 40 and a node font of 28, 28
                // stays.
                for (const auto& [k, v] : styles[styleName].items())
                    if (!n.props.contains(k)) n.props[k] = v;
            }
        }
        // Runs after the style is merged, so names that came from the style are checked as well.
        // Numbers, points and colors starting with # are not names and pass. The tables are sure
        // to exist because LoadFrom creates absent ones.
        auto named = [&](const char* field, const char* table) {
            if (!n.props.contains(field) || !n.props[field].is_string()) return true;
            std::string v = n.props[field];
            if (std::string(field) == "color" && v.rfind('#', 0) == 0) return true;
            if (!st[table].contains(v))
                return Fail(file, here, std::string(field) + " '" + v + "' is not in style.json");
            return true;
        };
        if (!named("color", "colors") || !named("font", "fonts") || !named("size", "sizes"))
            return false;
        if (n.props.contains("align")) {
            std::string a = n.props["align"];
            if (a != "left" && a != "center" && a != "right")
                return Fail(file, here, "align must be left, center or right");
        }
        // The reference is a path below this node, which Fill later looks up among the built
        // children.
        for (const char* ref : {"graphic", "fill"})
            if (n.props.contains(ref) && !n.Find(n.props[ref].get<std::string>()))
                return Fail(file, here,
                            std::string(ref) + " names '" + n.props[ref].get<std::string>() +
                                "', not a child of the node");
        // A list's content is made with the list; rows are placed in it.
        if (n.kind == "scrollList" && !n.Find("Content")) {
            LayoutNode content;
            content.name = "Content";
            n.children.push_back(std::move(content));
        }
        for (auto& c : n.children)
            if (!Finish(c, file, here)) return false;
        return true;
    }
};

// The first picture of a node tree that the asset folder lacks, as `file: path: reason`.
std::string MissingPicture(const LayoutNode& n, const std::string& file,
                           const std::string& parent) {
    std::string here = Join(parent, n.name);
    std::string sprite = n.props.value("sprite", "");
    // A vector or a bitmap file will do; the picture counts as missing only when neither is found.
    if (!sprite.empty() && Assets::Resolve(sprite + ".svg").empty() &&
        Assets::Resolve(sprite + ".png").empty())
        return FilePath(file) + ": " + here + ": picture '" + sprite +
               "' is not in the asset folder";
    for (const auto& c : n.children)
        if (std::string e = MissingPicture(c, file, here); !e.empty()) return e;
    return "";
}

// Accepts # with six or eight hex digits and leaves out untouched on failure. For "#ff800080" the
// color part is ff8000 and the alpha 0x80, so 128 / 255 or about 0.5; without the last pair alpha
// is 1.
bool ParseColor(const std::string& text, Color* out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // With the digits checked first, stoul cannot throw on the parts below.
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit((unsigned char)text[i])) return false;
    uint32_t v = (uint32_t)std::stoul(text.substr(1, 6), nullptr, 16);
    float a = text.size() == 9 ? (float)std::stoul(text.substr(7, 2), nullptr, 16) / 255.f : 1.f;
    *out = Color::Hex(v, a);
    return true;
}

// Returns the error, or an empty text when the contents are in text.
std::string ReadText(const fs::path& p, std::string* text) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return p.string() + ": not a readable file";
    std::ifstream in(p, std::ios::binary);
    if (!in) return p.string() + ": cannot be read";
    std::ostringstream s;
    s << in.rdbuf();
    *text = s.str();
    return "";
}

// Falls back both when the field is absent and when it holds something other than a point.
Vec2 PointOf(const json& props, const char* key, Vec2 fallback) {
    if (!props.contains(key) || !IsPoint(props[key])) return fallback;
    return {props[key][0].get<float>(), props[key][1].get<float>()};
}

// A named size is looked up without a test because Finish has already refused unknown names. A
// node without a size gets 100x100.
Vec2 SizeOf(const json& props) {
    if (props.contains("size") && props["size"].is_string()) {
        const json& s = Lib().style["sizes"][props["size"].get<std::string>()];
        return {s[0].get<float>(), s[1].get<float>()};
    }
    return PointOf(props, "size", {100, 100});
}

Color ColorOf(const json& props, Color fallback) {
    Color c = fallback;
    if (props.contains("color")) {
        std::string v = props["color"];
        // Hex notation is tried first, and whatever is not hex is taken as a palette name.
        if (!ParseColor(v, &c)) ParseColor(Lib().style["colors"][v].get<std::string>(), &c);
    }
    // Replaces the color's alpha instead of multiplying it: "#ff800080" with an alpha of 0.25 ends
    // at 0.25.
    if (props.contains("alpha")) c.a = props["alpha"].get<float>();
    return c;
}

Object* Make(const LayoutNode& n, Object* parent, const std::string& name);

// Gives `o` what node n says: its rectangle, its parts and its children.
void Fill(const LayoutNode& n, Object* o) {
    const json& p = n.props;
    auto* rt = o->AddComponent<RectTransform>();
    Vec2 size = SizeOf(p);
    rt->Place(PointOf(p, "anchor", {0.5f, 0.5f}), PointOf(p, "pos", {}), size,
              PointOf(p, "pivot", {0.5f, 0.5f}));
    // Applied after Place so that separate anchors override the single anchor point; stretch comes
    // last and overrides both.
    if (p.contains("anchorMin")) rt->anchorMin = PointOf(p, "anchorMin", {});
    if (p.contains("anchorMax")) rt->anchorMax = PointOf(p, "anchorMax", {});
    if (p.contains("stretch")) {
        const json& s = p["stretch"];
        if (s.is_array())
            rt->Stretch(s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>());
        else if (s.get<bool>())
            rt->Stretch();
    }
    if (p.contains("scale")) {
        Vec2 s = PointOf(p, "scale", {1, 1});
        o->localScale = {s.x, s.y, 1};
    }
    const std::string& k = n.kind;
    if (k == "image" || k == "button" || k == "toggle" || k == "progressBar") {
        auto* img = o->AddComponent<UIImage>();
        std::string sprite = p.value("sprite", "");
        if (!sprite.empty()) {
            // The picture is requested at the size field's dimensions, not at the laid-out ones. A
            // stretched node without a size would therefore ask for 100x100 unless it gives a
            // spriteSize.
            Vec2 px = PointOf(p, "spriteSize", size);
            img->sprite = Assets::Sprite(sprite, (int)px.x, (int)px.y);
        }
        img->color = ColorOf(p, img->color);
        // Where no fixed default is given, as here, the component's own initial value stands.
        img->raycastTarget = p.value("raycast", img->raycastTarget);
        img->preserveAspect = p.value("preserveAspect", false);
        img->filled = p.value("filled", false);
        img->fillAmount = p.value("fillAmount", 1.f);
    }
    if (k == "button") {
        auto* b = o->AddComponent<UIButton>();
        b->interactable = p.value("interactable", true);
        b->clickSound = p.value("clickSound", b->clickSound);
    }
    if (k == "label") {
        auto* l = o->AddComponent<UILabel>();
        if (p.contains("font")) {
            const json& f = p["font"];
            l->fontSize = f.is_number() ? f.get<int>()
                                        : Lib().style["fonts"][f.get<std::string>()].get<int>();
        }
        l->color = ColorOf(p, l->color);
        l->bold = p.value("bold", false);
        std::string a = p.value("align", "center");
        l->alignment = a == "left"    ? TextAlign::Left
                       : a == "right" ? TextAlign::Right
                                      : TextAlign::Center;
        l->bestFit = p.value("bestFit", false);
        l->wrap = p.value("wrap", true);
        l->minFontSize = p.value("minFont", l->minFontSize);
        // text is a key and literal is shown as given; a label with both ends up with the literal,
        // which is set last.
        if (p.contains("text")) l->SetKey(p["text"]);
        if (p.contains("literal")) l->SetText(p["literal"]);
    }
    if (k == "toggleGroup") o->AddComponent<UIToggleGroup>();
    if (k == "holeMask") {
        auto* h = o->AddComponent<UIHoleMask>();
        h->color = ColorOf(p, h->color);
    }
    if (k == "scrollList") {
        RectTransform* c =
            o->AddComponent<UIScrollList>()->CreateContent(p.value("contentHeight", 0.f));
        c->anchoredPosition = PointOf(p, "contentPos", {});
    }
    // The list made its Content above, so building the node of that name would add a second one.
    // Toggles and progress bars are handled after this loop because they look up children that
    // must exist by then.
    for (const auto& c : n.children)
        if (k != "scrollList" || c.name != "Content") Make(c, o, c.name);
    if (k == "toggle") {
        auto* t = o->AddComponent<UIToggle>();
        t->clickSound = p.value("clickSound", t->clickSound);
        if (p.contains("graphic")) t->graphic = Ref<Object>(o->Find(p["graphic"]));
        // Only the direct parent is asked for a group. Fill adds a parent's UIToggleGroup before
        // it makes the children, so the group is there in time.
        if (auto* g = o->Parent() ? o->Parent()->GetComponent<UIToggleGroup>() : nullptr)
            t->SetGroup(g);
    }
    if (k == "progressBar") {
        auto* bar = o->AddComponent<UIProgressBar>();
        // The named child must carry a UIImage, as the image kind does, for the bar to have
        // something to fill.
        if (Object* f = o->Find(p.value("fill", "")))
            bar->fill = Ref<UIImage>(f->GetComponent<UIImage>());
    }
    if (!p.value("active", true)) o->SetActive(false);
}

// The object is attached to its parent before being filled, which the toggle's search for a group
// relies on.
Object* Make(const LayoutNode& n, Object* parent, const std::string& name) {
    Object* o = parent->CreateChild(name);
    Fill(n, o);
    return o;
}

}  // namespace

// Follows names one level at a time: "Row/Icon" finds the child Row, then looks for Icon in it. An
// empty path means the node itself. The first child with a matching name decides, with no return
// to later siblings.
const LayoutNode* LayoutNode::Find(const std::string& path) const {
    if (path.empty()) return this;
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& c : children)
        if (c.name == head) return slash == std::string::npos ? &c : c.Find(path.substr(slash + 1));
    return nullptr;
}

// Takes the .json files directly in the folder, not those in subfolders. The files are read before
// LoadFrom is called, so an unreadable one leaves the layouts loaded earlier in place.
std::string Layouts::Load(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return dir + ": not a folder of layouts";
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") paths.push_back(e.path());
    // Directory order is unspecified; sorting makes the first reported error the same on each run.
    std::sort(paths.begin(), paths.end());
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& p : paths) {
        std::string text;
        if (std::string err = ReadText(p, &text); !err.empty()) return err;
        files.emplace_back(p.stem().string(), std::move(text));
    }
    return LoadFrom(dir, files);
}

std::string Layouts::LoadFrom(const std::string& dir,
                              const std::vector<std::pair<std::string, std::string>>& files) {
    Library& lib = Lib();
    // From here on the previous layouts are gone, even if a later check fails, and references
    // obtained from Get no longer hold.
    lib = Library{};
    lib.dir = dir;
    for (const auto& [name, text] : files) {
        // With exceptions turned off, bad JSON comes back as a discarded value and becomes an
        // ordinary error text.
        json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded()) return FilePath(name) + ": not valid JSON";
        // The name style is reserved for the sheet, so it cannot be used for a layout.
        if (name == "style")
            lib.style = std::move(doc);
        else
            lib.raw[name] = std::move(doc);
    }
    if (!lib.style.is_object()) return FilePath("style") + ": missing or not an object";
    // Absent tables become empty ones, since Finish looks them up in a const object, where a
    // missing key must not be accessed.
    for (const char* table : {"colors", "fonts", "sizes", "text"}) {
        if (!lib.style.contains(table)) lib.style[table] = json::object();
        if (!lib.style[table].is_object())
            return FilePath("style") + ": " + table + ": must be an object";
    }
    for (const auto& [k, v] : lib.style["colors"].items()) {
        Color c;
        if (!v.is_string() || !ParseColor(v, &c))
            return FilePath("style") + ": colors." + k + ": must be \"#rrggbb\" or \"#rrggbbaa\"";
    }
    for (const auto& [k, v] : lib.style["fonts"].items())
        if (!v.is_number_integer())
            return FilePath("style") + ": fonts." + k + ": must be a whole number";
    for (const auto& [k, v] : lib.style["sizes"].items())
        if (!IsPoint(v)) return FilePath("style") + ": sizes." + k + ": must be [w, h]";
    // Text styles obey the same field rules as nodes. A color or font name inside a style is
    // checked only once a node uses that style.
    for (const auto& [k, v] : lib.style["text"].items()) {
        if (!v.is_object()) return FilePath("style") + ": text." + k + ": must be an object";
        for (const auto& [f, fv] : v.items())
            if (std::string why = CheckField(f, fv); !why.empty())
                return FilePath("style") + ": text." + k + ": " + why;
    }
    Reader r;
    for (const auto& [name, doc] : lib.raw) {
        LayoutNode node;
        // Template hands over a copy and Finish styles that copy, so the cached version other
        // layouts build on stays unstyled.
        if (!r.Template(name, name, "", &node) || !r.Finish(node, name, "")) return r.error;
        lib.finished[name] = std::move(node);
    }
    return "";
}

bool Layouts::Has(const std::string& name) {
    return Lib().finished.count(name) > 0;
}

// The reference points into the library and lasts until the next LoadFrom.
const LayoutNode& Layouts::Get(const std::string& name) {
    auto it = Lib().finished.find(name);
    if (it == Lib().finished.end())
        throw LayoutError(FilePath(name) + ": no such layout (" +
                          (Lib().dir.empty() ? "no layouts loaded" : "not in " + Lib().dir) + ")");
    return it->second;
}

std::string Layouts::FileOf(const std::string& name) {
    return FilePath(name);
}

Object* Layouts::Build(const std::string& name, Object* parent, const std::string& rename) {
    const LayoutNode& n = Get(name);
    return Make(n, parent, rename.empty() ? n.name : rename);
}

// Makes only the layout's children under target; the fields of the layout's root node are not
// applied.
void Layouts::BuildInto(const std::string& name, Object* target) {
    for (const auto& c : Get(name).children) Make(c, target, c.name);
}

// Applies the root node itself to an existing object, adding its components and children; the
// object keeps its own name.
void Layouts::BuildOnto(const std::string& name, Object* target) {
    Fill(Get(name), target);
}

// Separate from loading, so layouts can be loaded and used without the asset folder being searched
// for their pictures.
std::string Layouts::CheckPictures() {
    for (const auto& [name, node] : Lib().finished)
        if (std::string e = MissingPicture(node, name, ""); !e.empty()) return e;
    return "";
}

// Reports the first missing path in the order given, so a window can verify its bindings before
// building.
std::string Layouts::Check(const std::string& name, const std::vector<std::string>& paths) {
    if (!Has(name)) return FilePath(name) + ": missing (a window binds it)";
    for (const auto& p : paths)
        if (!Get(name).Find(p))
            return FilePath(name) + ": " + p + ": missing (the window binds it)";
    return "";
}

std::string Layouts::CheckValue(const std::string& name, const std::string& path,
                                const std::string& key) {
    if (!Has(name)) return FilePath(name) + ": missing (a window binds it)";
    const LayoutNode* n = Get(name).Find(path);
    // A missing layout node, a node without values and a missing key give the same message, which
    // spells out the full path to the value.
    if (!n || !n->props.contains("values") || !n->props["values"].contains(key))
        return FilePath(name) + ": " + Join(path, "values." + key) +
               ": missing (the window reads it)";
    return "";
}

float Layouts::Value(const std::string& name, const std::string& path, const std::string& key) {
    // After this check the chained lookup below cannot miss, and CheckField has already made sure
    // the entry is a number.
    if (std::string e = CheckValue(name, path, key); !e.empty()) throw LayoutError(e);
    return Get(name).Find(path)->props["values"][key].get<float>();
}

TextureRef Layouts::PictureFor(const Object* node, const std::string& sprite) {
    Rect r = RectTransform::CanvasRectOf(node);
    // Sized from the node's laid-out rectangle, unlike the pictures Fill requests. The casts drop
    // fractions, so a width of 99.6 asks for 99.
    return Assets::Sprite(sprite, (int)r.w, (int)r.h);
}

Color Layouts::PaletteColor(const std::string& name) {
    Color c;
    const json& colors = Lib().style["colors"];
    if (!colors.contains(name) || !ParseColor(colors[name].get<std::string>(), &c))
        throw LayoutError(FilePath("style") + ": colors." + name + ": missing");
    return c;
}

Object* Layouts::Require(const std::string& name, Object* root, const std::string& path) {
    // Searches built objects, not the layout tree; name serves only the message. A null root
    // throws as well, whether or not a path is given.
    Object* o = path.empty() ? root : (root ? root->Find(path) : nullptr);
    if (!o) throw LayoutError(FilePath(name) + ": " + path + ": missing (the window binds it)");
    return o;
}

}  // namespace engine
