// The union room battle: both players confirm their two chosen creatures
// over the link, the party is trimmed to them and the link battle starts.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define UR_BATTLE_CHOSE 0x51
#define UR_BATTLE_CANCELLED 0x52
#define UR_BATTLE_BLOCK_SIZE 32
// The union room's opponent entry.
#define UR_BATTLE_OPPONENT 0xC00

struct UnionRoomBattleWork
{
    s16 textState;
};
extern UnionRoomBattleWork *sWork;

void CB2_UnionRoomBattle(void);
void VBlankCB_UnionRoomBattle(void);
void SetUpPartiesAndStartBattle(void);
// A player's choice block: anything but the chose byte counts as cancelled.
bool8 UnionRoomBattleChoseCreatures(const void *block);

// Texts (game data).
#define UNION_ROOM_BATTLE_TEXTS(X) \
    X(sText_CommStandbyAwaitingOtherPlayer, 1) \
    X(sText_RefusedBattle, 1)                   \
    X(sText_BattleWasRefused, 1)
#define UR_BATTLE_TEXT_EXTERN(name, forms) PC_ASSET_EXTERN(u8, name, (forms) * 160);
UNION_ROOM_BATTLE_TEXTS(UR_BATTLE_TEXT_EXTERN)
#undef UR_BATTLE_TEXT_EXTERN
