/*
 * Checks the calendar arithmetic and text forms of DateTime, then the clocks that return it. The
 * trusted clock tests run on a real SaveStore file in a temporary directory and on a World, whose
 * fields stand for the device's wall clock, time since boot and boot id. A test step changes the
 * World and then asks the clock for Now(). A second TrustedClock on the same store plays the next
 * run of the program, so whatever survives between the two has passed through the store.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/SaveStore.h"

using namespace engine;

namespace engine {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of DateTime. Failed comparisons then show readable ISO text.
void PrintTo(const DateTime& t, std::ostream* os) {
    *os << t.ToIso();
}
}  // namespace engine

namespace {

// ---- DateTime ----

struct Civil {
    int y, m, d, h, mi, s;
};

TEST(DateTimeTest, CivilFieldsAndTextFormsRoundTrip) {
    // The cases sit on edges: 1969-12-31 23:59:59 is second -1, where rounding toward zero would
    // land on the wrong day. 2000 has a 29 February, 1900 has none, and years 1 and 9999 need
    // padding to, or fill, four digits.
    const Civil cases[] = {{1970, 1, 1, 0, 0, 0},     {1969, 12, 31, 23, 59, 59},
                           {2000, 2, 29, 12, 30, 45}, {2021, 1, 1, 0, 0, 0},
                           {1900, 3, 1, 1, 2, 3},     {2024, 12, 31, 23, 59, 59},
                           {1, 1, 1, 0, 0, 0},        {9999, 12, 31, 23, 59, 59}};
    for (const Civil& c : cases) {
        DateTime t = DateTime::FromCivil(c.y, c.m, c.d, c.h, c.mi, c.s);
        SCOPED_TRACE(t.ToIso());
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        // The parsers return an optional, so an empty result fails these comparisons just as a
        // wrong time does.
        EXPECT_EQ(DateTime::ParseText(t.ToText()), t);
        EXPECT_EQ(DateTime::ParseIso(t.ToIso()), t);
        // The short date carries no time of day, so it reads back as midnight of the same day.
        EXPECT_EQ(DateTime::ParseShortDate(t.ToShortDate()), t.Date());
        EXPECT_EQ(DateTime::FromSeconds(t.Seconds()), t);
    }
}

TEST(DateTimeTest, CountsSecondsLikeTheCivilCalendar) {
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).Seconds(), 0);
    EXPECT_EQ(DateTime::FromCivil(2021, 1, 1).Seconds(), 1609459200);  // the Unix time of that day
    EXPECT_EQ(DateTime::FromCivil(2021, 1, 1).DayOfWeek(), 5);         // a Friday
    // Walk every day of two centuries: each is 86400 s after the one before and the
    // fields step through the calendar, leap days included.
    DateTime t = DateTime::FromCivil(1899, 12, 31);
    // A second calendar kept by hand, using DateTime for nothing but the month lengths and the
    // first weekday.
    int y = 1899, m = 12, d = 31, dow = t.DayOfWeek();
    // 365 * 202 = 73730 steps end on 12 November 2101, so the walk crosses 1900 and 2100, which
    // have no leap day, and 2000, which has one.
    for (int i = 0; i < 365 * 202; ++i) {
        DateTime next = t.AddDays(1);
        // ASSERT ends the test at the first wrong day; with EXPECT one slip would be reported
        // again for the thousands of days after it.
        ASSERT_EQ(next - t, 86400);
        // The month length is read before m and y move on. From 31 December 1899, d becomes 32,
        // which is over 31, so d = 1, m goes to 13 and wraps to 1, and y becomes 1900.
        if (++d > DateTime::DaysInMonth(y, m)) {
            d = 1;
            if (++m > 12) m = 1, ++y;
        }
        // Friday is 5, so Sunday is 0 and Saturday's 6 wraps back to 0.
        dow = (dow + 1) % 7;
        ASSERT_EQ(next.Year(), y);
        ASSERT_EQ(next.Month(), m);
        ASSERT_EQ(next.Day(), d);
        ASSERT_EQ(next.DayOfWeek(), dow);
        t = next;
    }
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
}

TEST(DateTimeTest, ArithmeticComparisonMidnightAndCarry) {
    DateTime a = DateTime::FromCivil(2021, 12, 31, 23, 59, 30);
    // 23:59:30 plus 45 seconds carries through minute, hour, day, month and year at once.
    DateTime b = a.AddSeconds(45);
    EXPECT_EQ(b, DateTime::FromCivil(2022, 1, 1, 0, 0, 15));
    EXPECT_EQ(b - a, 45);
    EXPECT_EQ(a - b, -45);
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.Date(), DateTime::FromCivil(2021, 12, 31));
    // Times before 1970 are negative counts, so Date() has to round down to the earlier midnight;
    // rounding toward zero would give 21 July.
    EXPECT_EQ(DateTime::FromCivil(1969, 7, 20, 20, 17, 40).Date(),
              DateTime::FromCivil(1969, 7, 20));
    // FromCivil carries fields that are out of range instead of refusing them: second 60 is the
    // next minute, month 13 the next January, day 0 the last day of the month before, month 0 the
    // December before. The parsers differ and reject such fields.
    EXPECT_EQ(DateTime::FromCivil(2021, 12, 31, 23, 59, 60), DateTime::FromCivil(2022, 1, 1));
    EXPECT_EQ(DateTime::FromCivil(2021, 13, 1), DateTime::FromCivil(2022, 1, 1));
    EXPECT_EQ(DateTime::FromCivil(2021, 3, 0), DateTime::FromCivil(2021, 2, 28));
    EXPECT_EQ(DateTime::FromCivil(2021, 0, 1), DateTime::FromCivil(2020, 12, 1));
}

TEST(DateTimeTest, TextFormsUseMonthDayYear) {
    DateTime t = DateTime::FromCivil(2021, 1, 5, 7, 8, 9);
    EXPECT_EQ(t.ToText(), "01/05/2021 07:08:09");
    EXPECT_EQ(t.ToShortDate(), "01/05/2021");
    EXPECT_EQ(t.ToIso(), "2021-01-05T07:08:09");
    EXPECT_EQ(DateTime::ParseShortDate("01/01/2021"), DateTime::FromCivil(2021, 1, 1));
    // A date without a time is accepted and means midnight.
    EXPECT_EQ(DateTime::ParseText("01/01/2021"), DateTime::FromCivil(2021, 1, 1));
    EXPECT_EQ(DateTime::ParseText("12/25/2020 18:30:00"),
              DateTime::FromCivil(2020, 12, 25, 18, 30));
    // Month, day and hour may have one digit; minutes and seconds need two, as "12:0:00" among the
    // rejected strings shows.
    EXPECT_EQ(DateTime::ParseText("1/5/2021 7:08:09"), t);
    EXPECT_EQ(DateTime::ParseIso("2021-01-05T07:08:09"), t);
}

TEST(DateTimeTest, ParsersRejectGarbage) {
    // Both the full and the short parser must refuse these strings. Many are one step from valid:
    // 02/29/2021 is no leap day, 24:00:00 is past the last hour, and a time without seconds is
    // incomplete.
    const char* badText[] = {"",
                             "garbage",
                             "13/01/2021",
                             "00/10/2021",
                             "02/30/2021",
                             "02/29/2021",
                             "01/00/2021",
                             "01/01/21",
                             "01/01/20211",
                             "001/01/2021",
                             "01-01-2021",
                             " 01/01/2021",
                             "01/01/2021 ",
                             "01/01/2021 24:00:00",
                             "01/01/2021 12:60:00",
                             "01/01/2021 12:00:60",
                             "01/01/2021 12:00",
                             "01/01/2021 12:0:00",
                             "01/01/2021T12:00:00",
                             "01/01/2021 12:00:00 PM",
                             "01/01/0000",
                             "-1/01/2021"};
    for (const char* s : badText) {
        EXPECT_EQ(DateTime::ParseText(s), std::nullopt) << '"' << s << '"';
        EXPECT_EQ(DateTime::ParseShortDate(s), std::nullopt) << '"' << s << '"';
    }
    // Kept out of the table because ParseText accepts this string; a short date allows no time
    // after it.
    EXPECT_EQ(DateTime::ParseShortDate("01/01/2021 00:00:00"), std::nullopt);
    // The length of 11 keeps the zero byte in the view after the ten characters of the date.
    // Passed as a plain C string it would end before that byte and parse as a valid date.
    EXPECT_EQ(DateTime::ParseText(std::string_view("01/01/2021\0", 11)), std::nullopt);
    // The ISO form is stricter than the text form: the time is required, the separators are fixed,
    // fields have their full width, and no zone suffix may follow.
    const char* badIso[] = {"",
                            "2021-01-01",
                            "2021-1-01T00:00:00",
                            "2021-01-01 00:00:00",
                            "2021-01-01T00:00:00Z",
                            "2021-02-29T00:00:00",
                            "2021-01-01T25:00:00",
                            "21-01-01T00:00:00",
                            "2021/01/01T00:00:00",
                            "2021-01-01T00:00:0x"};
    for (const char* s : badIso) EXPECT_EQ(DateTime::ParseIso(s), std::nullopt) << '"' << s << '"';
}

// ---- Clocks ----

TEST(ClockTest, FakeClockMovesOnlyWhenTold) {
    FakeClock c(DateTime::FromCivil(2021, 6, 1, 12));
    EXPECT_EQ(c.Now(), DateTime::FromCivil(2021, 6, 1, 12));
    c.Advance(90);
    EXPECT_EQ(c.Now(), DateTime::FromCivil(2021, 6, 1, 12, 1, 30));
    // Advance takes a signed number of seconds; a day back from 1 June 12:01:30 is 31 May at the
    // same time.
    c.Advance(-86400);
    EXPECT_EQ(c.Now(), DateTime::FromCivil(2021, 5, 31, 12, 1, 30));
    c.Set(DateTime::FromCivil(2030, 1, 1));
    EXPECT_EQ(c.Now(), DateTime::FromCivil(2030, 1, 1));
}

TEST(ClockTest, DeviceClockGivesLocalTime) {
    DateTime before, now, after;
    auto local = [] {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        // tm_year counts from 1900 and tm_mon from 0, while FromCivil wants the year and month as
        // written.
        return DateTime::FromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                   tm.tm_min, tm.tm_sec);
    };
    DeviceClock clock;
    // The reading is bracketed by two others, since a second may tick over between the calls and a
    // test for equality would then fail now and again.
    before = local();
    now = clock.Now();
    after = local();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(ClockTest, InstalledClocksReplaceTheDefaults) {
    FakeClock device(DateTime::FromCivil(2021, 1, 1));
    FakeClock trusted(DateTime::FromCivil(2022, 2, 2));
    Clock* defaultDevice = &Clocks::Device();
    Clock* defaultTrusted = &Clocks::Trusted();
    Clocks::Install(&device, &trusted);
    EXPECT_EQ(Clocks::Device().Now(), DateTime::FromCivil(2021, 1, 1));
    EXPECT_EQ(Clocks::Trusted().Now(), DateTime::FromCivil(2022, 2, 2));
    // Null brings the default clocks back, the same objects by address. This happens while device
    // and trusted, which are locals of this test, still exist.
    Clocks::Install(nullptr, nullptr);
    EXPECT_EQ(&Clocks::Device(), defaultDevice);
    EXPECT_EQ(&Clocks::Trusted(), defaultTrusted);
    EXPECT_NE(dynamic_cast<DeviceClock*>(&Clocks::Device()), nullptr);
    EXPECT_NE(dynamic_cast<TrustedClock*>(&Clocks::Trusted()), nullptr);
}

// A world whose wall clock, time since boot and boot id the test moves by hand.
struct World {
    DateTime wall = DateTime::FromCivil(2021, 3, 1, 10, 0, 0);
    int64_t boot = 1000;
    std::string bootId = "boot-a";
    // The lambdas capture this, so a clock sees each later change of the fields, and the World has
    // to outlive every clock made from it.
    TrustedClock::Sources Sources() {
        return {[this] { return wall; }, [this] { return boot; }, [this] { return bootId; }};
    }
    // Real time passing moves the wall clock and the boot counter together. A test that changes
    // wall alone plays a player who alters the date.
    void Pass(int64_t seconds) {
        wall = wall.AddSeconds(seconds);
        boot += seconds;
    }
    // The counter starts again at a small number and the id changes, "boot-a" to "boot-a'", so old
    // and new counter values cannot be subtracted. The wall clock moves by secondsOff, which may
    // be negative.
    void Reboot(int64_t secondsOff) {
        wall = wall.AddSeconds(secondsOff);
        boot = 7;
        bootId += "'";
    }
};

struct TrustedClockFixture : ::testing::Test {
    std::string dir;
    std::unique_ptr<SaveStore> store;
    World world;
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/pond-clock-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Reopen();
    }
    void Reopen() {
        // The old store is closed before the same file is opened again, so what the new one holds
        // has been read from disk.
        store.reset();
        std::string error;
        store = SaveStore::Open(dir + "/save.db", &error);
        ASSERT_NE(store, nullptr) << error;
    }
    void TearDown() override {
        // Closes the database before its directory is deleted.
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(TrustedClockFixture, IsNotMovedByChangesOfTheDeviceDate) {
    const DateTime start = world.wall;
    TrustedClock clock(store.get(), world.Sources());
    EXPECT_EQ(clock.Now(), start);
    world.Pass(30);
    world.wall = world.wall.AddDays(-2);  // the player turns the date back
    EXPECT_EQ(clock.Now(), start.AddSeconds(30));
    world.wall = world.wall.AddDays(365);  // and then far forward
    world.Pass(10);
    EXPECT_EQ(clock.Now(), start.AddSeconds(40));
}

TEST_F(TrustedClockFixture, ContinuesExactlyAcrossRunsOfTheSameBoot) {
    const DateTime start = world.wall;
    {
        TrustedClock clock(store.get(), world.Sources());
        for (int i = 0; i < 10; ++i) {
            world.Pass(37);
            // The result is dropped on purpose: asking for the time is what lets the clock
            // remember it.
            clock.Now();
        }
    }
    Reopen();
    world.Pass(500);  // closed for a while, with the device date turned back a day
    world.wall = world.wall.AddDays(-1);
    TrustedClock again(store.get(), world.Sources());
    // The boot id is unchanged, so the counter still measures the gap: 1000 at the start, 1370
    // after ten steps of 37, 1870 now. That is 870 seconds, whatever the wall clock says.
    EXPECT_EQ(again.Now(), start.AddSeconds(370 + 500));
    world.Pass(5);
    EXPECT_EQ(again.Now(), start.AddSeconds(875));
}

TEST_F(TrustedClockFixture, AfterARebootResumesFromTheLaterOfMemoryAndDeviceTime) {
    struct Case {
        const char* name;
        int64_t wallOffset;  // device time after the reboot, against the last trusted moment
        int64_t expectedOffset;
    };
    // The later time wins: three days back leaves the remembered moment in force, offset 0, while
    // an hour ahead is taken over, offset 3600.
    const Case cases[] = {
        {"DeviceSetBack", -3 * 86400, 0}, {"DeviceAhead", 3600, 3600}, {"DeviceAgrees", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so what the last one left is cleared before a new clock is
        // made.
        store->DeleteAll();
        store->SetMeta(TrustedClock::kMetaKey, "");
        world = World{};
        DateTime last;
        {
            TrustedClock clock(store.get(), world.Sources());
            world.Pass(TrustedClock::kRememberEvery);
            last = clock.Now();  // remembered: a full interval has passed
        }
        world.wall = last;
        world.Reboot(c.wallOffset);
        TrustedClock after(store.get(), world.Sources());
        EXPECT_EQ(after.Now(), last.AddSeconds(c.expectedOffset));
        // Only the counter moves here, so after resuming the clock goes on by time since boot and
        // not by the wall clock.
        world.boot += 20;
        EXPECT_EQ(after.Now(), last.AddSeconds(c.expectedOffset + 20));
    }
}

TEST_F(TrustedClockFixture, NeverRunsBackwards) {
    TrustedClock clock(store.get(), world.Sources());
    DateTime prev = clock.Now();
    // The steps set the counter back as well as forward, while the wall clock moves ten times as
    // far the other way: 5 means 50 seconds back. Neither may pull Now() below its last value.
    const int64_t steps[] = {5, -3, 100, -1000, 0, 61, -61, 7};
    for (int64_t step : steps) {
        world.boot += step;
        world.wall = world.wall.AddSeconds(-step * 10);
        DateTime now = clock.Now();
        EXPECT_GE(now, prev) << "after a step of " << step;
        prev = now;
    }
    // A reboot with the device clock far behind does not take the clock back either.
    world.Reboot(-30 * 86400);
    TrustedClock after(store.get(), world.Sources());
    // The second clock knows only what was stored, which can lag behind the last answer by up to
    // one interval, hence the allowance.
    EXPECT_GE(after.Now().AddSeconds(TrustedClock::kRememberEvery), prev);
}

TEST_F(TrustedClockFixture, WithoutAStoreStartsFromDeviceTime) {
    TrustedClock clock(nullptr, world.Sources());
    // With a null store nothing is remembered, so the clock begins at the wall time; Pass then
    // moves both alike and they stay equal.
    EXPECT_EQ(clock.Now(), world.wall);
    world.Pass(12);
    EXPECT_EQ(clock.Now(), world.wall);
}

}  // namespace
