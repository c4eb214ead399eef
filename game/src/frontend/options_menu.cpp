// The options menu: set-up, the game page and the two PC settings pages,
// their input, drawing and scrolling, and the close that stores the game
// options and writes the host's settings file.
#include "frontend/options_menu.h"

#include <cstddef>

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
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "pc_settings.h"
#include "pc_video.h"
#include "script/help_system.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Runs the options screen through a zeroed heap record, sOptionMenuPtr, that the set-up, input and
// drawing functions share. CB2_OptionsMenuFromStartMenu fills it from the save block,
// CB2_OptionMenu builds the screen one step a call, and Task_OptionMenu then fades in, takes
// input, fades out and closes. The two input functions return an OPTION_INPUT code, and the task
// redraws only what that code calls for. Game options stay in the record until the close stores
// them, while PC rows write straight into gPcSettings through the pointers in sPcPages.
PC_ASSET_DATA(BgTemplate, sOptionMenuBgTemplates, 3);
PC_ASSET_DATA(WindowTemplate, sOptionMenuWinTemplates, 4);
PC_ASSET_DATA(u16, sOptionMenuPalette, 16);
PC_ASSET_DATA(u8, sOptionMenuTextColor, 3);
PC_ASSET_DATA(u8, sOptionMenuPickSwitchCancelTextColor, 3);
// Read through OptionMenuItemCount, which replaces a count that does not fit the texts linked in
// here.
PC_ASSET_DATA(u16, sOptionMenuItemCounts, MENUITEM_COUNT);
PC_ASSET_DATA(u8, gText_TextSpeed, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleScene, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleStyle, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Sound, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ButtonMode, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Frame, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TextSpeedSlow, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TextSpeedMid, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TextSpeedFast, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleSceneOn, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleSceneOff, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleStyleShift, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleStyleSet, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SoundMono, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SoundStereo, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ButtonTypeHelp, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ButtonTypeLR, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ButtonTypeLEqualsA, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_FrameType, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Option, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PickSwitchCancel, OPTION_MENU_HINT_CAPACITY);

#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define DISPCNT_WIN0_ON 0x2000
#define BLDCNT_TGT1_BG0 0x0001
#define BLDCNT_EFFECT_DARKEN 0x00C0
#define WININ_WIN0_BG0 0x0001
#define WINOUT_BG0_BG1_BG2_CLR 0x0027
// Packs the first edge into the high byte and the second into the low one: WIN_RANGE(16, 224) is
// 0x10E0.
#define WIN_RANGE(a, b) (u16)(((a) << 8) | (b))

#define ROW_LABEL_X 8
#define ROW_VALUE_X 130
#define ROW_VALUE_WIDTH 70
// Turns a height inside the text window into a screen line. The lower box has its top edge on tile
// row 6, so its inside starts at row 7, and 7 * 8 = 56.
#define HIGHLIGHT_TOP 56
#define TEXT_SKIP_DRAW 0xFF   // print at once, copied by the caller

// Owned by this screen: allocated on entry, freed and set back to null by CloseAndSaveOptionMenu.
// The functions that read it do so without a null test, so they may run only between those two
// points.
OptionMenu *sOptionMenuPtr;

// --- The PC page texts ---
// Built here rather than read from the pack: the pages are this system's.

static constexpr u8 PcTextChar(char c)
{
    // Each run maps by its distance from the first character, which needs the game's letters and
    // digits to lie in unbroken runs too: 'C' becomes CHAR_A + 2.
    if (c >= 'A' && c <= 'Z')
        return (u8)(CHAR_A + (c - 'A'));
    if (c >= 'a' && c <= 'z')
        return (u8)(CHAR_a + (c - 'a'));
    if (c >= '0' && c <= '9')
        return (u8)(CHAR_0 + (c - '0'));
    switch (c)
    {
    case ':':
        return CHAR_COLON;
    case '/':
        return CHAR_SLASH;
    case '-':
        return CHAR_HYPHEN;
    case '.':
        return CHAR_PERIOD;
    case ',':
        return CHAR_COMMA;
    case '!':
        return CHAR_EXCL_MARK;
    // A character without a case above turns into a space, so a new symbol in a page text needs
    // its own case or it prints as a gap.
    default:
        return CHAR_SPACE;
    }
}

// The array is wrapped in a struct because a constexpr function cannot return a bare array.
template <size_t N>
struct PcText
{
    u8 s[N];
};

// N counts the literal's closing zero, which must not go through PcTextChar or it would become a
// space. The loop therefore converts N - 1 characters and the last place takes EOS: "ON" has N = 3
// and gives two letters and EOS, and an empty literal gives EOS alone.
template <size_t N>
static constexpr PcText<N> MakePcText(const char (&ascii)[N])
{
    PcText<N> text{};
    for (size_t i = 0; i + 1 < N; i++)
        text.s[i] = PcTextChar(ascii[i]);
    text.s[N - 1] = EOS;
    return text;
}

// Makes the converted array and a pointer to it under the plain name. The array has static
// storage, so the tables below can keep the pointer for the whole run.
#define PC_TEXT(name, ascii)                               \
    static constexpr auto name##_Text = MakePcText(ascii); \
    const u8 *const name = name##_Text.s

PC_TEXT(sText_PcSettings, "PC SETTINGS");
PC_TEXT(sText_PcDisplay, "PC DISPLAY");
PC_TEXT(sText_PcAudio, "PC AUDIO");
PC_TEXT(sText_PcHint, "LEFT/RIGHT: CHANGE  B: SAVE AND BACK");
PC_TEXT(sText_More, "MORE");
PC_TEXT(sText_ScrollUp, "UP");
PC_TEXT(sText_ScrollDown, "DN");
PC_TEXT(sText_X, "x");
// The volume is 0-10 of full: the number reads as tenths.
PC_TEXT(sText_Percent, "/10");
// Marks a number row without a prefix or suffix; PcRowValueString also uses it when the row's
// pointer is null.
PC_TEXT(sText_Empty, "");
PC_TEXT(sText_Fullscreen, "FULL SCREEN");
PC_TEXT(sText_WindowSize, "WINDOW SIZE");
PC_TEXT(sText_Filter, "FILTER");
PC_TEXT(sText_Scaling, "SCALING");
PC_TEXT(sText_Colors, "COLORS");
PC_TEXT(sText_Widescreen, "WIDE SCREEN");
PC_TEXT(sText_Vsync, "VSYNC");
PC_TEXT(sText_NextPage, "NEXT PAGE");
PC_TEXT(sText_Volume, "VOLUME");
PC_TEXT(sText_Mixer, "MIXER");
PC_TEXT(sText_FastForward, "FAST FORWARD");
PC_TEXT(sText_Back, "BACK");
PC_TEXT(sText_On, "ON");
// Serves the two-way rows through sOffOnLabels as well as the wide screen row, so a change of
// wording shows in all of them.
PC_TEXT(sText_WideOff, "OFF");
PC_TEXT(sText_FilterNearest, "NEAREST");
PC_TEXT(sText_FilterSharp, "SHARP");
PC_TEXT(sText_FilterSmooth, "SMOOTH");
PC_TEXT(sText_FilterLcd, "LCD");
PC_TEXT(sText_FilterCrt, "CRT");
PC_TEXT(sText_ScaleFit, "FIT");
PC_TEXT(sText_ScaleInteger, "INTEGER");
PC_TEXT(sText_ScaleStretch, "STRETCH");
PC_TEXT(sText_ColorsPc, "PC");
PC_TEXT(sText_ColorsVnt, "HANDHELD");
PC_TEXT(sText_Wide1610, "16:10");
PC_TEXT(sText_Wide169, "16:9");
PC_TEXT(sText_WideAuto, "AUTO");
PC_TEXT(sText_MixerVnt, "HANDHELD");
PC_TEXT(sText_MixerHq, "HIGH");

#undef PC_TEXT

// PcRowValueString indexes these tables by the value minus the row's min, so each needs max - min
// + 1 entries in the order of the stored numbers: the filter row runs from 0 to 4 and has five.
static const u8 *const sOffOnLabels[] = {sText_WideOff, sText_On};
static const u8 *const sFilterLabels[] = {sText_FilterNearest, sText_FilterSharp, sText_FilterSmooth, sText_FilterLcd,
                                          sText_FilterCrt};
static const u8 *const sScalingLabels[] = {sText_ScaleFit, sText_ScaleInteger, sText_ScaleStretch};
static const u8 *const sColorLabels[] = {sText_ColorsPc, sText_ColorsVnt};
static const u8 *const sWideLabels[] = {sText_WideOff, sText_Wide1610, sText_Wide169, sText_WideAuto};
static const u8 *const sMixerLabels[] = {sText_MixerVnt, sText_MixerHq};

// Page slot 0 is the game page and stays empty.
const PcOptionRow sPcPages[OPTION_PAGE_COUNT][PC_PAGE_ROWS] = {
    {},
    {
        {sText_Fullscreen, PCROW_VALUE, &gPcSettings.fullscreen, 0, 1, sOffOnLabels, nullptr, nullptr},
        {sText_WindowSize, PCROW_VALUE, &gPcSettings.window_scale, 2, 8, nullptr, sText_X, sText_Empty},
        {sText_Filter, PCROW_VALUE, &gPcSettings.filter, 0, 4, sFilterLabels, nullptr, nullptr},
        {sText_Scaling, PCROW_VALUE, &gPcSettings.scaling, 0, 2, sScalingLabels, nullptr, nullptr},
        {sText_Colors, PCROW_VALUE, &gPcSettings.color_correct, 0, 1, sColorLabels, nullptr, nullptr},
        {sText_Widescreen, PCROW_VALUE, &gPcSettings.widescreen, 0, 3, sWideLabels, nullptr, nullptr},
        {sText_Vsync, PCROW_VALUE, &gPcSettings.vsync, 0, 1, sOffOnLabels, nullptr, nullptr},
        {sText_NextPage, PCROW_NEXT, nullptr, 0, 0, nullptr, nullptr, nullptr},
    },
    {
        // The settings file's volume range: 0 silent to 10 full.
        {sText_Volume, PCROW_VALUE, &gPcSettings.volume, 0, 10, nullptr, sText_Empty, sText_Percent},
        {sText_Mixer, PCROW_VALUE, &gPcSettings.hq_audio, 0, 1, sMixerLabels, nullptr, nullptr},
        {sText_FastForward, PCROW_VALUE, &gPcSettings.fast_forward, 2, 8, nullptr, sText_X, sText_Empty},
        {sText_Back, PCROW_BACK, nullptr, 0, 0, nullptr, nullptr, nullptr},
    },
};

// --- Game rows ---

static const u8 *const sOptionMenuItemsNames[MENUITEM_CANCEL] = {
    gText_TextSpeed,
    gText_BattleScene,
    gText_BattleStyle,
    gText_Sound,
    gText_ButtonMode,
    gText_Frame,
};
// The stored option number is the index here, so a new order would change what an existing save
// shows: text speed 1 is the middle entry.
static const u8 *const sTextSpeedOptions[] = {gText_TextSpeedSlow, gText_TextSpeedMid, gText_TextSpeedFast};
// ON comes first because the saved field counts the other way: optionsBattleSceneOff is 0 while
// the scenes are on.
static const u8 *const sBattleSceneOptions[] = {gText_BattleSceneOn, gText_BattleSceneOff};
static const u8 *const sBattleStyleOptions[] = {gText_BattleStyleShift, gText_BattleStyleSet};
static const u8 *const sSoundOptions[] = {gText_SoundMono, gText_SoundStereo};
static const u8 *const sButtonTypeOptions[] = {gText_ButtonTypeHelp, gText_ButtonTypeLR, gText_ButtonTypeLEqualsA};

// The value texts of each game row (the frame row's count is the styles').
static const u16 sOptionRowTextCounts[MENUITEM_CANCEL] = {3, 2, 2, 2, 3, NUM_USER_FRAME_STYLES};
// The frame row has no table, as its text is built from a number. BufferGameRowString handles that
// row before it looks here, so the null is not indexed.
static const u8 *const *const sOptionRowTexts[MENUITEM_CANCEL] = {
    sTextSpeedOptions,
    sBattleSceneOptions,
    sBattleStyleOptions,
    sSoundOptions,
    sButtonTypeOptions,
    nullptr,
};

static const u8 *const sPageHeaders[OPTION_PAGE_COUNT] = {gText_Option, sText_PcDisplay, sText_PcAudio};

// The pack's count is taken only from 1 up to the number of texts; zero or more than that falls
// back to the number of texts. With three texts, counts of 0 and 5 both give 3, while 2 stays 2.
// This keeps an accepted value inside sOptionRowTexts. The last row, which has no value, gives 0.
u16 OptionMenuItemCount(u8 row)
{
    if (row >= MENUITEM_CANCEL)
        return 0;
    u16 count = sOptionMenuItemCounts[row];
    if (count == 0 || count > sOptionRowTextCounts[row])
        return sOptionRowTextCounts[row];
    return count;
}

static u8 FontHeight(void)
{
    return GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT);
}

// Rows lie one pixel closer than the font is high, below a margin of two: a font 14 high puts them
// at 2, 15 and 28. Labels, values and the highlight all use this, which keeps them level.
static u8 RowY(u8 shownRow)
{
    return (u8)(shownRow * (FontHeight() - 1) + 2);
}

static bool8 OnPcPage(void)
{
    return sOptionMenuPtr->page != OPTION_PAGE_GAME;
}

// Gives null for the game page and for a row past the page's end; PcRowValueString turns that null
// into an empty text.
static const PcOptionRow *PcRow(u8 page, u16 row)
{
    if (page == OPTION_PAGE_GAME || page >= OPTION_PAGE_COUNT || row >= PcPageRowCount(page))
        return nullptr;
    return &sPcPages[page][row];
}

// --- Entry ---

void CB2_OptionsMenuFromStartMenu(void)
{
    // The way out must exist before anything can fail, since the allocation below already leaves
    // through it.
    if (gMain.savedCallback == nullptr)
        gMain.savedCallback = CB2_ReturnToFieldWithOpenMenu;
    // The zeroing matters: cursorPos, loadState and loadPaletteState are not set here, and the
    // first set-up step, the palette loader and the task all count on starting from 0.
    sOptionMenuPtr = (OptionMenu *)AllocZeroed(sizeof(OptionMenu));
    if (sOptionMenuPtr == nullptr)
    {
        // Without its record the screen cannot open: straight back.
        SetMainCallback2(gMain.savedCallback);
        return;
    }
    OptionMenu *menu = sOptionMenuPtr;
    menu->option[MENUITEM_TEXTSPEED] = gSaveBlock2Ptr->optionsTextSpeed;
    menu->option[MENUITEM_BATTLESCENE] = gSaveBlock2Ptr->optionsBattleSceneOff;
    menu->option[MENUITEM_BATTLESTYLE] = gSaveBlock2Ptr->optionsBattleStyle;
    menu->option[MENUITEM_SOUND] = gSaveBlock2Ptr->optionsSound;
    menu->option[MENUITEM_BUTTONMODE] = gSaveBlock2Ptr->optionsButtonMode;
    menu->option[MENUITEM_FRAMETYPE] = gSaveBlock2Ptr->optionsWindowFrameType;
    // Needs the values loaded above. One that is out of range for its row drops to 0, so drawing
    // and stepping start from an entry that exists.
    for (u8 row = 0; row < MENUITEM_CANCEL; row++)
    {
        if (menu->option[row] >= OptionMenuItemCount(row))
            menu->option[row] = 0;
    }
    menu->page = OPTION_PAGE_GAME;
    menu->scroll = 0;
    SetHelpContext(OPTION_MENU_HELP_CONTEXT);
    SetMainCallback2(CB2_OptionMenu);
}

// The main callback of the finished screen, set by SetOptionMenuTask. Tasks run first so that what
// Task_OptionMenu changes is in this pass's sprite and fade work.
void CB2_InitOptionMenu(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

// Sends what CB2_InitOptionMenu prepared to the hardware during the blank, when the picture is not
// being drawn.
void VBlankCB_OptionMenu(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// Must come before InitOptionMenuBg, so that the previous screen's callbacks do not write to video
// memory while it is being cleared.
void OptionMenu_InitCallbacks(void)
{
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
}

void OptionMenu_SetVBlankCallback(void)
{
    SetVBlankCallback(VBlankCB_OptionMenu);
}

// Has to follow OptionMenu_ResetSpriteData, whose ResetTasks would remove the new task again.
void SetOptionMenuTask(void)
{
    CreateTask(Task_OptionMenu, 0);
    SetMainCallback2(CB2_InitOptionMenu);
}

void OptionMenu_ResetSpriteData(void)
{
    ResetSpriteData();
    ResetPaletteFade();
    FreeAllSpritePalettes();
    ResetTasks();
    ScanlineEffect_Stop();
}

// --- Set-up ---

static void InitOptionMenuBg(void)
{
    DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
    DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sOptionMenuBgTemplates, 3);
    for (u8 bg = 0; bg < 3; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
    InitWindows(sOptionMenuWinTemplates);
    DeactivateAllTextPrinters();
    // Makes the highlight. Layer 0 is darkened wherever the effect bit 0x20 is on, and only WINOUT
    // carries it, so the row under window 0 stays bright while the rest dims. Moving the highlight
    // then takes nothing but new window edges.
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_TGT1_BG0 | BLDCNT_EFFECT_DARKEN);
    SetGpuReg(REG_OFFSET_BLDY, 2);
    SetGpuReg(REG_OFFSET_WININ, WININ_WIN0_BG0);
    SetGpuReg(REG_OFFSET_WINOUT, WINOUT_BG0_BG1_BG2_CLR);
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON | DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP);
    ShowBg(0);
    ShowBg(1);
    ShowBg(2);
}

// Uses the style now chosen in the record, not the saved one. The box's map already points at
// these tiles, so loading others over them changes the frame on screen without a new DrawBox.
static void LoadFrameStyle(void)
{
    LoadUserWindowGfxByFrameOnBg(1, (u8)sOptionMenuPtr->option[MENUITEM_FRAMETYPE], OPTION_MENU_FRAME_TILE,
                                 OPTION_MENU_FRAME_PAL * 16);
}

// One part a call; TRUE once all are in.
static bool8 LoadOptionMenuPalette(void)
{
    switch (sOptionMenuPtr->loadPaletteState)
    {
    case 0:
        LoadFrameStyle();
        break;
    case 1:
        // Offsets count colours while sizes count bytes: 0x10 is the start of palette 1, 0xF0 that
        // of palette 15, and 0x20 bytes are sixteen colours.
        LoadPalette(sOptionMenuPalette, 0x10, sizeof(sOptionMenuPalette));
        LoadPalette(GetTextWindowPalette(2), 0xF0, 0x20);
        break;
    case 2:
        LoadStdWindowGfxOnBg(1, OPTION_MENU_STD_FRAME_TILE, OPTION_MENU_STD_FRAME_PAL * 16);
        break;
    // Reached on the fourth call, which lets CB2_OptionMenu go on. The state is not advanced here,
    // so a further call would load nothing.
    default:
        return TRUE;
    }
    sOptionMenuPtr->loadPaletteState++;
    return FALSE;
}

static void PrintOptionMenuHeader(void)
{
    FillWindowPixelBuffer(0, PIXEL_FILL(1));
    AddTextPrinterParameterized(0, FONT_NORMAL, sPageHeaders[sOptionMenuPtr->page], 8, 1, TEXT_SKIP_DRAW, nullptr);
    PutWindowTilemap(0);
    CopyWindowToVram(0, COPYWIN_FULL);
}

// A nine-tile box on layer 1 over columns left-right and rows top-bottom.
static void DrawBox(u16 tile, u8 left, u8 top, u8 right, u8 bottom, u8 palette)
{
    // The edges belong to the box, so the inside is two tiles smaller: columns 1 to 28 leave 26
    // and rows 2 to 5 leave 2. The right and bottom edges must lie beyond the left and top ones,
    // as these differences are kept in a byte. The nine tiles follow each other from top left to
    // bottom right.
    u8 width = (u8)(right - left - 1);
    u8 height = (u8)(bottom - top - 1);
    FillBgTilemapBufferRect(1, tile + 0, left, top, 1, 1, palette);
    FillBgTilemapBufferRect(1, tile + 1, left + 1, top, width, 1, palette);
    FillBgTilemapBufferRect(1, tile + 2, right, top, 1, 1, palette);
    FillBgTilemapBufferRect(1, tile + 3, left, top + 1, 1, height, palette);
    FillBgTilemapBufferRect(1, tile + 4, left + 1, top + 1, width, height, palette);
    FillBgTilemapBufferRect(1, tile + 5, right, top + 1, 1, height, palette);
    FillBgTilemapBufferRect(1, tile + 6, left, bottom, 1, 1, palette);
    FillBgTilemapBufferRect(1, tile + 7, left + 1, bottom, width, 1, palette);
    FillBgTilemapBufferRect(1, tile + 8, right, bottom, 1, 1, palette);
}

// Needed once only, because all pages share the two boxes; RedrawPage leaves layer 1 alone.
static void DrawOptionMenuBg(void)
{
    DrawBox(OPTION_MENU_STD_FRAME_TILE, 1, 2, 28, 5, OPTION_MENU_STD_FRAME_PAL);
    DrawBox(OPTION_MENU_FRAME_TILE, 1, 6, 28, 19, OPTION_MENU_FRAME_PAL);
    CopyBgTilemapBufferToVram(1);
}

// Clears the whole of window 1, values included, so DrawVisibleValues has to run after it, as it
// does both in the set-up and in RedrawPage.
static void LoadOptionMenuItemNames(void)
{
    OptionMenu *menu = sOptionMenuPtr;
    FillWindowPixelBuffer(1, PIXEL_FILL(1));
    if (!OnPcPage())
    {
        for (u8 row = 0; row < MENUITEM_CANCEL; row++)
            AddTextPrinterParameterized(1, FONT_NORMAL, sOptionMenuItemsNames[row], ROW_LABEL_X, RowY(row),
                                        TEXT_SKIP_DRAW, nullptr);
        AddTextPrinterParameterized(1, FONT_NORMAL, sText_PcSettings, ROW_LABEL_X, RowY(MENUITEM_CANCEL),
                                    TEXT_SKIP_DRAW, nullptr);
    }
    else
    {
        u8 count = PcPageRowCount(menu->page);
        for (u8 shown = 0; shown < PC_VISIBLE_ROWS && menu->scroll + shown < count; shown++)
            AddTextPrinterParameterized(1, FONT_NORMAL, sPcPages[menu->page][menu->scroll + shown].name,
                                        ROW_LABEL_X, RowY(shown), TEXT_SKIP_DRAW, nullptr);
        // The scroll marks start at x 200, where the value column ends (130 + 70), so
        // BufferOptionMenuString does not wipe them when it clears a value.
        if (menu->scroll > 0)
            AddTextPrinterParameterized(1, FONT_NORMAL, sText_ScrollUp, 200, 2, TEXT_SKIP_DRAW, nullptr);
        // 6 * height - 4 is RowY(6) multiplied out, which puts this mark level with the seventh
        // row shown.
        if (menu->scroll + PC_VISIBLE_ROWS < count)
            AddTextPrinterParameterized(1, FONT_NORMAL, sText_ScrollDown, 200, (u8)(6 * FontHeight() - 4),
                                        TEXT_SKIP_DRAW, nullptr);
    }
    PutWindowTilemap(1);
    CopyWindowToVram(1, COPYWIN_FULL);
}

// Returns the place of the closing EOS, so more text can be joined on. A number row becomes
// prefix, digits and suffix: a window size of 3 reads x3 and a volume of 7 reads 7/10. A null row
// gives an empty text.
u8 *PcRowValueString(u8 *dest, const PcOptionRow *row)
{
    *dest = EOS;
    if (row == nullptr)
        return dest;
    switch (row->kind)
    {
    case PCROW_NEXT:
        return StringCopy(dest, sText_More);
    case PCROW_VALUE:
    {
        int value = row->value != nullptr ? *row->value : row->min;
        // Labels only inside the bounds; any other value shows its number.
        if (row->labels != nullptr && value >= row->min && value <= row->max)
            return StringCopy(dest, row->labels[value - row->min]);
        u8 *end = StringCopy(dest, row->prefix != nullptr ? row->prefix : sText_Empty);
        // Two digits are enough for the largest bound in sPcPages, 10; a negative value prints as
        // 0.
        end = ConvertIntToDecimalStringN(end, value < 0 ? 0 : value, STR_CONV_MODE_LEFT_ALIGN, 2);
        return StringCopy(end, row->suffix != nullptr ? row->suffix : sText_Empty);
    }
    default:
        return dest;
    }
}

// A row or value that has no text leaves dest empty, so the caller can print it without a test of
// its own.
static void BufferGameRowString(u8 *dest, u8 row)
{
    u16 value = sOptionMenuPtr->option[row];
    *dest = EOS;
    if (row == MENUITEM_FRAMETYPE)
    {
        u8 *end = StringCopy(dest, gText_FrameType);
        // Frame styles are stored from 0 but shown from 1, so option 0 reads as 1.
        ConvertIntToDecimalStringN(end, value + 1, STR_CONV_MODE_RIGHT_ALIGN, 2);
    }
    else if (row == MENUITEM_CANCEL)
    {
        StringCopy(dest, sText_More);
    }
    else if (row < MENUITEM_CANCEL && value < sOptionRowTextCounts[row])
    {
        StringCopy(dest, sOptionRowTexts[row][value]);
    }
}

// Takes the row's index on its page, not its place on screen, and ignores a row that is scrolled
// out of view.
static void BufferOptionMenuString(u8 row)
{
    OptionMenu *menu = sOptionMenuPtr;
    u8 text[OPTION_MENU_TEXT_CAPACITY * 3];
    u8 shown = row;
    text[0] = EOS;
    if (!OnPcPage())
    {
        if (row >= MENUITEM_COUNT)
            return;
        BufferGameRowString(text, row);
    }
    else
    {
        if (row < menu->scroll || row >= menu->scroll + PC_VISIBLE_ROWS)
            return;
        shown = (u8)(row - menu->scroll);
        PcRowValueString(text, PcRow(menu->page, row));
    }
    u8 y = RowY(shown);
    // The old text goes first, as a shorter one would leave its tail behind: PC printed over
    // HANDHELD would keep the last letters.
    FillWindowPixelRect(1, PIXEL_FILL(1), ROW_VALUE_X, y, ROW_VALUE_WIDTH, FontHeight());
    AddTextPrinterParameterized3(1, FONT_NORMAL, ROW_VALUE_X, y, sOptionMenuTextColor, TEXT_SKIP_DRAW, text);
    PutWindowTilemap(1);
    CopyWindowToVram(1, COPYWIN_FULL);
}

static void UpdateSettingSelectionDisplay(void)
{
    OptionMenu *menu = sOptionMenuPtr;
    u8 shown = (u8)(OnPcPage() ? menu->cursorPos - menu->scroll : menu->cursorPos);
    u16 top = (u16)(RowY(shown) + HIGHLIGHT_TOP);
    SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(16, 224));
    SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(top & 0xFF, (top + FontHeight()) & 0xFF));
}

static void OptionMenu_PickSwitchCancel(void)
{
    const u8 *hint = OnPcPage() ? sText_PcHint : gText_PickSwitchCancel;
    s32 width = GetStringWidth(FONT_SMALL, hint, 0);
    FillWindowPixelBuffer(2, PIXEL_FILL(15));
    // Sets the hint flush right at x 228: a text 100 pixels wide starts at 128. The start is kept
    // in a byte, so a hint must not be wider than 228.
    AddTextPrinterParameterized3(2, FONT_SMALL, (u8)(228 - width), 0, sOptionMenuPickSwitchCancelTextColor, 0,
                                 hint);
    PutWindowTilemap(2);
    CopyWindowToVram(2, COPYWIN_FULL);
}

// May ask for rows past the page's end: the game page ignores them, and on a PC page they get an
// empty text, which blanks their value area.
static void DrawVisibleValues(void)
{
    u8 first = OnPcPage() ? sOptionMenuPtr->scroll : 0;
    for (u8 i = 0; i < PC_VISIBLE_ROWS; i++)
        BufferOptionMenuString((u8)(first + i));
}

// gMain.state picks one step a call, and the order matters: the old callbacks go before memory is
// cleared, sprites and fades are reset before palettes load, and names are printed before values
// because printing them clears the window.
void CB2_OptionMenu(void)
{
    switch (gMain.state)
    {
    case 0:
        OptionMenu_InitCallbacks();
        break;
    case 1:
        InitOptionMenuBg();
        break;
    case 2:
        OptionMenu_ResetSpriteData();
        break;
    case 3:
        // Returning here keeps gMain.state at 3, so the next call loads the next part.
        if (!LoadOptionMenuPalette())
            return;
        break;
    case 4:
        PrintOptionMenuHeader();
        break;
    case 5:
        DrawOptionMenuBg();
        break;
    case 6:
        LoadOptionMenuItemNames();
        break;
    case 7:
        DrawVisibleValues();
        break;
    case 8:
        UpdateSettingSelectionDisplay();
        break;
    case 9:
        OptionMenu_PickSwitchCancel();
        break;
    default:
        SetOptionMenuTask();
        return;
    }
    gMain.state++;
}

// --- Input ---

u8 PcPageRowCount(u8 page)
{
    if (page == OPTION_PAGE_GAME || page >= OPTION_PAGE_COUNT)
        return 0;
    u8 count = 0;
    // A null name ends the page. Rows left out of a page's list in sPcPages are zeroed by the
    // language, which gives the display page 8 rows and the audio page 4.
    while (count < PC_PAGE_ROWS && sPcPages[page][count].name != nullptr)
        count++;
    return count;
}

// Steps a value and wraps it at the row's bounds: a window size of 8 plus 1 gives 2. A value
// already outside comes back to the nearer end when stepped towards the range, so 12 in a range of
// 0 to 10 goes to 10 on a step down.
void PcRowStep(const PcOptionRow *row, int delta)
{
    if (row == nullptr || row->kind != PCROW_VALUE || row->value == nullptr)
        return;
    // Added in the wider type so that a step from the largest int does not overflow before the
    // bounds are tested.
    long long next = (long long)*row->value + delta;
    if (next > row->max)
        next = delta > 0 ? row->min : row->max;
    else if (next < row->min)
        next = delta < 0 ? row->max : row->min;
    *row->value = (int)next;
}

// Moves on one page, and from the last back to the game page. Cursor and scroll restart at the top
// because the pages differ in length.
void PcSwitchPage(u8 page)
{
    OptionMenu *menu = sOptionMenuPtr;
    menu->scroll = 0;
    menu->cursorPos = 0;
    menu->page = (u8)(page + 1 >= OPTION_PAGE_COUNT ? OPTION_PAGE_GAME : page + 1);
}

// Scrolls just far enough to show the cursor. With seven rows visible, cursor 7 at scroll 0 gives
// scroll 1. TRUE tells the caller that the names moved too and the whole page has to be redrawn.
bool8 PcScrollToCursor(void)
{
    OptionMenu *menu = sOptionMenuPtr;
    u8 before = menu->scroll;
    if (menu->cursorPos < menu->scroll)
        menu->scroll = (u8)menu->cursorPos;
    else if (menu->cursorPos >= menu->scroll + PC_VISIBLE_ROWS)
        menu->scroll = (u8)(menu->cursorPos - (PC_VISIBLE_ROWS - 1));
    return menu->scroll != before;
}

u8 OptionMenu_ProcessInput(void)
{
    OptionMenu *menu = sOptionMenuPtr;
    u16 row = menu->cursorPos;
    // Tested ahead of the close further down, which also answers to A: on this row A opens the
    // display page instead.
    if ((gMain.newKeys & A_BUTTON) && row == MENUITEM_CANCEL)
    {
        menu->page = OPTION_PAGE_DISPLAY;
        menu->scroll = 0;
        menu->cursorPos = 0;
        PlaySE(SE_SELECT);
        return OPTION_INPUT_REDRAW_PAGE;
    }
    if (gMain.newAndRepeatedKeys & (DPAD_RIGHT | DPAD_LEFT))
    {
        if (row >= MENUITEM_CANCEL)
            return OPTION_INPUT_NONE;
        u16 count = OptionMenuItemCount((u8)row);
        u16 &value = menu->option[row];
        if (value >= count)
            value = 0;
        // Both ways wrap: with three choices, right from 2 gives 0 and left from 0 gives 2. Right
        // wins if both keys are down.
        if (gMain.newAndRepeatedKeys & DPAD_RIGHT)
            value = (u16)(value + 1 >= count ? 0 : value + 1);
        else
            value = (u16)(value == 0 ? count - 1 : value - 1);
        return row == MENUITEM_FRAMETYPE ? OPTION_INPUT_FRAME_CHANGED : OPTION_INPUT_VALUE_CHANGED;
    }
    if (gMain.newAndRepeatedKeys & DPAD_UP)
    {
        menu->cursorPos = (u16)(row == 0 ? MENUITEM_CANCEL : row - 1);
        return OPTION_INPUT_CURSOR_MOVED;
    }
    if (gMain.newAndRepeatedKeys & DPAD_DOWN)
    {
        menu->cursorPos = (u16)(row >= MENUITEM_CANCEL ? 0 : row + 1);
        return OPTION_INPUT_CURSOR_MOVED;
    }
    if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        return OPTION_INPUT_CLOSE;
    return OPTION_INPUT_NONE;
}

u8 PcOptionMenu_ProcessInput(void)
{
    OptionMenu *menu = sOptionMenuPtr;
    u8 count = PcPageRowCount(menu->page);
    if (count == 0)
        return OPTION_INPUT_NONE;
    // Brings the cursor onto an existing row before it is used as an index on the next line.
    if (menu->cursorPos >= count)
        menu->cursorPos = 0;
    const PcOptionRow *row = &sPcPages[menu->page][menu->cursorPos];
    if ((gMain.newKeys & A_BUTTON) && row->kind == PCROW_NEXT)
    {
        PcSwitchPage(menu->page);
        PlaySE(SE_SELECT);
        return OPTION_INPUT_REDRAW_PAGE;
    }
    if (gMain.newAndRepeatedKeys & (DPAD_RIGHT | DPAD_LEFT))
    {
        if (row->kind != PCROW_VALUE)
            return OPTION_INPUT_NONE;
        PcRowStep(row, (gMain.newAndRepeatedKeys & DPAD_RIGHT) ? 1 : -1);
        // The new value is already in gPcSettings and is applied at once, so the change shows
        // while the menu is open; only the file waits for PcSettingsSave.
        PcSettingsApplyVideo();
        return OPTION_INPUT_VALUE_CHANGED;
    }
    if (gMain.newAndRepeatedKeys & DPAD_UP)
    {
        menu->cursorPos = (u16)(menu->cursorPos == 0 ? count - 1 : menu->cursorPos - 1);
        return PcScrollToCursor() ? OPTION_INPUT_REDRAW_PAGE : OPTION_INPUT_CURSOR_MOVED;
    }
    if (gMain.newAndRepeatedKeys & DPAD_DOWN)
    {
        if (menu->cursorPos + 1 >= count)
        {
            // Read before the scroll is cleared: only a page that was scrolled needs its names
            // drawn again.
            bool8 scrolled = menu->scroll != 0;
            menu->cursorPos = 0;
            menu->scroll = 0;
            return scrolled ? OPTION_INPUT_REDRAW_PAGE : OPTION_INPUT_CURSOR_MOVED;
        }
        menu->cursorPos++;
        return PcScrollToCursor() ? OPTION_INPUT_REDRAW_PAGE : OPTION_INPUT_CURSOR_MOVED;
    }
    // B leaves from any row, but only to the game page; the menu itself closes from there alone.
    if ((gMain.newKeys & B_BUTTON) || ((gMain.newKeys & A_BUTTON) && row->kind == PCROW_BACK))
    {
        PcSettingsSave();
        menu->cursorPos = 0;
        menu->page = OPTION_PAGE_GAME;
        menu->scroll = 0;
        PlaySE(SE_SELECT);
        return OPTION_INPUT_REDRAW_PAGE;
    }
    return OPTION_INPUT_NONE;
}

// --- Task ---

static void RedrawPage(void)
{
    // Only the three windows and the highlight depend on the page. Frames and palettes stay as the
    // set-up left them.
    PrintOptionMenuHeader();
    LoadOptionMenuItemNames();
    DrawVisibleValues();
    UpdateSettingSelectionDisplay();
    OptionMenu_PickSwitchCancel();
}

static void CloseAndSaveOptionMenu(u8 taskId)
{
    OptionMenu *menu = sOptionMenuPtr;
    gFieldCallback = FieldCB_DefaultWarpExit;
    SetMainCallback2(gMain.savedCallback);
    FreeAllWindowBuffers();
    // The options must be copied out before the record is freed below.
    gSaveBlock2Ptr->optionsTextSpeed = menu->option[MENUITEM_TEXTSPEED];
    gSaveBlock2Ptr->optionsBattleSceneOff = menu->option[MENUITEM_BATTLESCENE];
    gSaveBlock2Ptr->optionsBattleStyle = menu->option[MENUITEM_BATTLESTYLE];
    gSaveBlock2Ptr->optionsSound = menu->option[MENUITEM_SOUND];
    gSaveBlock2Ptr->optionsButtonMode = (u8)menu->option[MENUITEM_BUTTONMODE];
    gSaveBlock2Ptr->optionsWindowFrameType = menu->option[MENUITEM_FRAMETYPE];
    // The sound choice takes effect for cries here at the close, not while the row is being
    // changed.
    SetCritterCryStereo(gSaveBlock2Ptr->optionsSound);
    PcSettingsSave();
    Free(sOptionMenuPtr);
    sOptionMenuPtr = nullptr;
    DestroyTask(taskId);
}

// loadState runs from 0 to 5: fade in, wait, input, fade out, wait, close. The last step frees the
// record and destroys the task, so the function must not run again after it.
void Task_OptionMenu(u8 taskId)
{
    OptionMenu *menu = sOptionMenuPtr;
    switch (menu->loadState)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        // Set only after the fade has been started, so that no palette transfer happens ahead of
        // it.
        OptionMenu_SetVBlankCallback();
        menu->loadState++;
        break;
    case 1:
        if (!gPaletteFade.active)
            menu->loadState = 2;
        break;
    case 2:
    {
        // While the link is busy no key is read, which also holds back the close.
        if (IsActiveOverworldLinkBusy())
            break;
        u8 result = OnPcPage() ? PcOptionMenu_ProcessInput() : OptionMenu_ProcessInput();
        switch (result)
        {
        case OPTION_INPUT_CLOSE:
            menu->loadState++;
            break;
        // A new frame needs its tiles loaded as well as its number printed.
        case OPTION_INPUT_FRAME_CHANGED:
            LoadFrameStyle();
            BufferOptionMenuString((u8)menu->cursorPos);
            break;
        case OPTION_INPUT_CURSOR_MOVED:
            UpdateSettingSelectionDisplay();
            break;
        case OPTION_INPUT_VALUE_CHANGED:
            BufferOptionMenuString((u8)menu->cursorPos);
            break;
        case OPTION_INPUT_REDRAW_PAGE:
            RedrawPage();
            break;
        }
        break;
    }
    case 3:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        menu->loadState++;
        break;
    case 4:
        if (!gPaletteFade.active)
            menu->loadState = 5;
        break;
    case 5:
        CloseAndSaveOptionMenu(taskId);
        break;
    }
}
