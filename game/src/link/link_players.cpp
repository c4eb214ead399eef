// The link players: the local player's record, the exchange of records with
// the partners, the saved players, and the link callbacks for the exchange,
// held keys and the barriers.
#include "link_internal.h"

// The language code this game puts in its link record.
#define LINK_GAME_LANGUAGE 2

// Builds the local player's link record, wraps it in a block for the partners, and unpacks their
// blocks into gLinkPlayers. HandleReceiveRemoteLinkPlayer ticks players off until
// gReceivedRemoteLinkPlayers is set, which the timed exchange check waits for before it compares
// link types. A saved copy of the records lets a later link be matched against an earlier one. The
// rest are steps held in gLinkCallback: a step sends its command and then clears the pointer,
// stays for another run, or hands over to a step that waits for the other players.
u16 sBerryBlenderKeySendAttempts;

static void LinkCB_Standby(void);
static void LinkCB_StandbyForAll(void);
static void LinkCB_ReadyCloseLink(void);
static void LinkCB_WaitCloseLink(void);

// --- Players ---

void InitLocalLinkPlayer(void)
{
    // The id is stored lowest byte first, so bytes 0x39, 0x30, 0, 0 give 0x3039, or 12345. The top
    // byte is widened to u32 before its shift because a byte is promoted to int, whose sign bit
    // the shift could reach.
    gLocalLinkPlayer.trainerId = (u32)(gSaveBlock2Ptr->playerTrainerId[0] | gSaveBlock2Ptr->playerTrainerId[1] << 8 |
                                       gSaveBlock2Ptr->playerTrainerId[2] << 16 |
                                       (u32)gSaveBlock2Ptr->playerTrainerId[3] << 24);
    // The saved name is copied inside the record's field and always ended.
    memset(gLocalLinkPlayer.name, EOS, sizeof(gLocalLinkPlayer.name));
    // Stopping one short of the field keeps the last EOS of the fill, even when the saved name has
    // no end mark within that length.
    for (u32 i = 0; i < sizeof(gLocalLinkPlayer.name) - 1 && gSaveBlock2Ptr->playerName[i] != EOS; i++)
        gLocalLinkPlayer.name[i] = gSaveBlock2Ptr->playerName[i];
    gLocalLinkPlayer.gender = gSaveBlock2Ptr->playerGender;
    gLocalLinkPlayer.linkType = gLinkType;
    gLocalLinkPlayer.language = LINK_GAME_LANGUAGE;
    gLocalLinkPlayer.version = (u16)(PcTravelGameVersion(gEdition.gameVersion) + 0x4000);
    gLocalLinkPlayer.lp_field_2 = 0x8000;
    // The two bits are independent: with both conditions met the flags are 0x11.
    gLocalLinkPlayer.progressFlags = IsNationalCritterdexEnabled() ? 1 : 0;
    if (FlagGet(0x844))
        gLocalLinkPlayer.progressFlags |= 0x10;
    gLocalLinkPlayer.neverRead = 0;
}

void SetLocalLinkPlayerId(u8 slot)
{
    gLocalLinkPlayer.id = slot;
}

void LocalLinkPlayerToBlock(void)
{
    // Rebuilt here so that the block carries the current save data and link type, not what an
    // earlier link left in the record.
    InitLocalLinkPlayer();
    LinkPlayerBlock *block = &gLocalLinkPlayerBlock;
    // The copies below write 15 bytes each; clearing first leaves any rest of the magic fields at
    // zero for the comparison in LinkPlayerFromBlock.
    memset(block->magic1, 0, sizeof(block->magic1));
    memset(block->magic2, 0, sizeof(block->magic2));
    memcpy(block->magic1, gLinkMagicText, 15);
    memcpy(&block->linkPlayer, &gLocalLinkPlayer, sizeof(LinkPlayer));
    memcpy(block->magic2, gLinkMagicText, 15);
    memcpy(gBlockSendBuffer, block, sizeof(*block));
}

// Stores the partner's record and converts its name before the two magic texts are compared. If
// either text differs, the main callback is switched to the link error screen, with the record
// already in gLinkPlayers.
void LinkPlayerFromBlock(u32 player)
{
    if (player >= MAX_LINK_PLAYERS)
        return;
    const LinkPlayerBlock *block = (const LinkPlayerBlock *)gBlockRecvBuffer[player];
    LinkPlayer *record = &gLinkPlayers[player];
    memcpy(record, &block->linkPlayer, sizeof(*record));
    ConvertLinkPlayerName(record);
    if (strncmp((const char *)block->magic1, (const char *)gLinkMagicText, sizeof(block->magic1)) != 0 ||
        strncmp((const char *)block->magic2, (const char *)gLinkMagicText, sizeof(block->magic2)) != 0)
        SetMainCallback2(CB2_LinkError);
}

// Clears this player's flag, then ORs the flags of the players present. With two players and flags
// {FALSE, TRUE} the result is 1 and the exchange stays open; once the second record arrives it is
// 0 and the exchange is marked as received.
void HandleReceiveRemoteLinkPlayer(u8 player)
{
    if (player >= MAX_LINK_PLAYERS)
        return;
    gRemoteLinkPlayersNotReceived[player] = FALSE;
    u8 count = GetLinkPlayerCount_2();
    u8 missing = 0;
    for (u8 i = 0; i < count && i < MAX_LINK_PLAYERS; i++)
        missing |= gRemoteLinkPlayersNotReceived[i];
    if (missing == 0 && !gReceivedRemoteLinkPlayers)
        gReceivedRemoteLinkPlayers = TRUE;
}

bool8 IsLinkPlayerDataExchangeComplete(void)
{
    u8 count = GetLinkPlayerCount();
    u8 same = 0;
    for (u8 i = 0; i < count && i < MAX_LINK_PLAYERS; i++)
        if (gLinkPlayers[i].linkType == gLinkPlayers[0].linkType)
            same++;
    if (same == count)
    {
        sPlayerDataExchangeStatus = EXCHANGE_COMPLETE;
        return TRUE;
    }
    sPlayerDataExchangeStatus = EXCHANGE_DIFF_SELECTIONS;
    return FALSE;
}

// Meant to be polled: until the records are in, each call counts towards the time-out, and the
// 601st from a zeroed counter reports it. After that the tests run in order: player count, link
// types, then trade progress where it applies.
u8 GetLinkPlayerDataExchangeStatusTimed(int minPlayers, int maxPlayers)
{
    if (!gReceivedRemoteLinkPlayers)
    {
        if (++sLinkTimeOutCounter > 600)
            sPlayerDataExchangeStatus = EXCHANGE_TIMED_OUT;
        return sPlayerDataExchangeStatus;
    }
    int count = GetLinkPlayerCount();
    if (count < minPlayers || count > maxPlayers)
    {
        sPlayerDataExchangeStatus = EXCHANGE_WRONG_NUM_PLAYERS;
        return sPlayerDataExchangeStatus;
    }
    // Reached only when minPlayers lets a count of zero through the range test. The link is closed
    // and the status returned is the one set earlier.
    if (count == 0)
    {
        gLinkErrorOccurred = TRUE;
        CloseLink();
        return sPlayerDataExchangeStatus;
    }
    int same = 0;
    for (int i = 0; i < count && i < MAX_LINK_PLAYERS; i++)
        if (gLinkPlayers[i].linkType == gLinkPlayers[0].linkType)
            same++;
    if (same != count)
    {
        sPlayerDataExchangeStatus = EXCHANGE_DIFF_SELECTIONS;
        return sPlayerDataExchangeStatus;
    }
    // This link type has one more condition: matching types are not enough, and the trade progress
    // check picks which side is reported as not ready.
    if (gLinkPlayers[0].linkType == 0x1133)
    {
        switch (GetGameProgressForLinkTrade())
        {
        case 0:
            sPlayerDataExchangeStatus = EXCHANGE_COMPLETE;
            break;
        case 1:
            sPlayerDataExchangeStatus = EXCHANGE_PLAYER_NOT_READY;
            break;
        case 2:
            sPlayerDataExchangeStatus = EXCHANGE_PARTNER_NOT_READY;
            break;
        }
    }
    else
    {
        sPlayerDataExchangeStatus = EXCHANGE_COMPLETE;
    }
    return sPlayerDataExchangeStatus;
}

void ResetLinkPlayers(void)
{
    memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
}

u32 GetLinkPlayerTrainerId(u8 player)
{
    return player < LINK_PLAYER_RECORDS ? gLinkPlayers[player].trainerId : 0;
}

// The name is ended inside its field and converted there; a wrap that does
// not fit the field is left out.
void ConvertLinkPlayerName(LinkPlayer *player)
{
    player->progressFlagsCopy = player->progressFlags;
    // A received name may lack its end mark, so one is forced into the last byte before string
    // functions read it.
    player->name[sizeof(player->name) - 1] = EOS;
    if (player->language != LANGUAGE_JAPANESE)
        return;
    // The name goes through an EOS-filled buffer so that the byte copied after it is an end mark.
    // The conversion then works in gStringVar4, which has room for a result longer than the field;
    // what that shared buffer held is lost.
    u8 room[sizeof(gStringVar4)];
    memset(room, EOS, sizeof(room));
    memcpy(room, player->name, sizeof(player->name));
    memcpy(gStringVar4, room, sizeof(player->name) + 1);
    ConvertInternationalString(gStringVar4, LANGUAGE_JAPANESE);
    // The length leaves out the end mark, so a field of n bytes takes at most n - 1 characters. A
    // longer result leaves the name unconverted.
    if (StringLength(gStringVar4) < sizeof(player->name))
        memcpy(player->name, gStringVar4, sizeof(player->name));
}

void SaveLinkPlayers(u8 count)
{
    gSavedLinkPlayerCount = count;
    gSavedMultiplayerId = GetMultiplayerId();
    memcpy(gSavedLinkPlayers, gLinkPlayers, sizeof(gLinkPlayers));
}

// Both trainer id and name must agree with the saved record at the same index, so the same
// partners in another order also count as a mismatch.
void CheckLinkPlayersMatchSaved(void)
{
    for (u8 i = 0; i < gSavedLinkPlayerCount && i < LINK_PLAYER_RECORDS; i++)
    {
        if (gSavedLinkPlayers[i].trainerId != gLinkPlayers[i].trainerId ||
            StringCompare(gSavedLinkPlayers[i].name, gLinkPlayers[i].name) != 0)
        {
            gLinkErrorOccurred = TRUE;
            CloseLink();
            SetMainCallback2(CB2_LinkError);
        }
    }
}

// Compares trainer ids by index, not just the number of players, and unlike
// CheckLinkPlayersMatchSaved leaves the link open on a mismatch.
bool8 DoesLinkPlayerCountMatchSaved(void)
{
    u8 same = 0;
    for (u8 i = 0; i < gSavedLinkPlayerCount && i < LINK_PLAYER_RECORDS; i++)
        if (gLinkPlayers[i].trainerId == gSavedLinkPlayers[i].trainerId)
            same++;
    return same == gSavedLinkPlayerCount;
}

u8 GetSavedPlayerCount(void)
{
    return gSavedLinkPlayerCount;
}

u8 GetSavedMultiplayerId(void)
{
    return gSavedMultiplayerId;
}

// The saved records themselves stay; a count of zero keeps the loops above from reading them.
void ResetLinkPlayerCount(void)
{
    gSavedLinkPlayerCount = 0;
    gSavedMultiplayerId = 0;
}

u8 GetSavedLinkPlayerCountAsBitFlags(void)
{
    u8 flags = 0;
    // Sets one bit per player from bit 0 up: three players give 0b111, or 7. Eight is the limit
    // because the result is a u8.
    for (u8 i = 0; i < gSavedLinkPlayerCount && i < 8; i++)
        flags |= 1u << i;
    return flags;
}

u8 GetLinkPlayerCountAsBitFlags(void)
{
    u8 flags = 0;
    u8 count = GetLinkPlayerCount();
    for (u8 i = 0; i < count && i < 8; i++)
        flags |= 1u << i;
    return flags;
}

// --- Callbacks: player exchange, keys, barriers ---

void LinkCB_RequestPlayerDataExchange(void)
{
    // The master alone sends the request, but the step ends for both sides, so it runs once.
    if (gLinkStatus & LINK_STAT_MASTER)
        BuildSendCmd(LINKCMD_SEND_LINK_TYPE);
    gLinkCallback = nullptr;
}

// Stays installed and sends on each run, but holds back until the partners' records are in.
static void LinkCB_SendHeldKeys(void)
{
    if (gReceivedRemoteLinkPlayers)
        BuildSendCmd(LINKCMD_SEND_HELD_KEYS_2);
}

void LinkCB_BerryBlenderSendHeldKeys(void)
{
    BuildSendCmd(LINKCMD_SEND_HELD_KEYS);
    sBerryBlenderKeySendAttempts++;
}

void StartSendingKeysToLink(void)
{
    if (gWirelessCommType)
        StartSendingKeysToWlx();
    // Set with wireless too, whereas IsSendingKeysToLink asks just one of the two sides.
    gLinkCallback = LinkCB_SendHeldKeys;
}

bool8 IsSendingKeysToLink(void)
{
    if (gWirelessCommType)
        return IsSendingKeysToWlx();
    return gLinkCallback == LinkCB_SendHeldKeys;
}

void ClearLinkCallback(void)
{
    gLinkCallback = nullptr;
}

void ClearLinkCallback_2(void)
{
    if (gWirelessCommType)
        ClearLinkWlxCallback();
    else
        gLinkCallback = nullptr;
}

void SetBerryBlenderLinkCallback(void)
{
    sBerryBlenderKeySendAttempts = 0;
    gLinkCallback = LinkCB_BerryBlenderSendHeldKeys;
}

u16 GetBerryBlenderKeySendAttempts(void)
{
    return sBerryBlenderKeySendAttempts;
}

void SendBerryBlenderNoSpaceForCritterblocks(void)
{
    BuildSendCmd(LINKCMD_BLENDER_NO_CRITTERBLOCK_SPACE);
}

// On the cable a request made while another step is installed is dropped, so that step is not cut
// off.
void SetLinkStandbyCallback(void)
{
    if (gWirelessCommType == 1)
        Wlx_SetLinkStandbyCallback();
    else if (gLinkCallback == nullptr)
        gLinkCallback = LinkCB_Standby;
}

static void LinkCB_Standby(void)
{
    // Waits for the receive queue to empty before announcing readiness. Changing the callback at
    // once makes the command go out a single time.
    if (gLastRecvQueueCount == 0)
    {
        BuildSendCmd(LINKCMD_READY_EXIT_STANDBY);
        gLinkCallback = LinkCB_StandbyForAll;
    }
}

static void LinkCB_StandbyForAll(void)
{
    u8 count = GetLinkPlayerCount();
    u8 ready = 0;
    for (u8 i = 0; i < count && i < MAX_LINK_PLAYERS; i++)
        if (gReadyToExitStandby[i])
            ready++;
    if (ready == count)
    {
        // The flags are cleared for the next barrier; left set, they would let it pass before the
        // partners had reached it.
        for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
            gReadyToExitStandby[i] = FALSE;
        gLinkCallback = nullptr;
    }
}

void SetCloseLinkCallback(void)
{
    if (gWirelessCommType == 1)
    {
        Wlx_SetCloseLinkCallback();
        return;
    }
    if (gLinkCallback != nullptr)
    {
        // A busy callback means the request is counted but not remembered; the caller has to ask
        // again.
        sReadyCloseLinkAttempts++;
        return;
    }
    gReadyCloseLinkType = 0;
    gLinkCallback = LinkCB_ReadyCloseLink;
}

void SetCloseLinkCallbackAndType(u16 type)
{
    if (gWirelessCommType == 1)
    {
        Wlx_SetCloseLinkCallback();
        return;
    }
    if (gLinkCallback == nullptr)
    {
        gLinkCallback = LinkCB_ReadyCloseLink;
        // The type is stored only when the step is really installed, so a refused request cannot
        // change the type of a close under way.
        gReadyCloseLinkType = type;
    }
}

static void LinkCB_ReadyCloseLink(void)
{
    if (gLastRecvQueueCount == 0)
    {
        BuildSendCmd(LINKCMD_READY_CLOSE_LINK);
        gLinkCallback = LinkCB_WaitCloseLink;
    }
}

// The link is closed only after each counted player has announced it, so with two players and one
// flag set it stays open.
static void LinkCB_WaitCloseLink(void)
{
    u8 count = GetLinkPlayerCount();
    u8 ready = 0;
    for (u8 i = 0; i < count && i < MAX_LINK_PLAYERS; i++)
        if (gReadyToCloseLink[i])
            ready++;
    if (ready == count)
    {
        gBattleTypeFlags &= ~0x20u;
        gLinkVSyncDisabled = TRUE;
        CloseLink();
        gLinkCallback = nullptr;
    }
}
