// The party menu's sprites: each occupied slot's menu icon (its speed by HP,
// its hop while selected), held-item marker, ball and status icon; the
// buttons' balls; the creatures' ailment codes; the markers that follow the
// trade screen's icons.
#include "party/party_menu_sprites.h"

#include "battle/battle_main.h"
#include "battle_scene/battle_interface.h"
#include "critter/critter_traits.h"
#include "item/mail_data.h"
#include "party/critter_icons.h"
#include "party/party_menu_boxes.h"
#include "system/decompress.h"
#include "system/main.h"

// Builds and updates the sprites of the party menu's slots and buttons, and the held-item markers
// of the trade screen. A slot's box supplies the coordinates and stores the sprite ids; later
// updates look the sprites up by these ids through SpriteInUse and do nothing when a sprite is not
// there. In the multi battle showcase the partner's slots are filled from gMultiPartnerParty
// instead of gPlayerParty, through the functions that take plain values rather than a Critter. The
// graphics loaders have to run before sprites are made from the templates that use their tags.
PC_ASSET_DATA(u8, sHeldItemGfx, PARTY_HELD_ITEM_GFX_BYTES);
PC_ASSET_DATA(u16, sHeldItemPalette, 16);
PC_ASSET_DATA(u32, sMenuCritterBall_Gfx, PARTY_BALL_GFX_WORDS);
PC_ASSET_DATA(u32, sMenuCritterBallSmall_Gfx, PARTY_BALL_GFX_WORDS);
PC_ASSET_DATA(u16, sMenuCritterBall_Pal, 16);
PC_ASSET_DATA(u32, sStatusIcons_Gfx, PARTY_BALL_GFX_WORDS);
PC_ASSET_DATA(u16, sStatusIcons_Pal, 16);
PC_ASSET_DATA(OamData, sPartyMenuSpriteOamData, PARTY_SPRITE_OAM_COUNT);
PC_ASSET_DATA(AnimCmd, sPartyMenuSpriteAnimCmds, PARTY_SPRITE_ANIM_COUNT *PARTY_SPRITE_ANIM_CMD_CAPACITY);
PC_ASSET_DATA(u8, sMultiBattlePartnersPartyMask, PARTY_SIZE);

// The commands lie in one flat array with a fixed room for each animation, so ANIM(n) is the n-th
// stretch: the marker has 0-1, the large ball 2-3, the small ball 4-9 and the status icon 10-17.
#define ANIM(n) AnimSeq(&sPartyMenuSpriteAnimCmds[(n)*PARTY_SPRITE_ANIM_CMD_CAPACITY], PARTY_SPRITE_ANIM_CMD_CAPACITY)
static const AnimSeq sHeldItemAnims[PARTY_HELD_ITEM_ANIMS] = {ANIM(0), ANIM(1)};
static const AnimSeq sBallAnims[PARTY_BALL_ANIMS] = {ANIM(2), ANIM(3)};
static const AnimSeq sSmallBallAnims[PARTY_SMALL_BALL_ANIMS] = {ANIM(4), ANIM(5), ANIM(6), ANIM(7), ANIM(8), ANIM(9)};
static const AnimSeq sStatusAnims[PARTY_STATUS_ANIMS] = {ANIM(10), ANIM(11), ANIM(12), ANIM(13),
                                                         ANIM(14), ANIM(15), ANIM(16), ANIM(17)};
#undef ANIM

const SpriteTemplate sSpriteTemplate_HeldItem = {
    TAG_HELD_ITEM, TAG_HELD_ITEM, &sPartyMenuSpriteOamData[PARTY_SPRITE_OAM_HELD_ITEM], sHeldItemAnims, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
const SpriteTemplate sSpriteTemplate_MenuCritterBall = {
    TAG_CRITTER_BALL, TAG_CRITTER_BALL, &sPartyMenuSpriteOamData[PARTY_SPRITE_OAM_BALL], sBallAnims, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
// Has tiles of its own but the large ball's palette tag, so one loaded palette serves both sizes.
const SpriteTemplate sSpriteTemplate_MenuCritterBallSmall = {
    TAG_CRITTER_BALL_SMALL, TAG_CRITTER_BALL, &sPartyMenuSpriteOamData[PARTY_SPRITE_OAM_SMALL_BALL], sSmallBallAnims, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
const SpriteTemplate sSpriteTemplate_StatusIcons = {
    TAG_STATUS_ICONS, TAG_STATUS_ICONS, &sPartyMenuSpriteOamData[PARTY_SPRITE_OAM_STATUS], sStatusAnims, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};

#define ICON_SUBPRIORITY 4
#define BALL_SUBPRIORITY 8
#define ICON_PRIORITY 1
#define LARGE_BALL_PRIORITY 2
#define BIG_BOX_ICON_X 16
#define TRADE_MARKER_X 250
#define TRADE_MARKER_Y 170
#define TRADE_PARTNER_ICONS 6
#define FORM_FLAG_TRUE 1

// Coordinates of a slot: icon, held-item marker, status icon, ball.
#define COORD_ICON 0
// The value is the index of an x in spriteCoords, and its y follows: the marker uses 2 and 3, the
// status icon 4 and 5, the ball 6 and 7.
#define COORD_ITEM 2
#define COORD_STATUS 4
#define COORD_BALL 6

// The sprite an id names while it is in use; null otherwise.
static Sprite *SpriteInUse(u8 spriteId)
{
    if (spriteId >= MAX_SPRITES || !gSprites[spriteId].inUse)
        return nullptr;
    return &gSprites[spriteId];
}

// The hardware's priority field has two bits, with 0 in front and 3 at the back.
static void SetPriority(u8 spriteId, u8 priority)
{
    Sprite *sprite = SpriteInUse(spriteId);
    if (sprite != nullptr)
        sprite->oam.priority = priority & 3;
}

static bool8 IsEmptyCritter(Critter *critter)
{
    return GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE;
}

// --- Ailments ---

u8 GetCritterAilment(Critter *critter)
{
    // Fainting outranks a status condition, which outranks AILMENT_PKRS: a creature with a status
    // and 0 HP gives AILMENT_FNT.
    if (GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) == 0)
        return AILMENT_FNT;
    u8 ailment = GetAilmentFromStatus(GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr));
    if (ailment != AILMENT_NONE)
        return ailment;
    if (CheckPartyCritterpox(critter, 0))
        return AILMENT_PKRS;
    return AILMENT_NONE;
}

// --- Slot sprites ---

static void CreatePartnerSprites(u8 slot, PartyMenuBox *menuBox)
{
    // The slot has to be MULTI_PARTNER_PARTY_SIZE or more, which the caller has checked; a lower
    // one would index before the array.
    const MultiBattleCritterTx *record = &gMultiPartnerParty[slot - MULTI_PARTNER_PARTY_SIZE];
    if (record->species == SPECIES_NONE || record->species > PARTY_PARTNER_MAX_SPECIES)
        return;
    CreatePartyCritterIconSpriteParameterized(record->species, record->personality, menuBox, 0, TRUE);
    CreatePartyCritterHeldItemSpriteParameterized(record->species, record->heldItem, menuBox);
    CreatePartyCritterCritterBallSpriteParameterized(record->species, menuBox);
    // A record is not a Critter, so GetCritterAilment cannot take it. This repeats that function's
    // first two steps, with 0 HP again coming first.
    u8 ailment = record->hp == 0 ? AILMENT_FNT : GetAilmentFromStatus(record->status);
    CreatePartyCritterStatusSpriteParameterized(record->species, ailment, menuBox);
}

void CreatePartyCritterSprites(u8 slot)
{
    if (slot >= PARTY_SIZE || sPartyMenuBoxes == nullptr)
        return;
    PartyMenuBox *menuBox = &sPartyMenuBoxes[slot];
    if (gPartyMenu.menuType == PM_TYPE_MULTI_SHOWCASE && slot >= MULTI_PARTNER_PARTY_SIZE)
    {
        CreatePartnerSprites(slot, menuBox);
        return;
    }
    Critter *critter = &gPlayerParty[slot];
    if (IsEmptyCritter(critter))
        return;
    CreatePartyCritterIconSprite(critter, menuBox, slot);
    CreatePartyCritterHeldItemSprite(critter, menuBox);
    CreatePartyCritterCritterBallSprite(critter, menuBox);
    CreatePartyCritterStatusSprite(critter, menuBox);
}

void CreatePartyCritterIconSprite(Critter *critter, PartyMenuBox *menuBox, u32 slot)
{
    bool32 formFlag = TRUE;
    // In a multi battle the slots marked 1 in the mask get formFlag FALSE. The slot is
    // range-checked before it indexes the mask.
    if (IsMultiBattle() && gMain.inBattle && slot < PARTY_SIZE && sMultiBattlePartnersPartyMask[slot] == 1)
        formFlag = FALSE;
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    const u8 *coords = menuBox->spriteCoords;
    menuBox->critterSpriteId =
        CreateCritterIcon(species, SpriteCB_CritterIcon, coords[COORD_ICON], coords[COORD_ICON + 1], ICON_SUBPRIORITY,
                          GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr), (u8)formFlag);
    SetPriority(menuBox->critterSpriteId, ICON_PRIORITY);
    UpdatePartyCritterHPBar(menuBox->critterSpriteId, critter);
}

void CreatePartyCritterIconSpriteParameterized(u16 species, u32 personality, PartyMenuBox *menuBox, u8 priority,
                                               bool32 formFlag)
{
    if (species == SPECIES_NONE)
        return;
    const u8 *coords = menuBox->spriteCoords;
    menuBox->critterSpriteId = CreateCritterIcon(species, SpriteCB_CritterIcon, coords[COORD_ICON],
                                                 coords[COORD_ICON + 1], ICON_SUBPRIORITY, personality, (u8)formFlag);
    SetPriority(menuBox->critterSpriteId, priority);
}

void UpdateHPBar(u8 spriteId, u16 hp, u16 maxHP)
{
    Sprite *sprite = SpriteInUse(spriteId);
    if (sprite == nullptr)
        return;
    // GetHPBarLevel is given s16 values, so larger numbers are capped: 40000 becomes 32767 instead
    // of wrapping to -25536.
    s16 h = hp > 0x7FFF ? (s16)0x7FFF : (s16)hp;
    s16 m = maxHP > 0x7FFF ? (s16)0x7FFF : (s16)maxHP;
    u8 anim;
    // The more HP is left, the faster the icon moves; a level outside these four holds it still.
    switch (GetHPBarLevel(h, m))
    {
    case HP_BAR_FULL:
        anim = CRITTER_ICON_ANIM_FAST;
        break;
    case HP_BAR_GREEN:
        anim = CRITTER_ICON_ANIM_MEDIUM_FAST;
        break;
    case HP_BAR_YELLOW:
        anim = CRITTER_ICON_ANIM_MEDIUM_SLOW;
        break;
    case HP_BAR_RED:
        anim = CRITTER_ICON_ANIM_SLOW;
        break;
    default:
        anim = CRITTER_ICON_ANIM_STILL;
        break;
    }
    SetPartyHPBarSprite(sprite, anim);
}

void UpdatePartyCritterHPBar(u8 spriteId, Critter *critter)
{
    UpdateHPBar(spriteId, (u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr),
                (u16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr));
}

// Chooses the icon's callback and its offset. Every branch writes both x2 and y2, so an offset
// left by the hop or by the showcase's slide does not linger.
void AnimateSelectedPartyIcon(u8 spriteId, u8 selected)
{
    Sprite *sprite = SpriteInUse(spriteId);
    if (sprite == nullptr)
        return;
    sprite->data[0] = 0;
    if (selected)
    {
        sprite->x2 = 0;
        sprite->y2 = 0;
        sprite->callback = SpriteCB_BouncePartyCritterIcon;
        return;
    }
    // The big box's icon is recognised by its x of 16 and rests 4 pixels up; the others rest 4
    // pixels to the left.
    if (sprite->x == BIG_BOX_ICON_X)
    {
        sprite->x2 = 0;
        sprite->y2 = -4;
    }
    else
    {
        sprite->x2 = -4;
        sprite->y2 = 0;
    }
    sprite->callback = SpriteCB_UpdatePartyCritterIcon;
}

void SpriteCB_BouncePartyCritterIcon(Sprite *sprite)
{
    u8 frame = UpdateCritterIconFrame(sprite);
    // A frame of 0 leaves the height as it was; otherwise an odd frame lifts the icon by 3 pixels
    // and an even one lowers it by 1.
    if (frame != 0)
        sprite->y2 = (frame & 1) ? -3 : 1;
}

void SpriteCB_UpdatePartyCritterIcon(Sprite *sprite)
{
    UpdateCritterIconFrame(sprite);
}

// --- Held-item markers ---

void CreatePartyCritterHeldItemSprite(Critter *critter, PartyMenuBox *menuBox)
{
    if (IsEmptyCritter(critter))
        return;
    const u8 *coords = menuBox->spriteCoords;
    // Made even for a creature without an item: the marker is then hidden, and an item given later
    // shows it without a new sprite.
    menuBox->itemSpriteId = CreateSprite(&sSpriteTemplate_HeldItem, coords[COORD_ITEM], coords[COORD_ITEM + 1], 0);
    UpdatePartyCritterHeldItemSprite(critter, menuBox);
}

void CreatePartyCritterHeldItemSpriteParameterized(u16 species, u16 item, PartyMenuBox *menuBox)
{
    if (species == SPECIES_NONE)
        return;
    const u8 *coords = menuBox->spriteCoords;
    menuBox->itemSpriteId = CreateSprite(&sSpriteTemplate_HeldItem, coords[COORD_ITEM], coords[COORD_ITEM + 1], 0);
    SetPriority(menuBox->itemSpriteId, 0);
    ShowOrHideHeldItemSprite(item, menuBox);
}

void UpdatePartyCritterHeldItemSprite(Critter *critter, PartyMenuBox *menuBox)
{
    ShowOrHideHeldItemSprite((u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr), menuBox);
}

void ShowOrHideHeldItemSprite(u16 item, PartyMenuBox *menuBox)
{
    Sprite *sprite = SpriteInUse(menuBox->itemSpriteId);
    if (sprite == nullptr)
        return;
    if (item == 0)
    {
        sprite->invisible = TRUE;
        return;
    }
    // Animation 1 is for mail and 0 for other items. The sprite is made visible again below
    // because an earlier call with item 0 may have hidden it.
    StartSpriteAnim(sprite, ItemIsMail(item) ? 1 : 0);
    sprite->invisible = FALSE;
}

void LoadHeldItemIcons(void)
{
    const SpriteSheet sheet = {sHeldItemGfx, sizeof(sHeldItemGfx), TAG_HELD_ITEM};
    const SpritePalette palette = {sHeldItemPalette, TAG_HELD_ITEM};
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&palette);
}

// The icon ids lie in one array, the player's from 0 and the partner's from 6: the partner's third
// creature, i = 2, uses partySpriteIds[8]. Any whichParty other than 0 means the partner, whose
// creatures are read from gEnemyParty.
void DrawHeldItemIconsForTrade(const u8 *partyCounts, const u8 *partySpriteIds, u8 whichParty)
{
    Critter *party = whichParty == 0 ? gPlayerParty : gEnemyParty;
    u8 count = partyCounts[whichParty == 0 ? 0 : 1];
    u8 firstIcon = whichParty == 0 ? 0 : TRADE_PARTNER_ICONS;
    if (count > PARTY_SIZE)
        count = PARTY_SIZE;
    for (u8 i = 0; i < count; i++)
    {
        u16 item = (u16)GetCritterData3(&party[i], CRITTER_FIELD_HELD_ITEM, nullptr);
        if (item != 0)
            CreateHeldItemSpriteForTrade(partySpriteIds[firstIcon + i], ItemIsMail(item));
    }
}

void CreateHeldItemSpriteForTrade(u8 iconSpriteId, bool8 isMail)
{
    Sprite *icon = SpriteInUse(iconSpriteId);
    if (icon == nullptr)
        return;
    u8 subpriority = (u8)(icon->subpriority - 1);
    // The lower subpriority draws the marker in front of its icon. The start at (250, 170) is off
    // the 240 by 160 screen, so the marker is not seen there before SpriteCB_HeldItem moves it.
    Sprite *marker = SpriteInUse(CreateSprite(&sSpriteTemplate_HeldItem, TRADE_MARKER_X, TRADE_MARKER_Y, subpriority));
    if (marker == nullptr)
        return;
    // The callback writes x and y but leaves x2 and y2 alone, so this offset from the icon lasts.
    marker->x2 = 4;
    marker->y2 = 10;
    marker->data[7] = iconSpriteId;
    StartSpriteAnim(marker, isMail ? 1 : 0);
    marker->callback = SpriteCB_HeldItem;
}

// Follows the icon whose id is in data[7]. A hidden icon hides the marker, but the link stays, so
// the marker comes back when the icon does.
void SpriteCB_HeldItem(Sprite *sprite)
{
    Sprite *icon = sprite->data[7] >= 0 && sprite->data[7] < MAX_SPRITES ? &gSprites[sprite->data[7]] : nullptr;
    if (icon == nullptr || icon->invisible)
    {
        sprite->invisible = TRUE;
        return;
    }
    sprite->invisible = FALSE;
    // The icon's own offset is added in, so the marker moves with it: an icon at x 60 with x2 -4
    // puts the marker at 56, and the marker's x2 of 4 draws it at 60.
    sprite->x = (s16)(icon->x + icon->x2);
    sprite->y = (s16)(icon->y + icon->y2);
}

// --- Balls ---

void CreatePartyCritterCritterBallSprite(Critter *critter, PartyMenuBox *menuBox)
{
    if (IsEmptyCritter(critter))
        return;
    const u8 *coords = menuBox->spriteCoords;
    // Subpriority 8 against the icon's 4 keeps the ball behind the icon where their priorities are
    // equal.
    menuBox->critterballSpriteId =
        CreateSprite(&sSpriteTemplate_MenuCritterBall, coords[COORD_BALL], coords[COORD_BALL + 1], BALL_SUBPRIORITY);
}

void CreatePartyCritterCritterBallSpriteParameterized(u16 species, PartyMenuBox *menuBox)
{
    if (species == SPECIES_NONE)
        return;
    const u8 *coords = menuBox->spriteCoords;
    menuBox->critterballSpriteId =
        CreateSprite(&sSpriteTemplate_MenuCritterBall, coords[COORD_BALL], coords[COORD_BALL + 1], BALL_SUBPRIORITY);
    SetPriority(menuBox->critterballSpriteId, 0);
}

u8 CreateCritterBallButtonSprite(u8 x, u8 y)
{
    u8 spriteId = CreateSprite(&sSpriteTemplate_MenuCritterBall, x, y, BALL_SUBPRIORITY);
    SetPriority(spriteId, LARGE_BALL_PRIORITY);
    return spriteId;
}

u8 CreateSmallCritterBallButtonSprite(u8 x, u8 y)
{
    return CreateSprite(&sSpriteTemplate_MenuCritterBallSmall, x, y, BALL_SUBPRIORITY);
}

void PartyMenuStartSpriteAnim(u8 spriteId, u8 animNum)
{
    Sprite *sprite = SpriteInUse(spriteId);
    if (sprite != nullptr)
        StartSpriteAnim(sprite, animNum);
}

// When selected, the first sprite moves up 4 pixels and the second down 4; otherwise both go back
// to 0. Animations 2 to 5 exist for the small ball, not for the large one, which has two. A
// missing sprite does not stop the other from being updated.
void SpriteCB_BounceConfirmCancelButton(u8 spriteId1, u8 spriteId2, u8 selected)
{
    Sprite *first = SpriteInUse(spriteId1);
    Sprite *second = SpriteInUse(spriteId2);
    if (first != nullptr)
    {
        StartSpriteAnim(first, selected ? 3 : 2);
        first->y2 = selected ? -4 : 0;
    }
    if (second != nullptr)
    {
        StartSpriteAnim(second, selected ? 5 : 4);
        second->y2 = selected ? 4 : 0;
    }
}

void LoadPartyMenuCritterBallGfx(void)
{
    const CompressedSpriteSheet ball = {sMenuCritterBall_Gfx, PARTY_BALL_SHEET_BYTES, TAG_CRITTER_BALL};
    const CompressedSpriteSheet small = {sMenuCritterBallSmall_Gfx, PARTY_SMALL_BALL_SHEET_BYTES,
                                         TAG_CRITTER_BALL_SMALL};
    const SpritePalette palette = {sMenuCritterBall_Pal, TAG_CRITTER_BALL};
    LoadCompressedSpriteSheet(&ball);
    LoadCompressedSpriteSheet(&small);
    LoadSpritePalette(&palette);
}

// --- Status icons ---

void CreatePartyCritterStatusSprite(Critter *critter, PartyMenuBox *menuBox)
{
    if (IsEmptyCritter(critter))
        return;
    const u8 *coords = menuBox->spriteCoords;
    // Made for a healthy creature too: the call below hides it or picks its animation, so a later
    // ailment needs no new sprite.
    menuBox->statusSpriteId =
        CreateSprite(&sSpriteTemplate_StatusIcons, coords[COORD_STATUS], coords[COORD_STATUS + 1], 0);
    SetPartyCritterAilmentGfx(critter, menuBox);
}

void CreatePartyCritterStatusSpriteParameterized(u16 species, u8 ailment, PartyMenuBox *menuBox)
{
    if (species == SPECIES_NONE)
        return;
    const u8 *coords = menuBox->spriteCoords;
    menuBox->statusSpriteId =
        CreateSprite(&sSpriteTemplate_StatusIcons, coords[COORD_STATUS], coords[COORD_STATUS + 1], 0);
    UpdatePartyCritterAilmentGfx(ailment, menuBox);
    SetPriority(menuBox->statusSpriteId, 0);
}

void SetPartyCritterAilmentGfx(Critter *critter, PartyMenuBox *menuBox)
{
    UpdatePartyCritterAilmentGfx(GetCritterAilment(critter), menuBox);
}

void UpdatePartyCritterAilmentGfx(u8 ailment, PartyMenuBox *menuBox)
{
    Sprite *sprite = SpriteInUse(menuBox->statusSpriteId);
    if (sprite == nullptr)
        return;
    // These codes show no icon. AILMENT_PKRS can come from GetCritterAilment but is not drawn
    // here, and a code above AILMENT_FNT is kept away from the animation table.
    if (ailment == AILMENT_NONE || ailment == AILMENT_PKRS || ailment > AILMENT_FNT)
    {
        sprite->invisible = TRUE;
        return;
    }
    // Ailment codes with an icon start at 1 and animations at 0, so code 3 plays animation 2.
    StartSpriteAnim(sprite, (u8)(ailment - 1));
    sprite->invisible = FALSE;
}

void LoadPartyMenuAilmentGfx(void)
{
    // The sheet is compressed, so its size is given by PARTY_STATUS_SHEET_BYTES rather than by
    // sizeof, which LoadHeldItemIcons can use for its plain tiles.
    const CompressedSpriteSheet sheet = {sStatusIcons_Gfx, PARTY_STATUS_SHEET_BYTES, TAG_STATUS_ICONS};
    const SpritePalette palette = {sStatusIcons_Pal, TAG_STATUS_ICONS};
    LoadCompressedSpriteSheet(&sheet);
    LoadSpritePalette(&palette);
}
