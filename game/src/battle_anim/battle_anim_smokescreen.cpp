// The smoke cloud: an invisible main sprite counting four puffs, one per
// quarter; the sheet and palette are loaded only when absent and freed when
// the last puff ends. Also the opponents' ground shadow's sheet and template.
#include "battle_anim/battle_anim_smokescreen.h"

#include "battle_anim/battle_anim.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "system/decompress.h"
#include "system/util.h"

PC_ASSET_DATA(u32, gSmokescreenImpactTiles, SMOKESCREEN_TILES_WORDS);
PC_ASSET_DATA(u32, gSmokescreenImpactPalette, SMOKESCREEN_PALETTE_WORDS);
PC_ASSET_DATA(OamData, sOamData_SmokescreenImpact, 1);
PC_ASSET_DATA(AnimCmd, sAnims_SmokescreenImpactCmds, 4 * EFFECT_ANIM_CMDS);
// SmokescreenImpact picks a sequence by quarter number, so the order of these four has to follow
// the order of kQuarters.
static const EffectSeqTable<AnimSeq, 4> sAnims_SmokescreenImpact =
    EffectSeqsOf<AnimSeq>(sAnims_SmokescreenImpactCmds, EFFECT_ANIM_CMDS, std::make_index_sequence<4>());

static void SpriteCB_SmokescreenImpact(Sprite *sprite);

// Tiles and palette are both found by TAG_SMOKESCREEN, so the sheet and the palette must be loaded
// under that tag before a puff is created.
const SpriteTemplate sSmokescreenImpactSpriteTemplate = {
    TAG_SMOKESCREEN,           TAG_SMOKESCREEN, &sOamData_SmokescreenImpact[0], sAnims_SmokescreenImpact.seqs, nullptr,
    gDummySpriteAffineAnimTable, SpriteCB_SmokescreenImpact,
};
PC_GAME_RECORD(sSmokescreenImpactSpriteTemplate);

static const CompressedSpriteSheet sSmokescreenImpactSpriteSheet = {gSmokescreenImpactTiles, 384, TAG_SMOKESCREEN};
static const CompressedSpritePalette sSmokescreenImpactSpritePalette = {gSmokescreenImpactPalette, TAG_SMOKESCREEN};

// data 0 live puffs, data 1 persist.
static void SpriteCB_SmokescreenImpactMain(Sprite *sprite)
{
    // When no puff could be created the count is 0 from the start, and the first run of this
    // callback already frees the graphics.
    if (sprite->data[0] > 0)
        return;
    FreeSpriteTilesByTag(TAG_SMOKESCREEN);
    FreeSpritePaletteByTag(TAG_SMOKESCREEN);
    // With persist set the slot stays in use after the cloud has gone, so the id that
    // SmokescreenImpact returned still names this sprite and its owner has to destroy it.
    if (sprite->data[1] != 0)
        sprite->callback = SpriteCallbackDummy;
    else
        DestroySprite(sprite);
}

// data 0 the main sprite.
static void SpriteCB_SmokescreenImpact(Sprite *sprite)
{
    if (!SpriteAnimDone(sprite))
        return;
    // The id is checked against the pool size because it indexes gSprites; the puff then reports
    // its end by lowering that sprite's count.
    u8 main = (u8)sprite->data[0];
    if (main < MAX_SPRITES)
        gSprites[main].data[0]--;
    DestroySprite(sprite);
}

// Returns the id of the main sprite, or MAX_SPRITES when it can't be made, in which case nothing
// has been loaded. For x 100 and y 60 the puffs go to (84, 44), (100, 44), (84, 60) and (100, 60).
u8 SmokescreenImpact(s16 x, s16 y, bool8 persist)
{
    u8 mainId = CreateInvisibleSpriteWithCallback(SpriteCB_SmokescreenImpactMain);
    if (mainId >= MAX_SPRITES)
        return MAX_SPRITES;
    // Testing the sheet's tag is enough for both, because the palette is loaded and freed together
    // with the sheet.
    if (GetSpriteTileStartByTag(TAG_SMOKESCREEN) == SPRITE_TAG_NONE)
    {
        LoadCompressedSpriteSheetUsingHeap(&sSmokescreenImpactSpriteSheet);
        LoadCompressedSpritePaletteUsingHeap(&sSmokescreenImpactSpritePalette);
    }
    Sprite *main = &gSprites[mainId];
    main->data[0] = 0;
    main->data[1] = persist;
    static const s8 kQuarters[4][2] = {{-16, -16}, {0, -16}, {-16, 0}, {0, 0}};
    for (u8 q = 0; q < 4; q++)
    {
        u8 id = CreateSprite(&sSmokescreenImpactSpriteTemplate, (s16)(x + kQuarters[q][0]),
                             (s16)(y + kQuarters[q][1]), 2);
        // A puff that finds no slot is skipped without being counted; counting it would leave the
        // main sprite waiting for an end that never comes.
        if (id >= MAX_SPRITES)
            continue;
        Sprite *puff = &gSprites[id];
        puff->data[0] = mainId;
        main->data[0]++;
        if (q != 0)
            StartSpriteAnim(puff, q);
        AnimateSprite(puff);
    }
    return mainId;
}

// --- The opponents' ground shadow ---

PC_ASSET_DATA(u8, gEnemyCritterShadow_Gfx, ENEMY_SHADOW_GFX_SIZE);
PC_ASSET_DATA(OamData, sOamData_EnemyShadow, 1);
PC_ASSET_DATA(u16, sEnemyShadowSheetSizeAndTag, 2);

// Size and tag stay empty until SetEnemyShadowSheet fills them in, which is why this sheet and the
// template below are not const.
SpriteSheet gSpriteSheet_EnemyShadow = {gEnemyCritterShadow_Gfx, 0, SPRITE_TAG_NONE};
SpriteTemplate gSpriteTemplate_EnemyShadow = {SPRITE_TAG_NONE,
                                              TAG_HEALTHBOX_PALETTE,
                                              &sOamData_EnemyShadow[0],
                                              gDummySpriteAnimTable,
                                              {},
                                              gDummySpriteAffineAnimTable,
                                              SpriteCB_SetInvisible};

// Has to run before the shadow's sheet is loaded or its template is used, since both take their
// tag from here.
void SetEnemyShadowSheet(void)
{
    u16 size = sEnemyShadowSheetSizeAndTag[0];
    u16 tag = sEnemyShadowSheetSizeAndTag[1];
    // The size is capped at the length of gEnemyCritterShadow_Gfx, so a load by this size can't
    // read past the array.
    if (size > ENEMY_SHADOW_GFX_SIZE)
        size = ENEMY_SHADOW_GFX_SIZE;
    if (tag == SPRITE_TAG_NONE)
        size = 0;
    gSpriteSheet_EnemyShadow.size = size;
    gSpriteSheet_EnemyShadow.tag = tag;
    gSpriteTemplate_EnemyShadow.tileTag = tag;
}
