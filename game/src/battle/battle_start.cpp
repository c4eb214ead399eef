// The battle's start: the link start-up exchange (headers, berries, the
// parties), the start-up sequences from the battle starter's main callback to
// the running battle's callbacks, the per-frame callbacks, and the intro with
// the events before the first turn.
#include "battle/battle_main.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_bg.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_setup.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "constants/display.h"
#include "critter/critter_stats.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/string_util.h"
#include "gfx/text_printer.h"
#include "item/berry.h"
#include "link/wireless.h"
#include "party/party_menu_scenes.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "system/bios.h"
#include "system/random.h"
#include "system/save_placement.h"

#include "battle_main_internal.h"

// --- Small routines of the start-up ---

u16 PartyVsScreenHealthFlags(Critter *party)
{
    // Packs two bits per slot, slot 0 lowest: 0 empty, 1 healthy, 2 egg or status, 3 fainted. A
    // healthy first slot and a fainted second give 1 | 3 << 2 = 13. Six slots fill 12 bits.
    u16 flags = 0;
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
    {
        Critter *critter = &party[slot];
        u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        u16 hp = (u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
        u32 status = GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr);
        u16 health;
        // An egg without HP counts as an empty slot, so this test has to come before the one that
        // turns HP 0 into 3.
        if (species == SPECIES_NONE || (species == SPECIES_EGG && hp == 0))
            health = 0;
        else if (hp == 0)
            health = 3;
        else if (species == SPECIES_EGG || status != 0)
            health = 2;
        else
            health = 1;
        flags |= (u16)(health << (slot * 2));
    }
    return flags;
}

u16 GetPartyVsScreenHealthFlags(void)
{
    return PartyVsScreenHealthFlags(gPlayerParty);
}

// Staging place for this player's header: the health and berry helpers and StartUpSendHeader fill
// it, then the block is sent from here. What the players sent is read through ReceivedHeader.
static LinkBattlerHeader *OwnHeader(void)
{
    return &gBattleStruct->multiBuffer.linkBattlerHeader;
}

// A player's header as it arrived (a link player's slot, 0-3).
static const LinkBattlerHeader *ReceivedHeader(u8 player)
{
    return (const LinkBattlerHeader *)gBlockRecvBuffer[player % MAX_LINK_PLAYERS];
}

void BufferPartyVsScreenHealth_AtStart(void)
{
    u16 flags = GetPartyVsScreenHealthFlags();
    // The low byte carries slots 0 to 3, the high byte slots 4 and 5; HeaderHealthFlags joins them
    // again.
    OwnHeader()->vsScreenHealthFlagsLo = (u8)flags;
    OwnHeader()->vsScreenHealthFlagsHi = (u8)(flags >> 8);
}

#define BERRY_ITEM_FALLBACK 175

// The player's own berry: the saved special berry when it is valid, else
// the name of the last berry item and no effects.
static void FillOwnBerry(BattleEnigmaBerry *berry)
{
    if (IsEnigmaBerryValid())
    {
        const EnigmaBerry &saved = gSaveBlock1Ptr->enigmaBerry;
        memcpy(berry->name, saved.berry.name, BERRY_NAME_LENGTH);
        memcpy(berry->itemEffect, saved.itemEffect, sizeof(berry->itemEffect));
        berry->holdEffect = saved.holdEffect;
        berry->holdEffectParam = saved.holdEffectParam;
    }
    else
    {
        const Berry2 *info = GetBerryInfo(ItemIdToBerryType(BERRY_ITEM_FALLBACK));
        memcpy(berry->name, info->name, BERRY_NAME_LENGTH);
        memset(berry->itemEffect, 0, sizeof(berry->itemEffect));
        berry->holdEffect = 0;
        berry->holdEffectParam = 0;
    }
    // The copies above move only BERRY_NAME_LENGTH characters, so the terminator is set here for
    // both branches. The name field therefore needs room for one more.
    berry->name[BERRY_NAME_LENGTH] = EOS;
}

// Writes the terminator itself instead of copying it, so a name that arrived over the link always
// ends inside its field.
static void CopyBerry(BattleEnigmaBerry *dest, const BattleEnigmaBerry *src)
{
    memcpy(dest->name, src->name, BERRY_NAME_LENGTH);
    dest->name[BERRY_NAME_LENGTH] = EOS;
    memcpy(dest->itemEffect, src->itemEffect, sizeof(dest->itemEffect));
    dest->holdEffect = src->holdEffect;
    dest->holdEffectParam = src->holdEffectParam;
}

void SetPlayerBerryDataInBattleStruct(void)
{
    FillOwnBerry(&OwnHeader()->battleEnigmaBerry);
}

// Fills the berry table by battler. The link cases read the received headers, so they may run only
// after all header blocks have arrived.
void SetAllPlayersBerryData(void)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        // Without a link only the entries of battlers 0 and 2 are filled, both with the player's
        // own berry; 1 and 3 keep what they hold.
        FillOwnBerry(&gEnigmaBerries[0]);
        FillOwnBerry(&gEnigmaBerries[2]);
        return;
    }
    if (!(gBattleTypeFlags & BATTLE_TYPE_MULTI))
    {
        // With two linked players the low bit of the battler names the owner: 0 and 2 take player
        // 0's berry, 1 and 3 take player 1's.
        for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
            CopyBerry(&gEnigmaBerries[battler], &ReceivedHeader(battler & 1)->battleEnigmaBerry);
        return;
    }
    for (u8 player = 0; player < MAX_LINK_PLAYERS; player++)
    {
        // In a multi battle each player owns one battler, named by its link id and not by its slot
        // in the receive buffer. An id out of range would write past the table, so it is skipped.
        u16 battler = gLinkPlayers[player].id;
        if (battler >= MAX_BATTLERS_COUNT)
        {
            fprintf(stderr, "battle: link player %u names battler %u; its berry is not placed\n", player, battler);
            continue;
        }
        CopyBerry(&gEnigmaBerries[battler], &ReceivedHeader(player)->battleEnigmaBerry);
    }
}

static u16 SignatureOf(u8 player)
{
    const LinkBattlerHeader *header = ReceivedHeader(player);
    return (u16)(header->versionSignatureLo | (header->versionSignatureHi << 8));
}

// Adds to gBattleTypeFlags and clears nothing. The signatures come from the received headers, so
// this belongs after the header exchange.
void LinkBattleComputeBattleTypeFlags(u8 numPlayers, u8 multiplayerId)
{
    gBattleTypeFlags |= BATTLE_TYPE_TRAINER;
    if (numPlayers > MAX_LINK_PLAYERS)
        numPlayers = MAX_LINK_PLAYERS;
    u16 first = SignatureOf(0);
    bool allEqual = true;
    for (u8 player = 1; player < numPlayers; player++)
        allEqual = allEqual && SignatureOf(player) == first;
    bool master;
    // With equal signatures, or the old one in player 0's header, the choice rests on the
    // multiplayer id alone: player 0 is master and the others are not.
    if (first == LINK_BATTLE_SIGNATURE_OLD || allEqual)
    {
        master = multiplayerId == 0;
    }
    else
    {
        master = true;
        for (u8 player = 0; player < numPlayers; player++)
        {
            u16 signature = SignatureOf(player);
            if (signature == LINK_BATTLE_SIGNATURE && player < multiplayerId)
                master = false;
            if (player != multiplayerId && signature > LINK_BATTLE_SIGNATURE)
                master = false;
        }
    }
    if (master)
        gBattleTypeFlags |= BATTLE_TYPE_IS_MASTER;
}

// Sets the language of a Husker to Japanese when its nickname equals sText_HuskerJpnName; other
// creatures stay as they are. Called for the parties once the last blocks have arrived.
void TryCorrectHuskerLanguage(Critter *critter)
{
    if (GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) != SPECIES_HUSKER)
        return;
    if (GetCritterData3(critter, CRITTER_FIELD_LANGUAGE, nullptr) == LANGUAGE_JAPANESE)
        return;
    u8 nickname[CRITTER_NAME_LENGTH + 2];
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, nickname);
    // Closes the buffer at its last element, so the comparison below ends even when the nickname
    // comes without a terminator.
    nickname[CRITTER_NAME_LENGTH + 1] = EOS;
    u8 fixed[HUSKER_JPN_NAME_CAPACITY];
    memcpy(fixed, sText_HuskerJpnName, sizeof(fixed));
    fixed[HUSKER_JPN_NAME_CAPACITY - 1] = EOS;
    if (StringCompareWithoutExtCtrlCodes(nickname, fixed) != 0)
        return;
    u32 language = LANGUAGE_JAPANESE;
    SetCritterData(critter, CRITTER_FIELD_LANGUAGE, &language);
}

#define MULTI_NICKNAME_PAD_LENGTH 6

// Puts this player's leading party members into gMultiPartnerParty and copies them to the send
// buffer. The table is only borrowed: CB2_PreInitMultiBattle overwrites it with the partner's
// members when the blocks arrive.
void PrepareOwnMultiPartnerBuffer(void)
{
    for (u8 slot = 0; slot < MULTI_PARTNER_PARTY_SIZE; slot++)
    {
        Critter *critter = &gPlayerParty[slot];
        MultiBattleCritterTx &tx = gMultiPartnerParty[slot];
        tx.species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
        tx.heldItem = (u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
        u8 nickname[CRITTER_NAME_LENGTH + 2];
        GetCritterData3(critter, CRITTER_FIELD_NICKNAME, nickname);
        nickname[CRITTER_NAME_LENGTH] = EOS;
        memcpy(tx.nickname, nickname, sizeof(tx.nickname));
        tx.level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
        tx.hp = (u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
        tx.maxhp = (u16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
        tx.status = GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr);
        tx.personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
        tx.gender = GetCritterGender(critter);
        // Has to come before the padding below, which counts characters up to EOS and would count
        // control codes as well.
        StripExtCtrlCodes(tx.nickname);
        if (GetCritterData3(critter, CRITTER_FIELD_LANGUAGE, nullptr) != LANGUAGE_JAPANESE)
        {
            // A short nickname is filled with 0 up to six characters: two letters become the
            // letters, four zeros and EOS.
            u32 length = 0;
            while (length < MULTI_NICKNAME_PAD_LENGTH && tx.nickname[length] != EOS)
                length++;
            for (; length < MULTI_NICKNAME_PAD_LENGTH; length++)
                tx.nickname[length] = 0;
            tx.nickname[MULTI_NICKNAME_PAD_LENGTH] = EOS;
        }
    }
    memcpy(gBattleStruct->multiBuffer.multiBattleCritters, gMultiPartnerParty, sizeof(gMultiPartnerParty));
}

// --- Battle start ---

static void SetHelpContextForBattle(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
        SetHelpContext((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? HELPCONTEXT_TRAINER_BATTLE_DOUBLE
                                                               : HELPCONTEXT_TRAINER_BATTLE_SINGLE);
    else if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
        SetHelpContext(HELPCONTEXT_SAFARI_BATTLE);
    else
        SetHelpContext(HELPCONTEXT_WILD_BATTLE);
}

// The heap is reset first and the battle's buffers are allocated after it; the later start-up
// callbacks write to gBattleStruct on every frame and depend on this order.
void CB2_InitBattle(void)
{
    MoveSaveBlocks_ResetHeap();
    AllocateBattleResources();
    AllocateBattleSpritesData();
    AllocateCritterSpritesGfx();
    // A multi battle shows the partner's party first. CB2_PreInitMultiBattle starts from state 0
    // and reaches CB2_InitBattleInternal by itself at its end.
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        HandleLinkBattleSetup();
        SetMainCallback2(CB2_PreInitMultiBattle);
        gBattleCommunication[0] = 0;
        return;
    }
    CB2_InitBattleInternal();
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
        SetHelpContextForBattle();
}

#define INTRO_SCROLL_TOP 0x00F0      // lines 0-79: 240
#define INTRO_SCROLL_BOTTOM 0xFF10   // lines 80-159: -240
#define PLAYER_PARTY_BLOCK_SLOTS 2
#define FRIENDSHIP_EVENT_BATTLE_START 3

void ClearVideoMemory(void)
{
    static const u32 sZero = 0;
    CpuSet(&sZero, gPcVram, CPU_SET_SRC_FIXED | CPU_SET_32BIT | (PC_VRAM_SIZE / 4));
}

static void StartIntroScanlineEffect(void)
{
    ScanlineEffect_Clear();
    for (u32 buffer = 0; buffer < 2; buffer++)
        for (u32 line = 0; line < DISPLAY_HEIGHT; line++)
            gScanlineEffectRegBuffers[buffer][line] = line < DISPLAY_HEIGHT / 2 ? INTRO_SCROLL_TOP : INTRO_SCROLL_BOTTOM;
    ScanlineEffectParams params;
    params.dmaDest = &PC_REG16(REG_OFFSET_BG3HOFS);
    params.dmaControl = sIntroScanlineParams16Bit[0].dmaControl;
    params.initState = sIntroScanlineParams16Bit[0].initState;
    params.unused9 = 0;
    ScanlineEffect_SetParams(params);
}

// Sets up video, sprites, tasks and battle variables in one go, then leaves the rest to one of the
// two state machines below, which the next frames run.
void CB2_InitBattleInternal(void)
{
    // The interrupt callbacks are taken off before video memory is cleared and VBlankCB_Battle is
    // set only near the end, so no blank draws from half-built data.
    SetHBlankCallback(nullptr);
    SetVBlankCallback(nullptr);
    ClearVideoMemory();
    SetGpuReg(REG_OFFSET_MOSAIC, 0);
    SetGpuReg(REG_OFFSET_WIN0H, DISPLAY_WIDTH);
    SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(DISPLAY_HEIGHT / 2, DISPLAY_HEIGHT / 2 + 1));
    SetGpuReg(REG_OFFSET_WININ, 0);
    SetGpuReg(REG_OFFSET_WINOUT, 0);
    // VBlankCB_Battle copies these variables into the registers on every vertical blank, so they
    // must hold the values just written or the window would jump on the first frame. The vertical
    // range is one line high, 80 to 81.
    gBattle_WIN0H = DISPLAY_WIDTH;
    gBattle_WIN0V = WIN_RANGE(DISPLAY_HEIGHT / 2, DISPLAY_HEIGHT / 2 + 1);
    StartIntroScanlineEffect();
    ResetPaletteFade();
    gBattle_BG0_X = gBattle_BG0_Y = gBattle_BG1_X = gBattle_BG1_Y = 0;
    gBattle_BG2_X = gBattle_BG2_Y = gBattle_BG3_X = gBattle_BG3_Y = 0;
    gBattleTerrain = BattleSetup_GetTerrainId();
    InitBattleBgsVideo();
    LoadBattleTextboxAndBackground();
    ResetSpriteData();
    ResetTasks();
    DrawBattleEntryBackground();
    FreeAllSpritePalettes();
    gReservedSpritePaletteCount = 4;
    SetVBlankCallback(VBlankCB_Battle);
    SetUpBattleVars();
    SetMainCallback2((gBattleTypeFlags & BATTLE_TYPE_MULTI) ? CB2_HandleStartMultiBattle : CB2_HandleStartBattle);
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        CreateNPCTrainerParty(gEnemyParty, gTrainerBattleOpponent_A);
        SetWildCritterHeldItem();
    }
    gMain.inBattle = 1;
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        AdjustFriendship(&gPlayerParty[slot], FRIENDSHIP_EVENT_BATTLE_START);
    gBattleCommunication[0] = 0;
}

// The frame's first steps of every start-up state.
static void RunStartUpFrame(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    gBattleStruct->multiplayerId = GetMultiplayerId();
}

// True only when every player in the mask has delivered: 0x3 stands for players 0 and 1, 0xF for
// all four. This player's own bit is part of both masks. A caller resets the flags before the next
// exchange, or that wait would end at once on old blocks.
static bool BlocksArrived(u8 mask)
{
    return (GetBlockReceivedStatus() & mask) == mask;
}

static bool LinkIdle(void)
{
    return IsLinkTaskFinished();
}

static void StartUpShowBackgrounds(void)
{
    if (gWirelessCommType)
        LoadWirelessStatusIndicatorSpriteGfx();
    // While the copies run the state stays 0 and the routine is entered again next frame, so the
    // backgrounds appear only with their data in place.
    if (IsDma3ManagerBusyWithBgCopy())
        return;
    ShowBg(0);
    ShowBg(1);
    ShowBg(2);
    ShowBg(3);
    BattleInterfaceSetWindowPals();
    gBattleCommunication[0] = 1;
}

// The link branch of state 1: the 31-byte header to all other players.
static bool StartUpSendHeader(void)
{
    // On false the caller keeps its state and asks again next frame. Everything in the header is
    // filled before SendBlock.
    if (!gReceivedRemoteLinkPlayers || !LinkIdle())
        return false;
    OwnHeader()->versionSignatureLo = (u8)LINK_BATTLE_SIGNATURE;
    OwnHeader()->versionSignatureHi = (u8)(LINK_BATTLE_SIGNATURE >> 8);
    BufferPartyVsScreenHealth_AtStart();
    SetPlayerBerryDataInBattleStruct();
    SendBlock(BitmaskAllOtherLinkPlayers(), OwnHeader(), sizeof(LinkBattlerHeader));
    if (gWirelessCommType)
        CreateWirelessStatusIndicatorSprite(0, 0);
    return true;
}

static u8 StartVsScreenTask(void)
{
    u8 taskId = CreateTask(InitLinkBattleVsScreen, 0);
    if (taskId == TASK_NONE)
        return TASK_NONE;   // no screen: the battle starts without it
    gTasks[taskId].data[1] = 270;
    gTasks[taskId].data[2] = 90;
    // data[3] and data[4] take the health flags of the two sides. They start at 0 because the
    // multi battle ORs two players into each.
    gTasks[taskId].data[3] = 0;
    gTasks[taskId].data[4] = 0;
    gTasks[taskId].data[5] = 0;
    return taskId;
}

static u16 HeaderHealthFlags(const LinkBattlerHeader *header)
{
    return (u16)(header->vsScreenHealthFlagsLo | (header->vsScreenHealthFlagsHi << 8));
}

// Called once per frame until BattleInitAllSprites reports that it is done; its progress sits in
// the two counters the state before has zeroed. Only then do the running battle's callbacks take
// over, with the old callback1 saved first.
static void StartUpFinishSprites(void)
{
    if (!BattleInitAllSprites(&gBattleCommunication[1], &gBattleCommunication[2]))
        return;
    gPreBattleCallback1 = gMain.callback1;
    gMain.callback1 = BattleMainCB1;
    SetMainCallback2(BattleMainCB2);
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
        gBattleTypeFlags |= BATTLE_TYPE_LINK_IN_BATTLE;
}

// Handles at most one state per call. Without a link it goes 0, 1, 15, 16. With one it exchanges
// the headers in 1 and 2, then the party in three rounds, 3 to 5, 7 to 9 and 11 to 13, before 15
// and 16.
void CB2_HandleStartBattle(void)
{
    RunStartUpFrame();
    // In a two-player link the ids are 0 and 1, so flipping the side bit gives the other player.
    u8 opponent = gBattleStruct->multiplayerId ^ BIT_SIDE;
    u8 &state = gBattleCommunication[0];
    switch (state)
    {
    case 0:
        StartUpShowBackgrounds();
        break;
    case 1:
        if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
        {
            gBattleTypeFlags |= BATTLE_TYPE_IS_MASTER;
            SetAllPlayersBerryData();
            state = 15;
        }
        else if (StartUpSendHeader())
        {
            state = 2;
        }
        break;
    case 2:
        if (BlocksArrived(0x3))
        {
            ResetBlockReceivedFlags();
            LinkBattleComputeBattleTypeFlags(2, GetMultiplayerId());
            SetAllPlayersBerryData();
            u8 taskId = StartVsScreenTask();
            if (taskId != TASK_NONE)
            {
                gTasks[taskId].data[3] = (s16)HeaderHealthFlags(OwnHeader());
                gTasks[taskId].data[4] = (s16)HeaderHealthFlags(ReceivedHeader(opponent));
            }
            SetQuadrixStats();
            state = 3;
        }
        break;
    case 3:
    case 7:
    case 11:
        if (LinkIdle())
        {
            // The state names the round: 3 / 4 gives slot 0, 7 / 4 gives slot 2 and 11 / 4 gives
            // slot 4. Three blocks of two creatures carry the party of six.
            u8 first = (u8)((state / 4) * PLAYER_PARTY_BLOCK_SLOTS);
            SendBlock(BitmaskAllOtherLinkPlayers(), &gPlayerParty[first], sizeof(Critter) * PLAYER_PARTY_BLOCK_SLOTS);
            state++;
        }
        break;
    case 4:
    case 8:
    case 12:
        if (BlocksArrived(0x3))
        {
            ResetBlockReceivedFlags();
            // Same slots as the sending state: 4, 8 and 12 give 0, 2 and 4, so both sides must
            // keep the same rounds.
            u8 first = (u8)((state / 4 - 1) * PLAYER_PARTY_BLOCK_SLOTS);
            memcpy(&gEnemyParty[first], gBlockRecvBuffer[opponent], sizeof(Critter) * PLAYER_PARTY_BLOCK_SLOTS);
            if (state == 12)
                for (u8 slot = 0; slot < PARTY_SIZE; slot++)
                    TryCorrectHuskerLanguage(&gEnemyParty[slot]);
            state++;
        }
        break;
    case 5:
    case 9:
    case 13:
        state += 2;
        break;
    case 15:
        InitBattleControllers();
        gBattleCommunication[1] = 0;
        gBattleCommunication[2] = 0;
        state = 16;
        break;
    case 16:
        StartUpFinishSprites();
        break;
    }
}

// Same parity of link ids: the two players stand on one side.
static bool SameSide(u16 a, u16 b)
{
    return (a & 1) == (b & 1);
}

// Trades party previews before the real start-up: send, collect the partner's, show them in the
// party menu, let the link task finish, then go to CB2_InitBattleInternal. The state is kept in
// gBattleCommunication, so the function can be left for the menu and entered again.
void CB2_PreInitMultiBattle(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    gBattleStruct->multiplayerId = GetMultiplayerId();
    u8 own = gBattleStruct->multiplayerId;
    u8 &state = gBattleCommunication[0];
    switch (state)
    {
    case 0:
        if (gReceivedRemoteLinkPlayers && LinkIdle())
        {
            PrepareOwnMultiPartnerBuffer();
            SendBlock(BitmaskAllOtherLinkPlayers(), gBattleStruct->multiBuffer.multiBattleCritters,
                      sizeof(gBattleStruct->multiBuffer.multiBattleCritters));
            state = 1;
        }
        break;
    case 1:
        if (BlocksArrived(0xF))
        {
            ResetBlockReceivedFlags();
            for (u8 player = 0; player < MAX_LINK_PLAYERS; player++)
            {
                // Four blocks arrive but only the partner's is wanted; this player's own block has
                // the same side and is left out by its index.
                if (player == own || !SameSide(gLinkPlayers[player].id, gLinkPlayers[own].id))
                    continue;
                memcpy(gMultiPartnerParty, gBlockRecvBuffer[player], sizeof(gMultiPartnerParty));
            }
            // The party menu is given this function as its way back, so the real callback is
            // stored away and restored in state 3.
            gBattleStruct->savedCallback = PcAddrOf(reinterpret_cast<const void *>(gMain.savedCallback));
            gMain.savedCallback = CB2_PreInitMultiBattle;
            gBattleStruct->savedBattleTypeFlags = (u16)gBattleTypeFlags;
            ShowPartyMenuToShowcaseMultiBattleParty();
            state = 2;
        }
        break;
    case 2:
        if (!gPaletteFade.active)
        {
            if (gWirelessCommType)
                SetLinkStandbyCallback();
            else
                SetCloseLinkCallback();
            state = 3;
        }
        break;
    case 3:
        if (gWirelessCommType ? IsLinkWlxTaskFinished() : !gReceivedRemoteLinkPlayers)
        {
            gBattleTypeFlags = gBattleStruct->savedBattleTypeFlags;
            gMain.savedCallback = reinterpret_cast<MainCallback>(PcCodeAt(gBattleStruct->savedCallback));
            SetMainCallback2(CB2_InitBattleInternal);
        }
        break;
    }
}

// Where a multi player's creatures go: this side's party for the player and
// its partner, the enemy party otherwise; the right flank's from slot 3.
static Critter *MultiPlacement(u16 linkId, u16 own)
{
    // For own id 0: id 0 goes to the player party at slot 0, id 2 to slot 3, id 3 to the enemy
    // party at slot 0 and id 1 to its slot 3.
    Critter *party = SameSide(linkId, own) ? gPlayerParty : gEnemyParty;
    return (linkId == 1 || linkId == 2) ? party + 3 : party;
}

// Also puts back this player's own creatures, which come round in its own receive block; the
// parties were zeroed before. first is counted within a player's three, so (0, 2) fills slots 0,
// 1, 3 and 4 and (2, 1) fills 2 and 5.
static void PlaceMultiBlocks(u8 first, u8 count)
{
    u16 own = gLinkPlayers[GetMultiplayerId()].id;
    for (u8 player = 0; player < MAX_LINK_PLAYERS; player++)
    {
        u16 linkId = gLinkPlayers[player].id;
        if (linkId >= MAX_BATTLERS_COUNT)
        {
            fprintf(stderr, "battle: link player %u names battler %u; its creatures are not placed\n", player,
                    linkId);
            continue;
        }
        memcpy(MultiPlacement(linkId, own) + first, gBlockRecvBuffer[player], sizeof(Critter) * count);
    }
}

#define MULTI_HEALTH_MASK 0x3F

// The multi counterpart of CB2_HandleStartBattle, with no branch for a battle without a link. Each
// player brings three creatures, sent as two and then one, and all four blocks are sorted into the
// two parties.
void CB2_HandleStartMultiBattle(void)
{
    RunStartUpFrame();
    u8 &state = gBattleCommunication[0];
    switch (state)
    {
    case 0:
        StartUpShowBackgrounds();
        break;
    case 1:
        if (StartUpSendHeader())
            state = 2;
        break;
    case 2:
        if (BlocksArrived(0xF))
        {
            ResetBlockReceivedFlags();
            LinkBattleComputeBattleTypeFlags(4, GetMultiplayerId());
            SetAllPlayersBerryData();
            SetQuadrixStats();
            // The own three are kept aside because both parties are zeroed a few lines down; later
            // states send from this copy, not from gPlayerParty.
            memcpy(gDecompressionBuffer, gPlayerParty, sizeof(Critter) * 3);
            u8 taskId = StartVsScreenTask();
            for (u8 player = 0; player < MAX_LINK_PLAYERS && taskId != TASK_NONE; player++)
            {
                // Three creatures use six bits. Ids 0 and 1 take bits 0 to 5, ids 2 and 3 bits 6
                // to 11: flags of 0x15 from id 2 become 0x540 in data[3].
                u16 flags = HeaderHealthFlags(ReceivedHeader(player)) & MULTI_HEALTH_MASK;
                switch (gLinkPlayers[player].id)
                {
                case 0:
                    gTasks[taskId].data[3] |= (s16)flags;
                    break;
                case 1:
                    gTasks[taskId].data[4] |= (s16)flags;
                    break;
                case 2:
                    gTasks[taskId].data[3] |= (s16)(flags << 6);
                    break;
                case 3:
                    gTasks[taskId].data[4] |= (s16)(flags << 6);
                    break;
                }
            }
            ZeroPlayerPartyCritters();
            ZeroEnemyPartyCritters();
            state = 3;
        }
        break;
    case 3:
        if (LinkIdle())
        {
            SendBlock(BitmaskAllOtherLinkPlayers(), gDecompressionBuffer, sizeof(Critter) * 2);
            state = 4;
        }
        break;
    case 4:
        if (BlocksArrived(0xF))
        {
            ResetBlockReceivedFlags();
            PlaceMultiBlocks(0, 2);
            state = 5;
        }
        break;
    case 5:
    case 9:
        state += 2;
        break;
    case 7:
        if (LinkIdle())
        {
            SendBlock(BitmaskAllOtherLinkPlayers(), gDecompressionBuffer + sizeof(Critter) * 2, sizeof(Critter));
            state = 8;
        }
        break;
    case 8:
        if (BlocksArrived(0xF))
        {
            ResetBlockReceivedFlags();
            PlaceMultiBlocks(2, 1);
            for (u8 slot = 0; slot < PARTY_SIZE; slot++)
            {
                TryCorrectHuskerLanguage(&gPlayerParty[slot]);
                TryCorrectHuskerLanguage(&gEnemyParty[slot]);
            }
            state = 9;
        }
        break;
    case 11:
        InitBattleControllers();
        gBattleCommunication[1] = 0;
        gBattleCommunication[2] = 0;
        state = 12;
        break;
    case 12:
        StartUpFinishSprites();
        break;
    }
}

// --- The running battle's callbacks ---

void BeginBattleIntroDummy(void)
{
}

// The main function goes before the controllers, so a command it emits can be picked up in the
// same frame. The loop uses the global as its counter and leaves it at the battler count, so a
// step has to set gActiveBattler before using it.
void BattleMainCB1(void)
{
    if (gBattleMainFunc != nullptr)
        gBattleMainFunc();
    for (gActiveBattler = 0; gActiveBattler < BattlersInUse(); gActiveBattler++)
        if (gBattlerControllerFuncs[gActiveBattler] != nullptr)
            gBattlerControllerFuncs[gActiveBattler]();
}

#define DEMO_QUIT_RESULT 3

void BattleMainCB2(void)
{
    AnimateSprites();
    BuildOamBuffer();
    RunTextPrinters();
    UpdatePaletteFade();
    RunTasks();
    if ((gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE) && (gMain.heldKeys & B_BUTTON))
    {
        gBattleOutcome = B_OUTCOME_DREW;
        gSpecialVar_Result = DEMO_QUIT_RESULT;
        ResetPaletteFadeControl();
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        SetMainCallback2(CB2_QuitCritterdudeBattle);
    }
}

void VBlankCB_Battle(void)
{
    // Draws a number on every vertical blank and drops it, so later random values also depend on
    // how many frames have passed.
    Random();
    // Battle code moves the gBattle_ variables and this copies them during the blank, so scroll
    // and windows do not change in the middle of a picture.
    SetGpuReg(REG_OFFSET_BG0HOFS, gBattle_BG0_X);
    SetGpuReg(REG_OFFSET_BG0VOFS, gBattle_BG0_Y);
    SetGpuReg(REG_OFFSET_BG1HOFS, gBattle_BG1_X);
    SetGpuReg(REG_OFFSET_BG1VOFS, gBattle_BG1_Y);
    SetGpuReg(REG_OFFSET_BG2HOFS, gBattle_BG2_X);
    SetGpuReg(REG_OFFSET_BG2VOFS, gBattle_BG2_Y);
    SetGpuReg(REG_OFFSET_BG3HOFS, gBattle_BG3_X);
    SetGpuReg(REG_OFFSET_BG3VOFS, gBattle_BG3_Y);
    SetGpuReg(REG_OFFSET_WIN0H, gBattle_WIN0H);
    SetGpuReg(REG_OFFSET_WIN0V, gBattle_WIN0V);
    SetGpuReg(REG_OFFSET_WIN1H, gBattle_WIN1H);
    SetGpuReg(REG_OFFSET_WIN1V, gBattle_WIN1V);
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
    // The intro's scanline effect also writes BG3HOFS, so it is set up after the plain offset
    // above.
    ScanlineEffect_InitHBlankDmaTransfer();
}

#define HBLANK_BG0_FIRST_LINE 111
#define HBLANK_BG0CNT 0x9800

// Written to the register itself: a buffered write would wait for the
// vertical blank.
void HBlankCB_Battle(void)
{
    u16 line = REG_VCOUNT & 0xFF;
    if (line >= HBLANK_BG0_FIRST_LINE && line < DISPLAY_HEIGHT)
        PcIoWrite16(REG_OFFSET_BG0CNT, HBLANK_BG0CNT);
}

// --- The intro and the events before the first turn ---

#define REPLY_BATTLE_CRITTER_OFFSET 4
#define STRINGID_INTRO_MESSAGE 0
#define STRINGID_INTRO_SEND_OUT 1
#define PARTY_SUMMARY_INTRO_FLAGS 0x80
#define SUMMARY_EMPTY_SLOT_HP 0xFFFF
// Battles that record no creature as seen: link, the old man's tutorial,
// the card-reader trainer, the legendary, the ghost and the demo.
#define NO_SEEN_RECORD_TYPES 0x1AA02u
#define ABILITYEFFECT_ON_SWITCHIN 0
#define ABILITYEFFECT_INTIMIDATE1 9
#define ABILITYEFFECT_TRACE 11
#define ABILITYEFFECT_SWITCH_IN_WEATHER 0xFF
#define ITEMEFFECT_ON_SWITCH_IN 0

void ResetTurnChoices(void)
{
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
    {
        gChosenActionByBattler[battler] = B_ACTION_NONE;
        gChosenMoveByBattler[battler] = 0;
        gBattleStruct->critterToSwitchIntoId[battler] = PARTY_SIZE;
    }
    gBattleStruct->absentBattlerFlags = gAbsentBattlerFlags;
}

// Gate of the intro steps: each is called every frame and returns until no controller has work
// left. A step that emits a command must mark the battler, or the next step would not wait for it.
static bool IntroIdle(void)
{
    return gBattleControllerExecFlags == 0;
}

static void SendToBattler(u8 battler, void (*emit)(u8 bufferId))
{
    // The emit functions are given only a buffer, so the battler has to be in gActiveBattler
    // before the call.
    gActiveBattler = battler;
    emit(BUFFER_A);
    MarkBattlerForControllerExec(battler);
}

// The battler's battle copy from its reply to the data request, with its
// types and ability from the species.
static void TakeBattleCopy(u8 battler)
{
    BattleCritter &critter = gBattleCritters[battler];
    memcpy(&critter, &gBattleBufferB[battler][REPLY_BATTLE_CRITTER_OFFSET], sizeof(BattleCritter));
    // The types and ability are set after the copy, which would otherwise overwrite them. A
    // species without a record gets type 0 twice.
    const SpeciesInfo *info = SpeciesRecord(critter.species);
    critter.type1 = info != nullptr ? info->types[0] : 0;
    critter.type2 = info != nullptr ? info->types[1] : 0;
    critter.ability = GetAbilityBySpecies(critter.species, (u8)critter.abilityNum);
    gBattleStruct->hpOnSwitchout[GetBattlerSide(battler)] = critter.hp;
    for (s8 &stage : critter.statStages)
        stage = STAT_STAGE_NEUTRAL;
    critter.status2 = 0;
}

static void RecordSeen(u8 battler)
{
    const BattleCritter &critter = gBattleCritters[battler];
    HandleSetCritterdexFlag(SpeciesToNationalCritterdexNum(critter.species), FLAG_SET_SEEN, critter.personality);
}

// From here the later steps stand above the earlier ones, so a step can name its successor; these
// two are used before their definition and need declaring.
static void TryDoEventsBeforeFirstTurn(void);
static void BattleIntroPlayerSendsOutCritterAnimation(void);

static void BattleIntroPrintPlayerSendsOut(void)
{
    if (!IntroIdle())
        return;
    if (!(gBattleTypeFlags & BATTLE_TYPE_SAFARI))
        PrepareStringBattle(STRINGID_INTRO_SEND_OUT, GetBattlerAtPosition(B_POSITION_PLAYER_LEFT));
    gBattleMainFunc = BattleIntroPlayerSendsOutCritterAnimation;
}

static void BattleIntroPlayerSendsOutCritterAnimation(void)
{
    if (!IntroIdle())
        return;
    SendToBattler(GetBattlerAtPosition(B_POSITION_PLAYER_LEFT), BtlController_EmitIntroTrainerBallThrow);
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        SendToBattler(GetBattlerAtPosition(B_POSITION_PLAYER_RIGHT), BtlController_EmitIntroTrainerBallThrow);
    // TryDoEventsBeforeFirstTurn keeps its place in these across frames, so they are cleared once
    // here and not in that function.
    gBattleStruct->switchInAbilitiesCounter = 0;
    gBattleStruct->switchInItemsCounter = 0;
    gBattleStruct->overworldWeatherDone = FALSE;
    gBattleMainFunc = TryDoEventsBeforeFirstTurn;
}

static void BattleIntroRecordCrittersToDex(void)
{
    if (!IntroIdle())
        return;
    if (!(gBattleTypeFlags & NO_SEEN_RECORD_TYPES))
        for (u8 battler = 0; battler < BattlersInUse(); battler++)
            if (GetBattlerSide(battler) == B_SIDE_OPPONENT)
                RecordSeen(battler);
    gBattleMainFunc = BattleIntroPrintPlayerSendsOut;
}

static void BattleIntroOpponentSendsOutCritterAnimation(void)
{
    if (!IntroIdle())
        return;
    SendToBattler(GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT), BtlController_EmitIntroTrainerBallThrow);
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        SendToBattler(GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT), BtlController_EmitIntroTrainerBallThrow);
    gBattleMainFunc = BattleIntroRecordCrittersToDex;
}

static void BattleIntroPrintOpponentSendsOut(void)
{
    if (!IntroIdle())
        return;
    PrepareStringBattle(STRINGID_INTRO_SEND_OUT, GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT));
    gBattleMainFunc = BattleIntroOpponentSendsOutCritterAnimation;
}

static void BattleIntroPrintTrainerWantsToBattle(void)
{
    if (!IntroIdle())
        return;
    gActiveBattler = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    PrepareStringBattle(STRINGID_INTRO_MESSAGE, gActiveBattler);
    gBattleMainFunc = BattleIntroPrintOpponentSendsOut;
}

// The unveiled ghost (ghost and legendary together) gets its script after
// the opening message.
static void BattleIntroPrintWildCritterAttacked(void)
{
    if (!IntroIdle())
        return;
    // The successor is set before the script starts, so this assignment cannot undo a main
    // function that BattleScriptExecute puts in place.
    gBattleMainFunc = BattleIntroPrintPlayerSendsOut;
    PrepareStringBattle(STRINGID_INTRO_MESSAGE, 0);
    if ((gBattleTypeFlags & BATTLE_TYPE_GHOST) && (gBattleTypeFlags & BATTLE_TYPE_LEGENDARY))
    {
        gBattleScripting.battler = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
        BattleScriptExecute(PcAddrOf(BattleScript_OrrinScopeUnveiled));
    }
}

// Six slots of a party for the summary; an empty slot or an egg shows as
// HP 0xFFFF with no status.
static void FillPartySummary(Critter *party, HpAndStatus *out)
{
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
    {
        u32 species = GetCritterData3(&party[slot], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (species == 0 || species == SPECIES_EGG)
        {
            out[slot].hp = SUMMARY_EMPTY_SLOT_HP;
            out[slot].status = 0;
        }
        else
        {
            out[slot].hp = (u16)GetCritterData3(&party[slot], CRITTER_FIELD_HP, nullptr);
            out[slot].status = GetCritterData3(&party[slot], CRITTER_FIELD_STATUS, nullptr);
        }
    }
}

static void BattleIntroDrawPartySummaryScreens(void)
{
    if (!IntroIdle())
        return;
    // A wild battle has no party display and leaves the trainer steps out, going straight to its
    // own opening message.
    if (!(gBattleTypeFlags & BATTLE_TYPE_TRAINER))
    {
        gBattleMainFunc = BattleIntroPrintWildCritterAttacked;
        return;
    }
    HpAndStatus summary[PARTY_SIZE];
    FillPartySummary(gEnemyParty, summary);
    gActiveBattler = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    BtlController_EmitDrawPartyStatusSummary(BUFFER_A, summary, PARTY_SUMMARY_INTRO_FLAGS);
    MarkBattlerForControllerExec(gActiveBattler);
    // The array is used again for the player's party, so the opponent's command must have been
    // emitted by now.
    FillPartySummary(gPlayerParty, summary);
    gActiveBattler = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    BtlController_EmitDrawPartyStatusSummary(BUFFER_A, summary, PARTY_SUMMARY_INTRO_FLAGS);
    MarkBattlerForControllerExec(gActiveBattler);
    gBattleMainFunc = BattleIntroPrintTrainerWantsToBattle;
}

// A wild creature is recorded as seen unless the battle type suppresses it;
// a legendary always is, the ghost that is not unveiled never.
static bool8 WildCritterSeen(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_LEGENDARY)
        return TRUE;
    return !(gBattleTypeFlags & (BATTLE_TYPE_GHOST | NO_SEEN_RECORD_TYPES));
}

static void BattleIntroDrawTrainersOrCrittersSprites(void)
{
    if (!IntroIdle())
        return;
    for (u8 battler = 0; battler < BattlersInUse(); battler++)
    {
        gActiveBattler = battler;
        u8 position = GetBattlerPosition(battler);
        bool8 opponent = GetBattlerSide(battler) == B_SIDE_OPPONENT;
        // The player's side has no creature in a Safari battle; zeroing the copy keeps leftovers
        // of an earlier battle from being read.
        if ((gBattleTypeFlags & BATTLE_TYPE_SAFARI) && !opponent)
            memset(&gBattleCritters[battler], 0, sizeof(BattleCritter));
        else
            TakeBattleCopy(battler);
        if (position == B_POSITION_PLAYER_LEFT)
            SendToBattler(battler, BtlController_EmitDrawTrainerPic);
        if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
        {
            if (position == B_POSITION_OPPONENT_LEFT)
                SendToBattler(battler, BtlController_EmitDrawTrainerPic);
            if (opponent && !(gBattleTypeFlags & NO_SEEN_RECORD_TYPES))
                RecordSeen(battler);
        }
        else if (opponent)
        {
            if (WildCritterSeen())
                RecordSeen(battler);
            SendToBattler(battler, BtlController_EmitLoadCritterSprite);
        }
        if ((gBattleTypeFlags & BATTLE_TYPE_MULTI)
            && (position == B_POSITION_PLAYER_RIGHT || position == B_POSITION_OPPONENT_RIGHT))
            SendToBattler(battler, BtlController_EmitDrawTrainerPic);
    }
    gBattleMainFunc = BattleIntroDrawPartySummaryScreens;
}

static void BattleIntroPrepareBackgroundSlide(void)
{
    if (!IntroIdle())
        return;
    gActiveBattler = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    BtlController_EmitIntroSlide(BUFFER_A, gBattleTerrain);
    MarkBattlerForControllerExec(gActiveBattler);
    gBattleCommunication[0] = 0;
    gBattleCommunication[1] = 0;
    gBattleMainFunc = BattleIntroDrawTrainersOrCrittersSprites;
}

// Fetches every battler's creature, one request at a time.
static void BattleIntroGetCrittersData(void)
{
    // Both variables are references into gBattleCommunication, so they survive between frames.
    // With two battlers the calls go: ask 0, wait, ask 1, wait, then on to the next step.
    u8 &sub = gBattleCommunication[0];
    u8 &battler = gBattleCommunication[1];
    if (sub == 0)
    {
        gActiveBattler = battler;
        BtlController_EmitGetCritterData(BUFFER_A, REQUEST_ALL_BATTLE, 0);
        MarkBattlerForControllerExec(battler);
        sub = 1;
    }
    else if (IntroIdle())
    {
        battler++;
        if (battler >= BattlersInUse())
            gBattleMainFunc = BattleIntroPrepareBackgroundSlide;
        else
            sub = 0;
    }
}

// The turn order by speed alone (chosen moves ignored).
static void SortTurnOrderBySpeed(void)
{
    u8 count = BattlersInUse();
    for (u8 i = 0; i < count; i++)
        gBattlerByTurnOrder[i] = i;
    for (u8 i = 0; i + 1 < count; i++)
    {
        for (u8 j = i + 1; j < count; j++)
        {
            // A result other than 0 puts the second battler first. For speeds 10, 30 and 20 the
            // order 0, 1, 2 becomes 1, 0, 2 and then 1, 2, 0. The actions are swapped along so
            // that each stays with its battler.
            if (GetWhoStrikesFirst(gBattlerByTurnOrder[i], gBattlerByTurnOrder[j], TRUE) != 0)
            {
                u8 battler = gBattlerByTurnOrder[i];
                gBattlerByTurnOrder[i] = gBattlerByTurnOrder[j];
                gBattlerByTurnOrder[j] = battler;
                u8 action = gActionsByTurnOrder[i];
                gActionsByTurnOrder[i] = gActionsByTurnOrder[j];
                gActionsByTurnOrder[j] = action;
            }
        }
    }
}

static void ClearFirstTurnState(void)
{
    ResetTurnChoices();
    TurnValuesCleanUp(FALSE);
    SpecialStatusesClear();
    ResetSentCrittersToOpponentValue();
    // Wipes the state bytes the intro used, so the action selection starts from zeros.
    memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
        gBattleCritters[battler].status2 &= ~STATUS2_FLINCHED;
    gBattleStruct->turnEffectsTracker = 0;
    gBattleStruct->turnEffectsBattlerId = 0;
    gBattleStruct->wishPerishSongState = 0;
    gBattleStruct->wishPerishSongBattlerId = 0;
    gBattleStruct->faintedActionsState = 0;
    gBattleStruct->turnCountersTracker = 0;
    gBattleScripting.moveendState = 0;
    gMoveResultFlags = 0;
    gRandomTurnNumber = Random();
}

// Re-entered until every switch-in effect ran; each one that starts a
// script returns here when it ends.
static void TryDoEventsBeforeFirstTurn(void)
{
    if (!IntroIdle())
        return;
    u8 count = BattlersInUse();
    // Sorted only until the first ability has been handled. Sorting again later could move
    // battlers under the counter and skip or repeat one.
    if (gBattleStruct->switchInAbilitiesCounter == 0)
        SortTurnOrderBySpeed();
    if (!gBattleStruct->overworldWeatherDone
        && AbilityBattleEffects(ABILITYEFFECT_ON_SWITCHIN, 0, 0, ABILITYEFFECT_SWITCH_IN_WEATHER, 0) != 0)
    {
        // Set when the weather effect has started, so the next entry goes on to the abilities.
        gBattleStruct->overworldWeatherDone = TRUE;
        return;
    }
    while (gBattleStruct->switchInAbilitiesCounter < count)
    {
        // The counter moves on before the effect runs, so the next entry after a script takes the
        // following battler and not the same one.
        u8 battler = gBattlerByTurnOrder[gBattleStruct->switchInAbilitiesCounter++];
        if (AbilityBattleEffects(ABILITYEFFECT_ON_SWITCHIN, battler, 0, 0, 0) != 0)
            return;
    }
    // These two have no counter: they are asked again on each entry until they return 0, and only
    // after every battler's own switch-in ability.
    if (AbilityBattleEffects(ABILITYEFFECT_INTIMIDATE1, 0, 0, 0, 0) != 0)
        return;
    if (AbilityBattleEffects(ABILITYEFFECT_TRACE, 0, 0, 0, 0) != 0)
        return;
    while (gBattleStruct->switchInItemsCounter < count)
    {
        u8 battler = gBattlerByTurnOrder[gBattleStruct->switchInItemsCounter++];
        if (ItemBattleEffects(ITEMEFFECT_ON_SWITCH_IN, battler, FALSE) != 0)
            return;
    }
    ClearFirstTurnState();
    gBattleMainFunc = HandleTurnActionSelectionState;
}

// Entry to the chain of intro steps, in which each one names its successor in gBattleMainFunc. The
// battler index is zeroed because BattleIntroGetCrittersData counts up from it.
void BeginBattleIntro(void)
{
    BattleStartClearSetData();
    gBattleCommunication[1] = 0;
    gBattleMainFunc = BattleIntroGetCrittersData;
}
