// The mail view: one mail record shown full screen on its stationery, with
// the message as rows of words, the sender's name and, for two kinds, the
// creature it was written for; A or B returns to the caller.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define MAIL_KIND_COUNT 12
#define MAIL_KIND_BEAD 6
#define MAIL_KIND_DREAM 9
#define MAIL_VIEW_MAX_ROWS 8
#define MAIL_VIEW_ROW_SIZE 26
#define MAIL_VIEW_NAME_SIZE 12

enum
{
    MAIL_ICON_NONE,
    MAIL_ICON_BEAD,
    MAIL_ICON_DREAM,
};

// One kind's stationery: addresses of its palette (16 colours), its LZ77
// tiles and its tilemap (size bytes, rows of 32 entries), and the two text
// colours.
struct MailGfxData
{
    PcAddr pal;
    PcAddr tiles;
    PcAddr map;
    u16 size;
    u16 textpals[2];
    u16 unused;
};
static_assert(sizeof(MailGfxData) == 20);
static_assert(offsetof(MailGfxData, map) == 8);
static_assert(offsetof(MailGfxData, textpals) == 14);

// One row of a layout: how many words, its x offset and its height.
struct MailEcWordLayout
{
    u8 numWordsInLine : 2;
    u8 lineXoffset : 6;
    u8 lineHeight;
};
static_assert(sizeof(MailEcWordLayout) == 2);

// One kind's message layout (pixels); linesLayout names numRows rows.
struct MailAttrStruct
{
    u8 numRows;
    u8 nameY;
    u8 nameX;
    u8 messageTop;
    u8 messageLeft;
    u8 unused[3];
    PcAddr linesLayout;
};
static_assert(sizeof(MailAttrStruct) == 12);
static_assert(offsetof(MailAttrStruct, linesLayout) == 8);

struct MailViewResources
{
    u8 messageLinesBuffer[MAIL_VIEW_MAX_ROWS][MAIL_VIEW_ROW_SIZE];
    u8 authorNameBuffer[MAIL_VIEW_NAME_SIZE];
    MainCallback savedCallback;
    void (*showMailCallback)(void);
    const Mail *mail;
    bool8 messageExists;
    u8 nameX;
    u8 mailType;
    u8 critterIconType;
    u8 critterIconSpriteId;
    u8 mailArrangementType;
    u8 *(*copyEasyChatWord)(u8 *dest, u16 word);
    u8 *(*convertEasyChatWordsToString)(u8 *dest, const u16 *src, u16 columns, u16 rows);
    const MailAttrStruct *messageLayout;
    u16 bg1TilemapBuffer[0x800];
    u16 bg2TilemapBuffer[0x800];
};

extern MailViewResources *sMailViewResources;

// Game data of the view.
PC_ASSET_EXTERN(MailGfxData, sGfxHeaders, MAIL_KIND_COUNT);
PC_ASSET_EXTERN(MailAttrStruct, sMessageLayouts_5x2, MAIL_KIND_COUNT);
#define MAIL_LAYOUT_ROWS_CAPACITY 8   // chosen: no layout has more rows
PC_ASSET_EXTERN(MailEcWordLayout, sLayout_5x2, MAIL_LAYOUT_ROWS_CAPACITY);
#define MAIL_STATIONERY_CAPACITY 0x18000   // chosen: palettes, tiles and maps of the 12 kinds
PC_ASSET_EXTERN(u8, gMailStationery, MAIL_STATIONERY_CAPACITY);
PC_ASSET_EXTERN(BgTemplate, sMailViewBgTemplates, 3);
PC_ASSET_EXTERN(WindowTemplate, sMailViewWindowTemplates, 3);
PC_ASSET_EXTERN(u16, sGenderPals, 4);   // two colours per gender
PC_ASSET_EXTERN(u8, sMailViewTextColor, 3);
#define MAIL_VIEW_TEXT_CAPACITY 16   // chosen: the "from" text
PC_ASSET_EXTERN(u8, gText_From, MAIL_VIEW_TEXT_CAPACITY);

// Shows the mail, then returns to savedCallback. messageExists FALSE (and
// any item that is no mail) shows the stationery without message or name.
// Without room for its record the view returns at once.
void ReadMail(const Mail *mail, MainCallback savedCallback, bool8 messageExists);
void CB2_InitMailView(void);
void CB2_RunShowMailCB(void);
void VBlankCB_ShowMail(void);
