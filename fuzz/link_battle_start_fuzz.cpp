// Fuzz target for the link battle start-up blocks: the input is this
// machine's link slot, the link ids of the four players, the four 31-byte
// headers and the four players' first party blocks of a multi battle, as
// they arrive from the link. What must hold: the flags gain only the trainer
// and master bits; a battler that no player names keeps its berry, and each
// named one ends its berry name with the end mark; each party slot holds
// either nothing or a creature one of the blocks carried; the language fix
// runs on every slot.
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "critter/critter.h"
#include "fuzz_common.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/link.h"

namespace {

constexpr size_t kHeaders = 5;
constexpr size_t kBlocks = kHeaders + 4 * sizeof(LinkBattlerHeader);
constexpr size_t kBlockSize = 2 * sizeof(Critter);

BattleStruct sBattleStruct;
u8 sBlocks[MAX_LINK_PLAYERS][kBlockSize];
Critter sEmpty;   // a cleared party slot

bool IsFromABlock(const Critter *slot)
{
    if (memcmp(slot, &sEmpty, sizeof(Critter)) == 0)
        return true;
    for (const auto &block : sBlocks)
        for (u32 half = 0; half < 2; half++)
            if (memcmp(slot, block + half * sizeof(Critter), sizeof(Critter)) == 0)
                return true;
    return false;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    u8 input[kBlocks + sizeof(sBlocks)] = {};
    memcpy(input, data, size < sizeof(input) ? size : sizeof(input));

    gBattleStruct = &sBattleStruct;
    memset(&sBattleStruct, 0, sizeof(sBattleStruct));
    ResetTasks();
    ResetSpriteData();
    u8 own = input[0] & 3;
    SetLinkPlayersForTest(MAX_LINK_PLAYERS, own);
    bool named[MAX_BATTLERS_COUNT] = {};
    for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
    {
        gLinkPlayers[p].id = input[1 + p];
        if (input[1 + p] < MAX_BATTLERS_COUNT)
            named[input[1 + p]] = true;
    }
    for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
        memcpy(gBlockRecvBuffer[p], input + kHeaders + p * sizeof(LinkBattlerHeader), sizeof(LinkBattlerHeader));

    gBattleTypeFlags = BATTLE_TYPE_MULTI_LINK;
    memset(gEnigmaBerries, 0xEE, sizeof(gEnigmaBerries));
    LinkBattleComputeBattleTypeFlags(MAX_LINK_PLAYERS, own);
    SetAllPlayersBerryData();
    FuzzRequire((gBattleTypeFlags & ~(BATTLE_TYPE_MULTI_LINK | BATTLE_TYPE_IS_MASTER)) == 0,
                "the start-up set a flag other than the master's");
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        const BattleEnigmaBerry &berry = gEnigmaBerries[b];
        if (named[b])
            FuzzRequire(berry.name[BERRY_NAME_LENGTH] == 0xFF, "a placed berry name has no end mark");
        else
            for (u32 i = 0; i < sizeof(berry); i++)
                FuzzRequire(((const u8 *)&berry)[i] == 0xEE, "a battler no player names got a berry");
    }

    memcpy(sBlocks, input + kBlocks, sizeof(sBlocks));
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    sEmpty = gEnemyParty[0];
    for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
        if (p != own)
            QueueLinkPeerBlockForTest(p, sBlocks[p], kBlockSize);
    SendBlock(BitmaskAllOtherLinkPlayers(), sBlocks[own], kBlockSize);
    gBattleCommunication[0] = 4;
    CB2_HandleStartMultiBattle();
    FuzzRequire(gBattleCommunication[0] == 5, "the placement state did not advance");
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
    {
        FuzzRequire(IsFromABlock(&gPlayerParty[slot]), "a player slot holds bytes no block carried");
        FuzzRequire(IsFromABlock(&gEnemyParty[slot]), "an enemy slot holds bytes no block carried");
        TryCorrectHuskerLanguage(&gPlayerParty[slot]);
        TryCorrectHuskerLanguage(&gEnemyParty[slot]);
    }
    gBattleStruct = nullptr;
    return 0;
}
