// The mail view: set-up in numbered steps, the message built from the
// kind's layout and printed with the sender's name, the creature picture of
// the bead and dream kinds, and the tear-down on A or B.
#include "item/mail.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/easy_chat.h"
#include "item/mail_data.h"
#include "item/player_pc.h"
#include "overworld/overworld.h"
#include "party/critter_icons.h"
#include "script/help_system.h"
#include "system/bios.h"
#include "system/heap.h"
#include "system/main.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Shows one mail on the full screen and then gives control back to the caller. ReadMail allocates
// the shared state in sMailViewResources and installs CB2_InitMailView, which works through the
// steps of DoInitMailView by gMain.state. When these are done, CB2_RunShowMailCB calls the stored
// showMailCallback each frame; that pointer moves from the fade-in wait to the button wait to the
// tear-down. Message text is built into buffers in one step and printed from them in the next. The
// tear-down frees the state, so the helpers here work only between ReadMail and that point.
PC_ASSET_DATA(MailGfxData, sGfxHeaders, MAIL_KIND_COUNT);
PC_ASSET_ADDRS(sGfxHeaders, offsetof(MailGfxData, pal), sizeof(MailGfxData));
PC_ASSET_ADDRS(sGfxHeaders, offsetof(MailGfxData, tiles), sizeof(MailGfxData));
PC_ASSET_ADDRS(sGfxHeaders, offsetof(MailGfxData, map), sizeof(MailGfxData));
PC_ASSET_DATA(MailAttrStruct, sMessageLayouts_5x2, MAIL_KIND_COUNT);
PC_ASSET_ADDRS(sMessageLayouts_5x2, offsetof(MailAttrStruct, linesLayout), sizeof(MailAttrStruct));
PC_ASSET_DATA(MailEcWordLayout, sLayout_5x2, MAIL_LAYOUT_ROWS_CAPACITY);
PC_ASSET_DATA(u8, gMailStationery, MAIL_STATIONERY_CAPACITY);
PC_ASSET_DATA(BgTemplate, sMailViewBgTemplates, 3);
PC_ASSET_DATA(WindowTemplate, sMailViewWindowTemplates, 3);
PC_ASSET_DATA(u16, sGenderPals, 4);
PC_ASSET_DATA(u8, sMailViewTextColor, 3);
PC_ASSET_DATA(u8, gText_From, MAIL_VIEW_TEXT_CAPACITY);

#define MAIL_FONT 1
#define MAIL_LANGUAGE_JAPANESE 1
#define MAIL_ICON_Y 128
#define MAIL_HELP_CONTEXT_OTHER_PC 30
#define MAIL_HELP_CONTEXT_BEDROOM 34
#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define MAIL_SPECIES_LAST 411
#define MAIL_PALETTE_BYTES 32
#define MAIL_TEXT_PALETTE 15

// Null except while a view is open; there is a single one, so two views can't run at once.
MailViewResources *sMailViewResources;

static void ShowMailCB_WaitFadeIn(void);
static void ShowMailCB_WaitButton(void);
static void ShowMailCB_Teardown(void);

// Game data named by address: only inside an asset object with room for
// len bytes.
static const void *GameDataAt(PcAddr addr, u32 len)
{
    // A zero length gives null too, so CopyStationeryMap copies nothing for a kind whose map size
    // is 0.
    if (len == 0 || PcObjectRoom(addr) < len)
        return nullptr;
    return PcPtrAt(addr);
}

static const MailGfxData &Stationery(void)
{
    return sGfxHeaders[sMailViewResources->mailType];
}

// Returns at once: the view itself runs in later frames. The mail is kept by pointer and read
// again in steps 13 and 17 and at the tear-down, so the caller must keep the record alive and
// unchanged until savedCallback runs.
void ReadMail(const Mail *mail, MainCallback savedCallback, bool8 messageExists)
{
    sMailViewResources = static_cast<MailViewResources *>(AllocZeroed(sizeof(MailViewResources)));
    // With no memory for the state nothing is shown, and the caller's callback takes over as if
    // the mail had been closed.
    if (sMailViewResources == nullptr)
    {
        SetMainCallback2(savedCallback);
        return;
    }
    MailViewResources *r = sMailViewResources;
    r->mailArrangementType = 1;
    r->copyEasyChatWord = CopyEasyChatWord;
    r->convertEasyChatWordsToString = ConvertEasyChatWordsToString;
    if (ItemIsMail(mail->itemId))
    {
        // The kind is the distance from the first mail item: ITEM_ORANGE_MAIL gives 0, the item
        // two ids later gives 2. It indexes both the graphics and the layout tables.
        r->mailType = (u8)(mail->itemId - ITEM_ORANGE_MAIL);
    }
    else
    {
        // Any other item is shown as blank stationery of kind 0; clearing messageExists makes
        // steps 13 and 14 skip the text.
        r->mailType = 0;
        messageExists = FALSE;
    }
    r->messageLayout = &sMessageLayouts_5x2[r->mailType];
    u16 letter;
    // Glyphet letter values are folded back to the one species first, so the range test below sees
    // a species number and not a letter value.
    u16 species = MailSpeciesToSpecies(mail->species, &letter);
    r->critterIconType = MAIL_ICON_NONE;
    if (species >= 1 && species <= MAIL_SPECIES_LAST)
    {
        if (r->mailType == MAIL_KIND_BEAD)
            r->critterIconType = MAIL_ICON_BEAD;
        else if (r->mailType == MAIL_KIND_DREAM)
            r->critterIconType = MAIL_ICON_DREAM;
    }
    r->mail = mail;
    r->savedCallback = savedCallback;
    r->messageExists = messageExists;
    // The step counter is shared with other screens; a value left in it would make the set-up
    // start in the middle.
    gMain.state = 0;
    SetMainCallback2(CB2_InitMailView);
}

// The rows of the layout that lie in game data, at most 8.
static const MailEcWordLayout *LayoutRows(u8 *count)
{
    const MailAttrStruct *layout = sMailViewResources->messageLayout;
    u8 rows = layout->numRows < MAIL_VIEW_MAX_ROWS ? layout->numRows : MAIL_VIEW_MAX_ROWS;
    // Only whole rows count: room for two and a half rows gives 2.
    u32 room = PcObjectRoom(layout->linesLayout) / sizeof(MailEcWordLayout);
    if (rows > room)
        rows = (u8)room;
    *count = rows;
    // Null comes only with a count of 0, so callers that loop up to the count never index it.
    return rows != 0 ? static_cast<const MailEcWordLayout *>(PcPtrAt(layout->linesLayout)) : nullptr;
}

static void BufferMailMessage(void)
{
    MailViewResources *r = sMailViewResources;
    u8 numRows;
    const MailEcWordLayout *rows = LayoutRows(&numRows);
    // Index of the row's first word in the mail. With rows of 2, 2, 2, 2 and 1 words it runs 0, 2,
    // 4, 6, 8.
    u16 next = 0;
    for (u8 row = 0; row < numRows; row++)
    {
        // At most the mail's 9 words; a row's text is cut to its buffer.
        u16 words[3];
        u8 count = rows[row].numWordsInLine;
        // Places past the row's count or past the mail's last word become undefined words: a
        // two-word row starting at word 8 gets that word and one undefined.
        for (u8 i = 0; i < 3; i++)
            words[i] = i < count && next + i < MAIL_WORDS_COUNT ? r->mail->words[next + i] : EC_WORD_UNDEFINED;
        next = (u16)(next + count);
        u8 line[3 * (EC_MAX_WORD_CHARS + 1) + 1];
        if (count == 0)
            line[0] = EOS;
        else
            r->convertEasyChatWordsToString(line, words, count, 1);
        u8 *dest = r->messageLinesBuffer[row];
        u8 n = 0;
        // The last byte of the row buffer is kept for the end code.
        while (n < MAIL_VIEW_ROW_SIZE - 1 && line[n] != EOS)
        {
            dest[n] = line[n];
            n++;
        }
        dest[n] = EOS;
    }
    u8 n = 0;
    while (n < PLAYER_NAME_LENGTH && n < sizeof(r->mail->playerName) && r->mail->playerName[n] != EOS)
    {
        r->authorNameBuffer[n] = r->mail->playerName[n];
        n++;
    }
    r->authorNameBuffer[n] = EOS;
    // Names of up to five characters are taken as Japanese. CopyMailPlayerName pads short names to
    // six with spaces, so a three-letter name stored by it has length 6 here and is not converted.
    if (StringLength(r->authorNameBuffer) <= 5)
        ConvertInternationalString(r->authorNameBuffer, MAIL_LANGUAGE_JAPANESE);
    r->nameX = r->messageLayout->nameX;
}

// Needs the buffers BufferMailMessage filled in the step before. Window 0 takes the message,
// window 1 the sender's line.
static void AddMailMessagePrinters(void)
{
    MailViewResources *r = sMailViewResources;
    const MailAttrStruct *layout = r->messageLayout;
    PutWindowTilemap(0);
    PutWindowTilemap(1);
    FillWindowPixelBuffer(0, 0);
    FillWindowPixelBuffer(1, 0);
    u8 numRows;
    const MailEcWordLayout *rows = LayoutRows(&numRows);
    u16 y = 0;
    for (u8 row = 0; row < numRows; row++)
    {
        // Only the first character is tested, so a row that begins with a space is skipped whole.
        const u8 *text = r->messageLinesBuffer[row];
        // An empty row takes no height: the rows after it close the gap.
        if (text[0] == CHAR_SPACE || text[0] == EOS)
            continue;
        AddTextPrinterParameterized3(0, MAIL_FONT, (u8)(rows[row].lineXoffset + layout->messageLeft),
                                     (u8)(y + layout->messageTop), sMailViewTextColor, 0, text);
        // Each printed row moves the next one down by its own height. With three rows of height 16
        // and the second empty, the third is printed at messageTop + 16.
        y = (u16)(y + rows[row].lineHeight);
    }
    AddTextPrinterParameterized3(1, MAIL_FONT, r->nameX, layout->nameY, sMailViewTextColor, 0, gText_From);
    // The name starts where the "from" text ends: with nameX 40 and a width of 30 it is printed at
    // x 70.
    s32 width = GetStringWidth(MAIL_FONT, gText_From, 0);
    AddTextPrinterParameterized3(1, MAIL_FONT, (u8)(r->nameX + width), layout->nameY, sMailViewTextColor, 0,
                                 r->authorNameBuffer);
    CopyWindowToVram(0, COPYWIN_FULL);
    CopyWindowToVram(1, COPYWIN_FULL);
}

static void LoadStationeryPalettes(void)
{
    const MailGfxData &gfx = Stationery();
    LoadPalette(GetTextWindowPalette(0), (MAIL_TEXT_PALETTE * 16), MAIL_PALETTE_BYTES);
    // Entry 10 of palette 15, which is index 250. This entry and the next are set after the window
    // palette is loaded, since that load covers 240 to 255 and would overwrite them.
    u16 textIndex = (MAIL_TEXT_PALETTE * 16) + 10;
    gPlttBufferUnfaded[textIndex] = gPlttBufferFaded[textIndex] = gfx.textpals[0];
    gPlttBufferUnfaded[textIndex + 1] = gPlttBufferFaded[textIndex + 1] = gfx.textpals[1];
    const void *pal = GameDataAt(gfx.pal, MAIL_PALETTE_BYTES);
    if (pal != nullptr)
        LoadPalette(pal, 0, MAIL_PALETTE_BYTES);
    // Gender 0 takes colours 0 and 1 of the table, any other value 2 and 3. They replace entries
    // 10 and 11 of the stationery palette, so they must follow its load.
    const u16 *gender = &sGenderPals[gSaveBlock2Ptr->playerGender != 0 ? 2 : 0];
    gPlttBufferUnfaded[10] = gPlttBufferFaded[10] = gender[0];
    gPlttBufferUnfaded[11] = gPlttBufferFaded[11] = gender[1];
}

static void CopyStationeryMap(void)
{
    const MailGfxData &gfx = Stationery();
    u32 size = gfx.size;
    // The size is cut to the buffer before the room in the asset is checked, so the check covers
    // just the bytes that will be copied.
    if (size > sizeof(sMailViewResources->bg1TilemapBuffer))
        size = sizeof(sMailViewResources->bg1TilemapBuffer);
    const void *map = GameDataAt(gfx.map, size);
    if (map != nullptr)
        CopyToBgTilemapBuffer(1, map, (u16)size, 0);
}

// One step of the set-up; TRUE when the view is ready.
static bool8 DoInitMailView(void)
{
    MailViewResources *r = sMailViewResources;
    // A step that breaks out of the switch moves the counter on; one that returns FALSE inside it
    // leaves the counter alone and is run again.
    switch (gMain.state)
    {
    case 0:
        // The VBlank callback stays off and the display blank while video state is rebuilt; step
        // 16 brings the callback back and step 18 the display.
        SetVBlankCallback(nullptr);
        ScanlineEffect_Stop();
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        SetHelpContext(gPlayerPcMenuManager.notInRoom ? MAIL_HELP_CONTEXT_OTHER_PC : MAIL_HELP_CONTEXT_BEDROOM);
        break;
    case 1:
        CpuFill32(0, gPcOam, PC_OAM_SIZE);
        break;
    case 2:
        ResetPaletteFade();
        break;
    case 3:
        ResetTasks();
        break;
    case 4:
        ResetSpriteData();
        break;
    case 5:
        FreeAllSpritePalettes();
        ResetTempTileDataBuffers();
        for (u8 bg = 0; bg < 4; bg++)
        {
            // Each background has a horizontal and a vertical scroll register of two bytes, so
            // background 2 uses offsets 8 and 10 from the first.
            SetGpuReg((u8)(REG_OFFSET_BG0HOFS + 4 * bg), 0);
            SetGpuReg((u8)(REG_OFFSET_BG0HOFS + 4 * bg + 2), 0);
        }
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        break;
    case 6:
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sMailViewBgTemplates, 3);
        SetBgTilemapBuffer(1, r->bg1TilemapBuffer);
        SetBgTilemapBuffer(2, r->bg2TilemapBuffer);
        break;
    case 7:
        InitWindows(sMailViewWindowTemplates);
        DeactivateAllTextPrinters();
        break;
    case 8:
    {
        const MailGfxData &gfx = Stationery();
        // Stationery that names no place draws no tiles.
        if (PcObjectRoom(gfx.tiles) != 0)
            DecompressAndCopyTileDataToVram(1, PcPtrAt(gfx.tiles), 0, 0, 0);
        break;
    }
    case 9:
        // TRUE means the tile copies of step 8 still need their temporary buffers, so this step
        // repeats.
        if (FreeTempTileDataBuffersIfPossible())
            return FALSE;
        break;
    case 10:
        // 30 by 20 tiles of 8 pixels cover the 240 by 160 screen.
        FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 30, 20);
        FillBgTilemapBufferRect_Palette0(2, 1, 0, 0, 30, 20);
        CopyStationeryMap();
        break;
    case 11:
        CopyBgTilemapBufferToVram(0);
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(2);
        break;
    case 12:
        LoadStationeryPalettes();
        break;
    case 13:
        if (r->messageExists)
            BufferMailMessage();
        break;
    case 14:
        if (r->messageExists)
        {
            AddMailMessagePrinters();
            RunTextPrinters();
        }
        break;
    case 15:
        if (MenuHelpers_IsLinkActive() && Overworld_LinkRecvQueueLengthMoreThan2())
            return FALSE;
        break;
    case 16:
        SetVBlankCallback(VBlankCB_ShowMail);
        // The callback now runs every frame, but the palettes are held back until step 18 has
        // begun the fade; otherwise the loaded colours could flash up at full brightness.
        gPaletteFade.bufferTransferDisabled = TRUE;
        break;
    case 17:
        if (r->critterIconType != MAIL_ICON_NONE)
        {
            u16 iconSpecies = MailSpeciesToIconSpecies(r->mail->species);
            LoadCritterIconPalette(iconSpecies);
            s16 x = r->critterIconType == MAIL_ICON_BEAD ? 96 : 40;
            r->critterIconSpriteId =
                CreateCritterIcon_HandleQuadrix(iconSpecies, SpriteCallbackDummy, x, MAIL_ICON_Y, 0, 0);
        }
        break;
    case 18:
        SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP);
        ShowBg(0);
        ShowBg(1);
        ShowBg(2);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        gPaletteFade.bufferTransferDisabled = FALSE;
        // Must be set before TRUE is returned, because CB2_RunShowMailCB calls it without a null
        // check.
        r->showMailCallback = ShowMailCB_WaitFadeIn;
        return TRUE;
    default:
        return FALSE;
    }
    gMain.state++;
    return FALSE;
}

void CB2_InitMailView(void)
{
    // All steps in one frame, or one a frame during a link; a step that waits
    // (for the tile copies or the link queue) waits for the next frame.
    do
    {
        u8 step = gMain.state;
        if (DoInitMailView())
        {
            SetMainCallback2(CB2_RunShowMailCB);
            return;
        }
        // An unchanged counter means the step is waiting. Without this return the loop would spin
        // inside one frame and the awaited copies might never finish.
        if (gMain.state == step)
            return;
    } while (!MenuHelpers_IsLinkActive());
}

void CB2_RunShowMailCB(void)
{
    if (sMailViewResources->critterIconType != MAIL_ICON_NONE)
    {
        AnimateSprites();
        BuildOamBuffer();
    }
    // Comes last because the tear-down callback frees the state; nothing may be read from it after
    // this call.
    sMailViewResources->showMailCallback();
}

void VBlankCB_ShowMail(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static void ShowMailCB_WaitFadeIn(void)
{
    if (UpdatePaletteFade() == PALETTE_FADE_STATUS_DONE)
        sMailViewResources->showMailCallback = ShowMailCB_WaitButton;
}

static void ShowMailCB_WaitButton(void)
{
    // Tests new presses only, so a button still held from opening the mail doesn't close it.
    if (gMain.newKeys & (A_BUTTON | B_BUTTON))
    {
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        sMailViewResources->showMailCallback = ShowMailCB_Teardown;
    }
}

static void ShowMailCB_Teardown(void)
{
    if (UpdatePaletteFade() != PALETTE_FADE_STATUS_DONE)
        return;
    MailViewResources *r = sMailViewResources;
    // The callback and the icon's data are read from the state before it is wiped and freed below.
    SetMainCallback2(r->savedCallback);
    if (r->critterIconType != MAIL_ICON_NONE)
    {
        // The species is converted just as in step 17, so the palette released is the one loaded
        // there.
        FreeCritterIconPalette(MailSpeciesToIconSpecies(r->mail->species));
        // An icon that could not be made has no sprite to destroy.
        if (r->critterIconSpriteId < MAX_SPRITES)
            DestroyCritterIcon(&gSprites[r->critterIconSpriteId]);
    }
    memset(r, 0, sizeof(*r));
    Free(r);
    sMailViewResources = nullptr;
    ResetPaletteFade();
    FreeAllWindowBuffers();
}
