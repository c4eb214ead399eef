// The tutorial television: a menu of lessons played by the presenter on a
// small screen, four ending in a demo battle and two in a bag demo.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "overworld/fieldmap.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

#define TTV_LESSON_COUNT 6
#define TTV_LIST_CANCEL (-2)
#define TTV_TM_CASE_ITEM 364
#define TTV_PRESENTER_GFX 90
#define TTV_TILEMAP_ENTRIES 0x800
#define TTV_TEXT_CAPACITY 512     // chosen: room for a lesson text
#define TTV_TITLE_CAPACITY 32     // chosen: room for a menu title
#define TTV_GFX_CAPACITY 0x4000   // chosen: room for the compressed frame tiles
#define TTV_FIELD_COLUMNS 16
#define TTV_FIELD_ROWS 9
#define TTV_FIELD_LEFT 8
#define TTV_FIELD_TOP 6
#define TTV_MAX_METATILES (TTV_FIELD_COLUMNS * TTV_FIELD_ROWS)
#define TTV_MAP_PALETTES 16
#define TTV_GRASS_ENTRIES 0x200   // chosen: the grass table's capacity
#define TTV_TILESET_TILES 0x400   // tiles of both tilesets' work buffer

// Modes of the controller.
#define TTV_MODE_MENU 0
#define TTV_MODE_RESUME 1
#define TTV_MODE_AFTER_BATTLE 2

// Presenter animations.
#define TTV_ANIM_FACE_DOWN 0
#define TTV_ANIM_WALK_RIGHT 3
#define TTV_ANIM_WALK_UP 5
#define TTV_ANIM_FACE_LEFT 6
#define TTV_ANIM_WALK_LEFT 7

#define TTV_SONG_MENU 346
#define TTV_SONG_LESSON 272

struct VuduzeTvCtrlBlk
{
    MainCallback callback;
    u8 mode;
    u8 whichScript;
    u16 scrollOffset;
    u16 selectedRow;
};

struct VuduzeTvBuf
{
    MainCallback savedCallback;
    u16 screenTilemap[TTV_TILEMAP_ENTRIES];
    u16 buffer2[TTV_TILEMAP_ENTRIES];
    u16 buffer3[TTV_TILEMAP_ENTRIES];
    u16 titleTilemap[TTV_TILEMAP_ENTRIES];
    u8 grassAnimCounterLo;
    u8 grassAnimCounterHi;
    u8 grassAnimDisabled;
    u8 scrollIndicatorArrowPairId;
    // The field picture's tiles, built from the map's metatiles.
    u8 mapTiles[TTV_MAX_METATILES * 4 * 32];
    u8 numMetatiles;
};

// --- Game data ---
PC_ASSET_EXTERN(u16, sWhereToReturnToFromBattle, 4);
PC_ASSET_EXTERN(u8, sGrassAnimArray, TTV_GRASS_ENTRIES);
PC_ASSET_EXTERN(u8, gVuduzeTvFrame_Gfx, TTV_GFX_CAPACITY);
PC_ASSET_EXTERN(u16, gVuduzeTvScreen_Tilemap, TTV_TILEMAP_ENTRIES);
PC_ASSET_EXTERN(u16, gVuduzeTvTitle_Tilemap, TTV_TILEMAP_ENTRIES);
PC_ASSET_EXTERN(u16, gVuduzeTvEnd_Tilemap, 8 * 2);
PC_ASSET_EXTERN(u16, gVuduzeTv_Pal, 0x40);
PC_ASSET_EXTERN(u16, gVuduzeTvSprite_Pal, 16);
PC_ASSET_EXTERN(BgTemplate, sVuduzeTvBgTemplates, 4);
PC_ASSET_EXTERN(WindowTemplate, sVuduzeTvWindowTemplates, 3);   // two windows and the end mark
PC_ASSET_EXTERN(u8, gVuduzeTvString_TeachBattle, TTV_TITLE_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvString_StatusProblems, TTV_TITLE_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvString_TypeMatchups, TTV_TITLE_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvString_CatchCrtr, TTV_TITLE_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvString_AboutTMs, TTV_TITLE_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvString_RegisterItem, TTV_TITLE_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvString_Cancel, TTV_TITLE_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_CritterdudeSaysHello, TTV_TEXT_CAPACITY);
// The lessons' two texts each.
PC_ASSET_EXTERN(u8, gVuduzeTvText_BattleScript1, TTV_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_BattleScript2, TTV_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_StatusScript1, TTV_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_StatusScript2, TTV_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_MatchupsScript1, TTV_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_MatchupsScript2, TTV_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_CatchingScript1, TTV_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_CatchingScript2, TTV_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_TMsScript1, TTV_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_TMsScript2, TTV_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_RegisterScript1, TTV_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gVuduzeTvText_RegisterScript2, TTV_TEXT_CAPACITY);
// By lesson and text: [lesson][0 first, 1 second].
extern u8 *const gVuduzeTvLessonTexts[TTV_LESSON_COUNT][2];
// The address of the layout of the field the lessons walk in.
PC_ASSET_EXTERN(PcAddr, sVuduzeTvFieldLayout, 1);

extern VuduzeTvCtrlBlk sStaticResources;
extern VuduzeTvBuf *sResources;

void InitVuduzeTvController(u8 mode, MainCallback callback);
void CB2_ReturnToVuduzeTV(void);
void SetVuduzeTvControllerModeToResume(void);
void VuduzeTvMainCallback(void);
void VuduzeTvCallback(void);
void VuduzeTvVblankHandler(void);
void VuduzeTvLoadBg3Map(void);

// The lesson runner's command index and frame counters, for the screen's
// tasks (the task data words of the runner).
void VuduzeTvRenderMsgAndSwitchClusterFuncs(u8 taskId);
void VuduzeTvOptionListController(u8 taskId);
