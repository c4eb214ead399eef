// The trade scene as other screens use it: its graphics, its text window
// and the yes/no box that the trade evolution scene draws over it, its
// working record, the record swap and the end of its wireless sequence.
#pragma once
#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/window.h"
#include "item/mail_data.h"
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define TRADE_VNT_GFX_SIZE 0x1420
#define TRADE_VNT_PAL_COLOURS 0x50   // 0xA0 bytes
#define TRADE_SHADOW_TILEMAP_SIZE 0x1000
#define TRADE_BG_TEMPLATE_COUNT 4
#define TRADE_MESSAGE_WINDOW_COUNT 3   // chosen: the message window, one more, the end

// The handheld artwork, its palette and the creature's shadow map; the
// egg hatch scene shows them too.
PC_ASSET_EXTERN(u8, gTradeVnt_Gfx, TRADE_VNT_GFX_SIZE);
PC_ASSET_EXTERN(u16, gTradeVnt2_Pal, TRADE_VNT_PAL_COLOURS);
PC_ASSET_EXTERN(u8, gTradeOrHatchCritterShadowTilemap, TRADE_SHADOW_TILEMAP_SIZE);
PC_ASSET_EXTERN(WindowTemplate, gTradeEvolutionSceneYesNoWindowTemplate, 1);
PC_ASSET_EXTERN(BgTemplate, sTradeAnimBgTemplates, TRADE_BG_TEMPLATE_COUNT);
PC_ASSET_EXTERN(WindowTemplate, sTradeMessageWindowTemplates, TRADE_MESSAGE_WINDOW_COUNT);

// Clears the window with colour 15, prints the text in the trade colours
// and copies the window to video memory.
void DrawTextOnTradeWindow(u8 windowId, const u8 *text, s8 speed);
// The scene's layers, tilemap buffers (layers 0, 1 and 3), text box and
// windows.
void LoadTradeAnimGfx(void);
// Clears and shows the trade text window.
void LinkTradeDrawWindow(void);
// The layer offsets, controls and display of the creature's stage.
void InitTradeSequenceBgGpuRegs(void);

// --- The trade scene's record ---

// What the quest log keeps of a trade.
struct TradeQuestLogData
{
    u16 speciesSent;
    u16 speciesReceived;
    u8 partnerName[PLAYER_NAME_LENGTH];
};

// The scene's working record, taken from the game heap for the scene.
struct TradeAnimResources
{
    Critter tempCritter;   // scratch copy for the record swap
    u32 timer;
    u32 critterPersonalities[2];   // [0] leaving, [1] arriving
    u8 playerFinishStatus;
    u8 partnerFinishStatus;
    u16 linkData[10];
    u8 linkTimeoutCheck1;
    u8 linkTimeoutCheck2;
    u16 linkTimeoutTimer;
    u8 critterSpriteIds[2];
    u8 connectionSpriteId1;
    u8 connectionSpriteId2;
    u8 cableEndSpriteId;
    u8 scheduleLinkTransfer;
    u16 state;
    u8 releaseCritterballSpriteId;
    u8 bouncingCritterballSpriteId;
    u16 bg2texX;
    u16 bg2texY;
    u16 bg2srcX;
    u16 bg2srcY;
    s16 bg1vofs;
    s16 bg1hofs;
    s16 bg2vofs;
    s16 bg2hofs;
    u16 sXY;
    u16 bg2Zoom;
    u16 bg2alpha;
    bool8 isLinkTrade;
    u16 critterSpecies[2];
    u16 cachedMapMusic;
    TradeQuestLogData questLogData;
    u8 textColor[3];
    bool8 isCableTrade;
    u8 win0left;
    u8 win0top;
    u8 win0right;
    u8 win0bottom;
};

extern TradeAnimResources *sTradeAnim;
// [0] the player's party index 0-5, [1] the partner's position 6-11.
extern u8 gSelectedTradeCritterPositions[2];
// The partner's mail records, one per party slot.
extern Mail gLinkPartnerMail[PARTY_SIZE];

// The steps of the wireless sequence the in-game trade ends with.
#define STATE_END_LINK_TRADE 71
#define STATE_TRY_EVOLUTION 72
#define STATE_FADE_OUT_END 73
#define STATE_WAIT_FADE_OUT_END 74

// Loads the picture (step 0) or creates the sprite (step 1) of the player's
// (0) or the partner's (1) chosen creature. Placeholder until the trade
// scene lands: keeps the creature's species and personality, loads no
// picture and creates no sprite.
void LoadTradeCritterPic(u8 whichParty, u8 step);
// The wireless animation sequence; TRUE when a link trade may swap the
// records. Placeholder until the trade scene lands: it goes straight to the
// sequence's end (for an in-game trade: a press of A, the swap, the trade
// evolution, the fade and the return to the field).
bool8 DoTradeAnim_Wireless(void);
// Swaps the player's creature at the index with the partner's: the player's
// mail leaves the save, the record travels whole, the received creature gets
// friendship 70 (eggs excepted), the partner's mail and the index flags.
void TradeCritters(u8 playerPartyIdx, u8 partnerPartyIdx);
// The index's seen and caught flags of the received creature (eggs none).
void UpdateCritterdexForReceivedCritter(u8 partyIdx);
// The sequence's sprite sheets and palettes. Placeholder until the trade
// scene lands: loads nothing.
void LoadTradeSequenceSpriteSheets(void);
// The scene's vertical blank: sprite attributes, sprite copies, palettes.
void VBlankCB_TradeAnim(void);

// The link trade, entered from the trade menu with both positions in
// gSelectedTradeCritterPositions. Placeholder until the trade scene lands:
// records its call and returns to gMain.savedCallback (the trade menu).
void CB2_LinkTrade(void);
