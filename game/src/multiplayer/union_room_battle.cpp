// The union room battle screen: each player reports whether it chose its two
// creatures, a refusal closes the link with a message, and otherwise the
// party is trimmed to the two chosen ones and the link battle starts.
#include "multiplayer/union_room_battle.h"

#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "link/link.h"
#include "multiplayer/union_room_activity.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "system/heap.h"
#include "system/main.h"

// Takes over from the party screen and settles with the partner whether the battle takes place.
// CB2_UnionRoomBattle steps through gMain.state: it builds a one-window screen, shows the standby
// text and swaps a choice block with the partner. When both chose, states 50 and 51 fade out and
// wait for the link before SetUpPartiesAndStartBattle rebuilds the party. Otherwise states 6 to 9
// wait for the link to close, print one of two messages and return to the field.
#define UR_BATTLE_TEXT_DATA(name, forms) PC_ASSET_DATA(u8, name, (forms) * 160);
UNION_ROOM_BATTLE_TEXTS(UR_BATTLE_TEXT_DATA)
#undef UR_BATTLE_TEXT_DATA

#define GAME_STAT_UNION_ROOM_BATTLES 50
// A link battle against a trainer.
#define UR_BATTLE_TYPE_FLAGS 10

UnionRoomBattleWork *sWork;

static const BgTemplate sBgTemplates[] = {{0, 3, 31, 0, 0, 0, 0}};
static const WindowTemplate sWindowTemplates[] = {{0, 2, 15, 26, 4, 14, 0x014}, DUMMY_WIN_TEMPLATE};
static const u8 sTextColors[3] = {1, 2, 3};

bool8 UnionRoomBattleChoseCreatures(const void *block)
{
    // Read as 16 bits and masked to the low byte, which on a little-endian machine is block[0].
    // Every value other than UR_BATTLE_CHOSE counts as not having chosen.
    u16 first;
    memcpy(&first, block, sizeof(first));
    return (first & 0xFF) == UR_BATTLE_CHOSE;
}

static bool8 PrintTextOnWindow0(s16 *textState, const u8 *text, s8 speed)
{
    switch (*textState)
    {
    case 0:
        DrawTextBorderOuter(0, 1, 13);
        FillWindowPixelBuffer(0, PIXEL_FILL(1));
        AddTextPrinterParameterized4(0, 3, 0, 2, 1, 1, sTextColors, speed, text);
        PutWindowTilemap(0);
        CopyWindowToVram(0, COPYWIN_FULL);
        (*textState)++;
        break;
    case 1:
        // TRUE is returned once the printer has finished, and the step is back at 0 by then, so
        // the same textState serves the standby text and later the refusal text.
        if (!IsTextPrinterActive(0))
        {
            *textState = 0;
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void VBlankCB_UnionRoomBattle(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// One filled slot is enough to count as a choice: picks of 3 and 0 send UR_BATTLE_CHOSE, and only
// 0 and 0 send UR_BATTLE_CANCELLED.
static void SendChoiceBlock(void)
{
    u8 block[UR_BATTLE_BLOCK_SIZE] = {};
    block[0] = (gSelectedOrderFromParty[0] != 0 || gSelectedOrderFromParty[1] != 0) ? UR_BATTLE_CHOSE
                                                                                     : UR_BATTLE_CANCELLED;
    memcpy(gBlockSendBuffer, block, sizeof(block));
    SendBlock(0, gBlockSendBuffer, sizeof(block));
}

void CB2_UnionRoomBattle(void)
{
    switch (gMain.state)
    {
    case 0:
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        sWork = static_cast<UnionRoomBattleWork *>(AllocZeroed(sizeof(UnionRoomBattleWork)));
        ResetSpriteData();
        FreeAllSpritePalettes();
        ResetTasks();
        ResetBgsAndClearDma3BusyFlags(0);
        InitBgsFromTemplates(0, sBgTemplates, 1);
        ResetTempTileDataBuffers();
        if (!InitWindows(sWindowTemplates))
        {
            // Tried again next frame: the work record is taken again then.
            Free(sWork);
            sWork = nullptr;
            return;
        }
        DeactivateAllTextPrinters();
        ClearWindowTilemap(0);
        FillWindowPixelBuffer(0, PIXEL_FILL(0));
        FillWindowPixelBuffer(0, PIXEL_FILL(1));
        FillBgTilemapBufferRect(0, 0, 0, 0, 30, 20, 15);
        LoadStdWindowGfx(0, 1, 0xD0);
        LoadStdWindowFrameGfx();
        SetVBlankCallback(VBlankCB_UnionRoomBattle);
        gMain.state++;
        break;
    case 1:
        // Without a work record there is no text step to keep, so the text is skipped and the
        // exchange still goes on.
        if (sWork == nullptr || PrintTextOnWindow0(&sWork->textState, sText_CommStandbyAwaitingOtherPlayer, 0))
            gMain.state++;
        break;
    case 2:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        ShowBg(0);
        gMain.state++;
        break;
    case 3:
        if (!gPaletteFade.active)
        {
            SendChoiceBlock();
            gMain.state++;
        }
        break;
    case 4:
        // 3 is the bits of players 0 and 1, so the own choice is read back from the link just like
        // the partner's.
        if (GetBlockReceivedStatus() == 3)
        {
            const u8 *partnerBlock = gBlockRecvBuffer[(GetMultiplayerId() ^ 1) % BLOCK_RECV_ROWS];
            bool8 ownChose = UnionRoomBattleChoseCreatures(gBlockRecvBuffer[GetMultiplayerId() % BLOCK_RECV_ROWS]);
            bool8 partnerChose = UnionRoomBattleChoseCreatures(partnerBlock);
            if (!partnerChose && partnerBlock[0] != UR_BATTLE_CANCELLED)
                fprintf(stderr, "union room battle: the partner's choice 0x%02X counts as a refusal\n", partnerBlock[0]);
            if (ownChose && partnerChose)
            {
                BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
                gMain.state = 50;
            }
            else
            {
                SetCloseLinkCallback();
                // A player who chose goes to 8 and reads that the battle was refused. One who did
                // not goes to 6, also when both declined.
                gMain.state = ownChose ? 8 : 6;
            }
            ResetBlockReceivedFlags();
        }
        break;
    case 6:
    case 8:
        // Stepping on by one leads from 6 to 7 or from 8 to 9, so each wait state must stand
        // directly before its message state.
        if (!gReceivedRemoteLinkPlayers)
            gMain.state++;
        break;
    case 7:
    case 9:
        if (sWork == nullptr ||
            PrintTextOnWindow0(&sWork->textState, gMain.state == 7 ? sText_RefusedBattle : sText_BattleWasRefused, 1))
            SetMainCallback2(CB2_ReturnToField);
        break;
    case 50:
        if (!gPaletteFade.active)
        {
            SetLinkStandbyCallback();
            gMain.state++;
        }
        break;
    case 51:
        if (IsLinkTaskFinished())
            SetMainCallback2(SetUpPartiesAndStartBattle);
        break;
    }
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void SetUpPartiesAndStartBattle(void)
{
    // Must come first, as it saves the full party that the lines below overwrite.
    StartUnionRoomBattle(UR_BATTLE_TYPE_FLAGS);
    // gEnemyParty serves as a stopover. With the order 2, 1, copying straight into gPlayerParty
    // would put creature 2 in slot 0 and then read slot 0 again for creature 1. Picks count from
    // 1, and 0 means an empty slot.
    for (u8 i = 0; i < 2; i++)
    {
        u8 pos = gSelectedOrderFromParty[i];
        if (pos >= 1 && pos <= PARTY_SIZE)
            gEnemyParty[i] = gPlayerParty[pos - 1];
        else
            ZeroCritterData(&gEnemyParty[i]);
    }
    for (u8 i = 0; i < PARTY_SIZE; i++)
        ZeroCritterData(&gPlayerParty[i]);
    for (u8 i = 0; i < 2; i++)
        gPlayerParty[i] = gEnemyParty[i];
    IncrementGameStat(GAME_STAT_UNION_ROOM_BATTLES);
    // Counted after the rebuild, so the count covers the chosen creatures alone.
    CalculatePlayerPartyCount();
    gTrainerBattleOpponent_A = UR_BATTLE_OPPONENT;
    SetMainCallback2(CB2_InitBattle);
}
