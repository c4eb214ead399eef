// The shop road on the development cartridge: from a new game, at the
// shop's counter, the player talks to the clerk, buys balls and tonics on the
// buy screen (the money box falls by the price times the count), sells a
// tonic back through the bag (for half its price), leaves the shop menu and
// saves; the save holds the money and the bag's contents.
#include "constants/items.h"
#include "road.h"

using namespace orvane_road;

namespace {

// The cartridge's purse and prices (tools/devcart/world_items.cpp): a new
// game's money, a ball and a tonic.
constexpr u32 kNewGameMoney = 3000;
constexpr u32 kBallPrice = 200, kTonicPrice = 300;
constexpr u16 kBall = ITEM_LESSON_BALL_B, kTonic = ITEM_LESSON_ITEM_A;

// The sources' colours (tools/devcart/world_shop.cpp, battle_screens.cpp,
// frontend): the buy screen's paper panel and its description band, the
// shop menu's window at the top left, the bag's list paper.
const Screen kBuyScreen = Showing("the buy screen's price list", 0xf8f0d8, 4000, 96, 0, 240, 96);
const Screen kDescription = Showing("the buy screen's description band", 0x385890, 4000, 88, 104, 240, 160);
const Screen kShopMenu = All("the shop menu over the shop",
                             {Showing("the menu's window", 0xf8f8f8, 2000, 0, 0, 80, 56),
                              Showing("the shop's floor", 0xe8c890, 3000)});
const Screen kBag = Showing("the bag's item list", 0xf8f8f0, 8000, 88, 8, 232, 104);
const Screen kField = All("the shop with no menu", {Showing("the shop's floor", 0xe8c890, 8000),
                                                    Not(Showing("a window", 0xf8f8f8, 2000, 0, 0, 80, 56))});

// The road's keys, in frames after the new game.
constexpr int kTalk = kNewGameDone + 300;   // facing the clerk over the counter
constexpr int kBuy = kNewGameDone + 600;    // A on BUY
constexpr int kBalls = kNewGameDone + 800, kTonics = kNewGameDone + 1400;
constexpr int kBuyScreenLeft = kNewGameDone + 2060;
constexpr int kSell = kNewGameDone + 2600;   // down to SELL
constexpr int kSold = kNewGameDone + 3750, kBagClosed = kNewGameDone + 3900;
constexpr int kLeave = kNewGameDone + 4500, kSaveAt = kNewGameDone + 5000;

class ShopRoad : public DevcartRoad
{
};

TEST_F(ShopRoad, TheClerksBuyScreenSellsBallsAndTonicsAndTheBagSellsOneBack)
{
    // The new game, then the warp to the counter (before the clerk, facing
    // away): up turns to the clerk, A talks, A through the greeting, A on BUY.
    Keys keys = ThroughANewGame();
    keys.At(kTalk).Press("UP", 2, 98).Repeat("A", 3, 100);
    // The first row (BALL): A, up twice for three, A, A to speed the
    // question, A on YES, A after the thanks; down twice to TONIC: the same
    // with up once for two.
    keys.At(kBalls).Press("A", 2, 98).Press("UP", 2, 38).Press("UP", 2, 58).Repeat("A", 4, 100);
    keys.At(kTonics).Press("DOWN", 2, 38).Press("DOWN", 2, 58).Press("A", 2, 98).Press("UP", 2, 58);
    keys.Repeat("A", 4, 100);
    // B leaves the buy screen for the shop menu; down to SELL and A: the
    // bag opens on the tonics; A on them and A through the count, the offer,
    // YES and the sale's message, A once the money is paid; B closes the bag.
    keys.At(kBuyScreenLeft).Press("B");
    keys.At(kSell).Press("DOWN", 2, 58).Press("A", 2, 338).Repeat("A", 7, 100);
    keys.At(kSold).Press("A", 2, 148).Press("B");
    // B on the shop menu leaves, A after the clerk's goodbye; then the save.
    keys.At(kLeave).Press("B", 2, 198).Press("A");
    SaveFromTheStartMenu(keys, kSaveAt, 2);   // bag, player, save
    auto run = Run(keys, kSaveAt + kSaveFrames, 16, {"--warp", "4", "2", "1", "5"});
    ExpectEnded(*run, "the shop");

    ExpectScreen(*run, "talking to the clerk", kShopMenu, kTalk, kBuy + 10);
    ExpectScreen(*run, "BUY", All("the buy screen", {kBuyScreen, kDescription}), kBuy, kBalls);
    EXPECT_TRUE(run->Throughout(kBuyScreen, kBalls, kBuyScreenLeft))
        << "the buy screen did not stay open through both purchases";
    ExpectScreen(*run, "leaving the buy screen", kShopMenu, kBuyScreenLeft + 50, kSell + 10);
    ExpectScreen(*run, "SELL", kBag, kSell + 100, kSold);
    ExpectScreen(*run, "closing the bag", kShopMenu, kBagClosed, kLeave + 10);
    ExpectScreen(*run, "leaving the shop menu", kField, kLeave + 300, kSaveAt);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the shop road's save wrote no valid save\n"
                              << run->output;
    EXPECT_EQ(saved.money, kNewGameMoney - 3 * kBallPrice - 2 * kTonicPrice + kTonicPrice / 2)
        << "the money is not the purse less three balls and two tonics plus half a tonic";
    EXPECT_EQ(saved.ItemCount(kBall), 3u) << "the bag does not hold the three balls bought";
    EXPECT_EQ(saved.ItemCount(kTonic), 1u) << "the bag does not hold the tonic kept of the two bought";
}

}   // namespace
