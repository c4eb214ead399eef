// Starting an activity once the wireless link of a group or a union room
// conversation is up: the hand-over that releases the script and fades out,
// the trainer card exchange, the warps into the rooms and minigames, and the
// union room trade's exchange before the trade scene.
#include "multiplayer/union_room_activity.h"
#include "multiplayer/berry_crush.h"
#include "multiplayer/critter_jump_start.h"
#include "multiplayer/trirunner_berry_picking.h"

#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "critter/critter_gfx.h"
#include "frontend/trainer_card.h"
#include "link/cable_club.h"
#include "link/met_trainers.h"
#include "link/trade.h"
#include "link/trade_rules.h"
#include "link/trade_scene.h"
#include "link/wireless.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/union_room_battle.h"
#include "multiplayer/union_room_chat.h"
#include "multiplayer/union_room_lists.h"
#include "multiplayer/union_room_trade_board.h"
#include "overworld/cable_club.h"
#include "overworld/field_input.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/party_menu.h"
#include "party/party_menu_battle_entry.h"
#include "script/script_critter_util.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "field/field_weather.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/text_printer.h"
#include "gfx/task.h"
#include "link/link.h"
#include "multiplayer/union_room.h"
#include "script/event_data.h"
#include "script/script.h"

// Carries a linked group or union room pair from the finished script to the activity they agreed
// on. Task_RunScriptAndFadeToActivity waits in turn for the script, the fade and the link, then
// creates Task_StartActivity, which switches on sPlayerCurrActivity and hands the game over
// through a warp, a main callback or a further task. Where cards are exchanged, the card must be
// in gBlockSendBuffer before the callback that creates Task_ExchangeCards runs. An activity that
// cannot start closes the link and lets the script go on.
void Task_RunScriptAndFadeToActivity(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        // Set before the script context is enabled, so the resumed script already finds 1 when it
        // reads the result.
        gSpecialVar_Result = 1;
        ScriptContext_Enable();
        data[0]++;
        break;
    case 1:
        if (!ScriptContext_IsEnabled())
        {
            FadeScreen(FADE_TO_BLACK, 0);
            data[0]++;
        }
        break;
    case 2:
        // The link standby is asked for only once the screen is black, and step 3 then waits until
        // the link has settled before the activity may use it.
        if (!gPaletteFade.active)
        {
            SetLinkStandbyCallback();
            data[0]++;
        }
        break;
    case 3:
        if (IsLinkTaskFinished())
        {
            // This task gives up its slot first, so one is free for the task created next; data
            // must not be touched after this call.
            DestroyTask(taskId);
            CreateTask_StartActivity();
        }
        break;
    }
}

void CreateTask_RunScriptAndFadeToActivity(void)
{
    u8 taskId = CreateTask(Task_RunScriptAndFadeToActivity, 0);
    // TASK_NONE is no index into gTasks, so the step is written only when a slot was found.
    if (taskId != TASK_NONE)
        gTasks[taskId].data[0] = 0;
}

void CreateTask_StartActivity(void)
{
    u8 taskId = CreateTask(Task_StartActivity, 0);
    if (taskId != TASK_NONE)
        gTasks[taskId].data[0] = 0;
}

// --- Warps ---

// The variable that names the link service of the room warped to.
#define VAR_LINK_SERVICE 0x406F

void WarpForWirelessMinigame(u16 linkService, s16 x, s16 y)
{
    // Both warps lead to the map the player is already on and only the position changes: with (8,
    // 5, 1) the variable becomes 8 and the player comes back at x 5, y 1. The coordinates are
    // narrowed to s8, so they must stay within -128 to 127.
    VarSet(VAR_LINK_SERVICE, linkService);
    const WarpData &here = gSaveBlock1Ptr->location;
    SetWarpDestination(here.mapGroup, here.mapNum, -1, (s8)x, (s8)y);
    SetDynamicWarpWithCoords(0, here.mapGroup, here.mapNum, -1, (s8)x, (s8)y);
    WarpIntoMap();
}

void WarpForCableClubActivity(s8 mapGroup, s8 mapNum, s16 x, s16 y, u16 linkService)
{
    gSpecialVar_0x8004 = linkService;
    VarSet(VAR_LINK_SERVICE, linkService);
    // The player count and own id are copied out of the link here, before the warp, for the field
    // code that runs the room.
    gFieldLinkPlayerCount = GetLinkPlayerCount();
    gLocalLinkPlayerId = GetMultiplayerId();
    SetCableClubWarp();
    SetWarpDestination(mapGroup, mapNum, -1, (s8)x, (s8)y);
    WarpIntoMap();
}

// --- The card exchange ---

void Task_ExchangeCards(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        // Player 0 alone makes the request, otherwise the blocks would be asked for once per
        // player. The requested block has to hold a TrainerCard and the two-byte flag id that is
        // read from behind it.
        if (GetMultiplayerId() == 0)
            SendBlockRequest(BLOCK_REQ_SIZE_100);
        data[0]++;
        break;
    case 1:
    {
        u8 count = GetLinkPlayerCount();
        if (count > TRAINER_CARD_COUNT)
            count = TRAINER_CARD_COUNT;
        // One bit per player: two players give (1 << 2) - 1 = 3, four give 15. A count of 0 would
        // give an empty mask that always matches, which is why the next test also waits for a
        // count above 0.
        u8 all = (u8)((1u << count) - 1);
        if (count == 0 || (GetBlockReceivedStatus() & all) != all)
            break;
        for (u8 i = 0; i < count; i++)
        {
            memcpy(&gTrainerCards[i], gBlockRecvBuffer[i], sizeof(TrainerCard));
            gTrainerCards[i].version = (u8)gLinkPlayers[i].version;
        }
        // Only a pair has one definite partner, found by flipping the lowest bit of the own id (0
        // becomes 1, 1 becomes 0). The flag id is taken with memcpy because it follows the card at
        // an offset that need not suit a u16.
        if (count == 2)
        {
            u16 flagId;
            memcpy(&flagId, reinterpret_cast<const u8 *>(gBlockRecvBuffer[GetMultiplayerId() ^ 1]) + sizeof(TrainerCard),
                   sizeof(flagId));
            MysteryGift_TryEnableStatsByFlagId(flagId);
        }
        else
        {
            MysteryGift_DisableStats();
        }
        // The flags are cleared after all the cards are copied, so the next block exchange starts
        // from an empty status and cannot take these blocks for its own.
        ResetBlockReceivedFlags();
        DestroyTask(taskId);
        break;
    }
    }
}

// Called after the state switch of both card callbacks, so an exchange task created in state 0 has
// its first run in that same frame. Its end is noticed by FuncIsActiveTask in a later frame.
static void RunCardExchangeFrame(void)
{
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
}

void CB2_ShowCard(void)
{
    switch (gMain.state)
    {
    case 0:
        CreateTask(Task_ExchangeCards, 5);
        gMain.state++;
        break;
    case 1:
        // The exchange task destroys itself when the cards are stored, so its absence is the
        // signal that gTrainerCards is filled. Player 0 is then shown card 1, and player 1 card 0.
        if (!FuncIsActiveTask(Task_ExchangeCards))
            ShowTrainerCardInLink((u8)(GetMultiplayerId() ^ 1), CB2_ReturnToField);
        break;
    }
    RunCardExchangeFrame();
}

// Waits for the cards as CB2_ShowCard does, then enters the room. The warp was already set by
// StartCableClubActivity, so only the loading of the field is held back until the cards are in.
void CB2_TransitionToCableClub(void)
{
    switch (gMain.state)
    {
    case 0:
        CreateTask(Task_ExchangeCards, 5);
        gMain.state++;
        break;
    case 1:
        if (!FuncIsActiveTask(Task_ExchangeCards))
            SetMainCallback2(CB2_ReturnToFieldCableClub);
        break;
    }
    RunCardExchangeFrame();
}

void StartUnionRoomBattle(u16 battleTypeFlags)
{
    // The order matters: the party is healed first so that the saved copy is the healed one, and
    // it is saved before SetUpPartiesAndStartBattle cuts gPlayerParty down to two creatures.
    HealPlayerParty();
    SavePlayerParty();
    LoadPlayerBag();
    gLinkPlayers[0].linkType = LINKTYPE_BATTLE_IN_ROOM;
    gLinkPlayers[GetMultiplayerId()].id = GetMultiplayerId();
    gLinkPlayers[GetMultiplayerId() ^ 1].id = (u16)(GetMultiplayerId() ^ 1);
    gMain.savedCallback = CB2_ReturnFromCableClubBattle;
    gBattleTypeFlags = battleTypeFlags;
    ResetMapMusic();
    StopMapMusic();
    PlayBattleBGM();
}

// --- The union room trade ---

// The game statistic that counts union room trades.
#define GAME_STAT_UNION_ROOM_TRADES 50
// The mail sent with the creature: the party's six mail records, read from
// the first 208 bytes of the saved mail.
#define UR_TRADE_MAIL_SENT 208
// Six records of 34 bytes make 204, so the last 4 of the 208 bytes sent are not stored by the
// receiver.
#define UR_TRADE_MAIL_KEPT (PARTY_SIZE * sizeof(Mail))
static_assert(UR_TRADE_MAIL_KEPT == 204);
static_assert(UR_TRADE_MAIL_SENT <= sizeof(gSaveBlock1Ptr->mail) && UR_TRADE_MAIL_SENT <= BLOCK_BUFFER_SIZE);

#define tStep data[0]

// URTRADE_SEND_CRITTER has to stay 0: Task_StartActivity creates the trade task without writing a
// step, so it begins with the 0 of a fresh task.
enum
{
    URTRADE_SEND_CRITTER,
    URTRADE_RECV_CRITTER,
    URTRADE_SEND_MAIL,
    URTRADE_RECV_MAIL,
    URTRADE_REFUSED,
};

static u8 PartnerBlockRow(void)
{
    return (u8)((GetMultiplayerId() ^ 1) % BLOCK_RECV_ROWS);
}

// The partner's creature passes the trade menu's final check: not an
// event-only species without its flag, and a record that holds together.
static bool8 IsPartnerTradeCritterAcceptable(Critter *critter)
{
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u8 eventFlag = (u8)GetCritterData3(critter, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, nullptr);
    return !IsQuadrixOrMirraUntradable(species, eventFlag) && IsReceivedCritterValid(critter);
}

void Task_StartUnionRoomTrade(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Looked up anew on each run from sUnionRoomTrade, so that record may be cleared only after
    // the position has been used for the last time.
    u8 position = GetPartyPositionOfRegisteredCritter(&sUnionRoomTrade, GetMultiplayerId());
    switch (tStep)
    {
    case URTRADE_SEND_CRITTER:
        // When the link does not take the block the step stays as it is, and the send is tried
        // again on the next run.
        if (SendBlock(0, &gPlayerParty[position % PARTY_SIZE], sizeof(Critter)))
            tStep = URTRADE_RECV_CRITTER;
        break;
    case URTRADE_RECV_CRITTER:
        // Bits 0 and 1 together make 3: the own block comes back as well, and both must be in
        // before the partner's row is read.
        if (GetBlockReceivedStatus() != 3)
            break;
        memcpy(&gEnemyParty[0], gBlockRecvBuffer[PartnerBlockRow()], sizeof(Critter));
        ResetBlockReceivedFlags();
        if (!IsPartnerTradeCritterAcceptable(&gEnemyParty[0]))
        {
            // A record the trade scene would save must not be taken: the
            // link ends here and both games keep what they had.
            fprintf(stderr, "union room: the partner's creature record fails the check; the link is closed\n");
            // The refused record is wiped so that nothing of it stays in the enemy party.
            ZeroCritterData(&gEnemyParty[0]);
            memset(&sUnionRoomTrade, 0, sizeof(sUnionRoomTrade));
            SetCloseLinkCallback();
            tStep = URTRADE_REFUSED;
            break;
        }
        IncrementGameStat(GAME_STAT_UNION_ROOM_TRADES);
        tStep = URTRADE_SEND_MAIL;
        break;
    case URTRADE_SEND_MAIL:
        memcpy(gBlockSendBuffer, gSaveBlock1Ptr->mail, UR_TRADE_MAIL_SENT);
        if (SendBlock(0, gBlockSendBuffer, UR_TRADE_MAIL_SENT))
            tStep = URTRADE_RECV_MAIL;
        break;
    case URTRADE_RECV_MAIL:
        if (GetBlockReceivedStatus() != 3)
            break;
        memcpy(gLinkPartnerMail, gBlockRecvBuffer[PartnerBlockRow()], UR_TRADE_MAIL_KEPT);
        ResetBlockReceivedFlags();
        // Own slots count from 0 to 5, so PARTY_SIZE is the first position after them and stands
        // for the partner's creature in gEnemyParty[0].
        gSelectedTradeCritterPositions[0] = position;
        gSelectedTradeCritterPositions[1] = PARTY_SIZE;
        gMain.savedCallback = CB2_ReturnToField;
        SetMainCallback2(CB2_LinkTrade);
        memset(&sUnionRoomTrade, 0, sizeof(sUnionRoomTrade));
        DestroyTask(taskId);
        break;
    case URTRADE_REFUSED:
        // The field comes back only after the link has really gone down, not already when the
        // close was asked for.
        if (!gReceivedRemoteLinkPlayers)
        {
            SetMainCallback2(CB2_ReturnToField);
            DestroyTask(taskId);
        }
        break;
    }
}

#undef tStep

static void Task_CreateTradeMenu(u8 taskId)
{
    SetMainCallback2(CB2_StartCreateTradeMenu);
    DestroyTask(taskId);
}

void CreateTask_CreateTradeMenu(void)
{
    CreateTask(Task_CreateTradeMenu, 0);
}

// --- The activity ---

static void PutCardInSendBuffer(bool32 withFlagId)
{
    CreateTrainerCardInBuffer(gBlockSendBuffer, withFlagId);
}

static bool8 RemembersLinkTrainers(u8 activity)
{
    // Both ranges compare the constants by number, ends included, so an activity numbered between
    // two ends joins the remembered ones.
    return (activity >= ACTIVITY_BATTLE_SINGLE && activity <= ACTIVITY_TRADE) ||
           (activity >= ACTIVITY_JUMP && activity <= ACTIVITY_BERRY_PICK) || activity == 13 || activity == 14;
}

// A cable-club room: the card exchange first, then the room.
static void StartCableClubActivity(bool8 heal, s8 mapNum, s16 x, u16 linkService)
{
    CleanupOverworldWindowsAndTilemaps();
    PutCardInSendBuffer(TRUE);
    // The three battle rooms pass TRUE and the trade room FALSE. A single battle, for example,
    // warps to map 0 of group 0 at x 6, y 8 with link service 1.
    if (heal)
    {
        HealPlayerParty();
        SavePlayerParty();
        LoadPlayerBag();
    }
    WarpForCableClubActivity(0, mapNum, x, 8, linkService);
    SetMainCallback2(CB2_TransitionToCableClub);
}

void Task_StartActivity(u8 taskId)
{
    // Switched off for every activity first; a card exchange between two players may switch the
    // statistics on again.
    MysteryGift_DisableStats();
    u8 activity = sPlayerCurrActivity;
    if (RemembersLinkTrainers(activity))
        SaveLinkTrainerNames();
    bool8 started = TRUE;
    switch (activity)
    {
    case ACTIVITY_BATTLE_SINGLE:
        StartCableClubActivity(TRUE, 0, 6, 1);
        break;
    case ACTIVITY_BATTLE_DOUBLE:
        StartCableClubActivity(TRUE, 0, 6, 2);
        break;
    case ACTIVITY_BATTLE_MULTI:
        StartCableClubActivity(TRUE, 3, 5, 5);
        break;
    case ACTIVITY_TRADE:
        StartCableClubActivity(FALSE, 1, 5, 3);
        break;
    case ACTIVITY_CHAT:
    case IN_UNION_ROOM | ACTIVITY_CHAT:
        if (GetMultiplayerId() == 0)
        {
            LinkWlx_CreateConnectionAsParent();
        }
        else
        {
            LinkWlx_StopManagerBeforeEnteringChat();
            SetHostWlxGameData(IN_UNION_ROOM | ACTIVITY_CHAT, 0, TRUE);
        }
        EnterUnionRoomChat();
        break;
    case ACTIVITY_CARD:
    case IN_UNION_ROOM | ACTIVITY_CARD:
        PutCardInSendBuffer(FALSE);
        SetMainCallback2(CB2_ShowCard);
        break;
    case ACTIVITY_JUMP:
        // The warp has to be set before the minigame starts, because CB2_LoadMap, handed over as
        // the callback for its end, loads the map from it.
        WarpForWirelessMinigame(8, 5, 1);
        StartCritterJump(GetCursorSelectionCritterId(), CB2_LoadMap);
        break;
    case ACTIVITY_VEZEV:
        WarpForWirelessMinigame(7, 9, 1);
        StartVezevEzida(CB2_LoadMap);
        break;
    case ACTIVITY_BERRY_PICK:
        WarpForWirelessMinigame(8, 5, 1);
        StartTrirunnerBerryPicking(GetCursorSelectionCritterId(), CB2_LoadMap);
        break;
    case IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE:
    case ACTIVITY_ACCEPT:
        CleanupOverworldWindowsAndTilemaps();
        // The party screen picks two creatures and then goes on to this callback, which finds the
        // picks in gSelectedOrderFromParty.
        gMain.savedCallback = CB2_UnionRoomBattle;
        InitChooseCrittersForBattle(2);
        break;
    case IN_UNION_ROOM | ACTIVITY_TRADE:
        if (CreateTask(Task_StartUnionRoomTrade, 0) == TASK_NONE)
            started = FALSE;
        break;
    default:
        started = FALSE;
        break;
    }
    if (!started)
    {
        // An activity with nothing to start (a peer's beacon may name one):
        // the link is closed and the player is back on the field.
        if (activity != ACTIVITY_NONE)
            fprintf(stderr, "union room: no activity %u to start, link closed\n", activity);
        // Also reached when no task slot was free for the union room trade. The script is enabled
        // again because no activity takes over from it.
        SetCloseLinkCallback();
        ScriptContext_Enable();
    }
    DestroyTask(taskId);
    // These last steps run on every path, whether or not something was started.
    gSpecialVar_Result = 1;
    UnlockPlayerFieldControls();
}
