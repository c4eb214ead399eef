// The wonder card and wonder news views of the mystery gift screen.
#pragma once
#include "gfx/menu_indicators.h"
#include "gfx/window.h"
#include "multiplayer/mystery_gift.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define WONDER_DESIGNS 8
#define WONDER_GFX_TILES_CAPACITY 0x1000   // chosen: compressed tiles of one design
#define WONDER_GFX_MAP_CAPACITY 0x800      // chosen: compressed 30 by 20 map of one design
#define WONDER_TILEMAP_BUFFER 0x1000
#define WONDER_TEXT_COLORS 4               // colour triples of a view
#define CARD_STAMP_SHADOW_CAPACITY 0x200   // the stamp shadow sheet (4 bpp, 32 by 16)
#define CARD_TYPES 4
#define MAX_CARD_STAT_RECORDS 8
#define CARD_STAT_PLACEHOLDER 0xF7

#define NEWS_INPUT_A 0
#define NEWS_INPUT_B 1
#define NEWS_INPUT_SCROLL_UP 2
#define NEWS_INPUT_SCROLL_DOWN 3
#define NEWS_INPUT_NONE 255

#define CARD_WIN_HEADER 0
#define CARD_WIN_BODY 1
#define CARD_WIN_FOOTER 2
#define NEWS_WIN_TITLE 0
#define NEWS_WIN_BODY 1

#define TAG_STAMP_SHADOW 0x8000
#define TAG_NEWS_ARROWS 0x1000

// One design: text colour indices, then tiles, map and palette.
struct WonderGraphics
{
    u8 titleTextPal : 4;
    u8 bodyTextPal : 4;
    u8 footerTextPal : 4;
    u8 stampShadowPal : 4;
    u8 padding[2];
    PcAddr tiles;
    PcAddr map;
    PcAddr pal;
};
static_assert(sizeof(WonderGraphics) == 16);

struct CardStatTextData
{
    u8 width;
    u8 statText[WONDER_TEXT_LENGTH + 1];
    u8 statNumberText[4];
};

struct WonderCardData
{
    WonderCard card;
    WonderCardMetadata cardMetadata;
    PcAddr gfx;
    u8 enterExitState;
    u8 recordIdx;
    u16 windowIds[3];
    u8 critterIconSpriteId;
    u8 stampSpriteIds[MAX_STAMP_CARD_STAMPS][2];
    u8 titleText[WONDER_TEXT_LENGTH + 1];
    u8 subtitleText[WONDER_TEXT_LENGTH + 1];
    u8 idNumberText[7];
    u8 bodyText[WONDER_CARD_BODY_LINES][WONDER_TEXT_LENGTH + 1];
    u8 footerLine1Text[WONDER_TEXT_LENGTH + 1];
    u8 footerLine2Text[WONDER_TEXT_LENGTH + 1];
    CardStatTextData statTextData[MAX_CARD_STAT_RECORDS];
    u8 bgTilemapBuffer[WONDER_TILEMAP_BUFFER];
};

struct WonderNewsData
{
    WonderNews news;
    PcAddr gfx;
    u8 verticalScrollDisabled : 1;
    u8 enterExitState : 7;
    u8 arrowTaskId;
    u8 scrolling : 1;
    u8 scrollIncrement : 7;
    u8 scrollingDown : 1;
    u8 scrollTotal : 7;
    u16 scrollEnd;
    u16 scrollOffset;
    u16 windowIds[2];
    u8 titleText[WONDER_TEXT_LENGTH + 1];
    u8 bodyText[WONDER_NEWS_BODY_LINES][WONDER_TEXT_LENGTH + 1];
    ScrollArrowsTemplate arrowsTemplate;
    u8 bgTilemapBuffer[WONDER_TILEMAP_BUFFER];
};

// Game data of the views: the designs, their graphics, the colour tables,
// window templates, the card's footer offsets by type and the stamp shadow.
PC_ASSET_EXTERN(WonderGraphics, sCardGraphics, WONDER_DESIGNS);
PC_ASSET_EXTERN(WonderGraphics, sNewsGraphics, WONDER_DESIGNS);
PC_ASSET_EXTERN(u8, sCardTextColorTable, WONDER_TEXT_COLORS * 3);
PC_ASSET_EXTERN(u8, sNewsTextColorTable, WONDER_TEXT_COLORS * 3);
PC_ASSET_EXTERN(WindowTemplate, sCardWindowTemplates, 3);
PC_ASSET_EXTERN(WindowTemplate, sNewsWindowTemplates, 2);
PC_ASSET_EXTERN(u8, sCardFooterTextOffsets, CARD_TYPES);
PC_ASSET_EXTERN(u8, sStampShadow_Gfx, CARD_STAMP_SHADOW_CAPACITY);
PC_ASSET_EXTERN(u16, sStampShadowPals, WONDER_DESIGNS * 16);   // palette d: the shadow of design d
// The designs' tiles, maps and palettes the records name.
PC_ASSET_EXTERN(u8, gWonderCardBgGfx, WONDER_DESIGNS *WONDER_GFX_TILES_CAPACITY);
PC_ASSET_EXTERN(u8, gWonderCardBgMaps, WONDER_DESIGNS *WONDER_GFX_MAP_CAPACITY);
PC_ASSET_EXTERN(u16, gWonderCardBgPals, WONDER_DESIGNS * 16);
PC_ASSET_EXTERN(u8, gWonderNewsBgGfx, WONDER_DESIGNS *WONDER_GFX_TILES_CAPACITY);
PC_ASSET_EXTERN(u8, gWonderNewsBgMaps, WONDER_DESIGNS *WONDER_GFX_MAP_CAPACITY);
PC_ASSET_EXTERN(u16, gWonderNewsBgPals, WONDER_DESIGNS * 16);

// --- Card view ---
bool32 WonderCard_Init(const WonderCard *card, const WonderCardMetadata *metadata);
s32 WonderCard_Enter(void);
s32 WonderCard_Exit(bool32 useCancel);
void WonderCard_Destroy(void);
// The live view (null without one), for tests and the screen.
WonderCardData *WonderCard_Data(void);

// --- News view ---
bool32 WonderNews_Init(const WonderNews *news);
s32 WonderNews_Enter(void);
s32 WonderNews_Exit(bool32 useCancel);
void WonderNews_Destroy(void);
u32 WonderNews_GetInput(u16 newKeys);
void WonderNews_RemoveScrollIndicatorArrowPair(void);
void WonderNews_AddScrollIndicatorArrowPair(void);
WonderNewsData *WonderNews_Data(void);
