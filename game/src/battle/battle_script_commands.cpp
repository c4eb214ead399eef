// The battle script commands' helpers that other screens use. Placeholder
// until the battle script commands land: the framed box, the yes/no cursor
// and the move-to-learn text entry.
#include "battle/battle_script_commands.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "gfx/bg.h"

#define TILE_KEEP_PALETTE 17
#define YESNO_CURSOR_X 24
#define YESNO_CURSOR_Y 9

void HandleBattleWindow(u8 xStart, u8 yStart, u8 xEnd, u8 yEnd, u8 flags)
{
    u8 bg = (flags & WINDOW_BG1) ? 1 : 0;
    for (u32 y = yStart; y <= yEnd; y++)
    {
        for (u32 x = xStart; x <= xEnd; x++)
        {
            u16 tile;
            if (flags & WINDOW_CLEAR)
                tile = 0;
            else
            {
                u16 row = y == yStart ? 0x1022 : y == yEnd ? 0x1028
                                                           : 0x1025;
                tile = (u16)(row + (x == xStart ? 0 : x == xEnd ? 2
                                                                : 1));
            }
            CopyToBgTilemapBufferRect_ChangePalette(bg, &tile, (u8)x, (u8)y, 1, 1, TILE_KEEP_PALETTE);
        }
    }
    // The copy is of layer 1 whichever layer was drawn: the text printed next
    // copies layer 0 with it.
    CopyBgTilemapBufferToVram(1);
}

static void DrawYesNoCursor(const u16 *tiles)
{
    u8 y = (u8)(YESNO_CURSOR_Y + 2 * (gBattleCommunication[1] != 0));
    CopyToBgTilemapBufferRect_ChangePalette(0, tiles, YESNO_CURSOR_X, y, 1, 2, TILE_KEEP_PALETTE);
    CopyBgTilemapBufferToVram(0);
}

void BattleCreateYesNoCursorAt(void)
{
    static const u16 sCursor[2] = {1, 2};
    DrawYesNoCursor(sCursor);
}

void BattleDestroyYesNoCursorAt(void)
{
    static const u16 sBlank[2] = {0x20, 0x20};
    DrawYesNoCursor(sBlank);
}

void BufferMoveToLearnIntoBattleTextBuff2(void)
{
    gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff2[1] = B_BUFF_MOVE;
    gBattleTextBuff2[2] = (u8)gMoveToLearn;
    gBattleTextBuff2[3] = (u8)(gMoveToLearn >> 8);
    gBattleTextBuff2[4] = B_BUFF_EOS;
}
