/*
 * Fixes the text formats in which game values are saved and how they are read back. SaveValues
 * turns arrays, marks and dates into the integers and strings of the store, so many tests write
 * through one layer and look through the other. Reading is strict: text that does not parse
 * completely, or a key of the other kind, gives an empty array or the caller's default, as if the
 * key were missing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "GameFixture.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/SaveStore.h"

using namespace engine;
using namespace pond;
namespace fs = std::filesystem;

namespace {

// A fresh store on disk, installed as the main store for the test.
struct SaveValuesFixture : pond::test::GameFixture {};

// The same day that DefaultDateText stands for, which the date tests below rely on.
const DateTime kJan1 = DateTime::FromCivil(2021, 1, 1);

}  // namespace

TEST_F(SaveValuesFixture, IntArraysAreDecimalTextJoinedByBars) {
    SaveValues::SetIntArray("a", {-1, 0, 12});
    EXPECT_EQ(store->GetString("a"), "-1|0|12");
    EXPECT_EQ(SaveValues::GetIntArray("a"), (std::vector<int>{-1, 0, 12}));

    SaveValues::SetIntArray(SaveKeys::FishSeatsArray, std::vector<int>(SaveKeys::SeatCount, -1));
    std::string seats = store->GetString(SaveKeys::FishSeatsArray);
    // Bars stand between elements only, so the 12 seats need 11.
    EXPECT_EQ(std::count(seats.begin(), seats.end(), '|'), 11);
    EXPECT_EQ(SaveValues::GetIntArray(SaveKeys::FishSeatsArray).size(), 12u);

    SaveValues::SetIntArray("extremes", {INT32_MIN, INT32_MAX});
    EXPECT_EQ(SaveValues::GetIntArray("extremes"), (std::vector<int>{INT32_MIN, INT32_MAX}));
}

// An empty array is not stored as empty text; the call does nothing. A caller cannot clear an
// array this way and has to delete the key.
TEST_F(SaveValuesFixture, WritingAnEmptyArrayLeavesTheOldValue) {
    SaveValues::SetIntArray("ints", {1, 2});
    SaveValues::SetIntArray("ints", {});
    EXPECT_EQ(store->GetString("ints"), "1|2");
    EXPECT_EQ(SaveValues::GetIntArray("ints"), (std::vector<int>{1, 2}));

    SaveValues::SetBoolArray("bools", {true});
    SaveValues::SetBoolArray("bools", {});
    EXPECT_EQ(store->GetString("bools"), "True");

    SaveValues::SetStringArray("strings", {"x", "y"});
    SaveValues::SetStringArray("strings", {});
    EXPECT_EQ(store->GetString("strings"), "x\ny");

    SaveValues::SetIntArray("never", {});
    EXPECT_FALSE(store->HasKey("never"));
}

// Writing uses exactly "True" and "False", while reading ignores case, so "FaLsE" still counts as
// false.
TEST_F(SaveValuesFixture, BoolArraysAreTrueFalseWordsReadInAnyCase) {
    SaveValues::SetBoolArray("b", {true, false, false});
    EXPECT_EQ(store->GetString("b"), "True|False|False");
    EXPECT_EQ(SaveValues::GetBoolArray("b"), (std::vector<bool>{true, false, false}));

    store->SetString("mixed", "TRUE|false|FaLsE|tRuE");
    EXPECT_EQ(SaveValues::GetBoolArray("mixed"), (std::vector<bool>{true, false, false, true}));
}

TEST_F(SaveValuesFixture, StringArraysAreJoinedByOneLineFeed) {
    // The date text contains a space, slashes and colons, none of which may split the element. The
    // line feed is the sole separator.
    std::string end = DateTime::FromCivil(2024, 6, 30, 17, 5, 9).ToText();
    SaveValues::SetStringArray(SaveKeys::PartnerTravel("Ann"), {end, "3000"});
    EXPECT_EQ(store->GetString("AnnTravel"), end + "\n3000");
    EXPECT_EQ(SaveValues::GetStringArray("AnnTravel"), (std::vector<std::string>{end, "3000"}));

    // Empty elements keep their places.
    SaveValues::SetStringArray("gaps", {"", "a", ""});
    // The stored text is "\na\n". Unlike in number arrays, where "1||2" is damaged, an empty piece
    // is a valid string element.
    EXPECT_EQ(SaveValues::GetStringArray("gaps"), (std::vector<std::string>{"", "a", ""}));
}

TEST_F(SaveValuesFixture, MarksAreOnlyTestedForPresence) {
    EXPECT_FALSE(SaveValues::HasMark(SaveKeys::Guide));
    SaveValues::SetMark(SaveKeys::Guide);
    EXPECT_TRUE(SaveValues::HasMark(SaveKeys::Guide));
    // SetMark writes the integer 1, but HasMark looks no further than whether the key exists.
    EXPECT_EQ(store->GetInt(SaveKeys::Guide), 1);
    store->SetString("odd", "");  // any value of either kind marks
    EXPECT_TRUE(SaveValues::HasMark("odd"));
    SaveValues::DeleteKey(SaveKeys::Guide);
    EXPECT_FALSE(SaveValues::HasMark(SaveKeys::Guide));
}

TEST_F(SaveValuesFixture, DatesRoundTripToTheSecondAndReadTheDefaultText) {
    DateTime moment = DateTime::FromCivil(2023, 12, 31, 23, 59, 58);
    SaveValues::SetDateTime(SaveKeys::PickUp, moment);
    EXPECT_EQ(SaveValues::GetDateTime(SaveKeys::PickUp, kJan1), moment);

    SaveValues::SetShortDate(SaveKeys::LastTime, moment);
    EXPECT_EQ(store->GetString(SaveKeys::LastTime), "12/31/2023");
    // The time 23:59:58 is gone after the round trip, since just "12/31/2023" was stored. The
    // result is midnight of that day.
    EXPECT_EQ(SaveValues::GetShortDate(SaveKeys::LastTime, kJan1), moment.Date());

    store->SetString(SaveKeys::AdTime, SaveKeys::DefaultDateText);
    // The fallback passed here is a different moment, so getting 1 January 2021 proves that the
    // text was parsed.
    EXPECT_EQ(SaveValues::GetDateTime(SaveKeys::AdTime, moment), kJan1);
    EXPECT_EQ(SaveValues::ParseShortDate(SaveKeys::DefaultDateText), kJan1);
    // A full moment where a day is read gives its day.
    EXPECT_EQ(SaveValues::ParseShortDate(moment.ToText()), moment.Date());
}

TEST_F(SaveValuesFixture, AFreshStoreReadsTheCatalogueDefaults) {
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::TotalCoin), 0);
    // Defaults are not kept in the store. A caller has to pass the catalogue's constant with the
    // read, or it gets 0 as for the coins above.
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::TotalTicket, SaveKeys::DefaultTotalTicket), 100);
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::GetTicketCount, SaveKeys::DefaultGetTicketCount), 30);
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::Music, SaveKeys::DefaultMusic), 1);
    EXPECT_EQ(SaveValues::GetString(SaveKeys::RestPlacePartner("Bed1"), SaveKeys::NobodyResting),
              "Free");
    EXPECT_TRUE(SaveValues::GetIntArray(SaveKeys::FishSeatsArray).empty());
    EXPECT_TRUE(SaveValues::GetIntArray(SaveKeys::RestsArray).empty());
    EXPECT_TRUE(SaveValues::GetBoolArray(SaveKeys::FoodsArray).empty());
    EXPECT_TRUE(SaveValues::GetStringArray(SaveKeys::PartnerTravel("Ann")).empty());
    EXPECT_FALSE(SaveValues::HasMark(SaveKeys::Guide));
    DateTime def = DateTime::FromCivil(2030, 5, 5, 5, 5, 5);
    EXPECT_EQ(SaveValues::GetDateTime(SaveKeys::PickUp, def), def);
    // The default comes back untouched: its time of 05:05:05 is not cut off, although a stored
    // value would be read as a plain day.
    EXPECT_EQ(SaveValues::GetShortDate(SaveKeys::LastTime, def), def);
    EXPECT_TRUE(store->Keys().empty());  // reading writes nothing
}

struct DamagedCase {
    const char* text;
};

class SaveValuesDamagedIntArray : public SaveValuesFixture,
                                  public ::testing::WithParamInterface<DamagedCase> {};
// One bad element voids the whole array: "1|x|3" gives an empty result, not {1, 3}.
TEST_P(SaveValuesDamagedIntArray, ReadsAsMissing) {
    store->SetString("arr", GetParam().text);
    EXPECT_TRUE(SaveValues::GetIntArray("arr").empty()) << '"' << GetParam().text << '"';
}
// "2147483648" is one above the largest int and must not wrap. "1|2|" fails because the trailing
// bar opens a third, empty element, and "1|2 3" because an element must be a number from end to
// end.
INSTANTIATE_TEST_SUITE_P(Texts, SaveValuesDamagedIntArray,
                         ::testing::Values(DamagedCase{"1|x|3"}, DamagedCase{""}, DamagedCase{"|"},
                                           DamagedCase{"1||2"}, DamagedCase{"1|2|"},
                                           DamagedCase{"1.5"}, DamagedCase{"2147483648"},
                                           DamagedCase{"1|2 3"}, DamagedCase{"True|False"},
                                           DamagedCase{"0x10"}));

class SaveValuesDamagedBoolArray : public SaveValuesFixture,
                                   public ::testing::WithParamInterface<DamagedCase> {};
TEST_P(SaveValuesDamagedBoolArray, ReadsAsMissing) {
    store->SetString("arr", GetParam().text);
    EXPECT_TRUE(SaveValues::GetBoolArray("arr").empty()) << '"' << GetParam().text << '"';
}
// Digits are not accepted as truth values, and "Truee" shows that the whole word is compared, not
// its beginning.
INSTANTIATE_TEST_SUITE_P(Texts, SaveValuesDamagedBoolArray,
                         ::testing::Values(DamagedCase{"True|maybe"}, DamagedCase{""},
                                           DamagedCase{"1|0"}, DamagedCase{"yes"},
                                           DamagedCase{"True||False"}, DamagedCase{"Truee"}));

class SaveValuesDamagedDate : public SaveValuesFixture,
                              public ::testing::WithParamInterface<DamagedCase> {};
TEST_P(SaveValuesDamagedDate, ReadsAsTheCallersDefault) {
    // The default carries a time of day, so a result trimmed to its date would not pass as equal.
    DateTime def = DateTime::FromCivil(2022, 2, 2, 2, 2, 2);
    store->SetString("d", GetParam().text);
    EXPECT_EQ(SaveValues::GetDateTime("d", def), def) << '"' << GetParam().text << '"';
    // The day reader rejects the full text too: "01/01/2021 25:00:00" has a valid day, but its
    // impossible hour makes the whole value count as missing.
    EXPECT_EQ(SaveValues::GetShortDate("d", def), def) << '"' << GetParam().text << '"';
}
// "02/30/2021" has a day and month within their usual ranges but does not exist in the calendar,
// and "01/01/2021 12:00" lacks the seconds.
INSTANTIATE_TEST_SUITE_P(Texts, SaveValuesDamagedDate,
                         ::testing::Values(DamagedCase{"garbage"}, DamagedCase{""},
                                           DamagedCase{"13/45/2021"}, DamagedCase{"02/30/2021"},
                                           DamagedCase{"2021-01-01"},
                                           DamagedCase{"01/01/2021 25:00:00"},
                                           DamagedCase{"01/01/2021 12:00"}));

// A number saved as text is not converted: "42" under an integer read yields the default 7, and
// the reverse holds for text, arrays and dates.
TEST_F(SaveValuesFixture, AKeyOfTheOtherKindReadsAsMissing) {
    store->SetString("num", "42");
    EXPECT_EQ(store->GetInt("num", 7), 7);  // the store itself keeps the kinds apart
    EXPECT_EQ(SaveValues::GetInt("num", 7), 7);

    store->SetInt("text", 5);
    EXPECT_EQ(SaveValues::GetString("text", "none"), "none");
    EXPECT_EQ(SaveValues::GetString("text"), "");
    EXPECT_TRUE(SaveValues::GetIntArray("text").empty());
    EXPECT_TRUE(SaveValues::GetBoolArray("text").empty());
    EXPECT_TRUE(SaveValues::GetStringArray("text").empty());
    EXPECT_EQ(SaveValues::GetDateTime("text", kJan1), kJan1);
    EXPECT_EQ(SaveValues::GetShortDate("text", kJan1), kJan1);
}

TEST_F(SaveValuesFixture, DayKeysAreTheWordAndTheShortDateOfTheDay) {
    DateTime evening = DateTime::FromCivil(2021, 3, 7, 23, 59, 59);
    EXPECT_EQ(SaveKeys::DayKey(SaveKeys::FishPrice, evening), "FishPrice03/07/2021");
    EXPECT_EQ(SaveKeys::DayKey(SaveKeys::FishPrice, evening.Date()),
              SaveKeys::DayKey(SaveKeys::FishPrice, evening));

    // One second after 23:59:59 on 7 March is midnight of the 8th, the smallest step that must
    // change the key.
    DateTime nextMorning = evening.AddSeconds(1);
    std::string today = SaveKeys::DayKey(SaveKeys::AdCount, evening);
    std::string tomorrow = SaveKeys::DayKey(SaveKeys::AdCount, nextMorning);
    EXPECT_NE(today, tomorrow);
    SaveValues::SetInt(today, 3);
    EXPECT_EQ(SaveValues::GetInt(tomorrow), 0);  // a new day starts from missing
    SaveValues::SetInt(tomorrow, 1);
    EXPECT_EQ(SaveValues::GetInt(today), 3);  // yesterday's stays
}

TEST(SaveKeys, ComposedKeysAppendTheirSuffix) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {SaveKeys::PartnerVP("Ann"), "AnnVP"},
        {SaveKeys::PartnerTravel("Ann"), "AnnTravel"},
        {SaveKeys::PartnerRest("Ann"), "AnnRest"},
        {SaveKeys::RestPlacePartner("Rest2"), "Rest2Partner"},
        {SaveKeys::RecordRowData("FishRecord"), "FishRecordData"},
        {SaveKeys::RecordCount(RecordType::TigerFishRecord), "TigerFishRecord"},
    };
    // The record count key is the record type's name with nothing added, while the row data key
    // gets "Data".
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// With no main store, writes are dropped without failing, so "k" reads as the caller's 9 and not
// the 3 just set.
TEST(SaveValuesNoStore, ReadsDefaultsAndIgnoresWrites) {
    SaveStore::SetMain(nullptr);
    SaveValues::SetInt("k", 3);
    SaveValues::SetIntArray("a", {1});
    SaveValues::SetMark("m");
    SaveValues::DeleteAll();
    EXPECT_EQ(SaveValues::GetInt("k", 9), 9);
    EXPECT_TRUE(SaveValues::GetIntArray("a").empty());
    EXPECT_FALSE(SaveValues::HasMark("m"));
    EXPECT_EQ(SaveValues::GetDateTime("d", kJan1), kJan1);
}
