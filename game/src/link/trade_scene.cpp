// The trade scene. Placeholder until the trade scene lands: the graphics,
// layer set-up and text window that the trade evolution scene draws over,
// the record swap and the end of the sequence that in-game trades play.
#include "link/trade_scene.h"

#include <initializer_list>

#include "battle/battle_bg.h"
#include "battle_scene/battler_pics.h"
#include "constants/items.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "critter/evolution_scene.h"
#include "link/in_game_trade.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "system/main.h"
#include "system/map_music.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "system/heap.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(u8, gTradeVnt_Gfx, TRADE_VNT_GFX_SIZE);
PC_ASSET_DATA(u16, gTradeVnt2_Pal, TRADE_VNT_PAL_COLOURS);
PC_ASSET_DATA(u8, gTradeOrHatchCritterShadowTilemap, TRADE_SHADOW_TILEMAP_SIZE);
PC_ASSET_DATA(WindowTemplate, gTradeEvolutionSceneYesNoWindowTemplate, 1);
PC_ASSET_DATA(BgTemplate, sTradeAnimBgTemplates, TRADE_BG_TEMPLATE_COUNT);
PC_ASSET_DATA(WindowTemplate, sTradeMessageWindowTemplates, TRADE_MESSAGE_WINDOW_COUNT);

#define TRADE_TILEMAP_SIZE 0x800

void DrawTextOnTradeWindow(u8 windowId, const u8 *text, s8 speed)
{
    static const u8 sTextColor[3] = {1, 15, 6};   // background, foreground, shadow
    FillWindowPixelBuffer(windowId, PIXEL_FILL(15));
    AddTextPrinterParameterized4(windowId, 2, 0, 2, 0, 2, sTextColor, speed, text);
    CopyWindowToVram(windowId, COPYWIN_FULL);
}

static void LoadTextbox(void)
{
    DecompressAndLoadBgGfxUsingHeap(0, gBattleInterface_Textbox_Gfx, 0, 0, 0);
    CopyToBgTilemapBuffer(0, gBattleInterface_Textbox_Tilemap, 0, 0);
    LoadCompressedPalette((const u32 *)gBattleInterface_Textbox_Pal, 0, 32);
}

void LoadTradeAnimGfx(void)
{
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sTradeAnimBgTemplates, TRADE_BG_TEMPLATE_COUNT);
    ChangeBgX(0, 0, BG_COORD_SET);
    ChangeBgY(0, 0, BG_COORD_SET);
    for (u8 bg : {0, 1, 3})
        SetBgTilemapBuffer(bg, AllocZeroed(TRADE_TILEMAP_SIZE));
    DeactivateAllTextPrinters();
    LoadTextbox();
    sTradeMessageWindowTemplates[TRADE_MESSAGE_WINDOW_COUNT - 1] = DUMMY_WIN_TEMPLATE;
    InitWindows(sTradeMessageWindowTemplates);
    LoadTextbox();
}

void LinkTradeDrawWindow(void)
{
    FillWindowPixelBuffer(0, PIXEL_FILL(15));
    PutWindowTilemap(0);
    CopyWindowToVram(0, COPYWIN_FULL);
}

void InitTradeSequenceBgGpuRegs(void)
{
    SetGpuReg(REG_OFFSET_BG1HOFS, 0);
    SetGpuReg(REG_OFFSET_BG1VOFS, 0);
    SetGpuReg(REG_OFFSET_BG2VOFS, 0);
    SetGpuReg(REG_OFFSET_BG2HOFS, 180);
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1540);   // layers 0, 2 and sprites; one-dimensional sprite tiles
    SetGpuReg(REG_OFFSET_BG2CNT, 0x5206);
    LoadPalette(gTradeVnt2_Pal, 0x10, 96);
    DmaCopy16(3, gTradeVnt_Gfx, gPcVram + 0x4000, TRADE_VNT_GFX_SIZE);
    DmaCopy16(3, gTradeOrHatchCritterShadowTilemap, gPcVram + 0x9000, TRADE_SHADOW_TILEMAP_SIZE);
}

// --- The scene's record and the record swap ---

TradeAnimResources *sTradeAnim;
u8 gSelectedTradeCritterPositions[2];
Mail gLinkPartnerMail[PARTY_SIZE];

void LoadTradeCritterPic(u8 whichParty, u8 step)
{
    if (sTradeAnim == nullptr || whichParty > 1)
        return;
    u8 position = gSelectedTradeCritterPositions[whichParty];
    Critter *critter = whichParty == 0 ? &gPlayerParty[position % PARTY_SIZE] : &gEnemyParty[position % PARTY_SIZE];
    if (step == 0)
    {
        sTradeAnim->critterSpecies[whichParty] = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        sTradeAnim->critterPersonalities[whichParty] = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    }
    else
    {
        sTradeAnim->critterSpriteIds[whichParty] = SPRITE_NONE;
    }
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
    u8 playerMail = (u8)GetCritterData3(player, CRITTER_FIELD_MAIL, nullptr);
    u8 partnerMail = (u8)GetCritterData3(partner, CRITTER_FIELD_MAIL, nullptr);
    if (playerMail < MAIL_COUNT)
        ClearMailStruct(&gSaveBlock1Ptr->mail[playerMail]);

    Critter scratch;
    Critter *temp = sTradeAnim != nullptr ? &sTradeAnim->tempCritter : &scratch;
    *temp = *player;
    *player = *partner;
    *partner = *temp;

    if (!GetCritterData3(player, CRITTER_FIELD_IS_EGG, nullptr))
    {
        u32 friendship = 70;
        SetCritterData(player, CRITTER_FIELD_FRIENDSHIP, &friendship);
    }
    if (partnerMail < PARTY_SIZE)
        GiveMailToCritter2(player, &gLinkPartnerMail[partnerMail]);
    UpdateCritterdexForReceivedCritter(playerPartyIdx);
}

// --- The wireless sequence's end ---

void LoadTradeSequenceSpriteSheets(void)
{
}

void VBlankCB_TradeAnim(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static void FreeTradeAnim(void)
{
    FreeAllWindowBuffers();
    for (u8 bg : {3, 1, 0})
    {
        void *buffer = GetBgTilemapBuffer(bg);
        if (buffer != nullptr)
        {
            Free(buffer);
            SetBgTilemapBuffer(bg, nullptr);
        }
    }
    FreeCritterSpritesGfx();
    Free(sTradeAnim);
    sTradeAnim = nullptr;
}

bool8 DoTradeAnim_Wireless(void)
{
    if (sTradeAnim == nullptr)
        return FALSE;
    if (sTradeAnim->state < STATE_END_LINK_TRADE)
    {
        // The animation itself comes with the trade scene: the screen fades
        // in and the sequence's end follows.
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        sTradeAnim->state = STATE_END_LINK_TRADE;
        return FALSE;
    }
    u8 slot = (u8)(gSpecialVar_0x8005 % PARTY_SIZE);
    switch (sTradeAnim->state)
    {
    case STATE_END_LINK_TRADE:
        if (sTradeAnim->isLinkTrade)
            return TRUE;
        if (gMain.newKeys & A_BUTTON)
            sTradeAnim->state = STATE_TRY_EVOLUTION;
        break;
    case STATE_TRY_EVOLUTION:
    {
        TradeCritters(slot, 0);
        gCB2_AfterEvolution = CB2_InGameTrade;
        sTradeAnim->state = STATE_FADE_OUT_END;
        u16 target = GetEvolutionTargetSpecies(&gPlayerParty[slot], EVO_MODE_TRADE, ITEM_NONE);
        if (target != SPECIES_NONE)
            TradeEvolutionScene(&gPlayerParty[slot], target, sTradeAnim->critterSpriteIds[1], slot);
        break;
    }
    case STATE_FADE_OUT_END:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        sTradeAnim->state = STATE_WAIT_FADE_OUT_END;
        break;
    case STATE_WAIT_FADE_OUT_END:
        if (gPaletteFade.active)
            break;
        PlayNewMapMusic(sTradeAnim->cachedMapMusic);
        FreeTradeAnim();
        SetMainCallback2(CB2_ReturnToField);
        BufferInGameTradeCritterName();
        HelpSystem_Enable();
        break;
    }
    return FALSE;
}

// --- The link trade (placeholder) ---

void CB2_LinkTrade(void)
{
    FieldPlaceholderCalled("CB2_LinkTrade");
    SetMainCallback2(gMain.savedCallback != nullptr ? gMain.savedCallback : CB2_ReturnToField);
}
