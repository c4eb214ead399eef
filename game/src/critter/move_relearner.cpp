// The move relearner screen: the list of moves a party creature could have
// learned by level, the move's details, the questions, and the trip to the
// summary screen to forget a move when four are known.
#include "critter/move_relearner.h"

#include <cstring>

#include "constants/songs.h"
#include "critter/critter.h"
#include "critter/critter_moves.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "party/critter_summary_screen.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// Runs a full-screen menu that teaches a party creature one move from a list, as a state machine
// stepped from the main callback. Task_InitMoveRelearnerMenu waits out the fade and hands over to
// CB2_MoveRelearner_Init, which allocates the shared sMoveRelearner block, builds the list and
// loads the graphics; CB2_MoveRelearner then drives the states until the block is freed. The trip
// to the summary screen keeps that block allocated and returns through CB2_MoveRelearner_Resume,
// which rebuilds the graphics and carries on at state 28. gSpecialVar_0x8004 carries the party
// slot in and TRUE or FALSE out.
PC_ASSET_DATA(u32, gMoveRelearner_Gfx, MOVE_RELEARNER_GFX_WORDS);
PC_ASSET_DATA(u32, gMoveRelearner_Tilemap, MOVE_RELEARNER_TILEMAP_WORDS);
PC_ASSET_DATA(u16, gMoveRelearner_Pal, 16);
PC_ASSET_DATA(u8, gMoveRelearnerArrow_Gfx, 0x80);
PC_ASSET_DATA(u16, gMoveRelearnerArrow_Pal, 16);
PC_ASSET_DATA(PcAddr, gMoveDescriptionPointers, MOVES_COUNT);
PC_ASSET_ADDRS(gMoveDescriptionPointers, 0, sizeof(PcAddr));
PC_ASSET_DATA(u8, gText_TeachWhichMoveToCritter, RELEARNER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TeachMoveQues, RELEARNER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_GiveUpTryingToTeachNewMove, RELEARNER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterLearnedMove, RELEARNER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterIsTryingToLearnMove, RELEARNER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WhichMoveShouldBeForgotten, RELEARNER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_StopLearningMove, RELEARNER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_1_2_and_Poof, RELEARNER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterForgotOldMoveAndCritterLearnedNewMove, RELEARNER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ThreeHyphens, RELEARNER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gZovuVuzevizText_Cancel, RELEARNER_TEXT_CAPACITY);

// Allocated in CB2_MoveRelearner_Init and freed in FreeScreen, which sets it back to null. The
// list items hold addresses of name buffers inside this block, so it has to outlive the list menu.
LearnMoveGfxResources *sMoveRelearner;

#define FRAME_TILE 1
#define FRAME_PALETTE 15
#define TEXT_PALETTE 15
#define ARROW_TILE_TAG 0x1520
#define ARROW_PAL_TAG 0x1521
#define ARROW_UP 0
#define ARROW_DOWN 1

// Layer 0 holds the windows, layer 1 the screen picture.
static const BgTemplate sBgTemplates[] = {
    {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0},
    {.bg = 1, .charBaseIndex = 1, .mapBaseIndex = 30, .screenSize = 0, .paletteMode = 0, .priority = 1, .baseTile = 0},
};

// Windows 0 and 1 are not drawn; they keep the listed windows at their ids.
// The move details sit on the left, the list on the right, the messages
// along the bottom.
static const WindowTemplate sWindowTemplates[] = {
    {0, 0, 0, 1, 1, TEXT_PALETTE, 0x020},
    {0, 1, 0, 1, 1, TEXT_PALETTE, 0x021},
    {0, 1, 1, 4, 2, TEXT_PALETTE, 0x022},      // type icon
    {0, 6, 1, 4, 4, TEXT_PALETTE, 0x02A},      // power, accuracy
    {0, 11, 1, 3, 2, TEXT_PALETTE, 0x03A},     // PP
    {0, 1, 6, 15, 6, TEXT_PALETTE, 0x040},     // description
    {0, 19, 1, 10, 12, TEXT_PALETTE, 0x09A},   // move list
    {0, 2, 15, 26, 4, TEXT_PALETTE, 0x112},    // messages
    DUMMY_WIN_TEMPLATE,
};

// The tiles start at 0x17A, straight after the message window's 26 x 4 = 104 (0x68) tiles from
// 0x112. Widening the message window means moving this base as well.
static const WindowTemplate sMoveRelearnerYesNoMenuTemplate = {0, 22, 9, 6, 4, TEXT_PALETTE, 0x17A};

static const OamData sArrowOam = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 1, .tileNum = 0, .priority = 0, .paletteNum = 0, .affineParam = 0};
static const AnimCmd sAnim_ArrowUp[] = {ANIM_FRAME(0, 0), ANIM_END};
// Both arrows share one 16 x 16 picture; the down arrow is the up arrow flipped vertically.
static const AnimCmd sAnim_ArrowDown[] = {ANIM_FRAME(0, 0, FALSE, TRUE), ANIM_END};
static const AnimSeq sArrowAnims[] = {sAnim_ArrowUp, sAnim_ArrowDown};
static void SpriteCB_ListMenuScrollIndicators(Sprite *sprite);
static const SpriteTemplate sSpriteTemplate_MoveRelearnerListMenuScrollIndicators = {
    ARROW_TILE_TAG, ARROW_PAL_TAG, &sArrowOam, sArrowAnims, nullptr, gDummySpriteAffineAnimTable,
    SpriteCB_ListMenuScrollIndicators};

#define sAxis data[0]   // 0 up and down, 1 sideways
#define sSign data[1]   // the arrow's direction along its axis
#define sPhase data[2]

// A sine of period 25.6 frames: amplitude 1 up and down, 3 sideways.
static void SpriteCB_ListMenuScrollIndicators(Sprite *sprite)
{
    s16 offset = sprite->sAxis == 0 ? Sin(sprite->sPhase, 1) : Sin(sprite->sPhase, 3);
    if (sprite->sAxis == 0)
        sprite->y2 = (s16)(offset * sprite->sSign);
    else
        sprite->x2 = (s16)(offset * sprite->sSign);
    // The mask wraps the phase at 256, a full circle for Sin, so 250 steps on to 4 and the swing
    // continues without a jump.
    sprite->sPhase = (s16)((sprite->sPhase + 10) & 0xFF);
}

static Critter *SelectedCritter(void)
{
    return &gPlayerParty[sMoveRelearner->selectedPartyMember];
}

// An index at or past the number of learnable moves gives move 0 instead of reading a leftover
// entry of the array.
static u16 SelectedMove(void)
{
    u8 index = sMoveRelearner->selectedIndex;
    return index < sMoveRelearner->numLearnableMoves ? sMoveRelearner->learnableMoves[index] : 0;
}

// A move's name, at most 12 characters, always ended.
static void CopyMoveName(u8 *dest, u16 move)
{
    // A move number past the table gives an empty name: the loop is skipped and only EOS is
    // written. The destination needs MOVE_NAME_LENGTH + 1 bytes to hold the longest name and its
    // end.
    const u8 *name = move < MOVES_COUNT ? gMoveNames[move] : nullptr;
    u32 i = 0;
    for (; name != nullptr && i < MOVE_NAME_LENGTH && name[i] != EOS; i++)
        dest[i] = name[i];
    dest[i] = EOS;
}

// --- Opening ---

void TeachMoveRelearnerMove(void)
{
    LockPlayerFieldControls();
    CreateTask(Task_InitMoveRelearnerMenu, 10);
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
}

// Polls until the fade to black is over, so the change of screen is not seen. gFieldCallback is
// set before the callback can run, so both the normal exit and GiveUpToField return to a field
// that continues the calling script.
void Task_InitMoveRelearnerMenu(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    SetMainCallback2(CB2_MoveRelearner_Init);
    gFieldCallback = FieldCB_ContinueScriptHandleMusic;
    DestroyTask(taskId);
}

// Used when the screen cannot be shown. The 0 gives the script the same answer as a player who
// declined to teach a move.
static void GiveUpToField(void)
{
    gSpecialVar_0x8004 = 0;
    SetMainCallback2(CB2_ReturnToField);
}

// Fills the list rows and puts the creature's nickname in gStringVar1 for the messages. Each row's
// id is its index in learnableMoves, which is how a chosen row is turned back into a move by
// SelectedMove.
static void BuildMoveList(void)
{
    LearnMoveGfxResources *r = sMoveRelearner;
    Critter *critter = SelectedCritter();
    CopyCritterNickname(gStringVar1, critter);
    r->numLearnableMoves = GetMoveRelearnerMoves(critter, r->learnableMoves);
    // One place is held back so that the Cancel row written after the loop still fits in
    // listMenuItems.
    if (r->numLearnableMoves > MAX_RELEARNER_MOVES - 1)
        r->numLearnableMoves = MAX_RELEARNER_MOVES - 1;
    u8 i = 0;
    for (; i < r->numLearnableMoves; i++)
    {
        CopyMoveName(r->listMenuStrbufs[i], r->learnableMoves[i]);
        r->listMenuItems[i] = {PcAddrOf(r->listMenuStrbufs[i]), i};
    }
    r->listMenuItems[i] = {PcAddrOf(gZovuVuzevizText_Cancel), RELEARNER_CANCEL_ID};
}

static void MoveRelearnerCursorCallback(s32 itemIndex, bool8 onInit, ListMenu *list);
PC_GAME_FUNC(MoveRelearnerCursorCallback);

// Only records the row and asks for a redraw; CB2_MoveRelearner draws the details later in the
// frame. The index is cut to a byte, so RELEARNER_CANCEL_ID has to fit in a byte for the test in
// PrintMoveInfo to match. The call made while the list is being set up stays silent.
static void MoveRelearnerCursorCallback(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)list;
    if (!onInit)
        PlaySE(SE_SELECT);
    sMoveRelearner->selectedIndex = (u8)itemIndex;
    sMoveRelearner->scheduleMoveInfoUpdate = TRUE;
}

static void SetListTemplate(void)
{
    // The extra row is Cancel, so even a creature with no moves to relearn gets a list with one
    // row.
    u16 total = (u16)(sMoveRelearner->numLearnableMoves + 1);
    ListMenuTemplate &t = gMultiuseListMenuTemplate;
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sMoveRelearner->listMenuItems);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&MoveRelearnerCursorCallback));
    t.itemPrintFunc = 0;
    t.totalItems = total;
    t.maxShowed = total < RELEARNER_LIST_ROWS ? total : RELEARNER_LIST_ROWS;
    t.windowId = RELEARNER_WIN_LIST;
    t.header_X = 0;
    t.item_X = 8;
    t.cursor_X = 0;
    t.upText_Y = 0;
    t.cursorPal = 2;
    t.fillValue = 1;
    t.cursorShadowPal = 3;
    t.lettersSpacing = 1;
    t.itemVerticalPadding = 0;
    t.scrollMultiple = LIST_NO_MULTIPLE_SCROLL;
    t.fontId = FONT_NORMAL;
    t.cursorKind = 0;
}

// Makes both arrows hidden, and UpdateScrollArrows decides later which to show. An id of
// SPRITE_NONE is stored when no sprite could be made, and SetArrowInvisible passes over it with
// its range test.
static void CreateScrollArrows(void)
{
    const SpriteSheet sheet = {gMoveRelearnerArrow_Gfx, sizeof(gMoveRelearnerArrow_Gfx), ARROW_TILE_TAG};
    const SpritePalette pal = {gMoveRelearnerArrow_Pal, ARROW_PAL_TAG};
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&pal);
    const s16 y[2] = {4, 108};
    for (u8 i = 0; i < 2; i++)
    {
        u8 id = CreateSprite(&sSpriteTemplate_MoveRelearnerListMenuScrollIndicators, 200, y[i], 0);
        sMoveRelearner->spriteIds[i] = id;
        if (id == SPRITE_NONE)
            continue;
        StartSpriteAnim(&gSprites[id], i);
        gSprites[id].sAxis = 0;
        // The opposite signs make the two arrows swing away from each other and back, though they
        // share one phase step.
        gSprites[id].sSign = i == ARROW_UP ? -1 : 1;
        gSprites[id].invisible = TRUE;
    }
}

static void SetArrowInvisible(u8 arrow, bool8 invisible)
{
    u8 id = sMoveRelearner->spriteIds[arrow];
    if (id < MAX_SPRITES)
        gSprites[id].invisible = invisible;
}

// Screen set-up shared by opening and the return from the summary screen.
static void LoadScreenGfx(void)
{
    // The display is switched off while video memory and the sprite, task and background state are
    // rebuilt, and switched on again only when everything is loaded. Sprites are reset before
    // CreateScrollArrows, which would otherwise lose its arrows.
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetTasks();
    ResetPaletteFade();
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sBgTemplates, 2);
    // Layer 1 draws from a buffer inside sMoveRelearner, so the block must exist before this call
    // and the picture is unpacked into that same buffer further down.
    SetBgTilemapBuffer(1, sMoveRelearner->bg1TilemapBuffer);
    for (u8 bg = 0; bg < 2; bg++)
    {
        ChangeBgX(bg, 0, 0);
        ChangeBgY(bg, 0, 0);
    }
    InitWindows(sWindowTemplates);
    DeactivateAllTextPrinters();
    ResetTempTileDataBuffers();
    LoadStdWindowGfx(RELEARNER_WIN_MESSAGE, FRAME_TILE, FRAME_PALETTE * 16);
    DecompressAndCopyTileDataToVram(1, gMoveRelearner_Gfx, 0, 0, 0);
    DecompressIntoBuffer(gMoveRelearner_Tilemap, sMoveRelearner->bg1TilemapBuffer,
                         sizeof(sMoveRelearner->bg1TilemapBuffer));
    LoadPalette(gMoveRelearner_Pal, 0, sizeof(gMoveRelearner_Pal));
    CopyBgTilemapBufferToVram(1);
    SetVBlankCallback(VBlankCB_MoveRelearner);
    CreateScrollArrows();
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1040);   // sprites on, one-dimensional sprite tile mapping
    SetMainCallback2(CB2_MoveRelearner);
}

void CB2_MoveRelearner_Init(void)
{
    if (gSpecialVar_0x8004 >= PARTY_SIZE)
    {
        GiveUpToField();
        return;
    }
    sMoveRelearner = (LearnMoveGfxResources *)AllocZeroed(sizeof(LearnMoveGfxResources));
    if (sMoveRelearner == nullptr)
    {
        GiveUpToField();
        return;
    }
    sMoveRelearner->state = 0;
    // The party slot is copied out first, because gSpecialVar_0x8004 is later overwritten with the
    // result.
    sMoveRelearner->selectedPartyMember = (u8)gSpecialVar_0x8004;
    sMoveRelearner->textColor[0] = 1;
    sMoveRelearner->textColor[1] = 2;
    sMoveRelearner->textColor[2] = 3;
    BuildMoveList();
    LoadScreenGfx();
}

// Called when the summary screen closes, with the chosen move slot in gSpecialVar_0x8005. State
// was set to 28 before leaving, so the state machine picks up there and redraws the list at its
// saved position.
void CB2_MoveRelearner_Resume(void)
{
    if (sMoveRelearner == nullptr)
    {
        GiveUpToField();
        return;
    }
    sMoveRelearner->selectedMoveSlot = (u8)gSpecialVar_0x8005;
    LoadScreenGfx();
    // Two bytes are one colour, so just the first palette entry turns black. It has to follow
    // LoadScreenGfx, which loads the screen palette over the same entry.
    FillPalette(RGB_BLACK, 0, 2);
}

void VBlankCB_MoveRelearner(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// --- Drawing ---

static void PrintMessage(const u8 *text, bool8 atOnce)
{
    // The names in gStringVar1 to gStringVar3 must be set before this call, since the placeholders
    // are expanded here. The result goes to gStringVar4, which a slow printer is still reading on
    // later frames, so the next message has to wait until the printer is done.
    StringExpandPlaceholders(gStringVar4, text);
    FillWindowPixelBuffer(RELEARNER_WIN_MESSAGE, PIXEL_FILL(1));
    s8 speed = atOnce ? 0 : (s8)GetTextSpeedSetting();
    AddTextPrinterParameterized4(RELEARNER_WIN_MESSAGE, FONT_NORMAL, 0, 2, 0, 2, sMoveRelearner->textColor, speed,
                                 gStringVar4);
    CopyWindowToVram(RELEARNER_WIN_MESSAGE, COPYWIN_FULL);
}

static void PrintAt(u8 windowId, const u8 *text, u8 x, u8 y)
{
    AddTextPrinterParameterized4(windowId, FONT_NORMAL, x, y, 0, 0, sMoveRelearner->textColor, 0, text);
}

// A number right-aligned in 3 digits, or the hyphens when it has none.
static void PrintStat(u8 windowId, u32 value, bool8 none, u8 y)
{
    u8 buffer[8];
    if (none)
        PrintAt(windowId, gText_ThreeHyphens, 0, y);
    else
    {
        ConvertIntToDecimalStringN(buffer, (s32)value, STR_CONV_MODE_RIGHT_ALIGN, 3);
        PrintAt(windowId, buffer, 0, y);
    }
}

// Clears the four detail windows first and copies them out last, whatever the row. On Cancel
// nothing is printed in between, so the details of the previous move disappear.
static void PrintMoveInfo(void)
{
    for (u8 w = RELEARNER_WIN_TYPE; w <= RELEARNER_WIN_DESCRIPTION; w++)
        FillWindowPixelBuffer(w, PIXEL_FILL(0));
    if (sMoveRelearner->selectedIndex != RELEARNER_CANCEL_ID)
    {
        u16 move = SelectedMove();
        const BattleMove *info = GetBattleMove(move);
        BlitMenuInfoIcon(RELEARNER_WIN_TYPE, (u8)(info->type + 1), 0, 0);
        // A power of 0 or 1 shows the hyphens, while 40 is printed as 40 with one leading space.
        // Accuracy shows them only for 0.
        PrintStat(RELEARNER_WIN_POWER_ACC, info->power, info->power < 2, 0);
        PrintStat(RELEARNER_WIN_POWER_ACC, info->accuracy, info->accuracy == 0, 16);
        u8 buffer[8];
        ConvertIntToDecimalStringN(buffer, info->pp, STR_CONV_MODE_LEFT_ALIGN, 2);
        PrintAt(RELEARNER_WIN_PP, buffer, 0, 0);
        // The description is read only inside the place its address names.
        u8 description[RELEARNER_TEXT_CAPACITY];
        description[0] = EOS;
        if (move < MOVES_COUNT)
        {
            PcAddr addr = gMoveDescriptionPointers[move];
            u32 room = PcPlaceRoom(addr);
            const u8 *text = room != 0 ? (const u8 *)PcPtrAtChecked(addr, 1) : nullptr;
            u32 i = 0;
            // Copying ends at the text's end, at the end of the place it lies in, or one byte
            // short of the buffer, whichever comes first. The spare byte takes the EOS written
            // below.
            for (; text != nullptr && i < room && i + 1 < sizeof(description) && text[i] != EOS; i++)
                description[i] = text[i];
            description[i] = EOS;
        }
        PrintAt(RELEARNER_WIN_DESCRIPTION, description, 0, 0);
    }
    for (u8 w = RELEARNER_WIN_TYPE; w <= RELEARNER_WIN_DESCRIPTION; w++)
    {
        PutWindowTilemap(w);
        CopyWindowToVram(w, COPYWIN_FULL);
    }
}

static void DrawFramesAndList(void)
{
    ShowBg(0);
    ShowBg(1);
    CopyBgTilemapBufferToVram(1);
    DrawStdFrameWithCustomTileAndPalette(RELEARNER_WIN_LIST, FALSE, FRAME_TILE, FRAME_PALETTE);
    DrawStdFrameWithCustomTileAndPalette(RELEARNER_WIN_MESSAGE, FALSE, FRAME_TILE, FRAME_PALETTE);
    SetListTemplate();
    // The saved scroll and row are zero on opening and are filled in by DestroyListMenuTask before
    // the summary screen, so the cursor comes back to the same move.
    sMoveRelearner->listMenuTaskId =
        ListMenuInit(&gMultiuseListMenuTemplate, sMoveRelearner->listMenuScrollPos, sMoveRelearner->listMenuScrollRow);
    CopyWindowToVram(RELEARNER_WIN_LIST, COPYWIN_FULL);
    CopyBgTilemapBufferToVram(0);
}

static void FadeIn(void)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
}

static void FadeOut(void)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
}

static void OpenYesNo(void)
{
    CreateYesNoMenu(&sMoveRelearnerYesNoMenuTemplate, FONT_NORMAL, 0, 2, FRAME_TILE, FRAME_PALETTE, 0);
}

// Arrows show while more rows lie above or below the ones on screen.
static void UpdateScrollArrows(void)
{
    u8 num = sMoveRelearner->numLearnableMoves;
    // The list has num + 1 rows with Cancel, so fewer moves than RELEARNER_LIST_ROWS means that
    // everything is on screen and no arrow is needed.
    if (num < RELEARNER_LIST_ROWS)
    {
        SetArrowInvisible(ARROW_UP, TRUE);
        SetArrowInvisible(ARROW_DOWN, TRUE);
        return;
    }
    SetArrowInvisible(ARROW_UP, FALSE);
    SetArrowInvisible(ARROW_DOWN, FALSE);
    if (sMoveRelearner->scrollPositionMaybe == 0)
        SetArrowInvisible(ARROW_UP, TRUE);
    // The last scroll position is the row total less the visible rows: (num + 1) -
    // RELEARNER_LIST_ROWS.
    if (sMoveRelearner->scrollPositionMaybe == num - (RELEARNER_LIST_ROWS - 1))
        SetArrowInvisible(ARROW_DOWN, TRUE);
}

// Runs once per frame in state 4. The arrows are refreshed before the choice is looked at, so they
// also follow plain cursor moves. The B button and the Cancel row lead to the same question.
static void HandleListInput(void)
{
    LearnMoveGfxResources *r = sMoveRelearner;
    s32 itemId = ListMenu_ProcessInput(r->listMenuTaskId);
    u16 scroll = 0, row = 0;
    ListMenuGetScrollAndRow(r->listMenuTaskId, &scroll, &row);
    r->scrollPositionMaybe = (u8)scroll;
    UpdateScrollArrows();
    if (itemId == LIST_NOTHING_CHOSEN)
        return;
    PlaySE(SE_SELECT);
    if (itemId == LIST_CANCEL || itemId == RELEARNER_CANCEL_ID)
    {
        PrintMessage(gText_GiveUpTryingToTeachNewMove, FALSE);
        r->state = 12;
        return;
    }
    r->selectedIndex = (u8)itemId;
    CopyMoveName(gStringVar2, SelectedMove());
    PrintMessage(gText_TeachMoveQues, FALSE);
    r->state = 8;
}

static void FreeScreen(void)
{
    FreeAllWindowBuffers();
    Free(sMoveRelearner);
    sMoveRelearner = nullptr;
}

// Runs only while the message window's printer is idle, so a state that prints a message and moves
// on is not followed by its next state until the text is out. That is why the question states need
// no wait of their own before opening the yes/no box.
static void MoveRelearnerStateMachine(void)
{
    LearnMoveGfxResources *r = sMoveRelearner;
    switch (r->state)
    {
    case 0:
        FadeIn();
        DrawFramesAndList();
        PrintMessage(gText_TeachWhichMoveToCritter, TRUE);
        r->state = 1;
        break;
    case 1:
        if (!gPaletteFade.active)
            r->state = 4;
        break;
    case 2:
    case 27:
        r->state = 3;
        break;
    case 3:
        PrintMessage(gText_TeachWhichMoveToCritter, TRUE);
        r->state = 4;
        break;
    case 4:
        HandleListInput();
        break;
    case 8:
    case 12:
    case 17:
    case 25:
        // Each question state is followed by the state that reads its answer, so 8, 12, 17 and 25
        // lead to 9, 13, 18 and 26. Renumbering one means renumbering its partner.
        OpenYesNo();
        r->state++;
        break;
    case 9:
        switch (Menu_ProcessInputNoWrapClearOnChoose())
        {
        case 0:
            // The result 0xFFFF means there was no free slot, and the player is then asked about
            // forgetting a move. With any other result the move has been learned already.
            if (GiveMoveToCritter(SelectedCritter(), SelectedMove()) == 0xFFFF)
            {
                r->state = 16;
            }
            else
            {
                PrintMessage(gText_CritterLearnedMove, FALSE);
                gSpecialVar_0x8004 = TRUE;
                r->state = 31;
            }
            break;
        case 1:
        case MENU_B_PRESSED:
            r->state = 3;
            break;
        }
        break;
    case 13:
        switch (Menu_ProcessInputNoWrapClearOnChoose())
        {
        case 0:
            gSpecialVar_0x8004 = FALSE;
            r->state = 14;
            break;
        case 1:
        case MENU_B_PRESSED:
            r->state = 3;
            break;
        }
        break;
    case 14:
        FadeOut();
        r->state = 15;
        break;
    case 15:
        if (!gPaletteFade.active)
        {
            // The block behind r is gone after this call, so nothing below may read r.
            FreeScreen();
            SetMainCallback2(CB2_ReturnToField);
        }
        break;
    case 16:
        PrintMessage(gText_CritterIsTryingToLearnMove, FALSE);
        r->state = 17;
        break;
    case 18:
        switch (Menu_ProcessInputNoWrapClearOnChoose())
        {
        case 0:
            PrintMessage(gText_WhichMoveShouldBeForgotten, FALSE);
            r->state = 19;
            break;
        case 1:
        case MENU_B_PRESSED:
            r->state = 24;
            break;
        }
        break;
    case 19:
        FadeOut();
        r->state = 20;
        break;
    case 20:
        if (!gPaletteFade.active)
        {
            // Keeps the scroll and row for the return. The windows are freed as well, since
            // LoadScreenGfx sets them up again.
            DestroyListMenuTask(r->listMenuTaskId, &r->listMenuScrollPos, &r->listMenuScrollRow);
            FreeAllWindowBuffers();
            // The state is set before the screen is left, because the resume callback relies on
            // finding 28 here.
            r->state = 28;
            ShowSelectMoveCritterSummaryScreen(gPlayerParty, r->selectedPartyMember, (u8)(gPlayerPartyCount - 1),
                                               CB2_MoveRelearner_Resume, SelectedMove());
        }
        break;
    case 21:
        if ((gMain.newKeys & A_BUTTON))
        {
            PlaySE(SE_SELECT);
            r->state = 14;
        }
        break;
    case 22:
        FadeIn();
        break;
    case 24:
        PrintMessage(gText_StopLearningMove, FALSE);
        r->state = 25;
        break;
    case 26:
        switch (Menu_ProcessInputNoWrapClearOnChoose())
        {
        case 0:
            r->state = 27;
            break;
        case 1:
        case MENU_B_PRESSED:
            r->state = 16;
            break;
        }
        break;
    case 28:
        FadeIn();
        DrawFramesAndList();
        PrintMoveInfo();
        r->state = 29;
        break;
    case 29:
        if (gPaletteFade.active)
            break;
        // Any slot past the four counts as backing out.
        if (r->selectedMoveSlot >= MAX_CRITTER_MOVES)
        {
            r->state = 24;
            break;
        }
        {
            Critter *critter = SelectedCritter();
            // The old move has to be read before SetCritterMoveSlot overwrites the slot. Its name
            // goes to gStringVar3 and the new one to gStringVar2, ready for the messages of this
            // state and the next.
            u16 oldMove = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + r->selectedMoveSlot, nullptr);
            CopyMoveName(gStringVar3, oldMove);
            // The PP bonus belongs to the move being forgotten, so it is taken off before the new
            // move goes into the slot.
            RemoveCritterPPBonus(critter, r->selectedMoveSlot);
            SetCritterMoveSlot(critter, SelectedMove(), r->selectedMoveSlot);
            CopyMoveName(gStringVar2, SelectedMove());
            PrintMessage(gText_1_2_and_Poof, FALSE);
            gSpecialVar_0x8004 = TRUE;
            r->state = 30;
        }
        break;
    case 30:
        PrintMessage(gText_CritterForgotOldMoveAndCritterLearnedNewMove, FALSE);
        PlayFanfare(FANFARE_MOVE_LEARNED);
        r->state = 31;
        break;
    case 31:
        PlayFanfare(FANFARE_MOVE_LEARNED);
        r->state = 32;
        break;
    case 32:
        if (IsFanfareTaskInactive())
            r->state = 33;
        break;
    case 33:
        if ((gMain.newKeys & A_BUTTON))
        {
            PlaySE(SE_SELECT);
            r->state = 14;
        }
        break;
    default:   // 5, 6, 7, 10, 11, 23: waiting
        break;
    }
}

void CB2_MoveRelearner(void)
{
    if (sMoveRelearner == nullptr)
        return;
    // The message printer holds the state machine back, but the tasks, sprites and palette fade
    // below still run every frame.
    if (!IsTextPrinterActive(RELEARNER_WIN_MESSAGE))
        MoveRelearnerStateMachine();
    // The state machine may have closed the screen.
    if (sMoveRelearner != nullptr && sMoveRelearner->scheduleMoveInfoUpdate)
    {
        PrintMoveInfo();
        sMoveRelearner->scheduleMoveInfoUpdate = FALSE;
    }
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}
