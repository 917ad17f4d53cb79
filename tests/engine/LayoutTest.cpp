/*
 * Builds windows from JSON layouts held in strings and checks the objects, bindings and error
 * messages that result. The texts go through Layouts::LoadFrom, which returns an empty string on
 * success or else a message, and are then built by Layouts::Build or by a LayoutBinding, which
 * also fills a component's fields and connects its buttons. The loaded layouts are shared by the
 * whole process, so each test loads the fixture first and the shipped layouts are loaded again
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/render/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIToggleGroup.h"

using namespace engine;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Layouts refer to these entries by name, and entries refer to each other: the text style "title"
// takes its colour from colors and its font size from fonts.
const char* kStyle = R"({
  "colors": {"ink": "#102030", "light": "#ffffff"},
  "fonts": {"title": 50},
  "sizes": {"close": [90, 80]},
  "text": {"label": {"color": "ink"}, "title": {"color": "light", "bold": true, "font": "title"}}
})";

// A frame template, a window that changes it, and a row its list repeats.
const char* kFrame = R"({"name": "Frame", "stretch": true, "children": [
  {"name": "Dimmer", "kind": "image", "stretch": true, "color": "ink", "alpha": 0.5},
  {"name": "Win", "kind": "image", "size": [600, 800], "children": [
    {"name": "Title", "kind": "label", "style": "title", "pos": [0, 350], "size": [400, 60]},
    {"name": "Close", "kind": "button", "anchor": [1, 1], "pos": [-40, -40], "size": "close"},
    {"name": "Footer", "kind": "rect", "size": [10, 10]}
  ]}
]})";
// Nodes are matched with the template's by name. A match changes only the fields it gives, "omit"
// removes the node, and an unknown name adds a new one, which therefore needs its own kind.
const char* kWindow = R"({"name": "Shop", "use": "Frame", "children": [
  {"name": "Win", "pos": [0, -20], "children": [
    {"name": "Title", "text": "ShopTitle", "font": 44},
    {"name": "Footer", "omit": true},
    {"name": "List", "kind": "scrollList", "size": [500, 600], "contentHeight": 30,
     "values": {"rowPitch": 120}},
    {"name": "Levels", "kind": "toggleGroup", "children": [
      {"name": "Level0", "kind": "toggle", "graphic": "On", "children": [{"name": "On", "kind": "image"}]},
      {"name": "Level1", "kind": "toggle", "graphic": "On", "children": [{"name": "On", "kind": "image"}]}
    ]}
  ]}
]})";
// Anchor and pivot are both at the top middle, so a row hangs from the upper edge of its parent.
const char* kRow = R"({"name": "Row", "kind": "image", "anchor": [0.5, 1], "pivot": [0.5, 1],
  "size": [500, 100], "children": [
    {"name": "Name", "kind": "label", "align": "left", "literal": "?", "size": [300, 50]},
    {"name": "Buy", "kind": "button", "pos": [180, 0], "size": [100, 60]}
]})";

// Names come without ".json", which the messages add. "style" is the style sheet and the others
// are layouts. It returns a fresh copy, so a test may change one text without touching the
// constants.
Files Fixture() {
    return {{"style", kStyle}, {"Frame", kFrame}, {"Shop", kWindow}, {"Row", kRow}};
}

// The target of the binding tests: the table fills the Refs from nodes of the built window, and
// closed counts the clicks that reach Close.
struct Shop : Component {
    Ref<Object> win;
    Ref<UILabel> title;
    Ref<UIScrollList> list;
    std::vector<Ref<UIToggle>> levels;
    int closed = 0;
    void Close() { ++closed; }
};

struct Row : Component {
    Ref<UILabel> name;
    int bought = 0;
};

struct LayoutTest : testing::Test {
    Scene scene{"layout"};
    Object* canvas = nullptr;
    void SetUp() override {
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        // Comparing with "" instead of testing a flag makes a failure print the loader's message.
        ASSERT_EQ(Layouts::LoadFrom("ui", Fixture()), "");
    }
    // Later tests of the same process find the shipped layouts again.
    void TearDown() override { Layouts::Load(std::string(POND_SOURCE_DIR) + "/data/ui"); }
};

TEST_F(LayoutTest, TemplateGivesTheFrameAndTheWindowChangesWhatDiffers) {
    Object* shop = Layouts::Build("Shop", canvas);
    EXPECT_EQ(shop->name, "Shop");
    Object* win = shop->Find("Win");
    ASSERT_TRUE(win);
    // The window gives Win a pos but no size, so y comes from the window and the width of 600
    // stays the template's.
    EXPECT_EQ(win->GetComponent<RectTransform>()->anchoredPosition.y, -20);
    EXPECT_EQ(win->GetComponent<RectTransform>()->sizeDelta.x, 600);  // from the template
    EXPECT_FALSE(win->Find("Footer"));
    // The template's children keep their order; the window's own follow.
    std::vector<std::string> names;
    for (auto* c : win->Children()) names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Title", "Close", "List", "Levels"}));

    // The style sheet: a text style under the node's own values, palette and sizes by name.
    auto* title = win->Find("Title")->GetComponent<UILabel>();
    EXPECT_EQ(title->Key(), "ShopTitle");
    // The style "title" stands for font 50, bold and the colour "light". The window's own font of
    // 44 wins over the style's, while bold and #ffffff still come through from it.
    EXPECT_EQ(title->fontSize, 44);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->color, Color::Hex(0xffffff));
    auto* dim = shop->Find("Dimmer")->GetComponent<UIImage>();
    // The palette gives the colour and the node's separate alpha field the 0.5.
    EXPECT_EQ(dim->color, Color::Hex(0x102030, 0.5f));
    auto* close = win->Find("Close");
    ASSERT_TRUE(close->GetComponent<UIButton>());
    // "size": "close" is looked up in the sizes of the style sheet, which gives [90, 80].
    EXPECT_EQ(close->GetComponent<RectTransform>()->sizeDelta.x, 90);
    EXPECT_EQ(close->GetComponent<RectTransform>()->anchorMin.x, 1);

    // Lists have their content; toggles join the group they sit in and show their mark.
    auto* list = win->Find("List")->GetComponent<UIScrollList>();
    ASSERT_TRUE(list && list->content);
    // The file names no such node: the builder makes Content for the scroll list and takes its
    // height from contentHeight.
    EXPECT_EQ(list->content->name, "Content");
    EXPECT_EQ(list->content->GetComponent<RectTransform>()->sizeDelta.y, 30);
    // Numbers under "values" are looked up by layout, node path and key. The path starts below the
    // root, so it is "Win/List" and not "Shop/Win/List".
    EXPECT_EQ(Layouts::Value("Shop", "Win/List", "rowPitch"), 120);
    auto* group = win->Find("Levels")->GetComponent<UIToggleGroup>();
    auto* level1 = win->Find("Levels/Level1")->GetComponent<UIToggle>();
    // No field in the file names the group; the toggle belongs to it because its node lies under
    // Levels.
    EXPECT_EQ(level1->Group(), group);
    EXPECT_EQ(level1->graphic.get(), win->Find("Levels/Level1/On"));
}

TEST_F(LayoutTest, RowsAreMadePerEntryUnderTheirOwnNames) {
    Object* content = Layouts::Build("Shop", canvas)
                          ->Find("Win/List")
                          ->GetComponent<UIScrollList>()
                          ->content.get();
    // A button handler may be a callable that takes the component, as here, or a member function,
    // as in the Shop tables.
    auto binding = LayoutBinding<Row>("Row").Field("Name", &Row::name).Button("Buy", [](Row& r) {
        ++r.bought;
    });
    // One binding builds many rows. The second argument replaces the root name "Row", so the
    // entries can be told apart under one parent.
    Row* carp = binding.Build(content, "Carp");
    Row* koi = binding.Build(content, "Koi");
    ASSERT_EQ(content->ChildCount(), 2);
    EXPECT_EQ(content->Child(0)->name, "Carp");
    EXPECT_EQ(content->Child(1)->name, "Koi");
    // Each row's field points into its own copy of the layout, not at the first node called Name.
    EXPECT_NE(carp->name.get(), koi->name.get());
    EXPECT_EQ(koi->name->alignment, TextAlign::Left);
    // Clicks Koi alone: its count goes to 1 and Carp's stays 0, so the handler receives the row it
    // was built with.
    koi->GetObject()->Find("Buy")->GetComponent<UIButton>()->Click();
    EXPECT_EQ(koi->bought, 1);
    EXPECT_EQ(carp->bought, 0);
}

TEST_F(LayoutTest, ABindingTableFillsFieldsAndWiresButtons) {
    // Paths start below the window's root, and each call returns a binding, so the table can be
    // written as one chain.
    auto binding = LayoutBinding<Shop>("Shop")
                       .Field("Win", &Shop::win)
                       .Field("Win/Title", &Shop::title)
                       .Field("Win/List", &Shop::list)
                       .List({"Win/Levels/Level0", "Win/Levels/Level1"}, &Shop::levels)
                       .Button("Win/Close", &Shop::Close);
    // Check compares the table with the loaded layouts without building anything; an empty string
    // means that all its nodes were found.
    EXPECT_EQ(binding.Check(), "");
    Shop* shop = binding.Build(canvas);
    EXPECT_EQ(shop->win.get(), shop->GetObject()->Find("Win"));
    EXPECT_EQ(shop->title->Key(), "ShopTitle");
    ASSERT_EQ(shop->levels.size(), 2u);
    // The list keeps the order in which the paths were given, so index 1 is Level1.
    EXPECT_EQ(shop->levels[1]->GetObject()->name, "Level1");
    shop->win->Find("Close")->GetComponent<UIButton>()->Click();
    EXPECT_EQ(shop->closed, 1);
}

TEST_F(LayoutTest, ANodeTheTableNamesAndTheFileLacksIsNamedWithTheFile) {
    // Footer exists in the template Frame, but the window omits it. The check therefore works on
    // the merged layout, and the message names the window's file and not the template's.
    auto binding = LayoutBinding<Shop>("Shop")
                       .Field("Win", &Shop::win)
                       .Button("Win/Footer", &Shop::Close);  // omitted by the window
    EXPECT_EQ(binding.Check(), "ui/Shop.json: Win/Footer: missing (the window binds it)");
    // EXPECT_THROW would look only at the type; catching the error by hand also lets the test
    // compare its text with what Check returned.
    try {
        binding.Build(canvas);
        ADD_FAILURE() << "built a window whose table names a missing node";
    } catch (const LayoutError& e) {
        EXPECT_EQ(std::string(e.what()), "ui/Shop.json: Win/Footer: missing (the window binds it)");
    }
    // A node of the wrong kind for its field is named the same way.
    auto wrongKind = LayoutBinding<Shop>("Shop").Field("Win/List", &Shop::title);
    // Win/List exists but is a scroll list, while the field wants a UILabel.
    EXPECT_THROW(wrongKind.Build(canvas), LayoutError);
    // A layout that was never loaded is reported too, under the file name it would have.
    EXPECT_NE(Layouts::Check("Missing", {}).find("ui/Missing.json"), std::string::npos);
    // So is a designer number the builder reads.
    EXPECT_EQ(Layouts::CheckValue("Shop", "Win/List", "rowPitch"), "");
    // rowTop is not among the list's values, of which there is only rowPitch. CheckValue returns
    // the message, while Value throws for the same key.
    EXPECT_EQ(Layouts::CheckValue("Shop", "Win/List", "rowTop"),
              "ui/Shop.json: Win/List/values.rowTop: missing (the window reads it)");
    EXPECT_THROW(Layouts::Value("Shop", "Win/List", "rowTop"), LayoutError);
}

struct BadFile {
    const char* name;
    // The fixture entry to replace and the text to put there.
    std::string file, text;
    std::string error;  // the whole message
};

TEST_F(LayoutTest, MalformedFilesGiveOneMessageNamingFileAndNode) {
    // One file is replaced per case. Node paths in the messages start at the root, as in Row/A,
    // and a node without a name shows as "?". The palette case also drops the sizes and text
    // styles that Frame uses, and still the one message expected is about the palette.
    const BadFile cases[] = {
        {"NotJson", "Shop", "{\"name\": ", "ui/Shop.json: not valid JSON"},
        {"UnknownField", "Row",
         R"({"name": "Row", "children": [{"name": "Name", "colour": "ink"}]})",
         "ui/Row.json: Row/Name: unknown field 'colour'"},
        {"UnknownKind", "Row", R"({"name": "Row", "kind": "slider"})",
         "ui/Row.json: Row: unknown kind 'slider'"},
        {"BadPoint", "Row", R"({"name": "Row", "children": [{"name": "A", "pos": [1]}]})",
         "ui/Row.json: Row/A: pos must be a point [x, y]"},
        {"NamelessChild", "Row", R"({"name": "Row", "children": [{"kind": "image"}]})",
         "ui/Row.json: Row/?: a node needs a name"},
        {"NamedTwice", "Row", R"({"name": "Row", "children": [{"name": "A"}, {"name": "A"}]})",
         "ui/Row.json: Row/A: named twice"},
        {"UnknownTemplate", "Row", R"({"name": "Row", "use": "Card"})",
         "ui/Row.json: Row: template 'Card' is not a layout of ui"},
        {"TemplateLoop", "Row", R"({"name": "Row", "use": "Row"})",
         "ui/Row.json: Row: template 'Row' uses itself"},
        {"UnknownColour", "Row", R"({"name": "Row", "kind": "image", "color": "rose"})",
         "ui/Row.json: Row: color 'rose' is not in style.json"},
        {"UnknownStyle", "Row", R"({"name": "Row", "kind": "label", "style": "huge"})",
         "ui/Row.json: Row: style 'huge' is not in style.json"},
        {"GraphicNotAChild", "Row", R"({"name": "Row", "kind": "toggle", "graphic": "On"})",
         "ui/Row.json: Row: graphic names 'On', not a child of the node"},
        {"BadPalette", "style", R"({"colors": {"ink": "brown"}})",
         "ui/style.json: colors.ink: must be \"#rrggbb\" or \"#rrggbbaa\""},
    };
    for (const auto& c : cases) {
        Files files = Fixture();
        // Binding by reference changes this case's own copy of the files; the next case starts
        // from a fresh one.
        for (auto& [name, text] : files)
            if (name == c.file) text = c.text;
        EXPECT_EQ(Layouts::LoadFrom("ui", files), c.error) << c.name;
    }
}

TEST_F(LayoutTest, PicturesAreLookedUpInTheAssetFolder) {
    // The asset root is shared by the process, so it is saved here and put back on the last line.
    std::string root = Assets::Root();
    Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
    Files files = Fixture();
    files.emplace_back("Card", R"({"name": "Card", "kind": "image", "children": [
        {"name": "Coin", "kind": "image", "sprite": "Sprites/Icons/Coin"},
        {"name": "Gem", "kind": "image", "sprite": "Sprites/Icons/Gem"}]})");
    // Loading succeeds although a picture is missing: that is found only when CheckPictures
    // compares the sprite names with the asset folder. Coin is there and Gem is not, so the
    // message names Gem alone.
    ASSERT_EQ(Layouts::LoadFrom("ui", files), "");
    EXPECT_EQ(Layouts::CheckPictures(),
              "ui/Card.json: Card/Gem: picture 'Sprites/Icons/Gem' is not in the asset folder");
    // Card was appended last, so back() is its entry; the new text keeps only the picture that
    // exists.
    files.back().second = R"({"name": "Card", "kind": "image", "sprite": "Sprites/Icons/Coin"})";
    ASSERT_EQ(Layouts::LoadFrom("ui", files), "");
    EXPECT_EQ(Layouts::CheckPictures(), "");
    Assets::SetRoot(root);
}

}  // namespace
