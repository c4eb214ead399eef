// The mystery gift records of the save: wonder news, the wonder card with
// its statistics and stamps, the recent link partners and the game data a
// receiving game sends to a gift server.
#include "multiplayer/mystery_gift.h"

#include <cstring>

#include "battle/battle_tower.h"
#include "item/easy_chat.h"
#include "link/link_boot.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/crc.h"
#include "system/edition.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"

// Keeps the mystery gift records inside the first save block. Saving a card or news checks the
// input, clears the old record, copies the new one and stores a CRC that the ValidateSaved
// functions recompute. Statistics count only after MysteryGift_TryEnableStatsByFlagId has matched
// the saved card, and then only for partners not on a short list of recent trainer ids.
// MysteryGift_LoadLinkGameData takes a snapshot of the card, its metadata and the player, which
// the functions taking link data examine without reading the save.
PC_ASSET_DATA(u16, sReceivedGiftFlags, NUM_RECEIVED_GIFT_FLAGS);

// Not part of the save: it starts out FALSE, and only MysteryGift_TryEnableStatsByFlagId turns it
// on.
static bool32 sStatsEnabled;

static MysteryGiftSave *Gift(void)
{
    // Goes through gSaveBlock1Ptr at every call, so no stale address is kept if that pointer
    // changes.
    return &gSaveBlock1Ptr->mysteryGift;
}

// A stored CRC is a 32-bit field: one whose upper half is set never matches.
static bool32 CrcMatches(u32 stored, const void *data, u32 size)
{
    return stored == (u32)CalcCRC16WithTable(static_cast<const u8 *>(data), size);
}

// A stamp count beyond the slots the record has counts as none.
static int StampSlots(u8 maxStamps)
{
    return maxStamps <= MAX_STAMP_CARD_STAMPS ? maxStamps : 0;
}

// --- Accessors ---

WonderNews *GetSavedWonderNews(void)
{
    return &Gift()->news;
}

WonderCard *GetSavedWonderCard(void)
{
    return &Gift()->card;
}

WonderCardMetadata *GetSavedWonderCardMetadata(void)
{
    return &Gift()->cardMetadata;
}

WonderNewsMetadata *GetSavedWonderNewsMetadata(void)
{
    return &Gift()->newsMetadata;
}

u16 *GetQuestionnaireWordsPtr(void)
{
    return Gift()->questionnaireWords;
}

// --- Wonder news ---

bool32 ValidateWonderNews(const WonderNews *news)
{
    // An id of 0 marks an empty record.
    return news != nullptr && news->id != 0;
}

bool32 ValidateSavedWonderNews(void)
{
    MysteryGiftSave *gift = Gift();
    // The id test is what rejects a cleared record, whatever CRC its zero bytes would have.
    return CrcMatches(gift->newsCrc, &gift->news, sizeof(gift->news)) && ValidateWonderNews(&gift->news);
}

void ClearSavedWonderNews(void)
{
    MysteryGiftSave *gift = Gift();
    memset(&gift->news, 0, sizeof(gift->news));
    gift->newsCrc = 0;
}

void ClearSavedWonderNewsAndRelated(void)
{
    ClearSavedWonderNews();
}

void ClearSavedWonderNewsMetadata(void)
{
    WonderNews_Reset();
}

bool32 SaveWonderNews(const WonderNews *news)
{
    if (!ValidateWonderNews(news))
        return FALSE;
    // The old record is wiped before the copy, so news must not point at the saved record itself.
    ClearSavedWonderNews();
    MysteryGiftSave *gift = Gift();
    memcpy(&gift->news, news, sizeof(gift->news));
    // Computed over the saved copy and its full size, exactly what ValidateSavedWonderNews checks
    // later.
    gift->newsCrc = CalcCRC16WithTable(reinterpret_cast<const u8 *>(&gift->news), sizeof(gift->news));
    return TRUE;
}

bool32 IsWonderNewsSameAsSaved(const WonderNews *news)
{
    if (news == nullptr || !ValidateSavedWonderNews())
        return FALSE;
    return memcmp(&Gift()->news, news, sizeof(WonderNews)) == 0;
}

bool32 IsSendingSavedWonderNewsAllowed(void)
{
    // Does not check the CRC; a cleared record has sendType 0 and so may not be sent.
    return Gift()->news.sendType != 0;
}

// --- Wonder card ---

bool32 ValidateWonderCard(const WonderCard *card)
{
    // The limit on maxStamps matters beyond display: the stamp loops use that number to index the
    // slots of the metadata.
    return card != nullptr && card->flagId != 0 && card->type != CARD_TYPE_INVALID &&
           card->sendType != SEND_TYPE_INVALID && card->bgType <= CARD_BG_TYPE_MAX &&
           card->maxStamps <= MAX_STAMP_CARD_STAMPS;
}

bool8 ValidateSavedWonderCard(void)
{
    MysteryGiftSave *gift = Gift();
    if (!CrcMatches(gift->cardCrc, &gift->card, sizeof(gift->card)))
        return FALSE;
    if (!ValidateWonderCard(&gift->card))
        return FALSE;
    // The card also needs a valid RAM script; without one it counts as absent here and in
    // everything that asks this function.
    return ValidateRamScript();
}

void ClearSavedWonderCard(void)
{
    MysteryGiftSave *gift = Gift();
    memset(&gift->card, 0, sizeof(gift->card));
    gift->cardCrc = 0;
}

void ClearSavedWonderCardMetadata(void)
{
    MysteryGiftSave *gift = Gift();
    memset(&gift->cardMetadata, 0, sizeof(gift->cardMetadata));
    gift->cardMetadataCrc = 0;
}

void ClearSavedTrainerIds(void)
{
    // Empties both lists at once, the one for battles and the one for trades.
    memset(Gift()->trainerIds, 0, sizeof(Gift()->trainerIds));
}

void ClearSavedWonderCardAndRelated(void)
{
    // Everything tied to a card goes together. A trainer id left over, for instance, would keep
    // that partner from being counted for the next card.
    ClearSavedWonderCard();
    ClearSavedWonderCardMetadata();
    ClearSavedTrainerIds();
    ClearRamScript();
    ClearMysteryGiftFlags();
    ClearMysteryGiftVars();
    ClearCardscanTrainer(&gSaveBlock2Ptr->battleTower.cardscanTrainer);
}

bool32 SaveWonderCard(const WonderCard *card)
{
    if (!ValidateWonderCard(card))
        return FALSE;
    // This also clears the RAM script and the cardscan trainer, so whatever comes with a new card
    // has to be stored after the card, not before it.
    ClearSavedWonderCardAndRelated();
    MysteryGiftSave *gift = Gift();
    memcpy(&gift->card, card, sizeof(gift->card));
    gift->cardCrc = CalcCRC16WithTable(reinterpret_cast<const u8 *>(&gift->card), sizeof(gift->card));
    // The clearing above has zeroed the metadata, so the icon is the only part of it set for a new
    // card.
    gift->cardMetadata.iconSpecies = gift->card.iconSpecies;
    return TRUE;
}

bool32 IsSendingSavedWonderCardAllowed(void)
{
    return Gift()->card.sendType != SEND_TYPE_DISALLOWED;
}

void DisableWonderCardSending(WonderCard *card)
{
    // Other send types stay as they are. The CRC is not recomputed, so applying this to the saved
    // card would leave its stored CRC stale.
    if (card != nullptr && card->sendType == SEND_TYPE_ALLOWED)
        card->sendType = SEND_TYPE_DISALLOWED;
}

u16 GetWonderCardFlagId(void)
{
    // 0 can stand for "no valid card" because ValidateWonderCard refuses a flag id of 0.
    return ValidateSavedWonderCard() ? Gift()->card.flagId : 0;
}

bool32 IsWonderCardFlagIDInValidRange(u16 flagId)
{
    return flagId >= CARD_FLAG_ID_FIRST && flagId <= CARD_FLAG_ID_LAST;
}

bool32 IsSavedWonderCardGiftNotReceived(void)
{
    u16 flagId = GetWonderCardFlagId();
    if (!IsWonderCardFlagIDInValidRange(flagId))
        return FALSE;
    // The range check must come first because the id becomes an index: CARD_FLAG_ID_FIRST + 2
    // reads entry 2.
    return !FlagGet(sReceivedGiftFlags[flagId - CARD_FLAG_ID_FIRST]);
}

// --- Stamps ---

static bool32 IsStampSlotFilled(const WonderCardMetadata *data, int i)
{
    // Both halves must be set. A slot with only one of them is not counted, and
    // MysteryGift_TrySaveStamp does not reuse it either.
    return data->stampData[STAMP_SPECIES][i] != 0 && data->stampData[STAMP_ID][i] != 0;
}

bool32 ValidateStamp(const u16 *stamp)
{
    if (stamp == nullptr || stamp[STAMP_ID] == 0)
        return FALSE;
    return stamp[STAMP_SPECIES] >= 1 && stamp[STAMP_SPECIES] <= NUM_STAMP_SPECIES_MAX;
}

bool32 IsStampInMetadata(const WonderCardMetadata *data, const u16 *stamp, int maxStamps)
{
    if (maxStamps > MAX_STAMP_CARD_STAMPS)
        maxStamps = 0;
    for (int i = 0; i < maxStamps; i++)
    {
        // Either match is enough: if a slot holds id 12 and species 25, a stamp with id 40 and
        // species 25 counts as already present.
        if (data->stampData[STAMP_ID][i] == stamp[STAMP_ID])
            return TRUE;
        if (data->stampData[STAMP_SPECIES][i] == stamp[STAMP_SPECIES])
            return TRUE;
    }
    return FALSE;
}

int GetNumStampsInMetadata(const WonderCardMetadata *data, int count)
{
    if (count > MAX_STAMP_CARD_STAMPS)
        count = 0;
    int filled = 0;
    for (int i = 0; i < count; i++)
        if (IsStampSlotFilled(data, i))
            filled++;
    return filled;
}

u16 GetNumStampsInSavedCard(void)
{
    if (!ValidateSavedWonderCard())
        return 0;
    const WonderCard *card = &Gift()->card;
    if (card->type != CARD_TYPE_STAMP)
        return 0;
    return (u16)GetNumStampsInMetadata(&Gift()->cardMetadata, StampSlots(card->maxStamps));
}

bool32 MysteryGift_TrySaveStamp(const u16 *stamp)
{
    if (!ValidateStamp(stamp))
        return FALSE;
    // Without a saved card maxStamps is 0, so no stamp is stored.
    int maxStamps = StampSlots(Gift()->card.maxStamps);
    if (maxStamps == 0)
        return FALSE;
    WonderCardMetadata *data = &Gift()->cardMetadata;
    if (IsStampInMetadata(data, stamp, maxStamps))
        return FALSE;
    for (int i = 0; i < maxStamps; i++)
    {
        // Takes the first slot that is empty in both halves; when there is none, the loop runs out
        // and the stamp is refused.
        if (data->stampData[STAMP_ID][i] == 0 && data->stampData[STAMP_SPECIES][i] == 0)
        {
            data->stampData[STAMP_ID][i] = stamp[STAMP_ID];
            data->stampData[STAMP_SPECIES][i] = stamp[STAMP_SPECIES];
            return TRUE;
        }
    }
    return FALSE;
}

// --- Statistics ---

u16 MysteryGift_GetCardStat(u32 stat)
{
    const WonderCard *card = &Gift()->card;
    const WonderCardMetadata *data = &Gift()->cardMetadata;
    switch (stat)
    {
    case CARD_STAT_BATTLES_WON:
    case CARD_STAT_BATTLES_LOST:
    case CARD_STAT_NUM_TRADES:
        // The three counters have a meaning only on a link statistics card, so any other type
        // reads as 0.
        if (!ValidateSavedWonderCard() || card->type != CARD_TYPE_LINK_STAT)
            return 0;
        return stat == CARD_STAT_BATTLES_WON ? data->battlesWon
             : stat == CARD_STAT_BATTLES_LOST ? data->battlesLost
                                              : data->numTrades;
    case CARD_STAT_NUM_STAMPS:
        return GetNumStampsInSavedCard();
    case CARD_STAT_MAX_STAMPS:
        if (!ValidateSavedWonderCard() || card->type != CARD_TYPE_STAMP)
            return 0;
        return (u16)StampSlots(card->maxStamps);
    default:
        return 0;
    }
}

void MysteryGift_DisableStats(void)
{
    sStatsEnabled = FALSE;
}

bool32 MysteryGift_TryEnableStatsByFlagId(u16 flagId)
{
    // Switching off first means that a failed attempt also ends counting enabled earlier.
    MysteryGift_DisableStats();
    if (flagId == 0 || !ValidateSavedWonderCard() || Gift()->card.flagId != flagId)
        return FALSE;
    sStatsEnabled = TRUE;
    return TRUE;
}

void IncrementCardStat(u32 stat)
{
    if (Gift()->card.type != CARD_TYPE_LINK_STAT)
        return;
    WonderCardMetadata *data = &Gift()->cardMetadata;
    u16 *counter = nullptr;
    switch (stat)
    {
    case CARD_STAT_BATTLES_WON:
        counter = &data->battlesWon;
        break;
    case CARD_STAT_BATTLES_LOST:
        counter = &data->battlesLost;
        break;
    case CARD_STAT_NUM_TRADES:
        counter = &data->numTrades;
        break;
    default:
        return;
    }
    // The counter stops at its maximum instead of going past it.
    if (*counter < MAX_WONDER_CARD_STAT)
        (*counter)++;
}

bool32 RecordTrainerId(u32 trainerId, u32 *ids, int count)
{
    if (count <= 0)
        return FALSE;
    int found = count - 1;   // a new partner drops the oldest
    bool32 isNew = TRUE;
    for (int i = 0; i < count; i++)
    {
        if (ids[i] == trainerId)
        {
            found = i;
            isNew = FALSE;
            break;
        }
    }
    // Moves the entries before found down by one, then puts the trainer in front. From {5, 7, 9},
    // trainer 9 gives {9, 5, 7} and is not new; trainer 4 gives {4, 5, 7}, drops 9 and is new.
    for (int i = found; i > 0; i--)
        ids[i] = ids[i - 1];
    ids[0] = trainerId;
    return isNew;
}

void IncrementCardStatForNewTrainer(u32 stat, u32 trainerId, u32 *ids, int count)
{
    // A partner counts again only after newer ones have pushed it off the list.
    if (RecordTrainerId(trainerId, ids, count))
        IncrementCardStat(stat);
}

void MysteryGift_TryIncrementStat(u32 stat, u32 trainerId)
{
    if (!sStatsEnabled)
        return;
    switch (stat)
    {
    case CARD_STAT_BATTLES_WON:
    case CARD_STAT_BATTLES_LOST:
        // Wins and losses share one list: after a win against a new partner, a loss to the same
        // one is not counted while it stays listed. Trades use a list of their own.
        IncrementCardStatForNewTrainer(stat, trainerId, Gift()->trainerIds[0], NUM_RECENT_TRAINER_IDS);
        break;
    case CARD_STAT_NUM_TRADES:
        IncrementCardStatForNewTrainer(stat, trainerId, Gift()->trainerIds[1], NUM_RECENT_TRAINER_IDS);
        break;
    default:
        break;
    }
}

// --- Link game data ---

void MysteryGift_LoadLinkGameData(MysteryGiftLinkGameData *data)
{
    // The zero fill gives a meaning to what is not set below: a flagId of 0 tells
    // MysteryGift_CompareCardFlags that there is no valid card.
    memset(data, 0, sizeof(*data));
    // MysteryGift_ValidateLinkGameData tests these values, this one for equality and the next
    // three for their lowest bit, so both functions must change together.
    data->unk_00 = 0x101;
    data->unk_04 = 1;
    data->unk_08 = 1;
    data->unk_0C = 1;
    data->unk_10 = gEdition.number;
    if (ValidateSavedWonderCard())
    {
        data->flagId = Gift()->card.flagId;
        data->cardMetadata = Gift()->cardMetadata;
        data->maxStamps = Gift()->card.maxStamps;
    }
    // The sizes are those of the destination fields, so each source must be at least as long.
    memcpy(data->questionnaireWords, Gift()->questionnaireWords, sizeof(data->questionnaireWords));
    memcpy(data->playerName, gSaveBlock2Ptr->playerName, sizeof(data->playerName));
    memcpy(data->playerTrainerId, gSaveBlock2Ptr->playerTrainerId, sizeof(data->playerTrainerId));
    memcpy(data->easyChatProfile, gSaveBlock1Ptr->easyChatProfile, sizeof(data->easyChatProfile));
    memcpy(data->gameCode, RomHeaderGameCode, sizeof(data->gameCode));
    data->version = RomHeaderSoftwareVersion;
}

bool32 MysteryGift_ValidateLinkGameData(const MysteryGiftLinkGameData *data)
{
    // The last test needs a nonzero value in the low four bits, which the edition numbers 1 to 15
    // satisfy.
    return data->unk_00 == 0x101 && (data->unk_04 & 1) && (data->unk_08 & 1) && (data->unk_0C & 1) &&
           (data->unk_10 & 0xF) != 0;
}

u32 MysteryGift_CompareCardFlags(const u16 *flagId, const MysteryGiftLinkGameData *data)
{
    if (data->flagId == 0)
        return 0;
    // 0 means no card, 1 the same card and 2 a different one.
    return data->flagId == *flagId ? 1 : 2;
}

u32 MysteryGift_CheckStamps(const u16 *stamp, const MysteryGiftLinkGameData *data)
{
    int maxStamps = StampSlots(data->maxStamps);
    int filled = GetNumStampsInMetadata(&data->cardMetadata, maxStamps);
    // Fullness is tested first, so a full card answers 1 even for a stamp it already has. With
    // five slots, a new stamp gives 2 while up to three are filled and 4 when it would fill the
    // last; a duplicate gives 3.
    if (maxStamps == 0 || filled == maxStamps)
        return 1;
    if (IsStampInMetadata(&data->cardMetadata, stamp, maxStamps))
        return 3;
    return filled == maxStamps - 1 ? 4 : 2;
}

bool32 MysteryGift_DoesQuestionnaireMatch(const MysteryGiftLinkGameData *data, const u16 *words)
{
    for (int i = 0; i < NUM_QUESTIONNAIRE_WORDS; i++)
        if (data->questionnaireWords[i] != words[i])
            return FALSE;
    return TRUE;
}

u16 GetNumStampsInLinkData(const MysteryGiftLinkGameData *data)
{
    return (u16)GetNumStampsInMetadata(&data->cardMetadata, StampSlots(data->maxStamps));
}

u16 MysteryGift_GetCardStatFromLinkData(const MysteryGiftLinkGameData *data, u32 stat)
{
    switch (stat)
    {
    case CARD_STAT_BATTLES_WON:
        // The card's type is not checked here, unlike in MysteryGift_GetCardStat; a sender without
        // a valid card has zeros in these fields.
        return data->cardMetadata.battlesWon;
    case CARD_STAT_BATTLES_LOST:
        return data->cardMetadata.battlesLost;
    case CARD_STAT_NUM_TRADES:
        return data->cardMetadata.numTrades;
    case CARD_STAT_NUM_STAMPS:
        return GetNumStampsInLinkData(data);
    case CARD_STAT_MAX_STAMPS:
        return (u16)StampSlots(data->maxStamps);
    default:
        return 0;
    }
}

// --- New game ---

void ClearMysteryGift(void)
{
    // Must come first, since the questionnaire words set below lie in the same block and would be
    // wiped.
    memset(Gift(), 0, sizeof(MysteryGiftSave));
    ClearSavedWonderNewsMetadata();
    InitQuestionnaireWords();
}
