// Online play in the overworld: the presence report, the other players'
// avatars and name tags, incoming requests, the idle end of link sessions,
// the upper-floor guide, the offline return, the world state's hooks on wild
// encounters, the online script specials and the online event scripts.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

struct Critter;

// Called by every party save: inside an online world the offline return
// position becomes the continue-game warp.
void PcOnlineOnSave(void);

// The online presence update, run first every frame by the field's first
// callback.
void Online_OverworldUpdate(void);

// The world state's hooks on wild encounters: an outbreak on the current map
// (species and level out) and the extra shiny attempts of a species.
bool8 Online_OutbreakCritter(u16 *species, u8 *level);
u8 Online_ShinyRerolls(u16 species);

// Tells the game server of a shiny creature met in a wild battle (the
// opponent's, or one just caught: caught 1).
void Online_ShinyEvent(u8 battler, const struct Critter *critter, bool8 caught);

// Special 444: opens the online screens; the script goes on when they close,
// gSpecialVar_Result 1 when a game server was joined.
u16 Online_OpenScreen(void);

// The online specials 445-466 (see gSpecials).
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
u16 Online_AddFriend(void);
u16 Online_GuideWalk(void);
u16 Online_GuideRemove(void);
u16 Online_ReturnOffline(void);
// The trade station's and the market's specials (tradepost.h, market.h).
u16 Online_OpenTradepost(void);
u16 Online_TradepostCheckOffer(void);
u16 Online_TradepostDeposit(void);
u16 Online_TradepostOffer(void);
u16 Online_TradepostWithdraw(void);
u16 Online_OpenMarket(void);

// The script of the online guide or of an online player's avatar; null for
// any other local id (the object's own script applies).
const u8 *Online_GetAvatarScript(u8 localId);

// --- Event scripts ---
// Assembled into script storage by InitOnlineScripts (at boot, and on the
// first presence update); texts are built from their English wording.

#define ONLINE_EVENT_SCRIPT_SIZE 768
#define ONLINE_SHARED_SCRIPT_SIZE 256
extern u8 Online_EventScript_Attendant[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_GlobalTrade[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_Market[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_LostServer[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_JoinedMessage[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_Guide[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_TalkToPlayer[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_Ask[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_AddFriend[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_IncomingRequest[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_DebugRequest[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_DebugAccept[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_StartLink[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_LinkFailed[ONLINE_EVENT_SCRIPT_SIZE];
extern u8 Online_EventScript_MailboxNext[ONLINE_EVENT_SCRIPT_SIZE];

// The game's shared scripts the online scripts call (game data): the save
// question (gSpecialVar_Result 0 when declined) and the cable club's party
// check before a trade (0 when the party cannot trade).
PC_ASSET_EXTERN(u8, EventScript_AskSaveGame, ONLINE_SHARED_SCRIPT_SIZE);
PC_ASSET_EXTERN(u8, CableClub_EventScript_CheckPartyTradeRequirements, ONLINE_SHARED_SCRIPT_SIZE);

void InitOnlineScripts(void);
// The request scripts' part (online_requests.cpp).
void InitOnlineRequestScripts(void);

// --- Shared with the request specials ---

// Server player id of the player talked to or who sent a request, and the
// kind last sent or received (1 single battle, 2 double battle, 3 trade).
extern u16 sTargetPlayerId;
extern u8 sTargetKind;
// The command line asked to accept every request.
bool8 Online_AcceptsEveryRequest(void);
// The listed server player with that id; null when none.
const struct PcNetPlayer *Online_FindPlayer(u16 id);
// The name with tag of the server player with that id (0xFF alone when
// none listed).
void BufferPlayerName(u8 *buffer, u16 playerId);

// At a run's end: forgets the avatars, the timers, the waiting request and
// the hooks' stages, so a later run in the process starts afresh.
void Online_Shutdown(void);

// --- Tests ---

// The server player shown by avatar slot (0-9), -1 when none.
int AvatarPlayer(int slot);
