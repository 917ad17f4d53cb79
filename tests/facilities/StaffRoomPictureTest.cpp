#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The staff room's picture must not mark the rest places itself: the marks would stay
// under a built place. Only the unbuilt place's own picture shows a plot.
TEST(StaffRoomPicture, DrawsNoPlotUnderARestPlace) {
    const std::string src = POND_SOURCE_DIR;
    auto layout = nlohmann::json::parse(ReadAll(src + "/data/staffroom.json"));
    std::string svg = ReadAll(src + "/assets/Sprites/World/StaffRoom.svg");
    ASSERT_FALSE(svg.empty());
    std::smatch size;
    ASSERT_TRUE(std::regex_search(svg, size, std::regex(R"re(width="(\d+)" height="(\d+)")re")));
    const float cx = std::stof(size[1]) / 2, cy = std::stof(size[2]) / 2;
    const float pixelsPerUnit = 100;

    // Light shapes (a plot's shade) by their centres, in the picture's pixels.
    std::regex lightRect(
        R"re(<rect x="([-\d.]+)" y="([-\d.]+)" width="([\d.]+)" height="([\d.]+)"[^>]*fill="#ffffff")re");
    std::vector<std::pair<float, float>> centres;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), lightRect);
         it != std::sregex_iterator(); ++it)
        centres.emplace_back(std::stof((*it)[1]) + std::stof((*it)[3]) / 2,
                             std::stof((*it)[2]) + std::stof((*it)[4]) / 2);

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
