// The battle scene's pictures and healthboxes without a running battle: the
// battle world with its scene pictures, the picture buffers, the sprite data
// and the battle record allocated, the battle's layers and windows, two or
// four battlers with their sprites, and readers of object tiles.
#pragma once
#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_bg.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "battle_world.h"
#include "critter/critterdex.h"
#include "emulated_memory.h"
#include "game_reset.h"
#include "game_text.h"
#include "gfx/dma3_manager.h"
#include "gfx/string_util.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "heap_support.h"
#include "sprite_support.h"
#include "system/heap.h"
#include "system/main.h"
#include "vnt/hardware.h"

namespace battle_scene_world {

// A nickname of up to 10 letters, ended.
inline void SetNick(Critter *critter, const char *ascii)
{
    u8 name[CRITTER_NAME_LENGTH + 1];
    memset(name, 0xFF, sizeof(name));
    std::vector<u8> text = orvane_test::Text(ascii);
    memcpy(name, text.data(), text.size() < sizeof(name) ? text.size() : sizeof(name));
    SetCritterData(critter, CRITTER_FIELD_NICKNAME, name);
}

// Marks the species seen and caught in the creature index (national number
// = species here).
inline void MarkCaught(u16 species)
{
    GetSetCritterdexFlag(species, FLAG_SET_SEEN);
    GetSetCritterdexFlag(species, FLAG_SET_CAUGHT);
}

// The healthbox texts: the level prefix "Lv", the others empty.
inline void SetHealthboxTexts()
{
    memset(sText_HealthboxNickname, 0xFF, sizeof(sText_HealthboxNickname));
    memset(sText_Slash, 0xFF, sizeof(sText_Slash));
    memset(gText_SafariBalls, 0xFF, sizeof(gText_SafariBalls));
    memset(gText_HighlightRed_Left, 0xFF, sizeof(gText_HighlightRed_Left));
    gHealthboxLevelPrefix[0] = AsciiToGameChar('L');
    gHealthboxLevelPrefix[1] = AsciiToGameChar('v');
    memset(gHealthboxHpColorPrefix, 0, sizeof(gHealthboxHpColorPrefix));
}

// Player party: kSwift level 10, kSlow level 100; enemy party: kFlier
// level 5, kDiver level 7. Battler b shows party slot b / 2 of its side.
inline void SetUp(u32 battleType, u8 battlers)
{
    battle_world::Install();
    battle_world::InstallScenePictures();
    SetHealthboxTexts();
    orvane_test::FillSpriteGameData();
    orvane_test::ResetGamePools();
    orvane_test::ResetEmulatedMemory(orvane_test::kVideoBlocks);
    InitBattleBgsVideo();
    AllocateBattleSpritesData();
    AllocateCritterSpritesGfx();
    gBattleStruct = (BattleStruct *)AllocZeroed(sizeof(BattleStruct));
    gBattleTypeFlags = battleType;
    gBattlersCount = battlers;
    gBattleTerrain = BATTLE_TERRAIN_GRASS;   // a battle an earlier case ran chose its own
    gIntroSlideFlags = 0;                    // an earlier intro's pause would hold the trainers
    memset(gPlayerParty, 0, sizeof(gPlayerParty));
    memset(gEnemyParty, 0, sizeof(gEnemyParty));
    gPlayerParty[0] = battle_world::MakeCritter(battle_world::kSwift, 10, 0x10);
    gPlayerParty[1] = battle_world::MakeCritter(battle_world::kSlow, 100, 0x20);
    gEnemyParty[0] = battle_world::MakeCritter(battle_world::kFlier, 5, 0x30);
    gEnemyParty[1] = battle_world::MakeCritter(battle_world::kDiver, 7, 0x40);
    memset(&gSaveBlock2Ptr->critterdex, 0, sizeof(gSaveBlock2Ptr->critterdex));
    memset(gSaveBlock1Ptr->seen1, 0, sizeof(gSaveBlock1Ptr->seen1));
    memset(gSaveBlock1Ptr->seen2, 0, sizeof(gSaveBlock1Ptr->seen2));
    for (u32 i = 0; i < battle_world::kSceneSpeciesCount; i++)
        if (battle_world::kSceneSpecies[i] != 0)
            sSpeciesToNationalCritterdexNum[battle_world::kSceneSpecies[i] - 1] = battle_world::kSceneSpecies[i];
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        gBattlerPositions[b] = b;
        gBattlerPartyIndexes[b] = b / 2;
        gBattleCritterForms[b] = 0;
        gTransformedPersonalities[b] = 0;
        gHealthboxSpriteIds[b] = MAX_SPRITES;
        gBattlerSpriteIds[b] = MAX_SPRITES;
    }
    for (u8 b = 0; b < battlers; b++)
        gBattlerSpriteIds[b] = CreateSprite(&gCritterSpritesGfxPtr->templates[b], 100, 60, 0);
}

inline void TearDown()
{
    FreeCritterSpritesGfx();
    FreeBattleSpritesData();
    Free(gBattleStruct);
    gBattleStruct = nullptr;
    gBattleTypeFlags = 0;
}

// Loads the healthbox graphics and makes the battlers' healthboxes.
inline void MakeHealthboxes()
{
    for (u8 step = 0; !BattleLoadAllHealthBoxesGfx(step); step++)
    {
    }
    for (u8 b = 0; b < gBattlersCount; b++)
    {
        if ((gBattleTypeFlags & BATTLE_TYPE_SAFARI) && b == 0)
            gHealthboxSpriteIds[b] = CreateSafariPlayerHealthboxSprites();
        else
            gHealthboxSpriteIds[b] = CreateBattlerHealthboxSprites(b);
        InitBattlerHealthboxCoords(b);
    }
}

inline u8 *ObjTile(u32 tile)
{
    return SPRITE_TILES + tile * SPRITE_TILE_BYTES;
}

// Colour index of pixel (x, y) of an object tile.
inline u8 ObjPixel(u32 tile, int x, int y)
{
    u8 byte = ObjTile(tile)[y * 4 + x / 2];
    return (x & 1) ? (u8)(byte >> 4) : (u8)(byte & 0xF);
}

// The columns of a text strip of `tiles` tiles from `first` (its lower 3
// rows and the whole tile row below, 8 tiles further) holding colour c.
inline std::vector<int> StripColumns(u32 first, u32 tiles, u8 c)
{
    std::vector<int> columns;
    for (u32 x = 0; x < tiles * 8; x++)
    {
        bool found = false;
        for (int y = 5; y < 8 && !found; y++)
            found = ObjPixel(first + x / 8, x % 8, y) == c;
        for (int y = 0; y < 8 && !found; y++)
            found = ObjPixel(first + 8 + x / 8, x % 8, y) == c;
        if (found)
            columns.push_back((int)x);
    }
    return columns;
}

// The main sprite's first tile and the health bar's.
inline u32 BoxTile(u8 battler)
{
    return gSprites[gHealthboxSpriteIds[battler]].oam.tileNum;
}
inline u32 BarTile(u8 battler)
{
    return gSprites[gSprites[gHealthboxSpriteIds[battler]].data[HEALTHBOX_DATA_BAR]].oam.tileNum;
}

}   // namespace battle_scene_world
