// Fuzz target for the trade menu's blocks from a link partner: the input is
// the game's side (leader or follower), the partner's three party blocks,
// its mail and ribbon blocks, then steps of one key byte and an optional
// 20-byte status block from the leader's or the follower's row. What must
// hold: the exchange writes the partner's records into gEnemyParty as sent
// (a name fix aside), its first 204 mail bytes into gLinkPartnerMail and its
// ribbons only into empty saved slots below 65, and nothing else of the
// game's own party or save; a status block that is refused (a link error)
// changes nothing of the menu's record; a chosen partner creature always
// lies inside the partner's party, and a started trade names two creatures
// that exist.
#include <cstring>

#include "critter/critter.h"
#include "critter/critter_info.h"
#include "fuzz_common.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/string_util.h"
#include "link/link.h"
#include "link/trade.h"
#include "link/trade_scene.h"
#include "link/wireless.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

namespace {

constexpr size_t kParty = 1, kMail = kParty + 600, kRibbons = kMail + 220, kSteps = kRibbons + 11;
constexpr size_t kStep = 2 + TRADE_MENU_STATUS_BLOCK_SIZE;   // keys, row, block
constexpr size_t kMaxSteps = 64;

Critter sOwnParty[PARTY_SIZE];

// Plays one party exchange step with the partner's block in its row and
// both rows marked as arrived where the step waits for them.
void DeliverExchange(const u8 *input, u8 partner)
{
    for (int guard = 0; guard < 400; guard++)
    {
        u8 state = sTradeMenu->bufferPartyState;
        const u8 *block = nullptr;
        size_t size = 0;
        if (state == 4 || state == 8 || state == 12)
        {
            block = input + kParty + 200 * (size_t)(state / 4 - 1);
            size = 200;
        }
        else if (state == 16)
        {
            block = input + kMail;
            size = 220;
        }
        else if (state == 20)
        {
            block = input + kRibbons;
            size = 11;
        }
        if (block != nullptr)
        {
            memset(gBlockRecvBuffer[partner], 0, BLOCK_BUFFER_SIZE);
            memcpy(gBlockRecvBuffer[partner], block, size);
            SetBlockReceivedFlag(0);
            SetBlockReceivedFlag(1);
        }
        if (BufferTradeParties())
            return;
    }
    FuzzRequire(false, "the exchange did not finish");
}

bool PartnerPositionValid(u8 position)
{
    return position >= PARTY_SIZE && position < PARTY_SIZE + sTradeMenu->partyCounts[1];
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    static u8 input[kSteps + kMaxSteps * kStep];
    memset(input, 0, sizeof(input));
    memcpy(input, data, size < sizeof(input) ? size : sizeof(input));
    size_t steps = size > kSteps ? (size - kSteps) / kStep : 0;
    if (steps > kMaxSteps)
        steps = kMaxSteps;

    InitHeap(gHeap, HEAP_SIZE);
    ResetTasks();
    ResetSpriteData();
    gMain = Main{};
    gWirelessCommType = 0;
    CloseLink();
    ClearLinkCallback();
    ResetLinkPlayers();
    ResetBlockReceivedFlags();
    gSuppressLinkErrorMessage = TRUE;
    gLinkErrorOccurred = FALSE;
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    for (int i = 0; i < TRADE_MENU_GIFT_RIBBONS; i++)
        gSaveBlock1.giftRibbons[i] = (u8)(i % 3 == 0 ? 0 : 20 + i);
    for (int i = 0; i < PARTY_SIZE; i++)
        CreateCritter(&gPlayerParty[i], (u16)(i < 3 ? 1 + i : 0), 5, 32, FALSE, 0, 0, 0);
    gPlayerPartyCount = CalculatePlayerPartyCount();
    memcpy(sOwnParty, gPlayerParty, sizeof(sOwnParty));
    for (int m = 0; m < TRADE_MENU_POSITIONS; m++)
        for (int d = 0; d < TRADE_MENU_DIRECTIONS; d++)
            for (int k = 0; k < TRADE_MENU_CANDIDATES; k++)
                sCursorMoveDestinations[m][d][k] = (u8)((m + k + d + 1) % 13);

    u8 own = input[0] & 1, partner = own ^ 1;
    PC_REG16(REG_OFFSET_SIOCNT) = (u16)(own << 4);
    FuzzRequire(GetMultiplayerId() == own, "the side is not the one chosen");

    sTradeMenu = static_cast<TradeMenuResources *>(AllocZeroed(sizeof(TradeMenuResources)));
    sMenuTextTileBuffer = static_cast<u8 *>(AllocZeroed(TRADE_MENU_TEXT_BUFFERS * TRADE_MENU_TEXT_BUFFER_SIZE));
    FuzzRequire(sTradeMenu != nullptr && sMenuTextTileBuffer != nullptr, "no room for the record");
    for (u8 i = 0; i < TRADE_MENU_TEXT_BUFFERS; i++)
        sMenuTextTileBuffers[i] = sMenuTextTileBuffer + TRADE_MENU_TEXT_BUFFER_SIZE * i;

    // --- The exchange ---
    SaveBlock1 saveBefore = gSaveBlock1;
    DeliverExchange(input, partner);
    SaveTradeGiftRibbons();
    for (int i = 0; i < PARTY_SIZE; i++)
    {
        const u8 *sent = input + kParty + sizeof(Critter) * (size_t)i;
        Critter copy;
        memcpy(&copy, sent, sizeof(copy));
        bool nameFix = GetCritterData3(&copy, CRITTER_FIELD_SPECIES, nullptr) == SPECIES_HUSKER &&
                       GetCritterData3(&copy, CRITTER_FIELD_LANGUAGE, nullptr) != LANGUAGE_JAPANESE;
        // Reading a record whose checksum fails marks it a bad egg: the copy
        // was read as the exchange reads the received one.
        if (!nameFix)
            FuzzRequire(memcmp(&gEnemyParty[i], &copy, sizeof(Critter)) == 0, "a partner record is not as sent");
    }
    FuzzRequire(memcmp(gLinkPartnerMail, input + kMail, sizeof(gLinkPartnerMail)) == 0, "the mail is not as sent");
    FuzzRequire(memcmp(gPlayerParty, sOwnParty, sizeof(sOwnParty)) == 0, "the exchange changed the own party");
    for (int i = 0; i < TRADE_MENU_GIFT_RIBBONS; i++)
    {
        u8 was = saveBefore.giftRibbons[i], now = gSaveBlock1.giftRibbons[i], sent = input[kRibbons + i];
        FuzzRequire(now == was || (was == 0 && now == sent && sent < TRADE_MENU_GIFT_RIBBON_LIMIT),
                    "a ribbon slot took what it must not");
        saveBefore.giftRibbons[i] = now;
    }
    FuzzRequire(memcmp(&saveBefore, &gSaveBlock1, sizeof(gSaveBlock1)) == 0, "the exchange changed the save");

    // --- The dialogue ---
    sTradeMenu->partyCounts[0] = gPlayerPartyCount;
    sTradeMenu->partyCounts[1] = CalculateEnemyPartyCount();
    ComputePartyTradeableFlags(0);
    ComputePartyTradeableFlags(1);
    SetActiveMenuOptions();
    gMain.callback1 = CB1_UpdateLink;
    gMain.callback2 = CB2_TradeMenu;
    u8 shownPositions[2] = {0xEE, 0xEE};
    memcpy(gSelectedTradeCritterPositions, shownPositions, sizeof(shownPositions));
    for (size_t s = 0; s < steps && sTradeMenu != nullptr; s++)
    {
        const u8 *step = input + kSteps + kStep * s;
        u8 row = step[1] & 3;
        if (row < 2)
        {
            memcpy(gBlockRecvBuffer[row], step + 2, TRADE_MENU_STATUS_BLOCK_SIZE);
            SetBlockReceivedFlag(row);
        }
        TradeMenuResources before = *sTradeMenu;
        u8 oldPartner = sTradeMenu->partnerCursorPosition;
        CB1_UpdateLink();
        if (HasLinkErrorOccurred())
        {
            FuzzRequire(memcmp(&before, sTradeMenu, sizeof(before)) == 0, "a refused block changed the menu");
            break;
        }
        FuzzRequire(sTradeMenu->partnerCursorPosition == oldPartner ||
                        PartnerPositionValid(sTradeMenu->partnerCursorPosition),
                    "a partner creature outside its party was chosen");
        gMain.newKeys = gMain.newAndRepeatedKeys = (u16)(step[0] & 0xF3);   // no start or select
        CB2_TradeMenu();
        bool left = gMain.callback2 != CB2_TradeMenu;   // a summary, the trade or the field
        if (memcmp(gSelectedTradeCritterPositions, shownPositions, 2) != 0)
        {
            FuzzRequire(gSelectedTradeCritterPositions[0] < gPlayerPartyCount, "a trade of no own creature");
            FuzzRequire(gSelectedTradeCritterPositions[1] >= PARTY_SIZE &&
                            gSelectedTradeCritterPositions[1] < PARTY_SIZE + CalculateEnemyPartyCount(),
                        "a trade of no partner creature");
            memcpy(shownPositions, gSelectedTradeCritterPositions, 2);
        }
        FuzzRequire(memcmp(gPlayerParty, sOwnParty, sizeof(sOwnParty)) == 0, "the dialogue changed the own party");
        if (left)
            break;
    }
    if (sTradeMenu != nullptr)
    {
        Free(sTradeMenu);
        Free(sMenuTextTileBuffer);
        sTradeMenu = nullptr;
        sMenuTextTileBuffer = nullptr;
    }
    CloseLink();
    ClearLinkCallback();
    gMain = Main{};
    return 0;
}
