// The easy-chat screen's graphics: loading in six stages, the title, the
// instruction box and the phrase, the phrase frame and the chooser frame's
// animated steps, the group view, keyboard and word list on the scrolled
// layer 2, the cursors, side panel, mode icons, arrows and page hints, and
// the screen commands, each run one step a frame.
#include "item/easy_chat_3.h"

#include <cstring>
#include <initializer_list>

#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/easy_chat.h"
#include "item/easy_chat_2.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "gfx/text_boxes.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"
#include "vnt/oam.h"

// Draws the easy-chat screen and plays its commands a step at a time. LoadEasyChatGraphics builds
// the layers, windows and sprites in stages, after which the input task passes each command id to
// EasyChatInterfaceCommand_Setup and calls EasyChatInterfaceCommand_Run until it returns FALSE.
// Progress is kept in the ECWork record: the command's id and state, the frame animation, the
// layer 2 scroll and the sprite pointers. The code reads the cursor, the scroll rows and the words
// from the input side, which has already updated them when a command starts, and does not write
// them back. Window 0 follows the inside of the chooser frame and cuts layer 2 to it.
PC_ASSET_DATA(u16, gEasyChatWindow_Pal, 16);
PC_ASSET_DATA(u16, sTextInputFrameOrange_Pal, 16);
PC_ASSET_DATA(u16, sTextInputFrameGreen_Pal, 16);
PC_ASSET_DATA(u16, sTitleText_Pal, 4);
PC_ASSET_DATA(u16, sText_Pal, 5);
PC_ASSET_DATA(u8, gEasyChatWindow_Gfx, EC_WINDOW_GFX_CAPACITY);
PC_ASSET_DATA(u8, gEasyChatWindow_Tilemap, EC_WINDOW_TILEMAP_BYTES);
PC_ASSET_DATA(u8, sTextInputFrame_Gfx, EC_FRAME_GFX_CAPACITY);
PC_ASSET_DATA(EasyChatPhraseFrameDimensions, sPhraseFrameDimensions, 4);
PC_ASSET_DATA(BgTemplate, sEasyChatBgTemplates, 4);
PC_ASSET_DATA(WindowTemplate, sEasyChatWindowTemplates, 4);
PC_ASSET_DATA(WindowTemplate, sEasyChatYesNoWindowTemplate, 1);
// Horizontal places of the keyboard's columns, used by EC_MoveCursor to set the cursor over a key.
PC_ASSET_DATA(u8, sAlphabetKeyboardColumnOffsets, 7);
// Four rows in fixed slots of EC_KEYBOARD_TEXT_CAPACITY bytes, so row i starts at i times that
// capacity.
PC_ASSET_DATA(u8, sEasyChatKeyboardAlphabet, 4 * EC_KEYBOARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_Underscore, EC_UNDERSCORE_CAPACITY);
PC_ASSET_DATA(u8, gEasyChatTriangleCursor_Gfx, EC_TRIANGLE_CURSOR_BYTES);
PC_ASSET_DATA(u8, gEasyChatRectangleCursor_Gfx, EC_RECTANGLE_CURSOR_BYTES);
PC_ASSET_DATA(u8, gEasyChatButtonWindow_Gfx, EC_COMPRESSED_SHEET_CAPACITY);
PC_ASSET_DATA(u8, gEasyChatMode_Gfx, EC_COMPRESSED_SHEET_CAPACITY);
PC_ASSET_DATA(u8, gEasyChatSelectGroupHelp_Gfx, EC_COMPRESSED_SHEET_CAPACITY);
PC_ASSET_DATA(u8, gEasyChatScrollIndicator_Gfx, EC_COMPRESSED_SHEET_CAPACITY);
PC_ASSET_DATA(u16, sEasyChatSpritePaletteColors, EC_NUM_SPRITE_PALETTES * 16);
PC_ASSET_DATA(AnimCmd, sAnim_RectangleCursor_OnGroup, EC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_RectangleCursor_OnButton, EC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_RectangleCursor_OnOthers, EC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_RectangleCursor_OnLetter, EC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_ModeWindow_Hidden, EC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_ModeWindow_ToGroup, EC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_ModeWindow_ToAlphabet, EC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_ModeWindow_ToHidden, EC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_ModeWindow_Transition, EC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_Frame0, EC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_Frame1, EC_ANIM_CMDS);

// Null until InitEasyChatGraphicsWork. Most drawing functions use it without a test; the two
// command entry points and ECWorkStageWaits check it first.
ECWork *sEasyChatGraphicsResources;

#define EC_FONT 1
#define EC_FILL 17   // colour 1 in both halves of a pixel byte
// The gap before and after each field. The printing in AppendField and the cursor placing in
// PlaceFieldCursor must use the same number, or the cursor drifts away from the words.
#define EC_SKIP_PIXELS 17
#define EC_PLACEHOLDER_GLYPHS 7
// These three windows are created by InitWindows from sEasyChatWindowTemplates, so their numbers
// follow the order of that table.
#define EC_TITLE_WINDOW 0
#define EC_INSTRUCTIONS_WINDOW 1
#define EC_CHOOSER_WINDOW 2
// The footer window starts at tile 0x30 and takes 24 * 2 = 48 (0x30) tiles, so it ends just before
// 0x60. Enlarging it means moving this base as well.
#define EC_PHRASE_BASE_TILE 0x60
#define EC_FOOTER_BASE_TILE 0x30
#define EC_TEXT_PALETTE 11
#define EC_FRAME_PALETTE 1
#define EC_CHOOSER_FRAME_PALETTE 4
#define EC_USER_WINDOW_PALETTE 14
#define EC_DISPCNT (0x1000 | 0x0040 | 0x2000)   // sprites, one-dimensional mapping, window 0
#define EC_WININ 0x3F
// Differs from EC_WININ only in bit 2, which is layer 2: the chooser's contents show inside window
// 0 and nowhere else, while the other layers and the sprites show on both sides.
#define EC_WINOUT 0x3B
#define EC_PANEL_START_OFFSET (-64)
#define EC_PANEL_STEP 8
// A mode-icon animation that never ends holds the screen no longer than this.
#define EC_MODE_ICON_WAIT_LIMIT 120

// --- Sprites ---

static const OamData sOam_16x16 = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_SQUARE, 0, 0, 1, 0, 1, 0, 0};
static const OamData sOam_64x32 = {0, OAM_AFFINE_OFF, 0, 0, 0, 1, 0, 0, 3, 0, 1, 0, 0};
static const OamData sOam_64x64 = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_SQUARE, 0, 0, 3, 0, 1, 0, 0};
// Shape and size work together: shape 1 is wide, where size 2 gives 32 x 16 and size 3 gives 64 x
// 32.
static const OamData sOam_32x16 = {0, OAM_AFFINE_OFF, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0};

// The order is the animation number chosen in EC_MoveCursor: 0 group, 1 side button, 2 the wide
// key, 3 letter.
static const AnimSeq sAnims_RectangleCursor[] = {sAnim_RectangleCursor_OnGroup, sAnim_RectangleCursor_OnButton,
                                                 sAnim_RectangleCursor_OnOthers, sAnim_RectangleCursor_OnLetter};
// The order matters to the callers: ModeAnim returns 1 or 2, the panel leaves with 3, and a change
// of view plays 4.
static const AnimSeq sAnims_ModeWindow[] = {sAnim_ModeWindow_Hidden, sAnim_ModeWindow_ToGroup,
                                            sAnim_ModeWindow_ToAlphabet, sAnim_ModeWindow_ToHidden,
                                            sAnim_ModeWindow_Transition};
static const AnimSeq sAnims_StartSelectButtons[] = {sAnim_Frame0, sAnim_Frame1};

static void SpriteCB_BounceCursor(Sprite *sprite);
static void SpriteCB_SelectWordCursorSprite(Sprite *sprite);

static const SpriteTemplate sSpriteTemplate_TriangleCursor = {
    EC_TAG_TRIANGLE_CURSOR, EC_PAL_TAG_TRIANGLE_CURSOR, &sOam_16x16, gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, SpriteCB_BounceCursor};
static const SpriteTemplate sSpriteTemplate_WordCursor = {
    EC_TAG_TRIANGLE_CURSOR, EC_PAL_TAG_TRIANGLE_CURSOR, &sOam_16x16, gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, SpriteCB_SelectWordCursorSprite};
static const SpriteTemplate sSpriteTemplate_RectangleCursor = {
    EC_TAG_RECTANGLE_CURSOR, EC_PAL_TAG_RECTANGLE_CURSOR, &sOam_64x32, sAnims_RectangleCursor, nullptr,
    gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_ButtonWindow = {
    EC_TAG_BUTTON_WINDOW, EC_PAL_TAG_MISC_UI, &sOam_64x64, gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_ModeWindow = {
    EC_TAG_MODE_WINDOW, EC_PAL_TAG_MISC_UI, &sOam_64x32, sAnims_ModeWindow, nullptr,
    gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_ScrollIndicator = {
    EC_TAG_SCROLL_INDICATOR, EC_PAL_TAG_MISC_UI, &sOam_16x16, gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_StartSelectButtons = {
    EC_TAG_START_SELECT_BUTTONS, EC_PAL_TAG_MISC_UI, &sOam_32x16, sAnims_StartSelectButtons, nullptr,
    gDummySpriteAffineAnimTable, SpriteCallbackDummy};

// The empty last entry ends the list for LoadSpriteSheets.
static const SpriteSheet sEasyChatSpriteSheets[] = {
    {gEasyChatTriangleCursor_Gfx, EC_TRIANGLE_CURSOR_BYTES, EC_TAG_TRIANGLE_CURSOR},
    {gEasyChatRectangleCursor_Gfx, EC_RECTANGLE_CURSOR_BYTES, EC_TAG_RECTANGLE_CURSOR},
    {nullptr, 0, 0},
};

// Each palette takes 16 colours of the shared array, so the offsets go up by 16.
static const SpritePalette sEasyChatSpritePalettes[] = {
    {sEasyChatSpritePaletteColors + 0, EC_PAL_TAG_TRIANGLE_CURSOR},
    {sEasyChatSpritePaletteColors + 16, EC_PAL_TAG_RECTANGLE_CURSOR},
    {sEasyChatSpritePaletteColors + 32, EC_PAL_TAG_MISC_UI},
    {sEasyChatSpritePaletteColors + 48, EC_PAL_TAG_UNUSED},
    {nullptr, 0},
};

// Has no closing entry: stage 4 walks it with a range loop and loads the sheets one by one.
static const CompressedSpriteSheet sEasyChatCompressedSpriteSheets[] = {
    {reinterpret_cast<const u32 *>(gEasyChatButtonWindow_Gfx), EC_BUTTON_WINDOW_BYTES, EC_TAG_BUTTON_WINDOW},
    {reinterpret_cast<const u32 *>(gEasyChatMode_Gfx), EC_MODE_WINDOW_BYTES, EC_TAG_MODE_WINDOW},
    {reinterpret_cast<const u32 *>(gEasyChatSelectGroupHelp_Gfx), EC_START_SELECT_BYTES,
     EC_TAG_START_SELECT_BUTTONS},
    {reinterpret_cast<const u32 *>(gEasyChatScrollIndicator_Gfx), EC_SCROLL_INDICATOR_BYTES,
     EC_TAG_SCROLL_INDICATOR},
};

// --- The chooser frame's steps ---

struct FrameRect
{
    u8 left, top, width, height;
};

// Each entry is left, top, width and height in tiles. Steps 1 to 10 open the chooser, first in
// width and then in height; 11 to 17 widen it to the word list's 30 tiles; 18 to 22 fold it down
// to a flat strip. Step 0 means no frame.
static const FrameRect sFrameSteps[] = {
    {0, 0, 0, 0},     {11, 14, 3, 2},  {9, 14, 7, 2},   {7, 14, 11, 2},  {5, 14, 15, 2},  {3, 14, 19, 2},
    {1, 14, 23, 2},   {1, 13, 23, 4},  {1, 12, 23, 6},  {1, 11, 23, 8},  {1, 10, 23, 10}, {1, 10, 24, 10},
    {1, 10, 25, 10},  {1, 10, 26, 10}, {1, 10, 27, 10}, {1, 10, 28, 10}, {1, 10, 29, 10}, {0, 10, 30, 10},
    {1, 10, 23, 10},  {1, 11, 23, 8},  {1, 12, 23, 6},  {1, 13, 23, 4},  {1, 14, 23, 2},
};

struct FrameAnim
{
    u8 from, to;
};

// The start step itself is not drawn, because AnimateFrameResize moves before it draws: {0, 10}
// shows steps 1 to 10, and {9, 0} shows 8 down to 0. Closing the word list runs from 17 all the
// way to 0, narrowing first and flattening afterwards.
static const FrameAnim sFrameAnims[] = {{0, 10}, {9, 0}, {11, 17}, {17, 0}, {17, 10}, {18, 22}, {22, 18}};

#define FRAME_ANIM_OPEN 0
#define FRAME_ANIM_CLOSE 1
#define FRAME_ANIM_TO_WORDS 2
#define FRAME_ANIM_CLOSE_WORDS 3
#define FRAME_ANIM_WORDS_TO_CHOOSER 4
#define FRAME_ANIM_FOLD 5
#define FRAME_ANIM_UNFOLD 6

// --- Helpers ---

static ECWork *Work(void)
{
    return sEasyChatGraphicsResources;
}

// Cells outside the 32 x 32 map are ignored, so a frame edge at -1 or 32 cannot write outside it.
// The tile takes the low 10 bits and the palette the top 4: tile 5 with palette 4 is 0x4005.
static void SetTilemapEntry(u16 *map, int x, int y, u16 tile, u8 palette)
{
    if (x < 0 || y < 0 || x >= 32 || y >= 32)
        return;
    map[y * 32 + x] = (u16)((tile & 0x3FF) | (palette << 12));
}

// A null text or window is skipped, which lets the callers hand over one-line prompts with no
// second text.
static void AddText(u8 windowId, const u8 *str, u8 x, u8 y, const u8 *colors)
{
    if (str == nullptr || windowId == WINDOW_NONE)
        return;
    AddTextPrinterParameterized3(windowId, EC_FONT, x, y, colors, 0, str);
}

// Background, letter and shadow colours. The background 1 matches EC_FILL, and AppendField returns
// to letter colour 2 after its grey placeholder; these have to agree.
static const u8 sTextColors[] = {1, 2, 3};
// The title has background 0, the same value its window is filled with.
static const u8 sTitleColors[] = {0, 2, 3};

// The edges are in pixels, packed two to a register with left and top in the high byte. Four zeros
// make an empty window, which hides layer 2 completely.
static void SetWin0(u16 left, u16 right, u16 top, u16 bottom)
{
    SetGpuReg(REG_OFFSET_WIN0H, (u16)((left << 8) | (right & 0xFF)));
    SetGpuReg(REG_OFFSET_WIN0V, (u16)((top << 8) | (bottom & 0xFF)));
}

static const EasyChatPhraseFrameDimensions &PhraseFrame(void)
{
    return sPhraseFrameDimensions[GetEasyChatScreenFrameId()];
}

// --- Set-up ---

bool8 InitEasyChatGraphicsWork(void)
{
    sEasyChatGraphicsResources = static_cast<ECWork *>(AllocZeroed(sizeof(ECWork)));
    if (sEasyChatGraphicsResources == nullptr)
        return FALSE;
    // The zeroed record would name window 0, the title. WINDOW_NONE makes PrintECFields do nothing
    // until CreatePhraseWindows has added the phrase window.
    Work()->windowId = WINDOW_NONE;
    return TRUE;
}

void DestroyEasyChatGraphicsResources(void)
{
    if (sEasyChatGraphicsResources != nullptr)
    {
        Free(sEasyChatGraphicsResources);
        sEasyChatGraphicsResources = nullptr;
    }
}

static void PrintTitleText(void)
{
    const u8 *title = GetTitleText();
    if (title == nullptr)
        return;
    FillWindowPixelBuffer(EC_TITLE_WINDOW, 0);
    s32 width = GetStringWidth(EC_FONT, title, 0);
    // Centres the title in 128 pixels: a width of 100 starts at 14. A title of 128 or more starts
    // at 0, as the difference would not fit the unsigned coordinate.
    u8 x = (u8)(width < 128 ? (128 - width) / 2 : 0);
    AddText(EC_TITLE_WINDOW, title, x, 2, sTitleColors);
    PutWindowTilemap(EC_TITLE_WINDOW);
    CopyWindowToVram(EC_TITLE_WINDOW, COPYWIN_FULL);
}

// 0 is the instructions, 1 the deletion prompt, 2 the quit prompt and 3 the confirm prompt.
// Another id clears the box, since both texts stay null.
static void PrintECInterfaceTextById(u8 id)
{
    const u8 *str1 = nullptr;
    const u8 *str2 = nullptr;
    switch (id)
    {
    case 0:
        GetEasyChatInstructionsText(&str1, &str2);
        break;
    case 1:
        GetEasyChatConfirmDeletionText(&str1, &str2);
        break;
    case 2:
        GetEasyChatConfirmCancelText(&str1, &str2);
        break;
    case 3:
        GetEasyChatConfirmText(&str1, &str2);
        break;
    }
    // The box is filled before printing, so a prompt with one line leaves no rest of the old
    // second line.
    FillWindowPixelBuffer(EC_INSTRUCTIONS_WINDOW, EC_FILL);
    AddText(EC_INSTRUCTIONS_WINDOW, str1, 0, 2, sTextColors);
    AddText(EC_INSTRUCTIONS_WINDOW, str2, 0, 18, sTextColors);
    CopyWindowToVram(EC_INSTRUCTIONS_WINDOW, COPYWIN_FULL);
}

// Clears layer 0's map before drawing the border, then uploads the map last so that border and
// window go over together.
static void PrintECInstructionsText(void)
{
    FillBgTilemapBufferRect(0, 0, 0, 0, 32, 20, 0);
    LoadUserWindowGfx(EC_INSTRUCTIONS_WINDOW, 1, EC_USER_WINDOW_PALETTE * 16);
    DrawTextBorderOuter(EC_INSTRUCTIONS_WINDOW, 1, EC_USER_WINDOW_PALETTE);
    PrintECInterfaceTextById(0);
    PutWindowTilemap(EC_INSTRUCTIONS_WINDOW);
    CopyBgTilemapBufferToVram(0);
}

// Appends to the row, never past its buffer; FALSE when it did not fit.
static bool8 AppendToRow(u16 *len, const u8 *bytes, u16 count)
{
    ECWork *w = Work();
    // The comparison is >= so that one byte stays free for EOS. A row that reaches
    // EC_PRINT_BUFFER_SIZE - 1 characters still fits.
    if (*len + count >= EC_PRINT_BUFFER_SIZE)
        return FALSE;
    memcpy(w->ecPrintBuffer + *len, bytes, count);
    *len = (u16)(*len + count);
    w->ecPrintBuffer[*len] = EOS;
    return TRUE;
}

// Stops at the capacity when the text has no end, so both the printing and the width measurement
// stay inside the array.
static u16 UnderscoreLength(void)
{
    u16 n = 0;
    while (n < EC_UNDERSCORE_CAPACITY && sText_Underscore[n] != EOS)
        n++;
    return n;
}

// A field goes into the row whole, or not at all.
static bool8 AppendField(u16 *len, u16 word)
{
    static const u8 skip[] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_SKIP, EC_SKIP_PIXELS};
    static const u8 grey[] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, 4};
    static const u8 normal[] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, 2};
    u8 field[sizeof(grey) + EC_PLACEHOLDER_GLYPHS * EC_UNDERSCORE_CAPACITY + sizeof(normal) + sizeof(skip)];
    u16 n = 0;
    // A chosen word is copied as it is. An empty field becomes seven copies of the underscore text
    // in grey, followed by the code that restores the normal colour for the fields after it.
    if (word != EC_WORD_UNDEFINED)
    {
        u8 text[EC_MAX_WORD_CHARS + 1];
        u8 *end = CopyEasyChatWord(text, word);
        // The returned end pointer gives the length without EOS; AppendToRow adds its own EOS
        // after each field.
        n = (u16)(end - text);
        memcpy(field, text, n);
    }
    else
    {
        memcpy(field, grey, sizeof(grey));
        n = sizeof(grey);
        u16 glyph = UnderscoreLength();
        for (u16 i = 0; i < EC_PLACEHOLDER_GLYPHS; i++)
        {
            memcpy(field + n, sText_Underscore, glyph);
            n = (u16)(n + glyph);
        }
        memcpy(field + n, normal, sizeof(normal));
        n = (u16)(n + sizeof(normal));
    }
    // The gap goes behind each field, so the next one on the row starts 17 pixels further on.
    memcpy(field + n, skip, sizeof(skip));
    n = (u16)(n + sizeof(skip));
    return AppendToRow(len, field, n);
}

// Reprints the whole phrase from the working buffer, building one text for each row. It fills the
// window first, because a shorter word would not cover a longer old one.
static void PrintECFields(void)
{
    ECWork *w = Work();
    if (w->windowId == WINDOW_NONE)
        return;
    static const u8 skip[] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_SKIP, EC_SKIP_PIXELS};
    const u16 *words = GetEasyChatWordBuffer();
    u8 columns = GetNumColumns();
    u8 rows = GetNumRows();
    u8 frameId = GetEasyChatScreenFrameId();
    u8 numWords = sEasyChatScreen->numWords;
    FillWindowPixelBuffer((u8)w->windowId, EC_FILL);
    u16 field = 0;
    for (u8 r = 0; r < rows && field < numWords; r++)
    {
        u16 len = 0;
        w->ecPrintBuffer[0] = EOS;
        // The row begins with a gap, so the first field starts 17 pixels in and leaves room for
        // the cursor.
        AppendToRow(&len, skip, sizeof(skip));
        for (u8 c = 0; c < columns; c++, field++)
        {
            if (field >= numWords || (frameId == EC_PHRASE_FRAME_MAIL && r == 4 && c == 1))
                break;
            if (!AppendField(&len, words[field]))
                break;
        }
        // The mail's row 4 has one field. Setting field to numWords ends the outer loop there,
        // whatever the row count says.
        if (frameId == EC_PHRASE_FRAME_MAIL && r == 4)
            field = numWords;
        AddText((u8)w->windowId, w->ecPrintBuffer, 0, (u8)(r * 16 + 2), sTextColors);
    }
    CopyWindowToVram((u8)w->windowId, COPYWIN_FULL);
}

// Only fills the buffer; the caller uploads it. The map is cleared first, which also empties the
// lower area where the chooser frame is drawn later.
static void DrawECFrameInTilemapBuffer(void)
{
    ECWork *w = Work();
    u16 *map = w->bg1TilemapBuffer;
    memset(map, 0, sizeof(w->bg1TilemapBuffer));
    u8 frameId = GetEasyChatScreenFrameId();
    if (frameId == EC_PHRASE_FRAME_MAIL)
    {
        // The mail has no top or bottom edge, only a left border in column 2 and a right one in
        // column 27, over rows 0 to 9.
        for (int y = 0; y < 10; y++)
        {
            SetTilemapEntry(map, 2, y, 5, EC_FRAME_PALETTE);
            for (int x = 3; x < 27; x++)
                SetTilemapEntry(map, x, y, 0, EC_FRAME_PALETTE);
            SetTilemapEntry(map, 27, y, 7, EC_FRAME_PALETTE);
        }
        return;
    }
    const EasyChatPhraseFrameDimensions &d = PhraseFrame();
    // The frame lies one tile outside the phrase window on each side. A window at left 3 with
    // width 24 has its borders in columns 2 and 27.
    int left = d.left - 1, top = d.top - 1, right = d.left + d.width, bottom = d.top + d.height;
    for (int y = top; y <= bottom; y++)
    {
        for (int x = left; x <= right; x++)
        {
            u16 tile = 0;
            bool topEdge = y == top, bottomEdge = y == bottom, leftEdge = x == left, rightEdge = x == right;
            if (topEdge)
                tile = leftEdge ? 1 : rightEdge ? 3 : 2;
            else if (bottomEdge)
                tile = leftEdge ? 9 : rightEdge ? 11 : 10;
            else if (leftEdge)
                tile = 5;
            else if (rightEdge)
                tile = 7;
            SetTilemapEntry(map, x, y, tile, EC_FRAME_PALETTE);
        }
    }
}

// Runs after the layer 3 map has been loaded, as PutWindowTilemap writes the windows' cells into
// that same map and a later load would overwrite them.
static void CreatePhraseWindows(void)
{
    ECWork *w = Work();
    const EasyChatPhraseFrameDimensions &d = PhraseFrame();
    WindowTemplate phrase = {3, d.left, d.top, d.width, d.height, EC_TEXT_PALETTE, EC_PHRASE_BASE_TILE};
    // The id is kept even when it is WINDOW_NONE; the code that uses the window checks for that,
    // so a failure leaves the phrase undrawn and the rest of the screen working.
    w->windowId = AddWindow(&phrase);
    WindowTemplate footer = {3, 4, 11, 24, 2, EC_TEXT_PALETTE, EC_FOOTER_BASE_TILE};
    u16 footerId = AddWindow(&footer);
    if (footerId != WINDOW_NONE)
    {
        FillWindowPixelBuffer((u8)footerId, EC_FILL);
        if (memchr(gText_DelAllCancelOk, EOS, EC_PROMPT_TEXT_CAPACITY) != nullptr)
            AddTextPrinterParameterized3((u8)footerId, EC_FONT, 0, 2, sTextColors, 0, gText_DelAllCancelOk);
        PutWindowTilemap((u8)footerId);
        CopyWindowToVram((u8)footerId, COPYWIN_FULL);
    }
    if (w->windowId != WINDOW_NONE)
        PutWindowTilemap((u8)w->windowId);
}

static void LoadEasyChatPalettes(void)
{
    // The second number is a colour index, palette times 16, and the third a size in bytes: 32 for
    // a full palette, 8 for 4 colours and 10 for 5.
    LoadPalette(gEasyChatWindow_Pal, 0, 32);
    LoadPalette(sTextInputFrameOrange_Pal, 1 * 16, 32);
    LoadPalette(sTextInputFrameGreen_Pal, 4 * 16, 32);
    LoadPalette(sTitleText_Pal, 10 * 16, 8);
    // Palette 11 is the one that the phrase and footer windows use. The same colours go into
    // palettes 15 and 3 too.
    LoadPalette(sText_Pal, 11 * 16, 10);
    LoadPalette(sText_Pal, 15 * 16, 10);
    LoadPalette(sText_Pal, 3 * 16, 10);
}

static void CreateSelectDestFieldCursorSprite(void);
static void CreateScrollIndicatorSprites(void);

// Runs one stage a call and returns TRUE while more calls are needed. The stages build on one
// another: layers and windows first, then tiles and maps, text, sprites, and at last the switch to
// visible.
bool8 LoadEasyChatGraphics(void)
{
    ECWork *w = Work();
    // Cleared on every call, so ECWorkStageWaits speaks only about the latest one.
    w->loadStageWaited = FALSE;
    switch (w->loadStage)
    {
    case 0:
    {
        ResetBgsAndClearDma3BusyFlags(FALSE);
        // Layers 1 and 3 draw from the record's 32 x 32 tilemaps, whatever
        // size the templates ask for.
        BgTemplate templates[4];
        // A local copy is changed, leaving the loaded table as it is.
        memcpy(templates, sEasyChatBgTemplates, sizeof(templates));
        for (BgTemplate &t : templates)
        {
            if (t.bg == 1 || t.bg == 3)
                t.screenSize = 0;
        }
        InitBgsFromTemplates(0, templates, 4);
        // The layers need their map buffers before stage 1, which copies map data and window cells
        // into them.
        SetBgTilemapBuffer(3, w->bg3TilemapBuffer);
        SetBgTilemapBuffer(1, w->bg1TilemapBuffer);
        InitWindows(sEasyChatWindowTemplates);
        DeactivateAllTextPrinters();
        LoadEasyChatPalettes();
        for (u8 bg = 0; bg < 4; bg++)
        {
            ChangeBgX(bg, 0, 0);
            ChangeBgY(bg, 0, 0);
        }
        SetGpuReg(REG_OFFSET_DISPCNT, EC_DISPCNT);
        memset(gPcOam, 0, PC_OAM_SIZE);
        break;
    }
    case 1:
        DecompressAndCopyTileDataToVram(3, gEasyChatWindow_Gfx, 0, 0, 0);
        // The order in this stage matters: the background map comes first, the windows are put on
        // top of it, and the upload comes last.
        CopyToBgTilemapBuffer(3, gEasyChatWindow_Tilemap, EC_WINDOW_TILEMAP_BYTES, 0);
        CreatePhraseWindows();
        CopyBgTilemapBufferToVram(3);
        break;
    case 2:
        DrawECFrameInTilemapBuffer();
        DecompressAndCopyTileDataToVram(1, sTextInputFrame_Gfx, 0, 0, 0);
        CopyBgTilemapBufferToVram(1);
        break;
    case 3:
        PrintTitleText();
        PrintECInstructionsText();
        PrintECFields();
        // Layer 2 gets its map now, although its contents are printed only when the chooser opens.
        PutWindowTilemap(EC_CHOOSER_WINDOW);
        CopyBgTilemapBufferToVram(2);
        break;
    case 4:
        // Sheets and palettes must be loaded before the sprite is created, since its template
        // refers to them by tag.
        LoadSpriteSheets(sEasyChatSpriteSheets);
        LoadSpritePalettes(sEasyChatSpritePalettes);
        for (const CompressedSpriteSheet &sheet : sEasyChatCompressedSpriteSheets)
            LoadCompressedSpriteSheet(&sheet);
        CreateSelectDestFieldCursorSprite();
        break;
    case 5:
        // loadStage is not advanced while copies are pending, so the same test is made again on
        // the next call. The layers stay off until their tiles and maps have arrived.
        if (IsDma3ManagerBusyWithBgCopy() || FreeTempTileDataBuffersIfPossible())
        {
            w->loadStageWaited = TRUE;
            return TRUE;
        }
        // Window 0 starts empty, which keeps layer 2 hidden even though ShowBg turns it on below.
        SetWin0(0, 0, 0, 0);
        SetGpuReg(REG_OFFSET_WININ, EC_WININ);
        SetGpuReg(REG_OFFSET_WINOUT, EC_WINOUT);
        ShowBg(3);
        ShowBg(1);
        ShowBg(2);
        ShowBg(0);
        CreateScrollIndicatorSprites();
        // Moves past the last stage, so that another call falls into the default case and does not
        // create the sprites twice.
        w->loadStage++;
        return FALSE;
    default:
        return FALSE;
    }
    w->loadStage++;
    return TRUE;
}

// Lets the set-up loop tell a stage that did its work from one that is waiting; repeating the
// latter within the same frame would gain nothing.
bool8 ECWorkStageWaits(void)
{
    return Work() != nullptr && Work()->loadStageWaited;
}

// --- The chooser frame ---

static void RedrawFrameByRect(u8 left, u8 top, u8 width, u8 height)
{
    u16 *map = Work()->bg1TilemapBuffer;
    int right = left + width - 1, bottom = top + height - 1;
    for (int y = top; y <= bottom; y++)
    {
        for (int x = left; x <= right; x++)
        {
            u16 tile = 0;
            if (y == top)
                tile = x == left ? 1 : x == right ? 3 : 2;
            else if (y == bottom)
                tile = x == left ? 9 : x == right ? 11 : 10;
            else if (x == left)
                tile = 5;
            else if (x == right)
                tile = 7;
            SetTilemapEntry(map, x, y, tile, EC_CHOOSER_FRAME_PALETTE);
        }
    }
    // The window is one tile smaller than the frame on each side. Step 10 (1, 10, 23, 10) gives x
    // 16 to 184 and y 88 to 152. For a frame two tiles high top and bottom are equal, so no
    // contents show yet.
    SetWin0((u16)((left + 1) * 8), (u16)((left + width - 1) * 8), (u16)((top + 1) * 8),
            (u16)((top + height - 1) * 8));
}

// Wipes rows 10 to 19 before drawing, since a smaller frame would leave the edges of the larger
// one standing. Step 0, or one past the table, only wipes and closes the window.
void RedrawFrameByIndex(u8 step)
{
    u16 *map = Work()->bg1TilemapBuffer;
    for (int y = 10; y < 20; y++)
        for (int x = 0; x < 30; x++)
            SetTilemapEntry(map, x, y, 0, 0);
    if (step != 0 && step < sizeof(sFrameSteps) / sizeof(sFrameSteps[0]))
    {
        const FrameRect &r = sFrameSteps[step];
        RedrawFrameByRect(r.left, r.top, r.width, r.height);
    }
    else
    {
        SetWin0(0, 0, 0, 0);
    }
    CopyBgTilemapBufferToVram(1);
}

// Only sets the course; nothing is drawn until the next AnimateFrameResize. The direction follows
// from the two steps, so the same table serves for opening and closing.
static void StartWin2FrameAnim(u8 anim)
{
    ECWork *w = Work();
    w->frameAnimIdx = sFrameAnims[anim].from;
    w->frameAnimTarget = sFrameAnims[anim].to;
    w->frameAnimDelta = w->frameAnimTarget > w->frameAnimIdx ? 1 : -1;
}

// One frame of the animation; TRUE while it goes on.
static bool8 AnimateFrameResize(void)
{
    ECWork *w = Work();
    if (w->frameAnimIdx == w->frameAnimTarget)
        return FALSE;
    // Draws the target step in the same call that returns FALSE, so the caller can go on at once
    // with the full frame on its map.
    w->frameAnimIdx = (u8)(w->frameAnimIdx + w->frameAnimDelta);
    RedrawFrameByIndex(w->frameAnimIdx);
    return w->frameAnimIdx != w->frameAnimTarget;
}

// --- Chooser contents ---

static u8 ListRowY(u16 row)
{
    // The window is used as a ring of 256 pixels, which holds 16 rows. Row 0 is at 98, row 10 at
    // 258, which wraps to 2, and row 16 shares its place with row 0.
    return (u8)((row * 16 + 98) & 0xFF);
}

static void PrintECGroupsMenu(void);
static void InitBg2Scroll(void);

static void PrintEasyChatKeyboardText(void)
{
    for (u8 i = 0; i < 4; i++)
    {
        u8 *text = sEasyChatKeyboardAlphabet + i * EC_KEYBOARD_TEXT_CAPACITY;
        // A text without its end in its slot prints nothing.
        if (memchr(text, EOS, EC_KEYBOARD_TEXT_CAPACITY) == nullptr)
            continue;
        AddText(EC_CHOOSER_WINDOW, text, 10, ListRowY(i), sTextColors);
    }
}

// Prints every group at once, two to a row, so scrolling the group list later only moves the
// layer. The columns are 84 pixels apart, the same distance EC_MoveCursor uses.
static void PrintECGroupsMenu(void)
{
    ECWork *w = Work();
    u8 n = GetNumDisplayableGroups();
    for (u8 i = 0; i < n; i++)
    {
        BufferEasyChatWordGroupName(w->ecPaddedWordBuffer, GetSelectedGroupByIndex(i), 0);
        AddText(EC_CHOOSER_WINDOW, w->ecPaddedWordBuffer, (i & 1) ? 94 : 10, ListRowY(i / 2), sTextColors);
    }
}

// Used when the chooser opens, when the view changes and on the way back from the word list. The
// last case is why the scroll row is taken from the input side: the list returns to where it was
// left.
static void PrintChooserView(void)
{
    FillWindowPixelBuffer(EC_CHOOSER_WINDOW, EC_FILL);
    InitBg2Scroll();
    if (IsEasyChatAlphaMode())
    {
        PrintEasyChatKeyboardText();
    }
    else
    {
        PrintECGroupsMenu();
        // The layer jumps to the current scroll row.
        u8 rows = GetECSelectGroupRowsAbove();
        Work()->bg2ScrollRow = rows;
        // Scroll positions have 8 fraction bits. With 2 rows above, (8 + 2 * 16) * 256 puts the
        // layer 40 pixels down.
        Work()->tgtBgY = (8 + rows * 16) * 256;
        ChangeBgY(2, (u32)Work()->tgtBgY, 0);
    }
    PutWindowTilemap(EC_CHOOSER_WINDOW);
    CopyWindowToVram(EC_CHOOSER_WINDOW, COPYWIN_FULL);
}

// Prints over what is there without clearing, so a reused row must go through ClearECRowsWin2
// first. Rows count from the start of the word list, not from the top of the view.
void PrintECRowsWin2(u8 row, u8 count)
{
    ECWork *w = Work();
    for (u16 r = row; r < row + count; r++)
    {
        for (u8 c = 0; c < 2; c++)
        {
            u16 word = GetDisplayedWordByIndex((u16)(r * 2 + c));
            // A cell past the end of the list, such as the second one on an odd last row, stays
            // empty.
            if (word == EC_WORD_UNDEFINED)
                continue;
            CopyEasyChatWordPadded(w->ecPaddedWordBuffer, word, 0);
            // The columns at 24 and 128 are 104 pixels apart, the 13 tiles that the word cursor
            // moves by.
            AddText(EC_CHOOSER_WINDOW, w->ecPaddedWordBuffer, c == 0 ? 24 : 128, ListRowY(r), sTextColors);
        }
    }
    CopyWindowToVram(EC_CHOOSER_WINDOW, COPYWIN_GFX);
}

void ClearECRowsWin2(u8 row, u8 count)
{
    for (u16 r = row; r < row + count; r++)
    {
        // The band to clear starts 2 pixels above the text of ListRowY and wraps in the same way:
        // row 9 is at 240 and row 10 at 0.
        u16 y = (u16)((r * 16 + 96) & 0xFF);
        if (y + 16 > 256)
        {
            FillWindowPixelRect(EC_CHOOSER_WINDOW, EC_FILL, 0, y, 224, (u16)(256 - y));
            FillWindowPixelRect(EC_CHOOSER_WINDOW, EC_FILL, 0, 0, 224, (u16)(y + 16 - 256));
        }
        else
        {
            FillWindowPixelRect(EC_CHOOSER_WINDOW, EC_FILL, 0, y, 224, 16);
        }
    }
    CopyWindowToVram(EC_CHOOSER_WINDOW, COPYWIN_GFX);
}

static void ClearWin2AndCopyToVram(void)
{
    FillWindowPixelBuffer(EC_CHOOSER_WINDOW, EC_FILL);
    CopyWindowToVram(EC_CHOOSER_WINDOW, COPYWIN_GFX);
}

// The resting place of layer 2 is 8 pixels down. The row, the target and the layer are set
// together, since later scrolling adds to them.
static void InitBg2Scroll(void)
{
    ECWork *w = Work();
    w->bg2ScrollRow = 0;
    w->tgtBgY = 8 * 256;
    w->deltaBgY = 0;
    ChangeBgY(2, (u32)w->tgtBgY, 0);
}

// rows is signed, negative for up. bg2ScrollRow takes its new value here, before the layer has
// moved, so code that needs the old top must read it before this call.
static void ScheduleBg2VerticalScroll(s16 rows, u8 speed)
{
    ECWork *w = Work();
    w->bg2ScrollRow = (u16)(w->bg2ScrollRow + rows);
    w->tgtBgY += rows * 16 * 256;
    if (speed == 0)
    {
        ChangeBgY(2, (u32)w->tgtBgY, 0);
        w->deltaBgY = 0;
        return;
    }
    // The step is in the same 1/256 pixel units: speed 2 is 512 a frame, so one row of 16 pixels
    // takes 8 frames.
    w->deltaBgY = (rows > 0 ? 1 : -1) * speed * 256;
}

// One frame of the scroll; TRUE while it goes on.
static bool8 AnimateBg2VerticalScroll(void)
{
    ECWork *w = Work();
    s32 y = (s32)GetBgY(2);
    if (y == w->tgtBgY || w->deltaBgY == 0)
        return FALSE;
    y += w->deltaBgY;
    // A step that passes the target is cut back to it; otherwise the equality test would never
    // succeed and the command would not end.
    if ((w->deltaBgY > 0 && y > w->tgtBgY) || (w->deltaBgY < 0 && y < w->tgtBgY))
        y = w->tgtBgY;
    ChangeBgY(2, (u32)y, 0);
    return y != w->tgtBgY;
}

// --- Sprites ---

static void SpriteCB_BounceCursor(Sprite *sprite)
{
    // data[1] turns the bouncing on, data[0] counts frames. Every third frame the sprite moves a
    // pixel right, from -6 up to 0 and then back to -6, a cycle of 21 frames.
    if (sprite->data[1] == 0)
        return;
    if (++sprite->data[0] > 2)
    {
        sprite->data[0] = 0;
        if (++sprite->x2 > 0)
            sprite->x2 = -6;
    }
}

static void SpriteCB_SelectWordCursorSprite(Sprite *sprite)
{
    SpriteCB_BounceCursor(sprite);
}

// Returns null when no sprite slot is left. The users of these pointers test for null, so the
// screen works on without that sprite.
static Sprite *NewSprite(const SpriteTemplate *t, s16 x, s16 y, u8 subpriority)
{
    u8 id = CreateSprite(t, x, y, subpriority);
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// Also clears the caller's pointer, so a second call does nothing and no stale sprite is moved
// later.
static void DestroySpritePtr(Sprite **sprite)
{
    if (*sprite != nullptr)
    {
        DestroySprite(*sprite);
        *sprite = nullptr;
    }
}

static void CreateSelectDestFieldCursorSprite(void)
{
    const EasyChatPhraseFrameDimensions &d = PhraseFrame();
    Sprite *s = NewSprite(&sSpriteTemplate_TriangleCursor, (s16)(d.left * 8 + 13), (s16)(d.top * 8 + 9), 2);
    Work()->selectDestFieldCursorSprite = s;
    if (s != nullptr)
    {
        s->x2 = -6;
        s->data[1] = 1;
    }
}

// Stops the bounce and sets the cursor at its rest position while a prompt or the chooser has the
// input. UnfreezeSelectDestFieldCursorSprite starts it again.
static void FreezeSelectDestFieldCursorSprite(void)
{
    Sprite *s = Work()->selectDestFieldCursorSprite;
    if (s != nullptr)
    {
        s->x2 = 0;
        s->data[0] = 0;
        s->data[1] = 0;
    }
}

static void UnfreezeSelectDestFieldCursorSprite(void)
{
    Sprite *s = Work()->selectDestFieldCursorSprite;
    if (s != nullptr)
    {
        s->data[0] = 0;
        s->data[1] = 1;
    }
}

static void SetSelectDestFieldCursorSpritePosAndResetAnim(s16 x, s16 y)
{
    Sprite *s = Work()->selectDestFieldCursorSprite;
    if (s == nullptr)
        return;
    // Leaves data[1] alone, so a frozen cursor stays frozen after being moved.
    s->x = x;
    s->y = y;
    s->x2 = 0;
    s->data[0] = 0;
}

// Measures a field as AppendField prints it, without the gap. An empty field is seven underscore
// texts wide.
static s32 FieldTextWidth(u16 word)
{
    if (word == EC_WORD_UNDEFINED)
    {
        // The placeholder as printed: the underscore text as far as its end.
        u8 underscore[EC_UNDERSCORE_CAPACITY + 1];
        u16 n = UnderscoreLength();
        memcpy(underscore, sText_Underscore, n);
        underscore[n] = EOS;
        return EC_PLACEHOLDER_GLYPHS * GetStringWidth(EC_FONT, underscore, 0);
    }
    u8 text[EC_MAX_WORD_CHARS + 1];
    CopyEasyChatWord(text, word);
    return GetStringWidth(EC_FONT, text, 0);
}

static void PlaceFieldCursor(void)
{
    const EasyChatPhraseFrameDimensions &d = PhraseFrame();
    u8 row = GetMainCursorRow();
    u8 column = GetMainCursorColumn();
    const u16 *words = GetEasyChatWordBuffer();
    // Fields have no fixed width, so the place is found by adding up the ones to the left. If the
    // first field is 60 pixels wide, column 1 is at the starting x plus 60 + 17 = 77.
    s32 x = d.left * 8 + 13;
    for (u8 c = 0; c < column; c++)
    {
        u16 field = (u16)(row * GetNumColumns() + c);
        x += (field < EC_MAX_PHRASE_WORDS ? FieldTextWidth(words[field]) : 0) + EC_SKIP_PIXELS;
    }
    SetSelectDestFieldCursorSpritePosAndResetAnim((s16)x, (s16)(row * 16 + d.top * 8 + 9));
}

static void PlaceFieldCursorOnFooter(void)
{
    // The centres of attention are fixed here because the footer is one line of text; the order is
    // delete all, quit, confirm as in HandleInput_Footer.
    static const s16 kX[] = {28, 115, 191};
    u8 column = GetMainCursorColumn();
    SetSelectDestFieldCursorSpritePosAndResetAnim(kX[column < 3 ? column : 2], 97);
}

// One wide cursor made of two 64-pixel sprites at the same position. The x2 offsets of 32 and -32
// set them side by side, and the left one is the right one mirrored.
static void CreateRedRectangularCursorSpritePair(void)
{
    ECWork *w = Work();
    w->rectCursorSpriteRight = NewSprite(&sSpriteTemplate_RectangleCursor, 0, 0, 3);
    w->rectCursorSpriteLeft = NewSprite(&sSpriteTemplate_RectangleCursor, 0, 0, 3);
    if (w->rectCursorSpriteRight != nullptr)
        w->rectCursorSpriteRight->x2 = 32;
    if (w->rectCursorSpriteLeft != nullptr)
    {
        w->rectCursorSpriteLeft->x2 = -32;
        w->rectCursorSpriteLeft->hFlip = TRUE;
    }
}

static void DestroyRedRectangularCursor(void)
{
    DestroySpritePtr(&Work()->rectCursorSpriteRight);
    DestroySpritePtr(&Work()->rectCursorSpriteLeft);
}

// Needs both halves; with only one of them nothing is moved. The same position and animation go to
// both so they stay joined.
static void EC_MoveCursor(void)
{
    ECWork *w = Work();
    if (w->rectCursorSpriteRight == nullptr || w->rectCursorSpriteLeft == nullptr)
        return;
    s8 cx, cy;
    GetECSelectGroupCursorCoords(&cx, &cy);
    s16 x, y;
    u8 anim;
    if (cx < 0)
    {
        x = 216;
        // The side buttons begin one row lower than the list: button 0 is at 112, level with list
        // row 1 at (1 + 6) * 16.
        y = (s16)((cy + 7) * 16);
        anim = 1;
    }
    else if (!IsEasyChatAlphaMode())
    {
        // Gives 58 for the left column and 142 for the right.
        x = (s16)(cx * 84 + 58);
        y = (s16)((cy + 6) * 16);
        anim = 0;
    }
    else if (cy == 0 && cx == 6)
    {
        x = 157;
        y = (s16)((cy + 6) * 16);
        anim = 2;
    }
    else
    {
        x = (s16)((cx < 7 ? sAlphabetKeyboardColumnOffsets[cx] : 0) + 32);
        y = (s16)((cy + 6) * 16);
        anim = 3;
    }
    for (Sprite *s : {w->rectCursorSpriteRight, w->rectCursorSpriteLeft})
    {
        s->x = x;
        s->y = y;
        // Starts the animation only when the shape changes, so a move between like cells does not
        // restart it.
        StartSpriteAnimIfDifferent(s, anim);
    }
}

static void CreateSelectWordCursorSprite(void)
{
    Sprite *s = NewSprite(&sSpriteTemplate_WordCursor, 0, 0, 4);
    Work()->selectWordCursorSprite = s;
    if (s != nullptr)
    {
        s->x2 = -6;
        s->data[1] = 1;
    }
}

static void SetSelectWordCursorSpritePos(void)
{
    Sprite *s = Work()->selectWordCursorSprite;
    if (s == nullptr)
        return;
    s8 x, y;
    GetECSelectWordCursorCoords(&x, &y);
    // Column 0 gives 28 and column 1 gives 132; rows start at 97 and are 16 pixels apart. The row
    // is the one in view, so scrolling does not enter into it.
    s->x = (s16)((x * 13 + 3) * 8 + 4);
    s->y = (s16)((y * 2 + 11) * 8 + 9);
    s->x2 = -6;
    s->data[0] = 0;
}

// The panel starts 64 pixels left of its place and the icons in their hidden animation.
// SlideSideWindowIn then has to be called each frame to bring them in.
static void CreateSideWindowSprites(void)
{
    ECWork *w = Work();
    w->selectGroupHelpSprite = NewSprite(&sSpriteTemplate_ButtonWindow, 208, 128, 6);
    if (w->selectGroupHelpSprite != nullptr)
        w->selectGroupHelpSprite->x2 = EC_PANEL_START_OFFSET;
    w->modeIconsSprite = NewSprite(&sSpriteTemplate_ModeWindow, 208, 80, 5);
    if (w->modeIconsSprite != nullptr)
        StartSpriteAnim(w->modeIconsSprite, 0);
    // State 0 tells SlideSideWindowIn that the panel is still on its way.
    w->modeIconState = 0;
}

static bool8 ModeIconsSpriteAnimIsEnded(void)
{
    Sprite *s = Work()->modeIconsSprite;
    return s == nullptr || s->animEnded;
}

static void StartModeIconsAnim(u8 anim)
{
    if (Work()->modeIconsSprite != nullptr)
        StartSpriteAnim(Work()->modeIconsSprite, anim);
}

static u8 ModeAnim(void)
{
    return IsEasyChatAlphaMode() ? 2 : 1;
}

// The panel comes in, then the icons show the view; TRUE while it runs.
// wait counts the frames spent on the icons, so an endless one cannot hold.
static bool8 SlideSideWindowIn(u16 *wait)
{
    ECWork *w = Work();
    Sprite *panel = w->selectGroupHelpSprite;
    if (w->modeIconState == 0)
    {
        if (panel != nullptr && panel->x2 < 0)
        {
            // From -64 in steps of 8 the panel arrives on the eighth call, which also starts the
            // icons.
            panel->x2 = (s16)(panel->x2 + EC_PANEL_STEP);
            if (panel->x2 < 0)
                return TRUE;
            panel->x2 = 0;
        }
        StartModeIconsAnim(ModeAnim());
        w->modeIconState = 1;
        *wait = 0;
        return TRUE;
    }
    // modeIconState stays at 1 when this ends. A caller that later slides the panel out must set
    // it to 0 first, or the icons' hiding animation would be skipped.
    return !ModeIconsSpriteAnimIsEnded() && ++*wait < EC_MODE_ICON_WAIT_LIMIT;
}

// The reverse order: the icons hide first, then the panel moves, and at the end both sprites are
// destroyed. Returns FALSE on the frame they go.
static bool8 SlideSideWindowOut(u16 *wait)
{
    ECWork *w = Work();
    Sprite *panel = w->selectGroupHelpSprite;
    switch (w->modeIconState)
    {
    case 0:
        StartModeIconsAnim(3);
        w->modeIconState = 1;
        *wait = 0;
        return TRUE;
    case 1:
        if (!ModeIconsSpriteAnimIsEnded() && ++*wait < EC_MODE_ICON_WAIT_LIMIT)
            return TRUE;
        w->modeIconState = 2;
        [[fallthrough]];
    default:
        // The panel goes from 0 to -64 in eight calls: -56 still returns TRUE, and -64 falls
        // through to the clean-up. Without a panel the clean-up follows at once.
        if (panel != nullptr && panel->x2 >= -63)
        {
            panel->x2 = (s16)(panel->x2 - EC_PANEL_STEP);
            if (panel->x2 >= -63)
                return TRUE;
        }
        DestroySpritePtr(&w->selectGroupHelpSprite);
        DestroySpritePtr(&w->modeIconsSprite);
        w->modeIconState = 0;
        return FALSE;
    }
}

// Made once during loading and kept for the whole screen; commands only move, show or hide them.
static void CreateScrollIndicatorSprites(void)
{
    ECWork *w = Work();
    w->upTriangleCursorSprite = NewSprite(&sSpriteTemplate_ScrollIndicator, 96, 80, 0);
    w->downTriangleCursorSprite = NewSprite(&sSpriteTemplate_ScrollIndicator, 96, 156, 0);
    if (w->downTriangleCursorSprite != nullptr)
        w->downTriangleCursorSprite->vFlip = TRUE;
    w->startPgUpButtonSprite = NewSprite(&sSpriteTemplate_StartSelectButtons, 220, 84, 1);
    w->selectPgDnButtonSprite = NewSprite(&sSpriteTemplate_StartSelectButtons, 220, 156, 1);
    if (w->selectPgDnButtonSprite != nullptr)
        StartSpriteAnim(w->selectPgDnButtonSprite, 1);
    // All start invisible, as neither list is open yet.
    for (Sprite *s : {w->upTriangleCursorSprite, w->downTriangleCursorSprite, w->startPgUpButtonSprite,
                      w->selectPgDnButtonSprite})
    {
        if (s != nullptr)
            s->invisible = TRUE;
    }
}

static void SetInvisible(Sprite *s, bool8 invisible)
{
    if (s != nullptr)
        s->invisible = invisible;
}

static void UpdateVerticalScrollArrowSpriteXPos(s16 x)
{
    ECWork *w = Work();
    if (w->upTriangleCursorSprite != nullptr)
        w->upTriangleCursorSprite->x = x;
    if (w->downTriangleCursorSprite != nullptr)
        w->downTriangleCursorSprite->x = x;
}

// Shows or hides the arrows by the input side's state and scroll row, so it is right only after
// those have changed for the new view.
static void UpdateVerticalScrollArrowVisibility(void)
{
    SetInvisible(Work()->upTriangleCursorSprite, !ShouldDrawECUpArrow());
    SetInvisible(Work()->downTriangleCursorSprite, !ShouldDrawECDownArrow());
}

static void HideScrollArrows(void)
{
    SetInvisible(Work()->upTriangleCursorSprite, TRUE);
    SetInvisible(Work()->downTriangleCursorSprite, TRUE);
}

// The page hints follow the same rules as the arrows but are updated only for the word list, where
// START and SELECT turn pages.
static void UpdateStartSelectButtonSpriteVisibility(void)
{
    SetInvisible(Work()->startPgUpButtonSprite, !ShouldDrawECUpArrow());
    SetInvisible(Work()->selectPgDnButtonSprite, !ShouldDrawECDownArrow());
}

static void HideStartSelectButtonSprites(void)
{
    SetInvisible(Work()->startPgUpButtonSprite, TRUE);
    SetInvisible(Work()->selectPgDnButtonSprite, TRUE);
}

static void UpdateWordListMarks(void)
{
    SetSelectWordCursorSpritePos();
    UpdateVerticalScrollArrowVisibility();
    UpdateStartSelectButtonSpriteVisibility();
}

// --- Commands ---

static void OpenYesNo(u8 text, u8 cursor)
{
    FreezeSelectDestFieldCursorSprite();
    PrintECInterfaceTextById(text);
    // cursor is the entry selected at the start: 0 is yes and 1 is no.
    CreateYesNoMenu(sEasyChatYesNoWindowTemplate, EC_FONT, 0, 2, 1, EC_USER_WINDOW_PALETTE, cursor);
}

static bool8 LayerCopyPending(void)
{
    return IsDma3ManagerBusyWithBgCopy();
}

// Each command: one step a frame; TRUE while it runs.
static bool8 Cmd_ClosePrompt(bool8 reprint)
{
    // Step 0 restores the instructions over the prompt's text and wakes the field cursor; the
    // later steps only wait for the copies. reprint is set after a deletion, when the fields have
    // changed too.
    ECWork *w = Work();
    switch (w->state)
    {
    case 0:
        UnfreezeSelectDestFieldCursorSprite();
        PrintECInterfaceTextById(0);
        ShowBg(0);
        if (reprint)
            PrintECFields();
        w->state++;
        return TRUE;
    default:
        return LayerCopyPending();
    }
}

static bool8 Cmd_OpenChooser(void)
{
    ECWork *w = Work();
    switch (w->state)
    {
    case 0:
        FreezeSelectDestFieldCursorSprite();
        HideBg(0);
        // Window 0 is closed before the new contents are printed, so layer 2 stays hidden until
        // the frame opens around it.
        SetWin0(0, 0, 0, 0);
        PrintChooserView();
        w->state++;
        break;
    case 1:
        // Waits until the printed contents have arrived in video memory; the growing window would
        // otherwise uncover old ones.
        if (LayerCopyPending())
            break;
        StartWin2FrameAnim(FRAME_ANIM_OPEN);
        w->state++;
        break;
    case 2:
        if (AnimateFrameResize())
            break;
        CreateSideWindowSprites();
        w->state++;
        break;
    case 3:
        if (SlideSideWindowIn(&w->modeIconWait))
            break;
        // The cursor and arrows come last, when the panel is in place, since the cursor may also
        // stand on a side button.
        CreateRedRectangularCursorSpritePair();
        EC_MoveCursor();
        UpdateVerticalScrollArrowSpriteXPos(96);
        UpdateVerticalScrollArrowVisibility();
        return FALSE;
    }
    return TRUE;
}

static bool8 Cmd_CloseChooser(void)
{
    ECWork *w = Work();
    switch (w->state)
    {
    case 0:
        DestroyRedRectangularCursor();
        HideScrollArrows();
        // Set for SlideSideWindowOut, which begins with the icons only from state 0. The
        // fall-through below lets it start in this same frame.
        w->modeIconState = 0;
        w->state++;
        [[fallthrough]];
    case 1:
        if (SlideSideWindowOut(&w->modeIconWait))
            break;
        StartWin2FrameAnim(FRAME_ANIM_CLOSE);
        w->state++;
        break;
    case 2:
        if (AnimateFrameResize())
            break;
        // The field cursor and layer 0 return only after the frame is gone from the lower part of
        // the screen.
        UnfreezeSelectDestFieldCursorSprite();
        ShowBg(0);
        return FALSE;
    }
    return TRUE;
}

static bool8 Cmd_OpenWordList(void)
{
    ECWork *w = Work();
    switch (w->state)
    {
    case 0:
        DestroyRedRectangularCursor();
        HideScrollArrows();
        w->modeIconState = 0;
        w->state++;
        [[fallthrough]];
    case 1:
        if (SlideSideWindowOut(&w->modeIconWait))
            break;
        // The group names are cleared before the frame widens, so it grows empty and the words
        // appear at full size.
        ClearWin2AndCopyToVram();
        StartWin2FrameAnim(FRAME_ANIM_TO_WORDS);
        w->state++;
        break;
    case 2:
        if (AnimateFrameResize())
            break;
        // The word list begins at its first row, whereas the group list may have left the layer
        // scrolled.
        InitBg2Scroll();
        PrintECRowsWin2(0, 4);
        w->state++;
        break;
    case 3:
        if (LayerCopyPending())
            break;
        CreateSelectWordCursorSprite();
        UpdateVerticalScrollArrowSpriteXPos(120);
        UpdateWordListMarks();
        return FALSE;
    }
    return TRUE;
}

// placed tells the two ways out apart: a chosen word reprints the phrase and closes the frame
// completely, while going back shrinks it to the chooser and rebuilds that view.
static bool8 Cmd_CloseWordList(bool8 placed)
{
    ECWork *w = Work();
    switch (w->state)
    {
    case 0:
        if (placed)
            PrintECFields();
        DestroySpritePtr(&w->selectWordCursorSprite);
        HideScrollArrows();
        HideStartSelectButtonSprites();
        ClearWin2AndCopyToVram();
        StartWin2FrameAnim(placed ? FRAME_ANIM_CLOSE_WORDS : FRAME_ANIM_WORDS_TO_CHOOSER);
        w->state++;
        break;
    case 1:
        if (AnimateFrameResize())
            break;
        if (placed)
        {
            ShowBg(0);
            UnfreezeSelectDestFieldCursorSprite();
            return FALSE;
        }
        // Prints the groups or the keyboard anew, because the words have used the same window, and
        // brings back the chooser's old scroll row.
        PrintChooserView();
        CreateSideWindowSprites();
        w->state++;
        break;
    case 2:
        if (SlideSideWindowIn(&w->modeIconWait))
            break;
        CreateRedRectangularCursorSpritePair();
        EC_MoveCursor();
        UpdateVerticalScrollArrowSpriteXPos(96);
        UpdateVerticalScrollArrowVisibility();
        return FALSE;
    }
    return TRUE;
}

// No printing is needed, as all the groups are already in the window. The cursor and arrows are
// updated after the movement has ended.
static bool8 Cmd_ScrollGroupList(s16 rows)
{
    ECWork *w = Work();
    switch (w->state)
    {
    case 0:
        ScheduleBg2VerticalScroll(rows, 2);
        w->state++;
        [[fallthrough]];
    case 1:
        if (AnimateBg2VerticalScroll())
            break;
        EC_MoveCursor();
        UpdateVerticalScrollArrowVisibility();
        return FALSE;
    }
    return TRUE;
}

static bool8 Cmd_ScrollWordList(s16 rows)
{
    ECWork *w = Work();
    switch (w->state)
    {
    case 0:
    {
        u8 above = GetECSelectWordRowsAbove();
        // The input side has already moved the list, so above is the new top. Going up, that row
        // comes into view; going down it is the lowest of four, so a new top of 5 brings in row 8.
        u8 entering = (u8)(rows < 0 ? above : above + 3);
        ClearECRowsWin2(entering, 1);
        PrintECRowsWin2(entering, 1);
        w->state++;
        break;
    }
    case 1:
        // The entering row is drawn while it is still outside the view, and the scroll starts only
        // when its pixels have been copied.
        if (LayerCopyPending())
            break;
        ScheduleBg2VerticalScroll(rows, 2);
        w->state++;
        break;
    case 2:
        if (AnimateBg2VerticalScroll())
            break;
        UpdateWordListMarks();
        return FALSE;
    }
    return TRUE;
}

static bool8 Cmd_PageWordList(bool8 down)
{
    ECWork *w = Work();
    switch (w->state)
    {
    case 0:
    {
        u8 newTop = GetECSelectWordRowsAbove();
        // bg2ScrollRow still holds the row shown on screen, while the input side already has the
        // new one. The difference is the length of the page turn.
        u16 oldTop = w->bg2ScrollRow;
        if (!down)
        {
            // Upwards only the rows above the old top are new: from 7 to 3 these are rows 3 to 6.
            ClearECRowsWin2(newTop, (u8)(oldTop - newTop));
            PrintECRowsWin2(newTop, (u8)(oldTop - newTop));
        }
        else
        {
            u16 end = (u16)(newTop + 4);
            // The last row's index plus 1 gives the first row past the list. With last row 10 and
            // new top 7, both limits are 11 and rows 7 to 10 are printed.
            u16 last = (u16)(GetECSelectWordNumRows() + 1);
            if (end > last)
                end = last;
            ClearECRowsWin2(newTop, (u8)(end - newTop));
            PrintECRowsWin2(newTop, (u8)(end - newTop));
        }
        w->state++;
        break;
    }
    case 1:
        if (LayerCopyPending())
            break;
        // Negative for a page up. From 7 to 3 it is -4 rows, or 64 pixels at 4 a frame, which
        // takes 16 frames.
        ScheduleBg2VerticalScroll((s16)(GetECSelectWordRowsAbove() - w->bg2ScrollRow), 4);
        w->state++;
        break;
    case 2:
        if (AnimateBg2VerticalScroll())
            break;
        UpdateWordListMarks();
        return FALSE;
    }
    return TRUE;
}

// Folds the frame flat, changes the contents and unfolds it again. The input side has already
// switched isAlphaMode, so PrintChooserView and ModeAnim both work with the new view.
static bool8 Cmd_SwitchView(void)
{
    ECWork *w = Work();
    switch (w->state)
    {
    case 0:
        DestroyRedRectangularCursor();
        HideScrollArrows();
        StartModeIconsAnim(4);
        StartWin2FrameAnim(FRAME_ANIM_FOLD);
        w->modeIconWait = 0;
        w->state++;
        break;
    case 1:
        if (AnimateFrameResize())
            break;
        w->state++;
        [[fallthrough]];
    case 2:
        // Waits for the icons' transition as well, but for at most EC_MODE_ICON_WAIT_LIMIT frames,
        // so the command always gets on.
        if (!ModeIconsSpriteAnimIsEnded() && ++w->modeIconWait < EC_MODE_ICON_WAIT_LIMIT)
            break;
        // At this point the frame is two tiles high and window 0 is empty, so the exchange of
        // contents is not seen.
        PrintChooserView();
        w->state++;
        break;
    case 3:
        if (LayerCopyPending())
            break;
        StartWin2FrameAnim(FRAME_ANIM_UNFOLD);
        StartModeIconsAnim(ModeAnim());
        w->state++;
        break;
    case 4:
        if (AnimateFrameResize())
            break;
        UpdateVerticalScrollArrowSpriteXPos(96);
        UpdateVerticalScrollArrowVisibility();
        CreateRedRectangularCursorSpritePair();
        EC_MoveCursor();
        return FALSE;
    }
    return TRUE;
}

// Commands that only move a cursor finish in one call and return FALSE. The others use state,
// which Setup has set to 0, to go on where the last frame stopped.
static bool8 RunCommand(void)
{
    ECWork *w = Work();
    switch (w->id)
    {
    case ECFUNC_REPRINT_PHRASE:
        if (w->state == 0)
        {
            PrintECFields();
            w->state++;
            return TRUE;
        }
        return LayerCopyPending();
    case ECFUNC_UPDATE_MAIN_CURSOR:
        PlaceFieldCursor();
        return FALSE;
    case ECFUNC_UPDATE_MAIN_CURSOR_ON_BUTTONS:
        PlaceFieldCursorOnFooter();
        return FALSE;
    case ECFUNC_PROMPT_DELETE_ALL:
    case ECFUNC_PROMPT_EXIT:
    case ECFUNC_PROMPT_CONFIRM:
        if (w->state == 0)
        {
            static const u8 kText[] = {1, 2, 3};
            // The subtraction relies on the three prompt ids following one another in the order of
            // the cases above. Confirming starts on yes, while deleting and quitting start on no,
            // so a quick second press of A loses nothing.
            OpenYesNo(kText[w->id - ECFUNC_PROMPT_DELETE_ALL], w->id == ECFUNC_PROMPT_CONFIRM ? 0 : 1);
            w->state++;
            return TRUE;
        }
        return LayerCopyPending();
    case ECFUNC_CLOSE_PROMPT:
        return Cmd_ClosePrompt(FALSE);
    case ECFUNC_CLOSE_PROMPT_AFTER_DELETE:
        return Cmd_ClosePrompt(TRUE);
    case ECFUNC_OPEN_WORD_GROUP:
        return Cmd_OpenChooser();
    case ECFUNC_CLOSE_WORD_GROUP:
        return Cmd_CloseChooser();
    case ECFUNC_OPEN_WORD_SELECT:
        return Cmd_OpenWordList();
    case ECFUNC_CLOSE_WORD_SELECT_AFTER_PLACING:
        return Cmd_CloseWordList(TRUE);
    case ECFUNC_RETURN_TO_WORD_GROUP:
        return Cmd_CloseWordList(FALSE);
    case ECFUNC_UPDATE_WORD_GROUP_CURSOR:
        EC_MoveCursor();
        return FALSE;
    case ECFUNC_GROUP_LIST_SCROLL_DOWN:
        return Cmd_ScrollGroupList(1);
    case ECFUNC_GROUP_LIST_SCROLL_UP:
        return Cmd_ScrollGroupList(-1);
    case ECFUNC_UPDATE_WORD_CURSOR:
        SetSelectWordCursorSpritePos();
        return FALSE;
    case ECFUNC_WORD_LIST_SCROLL_UP:
        return Cmd_ScrollWordList(-1);
    case ECFUNC_WORD_LIST_SCROLL_DOWN:
        return Cmd_ScrollWordList(1);
    case ECFUNC_WORD_LIST_PAGE_UP:
        return Cmd_PageWordList(FALSE);
    case ECFUNC_WORD_LIST_PAGE_DOWN:
        return Cmd_PageWordList(TRUE);
    case ECFUNC_SWITCH_VIEW:
        return Cmd_SwitchView();
    // Reached with ECFUNC_NONE after a command has ended, and reports that nothing is running.
    default:
        return FALSE;
    }
}

// Starts a command and runs its first step at once. The result is not needed, since the caller
// goes on calling Run until that returns FALSE. A new command replaces the current one, so the old
// one must have ended.
void EasyChatInterfaceCommand_Setup(u16 id)
{
    ECWork *w = Work();
    if (w == nullptr)
        return;
    w->id = id;
    w->state = 0;
    EasyChatInterfaceCommand_Run();
}

bool8 EasyChatInterfaceCommand_Run(void)
{
    ECWork *w = Work();
    if (w == nullptr)
        return FALSE;
    if (!RunCommand())
    {
        // Without this, the next Run would repeat a one-step command or go on with the last state
        // of a longer one.
        w->id = ECFUNC_NONE;
        return FALSE;
    }
    return TRUE;
}
