#pragma once
// The saved state's key names: every fixed key of the game, the words of the day-keyed
// keys, the defaults that are not zero, and the builders of composed keys. Bare designer
// names (a partner's English name, a fish name, a furniture line's name, a collection item's
// English name, a display place's object name) are keys on their own and have no builder.
#include <string>
#include <string_view>

#include "core/Types.h"
#include "engine/platform/DateTime.h"

namespace pond::SaveKeys {

// Game state.
inline constexpr char TotalCoin[] = "TotalCoin";
inline constexpr char TotalTicket[] = "TotalTicket";
inline constexpr char CoinRecord[] = "CoinRecord";
inline constexpr char TotalIncome[] = "totalIncome";
inline constexpr char PickUp[] = "PickUp";  // date-time text, device clock
inline constexpr char Guide[] = "Guide";    // mark: tutorial completed

// Facilities.
inline constexpr char FishSeatsArray[] = "FishSeatsArray";
inline constexpr char RestsArray[] = "RestsArray";

// Fish and market.
inline constexpr char FishPrice[] = "FishPrice";  // day word, trusted clock
inline constexpr char BagGuide[] = "BagGuide";
inline constexpr char FishGameScore[] = "FishGameScore";
inline constexpr char FishGameGuide[] = "FishGameGuide";

// Travel and collections.
inline constexpr char CollectionRoom[] = "CollectionRoom";
inline constexpr char FoodsArray[] = "FoodsArray";
inline constexpr char MementosArray[] = "MementosArray";
inline constexpr char RecoveryPrice[] = "RecoveryPrice";  // day word, trusted clock
inline constexpr char Recovery[] = "Recovery";
inline constexpr char Collector[] = "Collector";  // day word: the collector stays away

// Progression. The task names are day words too.
inline constexpr char LoginTask[] = "LoginTask";
inline constexpr char FishTask[] = "FishTask";
inline constexpr char RestTask[] = "RestTask";
inline constexpr char SellTask[] = "SellTask";
inline constexpr char WatchTask[] = "WatchTask";
inline constexpr char TaskList[] = "TaskList";  // day word
inline constexpr char SignNum[] = "SignNum";
inline constexpr char LastTime[] = "LastTime";  // short date text, device clock
inline constexpr char Gacha[] = "Gacha";        // day word, trusted clock

// Advertisement offers.
inline constexpr char AdCount[] = "AdCount";  // day word, trusted clock
inline constexpr char AdTime[] = "AdTime";    // date-time text, trusted clock
inline constexpr char GetTicketCount[] = "GetTicketCount";
inline constexpr char Support[] = "Support";

// Settings.
inline constexpr char Music[] = "Music";
inline constexpr char Sound[] = "Sound";
inline constexpr char LanguageTypeKey[] = "LanguageType";  // a LanguageType value name

// Values a missing key stands for, where they are not 0, false or empty.
inline constexpr int DefaultTotalTicket = 100;
inline constexpr int DefaultGetTicketCount = 30;
inline constexpr int DefaultMusic = 1;
inline constexpr int DefaultSound = 1;
inline constexpr char DefaultDateText[] = "01/01/2021";  // "LastTime" and "AdTime"
inline constexpr char NobodyResting[] = "Free";          // a rest place's "Partner"

// Fixed lengths of the stored arrays.
inline constexpr int SeatCount = 12;
inline constexpr int RestCount = 4;
inline constexpr int LevelsPerLine = 4;
inline constexpr int FoodPlaceCount = 5;
inline constexpr int MementoPlaceCount = 10;
inline constexpr int TaskCount = 5;

// A partner's keys, from its English name.
inline std::string PartnerVP(std::string_view nameEn) {
    return std::string(nameEn) + "VP";
}
inline std::string PartnerTravel(std::string_view nameEn) {
    return std::string(nameEn) + "Travel";
}
inline std::string PartnerRest(std::string_view nameEn) {
    return std::string(nameEn) + "Rest";
}

// Who rests on a rest place, from the place's object name.
inline std::string RestPlacePartner(std::string_view placeName) {
    return std::string(placeName) + "Partner";
}

// A record row's saved level state, from the row's object name.
inline std::string RecordRowData(std::string_view rowName) {
    return std::string(rowName) + "Data";
}

// A record's lifetime count.
inline std::string RecordCount(RecordType type) {
    return std::string(RecordTypeName(type));
}

// A key of one calendar day: the word followed by the day's short date text. The time of
// day does not matter; the caller picks the clock.
inline std::string DayKey(std::string_view word, const engine::DateTime& day) {
    return std::string(word) + day.ToShortDate();
}

}  // namespace pond::SaveKeys
