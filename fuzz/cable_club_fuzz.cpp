// Fuzz target for the trainer cards the cable club's link-up receives: the
// input is the number of saved players (2-4), each player's game version and
// the four players' 100-byte card blocks as they arrive from the link. What
// must hold: each player's card holds the whole block from this game's
// editions and only its first 56 bytes plus the version from any other; its
// stars are 0-4 and its name ends inside its field; the cards of players
// beyond the count, the received blocks and the link records keep their
// bytes; the received flags are cleared.
#include <cstddef>
#include <cstring>

#include "constants/characters.h"
#include "frontend/trainer_card.h"
#include "fuzz_common.h"
#include "gfx/task.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "link/wireless.h"
#include "script/event_data.h"

namespace {

constexpr size_t kHeader = 1 + MAX_LINK_PLAYERS;
constexpr size_t kCardBlock = 100;
constexpr size_t kSharedPart = 56;

TrainerCard sCanary;

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    u8 input[kHeader + MAX_LINK_PLAYERS * kCardBlock] = {};
    memcpy(input, data, size < sizeof(input) ? size : sizeof(input));

    gWirelessCommType = 0;
    gLinkErrorOccurred = FALSE;
    ResetTasks();
    u8 count = (u8)(2 + input[0] % 3);
    memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
    memset(&sCanary, 0xC3, sizeof(sCanary));
    for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
    {
        gLinkPlayers[p].version = (u16)(0x4000 | input[1 + p]);
        memcpy(gBlockRecvBuffer[p], input + kHeader + p * kCardBlock, kCardBlock);
        gTrainerCards[p] = sCanary;
        gBlockReceivedStatus[p] = p < count;
    }
    gSavedLinkPlayerCount = count;
    LinkPlayer players[LINK_PLAYER_RECORDS];
    memcpy(players, gLinkPlayers, sizeof(players));
    u8 blocks[MAX_LINK_PLAYERS][kCardBlock];
    for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
        memcpy(blocks[p], gBlockRecvBuffer[p], kCardBlock);

    u8 taskId = CreateTask(Task_LinkupAwaitTrainerCardData, 80);
    gTasks[taskId].data[5] = 0xFF;   // no count window
    gSpecialVar_Result = LINKUP_SUCCESS;
    RunTasks();
    FuzzRequire(!gTasks[taskId].isActive, "the link-up did not end with every card in");
    FuzzRequire(GetBlockReceivedStatus() == 0, "the received flags stayed set");
    FuzzRequire(memcmp(players, gLinkPlayers, sizeof(players)) == 0, "a link record changed");

    for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
    {
        FuzzRequire(memcmp(blocks[p], gBlockRecvBuffer[p], kCardBlock) == 0, "a received block changed");
        const TrainerCard &card = gTrainerCards[p];
        if (p >= count)
        {
            FuzzRequire(memcmp(&card, &sCanary, sizeof(card)) == 0, "a card beyond the players changed");
            continue;
        }
        FuzzRequire(card.plmo.stars <= TRAINER_CARD_MAX_STARS, "a card kept more stars than colours");
        FuzzRequire(memchr(card.plmo.playerName, EOS, sizeof(card.plmo.playerName)) != nullptr,
                    "a card name runs past its field");
        u8 expected[sizeof(TrainerCard)] = {};
        u8 version = input[1 + p];
        bool whole = version == VERSION_CARD_FIRST || version == VERSION_CARD_SECOND;
        memcpy(expected, blocks[p], whole ? sizeof(TrainerCard) : kSharedPart);
        if (!whole)
            expected[offsetof(TrainerCard, version)] = version;
        TrainerCard mended;
        memcpy(&mended, expected, sizeof(mended));
        if (mended.plmo.stars > TRAINER_CARD_MAX_STARS)
            mended.plmo.stars = 0;
        mended.plmo.playerName[TRAINER_CARD_NAME_LENGTH - 1] = EOS;
        FuzzRequire(memcmp(&mended, &card, sizeof(card)) == 0, "a card holds bytes its block did not carry");
    }
    ResetTasks();
    return 0;
}
