#pragma once
// Interface layouts read from files: a tree of named nodes per window or repeated row, each
// with its kind (image, label, button, toggle, toggleGroup, progressBar, scrollList, rect),
// placement, picture, text and style. A node may take a template (another layout of the
// folder) by name and change what differs; a shared style sheet (style.json) names the
// palette, the font sizes, the standard sizes and the text styles. Errors read
// `file: node/path: reason`.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One node with its template and style already applied.
struct LayoutNode {
    std::string name;
    std::string kind = "rect";
    nlohmann::json props = nlohmann::json::object();
    std::vector<LayoutNode> children;

    // A descendant by path of names joined by "/" ("" is the node itself); nullptr if none.
    const LayoutNode* Find(const std::string& path) const;
};

class Layouts {
  public:
    // Reads dir/style.json and every other dir/*.json as a layout named after its file.
    // Returns "" or the first error.
    static std::string Load(const std::string& dir);
    // The same from documents in memory (name to JSON text); the style sheet is "style".
    static std::string LoadFrom(const std::string& dir,
                                const std::vector<std::pair<std::string, std::string>>& files);
    static bool Has(const std::string& name);
    static const LayoutNode& Get(const std::string& name);
    // The file a layout was read from, for messages.
    static std::string FileOf(const std::string& name);

    // Makes the objects of layout `name` under parent; `rename` replaces the root's name.
    static Object* Build(const std::string& name, Object* parent, const std::string& rename = "");
    // Makes the children of layout `name` under an object that exists (a scene's canvas).
    static void BuildInto(const std::string& name, Object* target);
    // Makes an object that exists (a pooled template's root) into layout `name`'s root.
    static void BuildOnto(const std::string& name, Object* target);
    // "" when the asset folder has every picture the layouts name.
    static std::string CheckPictures();
    // "" when every path names a node of the layout, else `file: path: reason`.
    static std::string Check(const std::string& name, const std::vector<std::string>& paths);
    // "" when the node at path has the designer number `key`, else `file: path: reason`.
    static std::string CheckValue(const std::string& name, const std::string& path,
                                  const std::string& key);
    // A designer number of a node ("values" of the node at path); throws when missing.
    static float Value(const std::string& name, const std::string& path, const std::string& key);
    // A picture drawn at the size of a made node's rectangle (for pictures a window swaps in).
    static TextureRef PictureFor(const Object* node, const std::string& sprite);
    // A colour of the palette.
    static Color PaletteColor(const std::string& name);

    // An object under root by path, or a LayoutError naming the layout's file and the path.
    static Object* Require(const std::string& name, Object* root, const std::string& path);
};

}  // namespace engine
