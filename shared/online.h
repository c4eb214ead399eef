// Online play, as the save code sees it.
#pragma once
#include "vnt/types.h"

// Called by every party save: inside an online world the offline return
// position becomes the continue-game warp.
void PcOnlineOnSave(void);

// The online presence update, run every frame by the field's first callback.
// Not built yet.
void Online_OverworldUpdate(void);

// The world state's hooks on wild encounters. Not built yet: no outbreak is
// announced and no shiny attempt is added, unless a test sets them.
bool8 Online_OutbreakCritter(u16 *species, u8 *level);
u8 Online_ShinyRerolls(u16 species);
// An outbreak of the species at the level (species 0: none) and the extra
// shiny attempts every species gets.
void SetOnlineEncounterHooksForTest(u16 outbreakSpecies, u8 outbreakLevel, u8 shinyRerolls);

// Tells the online service of a shiny creature met in battle (the opponent's,
// or one just caught: caught 1). No online connection exists yet, so
// nothing is sent.
void Online_ShinyEvent(u8 battler, const struct Critter *critter, bool8 caught);

// Special 444: opens the online screens; the script goes on when they close,
// gSpecialVar_Result 1 when a game server was joined.
u16 Online_OpenScreen(void);

// Specials not built yet: each records its call and answers 0.
u16 Online_IsConnected(void);
u16 Online_BufferServerName(void);
u16 Online_BufferTarget(void);
u16 Online_SendRequest(void);
u16 Online_AcceptRequest(void);
u16 Online_DeclineRequest(void);
u16 Online_SessionKind(void);
u16 Online_StartBattle(void);
u16 Online_StartTrade(void);
u16 Online_HasAccount(void);
u16 Online_BlindTrade(void);
u16 Online_CollectMail(void);
u16 Online_OpenTradepost(void);
u16 Online_TradepostCheckOffer(void);
u16 Online_TradepostDeposit(void);
u16 Online_TradepostOffer(void);
u16 Online_TradepostWithdraw(void);
u16 Online_AddFriend(void);
u16 Online_OpenMarket(void);
u16 Online_GuideWalk(void);
u16 Online_GuideRemove(void);
u16 Online_ReturnOffline(void);

// The online event scripts the healing-centre attendants lead to. Not built
// yet: each is an end.
#define ONLINE_EVENT_SCRIPT_SIZE 1
extern u8 Online_EventScript_Attendant[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_GlobalTrade[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_Market[ONLINE_EVENT_SCRIPT_SIZE];

// The script of an online guide or an online player's avatar; null for any
// other local id. Not built yet: no online avatar exists, always null.
const u8 *Online_GetAvatarScript(u8 localId);
