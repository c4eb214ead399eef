// The trade scene: its graphics, its text window and the yes/no box that
// the trade evolution scene draws over it, its working record, the two
// animation sequences, the record swap, the completion handshake and the
// linked save.
#pragma once
#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/sprite.h"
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
// The creature's stage: set-ups 5 then 0.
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

// Sprite tags of the sequences.
#define GFXTAG_LINK_CRITTER_GLOW 5550
#define PALTAG_LINK_CRITTER 5551
#define GFXTAG_LINK_CRITTER_SHADOW 5552
#define GFXTAG_CABLE_END 5554
#define PALTAG_VNT 5555
#define GFXTAG_VNT_SCREEN 5556
#define GFXTAG_CRITTERBALL 5557
#define PALTAG_CRITTERBALL 5558

#define ANIM_LINKCRITTER_BIG 0
#define ANIM_LINKCRITTER_SMALL 1

// Sizes of the sequence's graphics.
#define TRADE_GLOW_GFX_SIZE 512
#define TRADE_SHADOW_GFX_SIZE 768
#define TRADE_CABLE_END_GFX_SIZE 256
#define TRADE_VNT_SCREEN_GFX_SIZE 4096
#define TRADE_BALL_GFX_SIZE 1536
#define TRADE_BALL_VELOCITY_COUNT 128
#define TRADE_SIGNAL_PARAM_COUNT 64     // chosen: pairs up to the 0xFF end
#define TRADE_SIGNAL_PAL_COUNT 16
#define TRADE_VNT_MAP_SIZE 4096
#define TRADE_CLOSEUP_MAP_SIZE 2048
#define TRADE_COMPRESSED_CAPACITY 0x2000   // chosen: room for each LZ77 image
#define TRADE_VNT_AFFINE_GFX_SIZE (8192 + 2112)
#define TRADE_VNT_AFFINE_MAP_SIZE 256
#define TRADE_SHADOW_PAL_COLOURS 16
#define TRADE_ANIM_COMMANDS 8           // chosen: frames and the end, with room
#define TRADE_TEXT_CAPACITY 96          // chosen: two lines with their placeholders

typedef AnimCmd TradeSpriteAnim[TRADE_ANIM_COMMANDS];
typedef AffineAnimCmd TradeAffineAnim[TRADE_ANIM_COMMANDS];
typedef u8 TradeSignalParam[2];   // palette index (16: off), frames (0xFF ends)
typedef u16 TradeSignalPal[16];

PC_ASSET_EXTERN(u8, sLinkCritterGlow_Gfx, TRADE_GLOW_GFX_SIZE);
PC_ASSET_EXTERN(u8, sLinkCritterShadow_Gfx, TRADE_SHADOW_GFX_SIZE);
PC_ASSET_EXTERN(u8, sCableEnd_Gfx, TRADE_CABLE_END_GFX_SIZE);
PC_ASSET_EXTERN(u8, sVntScreenFlash_Gfx, TRADE_VNT_SCREEN_GFX_SIZE);
PC_ASSET_EXTERN(u8, sTradeCritterball_Gfx, TRADE_BALL_GFX_SIZE);
PC_ASSET_EXTERN(u16, sLinkCritter_Pal, 16);
PC_ASSET_EXTERN(u16, sLinkCritterShadow_Pal, TRADE_SHADOW_PAL_COLOURS);
PC_ASSET_EXTERN(u16, sVnt_Pal, 16);
PC_ASSET_EXTERN(u16, sTradeCritterball_Pal, 16);
PC_ASSET_EXTERN(OamData, sOamData_LinkCritterGlow, 1);
PC_ASSET_EXTERN(OamData, sOamData_LinkCritterShadow, 1);
PC_ASSET_EXTERN(OamData, sOamData_CableEnd, 1);
PC_ASSET_EXTERN(OamData, sOamData_VntScreenFlash, 1);
PC_ASSET_EXTERN(OamData, sOamData_TradeCritterball, 1);
PC_ASSET_EXTERN(TradeSpriteAnim, sAnim_LinkCritterGlow, 1);
PC_ASSET_EXTERN(TradeSpriteAnim, sAnims_LinkCritterShadow, 2);
PC_ASSET_EXTERN(TradeSpriteAnim, sAnim_CableEnd, 1);
PC_ASSET_EXTERN(TradeSpriteAnim, sAnim_VntScreenFlash_Long, 1);
PC_ASSET_EXTERN(TradeSpriteAnim, sAnim_VntScreenFlash_Short, 1);
PC_ASSET_EXTERN(TradeSpriteAnim, sAnims_TradeCritterball, 2);
PC_ASSET_EXTERN(TradeAffineAnim, sAffineAnims_TradeCritterball, 3);
PC_ASSET_EXTERN(TradeAffineAnim, sAffineAnims_CrossingCritterPics, 1);
PC_ASSET_EXTERN(s8, sTradeBallVerticalVelocityTable, TRADE_BALL_VELOCITY_COUNT);
PC_ASSET_EXTERN(TradeSignalParam, sWirelessSignalAnimParams, TRADE_SIGNAL_PARAM_COUNT);
PC_ASSET_EXTERN(TradeSignalPal, sWirelessSignalAnimPals_Outbound, TRADE_SIGNAL_PAL_COUNT);
PC_ASSET_EXTERN(TradeSignalPal, sWirelessSignalAnimPals_Inbound, TRADE_SIGNAL_PAL_COUNT);
PC_ASSET_EXTERN(u16, sWirelessSignalAnimPals_Off, 16);
PC_ASSET_EXTERN(u8, sVntMapCable, TRADE_VNT_MAP_SIZE);
PC_ASSET_EXTERN(u8, sVntMapWireless, TRADE_VNT_MAP_SIZE);
PC_ASSET_EXTERN(u8, sCableCloseup_Map, TRADE_CLOSEUP_MAP_SIZE);
PC_ASSET_EXTERN(u8, sWirelessCloseup_Map, TRADE_COMPRESSED_CAPACITY);
PC_ASSET_EXTERN(u8, sWirelessSignal4bpp, TRADE_COMPRESSED_CAPACITY);
PC_ASSET_EXTERN(u8, sWirelessSignalTilemap, TRADE_COMPRESSED_CAPACITY);
PC_ASSET_EXTERN(u8, sVntAffine_Gfx, TRADE_VNT_AFFINE_GFX_SIZE);
PC_ASSET_EXTERN(u8, sVntAffineMapCable, TRADE_VNT_AFFINE_MAP_SIZE);
PC_ASSET_EXTERN(u8, sVntAffineMapWireless, TRADE_VNT_AFFINE_MAP_SIZE);
PC_ASSET_EXTERN(u8, gText_XWillBeSentToY, TRADE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ByeByeVar1, TRADE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_XSentOverY, TRADE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TakeGoodCareOfX, TRADE_TEXT_CAPACITY);

// Steps of the two sequences.
#define STATE_CRITTER_SLIDE_IN 1
#define STATE_SEND_MSG 10
#define STATE_BYE_BYE 11
#define STATE_CRITTERBALL_DEPART 12
#define STATE_CRITTERBALL_DEPART_WAIT 13
#define STATE_FADE_OUT_TO_VNT_SEND 14
#define STATE_WAIT_FADE_OUT_TO_VNT_SEND 20
#define STATE_FADE_IN_TO_VNT_SEND 21
#define STATE_WAIT_FADE_IN_TO_VNT_SEND 22
#define STATE_VNT_ZOOM_OUT 23
#define STATE_VNT_FLASH_SEND 24
#define STATE_VNT_STOP_FLASH_SEND 25
#define STATE_PAN_AWAY_VNT 26
#define STATE_CREATE_LINK_CRITTER_LEAVING 27
#define STATE_LINK_CRITTER_TRAVEL_OUT 28
#define STATE_FADE_OUT_TO_CROSSING 29
#define STATE_WAIT_FADE_OUT_TO_CROSSING 30
#define STATE_FADE_IN_TO_CROSSING 31
#define STATE_WAIT_FADE_IN_TO_CROSSING 32
#define STATE_CROSSING_LINK_CRITTERS_ENTER 33
#define STATE_CROSSING_BLEND_WHITE_1 34
#define STATE_CROSSING_BLEND_WHITE_2 35
#define STATE_CROSSING_BLEND_WHITE_3 36
#define STATE_CROSSING_CREATE_CRITTER_PICS 37
#define STATE_CROSSING_CRITTER_PICS_MOVE 38
#define STATE_CROSSING_LINK_CRITTERS_EXIT 39
#define STATE_CREATE_LINK_CRITTER_ARRIVING 40
#define STATE_FADE_OUT_TO_VNT_RECV 41
#define STATE_WAIT_FADE_OUT_TO_VNT_RECV 42
#define STATE_LINK_CRITTER_TRAVEL_IN 43
#define STATE_PAN_TO_VNT 44
#define STATE_DESTROY_LINK_CRITTER 45
#define STATE_LINK_CRITTER_ARRIVED_DELAY 46
#define STATE_MOVE_VNT_TO_CENTER 47
#define STATE_VNT_FLASH_RECV 48
#define STATE_VNT_STOP_FLASH_RECV 50
#define STATE_VNT_ZOOM_IN 51
#define STATE_FADE_OUT_TO_NEW_CRITTER 52
#define STATE_WAIT_FADE_OUT_TO_NEW_CRITTER 60
#define STATE_FADE_IN_TO_NEW_CRITTER 61
#define STATE_WAIT_FADE_IN_TO_NEW_CRITTER 62
#define STATE_CRITTERBALL_ARRIVE 63
#define STATE_FADE_CRITTERBALL_TO_NORMAL 64
#define STATE_CRITTERBALL_ARRIVE_WAIT 65
#define STATE_SHOW_NEW_CRITTER 66
#define STATE_NEW_CRITTER_MSG 67
#define STATE_TAKE_CARE_OF_CRITTER 68
#define STATE_AFTER_NEW_CRITTER_DELAY 69
#define STATE_CHECK_RIBBONS 70
#define STATE_END_LINK_TRADE 71
#define STATE_TRY_EVOLUTION 72
#define STATE_FADE_OUT_END 73
#define STATE_WAIT_FADE_OUT_END 74
#define STATE_VNT_FLASH_SEND_WIRELESS 124
#define STATE_VNT_STOP_FLASH_SEND_WIRELESS 125
#define STATE_WAIT_WIRELESS_SIGNAL_SEND 126
#define STATE_PAN_TO_VNT_WIRELESS 144
#define STATE_DESTROY_LINK_CRITTER_WIRELESS 145
#define STATE_WAIT_WIRELESS_SIGNAL_RECV 146
#define STATE_DELAY_FOR_CRITTER_ANIM 167
#define STATE_LINK_CRITTER_TRAVEL_OFFSCREEN 200
#define STATE_WAIT_FOR_CRITTER_CRY 267

// Status words of the scene's blocks.
#define TRADE_STATUS_DONE 0xABCD       // this side's swap is done
#define TRADE_STATUS_BOTH_DONE 0xDCBA  // the leader: both sides are done
#define LINKTYPE_TRADE_RELINK 0x1144

// Loads the picture and palette (step 0) or creates the hidden sprite
// (step 1) of the player's (0) or the partner's (1) chosen creature.
void LoadTradeCritterPic(u8 whichParty, u8 step);
// The animation sequences, one step a call; TRUE on the frame a link trade
// may swap the records.
bool8 DoTradeAnim_Cable(void);
bool8 DoTradeAnim_Wireless(void);
// Background and display set-ups 0-7 of the sequences.
void SetTradeSequenceBgGpuRegs(u8 setup);
// Layer 1 and 2 scrolls or layer 2's affine set from the record.
void SetTradeGpuRegs(void);
void SetTradeBGAffine(void);
// Swaps the player's creature at the index with the partner's: the player's
// mail leaves the save, the record travels whole, the received creature gets
// friendship 70 (eggs excepted), the partner's mail and the index flags.
void TradeCritters(u8 playerPartyIdx, u8 partnerPartyIdx);
// The index's seen and caught flags of the received creature (eggs none).
void UpdateCritterdexForReceivedCritter(u8 partyIdx);
// The sequence's sprite sheets and palettes.
void LoadTradeSequenceSpriteSheets(void);
// The scene's vertical blank: scrolls, affine set, sprite attributes,
// sprite copies, palettes.
void VBlankCB_TradeAnim(void);
// The message texts: partner's name, partner's and player's nicknames.
void TradeBufferOTnameAndNicknames(void);
// The scene's graphics; the same as LoadTradeAnimGfx.
void TradeAnimInit_LoadGfx(void);
void HandleLinkDataSend(void);
void HandleLinkDataReceive(void);
void CheckLinkTimeout(void);

// Sprite callbacks and tasks of the sequences.
void SpriteCB_LinkCritterGlow(Sprite *sprite);
void SpriteCB_LinkCritterGlowWireless(Sprite *sprite);
void SpriteCB_LinkCritterShadow(Sprite *sprite);
void SpriteCB_CableEndSending(Sprite *sprite);
void SpriteCB_CableEndReceiving(Sprite *sprite);
void SpriteCB_VntScreen(Sprite *sprite);
void SpriteCB_BouncingCritterballDepart(Sprite *sprite);
void SpriteCB_BouncingCritterballDepartEnd(Sprite *sprite);
void SpriteCB_BouncingCritterballArrive(Sprite *sprite);
void Task_AnimateWirelessSignal(u8 taskId);
void Task_OpenCenterWhiteColumn(u8 taskId);
void Task_CloseCenterWhiteColumn(u8 taskId);

// The link trade, entered from the trade menu with both positions in
// gSelectedTradeCritterPositions, and its later steps in order.
void CB2_LinkTrade(void);
void CB2_UpdateLinkTrade(void);
void CB2_WaitTradeComplete(void);
void CB2_TryLinkTradeEvolution(void);
void CB2_SaveAndEndTrade(void);
void CB2_FreeTradeAnim(void);
