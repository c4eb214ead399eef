// The union room's player lists and conversations: the record rules, the
// accepted-activity filter, the search task that fills the incoming lists,
// the room's list update, the answers and texts of a conversation, the
// partner's card summary, and the text and menu routines of every
// union-room machine.
#include "multiplayer/union_room_lists.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_message.h"
#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "frontend/trainer_card.h"
#include "gfx/bg.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/easy_chat.h"
#include "link/link.h"
#include "link/met_trainers.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/union_room.h"
#include "pc_addr.h"
#include "script/script.h"
#include "system/random.h"
#include "system/save_blocks.h"

// Turns the players heard over the wireless link into the room's list and into the texts of a
// conversation. The search task refills the incoming parent and child lists from the link, and
// HandlePlayerListUpdate merges them into the lists held by sURoom, using the active flag to mark
// contacts not yet claimed. The conversation functions choose a text from an activity, a gender
// and a met-before test, and write it to gStringVar4 or the caller's buffer. The text and menu
// functions at the end are mostly small state machines, called again with the same state byte
// until they report a result.
PC_ASSET_DATA(u8, sAcceptedActivityIds, NUM_ACCEPTED_ACTIVITY_LISTS *ACCEPTED_ACTIVITY_CAPACITY);
PC_ASSET_DATA(WlxPlayerData, sWlxPlayerData_Dummy, 1);

const u8 sUnionRoomTextColors[UR_COLOR_COUNT][3] = {
    {2, 1, 3}, {4, 1, 5}, {6, 1, 7}, {1, 1, 3}, {1, 2, 3}, {7, 15, 9}, {14, 15, 9},
};

// --- Records ---

void ClearWlxPlayerList(WlxPlayer *players, u8 count)
{
    for (u8 i = 0; i < count; i++)
    {
        memset(&players[i], 0, sizeof(players[i]));
        // A cleared entry holds 255 here instead of 0; TryAddIncomingPlayerToList sets it to 0
        // when it fills the slot.
        players[i].timeoutCounter = 255;
    }
}

// Takes no count: the array must hold WLX_INCOMING_PLAYERS entries.
void ClearIncomingPlayerList(WlxIncomingPlayer *players)
{
    memset(players, 0, sizeof(WlxIncomingPlayer) * WLX_INCOMING_PLAYERS);
}

// Both the id and the name have to be blank, so a player whose 16-bit id happens to be 0 still
// counts when the name is set.
bool8 IsWlxPlayerDataEmpty(const WlxPlayerData *player)
{
    return WlxTrainerId16(&player->data) == 0 && memcmp(player->name, sWlxPlayerData_Dummy[0].name, WLX_NAME_SIZE) == 0;
}

// Decides identity by id and name alone, so a player who starts another activity is still the same
// player.
bool8 ArePlayersDifferent(const WlxPlayerData *a, const WlxPlayerData *b)
{
    return WlxTrainerId16(&a->data) != WlxTrainerId16(&b->data) || memcmp(a->name, b->name, WLX_NAME_SIZE) != 0;
}

// Compares what a player is doing, not who it is. UpdateRoomEntry calls it on records already
// matched by ArePlayersDifferent.
bool8 ArePlayerDataDifferent(const WlxPlayerData *a, const WlxPlayerData *b)
{
    return a->data.activity != b->data.activity || memcmp(a->data.partnerInfo, b->data.partnerInfo, 4) != 0 ||
           WlxTradeSpecies(&a->data) != WlxTradeSpecies(&b->data) || WlxTradeType(&a->data) != WlxTradeType(&b->data);
}

// --- Accepted activities ---

bool8 IsPartnerActivityAcceptable(u32 activity, u32 index)
{
    // 0xFF switches the filter off, while another index past the table rejects every activity.
    if (index == 0xFF)
        return TRUE;
    if (index >= NUM_ACCEPTED_ACTIVITY_LISTS)
        return FALSE;
    // The lists lie end to end at a fixed width, so list 2 starts at 2 *
    // ACCEPTED_ACTIVITY_CAPACITY. 0xFF ends a shorter list early; a full one needs no end mark.
    const u8 *list = &sAcceptedActivityIds[index * ACCEPTED_ACTIVITY_CAPACITY];
    for (u32 i = 0; i < ACCEPTED_ACTIVITY_CAPACITY && list[i] != 0xFF; i++)
        if (list[i] == activity)
            return TRUE;
    return FALSE;
}

// --- The search task ---

static WlxIncomingPlayer *TaskList(u8 taskId, u32 word)
{
    // A pointer does not fit one task data word, so it is stored across several and rebuilt here.
    return static_cast<WlxIncomingPlayerList *>(PcGetWordsPtr(&gTasks[taskId].data[word]))->players;
}

// Goes through the link's slots on each run. A rejected record is zeroed rather than skipped, so
// its list slot is overwritten and becomes inactive instead of keeping an old player.
void Task_SearchForChildOrParent(u8 taskId)
{
    WlxIncomingPlayer *parentList = TaskList(taskId, SEARCH_TASK_PARENT_LIST);
    WlxIncomingPlayer *childList = TaskList(taskId, SEARCH_TASK_CHILD_LIST);
    u8 index = (u8)gTasks[taskId].data[SEARCH_TASK_INDEX];
    for (u8 i = 0; i < WLX_INCOMING_PLAYERS; i++)
    {
        WlxPlayerData heard;
        bool8 isParent = Wlx_GetCompatiblePlayerData(&heard.data, heard.name, i);
        if (index != 0xFF && !IsPartnerActivityAcceptable(WlxActivity(&heard.data), index))
            memset(&heard, 0, sizeof(heard));
        // Records whose language bits read 1 are dropped in the same way as those with an
        // unaccepted activity.
        if ((heard.data.compatibility & WLX_COMPAT_LANGUAGE) == 1)
            memset(&heard, 0, sizeof(heard));
        WlxIncomingPlayer *slot;
        if (isParent)
        {
            slot = &parentList[i];
        }
        else
        {
            // A child heard in two slots is kept in the lower one only: if slots 1 and 3 hold the
            // same player, slot 3 is emptied. Otherwise HandlePlayerListUpdate could list that
            // player twice. Parents are not compared.
            for (u8 j = 0; j < i; j++)
                if (!ArePlayersDifferent(&childList[j].wlx, &heard))
                {
                    memset(&heard, 0, sizeof(heard));
                    break;
                }
            slot = &childList[i];
        }
        slot->wlx = heard;
        // HandlePlayerListUpdate clears this flag when it claims a contact; the next search sets
        // it again for as long as the player is heard.
        slot->active = !IsWlxPlayerDataEmpty(&heard);
    }
}

u8 CreateTask_SearchForChildOrParent(WlxIncomingPlayerList *parentList, WlxIncomingPlayerList *childList,
                                     u8 activityIndex)
{
    u8 taskId = CreateTask(Task_SearchForChildOrParent, 0);
    // Returned as it is, so the caller has to check for TASK_NONE.
    if (taskId == TASK_NONE)
        return taskId;
    // The task keeps the addresses, not copies, so both lists must stay allocated until it is
    // destroyed.
    PcSetWordsPtr(&gTasks[taskId].data[SEARCH_TASK_PARENT_LIST], parentList);
    PcSetWordsPtr(&gTasks[taskId].data[SEARCH_TASK_CHILD_LIST], childList);
    gTasks[taskId].data[SEARCH_TASK_INDEX] = activityIndex;
    return taskId;
}

// --- The room's list update ---

u8 GetNewIncomingPlayerId(const WlxPlayer *player, const WlxIncomingPlayer *incoming)
{
    // Contacts already claimed in this update are inactive and cannot match a second entry.
    for (u8 i = 0; i < WLX_INCOMING_PLAYERS; i++)
        if ((incoming[i].active & 1) && !ArePlayersDifferent(&player->wlx, &incoming[i].wlx))
            return i;
    return 0xFF;
}

// Takes the first empty slot. With a full list it returns FALSE and leaves the contact untouched,
// so it can be tried again later.
bool8 TryAddIncomingPlayerToList(WlxPlayer *players, const WlxIncomingPlayer *incoming, u8 count)
{
    for (u8 i = 0; i < count; i++)
    {
        if (WlxPlayerScheduledAnim(&players[i]) != WLX_PLAYER_EMPTY)
            continue;
        players[i].wlx = incoming->wlx;
        players[i].timeoutCounter = 0;
        WlxPlayerSetScheduledAnim(&players[i], WLX_PLAYER_PRESENT);
        players[i].newPlayerCountdown = UR_NEW_PLAYER_COUNTDOWN;
        return TRUE;
    }
    return FALSE;
}

// Ages or refreshes one listed player. The running result is passed in and returned unchanged
// unless something happened, so a later entry's news replaces an earlier one's.
static u8 UpdateRoomEntry(WlxPlayer *player, WlxIncomingPlayer *childList, u8 result)
{
    u8 found = GetNewIncomingPlayerId(player, childList);
    if (found == 0xFF)
    {
        // The counter is not reset when the player starts to leave, so UR_LEAVING_AFTER and
        // UR_FREED_AFTER both count from the last time the player was heard.
        player->timeoutCounter++;
        if (WlxPlayerScheduledAnim(player) == WLX_PLAYER_PRESENT && player->timeoutCounter > UR_LEAVING_AFTER)
        {
            WlxPlayerSetScheduledAnim(player, WLX_PLAYER_LEAVING);
            result = PLIST_RECENT_UPDATE;
        }
        else if (WlxPlayerScheduledAnim(player) == WLX_PLAYER_LEAVING && player->timeoutCounter > UR_FREED_AFTER)
        {
            ClearWlxPlayerList(player, 1);
        }
        return result;
    }
    WlxIncomingPlayer *heard = &childList[found];
    // Claims the contact. If it stayed active, the second pass of HandlePlayerListUpdate would add
    // this player again as a new one.
    heard->active = 0;
    if (WlxPlayerScheduledAnim(player) == WLX_PLAYER_PRESENT)
    {
        if (ArePlayerDataDifferent(&player->wlx, &heard->wlx))
        {
            player->wlx = heard->wlx;
            player->newPlayerCountdown = UR_NEW_PLAYER_COUNTDOWN;
            result = PLIST_NEW_PLAYER;
        }
        else if (player->newPlayerCountdown != 0 && --player->newPlayerCountdown == 0)
        {
            // Reported once, when the countdown reaches 0. From 2, the first unchanged update
            // leaves 1, the second reports, and later ones skip the decrement.
            result = PLIST_RECENT_UPDATE;
        }
    }
    else
    {
        // A leaving player was heard again and stays, without a new countdown. The stored record
        // is not refreshed here; the next update compares it and picks up changes.
        WlxPlayerSetScheduledAnim(player, WLX_PLAYER_PRESENT);
        player->newPlayerCountdown = 0;
        result = PLIST_RECENT_UPDATE;
    }
    player->timeoutCounter = 0;
    return result;
}

// Returns the most recent kind of change, or PLIST_NONE. A waiting parent contact comes first and
// ends the call before room entries are aged or added.
u8 HandlePlayerListUpdate(void)
{
    WirelessLink_URoom *uroom = sURoom;
    if (uroom == nullptr || uroom->playerList == nullptr)
        return PLIST_NONE;
    for (u8 i = 0; i < WLX_INCOMING_PLAYERS; i++)
    {
        const WlxIncomingPlayer *contact = &uroom->incomingParentList->players[i];
        if (IsWlxPlayerDataEmpty(&contact->wlx))
            continue;
        // Only the first non-empty parent is taken, and it goes into the first spawn entry, not
        // the room list.
        WlxPlayer *spawn = &uroom->spawnPlayer->players[0];
        spawn->wlx = contact->wlx;
        spawn->timeoutCounter = 0;
        WlxPlayerSetScheduledAnim(spawn, WLX_PLAYER_PRESENT);
        spawn->newPlayerCountdown = 1;
        return PLIST_CONTACTED;
    }
    u8 result = PLIST_NONE;
    WlxIncomingPlayer *childList = uroom->incomingChildList->players;
    // Listed players must be handled before newcomers: this pass clears the active flag of the
    // contacts it recognises, and what is left is new.
    for (u8 i = 0; i < UR_ROOM_PLAYERS; i++)
    {
        WlxPlayer *player = &uroom->playerList->players[i];
        if (WlxPlayerScheduledAnim(player) != WLX_PLAYER_EMPTY)
            result = UpdateRoomEntry(player, childList, result);
    }
    for (u8 i = 0; i < WLX_INCOMING_PLAYERS; i++)
    {
        WlxIncomingPlayer *heard = &childList[i];
        // When the room is full the contact keeps its flag and the result is unchanged.
        if ((heard->active & 1) && TryAddIncomingPlayerToList(uroom->playerList->players, heard, UR_ROOM_PLAYERS))
        {
            heard->active = 0;
            result = PLIST_NEW_PLAYER;
        }
    }
    return result;
}

// --- Conversations ---

static u8 InfoByte(u32 gender, u32 trainerId)
{
    // Bit 7 is always set, bit 3 holds the gender and bits 0 to 2 the lowest bits of the id.
    // Gender 1 with id 12345 gives 0x80 | 8 | 1 = 0x89.
    return (u8)(0x80 | ((gender & 1) << 3) | (trainerId & 7));
}

u8 GetActivePartnersInfo(const WirelessLink_URoom *uroom)
{
    for (u8 i = 0; i < WLX_INCOMING_PLAYERS; i++)
    {
        const WlxIncomingPlayer *p = &uroom->incomingParentList->players[i];
        if (p->active & 1)
            return InfoByte(WlxPlayerGender(&p->wlx.data), WlxTrainerId16(&p->wlx.data));
    }
    // No active parent gives the bare marker bit, the same byte as gender 0 with an id divisible
    // by 8.
    return 0x80;
}

u8 GetLinkPlayerInfoFlags(s32 linkPlayerId)
{
    // The unsigned cast and the remainder keep even a negative id inside the record array.
    const LinkPlayer &p = gLinkPlayers[(u32)linkPlayerId % LINK_PLAYER_RECORDS];
    return InfoByte(p.gender, p.trainerId);
}

u8 GetUnionRoomPlayerGender(u32 index, const WlxPlayerList *list)
{
    return WlxPlayerGender(&list->players[index % WLX_PLAYER_LIST_MAX].wlx.data);
}

// A peer's name ends within its 8 bytes before it is converted.
static void CopyPeerName(u8 *dst, const u8 *name)
{
    // A name may fill all its bytes without an end mark, so the destination needs at least
    // WLX_NAME_SIZE + 1 bytes.
    memcpy(dst, name, WLX_NAME_SIZE);
    dst[WLX_NAME_SIZE] = EOS;
}

// Works in a local buffer, so unlike CopyConvertedName it leaves the shared string variables to
// the caller.
bool8 ConvPartnerUnameAndGetWhetherMetAlready(const WlxPlayer *player)
{
    u8 name[WLX_NAME_SIZE + 4];
    CopyPeerName(name, player->wlx.name);
    ConvertInternationalString(name, (u8)(player->wlx.data.compatibility & WLX_COMPAT_LANGUAGE));
    return PlayerHasMetTrainerBefore(WlxTrainerId16(&player->wlx.data), name);
}

static void CopyConvertedName(u8 *dst, const WlxPlayer *player)
{
    CopyPeerName(dst, player->wlx.name);
    ConvertInternationalString(dst, (u8)(player->wlx.data.compatibility & WLX_COMPAT_LANGUAGE));
}

// Writes a reaction to gStringVar4 and returns 0, the value its caller passes on. The speaker's
// name has to be in gStringVar1 before the placeholders are expanded. Only the low six bits of the
// activity count.
static u8 MemberReaction(u8 activity, u32 gender)
{
    const u8 *text;
    switch (activity & 0x3F)
    {
    case ACTIVITY_CHAT:
        // Four lines per gender: gender 1 with a random value of 6 picks 1 * 4 + 2 = 6.
        text = UR_Text(sText_ChatReaction, (gender & 1) * 4 + (Random() % 4));
        break;
    case ACTIVITY_BATTLE_SINGLE:
        text = UR_Text(sText_BattleReaction, Random() % 4);
        break;
    case ACTIVITY_TRADE:
        text = UR_Text(sText_TradeReaction, Random() % 2);
        break;
    case ACTIVITY_CARD:
        text = UR_Text(sText_CardReaction, Random() % 2);
        break;
    default:
        text = sText_TrainerLooksBusy;
        break;
    }
    StringExpandPlaceholders(gStringVar4, text);
    return 0;
}

// Tells the caller what to do next: 0 means a reaction is ready in gStringVar4, 2 means an
// invitation to join a chat is ready there, and 1 means the message has already been sent to the
// text box.
u8 UnionRoomGetPlayerInteractionResponse(WlxPlayerList *list, u8 memberIndex, u8 groupIndex, u32 gender)
{
    WlxPlayer *leader = &list->players[groupIndex % UR_ROOM_PLAYERS];
    const WlxGameData *data = &leader->wlx.data;
    u32 memberGender = gender;
    // Member 1 reads partnerInfo[0]. Bit 3 is where InfoByte puts the gender.
    if (memberIndex != 0)
        memberGender = (data->partnerInfo[(memberIndex - 1) & 3] >> 3) & 1;
    if (WlxStartedActivity(data))
    {
        CopyConvertedName(gStringVar1, leader);
        return MemberReaction(WlxActivity(data), memberIndex == 0 ? gender : memberGender);
    }
    if (memberIndex != 0)
    {
        CopyConvertedName(gStringVar1, leader);
        return MemberReaction(WlxActivity(data), memberGender);
    }
    CopyConvertedName(gStringVar1, leader);
    // The lookup uses the converted name, so the copy into gStringVar1 has to come first.
    bool8 met = PlayerHasMetTrainerBefore(WlxTrainerId16(data), gStringVar1);
    if (WlxActivity(data) == (IN_UNION_ROOM | ACTIVITY_CHAT))
    {
        // Two lines per gender, met before and not met: gender 1 and a stranger give 1 * 2 + 1 =
        // 3.
        StringExpandPlaceholders(gStringVar4, UR_Text(sText_JoinChat, (gender & 1) * 2 + (met ? 0 : 1)));
        return 2;
    }
    UR_PrintFieldMessage(UR_Text(sText_Communicating, met ? 0 : 1));
    return 1;
}

// One matching partner among the four is enough; without a link status the answer is FALSE.
static bool8 PartnerHasThisGamesSerial(void)
{
    if (gWlxLinkStatus == nullptr)
        return FALSE;
    for (u8 i = 0; i < 4; i++)
        if (gWlxLinkStatus->partner[i].serialNo == WLX_SERIAL_THIS_GAME)
            return TRUE;
    return FALSE;
}

// Returns 1 when the text asks the player for an answer, 2 when the chat was dropped, and 0 for an
// unknown request, which leaves dst untouched. The second and third request words are read only
// for a trade.
s32 GetChatLeaderActionRequestMessage(u8 *dst, u32 gender, const u16 *request, WirelessLink_URoom *uroom)
{
    (void)gender;
    switch (request[0])
    {
    case IN_UNION_ROOM:
        StringExpandPlaceholders(dst, sText_ChatDropped);
        return 2;
    case IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE:
        StringExpandPlaceholders(dst, sText_BattleChallenge);
        return 1;
    case IN_UNION_ROOM | ACTIVITY_CHAT:
        StringExpandPlaceholders(dst, sText_ChatInvitation);
        return 1;
    case IN_UNION_ROOM | ACTIVITY_CARD:
        StringExpandPlaceholders(dst, sText_ShowTrainerCard);
        return 1;
    case IN_UNION_ROOM | ACTIVITY_TRADE:
        // Buffers 0 and 1 describe the player's own offer, 2 and 3 the partner's level and
        // species. Their order is the placeholder order of the trade text.
        ConvertIntToDecimalStringN(uroom->activityRequestStrbufs[0], sUnionRoomTrade.playerLevel,
                                   STR_CONV_MODE_LEFT_ALIGN, 3);
        GetSpeciesName(uroom->activityRequestStrbufs[1], sUnionRoomTrade.playerSpecies);
        if (PartnerHasThisGamesSerial())
        {
            ConvertIntToDecimalStringN(uroom->activityRequestStrbufs[2], request[2], STR_CONV_MODE_LEFT_ALIGN, 3);
            GetSpeciesName(uroom->activityRequestStrbufs[3], request[1]);
        }
        if (request[1] == SPECIES_EGG)
        {
            // The egg text goes through the ordinary expansion, so the four buffers are not handed
            // to it.
            StringExpandPlaceholders(dst, sText_OfferToTradeEgg);
        }
        else
        {
            DynamicPlaceholderTextUtil_Reset();
            for (u8 i = 0; i < 4; i++)
                DynamicPlaceholderTextUtil_SetPlaceholderPtr(i, uroom->activityRequestStrbufs[i]);
            DynamicPlaceholderTextUtil_ExpandPlaceholders(dst, sText_OfferToTrade);
        }
        return 1;
    }
    return 0;
}

// An activity outside the three cases returns early and leaves dst as it was.
void GetURoomActivityStartMsg(u8 *dst, u8 activity)
{
    u8 column;
    switch (activity)
    {
    case IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE:
        column = 0;
        break;
    case IN_UNION_ROOM | ACTIVITY_CHAT:
        column = 1;
        break;
    case IN_UNION_ROOM | ACTIVITY_TRADE:
        column = 2;
        break;
    default:
        return;
    }
    u8 self = GetMultiplayerId() ? 1 : 0;
    // In a link of two, flipping the lowest bit of the own id gives the other player.
    u8 gender = gLinkPlayers[(GetMultiplayerId() ^ 1) % LINK_PLAYER_RECORDS].gender & 1;
    // The table runs by side, then gender, then activity: side 1, gender 0 and a trade give (1 * 2
    // + 0) * 3 + 2 = 8.
    StringCopy(dst, UR_Text(gTexts_UR_StartActivity, (self * 2 + gender) * 3 + column));
}

// Writes nothing for other activities. The trade text is the one that ignores gender.
void GetURoomActivityRejectMsg(u8 *dst, u8 activity, u8 gender)
{
    switch (activity)
    {
    case IN_UNION_ROOM | ACTIVITY_CHAT:
        StringExpandPlaceholders(dst, UR_Text(sText_RejectChat, gender & 1));
        break;
    case IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE:
        StringExpandPlaceholders(dst, UR_Text(sText_RejectBattle, gender & 1));
        break;
    case IN_UNION_ROOM | ACTIVITY_CARD:
        StringExpandPlaceholders(dst, UR_Text(sText_RejectCard, gender & 1));
        break;
    case IN_UNION_ROOM | ACTIVITY_TRADE:
        StringExpandPlaceholders(dst, sText_TradeOfferRejected);
        break;
    }
}

const u8 *GetYouDeclinedTheOfferMessage(u8 activity)
{
    switch (activity)
    {
    case IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE:
    case IN_UNION_ROOM | ACTIVITY_TRADE:
        return UR_Text(sText_OfferDeclined, 0);
    case IN_UNION_ROOM | ACTIVITY_CHAT:
    case IN_UNION_ROOM | ACTIVITY_CARD:
        return UR_Text(sText_OfferDeclined, 1);
    }
    static const u8 sEmpty[] = {EOS};
    // An empty string rather than null, so the result can be printed unchecked; being static, it
    // outlives the call.
    return sEmpty;
}

u8 GetResponseIdx_InviteToURoomActivity(u8 activity)
{
    u8 low = activity & 0x3F;
    // The table covers low values 4 to 8, which become indexes 0 to 4. Other activities, and table
    // entries of 3 or more, fall back to form 0.
    if (low < 4 || low > 8)
        return 0;
    u8 form = sResponseIdx_InviteToURoomActivity[low - 4];
    return form < 3 ? form : 0;
}

bool8 HasAtLeastTwoCrittersOfLevel30OrLower(void)
{
    u8 count = 0;
    for (u8 i = 0; i < gPlayerPartyCount && i < PARTY_SIZE; i++)
    {
        u32 level = GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_LEVEL, nullptr);
        u32 species = GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        // Level 30 still counts, 31 does not. An egg reports SPECIES_EGG through this field and is
        // left out whatever its level.
        if (level < 31 && species != SPECIES_EGG)
            count++;
    }
    return count >= 2;
}

// --- The partner's card ---

void CreateTrainerCardInBuffer(void *dst, bool32 setWonderCard)
{
    // dst must have room for a whole TrainerCard plus two bytes.
    TrainerCard card;
    TrainerCard_GenerateCardForLinkPlayer(&card);
    memcpy(dst, &card, sizeof(card));
    u16 flagId = setWonderCard ? GetWonderCardFlagId() : 0;
    // The flag id follows the card directly and is written as 0 when no wonder card is wanted, so
    // the block has the same size either way. Copying bytes avoids any need for alignment.
    memcpy(static_cast<u8 *>(dst) + sizeof(card), &flagId, sizeof(flagId));
}

#define UR_CARD_COLORS 5

// Builds one long text in dst: the first page, the second page and a closing line. The partner's
// card must already have arrived in gBlockRecvBuffer, and dst must hold all three parts.
void ViewURoomPartnerTrainerCard(u8 *dst, WirelessLink_URoom *uroom, bool8 isParent)
{
    u8 partner = (GetMultiplayerId() ^ 1) % BLOCK_RECV_ROWS;
    TrainerCard card;
    memcpy(&card, gBlockRecvBuffer[partner], sizeof(card));
    const TrainerCardPLMO &p = card.plmo;
    u8(*buf)[UR_CARD_STRBUF_SIZE] = uroom->trainerCardStrBuffer;
    // Every buffer starts as an empty string, which is what a placeholder shows if nothing is
    // written to its buffer later.
    memset(uroom->trainerCardStrBuffer, EOS, sizeof(uroom->trainerCardStrBuffer));

    u16 trainerClass = GetUnionRoomTrainerClass();
    if (trainerClass >= TRAINER_CLASSES_COUNT)
        trainerClass = 0;
    StringCopyN(buf[0], gTrainerClassNames[trainerClass], TRAINER_CLASS_NAME_LENGTH);
    // The bounded copy may stop at the limit without an end mark, so one is written.
    buf[0][TRAINER_CLASS_NAME_LENGTH] = EOS;
    CopyPeerName(buf[1], p.playerName);
    u8 stars = p.stars;
    // The star count comes from the partner and picks a text, so it has to be checked: a count of
    // 7 is logged and shown as 0.
    if (stars >= UR_CARD_COLORS)
    {
        fprintf(stderr, "union room: the partner's card has %u stars, read as 0\n", stars);
        stars = 0;
    }
    StringCopy(uroom->trainerCardColorStrBuffer, UR_Text(sText_CardColor, stars));
    ConvertIntToDecimalStringN(buf[2], p.caughtCrittersCount, STR_CONV_MODE_LEFT_ALIGN, 3);
    ConvertIntToDecimalStringN(buf[3], p.playTimeHours, STR_CONV_MODE_LEFT_ALIGN, 3);
    // Minutes keep two digits, so 5 is shown as 05.
    ConvertIntToDecimalStringN(buf[4], p.playTimeMinutes, STR_CONV_MODE_LEADING_ZEROS, 2);
    DynamicPlaceholderTextUtil_Reset();
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, buf[0]);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, buf[1]);
    // The colour text has a buffer of its own, so from here on placeholder 3 shows buf[2], 4 shows
    // buf[3] and 5 shows buf[4].
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(2, uroom->trainerCardColorStrBuffer);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(3, buf[2]);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(4, buf[3]);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(5, buf[4]);
    // Has to run before the next reset, because the second page reuses placeholders 0 and up for
    // other buffers.
    DynamicPlaceholderTextUtil_ExpandPlaceholders(dst, sText_CardPage1);

    // Capped to fit the four digits of the field: 12000 wins are shown as 9999.
    ConvertIntToDecimalStringN(buf[5], p.linkBattleWins > 9999 ? 9999 : p.linkBattleWins, STR_CONV_MODE_LEFT_ALIGN, 4);
    ConvertIntToDecimalStringN(buf[6], p.linkBattleLosses > 9999 ? 9999 : p.linkBattleLosses,
                               STR_CONV_MODE_LEFT_ALIGN, 4);
    ConvertIntToDecimalStringN(buf[7], p.critterTrades, STR_CONV_MODE_LEFT_ALIGN, 5);
    for (u8 i = 0; i < TRAINER_CARD_PROFILE_WORDS; i++)
    {
        u16 word = p.easyChatProfile[i];
        // An invalid word is skipped, and its buffer stays empty from the fill above.
        if (!IsECWordInvalid(word))
            CopyEasyChatWordN(buf[8 + i], word, UR_CARD_STRBUF_SIZE - 1);
    }
    DynamicPlaceholderTextUtil_Reset();
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, buf[5]);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, buf[6]);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(2, buf[7]);
    for (u8 i = 0; i < TRAINER_CARD_PROFILE_WORDS; i++)
        DynamicPlaceholderTextUtil_SetPlaceholderPtr((u8)(3 + i), buf[8 + i]);
    // Expanded into a separate buffer because expansion writes from the start of its target and
    // would replace the first page in dst.
    DynamicPlaceholderTextUtil_ExpandPlaceholders(uroom->trainerCardMsgStrBuffer, sText_CardPage2);
    StringAppend(dst, uroom->trainerCardMsgStrBuffer);
    if (isParent)
        StringAppend(dst, sText_FinishedCheckingCard);
    else
        StringAppend(dst, UR_Text(sText_GladToMeetYou, p.gender & 1));
}

// --- Text and menu routines ---

void PrintUnionRoomText(u8 windowId, u8 fontId, const u8 *text, u8 x, u8 y, u8 colorIdx)
{
    gTextFlags.useAlternateDownArrow = FALSE;
    // The remainder keeps an index past the last colour row inside the table.
    AddTextPrinterParameterized4(windowId, fontId, x, y, 0, 0, sUnionRoomTextColors[colorIdx % UR_COLOR_COUNT],
                                 -1, text);
}

// Call with the same state byte until it returns TRUE. The text is read in state 0 only, and the
// byte is back at 0 afterwards, ready for another message.
bool32 PrintOnTextbox(u8 *textState, const u8 *text)
{
    switch (*textState)
    {
    case 0:
        LoadStdWindowFrameGfx();
        DrawDialogueFrame(0, TRUE);
        // Text already in gStringVar4 is printed as it is; expanding it onto itself would
        // overwrite the source while it is being read.
        if (text != gStringVar4)
            StringExpandPlaceholders(gStringVar4, text);
        AddTextPrinterForMessage(TRUE);
        (*textState)++;
        break;
    case 1:
        if (!RunTextPrinters_CheckPrinter0Active())
        {
            *textState = 0;
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// Opens a message like state 0 of PrintOnTextbox but keeps no state; poll UR_RunTextPrinters to
// learn when it has finished.
void UR_PrintFieldMessage(const u8 *text)
{
    LoadStdWindowFrameGfx();
    DrawDialogueFrame(0, TRUE);
    if (text != gStringVar4)
        StringExpandPlaceholders(gStringVar4, text);
    AddTextPrinterForMessage(TRUE);
}

bool8 UR_RunTextPrinters(void)
{
    return !RunTextPrinters_CheckPrinter0Active();
}

// Returns -2 while the question is open, -3 when aborted, 0 for yes, 1 for no and MENU_B_PRESSED
// for B. Abort is looked at only once the menu has been opened.
s8 UnionRoomHandleYesNo(u8 *textState, bool32 abort)
{
    switch (*textState)
    {
    case 0:
        DisplayYesNoMenuDefaultYes();
        (*textState)++;
        break;
    case 1:
    {
        if (abort)
        {
            // A choice makes the input routine close the menu itself; an abort has no choice, so
            // the menu is destroyed here.
            DestroyYesNoMenu();
            *textState = 0;
            return -3;
        }
        s8 input = Menu_ProcessInputNoWrapClearOnChoose();
        if (input == MENU_B_PRESSED || input == 0 || input == 1)
        {
            *textState = 0;
            return input;
        }
        break;
    }
    }
    return -2;
}

// Opens the window and list on the first call, then returns LIST_NOTHING_CHOSEN until A picks an
// item or B cancels. The caller keeps the state, window id and list id between calls.
s32 ListMenuHandler_AllItemsAvailable(u8 *textState, u8 *windowId, u8 *listMenuId,
                                      const WindowTemplate *winTemplate, const ListMenuTemplate *menuTemplate)
{
    switch (*textState)
    {
    case 0:
    {
        *windowId = (u8)AddWindow(winTemplate);
        DrawStdWindowFrame(*windowId, FALSE);
        // The template is constant and the window id is known only now, so a local copy receives
        // it.
        ListMenuTemplate t = *menuTemplate;
        t.windowId = *windowId;
        *listMenuId = ListMenuInit(&t, 0, 0);
        CopyWindowToVram(*windowId, COPYWIN_FULL);
        (*textState)++;
        break;
    }
    case 1:
    {
        s32 input = ListMenu_ProcessInput(*listMenuId);
        if (gMain.newKeys & A_BUTTON && input != LIST_NOTHING_CHOSEN && input != LIST_CANCEL)
        {
            // The list goes before its window, since it draws into it. Both exits release
            // everything the first call made.
            DestroyListMenuTask(*listMenuId, nullptr, nullptr);
            ClearStdWindowAndFrame(*windowId, TRUE);
            RemoveWindow(*windowId);
            *textState = 0;
            return input;
        }
        if (gMain.newKeys & B_BUTTON)
        {
            DestroyListMenuTask(*listMenuId, nullptr, nullptr);
            ClearStdWindowAndFrame(*windowId, TRUE);
            RemoveWindow(*windowId);
            *textState = 0;
            return LIST_CANCEL;
        }
        break;
    }
    }
    return LIST_NOTHING_CHOSEN;
}

// Only stores the text and the states; UR_STATE_PRINT_MSG does the printing. gStringVar4 must
// therefore stay unchanged until then, sURoom must exist, and nextState has to fit a byte.
void ScheduleFieldMessageWithFollowupState(u32 nextState, const u8 *text)
{
    sURoom->state = UR_STATE_PRINT_MSG;
    sURoom->stateAfterPrint = (u8)nextState;
    if (text != gStringVar4)
        StringExpandPlaceholders(gStringVar4, text);
}

void ScheduleFieldMessageAndExit(const u8 *text)
{
    ScheduleFieldMessageWithFollowupState(UR_STATE_PRINT_AND_EXIT, text);
}

void UR_ClearBg0(void)
{
    // Clears the whole 32 by 32 map in the buffer; the screen changes once the buffer is copied to
    // video memory.
    FillBgTilemapBufferRect(0, 0, 0, 0, 32, 32, 0);
    CopyBgTilemapBufferToVram(0);
}

void JoinGroup_EnableScriptContexts(void)
{
    UR_ClearBg0();
    ScriptContext_Enable();
    // Locks the controls again after the scripts resume, so the player cannot walk off while the
    // script goes on.
    LockPlayerFieldControls();
}
