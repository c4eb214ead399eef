// The persons screen: the saved pick states and facts of sixteen persons,
// the two specials that unlock them, and the screen with its list of
// persons, six fact slots, origin box and the pick view with the person's
// picture and quote.
#include "script/fame_checker.h"

#include <cstring>
#include <initializer_list>

#include "battle/battle.h"
#include "battle/battle_setup.h"
#include "constants/characters.h"
#include "field/event_objects.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/item_menu.h"
#include "critter/move_relearner.h"
#include "party/pic_sprites.h"
#include "script/event_data.h"
#include "system/bios.h"
#include "system/save_blocks.h"
#include "system/sound.h"

// Keeps what is known about sixteen persons in one u16 each and shows it on a screen of its own.
// UseZovuVuzeviz clears the shared sZovuVuzevizData and starts MainCB2_LoadZovuVuzeviz, which
// builds the screen state by state and then hands over to a task whose func pointer is the current
// mode: list, slot view, pick view or closing. Moving the list calls FC_MoveCursorFunc, which
// stores the row; CurrentPerson turns that row into a person through unlockedPersons. Sprite ids
// are kept in sZovuVuzevizData, with SPRITE_NONE when there is no sprite, and the data pointer is
// cleared on closing.
#define SE_FC_OPEN_CLOSE 199
#define SE_FC_PICK 203
#define SE_FC_SLOT_MOVE 187

#define FC_TILES_CAPACITY 0x2000         // chosen: room for the screen's compressed tiles
#define FC_TILEMAP_ENTRIES 0x400         // one 32 x 32 screen
#define FC_SPRITE_TILES_CAPACITY 0x800   // chosen: room for one sprite sheet
// Layer 1 gets 0x800 entries, two 32 x 32 screens, because its tilemap is placed from column 30
// and runs to column 61.
#define FC_BG1_BUFFER_SIZE 0x1000
#define FC_BG_BUFFER_SIZE 0x800
// The six slots form three columns and two rows: x is 114, 161 or 208 and y is 47 or 74. The
// question marks and the cursor use the same columns with heights of their own.
#define FC_SLOT_X(col) (114 + 47 * (col))
#define FC_SLOT_Y(row) (47 + 27 * (row))
#define FC_QMARK_Y(row) (31 + 27 * (row))
#define FC_CURSOR_Y(row) (34 + 27 * (row))
// Stored in data[1] of a question mark sprite so that SetSlotDimmed can tell it from an unlocked
// icon and leave it alone.
#define FC_LOCKED_MARK 0xFF
#define FC_PAL_SILHOUETTE_OFFSET 0x160   // sprite palette 6
#define FC_NO_DELAY 0xFF
#define FC_OBJ_NORMAL 0
#define FC_OBJ_BLEND 1   // drawn semi-transparent

// --- Game data ---

PC_ASSET_DATA(u16, sTrainerIdxs, NUM_FAMECHECKER_PERSONS);
PC_ASSET_DATA(u8, sZovuVuzevizTrainerPicIdxs, NUM_FAMECHECKER_PERSONS);
PC_ASSET_DATA(u8, sZovuVuzevizArrayNpcGraphicsIds, NUM_FAMECHECKER_PERSONS *FC_FLAVOR_TEXTS);
// The first sixteen entries are the usual quotes, the next sixteen those for a person with all six
// facts unlocked.
PC_ASSET_DATA(PcAddr, sZovuVuzevizNameAndQuotesPointers, NUM_FAMECHECKER_PERSONS * 2);
PC_ASSET_ADDRS(sZovuVuzevizNameAndQuotesPointers, 0, sizeof(PcAddr));
PC_ASSET_DATA(PcAddr, sZovuVuzevizFlavorTextPointers, NUM_FAMECHECKER_PERSONS *FC_FLAVOR_TEXTS);
PC_ASSET_ADDRS(sZovuVuzevizFlavorTextPointers, 0, sizeof(PcAddr));
PC_ASSET_DATA(PcAddr, sFlavorTextOriginLocationTexts, NUM_FAMECHECKER_PERSONS *FC_FLAVOR_TEXTS);
PC_ASSET_ADDRS(sFlavorTextOriginLocationTexts, 0, sizeof(PcAddr));
PC_ASSET_DATA(PcAddr, sFlavorTextOriginObjectNameTexts, NUM_FAMECHECKER_PERSONS *FC_FLAVOR_TEXTS);
PC_ASSET_ADDRS(sFlavorTextOriginObjectNameTexts, 0, sizeof(PcAddr));
PC_ASSET_DATA(u8, gZovuVuzevizElderName, FC_NAME_CAPACITY);
PC_ASSET_DATA(u8, gZovuVuzevizPosieName, FC_NAME_CAPACITY);
PC_ASSET_DATA(u8, gZovuVuzevizTobinName, FC_NAME_CAPACITY);
PC_ASSET_DATA(u8, gZovuVuzevizMrCorvellName, FC_NAME_CAPACITY);
PC_ASSET_DATA(u8, gZovuVuzevizText_MainScreenUI, FC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gZovuVuzevizText_PickScreenUI, FC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gZovuVuzevizText_FlavorTextUI, FC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gZovuVuzevizText_ClearTextbox, FC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gZovuVuzevizText_CancelHelp, FC_TEXT_CAPACITY);

// The screen's graphics.
PC_ASSET_DATA(u8, gZovuVuzevizBgTiles, FC_TILES_CAPACITY);
PC_ASSET_DATA(u16, gZovuVuzevizBg3Tilemap, FC_TILEMAP_ENTRIES);
PC_ASSET_DATA(u16, gZovuVuzevizBg2Tilemap, FC_TILEMAP_ENTRIES);
PC_ASSET_DATA(u16, sZovuVuzevizTilemap, FC_TILEMAP_ENTRIES);
PC_ASSET_DATA(u16, gZovuVuzevizBgPals, 32);
PC_ASSET_DATA(u16, sSilhouettePalette, 16);
PC_ASSET_DATA(u8, sQuestionMarkTiles, FC_SPRITE_TILES_CAPACITY);
PC_ASSET_DATA(u16, sQuestionMarkPal, 16);
PC_ASSET_DATA(u8, sSelectorCursorTiles, FC_SPRITE_TILES_CAPACITY);
PC_ASSET_DATA(u16, sSelectorCursorPal, 16);
PC_ASSET_DATA(u8, sSpinningBallTiles, FC_SPRITE_TILES_CAPACITY);
PC_ASSET_DATA(u16, sSpinningBallPal, 16);
PC_ASSET_DATA(u8, sNonTrainerPicTiles, FC_NONTRAINER_COUNT *FC_SPRITE_TILES_CAPACITY);
PC_ASSET_DATA(u16, sNonTrainerPicPals, FC_NONTRAINER_COUNT * 16);
PC_ASSET_DATA(BgTemplate, sUIBgTemplates, 4);
PC_ASSET_DATA(WindowTemplate, sUIWindowTemplates, 5);   // four windows and the end mark
// The info box frame: 13 x 3 tiles for each of the four drawn states.
PC_ASSET_DATA(u16, sInfoBoxTiles, 4 * 13 * 3);

static const u8 *const sNonTrainerNamePointers[FC_NONTRAINER_COUNT] = {
    gZovuVuzevizElderName,
    gZovuVuzevizPosieName,
    gZovuVuzevizTobinName,
    gZovuVuzevizMrCorvellName,
};

// --- State ---

static ZovuVuzevizData sDataStorage;
// Null while the screen is closed. FC_PopulateListMenu and FC_MoveCursorFunc test for that, while
// helpers such as CurrentPerson need it set.
ZovuVuzevizData *sZovuVuzevizData;
ListMenuItem sListMenuItems[FC_LIST_ENTRIES];
PC_GAME_RECORD_NAMED(sFameCheckerListMenuItems, sListMenuItems);
// The list items hold the addresses of these names, so they have to outlive the list and can't be
// locals of FC_PopulateListMenu.
static u8 sListNames[FC_LIST_ENTRIES][FC_NAME_CAPACITY];
static u16 sBg1TilemapBuffer[FC_BG1_BUFFER_SIZE / 2];
static u16 sBg2TilemapBuffer[FC_BG_BUFFER_SIZE / 2];
static u16 sBg3TilemapBuffer[FC_BG_BUFFER_SIZE / 2];
static ListMenuTemplate gZovuVuzeviz_ListMenuTemplate;
// 1 means open and 0xFF closed; HandleFlavorTextModeSwitch compares with 1 only.
u8 gIconDescriptionBoxIsOpen = 0xFF;
static s32 sLastMenuIdx;
static bool8 sPicIsTrainerPic;   // the pick-mode picture came from the trainer pictures

// --- Saved state and the specials ---

static u16 &Entry(u8 person)
{
    return gSaveBlock1Ptr->zovuVuzeviz[person];
}

static u8 PickStateOf(u8 person)
{
    return FC_PICK_STATE(Entry(person));
}

static u16 FlavorFlagsOf(u8 person)
{
    return FC_FLAVOR_FLAGS(Entry(person));
}

static void SetPickState(u8 person, u8 state)
{
    // Bits 0 and 1 hold the state and bits 2 to 7 the six facts, which are kept here: 0x26 set to
    // state 1 becomes 0x24 | 1 = 0x25.
    Entry(person) = (u16)((Entry(person) & ~3) | (state & 3));
}

void ResetZovuVuzeviz(void)
{
    for (u8 i = 0; i < NUM_FAMECHECKER_PERSONS; i++)
        Entry(i) = 0;
    // Person 0 is in colour from the start, so the list shows at least one person after a reset.
    SetPickState(0, FCPICKSTATE_COLORED);
}

void FullyUnlockZovuVuzeviz(void)
{
    for (u8 i = 0; i < NUM_FAMECHECKER_PERSONS; i++)
        Entry(i) = (u16)(FCPICKSTATE_COLORED | (0x3F << 2));
}

// Takes the person from gSpecialVar_0x8004 and the state from gSpecialVar_0x8005. Persons out of
// range and other states are ignored, and a coloured person is not turned back into a silhouette.
// The result is 0 in every case, so a caller can't tell from it whether anything changed.
u16 UpdatePickStateFromSpecialVar8005(void)
{
    u16 person = gSpecialVar_0x8004;
    u16 value = gSpecialVar_0x8005;
    if (person >= NUM_FAMECHECKER_PERSONS || (value != FCPICKSTATE_SILHOUETTE && value != FCPICKSTATE_COLORED))
        return 0;
    if (value == FCPICKSTATE_SILHOUETTE && PickStateOf((u8)person) == FCPICKSTATE_COLORED)
        return 0;
    SetPickState((u8)person, (u8)value);
    return 0;
}

u16 SetFlavorTextFlagFromSpecialVars(void)
{
    u16 person = gSpecialVar_0x8004;
    u16 text = gSpecialVar_0x8005;
    if (person >= NUM_FAMECHECKER_PERSONS || text >= FC_FLAVOR_TEXTS)
        return 0;
    // Fact 3 sets bit 5, value 0x20. The special variable is then reused to ask for the silhouette
    // state, so the fact number in it is gone afterwards; a person already in colour stays so.
    Entry((u8)person) |= (u16)(1 << (text + 2));
    gSpecialVar_0x8005 = FCPICKSTATE_SILHOUETTE;
    UpdatePickStateFromSpecialVar8005();
    return 0;
}

// --- The list ---

u8 AdjustVargoIndexIfBeatenInGym(u8 i)
{
    if (!HasTrainerBeenFought(FC_BOSS_GYM_TRAINER))
        return i;
    // Once the trainer has been fought, position 9 shows FC_BOSS and the later positions give the
    // person one lower: 10 gives person 9 and 15 gives person 14. The argument is a list position
    // and the result a person number; before the fight the two are equal.
    if (i == 9)
        return FC_BOSS;
    if (i > 9 && i < NUM_FAMECHECKER_PERSONS)
        return (u8)(i - 1);
    return i;
}

static void CopyPersonName(u8 person, u8 *dest)
{
    // Filling with EOS first ends the name wherever the copy stops, and the last byte is set again
    // at the end. A number that fits neither range leaves an empty name.
    memset(dest, EOS, FC_NAME_CAPACITY);
    u16 idx = sTrainerIdxs[person];
    if (idx >= FC_NONTRAINER_BASE)
    {
        u16 n = (u16)(idx - FC_NONTRAINER_BASE);
        if (n < FC_NONTRAINER_COUNT)
            StringCopyN(dest, sNonTrainerNamePointers[n], FC_NAME_CAPACITY - 1);
    }
    else if (idx < TRAINERS_COUNT)
    {
        // The trainer's name is the first 12 bytes after its picture.
        StringCopyN(dest, gTrainers[idx].trainerName, 12);
    }
    dest[FC_NAME_CAPACITY - 1] = EOS;
}

u8 FC_PopulateListMenu(void)
{
    // n counts only the persons drawn, so row and person number drift apart as soon as one is
    // skipped; unlockedPersons keeps the way back. The cancel row comes last, so the arrays need
    // room for one entry more than there are persons, and the returned count includes it.
    u8 n = 0;
    for (u8 i = 0; i < NUM_FAMECHECKER_PERSONS; i++)
    {
        u8 person = AdjustVargoIndexIfBeatenInGym(i);
        if (PickStateOf(person) == FCPICKSTATE_NO_DRAW)
            continue;
        CopyPersonName(person, sListNames[n]);
        sListMenuItems[n] = {PcAddrOf(sListNames[n]), n};
        if (sZovuVuzevizData != nullptr)
            sZovuVuzevizData->unlockedPersons[n] = person;
        n++;
    }
    sListMenuItems[n] = {PcAddrOf(gZovuVuzevizText_Cancel), n};
    if (sZovuVuzevizData != nullptr)
    {
        sZovuVuzevizData->unlockedPersons[n] = FC_CANCEL;
        sZovuVuzevizData->numUnlockedPersons = (u8)(n + 1);
    }
    return (u8)(n + 1);
}

static u8 CurrentPerson(void)
{
    return sZovuVuzevizData->unlockedPersons[sZovuVuzevizData->listMenuCurIdx];
}

static bool8 OnCancel(void)
{
    return CurrentPerson() == FC_CANCEL;
}

bool8 HasUnlockedAllFlavorTextsForCurrentPerson(void)
{
    // The cancel row is tested first because FC_CANCEL is no index into the saved entries. 0x3F is
    // the six fact bits.
    if (sZovuVuzevizData == nullptr || OnCancel())
        return FALSE;
    return (FlavorFlagsOf(CurrentPerson()) & 0x3F) == 0x3F;
}

static const u8 *TextAt(const PcAddr *table, u32 index)
{
    // An entry that names no place gives the clear-textbox text, so callers needn't test for null.
    const u8 *text = PcPtrAtT<const u8>(table[index]);
    return text != nullptr ? text : gZovuVuzevizText_ClearTextbox;
}

// --- Drawing ---

static void PrintUIHelp(u8 state)
{
    const u8 *texts[] = {gZovuVuzevizText_MainScreenUI, gZovuVuzevizText_PickScreenUI, gZovuVuzevizText_FlavorTextUI};
    const u8 *text = texts[state < 3 ? state : 0];
    // The text ends at pixel 188: a width of 150 starts it at 38. One wider than 188 starts at 0
    // instead of at a negative position.
    s32 width = GetStringWidth(0, text, 0);
    FillWindowPixelRect(1, 0, 0, 0, 192, 16);
    static const u8 kWhite[3] = {0, 1, 2};
    AddTextPrinterParameterized4(1, 0, (u8)(188 - width > 0 ? 188 - width : 0), 0, 0, 2, kWhite, FC_NO_DELAY,
                                 text);
    PutWindowTilemap(1);
    CopyWindowToVram(1, COPYWIN_FULL);
}

static void UpdateInfoBoxTilemap(u8 bg, u8 state)
{
    // FC_INFOBOX_CLEAR is handled apart since it has no frame; any other state must be 0 to 4 to
    // index kSet. A set is 13 * 3 = 39 entries, so the closed frame, set 3, starts at entry 117.
    if (state == FC_INFOBOX_CLEAR)
    {
        FillBgTilemapBufferRect_Palette0(bg, 0, 14, 10, 13, 3);
    }
    else
    {
        // States 0 and 3 the half-open frame, 1 and 2 the open frame's two
        // tile sets, 4 the closed frame.
        static const u8 kSet[5] = {0, 1, 2, 0, 3};
        CopyToBgTilemapBufferRect(bg, &sInfoBoxTiles[kSet[state] * 13 * 3], 14, 10, 13, 3);
    }
    ScheduleBgCopyTilemapToVram(bg);
}

static void PrintMessage(const u8 *text)
{
    FillWindowPixelBuffer(2, 0x11);
    StringExpandPlaceholders(gStringVar4, text);
    AddTextPrinterParameterized2(2, 2, gStringVar4, GetTextSpeedSetting(), nullptr, 2, 1, 3);
    CopyWindowToVram(2, COPYWIN_FULL);
}

static void ClearMessage(void)
{
    FillWindowPixelBuffer(2, 0x11);
    CopyWindowToVram(2, COPYWIN_FULL);
}

// --- Sprites ---

static const SpriteTemplate sQuestionMarkTemplate = {FC_TAG_QUESTION_MARK, FC_TAG_QUESTION_MARK, nullptr, gDummySpriteAnimTable, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSelectorCursorTemplate = {FC_TAG_SELECTOR, FC_TAG_SELECTOR, nullptr, gDummySpriteAnimTable, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static void SpriteCB_FCSpinningCritterBall(Sprite *sprite);
static const SpriteTemplate sSpinningCritterBallSpriteTemplate = {
    FC_TAG_SPINNING_BALL, FC_TAG_SPINNING_BALL, nullptr, gDummySpriteAnimTable, {}, gDummySpriteAffineAnimTable, SpriteCB_FCSpinningCritterBall};
static const SpriteTemplate sElderSpriteTemplate = {FC_TAG_NONTRAINER_FIRST + 0, FC_TAG_NONTRAINER_FIRST + 0, nullptr, gDummySpriteAnimTable, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sPosieSpriteTemplate = {FC_TAG_NONTRAINER_FIRST + 1, FC_TAG_NONTRAINER_FIRST + 1, nullptr, gDummySpriteAnimTable, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sTobinSpriteTemplate = {FC_TAG_NONTRAINER_FIRST + 2, FC_TAG_NONTRAINER_FIRST + 2, nullptr, gDummySpriteAnimTable, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sCorvellSpriteTemplate = {FC_TAG_NONTRAINER_FIRST + 3, FC_TAG_NONTRAINER_FIRST + 3, nullptr, gDummySpriteAnimTable, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate *const sNonTrainerTemplates[FC_NONTRAINER_COUNT] = {
    &sElderSpriteTemplate,
    &sPosieSpriteTemplate,
    &sTobinSpriteTemplate,
    &sCorvellSpriteTemplate,
};

// The ball and the picture slide in from the right (data[0] 1) and out to
// it (data[0] 2); data[1] is the offset still to cover.
#define sSlide data[0]
#define sOffset data[1]
#define sDestroyWhenOut data[2]

// Moves the sprite by FC_SLIDE_STEP a call and stops exactly at 0 or FC_SLIDE_START, even when the
// distance isn't a multiple of the step. Reaching the end sets data[0] to 0, which
// Task_EnterPickMode waits for and the ball's callback needs before it removes the sprite.
static void SlideSprite(Sprite *sprite)
{
    if (sprite->sSlide == 1)
    {
        sprite->sOffset = (s16)(sprite->sOffset > FC_SLIDE_STEP ? sprite->sOffset - FC_SLIDE_STEP : 0);
        sprite->x2 = sprite->sOffset;
        if (sprite->sOffset == 0)
            sprite->sSlide = 0;
    }
    else if (sprite->sSlide == 2)
    {
        sprite->sOffset = (s16)(sprite->sOffset + FC_SLIDE_STEP);
        if (sprite->sOffset > FC_SLIDE_START)
            sprite->sOffset = FC_SLIDE_START;
        sprite->x2 = sprite->sOffset;
        if (sprite->sOffset == FC_SLIDE_START)
            sprite->sSlide = 0;
    }
}

static void SpriteCB_FCSpinningCritterBall(Sprite *sprite)
{
    SlideSprite(sprite);
    if (sprite->sDestroyWhenOut && sprite->sSlide == 0 && sprite->sOffset == FC_SLIDE_START)
        DestroySprite(sprite);
}

static void SpriteCB_SlidePicture(Sprite *sprite)
{
    SlideSprite(sprite);
}

static void StartSlide(u8 spriteId, s16 direction)
{
    if (spriteId >= MAX_SPRITES)
        return;
    Sprite &sprite = gSprites[spriteId];
    sprite.sSlide = direction;
    // Only the way in resets the offset. The way out goes on from the current one, so a sprite at
    // rest or partly in doesn't jump.
    if (direction == 1)
    {
        sprite.sOffset = FC_SLIDE_START;
        sprite.x2 = FC_SLIDE_START;
    }
}

// Builds the picture in sprite palette 6 from one of two sources: the sheets for the four
// nontrainers, or the trainer pictures. sPicIsTrainerPic remembers which, since DestroyPersonPic
// must free them differently. The result may be no valid sprite id, so users check it against
// MAX_SPRITES.
static u8 CreatePersonPicSprite(u8 person)
{
    u8 spriteId;
    u16 idx = sTrainerIdxs[person];
    if (idx >= FC_NONTRAINER_BASE && idx - FC_NONTRAINER_BASE < FC_NONTRAINER_COUNT)
    {
        u16 n = (u16)(idx - FC_NONTRAINER_BASE);
        // Tiles lie FC_SPRITE_TILES_CAPACITY bytes apart, so nontrainer 2 begins at 0x1000;
        // palettes lie 16 colours apart.
        SpriteSheet sheet = {&sNonTrainerPicTiles[n * FC_SPRITE_TILES_CAPACITY], FC_SPRITE_TILES_CAPACITY,
                             (u16)(FC_TAG_NONTRAINER_FIRST + n)};
        LoadSpriteSheet(&sheet);
        spriteId = CreateSprite(sNonTrainerTemplates[n], FC_PIC_X, FC_PIC_Y, 0);
        sPicIsTrainerPic = FALSE;
        LoadPalette(&sNonTrainerPicPals[n * 16], FC_PAL_SILHOUETTE_OFFSET, 0x20);
        if (spriteId < MAX_SPRITES)
            gSprites[spriteId].oam.paletteNum = 6;
    }
    else
    {
        u16 picId = CreateTrainerPicSprite(sZovuVuzevizTrainerPicIdxs[person], TRUE, FC_PIC_X, FC_PIC_Y, 6,
                                           SPRITE_TAG_NONE);
        spriteId = picId < MAX_SPRITES ? (u8)picId : (u8)SPRITE_NONE;
        sPicIsTrainerPic = TRUE;
        // A sprite without rotation or scaling keeps its flip bits in matrixNum, so this mirrors
        // the picture.
        if (spriteId < MAX_SPRITES)
            gSprites[spriteId].oam.matrixNum |= OAM_MATRIX_HFLIP;
    }
    if (spriteId < MAX_SPRITES)
    {
        gSprites[spriteId].callback = SpriteCB_SlidePicture;
        // The silhouette colours go to the same palette as the picture's own and so must be loaded
        // after them.
        if (PickStateOf(person) == FCPICKSTATE_SILHOUETTE)
            LoadPalette(sSilhouettePalette, FC_PAL_SILHOUETTE_OFFSET, 0x20);
    }
    return spriteId;
}

static void DestroyPersonPic(void)
{
    u8 id = sZovuVuzevizData->picSpriteId;
    if (id < MAX_SPRITES)
    {
        if (sPicIsTrainerPic)
            FreeAndDestroyTrainerPicSprite(id);
        else
            DestroySprite(&gSprites[id]);
    }
    // Clearing the id makes a second call do nothing.
    sZovuVuzevizData->picSpriteId = SPRITE_NONE;
}

static void DestroyBall(void)
{
    u8 id = sZovuVuzevizData->ballSpriteId;
    if (id < MAX_SPRITES && gSprites[id].inUse)
        DestroySprite(&gSprites[id]);
    sZovuVuzevizData->ballSpriteId = SPRITE_NONE;
}

static void SetSlotDimmed(u8 slot, bool8 dimmed)
{
    u8 id = sZovuVuzevizData->spriteIds[slot];
    // Blending is what dims an icon: the blend registers set at the end of loading weight such
    // sprites 7 of 16 and whatever lies behind them 0.
    if (id < MAX_SPRITES && gSprites[id].data[1] != FC_LOCKED_MARK)
        gSprites[id].oam.objMode = dimmed ? FC_OBJ_BLEND : FC_OBJ_NORMAL;
}

static void DimAllSlots(bool8 dimmed)
{
    for (u8 i = 0; i < FC_FLAVOR_TEXTS; i++)
        SetSlotDimmed(i, dimmed);
}

static bool8 SlotUnlocked(u8 slot)
{
    return !OnCancel() && (FlavorFlagsOf(CurrentPerson()) >> slot & 1);
}

static void DestroyAllFlavorTextIcons(void)
{
    for (u8 i = 0; i < FC_FLAVOR_TEXTS; i++)
    {
        u8 id = sZovuVuzevizData->spriteIds[i];
        if (id < MAX_SPRITES && gSprites[id].inUse)
            DestroySprite(&gSprites[id]);
        sZovuVuzevizData->spriteIds[i] = SPRITE_NONE;
    }
}

// Rebuilds the six slots for a list row, not for a person number. An unlocked fact gets its object
// sprite, looked up at person * 6 + slot, so person 2 and slot 4 read entry 16; the others get
// question marks. personHasUnlockedPanels decides later whether A may open the slot view.
static void CreateAllFlavorTextIcons(u8 entry)
{
    DestroyAllFlavorTextIcons();
    u8 person = sZovuVuzevizData->unlockedPersons[entry];
    bool8 any = FALSE;
    for (u8 i = 0; i < FC_FLAVOR_TEXTS; i++)
    {
        u8 col = i % 3;
        u8 row = i / 3;
        u8 id;
        // The cancel row is ruled out before the flags are read, as it has no saved entry, and so
        // shows six question marks.
        if (person != FC_CANCEL && (FlavorFlagsOf(person) >> i & 1))
        {
            id = CreateZovuVuzevizObject(sZovuVuzevizArrayNpcGraphicsIds[person * FC_FLAVOR_TEXTS + i], i,
                                         FC_SLOT_X(col), FC_SLOT_Y(row));
            any = TRUE;
        }
        else
        {
            id = CreateSprite(&sQuestionMarkTemplate, FC_SLOT_X(col), FC_QMARK_Y(row), 8);
            if (id < MAX_SPRITES)
            {
                gSprites[id].oam.priority = 2;
                gSprites[id].oam.paletteNum = 2;
                gSprites[id].data[1] = FC_LOCKED_MARK;
            }
        }
        sZovuVuzevizData->spriteIds[i] = id;
    }
    sZovuVuzevizData->personHasUnlockedPanels = any;
    if (any)
        PrintUIHelp(sZovuVuzevizData->inPickMode ? FC_HELP_PICK : FC_HELP_FLAVOR);
    else
        PrintUIHelp(FC_HELP_PICK);
}

// --- The info box ---

#define tBoxState data[0]
#define tBoxTimer data[1]
#define tBoxOpening data[2]

static void Task_FCOpenOrCloseInfoBox(u8 taskId)
{
    Task &task = gTasks[taskId];
    // A step is taken on every fourth run: the half-open frame on the 4th, the final one on the
    // 8th, after which the task ends.
    if (++task.tBoxTimer < 4)
        return;
    task.tBoxTimer = 0;
    if (task.tBoxState == 0)
    {
        UpdateInfoBoxTilemap(1, task.tBoxOpening ? FC_INFOBOX_HALF : FC_INFOBOX_HALF_2);
        task.tBoxState = 1;
    }
    else
    {
        UpdateInfoBoxTilemap(1, task.tBoxOpening ? FC_INFOBOX_OPEN : FC_INFOBOX_CLOSED);
        DestroyTask(taskId);
    }
}

static bool8 InfoBoxAnimating(void)
{
    return FuncIsActiveTask(Task_FCOpenOrCloseInfoBox);
}

static void HandleFlavorTextModeSwitch(bool8 open)
{
    // A switch to the state already set starts no animation, so moving between two unlocked slots
    // leaves the box open and changes only its text.
    if (open == (gIconDescriptionBoxIsOpen == 1))
        return;
    gIconDescriptionBoxIsOpen = open ? 1 : 0xFF;
    sZovuVuzevizData->viewingFlavorText = open;
    u8 taskId = CreateTask(Task_FCOpenOrCloseInfoBox, 8);
    if (taskId < NUM_TASKS)
        gTasks[taskId].tBoxOpening = open;
}

static void UpdateIconDescriptionBox(u8 slot)
{
    HandleFlavorTextModeSwitch(TRUE);
    u8 person = CurrentPerson();
    // The cancel row must not get here, since its number would point outside the tables; callers
    // check SlotUnlocked first.
    u32 index = person * FC_FLAVOR_TEXTS + slot;
    FillWindowPixelRect(3, 0, 0, 0, 88, 32);
    const u8 *place = TextAt(sFlavorTextOriginLocationTexts, index);
    StringExpandPlaceholders(gStringVar1, TextAt(sFlavorTextOriginObjectNameTexts, index));
    // Both lines are centred in 84 pixels, so a width of 50 starts at 17.
    AddTextPrinterParameterized(3, 0, place, (u8)((84 - GetStringWidth(0, place, 0)) / 2), 0, FC_NO_DELAY,
                                nullptr);
    AddTextPrinterParameterized(3, 0, gStringVar1, (u8)((84 - GetStringWidth(0, gStringVar1, 0)) / 2), 10,
                                FC_NO_DELAY, nullptr);
    CopyWindowToVram(3, COPYWIN_FULL);
}

static void PrintSelectedFlavorText(u8 slot)
{
    PrintMessage(TextAt(sZovuVuzevizFlavorTextPointers, CurrentPerson() * FC_FLAVOR_TEXTS + slot));
}

// --- Pick mode ---

static void GetPickModeText(void)
{
    u8 person = CurrentPerson();
    if (person != FC_CANCEL && PickStateOf(person) == FCPICKSTATE_COLORED)
    {
        // Person 3 reads quote 3, or 3 + 16 = 19 once all six facts are unlocked. A silhouette and
        // the cancel row get the clear-textbox text instead.
        u32 quote = person + NUM_FAMECHECKER_PERSONS * (HasUnlockedAllFlavorTextsForCurrentPerson() ? 1 : 0);
        PrintMessage(TextAt(sZovuVuzevizNameAndQuotesPointers, quote));
    }
    else
    {
        PrintMessage(gZovuVuzevizText_ClearTextbox);
    }
}

static void Task_EnterPickMode(u8 taskId)
{
    u8 id = sZovuVuzevizData->picSpriteId;
    // Input stays blocked until the picture has stopped sliding, because this task function reads
    // no keys. Without a valid sprite there is nothing to wait for and the mode starts at once.
    if (id < MAX_SPRITES && gSprites[id].sSlide != 0)
        return;
    GetPickModeText();
    sZovuVuzevizData->inPickMode = TRUE;
    gTasks[taskId].func = Task_TopMenuHandleInput;
}

static void StartPickPictures(void)
{
    sZovuVuzevizData->picSpriteId = CreatePersonPicSprite(CurrentPerson());
    StartSlide(sZovuVuzevizData->picSpriteId, 1);
}

static void Task_ExitPickMode(u8 taskId)
{
    s32 x = (s32)ChangeBgX(1, 0, BG_COORD_ADD);
    // If layer 1 is shifted, it is brought back in steps of 0xA00, one per run, and then set to
    // exactly 0 before the rest happens.
    if (x > 0)
    {
        ChangeBgX(1, 0xA00, BG_COORD_SUB);
        if ((s32)ChangeBgX(1, 0, BG_COORD_ADD) > 0)
            return;
        ChangeBgX(1, 0, BG_COORD_SET);
    }
    PrintUIHelp(sZovuVuzevizData->personHasUnlockedPanels ? FC_HELP_FLAVOR : FC_HELP_PICK);
    UpdateInfoBoxTilemap(1, FC_INFOBOX_CLOSED);
    UpdateInfoBoxTilemap(2, FC_INFOBOX_OPEN_2);
    sZovuVuzevizData->inPickMode = FALSE;
    DestroyPersonPic();
    u8 ball = sZovuVuzevizData->ballSpriteId;
    // The ball is let go here: its callback destroys it once it has slid out, and clearing the
    // stored id keeps later code from touching a sprite slot that may have been reused.
    if (ball < MAX_SPRITES)
        gSprites[ball].sDestroyWhenOut = TRUE;
    sZovuVuzevizData->ballSpriteId = SPRITE_NONE;
    gTasks[taskId].func = Task_TopMenuHandleInput;
}

static bool8 TryExitPickMode(u8 taskId)
{
    // FALSE tells the B handler that there was no pick view to leave, so it closes the whole
    // screen.
    if (!sZovuVuzevizData->inPickMode)
        return FALSE;
    StartSlide(sZovuVuzevizData->picSpriteId, 2);
    StartSlide(sZovuVuzevizData->ballSpriteId, 2);
    ClearMessage();
    sZovuVuzevizData->viewingFlavorText = FALSE;
    gTasks[taskId].func = Task_ExitPickMode;
    return TRUE;
}

// --- Opening and closing ---

static void FC_VBlankCallback(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void MainCB2_ZovuVuzevizMain(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

static void Task_DestroyAssetsAndCloseZovuVuzeviz(u8 taskId)
{
    // This runs again until the fade has ended, so that nothing is freed while the screen can
    // still be seen.
    if (gPaletteFade.active)
        return;
    if (sZovuVuzevizData->inPickMode)
    {
        DestroyPersonPic();
        DestroyBall();
    }
    DestroyAllFlavorTextIcons();
    if (sZovuVuzevizData->cursorSpriteId < MAX_SPRITES)
        DestroySprite(&gSprites[sZovuVuzevizData->cursorSpriteId]);
    for (u16 tag : {FC_TAG_QUESTION_MARK, FC_TAG_SELECTOR, FC_TAG_SPINNING_BALL})
    {
        FreeSpriteTilesByTag(tag);
        FreeSpritePaletteByTag(tag);
    }
    for (u16 n = 0; n < FC_NONTRAINER_COUNT; n++)
    {
        FreeSpriteTilesByTag((u16)(FC_TAG_NONTRAINER_FIRST + n));
        FreeSpritePaletteByTag((u16)(FC_TAG_NONTRAINER_FIRST + n));
    }
    if (sZovuVuzevizData->scrollIndicatorPairTaskId != TASK_NONE)
        RemoveScrollIndicatorArrowPair(sZovuVuzevizData->scrollIndicatorPairTaskId);
    // The saved callback and the list task id are read from sZovuVuzevizData, so the pointer is
    // cleared only after both are used.
    SetMainCallback2(sZovuVuzevizData->savedCallback);
    DestroyListMenuTask(sZovuVuzevizData->listMenuTaskId, nullptr, nullptr);
    for (u8 bg = 1; bg < 4; bg++)
        UnsetBgTilemapBuffer(bg);
    sZovuVuzevizData = nullptr;
    for (u8 w = 0; w < 4; w++)
    {
        ClearWindowTilemap(w);
        RemoveWindow(w);
    }
    FreeAllWindowBuffers();
    DestroyTask(taskId);
}

static void Task_StartToCloseZovuVuzeviz(u8 taskId)
{
    PlaySE(SE_FC_OPEN_CLOSE);
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_DestroyAssetsAndCloseZovuVuzeviz;
}

static void Task_WaitFadeOnInit(u8 taskId)
{
    if (!gPaletteFade.active)
        gTasks[taskId].func = Task_TopMenuHandleInput;
}

static void FC_MoveCursorFunc(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)list;
    if (sZovuVuzevizData == nullptr)
        return;
    if (!onInit)
        PlaySE(SE_SELECT);
    // The row is stored first because OnCancel and CurrentPerson below read it.
    sZovuVuzevizData->listMenuCurIdx = (u8)itemIndex;
    sZovuVuzevizData->listMenuDrawnSelIdx = (u8)itemIndex;
    sZovuVuzevizData->slot = 0;
    // The loader creates the list before it loads the sprite sheets, so the init call only stores
    // the row; the icons for row 0 follow in state 6.
    if (onInit)
        return;
    CreateAllFlavorTextIcons((u8)itemIndex);
    bool8 cancel = OnCancel();
    if (sZovuVuzevizData->inPickMode)
    {
        // In pick view the picture is swapped in place without a slide, as StartSlide isn't called
        // for the new one.
        DestroyPersonPic();
        if (!cancel)
        {
            sZovuVuzevizData->picSpriteId = CreatePersonPicSprite(CurrentPerson());
            GetPickModeText();
        }
    }
    if (cancel)
    {
        PrintMessage(gZovuVuzevizText_CancelHelp);
        DimAllSlots(TRUE);
        sZovuVuzevizData->pickModeOverCancel = sZovuVuzevizData->inPickMode;
    }
    else
    {
        DimAllSlots(FALSE);
        if (!sZovuVuzevizData->inPickMode)
            ClearMessage();
        sZovuVuzevizData->pickModeOverCancel = FALSE;
    }
    sLastMenuIdx = itemIndex;
}

// The list menu calls only registered functions.
PC_GAME_FUNC(FC_MoveCursorFunc);

static void FC_CreateListMenu(void)
{
    u8 entries = FC_PopulateListMenu();
    ListMenuTemplate &t = gZovuVuzeviz_ListMenuTemplate;
    memset(&t, 0, sizeof(t));
    t.items = PcAddrOf(sListMenuItems);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&FC_MoveCursorFunc));
    t.totalItems = entries;
    t.maxShowed = entries < FC_LIST_MAX_SHOWN ? entries : FC_LIST_MAX_SHOWN;
    t.windowId = 0;
    t.item_X = 12;
    t.cursor_X = 0;
    t.upText_Y = 3;
    t.cursorPal = 2;
    t.fillValue = 0;
    t.cursorShadowPal = 3;
    t.fontId = 2;
    sZovuVuzevizData->listMenuTaskId = ListMenuInit(&t, 0, 0);
    sZovuVuzevizData->listMenuCurIdx = 0;
}

static void CreateScrollArrows(void)
{
    // The count includes the cancel row, so arrows appear from five persons on. TASK_NONE marks
    // their absence for RemoveScrollArrows and the closing task.
    if (sZovuVuzevizData->numUnlockedPersons >= 6)
        sZovuVuzevizData->scrollIndicatorPairTaskId = AddScrollIndicatorArrowPairParameterized(
            SCROLL_ARROW_UP, 40, 14, 68, sZovuVuzevizData->numUnlockedPersons - FC_LIST_MAX_SHOWN, 110, 110,
            &sZovuVuzevizData->listMenuTopIdx);
    else
        sZovuVuzevizData->scrollIndicatorPairTaskId = TASK_NONE;
}

static void RemoveScrollArrows(void)
{
    if (sZovuVuzevizData->scrollIndicatorPairTaskId != TASK_NONE)
    {
        RemoveScrollIndicatorArrowPair(sZovuVuzevizData->scrollIndicatorPairTaskId);
        sZovuVuzevizData->scrollIndicatorPairTaskId = TASK_NONE;
    }
}

static void LoadSpriteGraphics(void)
{
    const SpriteSheet sheets[] = {
        {sQuestionMarkTiles, FC_SPRITE_TILES_CAPACITY, FC_TAG_QUESTION_MARK},
        {sSelectorCursorTiles, FC_SPRITE_TILES_CAPACITY, FC_TAG_SELECTOR},
        {sSpinningBallTiles, FC_SPRITE_TILES_CAPACITY, FC_TAG_SPINNING_BALL},
    };
    const SpritePalette pals[] = {
        {sQuestionMarkPal, FC_TAG_QUESTION_MARK},
        {sSelectorCursorPal, FC_TAG_SELECTOR},
        {sSpinningBallPal, FC_TAG_SPINNING_BALL},
    };
    for (const SpriteSheet &sheet : sheets)
        LoadSpriteSheet(&sheet);
    for (const SpritePalette &pal : pals)
        LoadSpritePalette(&pal);
}

// Does one loading step per call, with gMain.state as the step number. The vertical-blank callback
// stays off until the last step, when sprites, palettes and layers are ready for it. That step
// leaves gMain.state alone because it replaces this callback.
void MainCB2_LoadZovuVuzeviz(void)
{
    switch (gMain.state)
    {
    case 0:
        SetVBlankCallback(nullptr);
        // The display and layer registers; the display status keeps its
        // interrupt enables.
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        for (u8 reg = REG_OFFSET_BG0CNT; reg < REG_OFFSET_BLDY + 2; reg += 2)
            SetGpuReg(reg, 0);
        gMain.state++;
        break;
    case 1:
        ResetTasks();
        ResetSpriteData();
        ResetAllPicSprites();
        ResetPaletteFade();
        InitObjectEventPalettes(0);
        // Palettes 0 to 6 are held back from allocation by tag, which keeps 6 free for the
        // person's picture.
        gReservedSpritePaletteCount = 7;
        gMain.state++;
        break;
    case 2:
        memset(sBg1TilemapBuffer, 0, sizeof(sBg1TilemapBuffer));
        memset(sBg2TilemapBuffer, 0, sizeof(sBg2TilemapBuffer));
        memset(sBg3TilemapBuffer, 0, sizeof(sBg3TilemapBuffer));
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sUIBgTemplates, 4);
        SetBgTilemapBuffer(3, sBg3TilemapBuffer);
        SetBgTilemapBuffer(2, sBg2TilemapBuffer);
        SetBgTilemapBuffer(1, sBg1TilemapBuffer);
        gMain.state++;
        break;
    case 3:
        DecompressAndCopyTileDataToVram(1, gZovuVuzevizBgTiles, 0, 0, 0);
        CopyToBgTilemapBuffer(3, gZovuVuzevizBg3Tilemap, 0x800, 0);
        CopyToBgTilemapBuffer(2, gZovuVuzevizBg2Tilemap, 0x800, 0);
        CopyToBgTilemapBufferRect_ChangePalette(1, sZovuVuzevizTilemap, 30, 0, 32, 32, 0x11);
        LoadPalette(gZovuVuzevizBgPals, 0, 0x40);
        LoadPalette(&gZovuVuzevizBgPals[16], 0x10, 0x20);
        Menu_LoadStdPalAt(0xF0);
        gMain.state++;
        break;
    case 4:
        // The step repeats until the temporary buffers of the tile copy are released; the layers
        // are shown only after that.
        if (FreeTempTileDataBuffersIfPossible())
            break;
        for (u8 bg = 1; bg < 4; bg++)
            CopyBgTilemapBufferToVram(bg);
        for (u8 bg = 0; bg < 4; bg++)
            ShowBg(bg);
        gMain.state++;
        break;
    case 5:
        InitWindows(sUIWindowTemplates);
        DeactivateAllTextPrinters();
        LoadStdWindowGfx(2, 0x214, 0xE0);
        DrawDialogueFrame(2, FALSE);
        FillWindowPixelBuffer(0, 0);
        PutWindowTilemap(0);
        FC_CreateListMenu();
        gMain.state++;
        break;
    case 6:
        LoadSpriteGraphics();
        CreateAllFlavorTextIcons(0);
        ClearMessage();
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        gMain.state++;
        break;
    default:
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1F40);
        // 0x3F40 picks alpha blending with no first target, so only sprites marked
        // semi-transparent blend, over any layer. BLDALPHA 7 gives them 7/16 and what is behind
        // them 0: a colour level of 31 is drawn as 13.
        SetGpuReg(REG_OFFSET_BLDCNT, 0x3F40);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0x0007);
        SetGpuReg(REG_OFFSET_BLDY, 0x0008);
        SetVBlankCallback(FC_VBlankCallback);
        CreateScrollArrows();
        UpdateInfoBoxTilemap(1, FC_INFOBOX_CLOSED);
        CreateTask(Task_WaitFadeOnInit, 8);
        SetMainCallback2(MainCB2_ZovuVuzevizMain);
        break;
    }
}

void UseZovuVuzeviz(MainCallback savedCallback)
{
    SetVBlankCallback(nullptr);
    memset(&sDataStorage, 0, sizeof(sDataStorage));
    sZovuVuzevizData = &sDataStorage;
    sZovuVuzevizData->savedCallback = savedCallback;
    // 0 is a valid sprite or task id, so after the clearing these ids need their none values
    // before anything tests them.
    sZovuVuzevizData->picSpriteId = SPRITE_NONE;
    sZovuVuzevizData->ballSpriteId = SPRITE_NONE;
    sZovuVuzevizData->cursorSpriteId = SPRITE_NONE;
    sZovuVuzevizData->scrollIndicatorPairTaskId = TASK_NONE;
    memset(sZovuVuzevizData->spriteIds, SPRITE_NONE, sizeof(sZovuVuzevizData->spriteIds));
    gIconDescriptionBoxIsOpen = 0xFF;
    sLastMenuIdx = 0;
    PlaySE(SE_FC_OPEN_CLOSE);
    gMain.state = 0;
    SetMainCallback2(MainCB2_LoadZovuVuzeviz);
}

// --- Input ---

static void MoveSelectorTo(u8 slot)
{
    sZovuVuzevizData->slot = slot;
    u8 id = sZovuVuzevizData->cursorSpriteId;
    // Slot 4 is column 1, row 1: x 161, y 61.
    if (id < MAX_SPRITES)
    {
        gSprites[id].x = FC_SLOT_X(slot % 3);
        gSprites[id].y = FC_CURSOR_Y(slot / 3);
    }
}

static void FC_MoveSelectorCursor(u8 slot)
{
    PlaySE(SE_FC_SLOT_MOVE);
    MoveSelectorTo(slot);
    // All unlocked icons are dimmed and then the chosen one alone is lit again. A locked slot
    // lights none and closes the box.
    DimAllSlots(TRUE);
    ClearMessage();
    if (SlotUnlocked(slot))
    {
        SetSlotDimmed(slot, FALSE);
        PrintSelectedFlavorText(slot);
        UpdateIconDescriptionBox(slot);
    }
    else
    {
        HandleFlavorTextModeSwitch(FALSE);
    }
}

void Task_FlavorTextDisplayHandleInput(u8 taskId)
{
    u8 slot = sZovuVuzevizData->slot;
    u16 keys = gMain.newKeys;
    if (keys & A_BUTTON)
    {
        if (!IsTextPrinterActive(2) && SlotUnlocked(slot))
            PrintSelectedFlavorText(slot);
    }
    else if (keys & (DPAD_UP | DPAD_DOWN))
    {
        // Moves wrap within the grid: up and down both swap 1 and 4, left goes from 3 to 5 and
        // right from 5 to 3.
        FC_MoveSelectorCursor((u8)(slot >= 3 ? slot - 3 : slot + 3));
    }
    else if (keys & DPAD_LEFT)
    {
        FC_MoveSelectorCursor((u8)(slot % 3 == 0 ? slot + 2 : slot - 1));
    }
    else if (keys & DPAD_RIGHT)
    {
        FC_MoveSelectorCursor((u8)(slot % 3 == 2 ? slot - 2 : slot + 1));
    }
    else if (keys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        DimAllSlots(FALSE);
        ClearMessage();
        // The cursor sprite exists only in the slot view, so it is removed here, and the scroll
        // arrows that EnterSlotView took away come back below.
        if (sZovuVuzevizData->cursorSpriteId < MAX_SPRITES)
            DestroySprite(&gSprites[sZovuVuzevizData->cursorSpriteId]);
        sZovuVuzevizData->cursorSpriteId = SPRITE_NONE;
        if (sZovuVuzevizData->viewingFlavorText)
            HandleFlavorTextModeSwitch(FALSE);
        PrintUIHelp(FC_HELP_MAIN);
        CreateScrollArrows();
        gTasks[taskId].func = Task_TopMenuHandleInput;
    }
}

static void EnterSlotView(u8 taskId)
{
    PlaySE(SE_SELECT);
    sZovuVuzevizData->slot = 0;
    sZovuVuzevizData->cursorSpriteId = CreateSprite(&sSelectorCursorTemplate, FC_SLOT_X(0), FC_CURSOR_Y(0), 0);
    DimAllSlots(TRUE);
    PrintUIHelp(FC_HELP_FLAVOR);
    // A locked first slot opens no box; the cursor can still move on to an unlocked one.
    if (SlotUnlocked(0))
    {
        SetSlotDimmed(0, FALSE);
        PrintSelectedFlavorText(0);
        UpdateIconDescriptionBox(0);
    }
    RemoveScrollArrows();
    gTasks[taskId].func = Task_FlavorTextDisplayHandleInput;
}

static bool8 OpenedFromBag(void)
{
    // Compares function pointers. From the bag, SELECT opens the pick view instead of closing the
    // screen.
    return sZovuVuzevizData->savedCallback == CB2_BagMenuFromStartMenu;
}

void Task_TopMenuHandleInput(u8 taskId)
{
    RunTextPrinters();
    // Keys wait for the box animation, since its task draws on layer 1, where entering the pick
    // view clears the box; a late step would draw the frame again.
    if (InfoBoxAnimating())
        return;
    u16 keys = gMain.newKeys;
    if ((keys & SELECT_BUTTON) && !sZovuVuzevizData->inPickMode && !OpenedFromBag())
    {
        gTasks[taskId].func = Task_StartToCloseZovuVuzeviz;
        return;
    }
    if (keys & (START_BUTTON | SELECT_BUTTON))
    {
        if (keys & START_BUTTON || sZovuVuzevizData->inPickMode || OpenedFromBag())
        {
            if (sZovuVuzevizData->inPickMode)
            {
                if (TryExitPickMode(taskId))
                    PlaySE(SE_FC_PICK);
            }
            else if (!OnCancel())
            {
                PlaySE(SE_FC_PICK);
                FillWindowPixelRect(3, 0, 0, 0, 88, 32);
                UpdateInfoBoxTilemap(2, FC_INFOBOX_CLOSED);
                UpdateInfoBoxTilemap(1, FC_INFOBOX_CLEAR);
                PrintUIHelp(FC_HELP_PICK);
                StartPickPictures();
                sZovuVuzevizData->ballSpriteId = CreateSprite(&sSpinningCritterBallSpriteTemplate, 226, 66, 0);
                StartSlide(sZovuVuzevizData->ballSpriteId, 1);
                gTasks[taskId].func = Task_EnterPickMode;
            }
        }
        return;
    }
    if (keys & A_BUTTON)
    {
        ListMenu_ProcessInput(sZovuVuzevizData->listMenuTaskId);
        if (OnCancel())
        {
            gTasks[taskId].func = Task_StartToCloseZovuVuzeviz;
            return;
        }
        if (sZovuVuzevizData->inPickMode)
        {
            if (!IsTextPrinterActive(2) && HasUnlockedAllFlavorTextsForCurrentPerson())
                GetPickModeText();
        }
        else if (sZovuVuzevizData->personHasUnlockedPanels)
        {
            EnterSlotView(taskId);
        }
        return;
    }
    if (keys & B_BUTTON)
    {
        if (!TryExitPickMode(taskId))
            gTasks[taskId].func = Task_StartToCloseZovuVuzeviz;
        return;
    }
    // Keys not handled above, such as up and down, reach the list here; a move comes back through
    // FC_MoveCursorFunc.
    ListMenu_ProcessInput(sZovuVuzevizData->listMenuTaskId);
}
