// Fuzz target for gift records received from a gift server or a client: the
// input is a wonder card (332 bytes), wonder news (444), a client's link
// game data (96) and a stamp (4), zero-filled when short. A refused card or
// news changes nothing saved; an accepted one lands byte for byte with a
// CRC that holds and reads back once its script is stored; the link game
// data's answers stay within their ranges, and a stamp fills at most one
// slot of the saved card.
#include <cstring>

#include "fuzz_common.h"
#include "multiplayer/mystery_gift.h"
#include "script/scrcmd.h"
#include "script/script.h"
#include "system/crc.h"
#include "system/save_blocks.h"

static void InstallCrcTable(void)
{
    for (u32 n = 0; n < 256; n++)
    {
        u16 crc = (u16)n;
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? (u16)((crc >> 1) ^ 0x8408) : (u16)(crc >> 1);
        gCrc16Table[n] = crc;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    constexpr size_t kCard = 0, kNews = kCard + sizeof(WonderCard), kLink = kNews + sizeof(WonderNews),
                     kStamp = kLink + sizeof(MysteryGiftLinkGameData), kTotal = kStamp + sizeof(WonderCardStamp);
    u8 bytes[kTotal] = {};
    memcpy(bytes, data, size < kTotal ? size : kTotal);
    WonderCard card;
    WonderNews news;
    MysteryGiftLinkGameData link;
    WonderCardStamp stamp;
    memcpy(&card, bytes + kCard, sizeof(card));
    memcpy(&news, bytes + kNews, sizeof(news));
    memcpy(&link, bytes + kLink, sizeof(link));
    memcpy(&stamp, bytes + kStamp, sizeof(stamp));

    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InstallCrcTable();
    MysteryGiftSave *gift = &gSaveBlock1Ptr->mysteryGift;

    // The card.
    MysteryGiftSave before = *gift;
    bool32 cardSaved = SaveWonderCard(&card);
    FuzzRequire(cardSaved == ValidateWonderCard(&card), "a card is saved against its checks");
    if (!cardSaved)
    {
        FuzzRequire(memcmp(gift, &before, sizeof(before)) == 0, "a refused card changed the save");
    }
    else
    {
        FuzzRequire(memcmp(&gift->card, &card, sizeof(card)) == 0, "the saved card is not the one received");
        FuzzRequire(!ValidateSavedWonderCard(), "a card is valid without its script");
        static const u8 kScript[] = {SCR_OP_end};
        InitRamScript_NoObjectEvent(kScript, sizeof(kScript));
        FuzzRequire(ValidateSavedWonderCard(), "a saved card with its script is invalid");
        FuzzRequire(GetWonderCardFlagId() == card.flagId, "the flag id does not read back");
        FuzzRequire(MysteryGift_GetCardStat(CARD_STAT_MAX_STAMPS) <= MAX_STAMP_CARD_STAMPS, "more than seven slots");
    }

    // The news.
    before = *gift;
    bool32 newsSaved = SaveWonderNews(&news);
    FuzzRequire(newsSaved == (news.id != 0), "news is saved against its check");
    if (!newsSaved)
        FuzzRequire(memcmp(gift, &before, sizeof(before)) == 0, "refused news changed the save");
    else
        FuzzRequire(ValidateSavedWonderNews() && IsWonderNewsSameAsSaved(&news), "saved news does not read back");

    // The client's game data.
    u32 stamps = MysteryGift_CheckStamps(&stamp.species, &link);
    FuzzRequire(stamps >= 1 && stamps <= 4, "a stamp answer out of range");
    FuzzRequire(GetNumStampsInLinkData(&link) <= MAX_STAMP_CARD_STAMPS, "more stamps than slots");
    FuzzRequire(MysteryGift_GetCardStatFromLinkData(&link, CARD_STAT_MAX_STAMPS) <= MAX_STAMP_CARD_STAMPS,
                "more than seven slots in link data");
    u16 flag = card.flagId;
    FuzzRequire(MysteryGift_CompareCardFlags(&flag, &link) <= 2, "a flag answer out of range");
    MysteryGiftLinkGameData own;
    MysteryGift_LoadLinkGameData(&own);
    FuzzRequire(MysteryGift_ValidateLinkGameData(&own), "the own game data is refused");

    // The stamp, onto the saved card.
    u16 filled = GetNumStampsInSavedCard();
    bool32 stored = MysteryGift_TrySaveStamp(&stamp.species);
    FuzzRequire(!stored || ValidateStamp(&stamp.species), "an invalid stamp was stored");
    if (cardSaved && card.type == CARD_TYPE_STAMP)
        FuzzRequire(GetNumStampsInSavedCard() == filled + (stored ? 1 : 0), "a stamp filled other than one slot");
    return 0;
}
