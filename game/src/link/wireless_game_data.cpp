// The record this player advertises to wireless partners (what the game is
// and what the player is doing) and the reading of the partners' records:
// copies for the union room's lists, finding a partner by name and trainer
// id, and whether a partner's activity suits the one wanted.
#include <cstring>

#include "constants/characters.h"
#include "link/link.h"
#include "link/wireless.h"
#include "script/event_data.h"
#include "system/edition.h"
#include "system/save_blocks.h"

// Packs what the host is and does into the shared gHostWlxGameData and hands it to the wireless
// library together with gHostWlxUsername. The SetHostWlx functions and
// SetTradeBoardRegisteredCritterInfo change only that record; the UpdateGameData functions and
// SetUnionRoomChatPlayerData also advertise it. The reading half works on gWlxLinkStatus, which
// may be null, and its partner lookups accept a record only when the serial number fits. Partner
// slots run from 0 to 3, and 0xFF stands for no match.
WlxGameData gHostWlxGameData;
u8 gHostWlxUsername[WLX_NAME_SIZE];

#define FLAG_CAN_LINK_NATIONALLY 0x844
#define FLAG_GAME_CLEAR 0x82C
#define SPECIES_EGG 412

// The compatibility bits the edition gives (language 2 and the version).
static u16 EditionCompatibilityWord(void)
{
    return gEdition.number == 2 ? 0x1402 : 0x1002;
}

WlxGameData *GetHostWlxGameData(void)
{
    return &gHostWlxGameData;
}

// Rewrites the compatibility word, trainer id, partner info, activity and gender, but leaves the
// trade word and the level bits alone, so a registered trade offer survives a change of activity.
// Without a save block the trainer id and gender go out as 0.
void InitHostWlxGameData(WlxGameData *data, u8 activity, bool8 startedActivity, u32 partnerInfo)
{
    u16 trainerId = 0;
    u8 gender = 0;
    if (gSaveBlock2Ptr != nullptr)
    {
        trainerId = (u16)(gSaveBlock2Ptr->playerTrainerId[0] | (gSaveBlock2Ptr->playerTrainerId[1] << 8));
        gender = gSaveBlock2Ptr->playerGender;
    }
    u16 word = (u16)data->compatibility;
    // Of the old low half only the 0xC000 bits last: the three flags are cleared again below and
    // then set from the current game state. A flag that is neither in 0xC000 nor in the edition
    // word has to be set again after this call.
    word = (u16)((word & (WLX_COMPAT_CAN_LINK_NATIONALLY | WLX_COMPAT_HAS_NATIONAL_DEX | WLX_COMPAT_GAME_CLEAR | 0xC000)) |
                 EditionCompatibilityWord());
    word &= (u16)~(WLX_COMPAT_CAN_LINK_NATIONALLY | WLX_COMPAT_HAS_NATIONAL_DEX | WLX_COMPAT_GAME_CLEAR);
    if (FlagGet(FLAG_CAN_LINK_NATIONALLY))
        word |= WLX_COMPAT_CAN_LINK_NATIONALLY;
    if (IsNationalCritterdexEnabled())
        word |= WLX_COMPAT_HAS_NATIONAL_DEX;
    if (FlagGet(FLAG_GAME_CLEAR))
        word |= WLX_COMPAT_GAME_CLEAR;
    // The trainer id fills the upper half: id 12345 (0x3039) with the word 0x1002 gives
    // 0x30391002.
    data->compatibility = (u32)word | ((u32)trainerId << 16);
    for (u32 i = 0; i < 4; i++)
        data->partnerInfo[i] = (u8)(partnerInfo >> (8 * i));
    // The top bit tells whether the activity has started, so activity 5 is stored as 0x05 before
    // the start and 0x85 after it.
    data->activity = (u8)((activity & 0x7F) | ((startedActivity & 1) << 7));
    data->genderLevel = (u8)((data->genderLevel & 0xFE) | (gender & 1));
}

// Unlike a plain InitHostWlxGameData call, this also wipes the trade offer and the level.
void ResetHostWlxGameData(void)
{
    memset(&gHostWlxGameData, 0, WLX_GAME_DATA_SIZE);
    InitHostWlxGameData(&gHostWlxGameData, 0, FALSE, 0);
}

void SetHostWlxGameData(u8 activity, u32 partnerInfo, bool8 startedActivity)
{
    InitHostWlxGameData(&gHostWlxGameData, activity, startedActivity, partnerInfo);
}

void SetHostWlxWonderFlags(bool8 hasNews, bool8 hasCard)
{
    // The mask is inverted at 32 bits so that the trainer id in the upper half stays as it is.
    u32 c = gHostWlxGameData.compatibility & ~(u32)(WLX_COMPAT_HAS_NEWS | WLX_COMPAT_HAS_CARD);
    if (hasNews & 1)
        c |= WLX_COMPAT_HAS_NEWS;
    if (hasCard & 1)
        c |= WLX_COMPAT_HAS_CARD;
    gHostWlxGameData.compatibility = c;
}

// Species takes ten bits and type the six above them; level sits above the gender bit. Species 25,
// type 13 and level 50 for gender 1 give trade 0x3419 and genderLevel 0x65. Larger values are cut,
// so level 128 would be stored as 0.
void SetTradeBoardRegisteredCritterInfo(u32 type, u32 species, u32 level)
{
    gHostWlxGameData.trade = (u16)((species & 0x3FF) | ((type & 0x3F) << 10));
    gHostWlxGameData.genderLevel = (u8)((gHostWlxGameData.genderLevel & 1) | ((level & 0x7F) << 1));
}

static void AdvertiseHostWlxGameData(void)
{
    wlx_REQ_configGameData(0, WLX_SERIAL_THIS_GAME, reinterpret_cast<const u8 *>(&gHostWlxGameData),
                           gHostWlxUsername);
}

void UpdateGameData_GroupLockedIn(bool8 startedActivity)
{
    gHostWlxGameData.activity = (u8)((gHostWlxGameData.activity & 0x7F) | ((startedActivity & 1) << 7));
    AdvertiseHostWlxGameData();
}

// Activity 0 means "send the record as it stands": the other two arguments are then ignored.
void UpdateGameData_SetActivity(u8 activity, u32 partnerInfo, bool8 startedActivity)
{
    if (activity != 0)
        InitHostWlxGameData(&gHostWlxGameData, activity, startedActivity, partnerInfo);
    AdvertiseHostWlxGameData();
}

// Lists the other chat members in the partner info, one byte each and lowest slot first. It does
// nothing unless the host is already chatting.
void SetUnionRoomChatPlayerData(u32 numPlayers)
{
    if (WlxActivity(&gHostWlxGameData) != WLX_ACTIVITY_CHAT)
        return;
    u32 partnerInfo = 0;
    // A slot set in both words drops out here.
    u8 slots = (u8)((gWlx.parentSlots ^ gWlx.disconnectSlots) & 0x0F);
    u32 j = 0;
    // The host is one of numPlayers, hence j + 1: with 3 players at most two bytes are filled.
    // Written this way, a count of 0 ends the loop at once instead of wrapping.
    for (u8 slot = 0; slot < 4 && j + 1 < numPlayers; slot++)
    {
        if (!(slots & (1 << slot)))
            continue;
        u8 player = gWlx.linkPlayerIdx[slot];
        if (player >= LINK_PLAYER_RECORDS)
            continue;
        const LinkPlayer *lp = &gLinkPlayers[player];
        // Bit 7 keeps the byte non-zero for any member, as zero means an empty place. Gender 1
        // with trainer id 12345 gives 0x80, 0x08 and 0x01, so 0x89.
        u8 member = (u8)(0x80 | ((lp->gender & 1) << 3) | (lp->trainerId & 7));
        partnerInfo |= (u32)member << (8 * j);
        j++;
    }
    InitHostWlxGameData(&gHostWlxGameData, WLX_ACTIVITY_CHAT, FALSE, partnerInfo);
    AdvertiseHostWlxGameData();
}

void CopyHostWlxGameDataAndUsername(WlxGameData *data, u8 *name)
{
    memcpy(data, &gHostWlxGameData, WLX_GAME_DATA_SIZE);
    memcpy(name, gHostWlxUsername, WLX_NAME_SIZE);
}

// --- Partners ---

bool8 WlxNamesEqual(const u8 *a, const u8 *b)
{
    for (u32 i = 0; i < WLX_NAME_SIZE; i++)
    {
        if (a[i] != b[i])
            return FALSE;
        if (a[i] == EOS)
            return TRUE;
    }
    return TRUE;
}

// 0xFFFF only ends the list of accepted serial numbers: it names no game.
bool8 IsWlxSerialNumberValid(u16 serialNo)
{
    for (u32 i = 0; sAcceptedSerialNos[i] != LMAN_SERIAL_LIST_END; i++)
        if (sAcceptedSerialNos[i] == serialNo)
            return TRUE;
    return FALSE;
}

static void ClearPartnerCopy(WlxGameData *data, u8 *name)
{
    memset(data, 0, WLX_GAME_DATA_SIZE);
    memset(name, 0, WLX_NAME_SIZE);
}

static void CopyPartner(WlxGameData *data, u8 *name, const WlxTgtData *partner)
{
    memcpy(data, partner->gname, WLX_GAME_DATA_SIZE);
    memcpy(name, partner->uname, WLX_NAME_SIZE);
}

// The result tells whether this side is the parent, not whether a partner was found; an unusable
// slot shows only as a zeroed record and name. A parent also needs the slot's bit in getNameFlag,
// while a child goes by the serial number alone.
bool8 Wlx_GetCompatiblePlayerData(WlxGameData *data, u8 *name, u8 idx)
{
    bool8 isParent = lman.parent_child == 1;
    if (gWlxLinkStatus == nullptr || idx >= 4)
    {
        ClearPartnerCopy(data, name);
        return isParent;
    }
    const WlxTgtData *partner = &gWlxLinkStatus->partner[idx];
    if (IsWlxSerialNumberValid(partner->serialNo) && (!isParent || ((gWlxLinkStatus->getNameFlag >> idx) & 1)))
        CopyPartner(data, name, partner);
    else
        ClearPartnerCopy(data, name);
    return isParent;
}

// Here the result does tell whether the slot holds a gift device.
bool8 Wlx_GetGiftKioskPlayerData(WlxGameData *data, u8 *name, u8 idx)
{
    if (gWlxLinkStatus != nullptr && idx < 4 && gWlxLinkStatus->partner[idx].serialNo == WLX_SERIAL_GIFT_DEVICE)
    {
        CopyPartner(data, name, &gWlxLinkStatus->partner[idx]);
        return TRUE;
    }
    ClearPartnerCopy(data, name);
    return FALSE;
}

u8 GetPartnerIndexByNameAndTrainerID(const u8 *name, u16 trainerId)
{
    if (gWlxLinkStatus == nullptr)
        return 0xFF;
    u8 found = 0xFF;
    for (u8 i = 0; i < 4; i++)
    {
        const WlxTgtData *partner = &gWlxLinkStatus->partner[i];
        WlxGameData data;
        memcpy(&data, partner->gname, sizeof(data));
        if (!IsWlxSerialNumberValid(partner->serialNo) || !WlxNamesEqual(name, partner->uname) ||
            WlxTrainerId16(&data) != trainerId)
            continue;
        // A match whose slot is set wins at once; one with slot 0xFF is only remembered. With
        // matches at index 0 (slot 0xFF) and 2 (slot 1) the answer is 2; if neither slot is set,
        // the later index is returned.
        if (partner->slot != 0xFF)
            return i;
        found = i;
    }
    return found;
}

// TRUE means the partner does not suit. A chatting host accepts only chatting partners, whatever
// activity is passed; otherwise the partner must be idle in the union room, and only a trade looks
// further, at the offer held in gWlx.parent.
bool8 IsPartnerActivityIncompatible(u16 activity, const WlxGameData *partner)
{
    if (WlxActivity(&gHostWlxGameData) == WLX_ACTIVITY_CHAT)
        return WlxActivity(partner) != WLX_ACTIVITY_CHAT;
    if (WlxActivity(partner) != WLX_ACTIVITY_UNION_ROOM)
        return TRUE;
    if (activity != WLX_ACTIVITY_TRADE)
        return FALSE;
    WlxGameData chosen;
    memcpy(&chosen, gWlx.parent.gname, sizeof(chosen));
    if (WlxTradeSpecies(partner) != WlxTradeSpecies(&chosen))
        return TRUE;
    // The species are equal by now, so this means both are eggs, and level and type no longer
    // matter.
    if (WlxTradeSpecies(&chosen) == SPECIES_EGG)
        return FALSE;
    if (WlxTradeLevel(partner) != WlxTradeLevel(&chosen))
        return TRUE;
    return WlxTradeType(partner) != WlxTradeType(&chosen);
}

// As parent, n counts connected slots from 1: with slots 0 and 2 connected, n = 2 reads slot 2,
// and n = 0 or 3 gives 0. As child, n is ignored and the first connected slot is read.
u8 GetConnectedChildStrength(u8 n)
{
    if (gWlxLinkStatus == nullptr)
        return 0;
    u8 conn = gWlxLinkStatus->connSlotFlag;
    if (gWlxLinkStatus->parentChild == 1)
    {
        u8 seen = 0;
        for (u8 slot = 0; slot < 4; slot++)
            if ((conn & (1 << slot)) && ++seen == n)
                return gWlxLinkStatus->strength[slot];
        return 0;
    }
    for (u8 slot = 0; slot < 4; slot++)
        if (conn & (1 << slot))
            return gWlxLinkStatus->strength[slot];
    return 0;
}
