// The battle tower (not built yet).
#include "battle/battle_tower.h"

#include <cstring>

#include "overworld/overworld.h"

u16 BattleTowerMapScript2(void)
{
    FieldPlaceholderCalled("BattleTowerMapScript2");
    return 0;
}

u16 ChooseNextBattleTowerTrainer(void)
{
    FieldPlaceholderCalled("ChooseNextBattleTowerTrainer");
    return 0;
}

u16 CheckPartyBattleTowerBanlist(void)
{
    FieldPlaceholderCalled("CheckPartyBattleTowerBanlist");
    return 0;
}

u16 PrintBattleTowerTrainerGreeting(void)
{
    FieldPlaceholderCalled("PrintBattleTowerTrainerGreeting");
    return 0;
}

u16 BufferCardscanTrainerGreeting(void)
{
    FieldPlaceholderCalled("BufferCardscanTrainerGreeting");
    return 0;
}

u16 StartSpecialBattle(void)
{
    FieldPlaceholderCalled("StartSpecialBattle");
    return 0;
}

u16 SetBattleTowerProperty(void)
{
    FieldPlaceholderCalled("SetBattleTowerProperty");
    return 0;
}

u16 BattleTowerUtil(void)
{
    FieldPlaceholderCalled("BattleTowerUtil");
    return 0;
}

u16 SetBattleTowerParty(void)
{
    FieldPlaceholderCalled("SetBattleTowerParty");
    return 0;
}

u16 SaveBattleTowerProgress(void)
{
    FieldPlaceholderCalled("SaveBattleTowerProgress");
    return 0;
}

u16 BattleTower_SoftReset(void)
{
    FieldPlaceholderCalled("BattleTower_SoftReset");
    return 0;
}

u16 DetermineBattleTowerPrize(void)
{
    FieldPlaceholderCalled("DetermineBattleTowerPrize");
    return 0;
}

u16 GiveBattleTowerPrize(void)
{
    FieldPlaceholderCalled("GiveBattleTowerPrize");
    return 0;
}

u16 AwardBattleTowerRibbons(void)
{
    FieldPlaceholderCalled("AwardBattleTowerRibbons");
    return 0;
}

u16 ValidateCardscanTrainer(void)
{
    FieldPlaceholderCalled("ValidateCardscanTrainer");
    return 0;
}

u16 SetCardscanTrainerGfxId(void)
{
    FieldPlaceholderCalled("SetCardscanTrainerGfxId");
    return 0;
}

u16 Dummy_TryEnableMarqueeTrainerBattleTower(void)
{
    FieldPlaceholderCalled("Dummy_TryEnableMarqueeTrainerBattleTower");
    return 0;
}

u8 GetBattleTowerTrainerClassNameId(void)
{
    FieldPlaceholderCalled("GetBattleTowerTrainerClassNameId");
    return 0;
}

void GetBattleTowerTrainerName(u8 *dest)
{
    FieldPlaceholderCalled("GetBattleTowerTrainerName");
    dest[0] = 0xFF;
}

u8 GetCardscanTrainerClassId(void)
{
    FieldPlaceholderCalled("GetCardscanTrainerClassId");
    return 0;
}

static u8 sTowerPicForTest;
static u8 sCardscanPicForTest;

u8 GetBattleTowerTrainerFrontSpriteId(void)
{
    FieldPlaceholderCalled("GetBattleTowerTrainerFrontSpriteId");
    return sTowerPicForTest;
}

u8 GetCardscanTrainerFrontSpriteId(void)
{
    FieldPlaceholderCalled("GetCardscanTrainerFrontSpriteId");
    return sCardscanPicForTest;
}

void SetFacilityTrainerPicsForTest(u8 towerPic, u8 cardscanPic)
{
    sTowerPicForTest = towerPic;
    sCardscanPicForTest = cardscanPic;
}

// --- Card-reader trainer ---

void ClearCardscanTrainer(u8 *trainer)
{
    if (trainer != nullptr)
        memset(trainer, 0, CARDSCAN_TRAINER_SIZE);
}
