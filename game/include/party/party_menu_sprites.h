// The party menu's sprites: each slot's icon, held-item marker, ball and
// status icon, the buttons' balls, the creatures' ailment codes and the
// held-item markers of the trade screen's icons.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "party/party_menu.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Ailment codes.
#define AILMENT_NONE 0
#define AILMENT_PSN 1
#define AILMENT_PRZ 2
#define AILMENT_SLP 3
#define AILMENT_FRZ 4
#define AILMENT_BRN 5
#define AILMENT_PKRS 6
#define AILMENT_FNT 7

// Sprite tags (chosen).
#define TAG_HELD_ITEM 55100
#define TAG_CRITTER_BALL 1200
#define TAG_CRITTER_BALL_SMALL 1201
#define TAG_STATUS_ICONS 1202

// Capacities and sizes of the game data (chosen): the marker's sheet, the
// compressed sheets and their sizes once decompressed, the animation
// commands of each sequence.
#define PARTY_HELD_ITEM_GFX_BYTES 0x80
#define PARTY_BALL_GFX_WORDS 0x180
#define PARTY_BALL_SHEET_BYTES 0x400
#define PARTY_SMALL_BALL_SHEET_BYTES 0x300
#define PARTY_STATUS_SHEET_BYTES 0x400
#define PARTY_SPRITE_ANIM_CMD_CAPACITY 4

// Rows of sPartyMenuSpriteOamData and the sequences of
// sPartyMenuSpriteAnimCmds: held item 0-1 (item, mail), ball 2-3 (closed,
// open), small ball 4-9 (closed, open, the four button images), status
// 10-17 (poison ... fainted, blank).
#define PARTY_SPRITE_OAM_HELD_ITEM 0
#define PARTY_SPRITE_OAM_BALL 1
#define PARTY_SPRITE_OAM_SMALL_BALL 2
#define PARTY_SPRITE_OAM_STATUS 3
#define PARTY_SPRITE_OAM_COUNT 4
#define PARTY_HELD_ITEM_ANIMS 2
#define PARTY_BALL_ANIMS 2
#define PARTY_SMALL_BALL_ANIMS 6
#define PARTY_STATUS_ANIMS 8
#define PARTY_SPRITE_ANIM_COUNT (PARTY_HELD_ITEM_ANIMS + PARTY_BALL_ANIMS + PARTY_SMALL_BALL_ANIMS + PARTY_STATUS_ANIMS)

// --- Game data ---
PC_ASSET_EXTERN(u8, sHeldItemGfx, PARTY_HELD_ITEM_GFX_BYTES);
PC_ASSET_EXTERN(u16, sHeldItemPalette, 16);
PC_ASSET_EXTERN(u32, sMenuCritterBall_Gfx, PARTY_BALL_GFX_WORDS);
PC_ASSET_EXTERN(u32, sMenuCritterBallSmall_Gfx, PARTY_BALL_GFX_WORDS);
PC_ASSET_EXTERN(u16, sMenuCritterBall_Pal, 16);
PC_ASSET_EXTERN(u32, sStatusIcons_Gfx, PARTY_BALL_GFX_WORDS);
PC_ASSET_EXTERN(u16, sStatusIcons_Pal, 16);
PC_ASSET_EXTERN(OamData, sPartyMenuSpriteOamData, PARTY_SPRITE_OAM_COUNT);
PC_ASSET_EXTERN(AnimCmd, sPartyMenuSpriteAnimCmds, PARTY_SPRITE_ANIM_COUNT *PARTY_SPRITE_ANIM_CMD_CAPACITY);
// 1 for the slots that hold the link partner's creatures in a multi battle.
PC_ASSET_EXTERN(u8, sMultiBattlePartnersPartyMask, PARTY_SIZE);

extern const SpriteTemplate sSpriteTemplate_HeldItem;
extern const SpriteTemplate sSpriteTemplate_MenuCritterBall;
extern const SpriteTemplate sSpriteTemplate_MenuCritterBallSmall;
extern const SpriteTemplate sSpriteTemplate_StatusIcons;

// --- Ailments ---
// 7 at HP 0, else the ailment of the status word, else 6 for a virus carrier.
u8 GetCritterAilment(Critter *critter);

// --- Slot sprites ---
// All four sprites of an occupied slot; the showcase's slots 3-5 from the
// partner's records (a species past the creature list makes none).
void CreatePartyCritterSprites(u8 slot);
void CreatePartyCritterIconSprite(Critter *critter, PartyMenuBox *menuBox, u32 slot);
void CreatePartyCritterIconSpriteParameterized(u16 species, u32 personality, PartyMenuBox *menuBox, u8 priority,
                                               bool32 formFlag);
// The icon's animation speed by HP: 0 full ... 4 still at 0.
void UpdateHPBar(u8 spriteId, u16 hp, u16 maxHP);
void UpdatePartyCritterHPBar(u8 spriteId, Critter *critter);
void AnimateSelectedPartyIcon(u8 spriteId, u8 selected);
void SpriteCB_BouncePartyCritterIcon(Sprite *sprite);
void SpriteCB_UpdatePartyCritterIcon(Sprite *sprite);

void CreatePartyCritterHeldItemSprite(Critter *critter, PartyMenuBox *menuBox);
void CreatePartyCritterHeldItemSpriteParameterized(u16 species, u16 item, PartyMenuBox *menuBox);
void UpdatePartyCritterHeldItemSprite(Critter *critter, PartyMenuBox *menuBox);
void ShowOrHideHeldItemSprite(u16 item, PartyMenuBox *menuBox);
void LoadHeldItemIcons(void);
// The trade screen's markers: party 0 the player's (icons 0-5), 1 the
// partner's (icons 6-11); counts above six read as six.
void DrawHeldItemIconsForTrade(const u8 *partyCounts, const u8 *partySpriteIds, u8 whichParty);
void CreateHeldItemSpriteForTrade(u8 iconSpriteId, bool8 isMail);
void SpriteCB_HeldItem(Sprite *sprite);

void CreatePartyCritterCritterBallSprite(Critter *critter, PartyMenuBox *menuBox);
void CreatePartyCritterCritterBallSpriteParameterized(u16 species, PartyMenuBox *menuBox);
// A button's ball, large (sprite priority 2) or small, at (x, y) with
// subpriority 8; its sprite id.
u8 CreateCritterBallButtonSprite(u8 x, u8 y);
u8 CreateSmallCritterBallButtonSprite(u8 x, u8 y);
// Ids that name no sprite in use are left alone.
void PartyMenuStartSpriteAnim(u8 spriteId, u8 animNum);
void SpriteCB_BounceConfirmCancelButton(u8 spriteId1, u8 spriteId2, u8 selected);
void LoadPartyMenuCritterBallGfx(void);

void CreatePartyCritterStatusSprite(Critter *critter, PartyMenuBox *menuBox);
void CreatePartyCritterStatusSpriteParameterized(u16 species, u8 ailment, PartyMenuBox *menuBox);
void SetPartyCritterAilmentGfx(Critter *critter, PartyMenuBox *menuBox);
// Codes 1-5 and 7 show animation code - 1; any other code hides the icon.
void UpdatePartyCritterAilmentGfx(u8 ailment, PartyMenuBox *menuBox);
void LoadPartyMenuAilmentGfx(void);
