// The link's status and errors: the error checks of every frame, the link
// error screen with its way out, and the refused partner data.
#include "link_internal.h"

// --- Status and errors ---

u8 GetLinkPlayerCount(void)
{
    if (gWirelessCommType)
        return Wlx_GetLinkPlayerCount();
    return (u8)((gLinkStatus & LINK_STAT_PLAYER_COUNT) >> LINK_STAT_PLAYER_COUNT_SHIFT);
}

u8 GetLinkPlayerCount_2(void)
{
    // Reads the cable status word whatever the transport, unlike GetLinkPlayerCount, which asks
    // the wireless side when that is in use.
    return (u8)((gLinkStatus & LINK_STAT_PLAYER_COUNT) >> LINK_STAT_PLAYER_COUNT_SHIFT);
}

bool8 IsLinkMaster(void)
{
    if (gWirelessCommType)
        return Wlx_IsMaster();
    return (gLinkStatus & LINK_STAT_MASTER) != 0;
}

u8 GetMultiplayerId(void)
{
    if (gWirelessCommType == 1)
        return Wlx_GetMultiplayerId();
    // The id field starts at bit 4 of the serial control register, so the shift turns it into a
    // player number from 0 to 3.
    return (u8)((REG_SIOCNT & SIO_ID) >> 4);
}

u8 BitmaskAllOtherLinkPlayers(void)
{
    // Player 1 gives 0xF without bit 1, which is 0xD. The & 3 keeps the shift inside the four bits
    // even if the id is larger.
    return (u8)(0xF & ~(1u << (GetMultiplayerId() & 3)));
}

u8 GetSioMultiSI(void)
{
    return (REG_SIOCNT & SIO_MULTI_SI) != 0;
}

bool8 IsSioMultiMaster(void)
{
    // The master is the one whose SI input is low, and that reading counts only while SD is high.
    return (REG_SIOCNT & SIO_MULTI_SD) && !(REG_SIOCNT & SIO_MULTI_SI);
}

bool8 IsLinkConnectionEstablished(void)
{
    return (gLinkStatus & LINK_STAT_CONN_ESTABLISHED) != 0;
}

u8 GetLinkRecvQueueLength(void)
{
    if (gWirelessCommType)
        return GetWlxRecvQueueLength();
    return gLink.recvQueue.count;
}

u8 GetCableLinkSendQueueLength(void)
{
    return gLink.sendQueue.count;
}

bool8 IsLinkRecvQueueAtOverworldMax(void)
{
    return GetLinkRecvQueueLength() > 2;
}

void SetSuppressLinkErrorMessage(bool8 suppress)
{
    gSuppressLinkErrorMessage = suppress;
}

bool8 HasLinkErrorOccurred(void)
{
    return gLinkErrorOccurred;
}

// Stores the details only and does not open the error screen. CB2_LinkError later reads
// disconnected to choose between the two kinds of wireless error.
void SetLinkErrorFromWlx(u32 status, u8 lastSendQueueCount, u8 lastRecvQueueCount, bool8 disconnected)
{
    sLinkErrorBuffer.status = status;
    sLinkErrorBuffer.lastSendQueueCount = lastSendQueueCount;
    sLinkErrorBuffer.lastRecvQueueCount = lastRecvQueueCount;
    sLinkErrorBuffer.disconnected = disconnected;
}

void SetLinkDebugValues(u32 seed, u32 flags)
{
    sLinkDebugSeed = seed;
    sLinkDebugFlags = flags;
}

// --- The link error screen ---

#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/menu.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "script/help_system.h"
#include "system/heap.h"
#include "system/launcher_modes.h"
#include "system/map_music.h"
#include "system/sound.h"

PC_ASSET_DATA(BgTemplate, sLinkErrorBgTemplates, 2);
PC_ASSET_DATA(WindowTemplate, sLinkErrorWindowTemplates, 4);
PC_ASSET_DATA(u8, sLinkErrorTextColor, 3);
PC_ASSET_DATA(u8, gText_CommErrorEllipsis, LINK_ERROR_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MoveCloserToLinkPartner, LINK_ERROR_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CommErrorCheckConnections, LINK_ERROR_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ABtnRegistrationCounter, LINK_ERROR_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ABtnTitleScreen, LINK_ERROR_TEXT_CAPACITY);

#define ERROR_WINDOW_MESSAGE 1
#define ERROR_WINDOW_HINT 2
#define SE_LINK_ERROR 22
#define SE_LINK_ERROR_BUTTON 21

static void CB2_PrintErrorMessage(void);

static void VBlankCB_LinkError(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static void PrintErrorText(u8 windowId, const u8 *text)
{
    // The window is wiped first so that no older text shows through, and the copy to video memory
    // comes last so that it takes in the finished text.
    FillWindowPixelBuffer(windowId, PIXEL_FILL(0));
    AddTextPrinterParameterized4(windowId, FONT_NORMAL, 2, 0, 0, 0, sLinkErrorTextColor, 0, text);
    PutWindowTilemap(windowId);
    CopyWindowToVram(windowId, COPYWIN_FULL);
}

// Builds the screen from nothing, whatever the game was doing. The heap, sprites, tasks and
// palette fade are all reset, so no pointer into the old heap may be used after this.
void CB2_LinkError(void)
{
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    for (u16 se = 1; se <= 3; se++)
        sq4SongNumStop(se);
    InitHeap(gHeap, HEAP_SIZE);
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetPaletteFade();
    ResetTasks();
    FillPalette(RGB_BLACK, 0, 2);
    ScanlineEffect_Stop();
    if (gWirelessCommType)
    {
        // Type 3 matches none of the cases for hints and buttons in CB2_PrintErrorMessage, so this
        // error shows its message and takes no A press.
        if (!sLinkErrorBuffer.disconnected)
            gWirelessCommType = 3;
        ResetLinkWlxBFLDLayer();
    }
    SetVBlankCallback(VBlankCB_LinkError);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sLinkErrorBgTemplates, 2);
    // On failure the callback stays in place and the whole function runs again. InitHeap above
    // makes that possible, as each attempt starts with an empty heap.
    void *tilemap = Alloc(0x800);
    if (tilemap == nullptr || !InitWindows(sLinkErrorWindowTemplates))
    {
        if (tilemap != nullptr)
            Free(tilemap);
        return;   // tried again next frame
    }
    // From here the background owns the use of this buffer, so it is not freed on the success
    // path.
    SetBgTilemapBuffer(1, tilemap);
    DeactivateAllTextPrinters();
    ResetTempTileDataBuffers();
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BG0HOFS, 0);
    SetGpuReg(REG_OFFSET_BG0VOFS, 0);
    SetGpuReg(REG_OFFSET_BG1HOFS, 0);
    SetGpuReg(REG_OFFSET_BG1VOFS, 0);
    ClearGpuRegBits(REG_OFFSET_DISPCNT, 0xE000);
    LoadPalette(gStandardMenuPalette, 0xF0, 0x20);
    gSoftResetDisabled = FALSE;
    StopMapMusic();
    gMain.callback1 = nullptr;
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
    // CB2_PrintErrorMessage uses this as its frame counter and prints the text only at 0.
    gMain.state = 0;
    SetMainCallback2(CB2_PrintErrorMessage);
}

// Runs once per frame with gMain.state as the clock: text at 0, sounds at 30, 60 and 90, the
// button hint at 130. At 160 the counter stops and the A button is read, so earlier presses have
// no effect.
static void CB2_PrintErrorMessage(void)
{
    switch (gMain.state)
    {
    case 0:
        if (sLinkErrorBuffer.disconnected)
        {
            PrintErrorText(0, gText_CommErrorEllipsis);
            PrintErrorText(ERROR_WINDOW_MESSAGE, gText_MoveCloserToLinkPartner);
        }
        else
        {
            PrintErrorText(ERROR_WINDOW_MESSAGE, gText_CommErrorCheckConnections);
        }
        ShowBg(0);
        ShowBg(1);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1040);
        break;
    case 30:
    case 60:
    case 90:
        PlaySE(SE_LINK_ERROR);
        break;
    case 130:
        if (gWirelessCommType == 1)
            PrintErrorText(ERROR_WINDOW_HINT, gText_ABtnRegistrationCounter);
        else if (gWirelessCommType == 2)
            PrintErrorText(ERROR_WINDOW_HINT, gText_ABtnTitleScreen);
        break;
    }
    if (gMain.state == 160)
    {
        if (gWirelessCommType == 1 && (gMain.newKeys & A_BUTTON))
        {
            HelpSystem_Enable();
            PlaySE(SE_LINK_ERROR_BUTTON);
            // Cleared before the save is reloaded, so that the game goes on with the cable type
            // and the next error does not inherit this one's disconnected state.
            gWirelessCommType = 0;
            sLinkErrorBuffer.disconnected = FALSE;
            ReloadSave();
        }
        else if (gWirelessCommType == 2 && (gMain.newKeys & A_BUTTON))
        {
            HelpSystem_Enable();
            LinkWlx_Shutdown();
            DoSoftReset();
        }
    }
    else
    {
        gMain.state++;
    }
}

// --- Refused partner data ---

void RefuseLinkPeerData(u8 player, const char *what)
{
    LinkPeerFault(player, what);
    sPeerFault = FALSE;
    EnterLinkError(gLinkStatus);
}
