// The naming screen: loading, the keyboard pages on layers 1 and 2 and their
// card-deck swap, the cursor, the entry cells, the button flash, the
// sent-to-PC message and the hand-back of the typed text.
#include "frontend/naming_screen.h"

#include <cstring>

#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "field/event_objects.h"
#include "field/heal_machine.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/critter_icons.h"
#include "party/critter_storage.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/help_system.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// --- Game data ---
PC_ASSET_DATA(u8, sKeyboardChars, KEYBOARD_COUNT *KBROW_COUNT *KBCOL_COUNT);
PC_ASSET_DATA(u8, sPageColumnCounts, KEYBOARD_COUNT);
PC_ASSET_DATA(u8, sPageColumnXPos, KEYBOARD_COUNT *KBCOL_COUNT);
PC_ASSET_DATA(u8, gText_YourName, NAMING_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BoxName, NAMING_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrsNickname, NAMING_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RivalsName, NAMING_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_GuildName, NAMING_GUILD_TITLE_SIZE);
PC_ASSET_DATA(u8, gText_MoveOkBack, NAMING_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NamingMaleSymbol, 4);
PC_ASSET_DATA(u8, gText_NamingFemaleSymbol, 4);
PC_ASSET_DATA(u8, gText_AlphabetUpperLower, 64);
PC_ASSET_DATA(u8, sNamingScreenKeyboardText, KEYBOARD_COUNT *KBROW_COUNT *NAMING_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sTransferredToPCMessages, 4 * NAMING_MESSAGE_CAPACITY);
PC_ASSET_DATA(BgTemplate, sNamingBgTemplates, 4);
PC_ASSET_DATA(WindowTemplate, sNamingWindowTemplates, WIN_COUNT + 1);
PC_ASSET_DATA(u16, gNamingScreenMenu_Pal, 96);
PC_ASSET_DATA(u16, gNamingScreenKeyboard_Pal, 16);
PC_ASSET_DATA(u16, gNamingScreenRival_Pal, 16);
PC_ASSET_DATA(u16, sNamingSpritePals, PALTAG_COUNT * 16);
PC_ASSET_DATA(u32, gNamingScreenMenu_Gfx, NAMING_LZ_WORDS);
PC_ASSET_DATA(u32, gNamingScreenBackground_Tilemap, NAMING_LZ_WORDS);
PC_ASSET_DATA(u32, gNamingScreenKeyboardUpper_Tilemap, NAMING_LZ_WORDS);
PC_ASSET_DATA(u32, gNamingScreenKeyboardLower_Tilemap, NAMING_LZ_WORDS);
PC_ASSET_DATA(u32, gNamingScreenKeyboardSymbols_Tilemap, NAMING_LZ_WORDS);
PC_ASSET_DATA(u8, sNamingSpriteGfx, GFXTAG_COUNT *NAMING_SPRITE_GFX_SIZE);
PC_ASSET_DATA(u8, sNamingCursorGfx, NAMING_CURSOR_GFX_SIZE);
PC_ASSET_DATA(u8, sPCIconOff_Gfx, NAMING_PC_ICON_GFX_SIZE);
PC_ASSET_DATA(u8, sPCIconOn_Gfx, NAMING_PC_ICON_GFX_SIZE);
PC_ASSET_DATA(u8, sRival_Gfx, NAMING_RIVAL_GFX_SIZE);
PC_ASSET_DATA(OamData, sNamingOamData, NAMING_OAM_COUNT);
PC_ASSET_DATA(Subsprite, sNamingSubsprites, NAMING_SUBSPRITE_TABLES *NAMING_SUBSPRITE_CAPACITY);
PC_ASSET_DATA(u8, sNamingSubspriteCounts, NAMING_SUBSPRITE_TABLES);
PC_ASSET_DATA(u8, sKeyboardTextColors, KEYBOARD_COUNT * 3);
PC_ASSET_DATA(u8, sFillValues, KEYBOARD_COUNT);
PC_ASSET_DATA(u8, sGenderColors, 2 * 3);

// The one live record of the screen. DoNamingScreen allocates it and MainState_Exit frees it and
// sets it back to null; CB2_NamingScreen and VBlankCB_NamingScreen take null to mean that the
// screen is gone and leave it alone.
NamingScreenData *sNamingScreen;

// Rows of sNamingOamData.
enum
{
    OAM_CURSOR,
    OAM_BUTTON,
    OAM_PAGE_LABEL,
    OAM_INPUT_ARROW,
    OAM_UNDERSCORE,
    OAM_PC_ICON,
    OAM_RIVAL,
};

#define ICON_NONE 0
#define ICON_PLAYER 1
#define ICON_PC 2
#define ICON_CRITTER 3
#define ICON_RIVAL 4

#define HELP_CONTEXT_NAMING 3
#define SE_DELETE 23
#define SE_PAGE_SWAP 6
#define FLAG_TOBIN_PC 0x834
#define VAR_PC_BOX_TO_SEND 0x4037
#define KEY_REPEAT_DELAY 16
#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define BLDCNT_EFFECT_BLEND 0x0040
#define BLDCNT_TGT2_BG1 0x0200
#define BLDCNT_TGT2_BG2 0x0400

static const NamingScreenTemplate sPlayerNamingScreenTemplate = {0, 7, ICON_PLAYER, 0, KBPAGE_LETTERS_UPPER, gText_YourName};
static const NamingScreenTemplate sPcBoxNamingScreenTemplate = {0, 8, ICON_PC, 0, KBPAGE_LETTERS_UPPER, gText_BoxName};
static const NamingScreenTemplate sCritterNamingScreenTemplate = {0, 10, ICON_CRITTER, 1, KBPAGE_LETTERS_UPPER, gText_CrtrsNickname};
static const NamingScreenTemplate sRivalNamingScreenTemplate = {0, 7, ICON_RIVAL, 0, KBPAGE_LETTERS_UPPER, gText_RivalsName};
static const NamingScreenTemplate sGuildNamingScreenTemplate = {0, 8, ICON_PC, 0, KBPAGE_LETTERS_UPPER, sText_GuildName};

// Indexed by templateNum, so the order must match sDrawTextEntryBoxFuncs. Entries 2 and 3 share
// one template; what sets a caught critter apart is tested on templateNum itself in
// MainState_PressedOKButton.
static const NamingScreenTemplate *const sNamingScreenTemplates[NAMING_SCREEN_TEMPLATE_COUNT] = {
    &sPlayerNamingScreenTemplate,
    &sPcBoxNamingScreenTemplate,
    &sCritterNamingScreenTemplate,
    &sCritterNamingScreenTemplate,
    &sRivalNamingScreenTemplate,
    &sGuildNamingScreenTemplate,
};

// Page numbers and keyboard numbers are two separate numberings, and these tables convert between
// them. The pages cycle symbols, upper, lower and back to symbols; the "next" tables are indexed
// by the current page and give what follows it. On page 1 (upper) the next keyboard, the label on
// the swap button and the next tilemap are all the lower-case ones.
static const u8 sPageToKeyboardId[KBPAGE_COUNT] = {KEYBOARD_SYMBOLS, KEYBOARD_LETTERS_UPPER, KEYBOARD_LETTERS_LOWER};
static const u8 sPageToNextKeyboardId[KBPAGE_COUNT] = {KEYBOARD_LETTERS_UPPER, KEYBOARD_LETTERS_LOWER, KEYBOARD_SYMBOLS};
static const u8 sPageToNextGfxId[KBPAGE_COUNT] = {PAGE_SWAP_UPPER, PAGE_SWAP_LOWER, PAGE_SWAP_OTHERS};
static const u8 sButtonKeyRoles[BUTTON_COUNT] = {KEY_ROLE_PAGE, KEY_ROLE_BACKSPACE, KEY_ROLE_OK};
// Both arrays are indexed by the PAGE_SWAP_ ids that sPageToNextGfxId yields, not by page number,
// so they must stay in the same order as each other and as those ids.
static const u16 sPageSwapPalTags[3] = {PALTAG_PAGE_SWAP_UPPER, PALTAG_PAGE_SWAP_OTHERS, PALTAG_PAGE_SWAP_LOWER};
static const u16 sPageSwapGfxTags[3] = {GFXTAG_PAGE_SWAP_UPPER, GFXTAG_PAGE_SWAP_OTHERS, GFXTAG_PAGE_SWAP_LOWER};
static const u32 *const sNextKeyboardPageTilemaps[KBPAGE_COUNT] = {
    gNamingScreenKeyboardUpper_Tilemap, gNamingScreenKeyboardLower_Tilemap, gNamingScreenKeyboardSymbols_Tilemap};

// For the sheets in sNamingSpriteGfx the tag is also the slot number: tag t starts at t *
// NAMING_SPRITE_GFX_SIZE. Renumbering a tag therefore means reordering the asset. The cursor comes
// from an array of its own with its own size. The null entry ends the list.
static const SpriteSheet sSpriteSheets[] = {
    {&sNamingSpriteGfx[GFXTAG_BACK_BUTTON * NAMING_SPRITE_GFX_SIZE], NAMING_SPRITE_GFX_SIZE, GFXTAG_BACK_BUTTON},
    {&sNamingSpriteGfx[GFXTAG_OK_BUTTON * NAMING_SPRITE_GFX_SIZE], NAMING_SPRITE_GFX_SIZE, GFXTAG_OK_BUTTON},
    {&sNamingSpriteGfx[GFXTAG_PAGE_SWAP_FRAME * NAMING_SPRITE_GFX_SIZE], NAMING_SPRITE_GFX_SIZE, GFXTAG_PAGE_SWAP_FRAME},
    {&sNamingSpriteGfx[GFXTAG_PAGE_SWAP_BUTTON * NAMING_SPRITE_GFX_SIZE], NAMING_SPRITE_GFX_SIZE, GFXTAG_PAGE_SWAP_BUTTON},
    {&sNamingSpriteGfx[GFXTAG_PAGE_SWAP_UPPER * NAMING_SPRITE_GFX_SIZE], NAMING_SPRITE_GFX_SIZE, GFXTAG_PAGE_SWAP_UPPER},
    {&sNamingSpriteGfx[GFXTAG_PAGE_SWAP_LOWER * NAMING_SPRITE_GFX_SIZE], NAMING_SPRITE_GFX_SIZE, GFXTAG_PAGE_SWAP_LOWER},
    {&sNamingSpriteGfx[GFXTAG_PAGE_SWAP_OTHERS * NAMING_SPRITE_GFX_SIZE], NAMING_SPRITE_GFX_SIZE, GFXTAG_PAGE_SWAP_OTHERS},
    {sNamingCursorGfx, NAMING_CURSOR_GFX_SIZE, GFXTAG_CURSOR},
    {&sNamingSpriteGfx[GFXTAG_CURSOR_SQUISHED * NAMING_SPRITE_GFX_SIZE], NAMING_SPRITE_GFX_SIZE, GFXTAG_CURSOR_SQUISHED},
    {&sNamingSpriteGfx[GFXTAG_CURSOR_FILLED * NAMING_SPRITE_GFX_SIZE], NAMING_SPRITE_GFX_SIZE, GFXTAG_CURSOR_FILLED},
    {&sNamingSpriteGfx[GFXTAG_INPUT_ARROW * NAMING_SPRITE_GFX_SIZE], NAMING_SPRITE_GFX_SIZE, GFXTAG_INPUT_ARROW},
    {&sNamingSpriteGfx[GFXTAG_UNDERSCORE * NAMING_SPRITE_GFX_SIZE], NAMING_SPRITE_GFX_SIZE, GFXTAG_UNDERSCORE},
    {nullptr, 0, 0},
};

// As with the sheets, the tag is the slot: the palette of tag t starts at colour t * 16. The null
// entry ends the list for LoadSpritePalettes.
static const SpritePalette sSpritePalettes[] = {
    {&sNamingSpritePals[PALTAG_MENU * 16], PALTAG_MENU},
    {&sNamingSpritePals[PALTAG_PAGE_SWAP_UPPER * 16], PALTAG_PAGE_SWAP_UPPER},
    {&sNamingSpritePals[PALTAG_PAGE_SWAP_LOWER * 16], PALTAG_PAGE_SWAP_LOWER},
    {&sNamingSpritePals[PALTAG_PAGE_SWAP_OTHERS * 16], PALTAG_PAGE_SWAP_OTHERS},
    {&sNamingSpritePals[PALTAG_PAGE_SWAP * 16], PALTAG_PAGE_SWAP},
    {&sNamingSpritePals[PALTAG_CURSOR * 16], PALTAG_CURSOR},
    {&sNamingSpritePals[PALTAG_BACK_BUTTON * 16], PALTAG_BACK_BUTTON},
    {&sNamingSpritePals[PALTAG_OK_BUTTON * 16], PALTAG_OK_BUTTON},
    {nullptr, 0},
};

// Cursor images: the cursor, squished, filled (16 x 16 each).
static const AnimCmd sAnim_Cursor[] = {ANIM_FRAME(0, 1), ANIM_JUMP(0)};
// Unlike the looping sequences this one ends, after two images of 8 ticks each. That end is what
// raises animEnded, which IsCursorAnimFinished polls and SpriteCB_Cursor uses to go back to
// sequence 0.
static const AnimCmd sAnim_CursorSquish[] = {ANIM_FRAME(4, 8), ANIM_FRAME(8, 8), ANIM_END};
static const AnimCmd sAnim_Loop[] = {ANIM_FRAME(0, 1), ANIM_JUMP(0)};
static const AnimCmd sAnim_PCIcon[] = {ANIM_FRAME(0, 2), ANIM_FRAME(1, 2), ANIM_JUMP(0)};
static const AnimSeq sAnims_Cursor[2] = {sAnim_Cursor, sAnim_CursorSquish};
static const AnimSeq sAnims_Loop[1] = {sAnim_Loop};
static const AnimSeq sAnims_PCIcon[1] = {sAnim_PCIcon};
// The rival's walking frames: facing down.
static const AnimCmd sAnim_Rival[] = {ANIM_FRAME(0, 5), ANIM_FRAME(1, 5), ANIM_FRAME(0, 5), ANIM_FRAME(2, 5), ANIM_JUMP(0)};
static const AnimSeq sAnims_Rival[1] = {sAnim_Rival};

static const SpriteFrameImage sImageTable_PCIcon[] = {
    {sPCIconOff_Gfx, NAMING_PC_ICON_GFX_SIZE},
    {sPCIconOn_Gfx, NAMING_PC_ICON_GFX_SIZE},
};

static void SpriteCB_Cursor(Sprite *sprite);
static void SpriteCB_InputArrow(Sprite *sprite);
static void SpriteCB_Underscore(Sprite *sprite);
static void SpriteCB_PageSwap(Sprite *sprite);

static const SpriteTemplate sSpriteTemplate_Cursor = {
    GFXTAG_CURSOR, PALTAG_CURSOR, &sNamingOamData[OAM_CURSOR], sAnims_Cursor, {}, gDummySpriteAffineAnimTable, SpriteCB_Cursor};
static const SpriteTemplate sSpriteTemplate_PageSwapFrame = {
    GFXTAG_PAGE_SWAP_FRAME, PALTAG_PAGE_SWAP, &sNamingOamData[OAM_BUTTON], sAnims_Loop, {}, gDummySpriteAffineAnimTable, SpriteCB_PageSwap};
static const SpriteTemplate sSpriteTemplate_PageSwapButton = {
    GFXTAG_PAGE_SWAP_BUTTON, PALTAG_PAGE_SWAP, &sNamingOamData[OAM_BUTTON], sAnims_Loop, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_PageSwapText = {
    GFXTAG_PAGE_SWAP_UPPER, PALTAG_PAGE_SWAP_UPPER, &sNamingOamData[OAM_PAGE_LABEL], sAnims_Loop, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_BackButton = {
    GFXTAG_BACK_BUTTON, PALTAG_BACK_BUTTON, &sNamingOamData[OAM_BUTTON], sAnims_Loop, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_OkButton = {
    GFXTAG_OK_BUTTON, PALTAG_OK_BUTTON, &sNamingOamData[OAM_BUTTON], sAnims_Loop, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_InputArrow = {
    GFXTAG_INPUT_ARROW, PALTAG_MENU, &sNamingOamData[OAM_INPUT_ARROW], sAnims_Loop, {}, gDummySpriteAffineAnimTable, SpriteCB_InputArrow};
static const SpriteTemplate sSpriteTemplate_Underscore = {
    GFXTAG_UNDERSCORE, PALTAG_MENU, &sNamingOamData[OAM_UNDERSCORE], sAnims_Loop, {}, gDummySpriteAffineAnimTable, SpriteCB_Underscore};
// This template has no sheet tag; its two frames come from sImageTable_PCIcon, so the frame
// numbers in sAnim_PCIcon pick images in that table and not tile offsets as in the cursor's
// sequences.
static const SpriteTemplate sSpriteTemplate_PCIcon = {
    SPRITE_TAG_NONE, PALTAG_MENU, &sNamingOamData[OAM_PC_ICON], sAnims_PCIcon, sImageTable_PCIcon, gDummySpriteAffineAnimTable, SpriteCallbackDummy};

// --- Entry ---
static void NamingScreen_Init(void);

// Runs the screen over destBuffer and goes on to returnCallback when it is done. destBuffer must
// stay valid until then and hold the template's characters plus the end byte. For the player
// template, species carries the player's gender, which NamingScreen_CreatePlayerIcon reads back.
// With no record the callback is set at once and destBuffer is left as it was.
void DoNamingScreen(u8 templateNum, u8 *destBuffer, u16 species, u16 gender, u32 personality, MainCallback returnCallback)
{
    // A template past the table has no screen: handled as no heap.
    sNamingScreen = templateNum < NAMING_SCREEN_TEMPLATE_COUNT && destBuffer != nullptr ? (NamingScreenData *)Alloc(sizeof(NamingScreenData)) : nullptr;
    if (sNamingScreen == nullptr)
    {
        SetMainCallback2(returnCallback);
        return;
    }
    sNamingScreen->templateNum = templateNum;
    sNamingScreen->critterSpecies = species;
    sNamingScreen->critterGender = gender;
    sNamingScreen->critterPersonality = personality;
    sNamingScreen->destBuffer = destBuffer;
    sNamingScreen->returnCallback = returnCallback;
    // Goes with SeedRngAndSetTrainerId in MainState_Exit, which runs for the same template.
    if (templateNum == NAMING_SCREEN_PLAYER)
        StartTimer1();
    SetMainCallback2(CB2_LoadNamingScreen);
}

// The debug entries name into the player's name field, which holds 7
// characters and the end byte: longer templates are cut to that.
static u8 sDebugName[NAMING_SCREEN_NAME_LENGTH + 1];

static void CB2_DebugReturn(void)
{
    // The loop stops at the end byte or after PLAYER_NAME_LENGTH characters, so the end byte
    // written after it stays inside the field. A 10-letter name leaves i at 7 and the end byte
    // goes to playerName[7].
    u32 i = 0;
    for (; i < PLAYER_NAME_LENGTH && sDebugName[i] != EOS; i++)
        gSaveBlock2Ptr->playerName[i] = sDebugName[i];
    gSaveBlock2Ptr->playerName[i] = EOS;
    SetMainCallback2(CB2_ReturnToFieldWithOpenMenu);
    CB2_ReturnToFieldWithOpenMenu();
}

static void DebugNamingScreen(u8 templateNum)
{
    // The player template takes no more than 7 characters, so it can write straight into the save
    // block. The other templates may take more and go through sDebugName and CB2_DebugReturn.
    if (templateNum == NAMING_SCREEN_PLAYER)
    {
        DoNamingScreen(templateNum, gSaveBlock2Ptr->playerName, gSaveBlock2Ptr->playerGender, 0, 0, CB2_ReturnToFieldWithOpenMenu);
        return;
    }
    // Filling with the end byte first leaves every byte past the copied player name as an end
    // byte, so the buffer is terminated wherever the copy stops.
    memset(sDebugName, EOS, sizeof(sDebugName));
    memcpy(sDebugName, gSaveBlock2Ptr->playerName, PLAYER_NAME_LENGTH + 1);
    DoNamingScreen(templateNum, sDebugName, gSaveBlock2Ptr->playerGender, 0, 0, CB2_DebugReturn);
    // Right after the call, callback2 is CB2_DebugReturn only if the screen could not start, since
    // a started screen has CB2_LoadNamingScreen there. Nothing was typed in that case, so the copy
    // back is skipped.
    if (gMain.callback2 == CB2_DebugReturn)
        SetMainCallback2(CB2_ReturnToFieldWithOpenMenu);
}

void Debug_NamingScreenPlayer(void) { DebugNamingScreen(NAMING_SCREEN_PLAYER); }
void Debug_NamingScreenBox(void) { DebugNamingScreen(NAMING_SCREEN_BOX); }
void Debug_NamingScreenCaughtCritter(void) { DebugNamingScreen(NAMING_SCREEN_CAUGHT_CRITTER); }
void Debug_NamingScreenNickname(void) { DebugNamingScreen(NAMING_SCREEN_CRITTER); }
void Debug_NamingScreenRival(void) { DebugNamingScreen(NAMING_SCREEN_RIVAL); }

// --- Small helpers ---
#define KEY_NEW(k) ((gMain.newKeys & (k)) != 0)
#define KEY_REPT(k) ((gMain.newAndRepeatedKeys & (k)) != 0)

// Number of usable cells. It is held to one less than the size of textBuffer, so the last byte of
// the buffer stays an end byte and the text is terminated even when each cell is filled.
static u8 MaxChars(void)
{
    u8 n = sNamingScreen->template_->maxChars;
    return n < sizeof(sNamingScreen->textBuffer) ? n : (u8)(sizeof(sNamingScreen->textBuffer) - 1);
}

// The count comes from asset data. Holding it to KBCOL_COUNT keeps column indexes inside a row of
// sKeyboardChars and sPageColumnXPos.
static u8 KeyboardColumnCount(u8 keyboard)
{
    u8 n = sPageColumnCounts[keyboard];
    return n > KBCOL_COUNT ? KBCOL_COUNT : n;
}

static u8 CurrentPageToKeyboardId(void) { return sPageToKeyboardId[sNamingScreen->currentPage % KBPAGE_COUNT]; }
static u8 CurrentPageToNextKeyboardId(void) { return sPageToNextKeyboardId[sNamingScreen->currentPage % KBPAGE_COUNT]; }
static u8 PageToNextGfxId(u8 page) { return sPageToNextGfxId[page % KBPAGE_COUNT]; }

// This count is also the x of the button column: keys have x from 0 to count - 1, and x equal to
// count means one of the three buttons. Because the count belongs to the page, the x of the
// buttons can change with a page swap.
u8 GetCurrentPageColumnCount(void) { return KeyboardColumnCount(CurrentPageToKeyboardId()); }

// The characters lie flat, by keyboard, then row, then column. Keyboard 1, row 2, column 3 is
// entry (1 * KBROW_COUNT + 2) * KBCOL_COUNT + 3. A position off the grid gives EOS, the mark of an
// empty cell.
static u8 GetCharAtKeyboardPos(s16 x, s16 y)
{
    if (x < 0 || x >= KBCOL_COUNT || y < 0 || y >= KBROW_COUNT)
        return EOS;
    return sKeyboardChars[(CurrentPageToKeyboardId() * KBROW_COUNT + y) * KBCOL_COUNT + x];
}

static const u8 *KeyboardRowText(u8 keyboard, u8 row)
{
    return &sNamingScreenKeyboardText[(keyboard * KBROW_COUNT + row) * NAMING_TEXT_CAPACITY];
}

// The first empty cell, or the last cell when the text is full, so that one more character
// replaces the last one instead of running past the end. With 7 cells, three typed letters give 3
// and seven give 6. SpriteCB_Underscore uses the same answer to choose which underscore bobs.
static u8 GetTextEntryPosition(void)
{
    u8 max = MaxChars();
    for (u8 i = 0; i < max; i++)
        if (sNamingScreen->textBuffer[i] == EOS)
            return i;
    return max ? (u8)(max - 1) : 0;
}

// The last filled cell, searched from the end. The loop does not test cell 0, so an empty text and
// a text of one letter both give 0; "ab" gives 1. The index is signed so that a count of zero
// cells starts at -1 and skips the loop.
static u8 GetPreviousTextCaretPosition(void)
{
    for (s8 i = (s8)(MaxChars() - 1); i > 0; i--)
        if (sNamingScreen->textBuffer[i] != EOS)
            return (u8)i;
    return 0;
}

static void BufferCharacter(u8 ch)
{
    sNamingScreen->textBuffer[GetTextEntryPosition()] = ch;
}

// --- Loading ---
static void NamingScreen_Init(void)
{
    NamingScreenData *s = sNamingScreen;
    s->state = STATE_FADE_IN;
    s->bg1vOffset = 0;
    s->bg2vOffset = 0;
    // Layer 1 starts in front, as the lower priority number is drawn on top. bgToReveal and
    // bgToHide number the layers from zero: 0 is layer 1 and 1 is layer 2, as RevealedOffset and
    // HiddenOffset read them.
    s->bg1Priority = 1;
    s->bg2Priority = 2;
    s->bgToReveal = 0;
    s->bgToHide = 1;
    s->template_ = sNamingScreenTemplates[s->templateNum];
    s->currentPage = s->template_->initialPage;
    // Centres the row of cells. Each is 8 pixels wide, so half a cell is taken off per character:
    // 7 characters start at 98, 8 at 94 and 10 at 86. The arrow, the underscores and the letters
    // are all placed from this value.
    s->inputCharBaseXPos = (u16)(126 - 4 * s->template_->maxChars);
    // An EOS byte marks a free cell, so the whole buffer has to be EOS before GetTextEntryPosition
    // can find the first one or any old text is copied in.
    memset(s->textBuffer, EOS, sizeof(s->textBuffer));
    if (s->template_->copyExistingString)
    {
        u8 max = MaxChars();
        for (u8 i = 0; i < max && s->destBuffer[i] != EOS; i++)
            s->textBuffer[i] = s->destBuffer[i];
    }
    s->keyRepeatStartDelayCopy = (u8)gKeyRepeatStartDelay;
    gKeyRepeatStartDelay = KEY_REPEAT_DELAY;
}

// Sets up layers, windows and blending. It runs after NamingScreen_Init and before the palettes,
// tiles and sprites are loaded, because it clears video memory, sprite memory and palette memory.
static void NamingScreen_InitBGs(void)
{
    DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
    DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ResetBgsAndClearDma3BusyFlags(0);
    InitBgsFromTemplates(0, sNamingBgTemplates, 4);
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, 0);
        ChangeBgY(bg, 0, 0);
    }
    InitStandardTextBoxWindows();
    InitTextBoxGfxAndPrinters();
    // The windows are added after InitBgsFromTemplates has set up the layers they sit on, and
    // their ids are kept in the record, where the drawing functions look them up by WIN_ number.
    for (u8 i = 0; i < WIN_COUNT; i++)
        sNamingScreen->windows[i] = (u8)AddWindow(&sNamingWindowTemplates[i]);
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP);
    // Layers 1 and 2 are named as second targets and no first target is set. Semi-transparent
    // sprites act as first target on their own, so this blends the cursor, the sprite given
    // objMode 1 in CreateSprites, with the keyboard below it.
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_EFFECT_BLEND | BLDCNT_TGT2_BG1 | BLDCNT_TGT2_BG2);
    // The sprite is weighted 12/16 and the layer behind it 8/16. The weights add up to more than
    // 16, so the overlap comes out brighter than a plain mix.
    SetGpuReg(REG_OFFSET_BLDALPHA, (8 << 8) | 12);
    // The tilemaps are part of the record, so the record must not be freed while these layers are
    // still being drawn into. They are cleared just below, before anything is put in them.
    SetBgTilemapBuffer(1, sNamingScreen->tilemapBuffer1);
    SetBgTilemapBuffer(2, sNamingScreen->tilemapBuffer2);
    SetBgTilemapBuffer(3, sNamingScreen->tilemapBuffer3);
    for (u8 bg = 1; bg < 4; bg++)
        FillBgTilemapBufferRect_Palette0(bg, 0, 0, 0, 32, 32);
}

static void LoadPalettes(void)
{
    // Offsets are in colours and sizes in bytes. The 96 menu colours fill background palettes 0 to
    // 5, the keyboard's go to palette 10 (0xA0 / 16) and the text window's to palette 11.
    LoadPalette(gNamingScreenMenu_Pal, 0, sizeof(gNamingScreenMenu_Pal));
    LoadPalette(gNamingScreenKeyboard_Pal, 0xA0, sizeof(gNamingScreenKeyboard_Pal));
    LoadPalette(GetTextWindowPalette(2), 0xB0, 32);
}

static void LoadGfx(void)
{
    // One set of tiles serves the three layers: it is unpacked once into the record and then
    // loaded for each of them, so their tilemaps share the same tile numbers.
    DecompressIntoBuffer(gNamingScreenMenu_Gfx, sNamingScreen->tileBuffer, sizeof(sNamingScreen->tileBuffer));
    for (u8 bg = 1; bg < 4; bg++)
        LoadBgTiles(bg, sNamingScreen->tileBuffer, sizeof(sNamingScreen->tileBuffer), 0);
    LoadSpriteSheets(sSpriteSheets);
    LoadSpritePalettes(sSpritePalettes);
}

// Replaces a layer's whole tilemap: 0x800 bytes is 32 x 32 entries of two bytes. Whatever
// PutWindowTilemap placed there before is lost, so windows must be put back after this call, and
// the result still has to be sent with CopyBgTilemapBufferToVram.
static void DecompressToBgTilemapBuffer(u8 bg, const u32 *src)
{
    void *buffer = GetBgTilemapBuffer(bg);
    if (buffer != nullptr)
        DecompressIntoBuffer(src, buffer, 0x800);
}

// --- Sprites ---
#define sCol data[0]
#define sRow data[1]
#define sPrevCol data[2]
#define sPrevRow data[3]
#define sInvisible data[4]   // low byte hidden, high byte flashing
#define sFlashColor data[5]
#define sColorIncr data[6]
#define sColorDelay data[7]

// Key rows are 16 pixels apart from y 88, so row 3 is at 136, and the x of a key comes from the
// keyboard's own column table. The button column has no entry there: x is set to 0 and
// SpriteCB_Cursor hides the sprite. The old position must be saved before the new one is written.
static void SetCursorPos(s16 x, s16 y)
{
    Sprite *cursor = &gSprites[sNamingScreen->cursorSpriteId];
    if (x < GetCurrentPageColumnCount())
        cursor->x = (s16)(sPageColumnXPos[CurrentPageToKeyboardId() * KBCOL_COUNT + x] + 38);
    else
        cursor->x = 0;
    cursor->y = (s16)(88 + 16 * y);
    cursor->sPrevCol = cursor->sCol;
    cursor->sPrevRow = cursor->sRow;
    cursor->sCol = x;
    cursor->sRow = y;
}

void GetCursorPos(s16 *x, s16 *y)
{
    Sprite *cursor = &gSprites[sNamingScreen->cursorSpriteId];
    *x = cursor->sCol;
    *y = cursor->sRow;
}

// The column count is the x of the buttons, and row 2 is OK in sButtonKeyRoles.
static void MoveCursorToOKButton(void) { SetCursorPos(GetCurrentPageColumnCount(), 2); }

// Two flags share one data slot, so this setter and SetCursorFlashing each keep the other's byte.
// The sprite's own invisible field is not the place to hide the cursor, as SpriteCB_Cursor works
// it out afresh each time it runs.
static void SetCursorInvisibility(bool8 invisible)
{
    Sprite *cursor = &gSprites[sNamingScreen->cursorSpriteId];
    cursor->sInvisible = (s16)((cursor->sInvisible & 0xFF00) | (invisible ? 1 : 0));
}

static void SetCursorFlashing(bool8 flashing)
{
    Sprite *cursor = &gSprites[sNamingScreen->cursorSpriteId];
    cursor->sInvisible = (s16)((cursor->sInvisible & 0xFF) | (flashing ? 0x100 : 0));
}

static void SquishCursor(void) { StartSpriteAnim(&gSprites[sNamingScreen->cursorSpriteId], 1); }

// The flag is short-lived, since SpriteCB_Cursor restarts the looping sequence as soon as it sees
// it. CB2_NamingScreen runs tasks before sprites, so MainState_MoveToOKButton looks first in each
// frame.
static bool8 IsCursorAnimFinished(void) { return gSprites[sNamingScreen->cursorSpriteId].animEnded; }

// Left of the button column each position is a character key. On the column the row picks the
// button, and a row outside the three counts as OK.
u8 GetKeyRoleAtCursorPos(void)
{
    s16 x, y;
    GetCursorPos(&x, &y);
    if (x < GetCurrentPageColumnCount())
        return KEY_ROLE_CHAR;
    return sButtonKeyRoles[y < 0 || y >= BUTTON_COUNT ? BUTTON_OK : y];
}

static void SpriteCB_Cursor(Sprite *sprite)
{
    if (sprite->animEnded)
        StartSpriteAnim(sprite, 0);
    // Hidden on request, and also whenever the cursor stands on a button, where the button's own
    // flash shows the place instead.
    sprite->invisible = (sprite->sInvisible & 0xFF) != 0 || sprite->sCol == GetCurrentPageColumnCount();
    if (sprite->invisible || (sprite->sInvisible & 0xFF00) == 0 || sprite->sCol != sprite->sPrevCol || sprite->sRow != sprite->sPrevRow)
    {
        sprite->sFlashColor = 0;
        sprite->sColorIncr = 2;
        sprite->sColorDelay = 1;
    }
    // The strength climbs by 2 every second frame up to 16, turns round, falls to 0 and turns
    // again, so a full pulse takes 32 frames. The sign flips only on exact hits of 0 and 16, so
    // the step must divide 16.
    sprite->sColorDelay--;
    if (sprite->sColorDelay == 0)
    {
        sprite->sFlashColor += sprite->sColorIncr;
        if (sprite->sFlashColor == 16 || sprite->sFlashColor == 0)
            sprite->sColorIncr = (s16)-sprite->sColorIncr;
        sprite->sColorDelay = 2;
    }
    if ((sprite->sInvisible & 0xFF00) != 0)
    {
        // Red gets half the strength of green and blue: at the peak of 16 it gets 8. Sprite
        // colours start at 0x100 and each palette has 16, so a cursor palette in slot 2 gives
        // index 0x121, its colour 1.
        s8 gb = (s8)sprite->sFlashColor;
        s8 r = (s8)(sprite->sFlashColor / 2);
        u16 index = (u16)(IndexOfSpritePaletteTag(PALTAG_CURSOR) * 16 + 0x101);
        MultiplyInvertedPaletteRGBComponents(index, (u8)r, (u8)gb, (u8)gb);
    }
}

static const s16 sArrowOffsets[] = {0, -4, -2, -1};

// Moves to the next offset on every 8th frame, so the arrow repeats its four positions every 32
// frames.
static void SpriteCB_InputArrow(Sprite *sprite)
{
    if (++sprite->data[0] >= 8)
    {
        sprite->data[0] = 0;
        sprite->data[1] = (s16)((sprite->data[1] + 1) % 4);
        sprite->x2 = sArrowOffsets[sprite->data[1]];
    }
}

static const s16 sUnderscoreOffsets[] = {2, 3, 2, 1};

static void SpriteCB_Underscore(Sprite *sprite)
{
    // data[0] is the cell, data[1] the bob step, data[2] its delay.
    if (sprite->data[0] != GetTextEntryPosition())
    {
        sprite->y2 = 0;
        sprite->data[1] = 0;
        sprite->data[2] = 0;
        return;
    }
    sprite->y2 = sUnderscoreOffsets[sprite->data[1]];
    // The delay has to pass 8, so each of the four offsets is held for 9 frames.
    if (++sprite->data[2] > 8)
    {
        sprite->data[2] = 0;
        sprite->data[1] = (s16)((sprite->data[1] + 1) % 4);
    }
}

// Page-swap frame: data[0] state, data[1] page, data[6] label, data[7] button.
#define PAGE_SWAP_IDLE 0
#define PAGE_SWAP_SLIDE_OFF 2
#define PAGE_SWAP_SLIDE_ON 3

// Dresses the label for the page that follows the given one. Palette, sheet start and tile number
// change together; with one of them left behind, the label would show the new shape in old colours
// or the old shape.
static void SetPageSwapButtonGfx(u8 page, Sprite *label)
{
    u8 gfxId = PageToNextGfxId(page);
    label->oam.paletteNum = (u8)(IndexOfSpritePaletteTag(sPageSwapPalTags[gfxId]) & 0xF);
    label->sheetTileStart = GetSpriteTileStartByTag(sPageSwapGfxTags[gfxId]);
    label->oam.tileNum = label->sheetTileStart;
}

static void SpriteCB_PageSwap(Sprite *sprite)
{
    Sprite *label = &gSprites[sprite->data[6]];
    switch (sprite->data[0])
    {
    // The old label drops 8 pixels in 8 frames. It is then hidden, changed and moved to -4, from
    // where it slides to rest in 4 more. That makes 12 frames, well inside the page-swap task's 32
    // scrolling steps, during which input is off, so a second swap cannot start in mid-slide.
    case PAGE_SWAP_SLIDE_OFF:
        label->y2++;
        if (label->y2 > 7)
        {
            label->invisible = TRUE;
            label->y2 = -4;
            // data[1] holds the page being left. One more is the page being entered, and the label
            // names the page after that: leaving page 1 (upper) enters page 2 (lower), so the
            // label becomes the symbols one.
            SetPageSwapButtonGfx((u8)((sprite->data[1] + 1) % KBPAGE_COUNT), label);
            sprite->data[0] = PAGE_SWAP_SLIDE_ON;
        }
        break;
    case PAGE_SWAP_SLIDE_ON:
        label->invisible = FALSE;
        label->y2++;
        if (label->y2 >= 0)
        {
            label->y2 = 0;
            sprite->data[0] = PAGE_SWAP_IDLE;
        }
        break;
    default:
        break;
    }
}

static void NamingScreen_CreatePlayerIcon(void)
{
    // For the player template critterSpecies holds the gender that the caller passed in the
    // species argument.
    u8 graphicsId = GetRivalAvatarGraphicsIdByStateIdAndGender(0, (u8)sNamingScreen->critterSpecies);
    u8 spriteId = CreateObjectGraphicsSprite(graphicsId, SpriteCallbackDummy, 56, 37, 0);
    if (spriteId < MAX_SPRITES)
    {
        gSprites[spriteId].oam.priority = 3;
        StartSpriteAnim(&gSprites[spriteId], 4);
    }
}

// Gives a sprite its subsprite table from the game data; a table of no
// pieces leaves the sprite drawn whole.
static SubspriteTable sNamingSubspriteTables[NAMING_SUBSPRITE_TABLES];

// Each table owns NAMING_SUBSPRITE_CAPACITY places in the asset, so table 2 starts at 2 *
// NAMING_SUBSPRITE_CAPACITY however many pieces the ones before it use. A count over that is cut,
// which keeps a table from running into the next. The id is checked here, so callers can pass on
// what CreateSprite returned.
static void SetNamingSubsprites(u8 spriteId, u8 table)
{
    u8 count = sNamingSubspriteCounts[table];
    if (spriteId >= MAX_SPRITES || count == 0)
        return;
    if (count > NAMING_SUBSPRITE_CAPACITY)
        count = NAMING_SUBSPRITE_CAPACITY;
    sNamingSubspriteTables[table] = {count, &sNamingSubsprites[table * NAMING_SUBSPRITE_CAPACITY]};
    SetSubspriteTables(&gSprites[spriteId], SubspriteTableList(&sNamingSubspriteTables[table], 1));
}

static void NamingScreen_CreatePCIcon(void)
{
    u8 spriteId = CreateSprite(&sSpriteTemplate_PCIcon, 56, 41, 0);
    if (spriteId < MAX_SPRITES)
        gSprites[spriteId].oam.priority = 3;
    SetNamingSubsprites(spriteId, NAMING_SUBSPRITES_PC_ICON);
}

static void NamingScreen_CreateCritterIcon(void)
{
    LoadCritterIconPalettes();
    u8 spriteId = CreateCritterIcon(sNamingScreen->critterSpecies, SpriteCallbackDummy, 56, 40, 0, sNamingScreen->critterPersonality, 1);
    if (spriteId < MAX_SPRITES)
        gSprites[spriteId].oam.priority = 3;
}

// Filled at run time because its OAM data comes from object graphics 0 when that can be found,
// with the screen's own entry as the fallback; the other templates here can be constant.
static SpriteTemplate sRivalIconTemplate;

static void NamingScreen_CreateRivalIcon(void)
{
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(0);
    const OamData *oam = info != nullptr ? (const OamData *)PcPtrAtChecked(info->oam, sizeof(OamData)) : nullptr;
    sRivalIconTemplate = {GFXTAG_RIVAL, PALTAG_RIVAL, oam != nullptr ? oam : &sNamingOamData[OAM_RIVAL], sAnims_Rival, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    const SpriteSheet sheet = {sRival_Gfx, NAMING_RIVAL_GFX_SIZE, GFXTAG_RIVAL};
    const SpritePalette palette = {gNamingScreenRival_Pal, PALTAG_RIVAL};
    // The sheet and palette are loaded before the sprite is made because CreateSprite looks both
    // up by the tags in the template.
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&palette);
    u8 spriteId = CreateSprite(&sRivalIconTemplate, 56, 37, 0);
    if (spriteId < MAX_SPRITES)
        gSprites[spriteId].oam.priority = 3;
}

typedef void (*NamingIconFunc)(void);
static void NamingScreen_NoIcon(void) {}
static const NamingIconFunc sIconFunctions[] = {
    NamingScreen_NoIcon,
    NamingScreen_CreatePlayerIcon,
    NamingScreen_CreatePCIcon,
    NamingScreen_CreateCritterIcon,
    NamingScreen_CreateRivalIcon,
};

static void CreateInputTargetIcon(void)
{
    u8 icon = sNamingScreen->template_->iconFunction;
    // The ICON_ number is the index, so sIconFunctions must keep the order of those defines. A
    // number past the table makes no icon.
    sIconFunctions[icon < sizeof(sIconFunctions) / sizeof(sIconFunctions[0]) ? icon : ICON_NONE]();
}

// Makes the cursor, buttons, arrow, underscores and target icon, then hides them all until
// MainState_FadeIn. It needs the page and the text position from NamingScreen_Init and the sheets
// and palettes from LoadGfx.
static void CreateSprites(void)
{
    NamingScreenData *s = sNamingScreen;
    s->cursorSpriteId = CreateSprite(&sSpriteTemplate_Cursor, 38, 88, 1);
    Sprite *cursor = &gSprites[s->cursorSpriteId];
    cursor->oam.priority = 1;
    cursor->oam.objMode = 1;   // semi-transparent
    cursor->sColorIncr = 2;
    // Comes after cursorSpriteId is stored, since SetCursorPos finds the sprite through the
    // record.
    SetCursorPos(0, 0);

    s->swapBtnFrameSpriteId = CreateSprite(&sSpriteTemplate_PageSwapFrame, 204, 88, 0);
    u8 label = CreateSprite(&sSpriteTemplate_PageSwapText, 204, 84, 1);
    u8 button = CreateSprite(&sSpriteTemplate_PageSwapButton, 204, 83, 2);
    gSprites[button].oam.priority = 1;
    // The frame's callback, SpriteCB_PageSwap, moves the label through data[6], so the label's id
    // must be in place before the first AnimateSprites.
    gSprites[s->swapBtnFrameSpriteId].data[6] = label;
    gSprites[s->swapBtnFrameSpriteId].data[7] = button;
    SetPageSwapButtonGfx(s->currentPage, &gSprites[label]);
    SetNamingSubsprites(s->swapBtnFrameSpriteId, NAMING_SUBSPRITES_PAGE_FRAME);
    SetNamingSubsprites(label, NAMING_SUBSPRITES_PAGE_LABEL);
    SetNamingSubsprites(button, NAMING_SUBSPRITES_PAGE_BUTTON);

    SetNamingSubsprites(CreateSprite(&sSpriteTemplate_BackButton, 204, 116, 0), NAMING_SUBSPRITES_BACK_BUTTON);
    SetNamingSubsprites(CreateSprite(&sSpriteTemplate_OkButton, 204, 140, 0), NAMING_SUBSPRITES_OK_BUTTON);

    u8 arrow = CreateSprite(&sSpriteTemplate_InputArrow, (s16)(s->inputCharBaseXPos - 5), 56, 0);
    gSprites[arrow].oam.priority = 3;
    // One underscore per character, 8 pixels apart: for 7 characters the base is 98 and they stand
    // at 101, 109 and so on up to 149. data[0] gives each its cell number, which
    // SpriteCB_Underscore compares with the entry position.
    for (u8 i = 0; i < s->template_->maxChars; i++)
    {
        u8 id = CreateSprite(&sSpriteTemplate_Underscore, (s16)(s->inputCharBaseXPos + 3 + 8 * i), 60, 0);
        if (id < MAX_SPRITES)
        {
            gSprites[id].oam.priority = 3;
            gSprites[id].data[0] = i;
        }
    }
    CreateInputTargetIcon();
    for (u8 i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse)
            gSprites[i].invisible = TRUE;
}

// Undoes the hiding at the end of CreateSprites. The cursor's own flag is cleared too, because its
// callback sets the sprite's visibility from that flag.
static void SetSpritesVisible(void)
{
    for (u8 i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse)
            gSprites[i].invisible = FALSE;
    SetCursorInvisibility(FALSE);
}

// --- Input task ---
#define tState data[0]
#define tKeyboardEvent data[1]
#define tButtonRow data[2]

// The event that Task_HandleInput left in its data. That task has priority 1 and the main task 2,
// so the event read here was set earlier in the same frame. Without the task there is no event.
u8 GetInputEvent(void)
{
    u8 taskId = FindTaskIdByFunc(Task_HandleInput);
    return taskId < NUM_TASKS ? (u8)gTasks[taskId].tKeyboardEvent : INPUT_NONE;
}

static void SetInputState(u8 state)
{
    u8 taskId = FindTaskIdByFunc(Task_HandleInput);
    if (taskId < NUM_TASKS)
        gTasks[taskId].tState = state;
}

// Both tables are indexed by the input code: none, up, down, left, right. The INPUT_DPAD_ values
// must keep that order.
static const s16 sDpadDeltaX[] = {0, 0, 0, -1, 1};
static const s16 sDpadDeltaY[] = {0, -1, 1, 0, 0};
static const s16 sKeyRowToButtonRow[KBROW_COUNT] = {0, 1, 1, 2};

static void HandleDpadMovement(Task *task)
{
    u8 input = INPUT_NONE;
    // One direction counts per frame. If several are held, right wins, then left, down and up.
    if (KEY_REPT(DPAD_RIGHT))
        input = INPUT_DPAD_RIGHT;
    else if (KEY_REPT(DPAD_LEFT))
        input = INPUT_DPAD_LEFT;
    else if (KEY_REPT(DPAD_DOWN))
        input = INPUT_DPAD_DOWN;
    else if (KEY_REPT(DPAD_UP))
        input = INPUT_DPAD_UP;
    if (input == INPUT_NONE)
        return;

    s16 cursorX, cursorY;
    GetCursorPos(&cursorX, &cursorY);
    s16 dx = sDpadDeltaX[input], dy = sDpadDeltaY[input];
    s16 columns = GetCurrentPageColumnCount();
    s16 prevX = cursorX;
    cursorX += dx;
    cursorY += dy;
    // The button column is one stop in the sideways loop. With 8 key columns, left from column 0
    // gives -1 and then 8, the buttons; right from the buttons gives 9 and then 0.
    if (cursorX < 0)
        cursorX = columns;
    if (cursorX > columns)
        cursorX = 0;

    // Four key rows face three buttons, with rows 1 and 2 both leading to the middle one. The row
    // left behind is stored so the way back can tell them apart: from key row 2 the cursor goes to
    // button 1 and returns to row 2. The top button leads back to row 0 and the bottom one to row
    // 3.
    if (dx != 0)
    {
        if (cursorX == columns)
        {
            // Onto the buttons: remember the key row.
            task->tButtonRow = cursorY;
            cursorY = sKeyRowToButtonRow[cursorY < 0 || cursorY >= KBROW_COUNT ? 0 : cursorY];
        }
        else if (prevX == columns)
        {
            if (cursorY == 1)
                cursorY = task->tButtonRow;
            else if (cursorY == 2)
                cursorY = 3;
            else
                cursorY = 0;
        }
    }

    if (cursorX == columns)
    {
        if (cursorY < 0)
            cursorY = BUTTON_COUNT - 1;
        if (cursorY >= BUTTON_COUNT)
            cursorY = 0;
        // Reaching the top or bottom button replaces the remembered row. Going on to the middle
        // button and from there to the keys then enters key row 1 when coming from above and row 2
        // when coming from below.
        if (cursorY == 0)
            task->tButtonRow = BUTTON_BACK;
        else if (cursorY == BUTTON_COUNT - 1)
            task->tButtonRow = BUTTON_OK;
    }
    else
    {
        if (cursorY < 0)
            cursorY = KBROW_COUNT - 1;
        if (cursorY >= KBROW_COUNT)
            cursorY = 0;
    }
    SetCursorPos(cursorX, cursorY);
}

static void Input_Disabled(Task *task) { task->tKeyboardEvent = INPUT_NONE; }

// The event is cleared first, so a press is reported for one frame only. A, B, SELECT and START
// come in that order and a new press of one of them holds back the D-pad for that frame. D-pad
// movement is carried out here and reports no event.
static void Input_Enabled(Task *task)
{
    task->tKeyboardEvent = INPUT_NONE;
    if (KEY_NEW(A_BUTTON))
        task->tKeyboardEvent = INPUT_A_BUTTON;
    else if (KEY_NEW(B_BUTTON))
        task->tKeyboardEvent = INPUT_B_BUTTON;
    else if (KEY_NEW(SELECT_BUTTON))
        task->tKeyboardEvent = INPUT_SELECT;
    else if (KEY_NEW(START_BUTTON))
        task->tKeyboardEvent = INPUT_START;
    else
        HandleDpadMovement(task);
}

typedef void (*InputFunc)(Task *task);
static const InputFunc sInputFuncs[] = {Input_Disabled, Input_Enabled};

void Task_HandleInput(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Any state other than enabled counts as disabled, which clears the event every frame and so
    // keeps an old press from being read later.
    sInputFuncs[task->tState == INPUT_STATE_ENABLED ? 1 : 0](task);
}

#undef tState
#undef tKeyboardEvent
#undef tButtonRow

// --- Button flash ---
#define tButton data[0]
#define tKeepFlashing data[1]
#define tAllowFlash data[2]
#define tColor data[3]
#define tColorIncr data[4]
#define tColorDelay data[5]
#define tColorDelta data[6]

static const u16 sButtonPalTags[BUTTON_COUNT] = {PALTAG_PAGE_SWAP, PALTAG_BACK_BUTTON, PALTAG_OK_BUTTON};

// Index of the one colour that a flash changes: sprite colours start at 0x100, then 16 per palette
// slot. A button uses colour 14 of its palette, so slot 4 gives 0x14E. Callers test the result
// against 0x200, the size of the palette buffer, before using it.
static u16 GetButtonPalOffset(u8 button)
{
    if (button >= BUTTON_COUNT)
        return (u16)(IndexOfSpritePaletteTag(PALTAG_OK_BUTTON) * 16 + 0x101);
    return (u16)(IndexOfSpritePaletteTag(sButtonPalTags[button]) * 16 + 0x10E);
}

// The flash changes only the faded buffer, so the untouched copy in the unfaded one brings the
// true colour back.
static void RestoreButtonColor(u8 button)
{
    u16 index = GetButtonPalOffset(button);
    if (index < 0x200)
        gPlttBufferFaded[index] = gPlttBufferUnfaded[index];
}

static void TryStartButtonFlash(u8 button, bool8 keepFlashing, bool8 interruptCurFlash)
{
    u8 taskId = FindTaskIdByFunc(Task_UpdateButtonFlash);
    if (taskId >= NUM_TASKS)
        return;
    Task *task = &gTasks[taskId];
    // The key handlers ask again on every frame the cursor rests on a button. The same button
    // without an interrupt only updates the flags, so the pulse goes on instead of starting over
    // each frame.
    if (button == task->tButton && !interruptCurFlash)
    {
        task->tKeepFlashing = keepFlashing;
        task->tAllowFlash = TRUE;
        return;
    }
    // Asking for no button does not cut off a one-time flash. When B is pressed over a character
    // key, the back button flashes once; the next frame KeyboardKeyHandler_Character asks for
    // none, and that request is dropped here so the flash can finish.
    if (button == BUTTON_COUNT && !task->tKeepFlashing && !interruptCurFlash)
        return;
    // The button that was flashing gets its colour back before the task moves to another, or it
    // would stay tinted at the strength it had reached.
    if (task->tButton != BUTTON_COUNT)
        RestoreButtonColor((u8)task->tButton);
    task->tButton = button;
    task->tKeepFlashing = keepFlashing;
    task->tAllowFlash = TRUE;
    task->tColor = 4;
    task->tColorIncr = 2;
    task->tColorDelay = 0;
    task->tColorDelta = 4;
}

void Task_UpdateButtonFlash(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tButton == BUTTON_COUNT || !task->tAllowFlash)
        return;
    u16 index = GetButtonPalOffset((u8)task->tButton);
    if (index < 0x200)
        MultiplyInvertedPaletteRGBComponents(index, (u8)task->tColor, (u8)task->tColor, (u8)task->tColor);
    if (task->tColorDelay != 0)
    {
        task->tColorDelay--;
        if (task->tColorDelay != 0)
            return;
    }
    // Strength changes on every second frame. It goes 4, 6 and so on to 14, then 16, where
    // tColorDelta alone keeps counting from 15 to 22 and so holds the peak. It then falls by 4
    // through 12, 8 and 4 to 0.
    task->tColorDelay = 2;
    if (task->tColorIncr >= 0)
    {
        if (task->tColor < 14)
        {
            task->tColor += task->tColorIncr;
            task->tColorDelta += task->tColorIncr;
        }
        else
        {
            task->tColor = 16;
            task->tColorDelta++;
        }
    }
    else
    {
        task->tColor += task->tColorIncr;
        task->tColorDelta += task->tColorIncr;
    }
    if (task->tColor == 16 && task->tColorDelta == 22)
        task->tColorIncr = -4;
    else if (task->tColor == 0)
    {
        // At the bottom a one-time flash switches itself off, while one with tKeepFlashing starts
        // to climb again, this time from 0 and not 4.
        task->tAllowFlash = task->tKeepFlashing;
        task->tColorIncr = 2;
        task->tColorDelta = 0;
    }
}

#undef tButton
#undef tKeepFlashing
#undef tAllowFlash
#undef tColor
#undef tColorIncr
#undef tColorDelay
#undef tColorDelta

// --- Windows ---
static void PrintKeyboardKeys(u8 window, u8 keyboard)
{
    // The fill wipes the page that was in this window, as the same two windows are used again and
    // again for all three keyboards. Rows are 16 pixels apart, at y 1, 17 and onward.
    FillWindowPixelBuffer(window, sFillValues[keyboard]);
    for (u8 row = 0; row < KBROW_COUNT; row++)
        AddTextPrinterParameterized3(window, FONT_NORMAL_COPY_1, 0, (u8)(1 + 16 * row), &sKeyboardTextColors[keyboard * 3], 0, KeyboardRowText(keyboard, row));
    // Changes the layer's tilemap buffer only; the callers send it with CopyBgTilemapBufferToVram
    // once everything is drawn.
    PutWindowTilemap(window);
}

// Tells whether the character is in gText_AlphabetUpperLower; DrawTextEntry moves such characters
// 2 pixels right. An EOS byte ends the search, so an empty cell gives FALSE.
static bool8 IsWideLetter(u8 ch)
{
    for (u32 i = 0; i < sizeof(gText_AlphabetUpperLower) && gText_AlphabetUpperLower[i] != EOS; i++)
        if (gText_AlphabetUpperLower[i] == ch)
            return TRUE;
    return FALSE;
}

static void DrawNoGenderIcon(void) {}

static void DrawGenderIcon(void)
{
    // 0xFF draws no symbol, 0xFE draws the female one and every other value the male one.
    // sGenderColors holds three bytes for each, the male set first.
    if (sNamingScreen->critterGender == 0xFF)
        return;
    bool8 female = sNamingScreen->critterGender == 0xFE;
    AddTextPrinterParameterized3(sNamingScreen->windows[WIN_TEXT_ENTRY], FONT_NORMAL, 104, 1, &sGenderColors[female ? 3 : 0], 0,
                                 female ? gText_NamingFemaleSymbol : gText_NamingMaleSymbol);
}

typedef void (*DrawFunc)(void);
static const DrawFunc sDrawGenderIconFuncs[] = {DrawNoGenderIcon, DrawGenderIcon};

// Redraws the whole row of cells. Each character is printed as a string of its own, which keeps
// the 8-pixel spacing however wide the glyphs are: for 7 characters the x runs from 34 to 82. The
// gender symbol shares the window and is wiped by the fill, so it is drawn again each time.
static void DrawTextEntry(void)
{
    NamingScreenData *s = sNamingScreen;
    u8 window = s->windows[WIN_TEXT_ENTRY];
    FillWindowPixelBuffer(window, 0x11);
    u8 max = MaxChars();
    for (u8 i = 0; i < max; i++)
    {
        u8 text[2] = {s->textBuffer[i], EOS};
        u8 x = (u8)(s->inputCharBaseXPos - 64 + 8 * i);
        if (IsWideLetter(text[0]))
            x += 2;
        AddTextPrinterParameterized(window, FONT_NORMAL, text, x, 1, 0, nullptr);
    }
    sDrawGenderIconFuncs[s->template_->addGenderIcon ? 1 : 0]();
    CopyWindowToVram(window, 2);
    PutWindowTilemap(window);
}

static void DrawNormalTextEntryBox(void)
{
    u8 window = sNamingScreen->windows[WIN_TEXT_ENTRY_BOX];
    FillWindowPixelBuffer(window, 0x11);
    AddTextPrinterParameterized(window, FONT_NORMAL_COPY_1, sNamingScreen->template_->title, 1, 1, 0, nullptr);
    PutWindowTilemap(window);
}

// The title is the species name followed by the template's text. A species past the name table
// gives an empty name and the text alone. The end byte forced at CRITTER_NAME_LENGTH bounds the
// name before the text is added to it.
static void DrawCritterTextEntryBox(void)
{
    u8 buffer[32];
    u16 species = sNamingScreen->critterSpecies;
    buffer[0] = EOS;
    if (species < NUM_SPECIES_NAMES)
        StringCopyN(buffer, gSpeciesNames[species], CRITTER_NAME_LENGTH + 1);
    buffer[CRITTER_NAME_LENGTH] = EOS;
    StringAppendN(buffer, sNamingScreen->template_->title, 15);
    buffer[sizeof(buffer) - 1] = EOS;
    u8 window = sNamingScreen->windows[WIN_TEXT_ENTRY_BOX];
    FillWindowPixelBuffer(window, 0x11);
    AddTextPrinterParameterized(window, FONT_NORMAL_COPY_1, buffer, 1, 1, 0, nullptr);
    PutWindowTilemap(window);
}

static const DrawFunc sDrawTextEntryBoxFuncs[NAMING_SCREEN_TEMPLATE_COUNT] = {
    DrawNormalTextEntryBox,
    DrawNormalTextEntryBox,
    DrawCritterTextEntryBox,
    DrawCritterTextEntryBox,
    DrawNormalTextEntryBox,
    DrawNormalTextEntryBox,
};

static const u8 sControlsColors[3] = {15, 1, 2};

static void PrintControls(void)
{
    u8 window = sNamingScreen->windows[WIN_BANNER];
    FillWindowPixelBuffer(window, 0xFF);
    // Aligns the text to the right so that it ends at x 236; a text 100 pixels wide starts at 136.
    u8 x = (u8)(236 - GetStringWidth(FONT_SMALL, gText_MoveOkBack, 0));
    AddTextPrinterParameterized3(window, FONT_SMALL, x, 0, sControlsColors, 0, gText_MoveOkBack);
    PutWindowTilemap(window);
    CopyWindowToVram(window, 3);
}

// Prepares the page after the current one on the layer at the back, the one with the higher
// priority number. It must run after currentPage has moved on and the priorities have traded
// places. After the first swap the lower-case page is current on layer 2, so layer 1 gets the
// symbols.
static void DrawKeyboardPageOnDeck(void)
{
    NamingScreenData *s = sNamingScreen;
    u8 bg, window;
    if (s->bg1Priority > s->bg2Priority)
    {
        bg = 1;
        window = s->windows[WIN_KB_PAGE_1];
    }
    else
    {
        bg = 2;
        window = s->windows[WIN_KB_PAGE_2];
    }
    // The tilemap goes first because it overwrites the whole layer, including the part where
    // PrintKeyboardKeys puts its window.
    DecompressToBgTilemapBuffer(bg, sNextKeyboardPageTilemaps[s->currentPage % KBPAGE_COUNT]);
    PrintKeyboardKeys(window, CurrentPageToNextKeyboardId());
    CopyBgTilemapBufferToVram(bg);
}

// --- Entry editing ---
static bool8 AddTextCharacter(void)
{
    s16 x, y;
    GetCursorPos(&x, &y);
    BufferCharacter(GetCharAtKeyboardPos(x, y));
    DrawTextEntry();
    CopyBgTilemapBufferToVram(3);
    PlaySE(SE_SELECT);
    // TRUE once the last cell is filled: with 7 cells the seventh character makes the last filled
    // index 6. The caller then sends the cursor to OK.
    return GetPreviousTextCaretPosition() == MaxChars() - 1;
}

// The cell holds 0 while the row is redrawn and becomes EOS afterwards, which frees it for the
// next character. On an empty text this acts on cell 0 and leaves it EOS. The button flashes once
// from a character key or the back button itself; over the other two buttons their own flash is
// left running.
static void DeleteTextCharacter(void)
{
    u8 index = GetPreviousTextCaretPosition();
    sNamingScreen->textBuffer[index] = 0;
    DrawTextEntry();
    CopyBgTilemapBufferToVram(3);
    sNamingScreen->textBuffer[index] = EOS;
    u8 role = GetKeyRoleAtCursorPos();
    if (role == KEY_ROLE_CHAR || role == KEY_ROLE_BACKSPACE)
        TryStartButtonFlash(BUTTON_BACK, FALSE, TRUE);
    PlaySE(SE_DELETE);
}

// Copies only if some cell holds more than 0 or EOS. A text that is empty or made of 0 bytes
// leaves destBuffer as it was, so the old name stays. Otherwise max + 1 bytes are asked for, to
// take the end byte along.
static void SaveInputText(void)
{
    NamingScreenData *s = sNamingScreen;
    u8 max = MaxChars();
    for (u8 i = 0; i < max; i++)
        if (s->textBuffer[i] != 0 && s->textBuffer[i] != EOS)
        {
            StringCopyN(s->destBuffer, s->textBuffer, (u8)(max + 1));
            return;
        }
}

// --- Key handlers ---
static bool8 KeyboardKeyHandler_Character(u8 event)
{
    TryStartButtonFlash(BUTTON_COUNT, FALSE, FALSE);
    if (event == INPUT_A_BUTTON)
    {
        bool8 full = AddTextCharacter();
        SquishCursor();
        if (full)
        {
            // With the text full, input stops until the squish has played;
            // MainState_MoveToOKButton then moves the cursor to OK and turns input on again.
            SetInputState(INPUT_STATE_DISABLED);
            sNamingScreen->state = STATE_MOVE_TO_OK_BUTTON;
        }
    }
    return FALSE;
}

static bool8 KeyboardKeyHandler_Page(u8 event)
{
    TryStartButtonFlash(BUTTON_PAGE, TRUE, FALSE);
    if (event == INPUT_A_BUTTON)
    {
        sNamingScreen->state = STATE_START_PAGE_SWAP;
        return TRUE;
    }
    return FALSE;
}

static bool8 KeyboardKeyHandler_Backspace(u8 event)
{
    TryStartButtonFlash(BUTTON_BACK, TRUE, FALSE);
    if (event == INPUT_A_BUTTON)
        DeleteTextCharacter();
    return FALSE;
}

static bool8 KeyboardKeyHandler_OK(u8 event)
{
    TryStartButtonFlash(BUTTON_OK, TRUE, FALSE);
    if (event == INPUT_A_BUTTON)
    {
        PlaySE(SE_SELECT);
        sNamingScreen->state = STATE_PRESSED_OK;
        return TRUE;
    }
    return FALSE;
}

typedef bool8 (*KeyHandler)(u8 event);
// Indexed by KEY_ROLE_ value, so the order must match: character, page, backspace, OK.
static const KeyHandler sKeyboardKeyHandlers[] = {
    KeyboardKeyHandler_Character, KeyboardKeyHandler_Page, KeyboardKeyHandler_Backspace, KeyboardKeyHandler_OK};

// B, SELECT and START work wherever the cursor is. Everything else, including a frame with no
// event, goes to the handler for the cursor's place, because the handlers also start and stop the
// button flashes as the cursor moves. Task_NamingScreen ignores the result.
static bool8 HandleKeyboardEvent(void)
{
    u8 event = GetInputEvent();
    u8 role = GetKeyRoleAtCursorPos();
    if (event == INPUT_B_BUTTON)
    {
        DeleteTextCharacter();
        return FALSE;
    }
    if (event == INPUT_SELECT)
    {
        sNamingScreen->state = STATE_START_PAGE_SWAP;
        return TRUE;
    }
    if (event == INPUT_START)
    {
        MoveCursorToOKButton();
        return FALSE;
    }
    return sKeyboardKeyHandlers[role](event);
}

// --- Page swap ---
#define tState data[0]
#define tFrameCount data[1]

static bool8 PageSwapAnimState_Init(Task *task);
static bool8 PageSwapAnimState_1(Task *task);
static bool8 PageSwapAnimState_Done(Task *task);
typedef bool8 (*PageSwapStateFunc)(Task *task);
static const PageSwapStateFunc sPageSwapAnimStateFuncs[] = {PageSwapAnimState_Init, PageSwapAnimState_1, PageSwapAnimState_Done};

// Gives the scroll offset to change for a layer numbered from zero: 0 is layer 1, anything else
// layer 2. HiddenOffset does the same for the other layer.
static u16 *RevealedOffset(void)
{
    return sNamingScreen->bgToReveal == 0 ? &sNamingScreen->bg1vOffset : &sNamingScreen->bg2vOffset;
}

static u16 *HiddenOffset(void)
{
    return sNamingScreen->bgToHide == 0 ? &sNamingScreen->bg1vOffset : &sNamingScreen->bg2vOffset;
}

static bool8 PageSwapAnimState_Init(Task *task)
{
    sNamingScreen->bg1vOffset = 0;
    sNamingScreen->bg2vOffset = 0;
    task->tState++;
    return FALSE;
}

static bool8 PageSwapAnimState_1(Task *task)
{
    // One turn of Sin is 256 steps, so the two layers, half a turn apart, move in opposite
    // directions: at 64 they are at 40 and -40, and at 128 both are back at 0. A negative offset
    // wraps, and the scroll register makes 472 of -40, which is 40 pixels the other way on a
    // 512-pixel layer.
    task->tFrameCount += 4;
    *RevealedOffset() = (u16)Sin(task->tFrameCount, 40);
    *HiddenOffset() = (u16)Sin((s16)((task->tFrameCount + 128) & 0xFF), 40);
    if (task->tFrameCount >= 64)
    {
        u16 priority = sNamingScreen->bg1Priority;
        // The layers trade places at the widest point of the movement, 16 frames in. The test is
        // for exactly 64, so the step of 4 must go on landing on it.
        if (task->tFrameCount == 64)
        {
            sNamingScreen->bg1Priority = sNamingScreen->bg2Priority;
            sNamingScreen->bg2Priority = priority;
        }
    }
    if (task->tFrameCount >= 128)
    {
        // The roles are exchanged after 32 steps, so the next swap moves the two layers the other
        // way round.
        u8 reveal = sNamingScreen->bgToReveal;
        sNamingScreen->bgToReveal = sNamingScreen->bgToHide;
        sNamingScreen->bgToHide = reveal;
        task->tState++;
    }
    return FALSE;
}

static bool8 PageSwapAnimState_Done(Task *task)
{
    DestroyTask((u8)(task - gTasks));
    return FALSE;
}

void Task_HandlePageSwapAnim(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // A state that returns TRUE would be followed by the next one in the same frame. All three
    // return FALSE, so one runs per call. The task is checked before each pass because the last
    // state destroys it.
    while (task->isActive && task->func == Task_HandlePageSwapAnim && task->tState < 3 && sPageSwapAnimStateFuncs[task->tState](task))
        ;
}

static bool8 IsPageSwapAnimNotInProgress(void) { return !FuncIsActiveTask(Task_HandlePageSwapAnim); }

#undef tState
#undef tFrameCount

static void StartPageSwapAnim(void)
{
    Sprite *frame = &gSprites[sNamingScreen->swapBtnFrameSpriteId];
    frame->data[0] = PAGE_SWAP_SLIDE_OFF;
    frame->data[1] = sNamingScreen->currentPage;
    u8 taskId = CreateTask(Task_HandlePageSwapAnim, 0);
    // The direct call runs the first state at once, so the scrolling begins with the task's next
    // turn.
    Task_HandlePageSwapAnim(taskId);
}

// --- Sent to PC ---
static void DisplaySentToPCMessage(void)
{
    // Four messages: 0 in general, 2 when the chosen box is full and the critter goes to another,
    // and one more when FLAG_TOBIN_PC is set. A full box with the flag set gives message 3.
    u8 index = 0;
    u8 *box = GetBoxNamePtr((u8)VarGet(VAR_PC_BOX_TO_SEND));
    StringCopy(gStringVar1, box != nullptr ? box : (const u8 *)"\xFF");
    // Reads the name from destBuffer and not from the typed text, so SaveInputText must have run;
    // if it kept the old name, the message shows that one.
    StringCopy(gStringVar2, sNamingScreen->destBuffer);
    if (IsDestinationBoxFull())
    {
        u8 *sent = GetBoxNamePtr((u8)GetPCBoxToSendCritter());
        StringCopy(gStringVar3, sent != nullptr ? sent : (const u8 *)"\xFF");
        index = 2;
    }
    if (FlagGet(FLAG_TOBIN_PC))
        index++;
    const u8 *message = &sTransferredToPCMessages[index * NAMING_MESSAGE_CAPACITY];
    u8 text[NAMING_MESSAGE_CAPACITY];
    memcpy(text, message, sizeof(text));
    // The copy is there so that an end byte can be forced into it, as StringExpandPlaceholders
    // reads on until it finds one.
    text[sizeof(text) - 1] = EOS;
    StringExpandPlaceholders(gStringVar4, text);
    DrawDialogueFrame(0, FALSE);
    gTextFlags.canABSpeedUpPrint = TRUE;
    static const u8 sColors[3] = {2, 1, 3};
    AddTextPrinterParameterized3(0, FONT_NORMAL, 2, 1, sColors, (s8)GetTextSpeedSetting(), gStringVar4);
    CopyWindowToVram(0, 3);
}

// --- Main task ---
static void VBlankCB_NamingScreen(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
    // MainState_Exit frees the record without removing this callback, so it can still run with no
    // record to read.
    if (sNamingScreen == nullptr)
        return;
    // Scroll and priority of both layers are written during the blank, so a frame is not drawn
    // with half of a change. Only the low two bits of each control register are priority; the rest
    // is kept.
    SetGpuReg(REG_OFFSET_BG1VOFS, sNamingScreen->bg1vOffset);
    SetGpuReg(REG_OFFSET_BG2VOFS, sNamingScreen->bg2vOffset);
    SetGpuReg(REG_OFFSET_BG1CNT, (u16)((GetGpuReg(REG_OFFSET_BG1CNT) & ~3) | (sNamingScreen->bg1Priority & 3)));
    SetGpuReg(REG_OFFSET_BG2CNT, (u16)((GetGpuReg(REG_OFFSET_BG2CNT) & ~3) | (sNamingScreen->bg2Priority & 3)));
}

static void MainState_FadeIn(void)
{
    NamingScreenData *s = sNamingScreen;
    DecompressToBgTilemapBuffer(3, gNamingScreenBackground_Tilemap);
    // Layers 1 and 2 are filled with the upper-case and lower-case pages whatever the template
    // says, so the current page is set to match them.
    s->currentPage = KBPAGE_LETTERS_UPPER;
    DecompressToBgTilemapBuffer(2, gNamingScreenKeyboardLower_Tilemap);
    DecompressToBgTilemapBuffer(1, gNamingScreenKeyboardUpper_Tilemap);
    PrintKeyboardKeys(s->windows[WIN_KB_PAGE_2], KEYBOARD_LETTERS_LOWER);
    PrintKeyboardKeys(s->windows[WIN_KB_PAGE_1], KEYBOARD_LETTERS_UPPER);
    DrawTextEntry();
    sDrawTextEntryBoxFuncs[s->templateNum]();
    PrintControls();
    CopyBgTilemapBufferToVram(1);
    CopyBgTilemapBufferToVram(2);
    CopyBgTilemapBufferToVram(3);
    // Everything is blended to black before the sprites are shown and the VBlank callback starts
    // sending palettes. Palette memory was cleared in NamingScreen_InitBGs, so the screen stays
    // black until the fade lifts it.
    BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
    BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
    SetSpritesVisible();
    SetVBlankCallback(VBlankCB_NamingScreen);
    s->state++;
}

static void MainState_WaitFadeIn(void)
{
    // Input and the cursor's flash wait for the fade, which works on the same faded colours that
    // the flash changes.
    if (gPaletteFade.active)
        return;
    SetInputState(INPUT_STATE_ENABLED);
    SetCursorFlashing(TRUE);
    sNamingScreen->state++;
}

static void MainState_MoveToOKButton(void)
{
    if (!IsCursorAnimFinished())
        return;
    SetInputState(INPUT_STATE_ENABLED);
    MoveCursorToOKButton();
    sNamingScreen->state = STATE_HANDLE_INPUT;
}

static void MainState_StartPageSwap(void)
{
    SetInputState(INPUT_STATE_DISABLED);
    StartPageSwapAnim();
    SetCursorInvisibility(TRUE);
    // One flash that replaces whatever is running, so the button answers to SELECT as well when
    // the cursor is elsewhere.
    TryStartButtonFlash(BUTTON_PAGE, FALSE, TRUE);
    PlaySE(SE_PAGE_SWAP);
    sNamingScreen->state = STATE_WAIT_PAGE_SWAP;
}

static void MainState_WaitPageSwap(void)
{
    if (!IsPageSwapAnimNotInProgress())
        return;
    NamingScreenData *s = sNamingScreen;
    s16 cursorX, cursorY;
    GetCursorPos(&cursorX, &cursorY);
    // Has to be worked out before currentPage changes, as the x of the buttons is the old page's
    // column count. Going from 8 columns to 6, a cursor on the buttons moves from 8 to 6, while
    // one on key column 7 is pulled back to 5, the last key.
    bool8 onButtons = cursorX == GetCurrentPageColumnCount();
    s->currentPage = (u8)((s->currentPage + 1) % KBPAGE_COUNT);
    u8 columns = GetCurrentPageColumnCount();
    if (onButtons)
        cursorX = columns;
    else if (cursorX >= columns)
        cursorX = columns ? (s16)(columns - 1) : 0;
    SetCursorPos(cursorX, cursorY);
    DrawKeyboardPageOnDeck();
    SetInputState(INPUT_STATE_ENABLED);
    SetCursorInvisibility(FALSE);
    s->state = STATE_HANDLE_INPUT;
}

static void MainState_PressedOKButton(void)
{
    // Comes first because DisplaySentToPCMessage reads the finished name from destBuffer.
    SaveInputText();
    SetInputState(INPUT_STATE_DISABLED);
    SetCursorFlashing(FALSE);
    TryStartButtonFlash(BUTTON_COUNT, FALSE, TRUE);
    if (sNamingScreen->templateNum == NAMING_SCREEN_CAUGHT_CRITTER && CalculatePlayerPartyCount() >= PARTY_SIZE)
    {
        DisplaySentToPCMessage();
        sNamingScreen->state = STATE_WAIT_SENT_TO_PC_MESSAGE;
    }
    else
    {
        sNamingScreen->state = STATE_FADE_OUT;
    }
}

static void MainState_WaitSentToPCMessage(void)
{
    // CB2_NamingScreen does not run the text printers, so this state has to, or the message would
    // not be typed out. An A press counts only when the printer is done.
    RunTextPrinters();
    if (!IsTextPrinterActive(0) && KEY_NEW(A_BUTTON))
        sNamingScreen->state = STATE_FADE_OUT;
}

static void MainState_FadeOut(void)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    sNamingScreen->state++;
}

// The screen made every sprite there is (it reset them at its start) and its
// helper tasks read the record: they go before it, so the screen it returns
// to (a battle animating its sprites) never meets them.
static void DestroyNamingSpritesAndTasks(void)
{
    static const TaskFunc kHelpers[] = {Task_HandleInput, Task_UpdateButtonFlash, Task_HandlePageSwapAnim};
    // Looks again after each DestroyTask until none is left, so a function with more than one task
    // is cleared completely.
    for (TaskFunc func : kHelpers)
        for (u8 taskId = FindTaskIdByFunc(func); taskId != TASK_NONE; taskId = FindTaskIdByFunc(func))
            DestroyTask(taskId);
    for (u8 i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse)
            DestroySprite(&gSprites[i]);
}

static void MainState_Exit(void)
{
    if (gPaletteFade.active)
        return;
    if (sNamingScreen->templateNum == NAMING_SCREEN_PLAYER)
        SeedRngAndSetTrainerId();
    // The callback is read before the record is freed. The windows and the record go last, after
    // the tasks and sprites whose functions use them. Setting the pointer to null is what stops
    // CB2_NamingScreen from animating sprites later in this same frame.
    SetMainCallback2(sNamingScreen->returnCallback);
    DestroyTask(FindTaskIdByFunc(Task_NamingScreen));
    DestroyNamingSpritesAndTasks();
    FreeAllWindowBuffers();
    Free(sNamingScreen);
    sNamingScreen = nullptr;
    RestoreHelpContext();
}

// Runs one step of the screen per frame. Some steps go on with state++, so the STATE_ values must
// stay in order, and the one after STATE_FADE_OUT lands in the default case, which leaves the
// screen.
void Task_NamingScreen(u8 taskId)
{
    (void)taskId;
    switch (sNamingScreen->state)
    {
    case STATE_FADE_IN: MainState_FadeIn(); break;
    case STATE_WAIT_FADE_IN: MainState_WaitFadeIn(); break;
    case STATE_HANDLE_INPUT: HandleKeyboardEvent(); break;
    case STATE_MOVE_TO_OK_BUTTON: MainState_MoveToOKButton(); break;
    case STATE_START_PAGE_SWAP: MainState_StartPageSwap(); break;
    case STATE_WAIT_PAGE_SWAP: MainState_WaitPageSwap(); break;
    case STATE_PRESSED_OK: MainState_PressedOKButton(); break;
    case STATE_WAIT_SENT_TO_PC_MESSAGE: MainState_WaitSentToPCMessage(); break;
    case STATE_FADE_OUT: MainState_FadeOut(); break;
    default: MainState_Exit(); break;
    }
}

void CB2_NamingScreen(void)
{
    // Tasks run before sprites, so a cursor move or a page swap made by a task is seen by the
    // sprite callbacks in the same frame.
    RunTasks();
    // The screen's sprites read the record: once it is freed at the exit
    // they are not run again.
    if (sNamingScreen == nullptr)
        return;
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

// Input has priority 1, the main task 2 and the flash 3, and lower numbers run first: a press is
// read, handled and shown by the flash within one frame.
static void CreateHelperTasks(void)
{
    CreateTask(Task_HandleInput, 1);
    u8 flash = CreateTask(Task_UpdateButtonFlash, 3);
    // BUTTON_COUNT means no button. A tButton of 0 would name the page button, the first entry of
    // sButtonPalTags.
    gTasks[flash].data[0] = BUTTON_COUNT;
}

// Does one step per call and counts them in gMain.state. The order matters: the record is filled
// before anything reads it, the sprite and task resets come before sprites and tasks are made, and
// palettes and tiles are loaded after the memory they go to is cleared.
void CB2_LoadNamingScreen(void)
{
    switch (gMain.state)
    {
    case 0:
        // The callbacks of the screen before are removed first, as the next steps clear the memory
        // and registers that they may write to.
        SetVBlankCallback(nullptr);
        SetHBlankCallback(nullptr);
        NamingScreen_Init();
        gMain.state++;
        break;
    case 1:
        NamingScreen_InitBGs();
        gMain.state++;
        break;
    case 2:
        ResetPaletteFade();
        gMain.state++;
        break;
    case 3:
        ResetSpriteData();
        FreeAllSpritePalettes();
        gMain.state++;
        break;
    case 4:
        ResetTasks();
        gMain.state++;
        break;
    case 5:
        LoadPalettes();
        gMain.state++;
        break;
    case 6:
        LoadGfx();
        gMain.state++;
        break;
    case 7:
        CreateSprites();
        UpdatePaletteFade();
        for (u8 bg = 0; bg < 4; bg++)
            ShowBg(bg);
        gMain.state++;
        break;
    default:
        CreateHelperTasks();
        CreateTask(Task_NamingScreen, 2);
        SetMainCallback2(CB2_NamingScreen);
        // The backup must come before the new context is set; MainState_Exit restores it.
        BackupHelpContext();
        SetHelpContext(HELP_CONTEXT_NAMING);
        break;
    }
}
