/*
 * Follows decor and seats from saved text to what the scene shows. Each test stores statuses,
 * starts the scene and compares pictures, records and the income total with the catalogue. A decor
 * line is saved as one status per level, where 2 marks the level in use, while all seats share one
 * array holding a level index per seat, with -1 for not built. The later tests add building
 * entries by hand and change levels through UpdateFurniture, which reaches the target object as
 * well as the entry's own icon.
 */
#include <gtest/gtest.h>

#include "FacilitiesFixture.h"
#include "core/SaveKeys.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "facilities/FurnitureItem.h"

using namespace engine;
using namespace pond;

namespace {

struct FurnitureTest : test::FacilitiesFixture {
    // Reads the sprite on the live renderer, not the record, so a level that was stored but never
    // drawn is noticed.
    std::string Picture(const std::string& line) {
        return DecorNamed(line).spriteRenderer->sprite->Name();
    }
    const DecorLine& LineData(const std::string& line) {
        for (const auto& d : Data().decor)
            if (d.line.name == line) return d;
        throw std::runtime_error("no line " + line);
    }
    // A building entry under a list of its own, at a sibling position.
    FurnitureItem* Entry(const std::string& listName, const std::string& name, int position,
                         FurnitureType type, Object* target) {
        Object* list = canvas->Find(listName);
        if (!list) {
            list = canvas->CreateChild(listName);
            list->AddComponent<RectTransform>();
        }
        // Padding stops when the list holds as many children as the wanted position, so the new
        // entry lands exactly there. Asking for 3 in an empty list adds three fillers; asking for
        // 4 afterwards adds none, as four children already exist. Entries of one list must
        // therefore be requested in rising order.
        while (list->ChildCount() < position)
            list->CreateChild("Filler")->AddComponent<RectTransform>();
        // Wired while hidden, as a panel's builder does before the panel first shows.
        Object* o = list->CreateChild(name);
        o->SetActive(false);
        o->AddComponent<RectTransform>();
        Object* iconObj = o->CreateChild("Icon");
        iconObj->AddComponent<RectTransform>()->sizeDelta = {10, 10};
        auto* icon = iconObj->AddComponent<UIImage>();
        // A known starting picture, so a test can tell an icon that was replaced from one that was
        // left alone.
        icon->sprite = Assets::Sprite("Sprites/Seats/SeatLocked");
        Object* no = o->CreateChild("NoText");
        no->AddComponent<RectTransform>();
        auto* item = o->AddComponent<FurnitureItem>();
        item->icon = Ref<UIImage>(icon);
        item->NoText = Ref<UILabel>(no->AddComponent<UILabel>());
        item->type = type;
        item->furniture = Ref<Object>(target);
        o->SetActive(true);
        return item;
    }
};

}  // namespace

TEST_F(FurnitureTest, FirstStartStoresFourLockedLevelsPerLineAndCountsNoIncome) {
    Start();
    // Other tests here index the decor up to 5, so fewer than six lines would put them out of
    // range.
    ASSERT_GE(Decor().furnitureList.size(), 6u);
    for (const auto& d : Data().decor) {
        EXPECT_EQ(store->GetString(d.line.name), "0|0|0|0") << d.line.name;
        EXPECT_EQ(Picture(d.line.name), d.placeholder.Sprite->Name()) << d.line.name;
        EXPECT_EQ(DecorNamed(d.line.name).furnitureData.Level, 0);
    }
    EXPECT_EQ(GameManager::incomeMinute, 0);
}

TEST_F(FurnitureTest, ALevelInUseShowsItsPictureAndAddsItsIncomeOnce) {
    const DecorLine& lamp = Data().decor[0];
    const DecorLine& shelf = Data().decor[4];
    // The fourth status is 2, so List[3] is in use; the first level is bought but idle and must
    // not add its income. In the shelf's "0|2|1|0" the level in use is List[1].
    store->SetString(lamp.line.name, "1|0|0|2");
    store->SetString(shelf.line.name, "0|2|1|0");
    // Counted before the start, so the total shows whether decor adds to the income or overwrites
    // it.
    GameManager::IncomeCount(7);  // partners' income counted before
    Start();
    EXPECT_EQ(Picture(lamp.line.name), lamp.line.List[3].Sprite->Name());
    EXPECT_EQ(Picture(shelf.line.name), shelf.line.List[1].Sprite->Name());
    EXPECT_EQ(DecorNamed(lamp.line.name).furnitureData.Level, lamp.line.List[3].Level);
    EXPECT_EQ(DecorNamed(lamp.line.name).upgradeArray, (std::vector<int>{1, 0, 0, 2}));
    EXPECT_EQ(GameManager::incomeMinute, 7 + lamp.line.List[3].Income + shelf.line.List[1].Income);
    // Stored statuses are left as they were.
    EXPECT_EQ(store->GetString(lamp.line.name), "1|0|0|2");
    // Many more frames pass here, so income that was added per frame instead of once at the start
    // would show up.
    Run(5);
    EXPECT_EQ(GameManager::incomeMinute, 7 + lamp.line.List[3].Income + shelf.line.List[1].Income);
}

TEST_F(FurnitureTest, BoughtButUnusedLevelsShowNothingAndEarnNothing) {
    // Status 1 means bought but not in use, and no level holds a 2, so the placeholder stays.
    store->SetString(Data().decor[1].line.name, "1|1|0|0");
    Start();
    EXPECT_EQ(Picture(Data().decor[1].line.name), Data().decor[1].placeholder.Sprite->Name());
    EXPECT_EQ(GameManager::incomeMinute, 0);
}

TEST_F(FurnitureTest, DecorObjectsAreTaggedBoxesNamedAfterTheirLine) {
    Start();
    Scene& scene = *SceneManager::Current();
    for (const auto& d : Data().decor) {
        Furniture& f = DecorNamed(d.line.name);
        EXPECT_EQ(f.GetObject()->tag, Furniture::kTag);
        Vec3 at = f.GetObject()->Position();
        EXPECT_FLOAT_EQ(at.x, d.position.x);
        EXPECT_FLOAT_EQ(at.y, d.position.y);
        // The query is made at the centre of each box. It also fails if another collider covers
        // that point and is found first, so lines must not be laid out over one another's centres.
        Collider2D* hit = Physics2D::OverlapPoint(scene, {at.x, at.y});
        ASSERT_NE(hit, nullptr) << d.line.name;
        EXPECT_EQ(hit->GetObject(), f.GetObject()) << d.line.name;
    }
}

TEST_F(FurnitureTest, LinesAndPricesAreFoundByExactName) {
    Start();
    const std::string name = Data().decor[2].line.name;
    ASSERT_NE(Decor().Line(name), nullptr);
    EXPECT_EQ(Decor().Line(name)->List.size(), 4u);
    ASSERT_NE(Decor().GetFurniturePrice(name), nullptr);
    EXPECT_EQ(Decor().GetFurniturePrice(name)->PriceList,
              Data().furniturePrices.Find(name)->PriceList);
    std::string lower = name;
    // Only the case of the first letter changes, so the name has to begin with a capital for this
    // lookup to differ from the one above.
    lower[0] = (char)std::tolower(lower[0]);
    EXPECT_EQ(Decor().GetFurniturePrice(lower), nullptr);
    EXPECT_EQ(Decor().GetFurniturePrice("Nothing"), nullptr);
}

TEST_F(FurnitureTest, SeatEntriesAreNumberedAndShowTheLevelInUse) {
    // Index 3 holds level index 2, the third level; the other seats are not built.
    store->SetString(SaveKeys::FishSeatsArray, "-1|-1|-1|2|-1|-1|-1|-1|-1|-1|-1|-1");
    Start();
    FurnitureItem* built =
        Entry("SeatEntries", "FishSeat3", 3, FurnitureType::Seat, SeatAt(3).GetObject());
    FurnitureItem* empty =
        Entry("SeatEntries", "FishSeat4", 4, FurnitureType::Seat, SeatAt(4).GetObject());
    Run(0.1);
    // The number shown is one above the position counted from zero: position 3 reads "4".
    EXPECT_EQ(built->NoText->Text(), "4");
    EXPECT_EQ(empty->NoText->Text(), "5");
    EXPECT_EQ(built->icon->sprite->Name(), Data().seatLine.List[2].Icon->Name());
    EXPECT_EQ(built->Level(), 2);
    // Entry() put this same picture there, so the check shows that an unbuilt seat's entry is
    // given no level icon.
    EXPECT_EQ(empty->icon->sprite->Name(), "Sprites/Seats/SeatLocked");
    EXPECT_EQ(empty->Level(), -1);
}

TEST_F(FurnitureTest, BuyingASeatLevelThroughItsEntryBuildsAndSavesTheSeat) {
    Start();
    FurnitureItem* entry =
        Entry("SeatEntries", "FishSeat7", 7, FurnitureType::Seat, SeatAt(7).GetObject());
    Run(0.1);
    // The argument is a level index, so 0 is the first level. One call has to change the entry's
    // icon, the seat's sprite, the manager's array, the stored array and the record count, which
    // are checked in turn.
    entry->UpdateFurniture(0);
    const FurnitureData& level = Data().seatLine.List[0];
    EXPECT_EQ(entry->icon->sprite->Name(), level.Icon->Name());
    // The icon started at 10 by 10, so a match means it was resized to the picture's own width.
    EXPECT_EQ(entry->icon->GetObject()->GetComponent<RectTransform>()->sizeDelta.x,
              (float)level.Icon->Width());
    // Despite its name, isUnlock reads false once the seat is built.
    EXPECT_FALSE(SeatAt(7).isUnlock);
    EXPECT_EQ(SeatAt(7).spriteRenderer->sprite->Name(), level.Sprite->Name());
    EXPECT_EQ(Seats().fishSeatsArray[7], 0);
    EXPECT_EQ(store->GetString(SaveKeys::FishSeatsArray), "-1|-1|-1|-1|-1|-1|-1|0|-1|-1|-1|-1");
    EXPECT_EQ(store->GetInt(SaveKeys::RecordCount(RecordType::SeatRecord)), 1);
}

TEST_F(FurnitureTest, ApplyingADecorLevelThroughItsEntryShowsIt) {
    Start();
    const DecorLine& line = Data().decor[5];
    FurnitureItem* entry = Entry("DecorEntries", line.line.name, 0, FurnitureType::Furniture,
                                 DecorNamed(line.line.name).GetObject());
    Run(0.1);
    EXPECT_EQ(entry->NoText->Text(), "") << "decor entries carry no number";
    entry->UpdateFurniture(2);
    EXPECT_EQ(Picture(line.line.name), line.line.List[2].Sprite->Name());
    EXPECT_EQ(entry->icon->sprite->Name(), line.line.List[2].Icon->Name());
    // Statuses and income are the detail window's work.
    EXPECT_EQ(GameManager::incomeMinute, 0);
    entry->GetObject()->SetActive(false);
    // Cleared while hidden, so the picture found afterwards can only have been set by showing the
    // entry again.
    entry->icon->sprite = nullptr;
    entry->GetObject()->SetActive(true);
    EXPECT_EQ(entry->icon->sprite->Name(), line.line.List[2].Icon->Name())
        << "refilled when shown again";
}
