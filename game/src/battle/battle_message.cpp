// Battle texts. Placeholder until the battle text lands: the placeholder
// buffers, the texts the creature model uses, and an expansion that copies
// and records each call.
#include "battle/battle_message.h"

#include "gfx/string_util.h"

u8 gBattleTextBuff1[TEXT_BUFF_ARRAY_COUNT];
u8 gBattleTextBuff2[TEXT_BUFF_ARRAY_COUNT];
u8 gDisplayedStringBattle[DISPLAYED_STRING_BATTLE_SIZE];
BattleTextExpansions gBattleTextExpansions;

PC_ASSET_DATA(StatName, gStatNamesTable, NUM_STAT_NAMES);
PC_ASSET_DATA(u8, gBattleText_Rose, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DefendersStatRose, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gBattleText_GetPumped, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gBattleText_MistShroud, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrsXPreventsSwitching, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Ghost, BATTLE_TEXT_CAPACITY);

static void CopyBounded(const u8 *src, u8 *dst, u32 room)
{
    if (room == 0)
        return;
    TextReader in = ReadText(src);
    u32 i = 0;
    for (; i + 1 < room; i++)
    {
        u8 c = NextTextByte(in);
        if (c == EOS)
            break;
        dst[i] = c;
    }
    dst[i] = EOS;
}

void BattleStringExpandPlaceholders(const u8 *src, u8 *dst)
{
    gBattleTextExpansions.count++;
    gBattleTextExpansions.lastSource = src;
    gBattleTextExpansions.lastDest = dst;
    CopyBounded(src, dst, dst == gDisplayedStringBattle ? DISPLAYED_STRING_BATTLE_SIZE : GetStringRoom(dst));
}

void BattleStringExpandPlaceholdersToDisplayedString(const u8 *src)
{
    BattleStringExpandPlaceholders(src, gDisplayedStringBattle);
}
