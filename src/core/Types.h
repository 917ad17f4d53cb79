#pragma once
// The enums the game's subsystems share, with the numbers the saved state and the designer
// data use, and the value names that are stored or used as keys.
#include <optional>
#include <string_view>

namespace pond {

enum class RoomType { Pond = 0, StaffRoom = 1, Collection = 2 };

// What a partner is doing.
enum class Status { Free = 0, Working = 1, Rest = 2, Travel = 3 };

enum class FurnitureType { Seat = 0, Rest = 1, Furniture = 2 };

// Also the saved status of a level: 0 not bought, 1 bought and not in use, 2 in use.
enum class FurnitureStatus { Lock = 0, Free = 1, Use = 2 };

// What the partner picker picks for.
enum class SelectedType { Seat = 0, Rest = 1, Travel = 2, Detail = 3 };

enum class SeatDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

enum class TaskStatus { Uncompleted = 0, Completed = 1, Received = 2 };

enum class CollectionType { Food = 0, Memento = 1 };

// The camera's gesture state: a press in progress, a two-finger zoom, or none.
enum class Operate { Drag = 0, Scroll = 1, Exit = 2, Lock = 3 };

// The purpose of a rewarded advertisement.
enum class AdType {
    AddCoin = 0,
    Gacha = 1,
    DoubleIncome = 2,
    GameFish = 3,
    QuicklyCount = 4,
    AutoPick = 5,
    SkipRest = 6,
    GetTickets = 7,
    DoubleSell = 8,
    Support = 9,
};

enum class RecordType {
    SignInRecord = 0,
    SeatRecord = 1,
    RestRecord = 2,
    PartnerRecord = 3,
    FishRecord = 4,
    UpgradeRecord = 5,
    TravelRecord = 6,
    CollectionRecord = 7,
    TigerFishRecord = 8,
    OsteoglossidRecord = 9,
    TradeRecord = 10,
};

enum class LanguageType {
    Arabic = 0,
    English = 1,
    Chinese = 2,
    Indonesia = 3,
    Portuguese = 4,
    ChineseTraditional = 5,
};

inline constexpr int kRoomCount = 3;
inline constexpr int kLanguageCount = 6;
inline constexpr int kRecordTypeCount = 11;
inline constexpr int kAdTypeCount = 10;

// The value name, which is also the name of the language's text table; "" for a number
// outside the enum.
constexpr std::string_view LanguageTypeName(LanguageType type) {
    switch (type) {
        case LanguageType::Arabic:
            return "Arabic";
        case LanguageType::English:
            return "English";
        case LanguageType::Chinese:
            return "Chinese";
        case LanguageType::Indonesia:
            return "Indonesia";
        case LanguageType::Portuguese:
            return "Portuguese";
        case LanguageType::ChineseTraditional:
            return "ChineseTraditional";
    }
    return "";
}

// The value name, as the data files and the driver spell rooms; "" outside the enum.
constexpr std::string_view RoomTypeName(RoomType room) {
    switch (room) {
        case RoomType::Pond:
            return "Pond";
        case RoomType::StaffRoom:
            return "StaffRoom";
        case RoomType::Collection:
            return "Collection";
    }
    return "";
}

// Exact, case-sensitive match of a value name.
constexpr std::optional<RoomType> RoomTypeFromName(std::string_view name) {
    for (int i = 0; i < kRoomCount; ++i)
        if (RoomTypeName(RoomType(i)) == name) return RoomType(i);
    return std::nullopt;
}

// Exact, case-sensitive match of a value name.
constexpr std::optional<LanguageType> LanguageTypeFromName(std::string_view name) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (LanguageTypeName(LanguageType(i)) == name) return LanguageType(i);
    return std::nullopt;
}

// The value name; a record's lifetime count is stored under it. "" outside the enum.
constexpr std::string_view RecordTypeName(RecordType type) {
    switch (type) {
        case RecordType::SignInRecord:
            return "SignInRecord";
        case RecordType::SeatRecord:
            return "SeatRecord";
        case RecordType::RestRecord:
            return "RestRecord";
        case RecordType::PartnerRecord:
            return "PartnerRecord";
        case RecordType::FishRecord:
            return "FishRecord";
        case RecordType::UpgradeRecord:
            return "UpgradeRecord";
        case RecordType::TravelRecord:
            return "TravelRecord";
        case RecordType::CollectionRecord:
            return "CollectionRecord";
        case RecordType::TigerFishRecord:
            return "TigerFishRecord";
        case RecordType::OsteoglossidRecord:
            return "OsteoglossidRecord";
        case RecordType::TradeRecord:
            return "TradeRecord";
    }
    return "";
}

// The value name; the ad service's status holds it once the viewer has earned the reward.
// "" outside the enum.
constexpr std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::AddCoin:
            return "AddCoin";
        case AdType::Gacha:
            return "Gacha";
        case AdType::DoubleIncome:
            return "DoubleIncome";
        case AdType::GameFish:
            return "GameFish";
        case AdType::QuicklyCount:
            return "QuicklyCount";
        case AdType::AutoPick:
            return "AutoPick";
        case AdType::SkipRest:
            return "SkipRest";
        case AdType::GetTickets:
            return "GetTickets";
        case AdType::DoubleSell:
            return "DoubleSell";
        case AdType::Support:
            return "Support";
    }
    return "";
}

// Exact, case-sensitive match of a value name.
constexpr std::optional<AdType> AdTypeFromName(std::string_view name) {
    for (int i = 0; i < kAdTypeCount; ++i)
        if (AdTypeName(AdType(i)) == name) return AdType(i);
    return std::nullopt;
}

}  // namespace pond
