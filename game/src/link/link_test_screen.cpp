// The link test screen: opens the cable link and shows its working values,
// printed each frame as characters of a small font on background layer 0.
#include "link/link_test_screen.h"

#include <cstring>

#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/link.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

// Runs a small screen for trying out the cable link by hand. LinkTestScreen sets up the link, a
// test block and the background, then leaves CB2_LinkTest running each frame. That callback
// handles the keys, checks received blocks and runs the task that writes link values into
// sLinkTestTilemap and copies it to video memory. Printing only changes the tilemap, so nothing
// new shows until that copy.
PC_ASSET_DATA(u8, gLinkTestFontGfx, LINK_TEST_FONT_GFX_SIZE);
PC_ASSET_DATA(u16, gLinkTestFontPal, 16);

#define LINK_TEST_MAP_SIZE 32
#define LINK_TEST_LINK_TYPE 0x1111

// When set, the key handler passes the frame counter and link status on as debug values each
// frame.
bool8 gLinkTestDebugValuesEnabled;
u16 gLinkTestBlockChecksums[MAX_LINK_PLAYERS];

// Handed to background 0 as its buffer, so it has to outlive InitLinkTestBG.
static u16 sLinkTestTilemap[LINK_TEST_MAP_SIZE * LINK_TEST_MAP_SIZE];
static u8 sLinkTestBlock[LINK_TEST_BLOCK_SIZE];

static const BgTemplate sLinkTestBgTemplate = {
    .bg = 0, .charBaseIndex = 2, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0,
};

// Returns 0 off the map, which is also the tile of a space.
u16 LinkTestTileAt(u8 x, u8 y)
{
    if (x >= LINK_TEST_MAP_SIZE || y >= LINK_TEST_MAP_SIZE)
        return 0;
    return sLinkTestTilemap[y * LINK_TEST_MAP_SIZE + x];
}

void LinkTest_PrintChar(char c, u8 x, u8 y)
{
    if (x >= LINK_TEST_MAP_SIZE || y >= LINK_TEST_MAP_SIZE || c < ' ' || c > '~')
        return;
    // The font starts at the space, so 'A' (65) becomes tile 33. The entry's upper bits stay zero,
    // which selects palette 0 and no flip.
    sLinkTestTilemap[y * LINK_TEST_MAP_SIZE + x] = (u16)(c - ' ');
}

void LinkTest_PrintNumChar(u8 digit, u8 x, u8 y)
{
    LinkTest_PrintChar("0123456789ABCDEF"[digit & 0xF], x, y);
}

// Prints the lowest digits, highest first: 0x1A2B with two digits shows "2B". Eight digits is the
// limit because a ninth would shift a 32-bit value by 32.
void LinkTest_PrintHex(u32 value, u8 x, u8 y, u8 digits)
{
    if (digits > 8)
        digits = 8;
    for (u8 i = 0; i < digits; i++)
        LinkTest_PrintNumChar((u8)(value >> (4 * (digits - 1 - i))), (u8)(x + i), y);
}

void LinkTest_PrintString(const char *s, u8 x, u8 y)
{
    for (; *s != '\0' && x < LINK_TEST_MAP_SIZE; s++, x++)
        LinkTest_PrintChar(*s, x, y);
}

// Adds little-endian halfwords and wraps at 16 bits: bytes 1, 2, 3, 4 give 0x0201 + 0x0403 =
// 0x0604. The last byte of an odd size is left out.
u16 LinkTestCalcBlockChecksum(const void *block, u16 size)
{
    const u8 *bytes = (const u8 *)block;
    u16 sum = 0;
    for (u32 i = 0; i + 1 < size; i += 2)
        sum = (u16)(sum + (bytes[i] | (bytes[i + 1] << 8)));
    return sum;
}

static void InitLinkTestBG(void)
{
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, &sLinkTestBgTemplate, 1);
    memset(sLinkTestTilemap, 0, sizeof(sLinkTestTilemap));
    SetBgTilemapBuffer(0, sLinkTestTilemap);
    LoadPalette(gLinkTestFontPal, 0, sizeof(gLinkTestFontPal));
    // Loaded from tile 0, which LinkTest_PrintChar relies on when it turns characters into tile
    // numbers.
    LoadBgTiles(0, gLinkTestFontGfx, sizeof(gLinkTestFontGfx), 0);
    CopyBgTilemapBufferToVram(0);
    ShowBg(0);
}

static void VBlankCB_LinkTest(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void LinkTestScreen(void)
{
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetPaletteFade();
    ResetTasks();
    SetVBlankCallback(VBlankCB_LinkTest);
    gLinkType = LINK_TEST_LINK_TYPE;
    OpenLink();
    SeedRng((u16)gMain.vblankCounter2);
    // This overwrites the trainer id in the loaded save data, so a link record built from here on
    // carries the random one.
    for (u8 &b : gSaveBlock2Ptr->playerTrainerId)
        b = (u8)Random();
    // Bytes count up and start again at 0 after 255, so a received block has a predictable
    // checksum.
    for (u32 i = 0; i < sizeof(sLinkTestBlock); i++)
        sLinkTestBlock[i] = (u8)i;
    memset(gLinkTestBlockChecksums, 0, sizeof(gLinkTestBlockChecksums));
    InitLinkTestBG();
    CreateTask(Task_PrintTestData, 0);
    SetMainCallback2(CB2_LinkTest);
}

void LinkTestProcessKeyInput(void)
{
    // Only keys newly pressed this frame count, and the tests are separate, so several keys
    // pressed together all act.
    u16 keys = gMain.newKeys;
    if (keys & A_BUTTON)
        gShouldAdvanceLinkState = 1;
    if (keys & B_BUTTON)
        SendBlock(0, sLinkTestBlock, sizeof(sLinkTestBlock));
    if (keys & L_BUTTON)
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    if (keys & START_BUTTON)
        SetSuppressLinkErrorMessage(TRUE);
    if (keys & R_BUTTON)
        TrySavingData(SAVE_LINK);
    if (keys & SELECT_BUTTON)
        SetCloseLinkCallback();
    if (gLinkTestDebugValuesEnabled)
        SetLinkDebugValues(gMain.vblankCounter2, gLinkStatus);
}

// The place a block of this size was received into.
static const u8 *ReceivedBlock(u8 player, u16 size)
{
    // Large blocks share one buffer whatever the player, so there the index makes no difference.
    return size > BLOCK_BUFFER_SIZE ? gDecompressionBuffer : gBlockRecvBuffer[player];
}

void TestBlockTransfer(void)
{
    LinkTest_PrintHex(sBlockSend.pos, 2, 3, 4);
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
        LinkTest_PrintHex(sBlockRecv[i].pos, 2, (u8)(4 + i), 4);
    // The blocks are checked once bits 0 to 3 are all set; until then only the positions are
    // printed.
    if (GetBlockReceivedStatus() != 0xF)
        return;
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
    {
        u16 size = sBlockRecv[i].size;
        // The size comes from the transfer, so it is capped at the room of the buffer
        // ReceivedBlock picks, by the same test, to keep the sum inside it.
        u16 room = size > BLOCK_BUFFER_SIZE ? DECOMPRESSION_BUFFER_SIZE : BLOCK_BUFFER_SIZE;
        gLinkTestBlockChecksums[i] = LinkTestCalcBlockChecksum(ReceivedBlock(i, size), size < room ? size : room);
        // Without this the same block would be summed again on the next frame.
        ResetBlockReceivedFlag(i);
    }
}

void Task_PrintTestData(u8 taskId)
{
    (void)taskId;
    LinkTest_PrintString("STATUS", 0, 0);
    LinkTest_PrintHex(gLinkStatus, 8, 0, 8);
    LinkTest_PrintString("STATE", 0, 1);
    LinkTest_PrintHex(gLink.state, 8, 1, 2);
    LinkTest_PrintString("QUEUES", 0, 2);
    LinkTest_PrintHex(gLink.sendQueue.count, 8, 2, 2);
    LinkTest_PrintHex(gLink.recvQueue.count, 11, 2, 2);
    LinkTest_PrintString("S", 0, 3);
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
    {
        LinkTest_PrintNumChar(i, 0, (u8)(4 + i));
        LinkTest_PrintHex(gLinkPlayers[i].trainerId, 8, (u8)(4 + i), 8);
        LinkTest_PrintHex(gLinkPlayers[i].version, 17, (u8)(4 + i), 4);
        LinkTest_PrintHex(gLinkTestBlockChecksums[i], 2, (u8)(10 + i), 4);
    }
    LinkTest_PrintString("PLAYERS", 0, 9);
    LinkTest_PrintHex(GetLinkPlayerCount(), 8, 9, 1);
    LinkTest_PrintHex(GetMultiplayerId(), 10, 9, 1);
    CopyBgTilemapBufferToVram(0);
}

void CB2_LinkTest(void)
{
    LinkTestProcessKeyInput();
    // Runs before the tasks, so new checksums are printed in the same frame.
    TestBlockTransfer();
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}
