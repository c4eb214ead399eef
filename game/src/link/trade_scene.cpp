// The trade scene: set-up after both players confirmed a trade, the cable
// and wireless animation sequences, the record swap, and the trade
// evolution. In-game trades play the wireless sequence without a link. The
// link trade's completion handshake and its lock-step linked save are in
// trade_scene_link.cpp.
#include "trade_scene_internal.h"

// Plays a trade as a state machine that runs one state per call of DoTradeAnim_Cable or
// DoTradeAnim_Wireless, from the outgoing creature's farewell to the new one's arrival. The shared
// record sTradeAnim carries the state, timers, sprite ids and layer offsets; sprite callbacks and
// tasks report back by writing its state, by turning into a dummy callback or by ending. Offsets
// put in the record reach the display registers in VBlankCB_TradeAnim. Graphics, pictures and name
// buffers must be ready before the first state. A link trade stops with TRUE before the swap,
// while an in-game trade swaps, may evolve and frees the record.
PC_ASSET_DATA(u8, gTradeVnt_Gfx, TRADE_VNT_GFX_SIZE);
PC_ASSET_DATA(u16, gTradeVnt2_Pal, TRADE_VNT_PAL_COLOURS);
PC_ASSET_DATA(u8, gTradeOrHatchCritterShadowTilemap, TRADE_SHADOW_TILEMAP_SIZE);
PC_ASSET_DATA(WindowTemplate, gTradeEvolutionSceneYesNoWindowTemplate, 1);
PC_ASSET_DATA(BgTemplate, sTradeAnimBgTemplates, TRADE_BG_TEMPLATE_COUNT);
PC_ASSET_DATA(WindowTemplate, sTradeMessageWindowTemplates, TRADE_MESSAGE_WINDOW_COUNT);

PC_ASSET_DATA(u8, sLinkCritterGlow_Gfx, TRADE_GLOW_GFX_SIZE);
PC_ASSET_DATA(u8, sLinkCritterShadow_Gfx, TRADE_SHADOW_GFX_SIZE);
PC_ASSET_DATA(u8, sCableEnd_Gfx, TRADE_CABLE_END_GFX_SIZE);
PC_ASSET_DATA(u8, sVntScreenFlash_Gfx, TRADE_VNT_SCREEN_GFX_SIZE);
PC_ASSET_DATA(u8, sTradeCritterball_Gfx, TRADE_BALL_GFX_SIZE);
PC_ASSET_DATA(u16, sLinkCritter_Pal, 16);
PC_ASSET_DATA(u16, sLinkCritterShadow_Pal, TRADE_SHADOW_PAL_COLOURS);
PC_ASSET_DATA(u16, sVnt_Pal, 16);
PC_ASSET_DATA(u16, sTradeCritterball_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_LinkCritterGlow, 1);
PC_ASSET_DATA(OamData, sOamData_LinkCritterShadow, 1);
PC_ASSET_DATA(OamData, sOamData_CableEnd, 1);
PC_ASSET_DATA(OamData, sOamData_VntScreenFlash, 1);
PC_ASSET_DATA(OamData, sOamData_TradeCritterball, 1);
PC_ASSET_DATA(TradeSpriteAnim, sAnim_LinkCritterGlow, 1);
PC_ASSET_DATA(TradeSpriteAnim, sAnims_LinkCritterShadow, 2);
PC_ASSET_DATA(TradeSpriteAnim, sAnim_CableEnd, 1);
PC_ASSET_DATA(TradeSpriteAnim, sAnim_VntScreenFlash_Long, 1);
PC_ASSET_DATA(TradeSpriteAnim, sAnim_VntScreenFlash_Short, 1);
PC_ASSET_DATA(TradeSpriteAnim, sAnims_TradeCritterball, 2);
PC_ASSET_DATA(TradeAffineAnim, sAffineAnims_TradeCritterball, 3);
PC_ASSET_DATA(TradeAffineAnim, sAffineAnims_CrossingCritterPics, 1);
PC_ASSET_DATA(s8, sTradeBallVerticalVelocityTable, TRADE_BALL_VELOCITY_COUNT);
PC_ASSET_DATA(TradeSignalParam, sWirelessSignalAnimParams, TRADE_SIGNAL_PARAM_COUNT);
PC_ASSET_DATA(TradeSignalPal, sWirelessSignalAnimPals_Outbound, TRADE_SIGNAL_PAL_COUNT);
PC_ASSET_DATA(TradeSignalPal, sWirelessSignalAnimPals_Inbound, TRADE_SIGNAL_PAL_COUNT);
PC_ASSET_DATA(u16, sWirelessSignalAnimPals_Off, 16);
PC_ASSET_DATA(u8, sVntMapCable, TRADE_VNT_MAP_SIZE);
PC_ASSET_DATA(u8, sVntMapWireless, TRADE_VNT_MAP_SIZE);
PC_ASSET_DATA(u8, sCableCloseup_Map, TRADE_CLOSEUP_MAP_SIZE);
PC_ASSET_DATA(u8, sWirelessCloseup_Map, TRADE_COMPRESSED_CAPACITY);
PC_ASSET_DATA(u8, sWirelessSignal4bpp, TRADE_COMPRESSED_CAPACITY);
PC_ASSET_DATA(u8, sWirelessSignalTilemap, TRADE_COMPRESSED_CAPACITY);
PC_ASSET_DATA(u8, sVntAffine_Gfx, TRADE_VNT_AFFINE_GFX_SIZE);
PC_ASSET_DATA(u8, sVntAffineMapCable, TRADE_VNT_AFFINE_MAP_SIZE);
PC_ASSET_DATA(u8, sVntAffineMapWireless, TRADE_VNT_AFFINE_MAP_SIZE);
PC_ASSET_DATA(u8, gText_XWillBeSentToY, TRADE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ByeByeVar1, TRADE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_XSentOverY, TRADE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TakeGoodCareOfX, TRADE_TEXT_CAPACITY);

// One screen of 32 by 32 tiles at two bytes an entry: 32 * 32 * 2 = 0x800.
#define TRADE_TILEMAP_SIZE 0x800

#define MUS_EVOLUTION_TRADE 264
#define MUS_TRADE_FANFARE 259
#define SE_M_SWIFT 23
#define SE_M_BUBBLE 187
#define SE_TRADE_SIGNAL 188
#define SE_VNT_BEEP 197
#define SE_BALL_TRADE 49
#define SE_BALL_DEPART 133
#define SE_BALL_BOUNCE_1 50
#define SE_BALL_BOUNCE_2 51
#define SE_BALL_BOUNCE_3 52
#define SE_CROSSING_START 40
#define SE_CROSSING_PASS 39
#define SE_VNT_ZOOM 152

#define DISPCNT_WIN0 0x2000
// Packs a pair of window edges with the start in the high byte and the end in the low one:
// WIN0_RANGE(80, 160) gives 0x50A0. Both values must fit in eight bits.
#define WIN0_RANGE(a, b) ((u16)(((a) << 8) | (b)))

// Loading and freeing both walk this table, so a sheet added here is also released by its tag.
static const SpriteSheet sTradeSheets[] = {
    {sLinkCritterGlow_Gfx, TRADE_GLOW_GFX_SIZE, GFXTAG_LINK_CRITTER_GLOW},
    {sLinkCritterShadow_Gfx, TRADE_SHADOW_GFX_SIZE, GFXTAG_LINK_CRITTER_SHADOW},
    {sCableEnd_Gfx, TRADE_CABLE_END_GFX_SIZE, GFXTAG_CABLE_END},
    {sVntScreenFlash_Gfx, TRADE_VNT_SCREEN_GFX_SIZE, GFXTAG_VNT_SCREEN},
    {sTradeCritterball_Gfx, TRADE_BALL_GFX_SIZE, GFXTAG_CRITTERBALL},
};
// The shadow's colours have no row here: its template shares the link creature palette, and
// SpriteCB_LinkCritterShadow rewrites one entry of it while it runs.
static const SpritePalette sTradePalettes[] = {
    {sLinkCritter_Pal, PALTAG_LINK_CRITTER},
    {sVnt_Pal, PALTAG_VNT},
    {sTradeCritterball_Pal, PALTAG_CRITTERBALL},
};

static const AnimSeq sAnimTable_LinkCritterGlow[] = {sAnim_LinkCritterGlow[0]};
static const AnimSeq sAnimTable_LinkCritterShadow[] = {sAnims_LinkCritterShadow[0], sAnims_LinkCritterShadow[1]};
static const AnimSeq sAnimTable_CableEnd[] = {sAnim_CableEnd[0]};
static const AnimSeq sAnimTable_VntScreenFlash_Long[] = {sAnim_VntScreenFlash_Long[0]};
static const AnimSeq sAnimTable_VntScreenFlash_Short[] = {sAnim_VntScreenFlash_Short[0]};
static const AnimSeq sAnimTable_TradeCritterball[] = {sAnims_TradeCritterball[0], sAnims_TradeCritterball[1]};
static const AffineAnimSeq sAffineAnimTable_TradeCritterball[] = {
    sAffineAnims_TradeCritterball[0], sAffineAnims_TradeCritterball[1], sAffineAnims_TradeCritterball[2]};
static const AffineAnimSeq sAffineAnimTable_CrossingCritterPics[] = {sAffineAnims_CrossingCritterPics[0]};

static const SpriteTemplate sSpriteTemplate_LinkCritterGlow = {
    GFXTAG_LINK_CRITTER_GLOW, PALTAG_LINK_CRITTER, &sOamData_LinkCritterGlow[0], sAnimTable_LinkCritterGlow,
    nullptr, gDummySpriteAffineAnimTable, SpriteCB_LinkCritterGlow};
static const SpriteTemplate sSpriteTemplate_LinkCritterShadow = {
    GFXTAG_LINK_CRITTER_SHADOW, PALTAG_LINK_CRITTER, &sOamData_LinkCritterShadow[0], sAnimTable_LinkCritterShadow,
    nullptr, gDummySpriteAffineAnimTable, SpriteCB_LinkCritterShadow};
// Starts as the sending end, which moves down; the receiving half of the sequence swaps in
// SpriteCB_CableEndReceiving after creating the sprite.
static const SpriteTemplate sSpriteTemplate_CableEnd = {
    GFXTAG_CABLE_END, PALTAG_VNT, &sOamData_CableEnd[0], sAnimTable_CableEnd,
    nullptr, gDummySpriteAffineAnimTable, SpriteCB_CableEndSending};
static const SpriteTemplate sSpriteTemplate_VntScreenFlash_Long = {
    GFXTAG_VNT_SCREEN, PALTAG_VNT, &sOamData_VntScreenFlash[0], sAnimTable_VntScreenFlash_Long,
    nullptr, gDummySpriteAffineAnimTable, SpriteCB_VntScreen};
// Differs from the long flash in its animation table alone. The wireless send uses it; the cable
// send and both arrivals use the long one.
static const SpriteTemplate sSpriteTemplate_VntScreenFlash_Short = {
    GFXTAG_VNT_SCREEN, PALTAG_VNT, &sOamData_VntScreenFlash[0], sAnimTable_VntScreenFlash_Short,
    nullptr, gDummySpriteAffineAnimTable, SpriteCB_VntScreen};
// The sequence replaces this dummy callback right after creating the ball. The same callback later
// serves as a signal: SpriteCB_BouncingCritterballArrive puts it back when the last bounce ends.
static const SpriteTemplate sSpriteTemplate_Critterball = {
    GFXTAG_CRITTERBALL, PALTAG_CRITTERBALL, &sOamData_TradeCritterball[0], sAnimTable_TradeCritterball,
    nullptr, sAffineAnimTable_TradeCritterball, SpriteCallbackDummy};

// --- Graphics shared with the trade evolution scene ---

void DrawTextOnTradeWindow(u8 windowId, const u8 *text, s8 speed)
{
    // Background, text and shadow colours for use without a record. Background 15 matches the fill
    // below, so the letters' cells do not stand out from the box.
    static const u8 sDefaultColor[3] = {15, 1, 6};
    const u8 *color = sTradeAnim != nullptr ? sTradeAnim->textColor : sDefaultColor;
    FillWindowPixelBuffer(windowId, PIXEL_FILL(15));
    AddTextPrinterParameterized4(windowId, 2, 0, 2, 0, 2, color, speed, text);
    CopyWindowToVram(windowId, COPYWIN_FULL);
}

static void LoadTextbox(void)
{
    DecompressAndLoadBgGfxUsingHeap(0, gBattleInterface_Textbox_Gfx, 0, 0, 0);
    CopyToBgTilemapBuffer(0, gBattleInterface_Textbox_Tilemap, 0, 0);
    LoadCompressedPalette((const u32 *)gBattleInterface_Textbox_Pal, 0, 32);
}

void TradeAnimInit_LoadGfx(void)
{
    // The display is off while the layers are rebuilt, so half-loaded tiles stay unseen; setup 0
    // of SetTradeSequenceBgGpuRegs turns it on again.
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sTradeAnimBgTemplates, TRADE_BG_TEMPLATE_COUNT);
    ChangeBgX(0, 0, BG_COORD_SET);
    ChangeBgY(0, 0, BG_COORD_SET);
    // Layer 2 gets no buffer; its maps are copied straight to video memory. FreeTradeAnimBuffers
    // releases the same three buffers, so the two lists must agree.
    for (u8 bg : {0, 1, 3})
        SetBgTilemapBuffer(bg, AllocZeroed(TRADE_TILEMAP_SIZE));
    DeactivateAllTextPrinters();
    LoadTextbox();
    // InitWindows is given no row count and reads up to a dummy row, so the table's last row has
    // to be this end mark.
    sTradeMessageWindowTemplates[TRADE_MESSAGE_WINDOW_COUNT - 1] = DUMMY_WIN_TEMPLATE;
    InitWindows(sTradeMessageWindowTemplates);
    LoadTextbox();
}

void LoadTradeAnimGfx(void)
{
    TradeAnimInit_LoadGfx();
}

void LinkTradeDrawWindow(void)
{
    FillWindowPixelBuffer(0, PIXEL_FILL(15));
    PutWindowTilemap(0);
    CopyWindowToVram(0, COPYWIN_FULL);
}

// The layer offsets live in the record and reach the registers at the next
// vertical blank; without a record (the evolution scene on its own) they
// are written at once.
static void SetBg1Offsets(s16 vofs, s16 hofs)
{
    if (sTradeAnim != nullptr)
    {
        sTradeAnim->bg1vofs = vofs;
        sTradeAnim->bg1hofs = hofs;
    }
    else
    {
        SetGpuReg(REG_OFFSET_BG1VOFS, (u16)vofs);
        SetGpuReg(REG_OFFSET_BG1HOFS, (u16)hofs);
    }
}

static void SetBg2Offsets(s16 vofs, s16 hofs)
{
    if (sTradeAnim != nullptr)
    {
        sTradeAnim->bg2vofs = vofs;
        sTradeAnim->bg2hofs = hofs;
    }
    else
    {
        SetGpuReg(REG_OFFSET_BG2VOFS, (u16)vofs);
        SetGpuReg(REG_OFFSET_BG2HOFS, (u16)hofs);
    }
}

// The offset counts bytes from the start of video memory and must agree with the base blocks in
// the layer control registers: 0x4000 is tile block 1, and 0x9000 is map block 18 (18 * 0x800).
static void CopyToBgVram(const void *src, u32 offset, u32 size)
{
    DmaCopy16(3, src, gPcVram + offset, size);
}

// Step and zoom describe one scale, with sXY * zoom = 0x8000, as in 32 * 1024 and 256 * 128. The
// zoom states keep to this by dividing 0x8000 by the new zoom.
static void SetAffineStage(u16 sXY, u16 zoom)
{
    if (sTradeAnim == nullptr)
        return;
    sTradeAnim->bg2texX = 64;
    sTradeAnim->bg2texY = 92;
    sTradeAnim->sXY = sXY;
    sTradeAnim->bg2Zoom = zoom;
    sTradeAnim->bg2alpha = 0;
}

// Each setup prepares one stage: 0 the opening, 4 the zoom out, 1 the scrolling view, 3 the
// wireless signal behind it, 2 the crossing, 6 the zoom in, 7 the new creature, and 5 resets layer
// 1. They reuse the same registers and video memory, so a setup undoes parts of the one before it.
void SetTradeSequenceBgGpuRegs(u8 setup)
{
    // Without a record this is false, so the wireless maps are chosen.
    bool8 cable = sTradeAnim != nullptr && sTradeAnim->isCableTrade;
    switch (setup)
    {
    case 0:
    case 7:
        // Setup 0 shifts layer 2 by 180 for the slide-in and turns the display on. Setup 7 starts
        // unshifted, ends blending and leaves DISPCNT to the state that waits for the fade-in.
        if (setup == 0)
        {
            SetBg2Offsets(0, 180);
            SetGpuReg(REG_OFFSET_DISPCNT, 0x1540);
        }
        else
        {
            SetBg2Offsets(0, 0);
            SetGpuReg(REG_OFFSET_BLDCNT, 0);
        }
        // 0x5206 means priority 2, tiles at 0x4000, the map at 0x9000 and a map of 512 by 256
        // pixels. The copies below fill those two places, so the value and the offsets have to
        // change together.
        SetGpuReg(REG_OFFSET_BG2CNT, 0x5206);
        // 96 bytes are 48 colours, so background palette rows 1 to 3 are replaced. Row 3 is the
        // one the wireless signal recolours later.
        LoadPalette(gTradeVnt2_Pal, 0x10, 96);
        CopyToBgVram(gTradeVnt_Gfx, 0x4000, TRADE_VNT_GFX_SIZE);
        CopyToBgVram(gTradeOrHatchCritterShadowTilemap, 0x9000, TRADE_SHADOW_TILEMAP_SIZE);
        break;
    case 1:
        // 348 is the resting position that the pan states leave and return to. The register is
        // written as well as the record, so the new map does not show at the old offset until the
        // next vertical blank.
        SetBg1Offsets(348, sTradeAnim != nullptr ? sTradeAnim->bg1hofs : 0);
        SetGpuReg(REG_OFFSET_BG1VOFS, 348);
        // 0x8502 puts layer 1's tiles at block 0 and its 256 by 512 map at block 5, which is 5 *
        // 0x800 = 0x2800, the target of the map copy below.
        SetGpuReg(REG_OFFSET_BG1CNT, 0x8502);
        SetGpuReg(REG_OFFSET_BG2CNT, 0x9206);
        CopyToBgVram(cable ? sVntMapCable : sVntMapWireless, 0x2800, TRADE_VNT_MAP_SIZE);
        CopyToBgVram(gTradeVnt_Gfx, 0, TRADE_VNT_GFX_SIZE);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1240);
        break;
    case 2:
        SetBg1Offsets(0, 0);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1241);
        // The palette row blackened here, 0 for cable and 3 for wireless, is the one the crossing
        // states later blend to white.
        if (cable)
        {
            CopyToBgVram(sCableCloseup_Map, 0x2800, TRADE_CLOSEUP_MAP_SIZE);
            BlendPalettes(1 << 0, 16, RGB_BLACK);
        }
        else
        {
            LZDecompressVram(sWirelessCloseup_Map, gPcVram + 0x2800);
            BlendPalettes(1 << 3, 16, RGB_BLACK);
        }
        break;
    case 3:
        // Row 3 holds the off colours until Task_AnimateWirelessSignal starts to change it.
        LoadPalette(sWirelessSignalAnimPals_Off, 0x30, 32);
        LZDecompressVram(sWirelessSignal4bpp, gPcVram + 0x4000);
        LZDecompressVram(sWirelessSignalTilemap, gPcVram + 0x9000);
        if (sTradeAnim != nullptr)
            sTradeAnim->bg2vofs = 80;
        else
            SetGpuReg(REG_OFFSET_BG2VOFS, 80);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1640);
        break;
    case 4:
    case 6:
        // Mode 1 makes layer 2 a scaled layer. The mode bits of this register are also what
        // SetTradeGpuRegs tests to choose between scroll offsets and the matrix.
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1441);
        SetGpuReg(REG_OFFSET_BG2CNT, 0x1287);
        if (setup == 4)
        {
            SetAffineStage(32, 1024);
        }
        else
        {
            // The zoom in starts at one-to-one, since 256 is 1.0 with 8 fraction bits, around the
            // centre of the 240 by 160 screen. Setup 4 starts at 32, an eighth of a texture pixel
            // per screen pixel, so eight times enlarged.
            SetAffineStage(256, 128);
            if (sTradeAnim != nullptr)
            {
                sTradeAnim->bg2srcX = 120;
                sTradeAnim->bg2srcY = 80;
            }
        }
        CopyToBgVram(sVntAffine_Gfx, 0x4000, TRADE_VNT_AFFINE_GFX_SIZE);
        CopyToBgVram(cable ? sVntAffineMapCable : sVntAffineMapWireless, 0x9000, TRADE_VNT_AFFINE_MAP_SIZE);
        break;
    case 5:
        SetBg1Offsets(0, 0);
        break;
    }
}

void InitTradeSequenceBgGpuRegs(void)
{
    SetTradeSequenceBgGpuRegs(5);
    SetTradeSequenceBgGpuRegs(0);
}

void SetTradeBGAffine(void)
{
    if (sTradeAnim == nullptr)
        return;
    BgAffineDstData affine;
    // Texture coordinates carry 8 fraction bits, hence the shift: 64 becomes 0x4000. Screen
    // coordinates stay in whole pixels.
    DoBgAffineSet(&affine, (s32)sTradeAnim->bg2texX << 8, (s32)sTradeAnim->bg2texY << 8, (s16)sTradeAnim->bg2srcX,
                  (s16)sTradeAnim->bg2srcY, (s16)sTradeAnim->sXY, (s16)sTradeAnim->sXY, sTradeAnim->bg2alpha);
    SetGpuReg(REG_OFFSET_BG2PA, (u16)affine.pa);
    SetGpuReg(REG_OFFSET_BG2PB, (u16)affine.pb);
    SetGpuReg(REG_OFFSET_BG2PC, (u16)affine.pc);
    SetGpuReg(REG_OFFSET_BG2PD, (u16)affine.pd);
    // The reference point is 32 bits wide and the registers 16, so the low half goes to the first
    // address and the high half two bytes further on.
    SetGpuReg(REG_OFFSET_BG2X, (u16)affine.dx);
    SetGpuReg(REG_OFFSET_BG2X + 2, (u16)((u32)affine.dx >> 16));
    SetGpuReg(REG_OFFSET_BG2Y, (u16)affine.dy);
    SetGpuReg(REG_OFFSET_BG2Y + 2, (u16)((u32)affine.dy >> 16));
}

void SetTradeGpuRegs(void)
{
    if (sTradeAnim == nullptr)
        return;
    SetGpuReg(REG_OFFSET_BG1VOFS, (u16)sTradeAnim->bg1vofs);
    SetGpuReg(REG_OFFSET_BG1HOFS, (u16)sTradeAnim->bg1hofs);
    // In mode 0 layer 2 is placed by scroll offsets, in the scene's other mode by its matrix. A
    // state that changes the mode therefore also changes which fields of the record take effect.
    if ((GetGpuReg(REG_OFFSET_DISPCNT) & 7) == 0)
    {
        SetGpuReg(REG_OFFSET_BG2VOFS, (u16)sTradeAnim->bg2vofs);
        SetGpuReg(REG_OFFSET_BG2HOFS, (u16)sTradeAnim->bg2hofs);
    }
    else
    {
        SetTradeBGAffine();
    }
}

// --- The scene's record and the record swap ---

TradeAnimResources *sTradeAnim;
// Index 0 is the player's choice and index 1 the partner's. ChosenCritter reduces the value modulo
// PARTY_SIZE, so a position out of range still lands inside the party.
u8 gSelectedTradeCritterPositions[2];
Mail gLinkPartnerMail[PARTY_SIZE];

Critter *ChosenCritter(u8 whichParty)
{
    u8 position = gSelectedTradeCritterPositions[whichParty];
    return whichParty == 0 ? &gPlayerParty[position % PARTY_SIZE] : &gEnemyParty[position % PARTY_SIZE];
}

// Species past the end of the picture tables fall back to entry 0, for the pictures and for their
// coordinates.
static u16 PicEntry(u16 species)
{
    return species < NUM_CRITTER_PIC_ENTRIES ? species : 0;
}

void LoadTradeCritterPic(u8 whichParty, u8 step)
{
    if (sTradeAnim == nullptr || whichParty > 1)
        return;
    Critter *critter = ChosenCritter(whichParty);
    // The position picks the picture buffer and the sprite template; the arrival states use buffer
    // 3 again for the partner's picture.
    u8 position = whichParty == 0 ? 1 : 3;
    const StoredSpritePalette *pal = GetCritterSpritePalStruct(critter);
    // A creature needs two calls. Step 0 loads pixels and palette and notes species and
    // personality in the record, where the later states read them; a call with another step then
    // makes the sprite.
    if (step == 0)
    {
        u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
        if (gCritterSpritesGfxPtr != nullptr)
        {
            const StoredSpriteSheet *pic = &gCritterFrontPicTable[PicEntry(species)];
            if (whichParty == 0)
                HandleLoadSpecialCritterPic(pic, gCritterSpritesGfxPtr->sprites[position], species, personality);
            else
                HandleLoadSpecialCritterPic_DontHandleQuadrix(pic, gCritterSpritesGfxPtr->sprites[position], species,
                                                              personality);
        }
        if (pal != nullptr)
            LoadCompressedSpritePalette(pal);
        sTradeAnim->critterSpecies[whichParty] = species;
        sTradeAnim->critterPersonalities[whichParty] = personality;
        return;
    }
    SetMultiuseSpriteTemplateToCritter(pal != nullptr ? pal->tag : SPRITE_TAG_NONE, position);
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, 120, 60, 6);
    // When no sprite is free the id is MAX_SPRITES or more. It is stored as it is, so users of the
    // id have to test or bound it.
    if (spriteId < MAX_SPRITES)
    {
        gSprites[spriteId].invisible = TRUE;
        gSprites[spriteId].callback = SpriteCallbackDummy;
    }
    sTradeAnim->critterSpriteIds[whichParty] = spriteId;
}

void UpdateCritterdexForReceivedCritter(u8 partyIdx)
{
    Critter *critter = &gPlayerParty[partyIdx % PARTY_SIZE];
    if (GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
        return;
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    u16 number = SpeciesToNationalCritterdexNum(species);
    GetSetCritterdexFlag(number, FLAG_SET_SEEN);
    HandleSetCritterdexFlag(number, FLAG_SET_CAUGHT, personality);
}

void TradeCritters(u8 playerPartyIdx, u8 partnerPartyIdx)
{
    playerPartyIdx %= PARTY_SIZE;
    partnerPartyIdx %= PARTY_SIZE;
    Critter *player = &gPlayerParty[playerPartyIdx];
    Critter *partner = &gEnemyParty[partnerPartyIdx];
    // Both mail indexes are read before the swap, because afterwards the two pointers refer to
    // exchanged records.
    u8 playerMail = (u8)GetCritterData3(player, CRITTER_FIELD_MAIL, nullptr);
    u8 partnerMail = (u8)GetCritterData3(partner, CRITTER_FIELD_MAIL, nullptr);
    // The outgoing creature's mail row in the save is emptied while its index is still known.
    if (playerMail < MAIL_COUNT)
        ClearMailStruct(&gSaveBlock1Ptr->mail[playerMail]);

    Critter scratch;
    Critter *temp = sTradeAnim != nullptr ? &sTradeAnim->tempCritter : &scratch;
    *temp = *player;
    *player = *partner;
    *partner = *temp;

    // After the swap this pointer refers to the received creature, so the newcomer's friendship is
    // set; an egg keeps its value.
    if (!GetCritterData3(player, CRITTER_FIELD_IS_EGG, nullptr))
    {
        u32 friendship = 70;
        SetCritterData(player, CRITTER_FIELD_FRIENDSHIP, &friendship);
    }
    // Only the partner's six mail rows exist: any other index brings none.
    if (partnerMail < PARTY_SIZE)
        GiveMailToCritter2(player, &gLinkPartnerMail[partnerMail]);
    // Runs last because it finds the creature by party slot, which must already hold the received
    // one.
    UpdateCritterdexForReceivedCritter(playerPartyIdx);
}

u8 PartnerId(void)
{
    return (u8)((GetMultiplayerId() ^ 1) % MAX_LINK_PLAYERS);
}

// At most the name's seven characters, always ended.
static void CopyLinkName(u8 *dest, const u8 *name)
{
    // The destination needs room for PLAYER_NAME_LENGTH + 1 bytes; a source that fills the whole
    // length needs no end mark.
    u8 i = 0;
    for (; i < PLAYER_NAME_LENGTH && name[i] != EOS; i++)
        dest[i] = name[i];
    dest[i] = EOS;
}

void TradeBufferOTnameAndNicknames(void)
{
    if (sTradeAnim != nullptr && !sTradeAnim->isLinkTrade)
    {
        BufferInGameTradeSceneTexts();
        return;
    }
    // Buffer 1 gets the partner's name, 3 the creature received and 2 the one given. This has to
    // run before TradeCritters, after which the two slots hold each other's creature.
    CopyLinkName(gStringVar1, gLinkPlayers[PartnerId()].name);
    CopyCritterNickname(gStringVar3, ChosenCritter(1));
    CopyCritterNickname(gStringVar2, ChosenCritter(0));
}

// --- Sprites of the sequences ---

void LoadTradeSequenceSpriteSheets(void)
{
    for (const SpriteSheet &sheet : sTradeSheets)
        LoadSpriteSheet(&sheet);
    for (const SpritePalette &palette : sTradePalettes)
        LoadSpritePalette(&palette);
}

void FreeTradeSequenceSpriteSheets(void)
{
    for (const SpriteSheet &sheet : sTradeSheets)
        FreeSpriteTilesByTag(sheet.tag);
    for (const SpritePalette &palette : sTradePalettes)
        FreeSpritePaletteByTag(palette.tag);
}

static s8 BallVelocity(s16 step)
{
    // Steps outside the table mean no movement, so a ball that counts past its end stays still
    // instead of reading beyond it.
    return step >= 0 && step < TRADE_BALL_VELOCITY_COUNT ? sTradeBallVerticalVelocityTable[step] : 0;
}

static u32 SpritePaletteBit(const Sprite *sprite)
{
    // Palette masks keep background rows in bits 0 to 15 and sprite rows in bits 16 to 31, so
    // sprite palette 2 is bit 18.
    return 1u << (16 + sprite->oam.paletteNum);
}

void SpriteCB_LinkCritterGlow(Sprite *sprite)
{
    if (++sprite->data[0] == 10)
    {
        PlaySE(SE_M_SWIFT);
        sprite->data[0] = 0;
    }
}

void SpriteCB_LinkCritterGlowWireless(Sprite *sprite)
{
    // A hidden glow neither counts nor sounds, because the first test stops the increment.
    if (!sprite->invisible && ++sprite->data[0] == 10)
    {
        PlaySE(SE_M_BUBBLE);
        sprite->data[0] = 0;
    }
}

void SpriteCB_LinkCritterShadow(Sprite *sprite)
{
    // A nonzero data[1] freezes the colour; the crossing sets it while the pictures pass and
    // clears it afterwards.
    if (sprite->data[1] != 0)
        return;
    if (++sprite->data[0] >= 12)
        sprite->data[0] = 0;
    // The index goes through 0 to 11. Two bytes are one colour, written to entry 4 of the sprite's
    // own palette; for palette 1 that is OBJ_PLTT_OFFSET + 20.
    LoadPalette(&sLinkCritterShadow_Pal[sprite->data[0]], (u16)(OBJ_PLTT_OFFSET + sprite->oam.paletteNum * 16 + 4), 2);
}

void SpriteCB_CableEndSending(Sprite *sprite)
{
    sprite->y2++;
    // Removes itself after 10 calls and 10 pixels, so the sequence does not have to free it.
    if (++sprite->data[0] == 10)
        DestroySprite(sprite);
}

void SpriteCB_CableEndReceiving(Sprite *sprite)
{
    sprite->y2--;
    if (++sprite->data[0] == 10)
        DestroySprite(sprite);
}

void SpriteCB_VntScreen(Sprite *sprite)
{
    if (++sprite->data[0] == 15)
    {
        PlaySE(SE_VNT_BEEP);
        sprite->data[0] = 0;
    }
}

void SpriteCB_BouncingCritterballDepart(Sprite *sprite)
{
    sprite->y2 += BallVelocity(sprite->data[0]);
    // The arriving ball plays the same sound when it lands and joins the velocity table at this
    // same step.
    if (sprite->data[0] == 22)
        PlaySE(SE_BALL_TRADE);
    if (++sprite->data[0] == 44)
    {
        PlaySE(SE_BALL_DEPART);
        // The counter is reset with the hand-over because the next callback walks the table again
        // from entry 0.
        sprite->callback = SpriteCB_BouncingCritterballDepartEnd;
        sprite->data[0] = 0;
        BeginNormalPaletteFade(SpritePaletteBit(sprite), -1, 0, 16, RGB_WHITE);
    }
}

void SpriteCB_BouncingCritterballDepartEnd(Sprite *sprite)
{
    // The first 20 calls just count. On the 21st the scaling starts and the ball makes the first
    // of 23 upward steps, so this callback lasts 43 calls.
    if (sprite->data[1] == 20)
        StartSpriteAffineAnim(sprite, 1);
    if (++sprite->data[1] > 20)
    {
        sprite->y2 -= BallVelocity(sprite->data[0]);
        if (++sprite->data[0] == 23)
        {
            DestroySprite(sprite);
            // STATE_CRITTERBALL_DEPART_WAIT has no exit of its own; this write is what lets the
            // sequence go on.
            if (sTradeAnim != nullptr)
                sTradeAnim->state = STATE_FADE_OUT_TO_VNT_SEND;
        }
    }
}

void SpriteCB_BouncingCritterballArrive(Sprite *sprite)
{
    if (sprite->data[2] == 0)
    {
        // Falls 4 pixels a call until it is below data[3]. From -8 with a floor of 74 that takes
        // 21 calls and ends at 76; the bounces then begin at table step 22.
        sprite->y += 4;
        if (sprite->y > sprite->data[3])
        {
            sprite->data[2]++;
            sprite->data[0] = 22;
            PlaySE(SE_BALL_TRADE);
        }
        return;
    }
    if (sprite->data[0] == 66)
        PlaySE(SE_BALL_BOUNCE_1);
    if (sprite->data[0] == 92)
        PlaySE(SE_BALL_BOUNCE_2);
    if (sprite->data[0] == 107)
        PlaySE(SE_BALL_BOUNCE_3);
    sprite->y2 += BallVelocity(sprite->data[0]);
    // Steps 22 to 107 make 86 bounce calls. STATE_CRITTERBALL_ARRIVE_WAIT takes the dummy callback
    // as the sign that the ball is at rest.
    if (++sprite->data[0] == 108)
        sprite->callback = SpriteCallbackDummy;
}

// --- Tasks of the sequences ---

#define tSignalIndex data[0]
#define tSignalFrames data[1]
// Zero picks the outbound palettes, nonzero the inbound ones; the creator of the task sets it.
#define tSignalInbound data[2]

void Task_AnimateWirelessSignal(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tSignalIndex < 0 || tSignalIndex >= TRADE_SIGNAL_PARAM_COUNT)
    {
        DestroyTask(taskId);
        return;
    }
    u8 palIndex = sWirelessSignalAnimParams[tSignalIndex][0];
    u8 frames = sWirelessSignalAnimParams[tSignalIndex][1];
    const u16 *pal = sWirelessSignalAnimPals_Off;
    // A palette number past the table leaves the off palette in place, so a row can blank the
    // signal.
    if (palIndex < TRADE_SIGNAL_PAL_COUNT)
        pal = tSignalInbound ? sWirelessSignalAnimPals_Inbound[palIndex] : sWirelessSignalAnimPals_Outbound[palIndex];
    LoadPalette(pal, 0x30, 32);
    // A counter of zero marks the first call on a row, so the sound plays once for a row with
    // palette 0.
    if (palIndex == 0 && tSignalFrames == 0)
        PlaySE(SE_TRADE_SIGNAL);
    // The comparison comes before the increment, so a row lasts one call more than its number: 3
    // gives calls with the counter at 0, 1, 2 and 3.
    if (tSignalFrames == frames)
    {
        tSignalIndex++;
        tSignalFrames = 0;
        // A duration of 0xFF ends the list and is noticed before that row is shown. The two signal
        // wait states watch for the end of this task.
        if (tSignalIndex >= TRADE_SIGNAL_PARAM_COUNT || sWirelessSignalAnimParams[tSignalIndex][1] == 0xFF)
            DestroyTask(taskId);
    }
    else
    {
        tSignalFrames++;
    }
}

#undef tSignalIndex
#undef tSignalFrames
#undef tSignalInbound

static void WriteWhiteColumn(void)
{
    SetGpuReg(REG_OFFSET_WIN0H, WIN0_RANGE(sTradeAnim->win0left, sTradeAnim->win0right));
    SetGpuReg(REG_OFFSET_WIN0V, WIN0_RANGE(sTradeAnim->win0top, sTradeAnim->win0bottom));
}

static void StartWhiteColumn(u8 left, u8 right)
{
    sTradeAnim->win0left = left;
    sTradeAnim->win0right = right;
    sTradeAnim->win0top = 0;
    sTradeAnim->win0bottom = 160;
    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0);
    // Inside the window layers 0 and 1 and the sprites show, outside it sprites alone. The
    // whitened layer 1 thus appears as a column while the creatures still cross the full screen.
    SetGpuReg(REG_OFFSET_WININ, 0x13);
    SetGpuReg(REG_OFFSET_WINOUT, 0x10);
}

void Task_OpenCenterWhiteColumn(u8 taskId)
{
    if (sTradeAnim == nullptr)
    {
        DestroyTask(taskId);
        return;
    }
    s16 *data = gTasks[taskId].data;
    if (data[0] == 0)
    {
        StartWhiteColumn(120, 120);
        data[0] = 1;
    }
    // Writing comes before widening, so the registers get 120 and 120 first and 80 and 160 last,
    // in nine calls. The 75 that ends the task is not written out.
    WriteWhiteColumn();
    sTradeAnim->win0left -= 5;
    sTradeAnim->win0right += 5;
    if (sTradeAnim->win0left < 80)
        DestroyTask(taskId);
}

void Task_CloseCenterWhiteColumn(u8 taskId)
{
    if (sTradeAnim == nullptr)
    {
        DestroyTask(taskId);
        return;
    }
    s16 *data = gTasks[taskId].data;
    if (data[0] == 0)
    {
        // Starts from the edges last shown, 80 and 160, because the opening task left the record
        // one step further out.
        StartWhiteColumn(80, 160);
        data[0] = 1;
    }
    WriteWhiteColumn();
    // In steps of 5 from 80 this first holds at 120, the closed position. Palette row 3 gets its
    // normal colours back in the call that switches the window off, so the white does not spread
    // over the screen.
    if (sTradeAnim->win0left >= 116)
        BlendPalettes(1 << 3, 0, RGB_WHITE);
    if (sTradeAnim->win0left == 120)
    {
        ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0);
        DestroyTask(taskId);
        return;
    }
    sTradeAnim->win0left += 5;
    sTradeAnim->win0right -= 5;
}

// --- The animation sequences ---

// A sprite's animation has ended, or the sprite could not be made: a wait on
// it does not hold the sequence.
static bool8 SpriteAnimDone(u8 spriteId)
{
    return spriteId >= MAX_SPRITES || gSprites[spriteId].animEnded;
}

void DestroySpriteId(u8 spriteId)
{
    // Ids of sprites that were not made or are already gone pass through without effect.
    if (spriteId < MAX_SPRITES && gSprites[spriteId].inUse)
        DestroySprite(&gSprites[spriteId]);
}

static void FadeOut(s8 delay)
{
    // Weight 16 is fully black. FadeIn runs the same range backwards, and the wait states poll
    // gPaletteFade.active for the end of either.
    BeginNormalPaletteFade(PALETTES_ALL, delay, 0, 16, RGB_BLACK);
}

static void FadeIn(s8 delay)
{
    BeginNormalPaletteFade(PALETTES_ALL, delay, 16, 0, RGB_BLACK);
}

static void PrintTradeMessage(const u8 *text)
{
    // The names come from the buffers filled by TradeBufferOTnameAndNicknames, which has to run
    // before the first message.
    StringExpandPlaceholders(gStringVar4, text);
    DrawTextOnTradeWindow(0, gStringVar4, 0);
}

static s16 FrontPicYOffset(u16 species)
{
    return gCritterFrontPicCoords[PicEntry(species)].y_offset;
}

// Flag 0x83B from the partner's record before the swap: any of the twelve
// one-bit ribbons counts, the contest-rank ribbons do not.
static void CheckPartnersCritterRibbons(void)
{
    Critter *critter = ChosenCritter(1);
    // Relies on the ribbon fields being consecutive values from the first name to the last. One
    // hit settles it, so the loop stops there.
    for (u8 field = CRITTER_FIELD_CHAMPION_RIBBON; field <= CRITTER_FIELD_WORLD_RIBBON; field++)
    {
        if (GetCritterData3(critter, field, nullptr))
        {
            FlagSet(FLAG_SYS_RIBBON_GET);
            return;
        }
    }
}

void FreeTradeAnimBuffers(void)
{
    FreeAllWindowBuffers();
    for (u8 bg : {3, 1, 0})
    {
        void *buffer = GetBgTilemapBuffer(bg);
        if (buffer != nullptr)
        {
            Free(buffer);
            // Clearing the pointer keeps a second call from freeing the same buffer.
            SetBgTilemapBuffer(bg, nullptr);
        }
    }
    FreeCritterSpritesGfx();
    Free(sTradeAnim);
    // With the pointer null the vertical-blank update and the column tasks stand down, since they
    // test it before use.
    sTradeAnim = nullptr;
}

static void CreateLinkCritter(bool8 wireless, s16 y)
{
    // By cable the creature lines up with the cable end, which is also made at x 128.
    s16 x = wireless ? 120 : 128;
    sTradeAnim->connectionSpriteId1 = CreateSprite(&sSpriteTemplate_LinkCritterGlow, x, y, 3);
    if (wireless && sTradeAnim->connectionSpriteId1 < MAX_SPRITES)
        gSprites[sTradeAnim->connectionSpriteId1].callback = SpriteCB_LinkCritterGlowWireless;
    sTradeAnim->connectionSpriteId2 = CreateSprite(&sSpriteTemplate_LinkCritterShadow, x, y, 0);
    if (sTradeAnim->connectionSpriteId2 < MAX_SPRITES)
        StartSpriteAnim(&gSprites[sTradeAnim->connectionSpriteId2], ANIM_LINKCRITTER_SMALL);
}

static bool8 DoTradeAnim(bool8 wireless)
{
    if (sTradeAnim == nullptr)
        return FALSE;
    TradeAnimResources *t = sTradeAnim;
    // The pointers are taken once, on entry. Sprites created by a state are seen through them on
    // the next call, so creating and moving have to stay in separate states.
    Sprite *out = BoundedSprite(t->critterSpriteIds[0]);
    Sprite *in = BoundedSprite(t->critterSpriteIds[1]);
    Sprite *link1 = BoundedSprite(t->connectionSpriteId1);
    Sprite *link2 = BoundedSprite(t->connectionSpriteId2);
    u8 crossPalette = wireless ? 3 : 0;
    u8 slot = (u8)(gSpecialVar_0x8005 % PARTY_SIZE);

    // One call runs one state. The increments follow the order of the state values, not the order
    // of the cases here, so a new state must be placed with care among those values.
    switch (t->state)
    {
    case 0:
        out->invisible = FALSE;
        // Matches the 180 that setup 0 gave to bg2hofs. At 3 pixels a call the creature and its
        // backdrop both reach zero after 60 calls.
        out->x2 = -180;
        out->y2 = FrontPicYOffset(t->critterSpecies[0]);
        t->state++;
        // The map's music is noted before the trade music replaces it, for the last state to
        // restore.
        t->cachedMapMusic = GetCurrentMapMusic();
        PlayNewMapMusic(MUS_EVOLUTION_TRADE);
        break;
    case STATE_CRITTER_SLIDE_IN:
        if (t->bg2hofs > 0)
        {
            out->x2 += 3;
            t->bg2hofs -= 3;
        }
        else
        {
            out->x2 = 0;
            t->bg2hofs = 0;
            t->state = STATE_SEND_MSG;
        }
        break;
    case STATE_SEND_MSG:
        PrintTradeMessage(gText_XWillBeSentToY);
        if (t->critterSpecies[0] != SPECIES_EGG)
            PlayCry_Normal(t->critterSpecies[0], 0);
        t->state = STATE_BYE_BYE;
        t->timer = 0;
        break;
    case STATE_BYE_BYE:
        // The equality test works because STATE_SEND_MSG cleared the timer; on the 80th call the
        // ball and the farewell text come together.
        if (++t->timer == 80)
        {
            t->releaseCritterballSpriteId = CreateTradeCritterBallSprite(
                t->critterSpriteIds[0], out->oam.paletteNum, 120, 32, 2, 1, 20, 0xFFFFF);
            t->state++;
            PrintTradeMessage(gText_ByeByeVar1);
        }
        break;
    case STATE_CRITTERBALL_DEPART:
        // A dummy callback means the first ball has finished its effect. The bouncing ball then
        // takes over at the same point, 120, 32.
        if (BoundedSprite(t->releaseCritterballSpriteId)->callback == SpriteCallbackDummy)
        {
            t->bouncingCritterballSpriteId = CreateSprite(&sSpriteTemplate_Critterball, 120, 32, 0);
            DestroySpriteId(t->releaseCritterballSpriteId);
            // The departing ball's callback moves the sequence on; without the
            // ball the sequence goes on at once.
            if (t->bouncingCritterballSpriteId < MAX_SPRITES)
            {
                gSprites[t->bouncingCritterballSpriteId].callback = SpriteCB_BouncingCritterballDepart;
                t->state++;
            }
            else
            {
                t->state = STATE_FADE_OUT_TO_VNT_SEND;
            }
        }
        break;
    case STATE_CRITTERBALL_DEPART_WAIT:
        // The departing ball's callback moves the sequence on.
        break;
    case STATE_FADE_OUT_TO_VNT_SEND:
        FadeOut(0);
        t->state = STATE_WAIT_FADE_OUT_TO_VNT_SEND;
        break;
    case STATE_WAIT_FADE_OUT_TO_VNT_SEND:
        if (!gPaletteFade.active)
        {
            // The fade has ended in black, so the mode change and the copies of setup 4 go unseen.
            SetTradeSequenceBgGpuRegs(4);
            FillWindowPixelBuffer(0, PIXEL_FILL(15));
            CopyWindowToVram(0, COPYWIN_FULL);
            t->state++;
        }
        break;
    case STATE_FADE_IN_TO_VNT_SEND:
        FadeIn(-1);
        t->state++;
        break;
    case STATE_WAIT_FADE_IN_TO_VNT_SEND:
        if (!gPaletteFade.active)
            t->state = STATE_VNT_ZOOM_OUT;
        break;
    case STATE_VNT_ZOOM_OUT:
        // The zoom falls from 1024 by 52 a call: 972 gives a step of 33, and after 15 calls 244
        // gives 134. The 16th call changes to the scrolling view. The divisor cannot drop below
        // 205, so it is never zero.
        if (t->bg2Zoom > 256)
        {
            t->bg2Zoom -= 52;
            t->sXY = (u16)(0x8000 / t->bg2Zoom);
        }
        else
        {
            SetTradeSequenceBgGpuRegs(1);
            t->bg2Zoom = 128;
            t->sXY = 256;
            t->timer = 0;
            t->state = wireless ? STATE_VNT_FLASH_SEND_WIRELESS : STATE_VNT_FLASH_SEND;
        }
        break;
    case STATE_VNT_FLASH_SEND:
        if (++t->timer > 20)
        {
            // Setup 1 went back to mode 0, in which the vertical blank leaves the matrix alone, so
            // the reset scale is written out here.
            SetTradeBGAffine();
            t->connectionSpriteId1 = CreateSprite(&sSpriteTemplate_VntScreenFlash_Long, 120, 80, 0);
            t->state++;
        }
        break;
    case STATE_VNT_STOP_FLASH_SEND:
        if (SpriteAnimDone(t->connectionSpriteId1))
        {
            DestroySpriteId(t->connectionSpriteId1);
            // No upper layer is named, so the blending reaches semi-transparent sprites: 12/16 of
            // the sprite plus 4/16 of layer 1 or 2 beneath it.
            SetGpuReg(REG_OFFSET_BLDCNT, 0x640);
            SetGpuReg(REG_OFFSET_BLDALPHA, 0x40C);
            t->state++;
        }
        break;
    case STATE_VNT_FLASH_SEND_WIRELESS:
        if (++t->timer > 20)
        {
            SetTradeSequenceBgGpuRegs(3);
            t->connectionSpriteId1 = CreateSprite(&sSpriteTemplate_VntScreenFlash_Short, 120, 80, 0);
            t->state++;
        }
        break;
    case STATE_VNT_STOP_FLASH_SEND_WIRELESS:
        if (SpriteAnimDone(t->connectionSpriteId1))
        {
            DestroySpriteId(t->connectionSpriteId1);
            // Here layer 1 and the sprites are blended at 16/16 with layer 2 at 4/16, so the
            // signal shows as a faint addition to the full picture.
            SetGpuReg(REG_OFFSET_BLDCNT, 0x452);
            SetGpuReg(REG_OFFSET_BLDALPHA, 0x410);
            u8 taskId = CreateTask(Task_AnimateWirelessSignal, 5);
            if (taskId != TASK_NONE)   // without it the wait below ends at once
                gTasks[taskId].data[2] = 0;
            t->state++;
        }
        break;
    case STATE_WAIT_WIRELESS_SIGNAL_SEND:
        if (!FuncIsActiveTask(Task_AnimateWirelessSignal))
            t->state = STATE_PAN_AWAY_VNT;
        break;
    case STATE_PAN_AWAY_VNT:
        // The view goes from 348 to 316, a line a call. The cable end appears at 328, after 20
        // calls, and its life of 10 calls fits into the 12 that are left.
        t->bg1vofs--;
        if (!wireless && t->bg1vofs == 328)
            t->cableEndSpriteId = CreateSprite(&sSpriteTemplate_CableEnd, 128, 65, 0);
        if (t->bg1vofs <= 316)
        {
            t->bg1vofs = 316;
            t->state++;
        }
        break;
    case STATE_CREATE_LINK_CRITTER_LEAVING:
        CreateLinkCritter(wireless, 80);
        t->state++;
        break;
    case STATE_LINK_CRITTER_TRAVEL_OUT:
        // From 316 to 166 is 150 lines: 75 calls by cable, 50 by wireless. The creature stays at y
        // 80 while the scenery moves.
        t->bg1vofs -= wireless ? 3 : 2;
        // Shows layer 1 and sprites, which takes the wireless signal on layer 2 off the screen.
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1241);
        if (t->bg1vofs <= 166)
        {
            t->bg1vofs = 166;
            t->state = STATE_LINK_CRITTER_TRAVEL_OFFSCREEN;
        }
        break;
    case STATE_LINK_CRITTER_TRAVEL_OFFSCREEN:
        // Now the scenery stands still and the sprites move: from y 80 they are above -8 after 45
        // calls.
        link1->y -= 2;
        link2->y -= 2;
        if (link1->y < -8)
            t->state = STATE_FADE_OUT_TO_CROSSING;
        break;
    case STATE_FADE_OUT_TO_CROSSING:
        FadeOut(-1);
        t->state = STATE_WAIT_FADE_OUT_TO_CROSSING;
        break;
    case STATE_WAIT_FADE_OUT_TO_CROSSING:
        if (!gPaletteFade.active)
        {
            DestroySpriteId(t->connectionSpriteId1);
            DestroySpriteId(t->connectionSpriteId2);
            SetTradeSequenceBgGpuRegs(2);
            t->state++;
        }
        break;
    case STATE_FADE_IN_TO_CROSSING:
        FadeIn(-1);
        t->connectionSpriteId1 = CreateSprite(&sSpriteTemplate_LinkCritterShadow, 111, 170, 0);
        t->connectionSpriteId2 = CreateSprite(&sSpriteTemplate_LinkCritterShadow, 129, -10, 0);
        t->state++;
        break;
    case STATE_WAIT_FADE_IN_TO_CROSSING:
        // The shadows already move during the fade, so the next state carries on from the offset
        // reached here.
        link1->y2 -= 3;
        link2->y2 += 3;
        if (!gPaletteFade.active)
        {
            PlaySE(SE_CROSSING_START);
            if (wireless)
                CreateTask(Task_OpenCenterWhiteColumn, 5);
            t->state++;
        }
        break;
    case STATE_CROSSING_LINK_CRITTERS_ENTER:
        link1->y2 -= 3;
        link2->y2 += 3;
        if (t->connectionSpriteId1 >= MAX_SPRITES || link1->y2 < -89)
        {
            // The shadows' colour cycling stops while the pictures cross.
            link1->data[1] = 1;
            link2->data[1] = 1;
            t->state++;
        }
        break;
    case STATE_CROSSING_BLEND_WHITE_1:
        BlendPalettes(1u << crossPalette, 16, RGB_WHITE);
        t->state++;
        break;
    case STATE_CROSSING_BLEND_WHITE_2:
        // By cable the three blend states go white, normal, white, one call each; by wireless the
        // weight stays at 16 and the column remains white.
        BlendPalettes(1u << crossPalette, wireless ? 16 : 0, RGB_WHITE);
        t->state++;
        break;
    case STATE_CROSSING_BLEND_WHITE_3:
        BlendPalettes(1u << crossPalette, 16, RGB_WHITE);
        t->state++;
        break;
    case STATE_CROSSING_CREATE_CRITTER_PICS:
        out->x = wireless ? 40 : 60;
        out->y = 192;
        in->x = wireless ? 200 : 180;
        in->y = -32;
        // The pictures start off screen at y 192 and -32. Old offsets are cleared because the next
        // state measures the distance from y2 = 0.
        out->x2 = out->y2 = 0;
        in->x2 = in->y2 = 0;
        out->invisible = FALSE;
        in->invisible = FALSE;
        if (!IsCritterSpriteNotFlipped(t->critterSpecies[0]))
        {
            out->affineAnims = sAffineAnimTable_CrossingCritterPics;
            // The affine mode has to be set before InitSpriteAffineAnim, and the corner offset is
            // worked out anew for the doubled drawing area.
            out->oam.affineMode = OAM_AFFINE_DOUBLE;
            CalcCenterToCornerVec(out, out->oam.shape, out->oam.size, OAM_AFFINE_DOUBLE);
            InitSpriteAffineAnim(out);
            StartSpriteAffineAnim(out, 0);
        }
        StartSpriteAffineAnim(in, 0);
        t->state++;
        break;
    case STATE_CROSSING_CRITTER_PICS_MOVE:
        out->y2 -= 3;
        in->y2 += 3;
        // Counting down from 0 in threes, y2 meets this range just once, at -162, so the sound
        // plays a single time.
        if (out->y2 >= -163 && out->y2 <= -161)
            PlaySE(SE_CROSSING_PASS);
        // After 75 calls y2 is -225, which puts the pictures at y -33 and 193, both off the
        // screen.
        if (t->critterSpriteIds[0] >= MAX_SPRITES || out->y2 < -222)
        {
            link1->data[1] = 0;
            link2->data[1] = 0;
            out->invisible = TRUE;
            in->invisible = TRUE;
            // The cable flash ends at once with weight 0, while the wireless column closes through
            // a task that restores row 3 itself.
            if (wireless)
                CreateTask(Task_CloseCenterWhiteColumn, 5);
            else
                BlendPalettes(1 << 0, 0, RGB_WHITE);
            t->state++;
        }
        break;
    case STATE_CROSSING_LINK_CRITTERS_EXIT:
        link1->y2 -= 3;
        link2->y2 += 3;
        // The shadows carry on from where they froze: from -90, 44 calls take y2 to -222 and both
        // are off the screen.
        if (t->connectionSpriteId1 >= MAX_SPRITES || link1->y2 < -221)
        {
            FadeOut(-1);
            DestroySpriteId(t->connectionSpriteId1);
            DestroySpriteId(t->connectionSpriteId2);
            t->state++;
        }
        break;
    case STATE_CREATE_LINK_CRITTER_ARRIVING:
        if (!gPaletteFade.active)
        {
            SetTradeSequenceBgGpuRegs(1);
            if (wireless)
            {
                SetTradeSequenceBgGpuRegs(3);
                t->bg2vofs = 412;
            }
            // Has to follow setup 1, which puts the view at 348. The arrival starts at 166, where
            // the outward journey stopped; likewise 412 replaces the 80 from setup 3.
            t->bg1vofs = 166;
            CreateLinkCritter(wireless, -20);
            t->state++;
        }
        break;
    case STATE_FADE_OUT_TO_VNT_RECV:
        // In spite of the state's name this fades in from black.
        FadeIn(-1);
        t->state++;
        break;
    case STATE_WAIT_FADE_OUT_TO_VNT_RECV:
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1240);
        if (!gPaletteFade.active)
            t->state++;
        break;
    case STATE_LINK_CRITTER_TRAVEL_IN:
        link1->y2 += wireless ? 4 : 3;
        link2->y2 += wireless ? 4 : 3;
        // The base y stays at -20 and y2 grows, so 84 pixels are needed: 28 calls by cable, 21 by
        // wireless.
        if (link1->y + link1->y2 >= 64)
        {
            if (wireless)
            {
                t->timer = 0;
                t->state = STATE_PAN_TO_VNT_WIRELESS;
            }
            else
            {
                t->state = STATE_PAN_TO_VNT;
            }
        }
        break;
    case STATE_PAN_TO_VNT:
        // The way out in reverse: 166 to 316 at 2 lines a call, 75 calls.
        t->bg1vofs += 2;
        if (t->bg1vofs >= 316)
        {
            t->bg1vofs = 316;
            t->state++;
        }
        break;
    case STATE_DESTROY_LINK_CRITTER:
    case STATE_DESTROY_LINK_CRITTER_WIRELESS:
        DestroySpriteId(t->connectionSpriteId1);
        DestroySpriteId(t->connectionSpriteId2);
        // The arrival delay waits for exactly 10, so the timer has to start at zero.
        t->timer = 0;
        t->state = wireless ? STATE_WAIT_WIRELESS_SIGNAL_RECV : STATE_LINK_CRITTER_ARRIVED_DELAY;
        break;
    case STATE_PAN_TO_VNT_WIRELESS:
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1640);
        // Both layers scroll by 3, so the signal keeps its place against the scenery. After 51
        // calls layer 1 is at 319 and is set back to 316.
        t->bg2vofs += 3;
        t->bg1vofs += 3;
        if (++t->timer == 10)
        {
            u8 taskId = CreateTask(Task_AnimateWirelessSignal, 5);
            if (taskId != TASK_NONE)
                gTasks[taskId].data[2] = 1;
        }
        if (t->bg1vofs > 316)
        {
            t->bg1vofs = 316;
            t->state = STATE_DESTROY_LINK_CRITTER_WIRELESS;
        }
        break;
    case STATE_WAIT_WIRELESS_SIGNAL_RECV:
        if (!FuncIsActiveTask(Task_AnimateWirelessSignal))
        {
            t->timer = 0;
            t->state = STATE_LINK_CRITTER_ARRIVED_DELAY;
        }
        break;
    case STATE_LINK_CRITTER_ARRIVED_DELAY:
        if (++t->timer == 10)
            t->state++;
        break;
    case STATE_MOVE_VNT_TO_CENTER:
        // Going from 316 past 348 takes 33 calls before the clamp. The cable end appears on the
        // 12th and draws back upward.
        t->bg1vofs++;
        if (!wireless && t->bg1vofs == 328)
        {
            t->cableEndSpriteId = CreateSprite(&sSpriteTemplate_CableEnd, 128, 65, 0);
            if (t->cableEndSpriteId < MAX_SPRITES)
                gSprites[t->cableEndSpriteId].callback = SpriteCB_CableEndReceiving;
        }
        if (t->bg1vofs > 348)
        {
            t->bg1vofs = 348;
            t->state++;
        }
        break;
    case STATE_VNT_FLASH_RECV:
        t->connectionSpriteId1 = CreateSprite(&sSpriteTemplate_VntScreenFlash_Long, 120, 80, 0);
        t->state = STATE_VNT_STOP_FLASH_RECV;
        break;
    case STATE_VNT_STOP_FLASH_RECV:
        if (SpriteAnimDone(t->connectionSpriteId1))
        {
            DestroySpriteId(t->connectionSpriteId1);
            SetTradeSequenceBgGpuRegs(6);
            PlaySE(SE_VNT_ZOOM);
            t->state++;
        }
        break;
    case STATE_VNT_ZOOM_IN:
        // 18 steps of 52 from 128 reach 1064, with a step of 30; the next call settles on 1024 and
        // 32, the values from which the zoom out began.
        if (t->bg2Zoom < 1024)
        {
            t->bg2Zoom += 52;
            t->sXY = (u16)(0x8000 / t->bg2Zoom);
        }
        else
        {
            t->sXY = 32;
            t->bg2Zoom = 1024;
            t->state++;
        }
        break;
    case STATE_FADE_OUT_TO_NEW_CRITTER:
        FadeOut(0);
        t->state = STATE_WAIT_FADE_OUT_TO_NEW_CRITTER;
        break;
    case STATE_WAIT_FADE_OUT_TO_NEW_CRITTER:
        if (!gPaletteFade.active)
        {
            SetTradeSequenceBgGpuRegs(5);
            SetTradeSequenceBgGpuRegs(7);
            // Setup 7 has loaded new colours while the screen is black. Holding back the transfer
            // keeps them unseen until the next state has started its fade from black.
            gPaletteFade.bufferTransferDisabled = TRUE;
            t->state++;
        }
        break;
    case STATE_FADE_IN_TO_NEW_CRITTER:
        gPaletteFade.bufferTransferDisabled = FALSE;
        FadeIn(0);
        t->state++;
        break;
    case STATE_WAIT_FADE_IN_TO_NEW_CRITTER:
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1440);
        if (!gPaletteFade.active)
            t->state++;
        break;
    case STATE_CRITTERBALL_ARRIVE:
        t->bouncingCritterballSpriteId = CreateSprite(&sSpriteTemplate_Critterball, 120, -8, 0);
        if (t->bouncingCritterballSpriteId < MAX_SPRITES)
        {
            Sprite *ball = &gSprites[t->bouncingCritterballSpriteId];
            ball->data[3] = 74;
            ball->callback = SpriteCB_BouncingCritterballArrive;
            StartSpriteAnim(ball, 1);
            StartSpriteAffineAnim(ball, 2);
            // The ball starts fully white, and the next state fades its palette back to normal as
            // it falls.
            BlendPalettes(SpritePaletteBit(ball), 16, RGB_WHITE);
        }
        t->timer = 0;
        t->state++;
        break;
    case STATE_FADE_CRITTERBALL_TO_NORMAL:
        BeginNormalPaletteFade(SpritePaletteBit(BoundedSprite(t->bouncingCritterballSpriteId)), 1, 16, 0, RGB_WHITE);
        t->state++;
        break;
    case STATE_CRITTERBALL_ARRIVE_WAIT:
        if (BoundedSprite(t->bouncingCritterballSpriteId)->callback == SpriteCallbackDummy)
        {
            // Loads the partner's picture into buffer 3 again, now with the loader that
            // LoadTradeCritterPic used for the player's side.
            if (gCritterSpritesGfxPtr != nullptr)
                HandleLoadSpecialCritterPic(&gCritterFrontPicTable[PicEntry(t->critterSpecies[1])],
                                            gCritterSpritesGfxPtr->sprites[3], t->critterSpecies[1],
                                            t->critterPersonalities[1]);
            t->state++;
        }
        break;
    case STATE_SHOW_NEW_CRITTER:
        in->x = 120;
        // The crossing left this sprite far off the screen, so position and offsets are set
        // afresh. 60 is the height at which LoadTradeCritterPic made it.
        in->y = (s16)(FrontPicYOffset(t->critterSpecies[1]) + 60);
        in->x2 = 0;
        in->y2 = 0;
        StartSpriteAnim(in, 0);
        CreateCritterBallSpriteToReleaseCritter(t->critterSpriteIds[1], in->oam.paletteNum, 120, 84, 2, 1, 20,
                                                0xFFFFF);
        if (t->bouncingCritterballSpriteId < MAX_SPRITES && gSprites[t->bouncingCritterballSpriteId].inUse)
        {
            FreeSpriteOamMatrix(&gSprites[t->bouncingCritterballSpriteId]);
            DestroySprite(&gSprites[t->bouncingCritterballSpriteId]);
        }
        t->state++;
        break;
    case STATE_NEW_CRITTER_MSG:
        // Compared with 0x1440 this adds layer 0, which brings the textbox back for the message.
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1540);
        PrintTradeMessage(gText_XSentOverY);
        t->timer = 0;
        t->state = STATE_DELAY_FOR_CRITTER_ANIM;
        break;
    case STATE_DELAY_FOR_CRITTER_ANIM:
        if (++t->timer > 60)
        {
            if (t->critterSpecies[1] != SPECIES_EGG)
                PlayCry_Normal(t->critterSpecies[1], 0);
            t->timer = 0;
            t->state = STATE_WAIT_FOR_CRITTER_CRY;
        }
        break;
    case STATE_WAIT_FOR_CRITTER_CRY:
        if (IsCryFinished())
            t->state = STATE_TAKE_CARE_OF_CRITTER;
        break;
    case STATE_TAKE_CARE_OF_CRITTER:
        // One timer paces the state: the fanfare on call 10 and the closing text on call 250.
        if (++t->timer == 10)
            PlayFanfare(MUS_TRADE_FANFARE);
        if (t->timer == 250)
        {
            PrintTradeMessage(gText_TakeGoodCareOfX);
            t->timer = 0;
            t->state++;
        }
        break;
    case STATE_AFTER_NEW_CRITTER_DELAY:
        if (++t->timer == 60)
            t->state++;
        break;
    case STATE_CHECK_RIBBONS:
        // Has to come before the swap, after which the partner's slot holds the creature given
        // away.
        CheckPartnersCritterRibbons();
        t->state++;
        break;
    case STATE_END_LINK_TRADE:
        // A link trade stays in this state and gets TRUE on further calls, so the swap is left to
        // the link code. An in-game trade goes on after a press of A.
        if (t->isLinkTrade)
            return TRUE;
        if (gMain.newKeys & A_BUTTON)
            t->state++;
        break;
    case STATE_TRY_EVOLUTION:
    {
        // The swap comes first so that the evolution check finds the received creature in the
        // player's slot. The in-game partner's creature is in enemy slot 0.
        TradeCritters(slot, 0);
        gCB2_AfterEvolution = CB2_InGameTrade;
        // The state moves on before the evolution scene starts, so the return through
        // CB2_InGameTrade resumes at the closing fade.
        t->state++;
        u16 target = GetEvolutionTargetSpecies(&gPlayerParty[slot], EVO_MODE_TRADE, ITEM_NONE);
        if (target != SPECIES_NONE)
            TradeEvolutionScene(&gPlayerParty[slot], target, t->critterSpriteIds[1], slot);
        break;
    }
    case STATE_FADE_OUT_END:
        FadeOut(0);
        t->state++;
        break;
    case STATE_WAIT_FADE_OUT_END:
        if (gPaletteFade.active)
            break;
        // The music has to be read before FreeTradeAnimBuffers, which frees the record this
        // pointer refers to; the lines after that call must not use it.
        PlayNewMapMusic(t->cachedMapMusic);
        FreeTradeAnimBuffers();
        SetMainCallback2(CB2_ReturnToField);
        BufferInGameTradeCritterName();
        HelpSystem_Enable();
        break;
    }
    return FALSE;
}

bool8 DoTradeAnim_Cable(void)
{
    return DoTradeAnim(FALSE);
}

bool8 DoTradeAnim_Wireless(void)
{
    return DoTradeAnim(TRUE);
}

void VBlankCB_TradeAnim(void)
{
    // Registers, sprites and palettes change together during the vertical blank, so a frame is not
    // drawn with half of the new values.
    SetTradeGpuRegs();
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}
