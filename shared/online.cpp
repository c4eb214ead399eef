// Online play. Placeholder until the online layer lands: the player is
// never inside an online world, so a save changes nothing.
#include "online.h"

void PcOnlineOnSave(void)
{
}

#include "overworld/overworld.h"
#include "pc_asset.h"
#include "script/scrcmd.h"
#include "travel.h"

PC_SCRIPT_STORAGE(Online_EventScript_Attendant, ONLINE_EVENT_SCRIPT_SIZE) = {SCR_OP_end};
PC_SCRIPT_STORAGE(Online_EventScript_GlobalTrade, ONLINE_EVENT_SCRIPT_SIZE) = {SCR_OP_end};
PC_SCRIPT_STORAGE(Online_EventScript_Market, ONLINE_EVENT_SCRIPT_SIZE) = {SCR_OP_end};

void Online_OverworldUpdate(void)
{
    FieldPlaceholderCalled("Online_OverworldUpdate");
    PcTravelFieldUpdate();
}

static u16 sOutbreakSpecies;
static u8 sOutbreakLevel;
static u8 sShinyRerolls;

bool8 Online_OutbreakCritter(u16 *species, u8 *level)
{
    if (sOutbreakSpecies == 0)
        return FALSE;
    *species = sOutbreakSpecies;
    *level = sOutbreakLevel;
    return TRUE;
}

u8 Online_ShinyRerolls(u16 species)
{
    (void)species;
    return sShinyRerolls;
}

void SetOnlineEncounterHooksForTest(u16 outbreakSpecies, u8 outbreakLevel, u8 shinyRerolls)
{
    sOutbreakSpecies = outbreakSpecies;
    sOutbreakLevel = outbreakLevel;
    sShinyRerolls = shinyRerolls;
}

void Online_ShinyEvent(u8 battler, const Critter *critter, bool8 caught)
{
    (void)battler;
    (void)critter;
    (void)caught;
}

// --- Specials not built yet ---

u16 Online_IsConnected(void)
{
    FieldPlaceholderCalled("Online_IsConnected");
    return 0;
}

u16 Online_BufferServerName(void)
{
    FieldPlaceholderCalled("Online_BufferServerName");
    return 0;
}

u16 Online_BufferTarget(void)
{
    FieldPlaceholderCalled("Online_BufferTarget");
    return 0;
}

u16 Online_SendRequest(void)
{
    FieldPlaceholderCalled("Online_SendRequest");
    return 0;
}

u16 Online_AcceptRequest(void)
{
    FieldPlaceholderCalled("Online_AcceptRequest");
    return 0;
}

u16 Online_DeclineRequest(void)
{
    FieldPlaceholderCalled("Online_DeclineRequest");
    return 0;
}

u16 Online_SessionKind(void)
{
    FieldPlaceholderCalled("Online_SessionKind");
    return 0;
}

u16 Online_StartBattle(void)
{
    FieldPlaceholderCalled("Online_StartBattle");
    return 0;
}

u16 Online_StartTrade(void)
{
    FieldPlaceholderCalled("Online_StartTrade");
    return 0;
}

u16 Online_HasAccount(void)
{
    FieldPlaceholderCalled("Online_HasAccount");
    return 0;
}

u16 Online_BlindTrade(void)
{
    FieldPlaceholderCalled("Online_BlindTrade");
    return 0;
}

u16 Online_CollectMail(void)
{
    FieldPlaceholderCalled("Online_CollectMail");
    return 0;
}

u16 Online_OpenTradepost(void)
{
    FieldPlaceholderCalled("Online_OpenTradepost");
    return 0;
}

u16 Online_TradepostCheckOffer(void)
{
    FieldPlaceholderCalled("Online_TradepostCheckOffer");
    return 0;
}

u16 Online_TradepostDeposit(void)
{
    FieldPlaceholderCalled("Online_TradepostDeposit");
    return 0;
}

u16 Online_TradepostOffer(void)
{
    FieldPlaceholderCalled("Online_TradepostOffer");
    return 0;
}

u16 Online_TradepostWithdraw(void)
{
    FieldPlaceholderCalled("Online_TradepostWithdraw");
    return 0;
}

u16 Online_AddFriend(void)
{
    FieldPlaceholderCalled("Online_AddFriend");
    return 0;
}

u16 Online_OpenMarket(void)
{
    FieldPlaceholderCalled("Online_OpenMarket");
    return 0;
}

u16 Online_GuideWalk(void)
{
    FieldPlaceholderCalled("Online_GuideWalk");
    return 0;
}

u16 Online_GuideRemove(void)
{
    FieldPlaceholderCalled("Online_GuideRemove");
    return 0;
}

u16 Online_ReturnOffline(void)
{
    FieldPlaceholderCalled("Online_ReturnOffline");
    return 0;
}

const u8 *Online_GetAvatarScript(u8 localId)
{
    (void)localId;
    return nullptr;
}
