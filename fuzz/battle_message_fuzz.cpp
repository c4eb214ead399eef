// Fuzz target for the battle text: the input is a print command's string id,
// battle type and 64-byte message payload as a link peer sends them, then a
// battle string that the payload is expanded into. Every input builds a
// message that ends inside its 300 bytes, leaves the shared text buffers
// ended inside their room, writes no global next to them, and builds the
// same message again from the same input.
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_message.h"
#include "battle_scene/battle_controllers.h"
#include "critter/critter.h"
#include "fuzz_common.h"
#include "gfx/string_util.h"
#include "pc_addr.h"
#include "system/heap.h"
#include "system/save_blocks.h"

static u8 sNotABattleText[64];

static bool EndsWithin(const u8 *text, size_t room)
{
    return memchr(text, 0xFF, room) != nullptr;
}

static void Build(u16 stringId)
{
    memset(gStringVar1, 0xFF, sizeof(gStringVar1));
    memset(gStringVar2, 0xFF, sizeof(gStringVar2));
    memset(gStringVar3, 0xFF, sizeof(gStringVar3));
    gActiveBattler = 1;
    BufferStringBattle(stringId);
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    static bool sReady;
    if (!sReady)
    {
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        sReady = true;
    }
    if (size < 6 + sizeof(BattleMsgData))
        return 0;
    u16 stringId = (u16)(data[0] | data[1] << 8);
    memcpy(&gBattleTypeFlags, data + 2, 4);
    gBattlersCount = 4;
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        gBattlerPositions[b] = b;
        gBattlerPartyIndexes[b] = b;
    }
    // The text of every table id: the rest of the input.
    size_t textSize = size - 6 - sizeof(BattleMsgData);
    if (textSize > BATTLE_STRINGS_POOL_SIZE - 1)
        textSize = BATTLE_STRINGS_POOL_SIZE - 1;
    memset(gBattleStringsPool, 0xFF, sizeof(gBattleStringsPool));
    memcpy(gBattleStringsPool, data + 6 + sizeof(BattleMsgData), textSize);
    for (u32 i = 0; i < BATTLESTRINGS_COUNT; i++)
        gBattleStringsTable[i] = PcAddrOf(gBattleStringsPool);
    memcpy(sText_AttackerUsedX, gBattleStringsPool, BATTLE_TEXT_CAPACITY - 1);
    sText_AttackerUsedX[BATTLE_TEXT_CAPACITY - 1] = 0xFF;

    memcpy(&gBattleBufferA[1][4], data + 6, sizeof(BattleMsgData));
    memset(sNotABattleText, 0x5A, sizeof(sNotABattleText));
    Build(stringId);
    u8 first[DISPLAYED_STRING_BATTLE_SIZE];
    memcpy(first, gDisplayedStringBattle, sizeof(first));

    FuzzRequire(EndsWithin(gDisplayedStringBattle, DISPLAYED_STRING_BATTLE_SIZE), "the message ran past its buffer");
    FuzzRequire(EndsWithin(gStringVar1, sizeof(gStringVar1)) && EndsWithin(gStringVar2, sizeof(gStringVar2)) &&
                    EndsWithin(gStringVar3, sizeof(gStringVar3)),
                "a text buffer's expansion ran past its room");
    for (u8 b : sNotABattleText)
        FuzzRequire(b == 0x5A, "a global beside the battle texts changed");

    // The outcome byte of the battle end is turned in place; build again
    // from the same payload.
    memcpy(&gBattleBufferA[1][4], data + 6, sizeof(BattleMsgData));
    Build(stringId);
    size_t length = (size_t)((const u8 *)memchr(first, 0xFF, sizeof(first)) - first) + 1;
    FuzzRequire(memcmp(first, gDisplayedStringBattle, length) == 0, "the same input built another message");
    return 0;
}
