// The mystery gift screen and the saved wonder card's validity check: CRC,
// fields and the saved gift script that a card is never valid without. The
// screen is a placeholder until it lands: it closes on its first frame; in
// the launcher's mystery gift mode that ends the run, otherwise the callback
// saved before it takes over again.
#include "multiplayer/mystery_gift.h"
#include "item/easy_chat.h"
#include <cstring>
#include "system/save_blocks.h"

#include "overworld/overworld.h"
#include "pc_bytes.h"
#include "script/script.h"
#include "system/crc.h"
#include "system/launcher_modes.h"
#include "system/main.h"
#include "system/save.h"

// Offsets and fields of the card record.
#define CARD_FLAG_ID 0
#define CARD_TYPE_BYTE 8
#define CARD_MAX_STAMPS 9
#define CARD_TYPE_INVALID 3
#define CARD_SEND_TYPE_INVALID 3
#define CARD_BG_TYPE_MAX 7
#define CARD_MAX_STAMPS_MAX 7

static bool8 ValidateWonderCard(const u8 *card)
{
    u8 typeByte = card[CARD_TYPE_BYTE];
    u8 type = typeByte & 3;
    u8 bgType = (typeByte >> 2) & 0xF;
    u8 sendType = typeByte >> 6;
    return PcLe16(card + CARD_FLAG_ID) != 0 && type != CARD_TYPE_INVALID && sendType != CARD_SEND_TYPE_INVALID &&
           bgType <= CARD_BG_TYPE_MAX && card[CARD_MAX_STAMPS] <= CARD_MAX_STAMPS_MAX;
}

bool8 ValidateSavedWonderCard(void)
{
    const MysteryGiftSave *gift = &gSaveBlock1Ptr->mysteryGift;
    static_assert(sizeof(gift->card) == WONDER_CARD_SIZE);
    if (gift->cardCrc != CalcCRC16WithTable(gift->card, WONDER_CARD_SIZE))
        return FALSE;
    if (!ValidateWonderCard(gift->card))
        return FALSE;
    return ValidateRamScript();
}

void CB2_InitMysteryGift(void)
{
    if (PcLauncherExitMysteryGift())
        return;
    SetMainCallback2(gMain.savedCallback);
}

// --- Specials not built yet ---

u16 WonderNews_GetRewardInfo(void)
{
    FieldPlaceholderCalled("WonderNews_GetRewardInfo");
    return 0;
}

u16 ReadTrainerTowerAndValidate(void)
{
    FieldPlaceholderCalled("ReadTrainerTowerAndValidate");
    return 0;
}

bool32 CCardscanTool_LoadTrainerTower(CardscanTrainerTowerSet *ttdata)
{
    (void)ttdata;
    return FALSE;
}

void WonderNews_IncrementStepCounter(void)
{
    FieldPlaceholderCalled("WonderNews_IncrementStepCounter");
}

u16 MysteryGift_GetCardStat(u8 stat)
{
    (void)stat;
    return 0;
}

// --- New game ---

u16 *GetQuestionnaireWordsPtr(void)
{
    return gSaveBlock1Ptr->mysteryGift.questionnaireWords;
}

void ClearMysteryGift(void)
{
    MysteryGiftSave *gift = &gSaveBlock1Ptr->mysteryGift;
    memset(gift, 0, sizeof(*gift));
    InitQuestionnaireWords();
}
