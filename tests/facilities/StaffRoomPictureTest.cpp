#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value of attribute `name` in one SVG tag, "" when it has none.
std::string Attr(const std::string& tag, const std::string& name) {
    size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return "";
    at += name.size() + 3;
    return tag.substr(at, tag.find('"', at) - at);
}

// The staff room's picture must not mark the rest places itself: the marks would stay
// under a built place. Only the unbuilt place's own picture shows a plot.
TEST(StaffRoomPicture, DrawsNoPlotUnderARestPlace) {
    const std::string src = POND_SOURCE_DIR;
    auto layout = nlohmann::json::parse(ReadAll(src + "/data/staffroom.json"));
    std::string svg = ReadAll(src + "/assets/Sprites/World/StaffRoom.svg");
    ASSERT_FALSE(svg.empty());
    // The picture's size from its first tag, then every light rectangle (a plot's shade)
    // by its centre, in the picture's pixels.
    std::string head = svg.substr(0, svg.find('>'));
    ASSERT_FALSE(Attr(head, "width").empty());
    const float cx = std::stof(Attr(head, "width")) / 2, cy = std::stof(Attr(head, "height")) / 2;
    const float pixelsPerUnit = 100;
    std::vector<std::pair<float, float>> centres;
    for (size_t at = svg.find("<rect "); at != std::string::npos; at = svg.find("<rect ", at + 1)) {
        std::string tag = svg.substr(at, svg.find('>', at) - at);
        if (Attr(tag, "fill") != "#ffffff") continue;
        centres.emplace_back(std::stof(Attr(tag, "x")) + std::stof(Attr(tag, "width")) / 2,
                             std::stof(Attr(tag, "y")) + std::stof(Attr(tag, "height")) / 2);
    }

    ASSERT_TRUE(layout.contains("places"));
    for (const auto& rest : layout["places"]) {
        float x = cx + rest["position"][0].get<float>() * pixelsPerUnit;
        float y = cy - rest["position"][1].get<float>() * pixelsPerUnit;
        for (auto [px, py] : centres)
            EXPECT_FALSE(std::abs(px - x) < 100 && std::abs(py - y) < 100)
                << rest["name"] << " has a plot drawn under it at " << px << "," << py;
    }
}

}  // namespace
