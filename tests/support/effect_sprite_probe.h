// Effect sprites made and run one by one in the animation world: a sprite
// created from a template as the create-sprite command creates it, the
// frames a test steps, and a script that shows one sprite and cleans up.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim_world.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/decompress.h"

namespace effect_probe {

inline s16 PicX(u8 b)
{
    return GetBattlerSpriteCoord(b, BATTLER_COORD_X_2);
}
inline s16 PicY(u8 b)
{
    return GetBattlerSpriteCoord(b, BATTLER_COORD_Y_PIC_OFFSET);
}
inline s16 BaseX(u8 b)
{
    return GetBattlerSpriteCoord(b, BATTLER_COORD_X);
}
inline s16 BaseY(u8 b)
{
    return GetBattlerSpriteCoord(b, BATTLER_COORD_Y);
}

inline void SetArgs(const std::vector<s16> &args)
{
    memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
    s16 i = 0;
    for (s16 a : args)
        gBattleAnimArgs[i++] = a;
}

// The tag's sheet and palette loaded as the load command loads them.
inline void LoadTag(u16 tag)
{
    u16 index = (u16)(tag - ANIM_GFX_TAG_BASE);
    const StoredSpriteSheet &pic = gBattleAnimPicTable[index];
    const StoredSpritePalette &pal = gBattleAnimPaletteTable[index];
    CompressedSpriteSheet sheet = {static_cast<const u32 *>(PcPtrAt(pic.data)), pic.size, pic.tag};
    CompressedSpritePalette palette = {static_cast<const u32 *>(PcPtrAt(pal.data)), pal.tag};
    LoadCompressedSpriteSheetUsingHeap(&sheet);
    LoadCompressedSpritePaletteUsingHeap(&palette);
}

// Made at the target's picture centre with the target's subpriority,
// counted, its first frame run; its id.
inline u8 Make(const SpriteTemplate *t, const std::vector<s16> &args)
{
    SetArgs(args);
    gAnimVisualTaskCount++;
    u8 id = CreateSpriteAndAnimate(t, PicX(gBattleAnimTarget), PicY(gBattleAnimTarget),
                                   GetBattlerSpriteSubpriority(gBattleAnimTarget));
    EXPECT_LT(id, MAX_SPRITES);
    return id;
}

inline void Frame()
{
    RunTasks();
    AnimateSprites();
}

inline s16 ShownX(u8 id)
{
    return (s16)(gSprites[id].x + gSprites[id].x2);
}
inline s16 ShownY(u8 id)
{
    return (s16)(gSprites[id].y + gSprites[id].y2);
}

// The frames a sprite lives, its creation frame counted as 1 (so 1 when
// its first frame ends it), and where it was shown on its last whole frame.
// The creation frame runs the callback twice: the create command, then the
// frame's sprite pass.
struct Life
{
    int frames = 0;
    s16 lastX = 0, lastY = 0;
};
template <typename EachFrame>
inline Life RunToEnd(u8 id, int budget, EachFrame each)
{
    Life life;
    life.lastX = ShownX(id);
    life.lastY = ShownY(id);
    if (!gSprites[id].inUse)
    {
        life.frames = 1;
        return life;
    }
    // The first pass finishes the creation frame.
    while (gSprites[id].inUse && life.frames < budget)
    {
        life.lastX = ShownX(id);
        life.lastY = ShownY(id);
        Frame();
        life.frames++;
        if (gSprites[id].inUse)
            each(gSprites[id], life.frames);
    }
    return life;
}
inline Life RunToEnd(u8 id, int budget = 600)
{
    return RunToEnd(id, budget, [](Sprite &, int) {});
}

// A script that loads the tag, creates the sprite with these args, waits
// for it and unloads the tag; run through the world's harness.
inline void CreateSpriteCommand(ScriptAsm *a, const SpriteTemplate *t, const std::vector<s16> &args)
{
    AnimOp list(0);
    list.args = args.data();
    list.argCount = (u32)args.size();
    list.isList = true;
    BattleAnimAsmCommand(a, 2, {AnimOp(ScrAddr(t)), AnimOp(0x80), list});
}
inline anim_world::Report RunOne(const SpriteTemplate *t, u16 tag, const std::vector<s16> &args, int budget = 600)
{
    ScriptAsm *a = anim_world::BeginScript("effect sprite");
    AA_loadspritegfx(a, tag);
    CreateSpriteCommand(a, t, args);
    AA_waitforvisualfinish(a);
    AA_unloadspritegfx(a, tag);
    AA_end(a);
    anim_world::FinishScript();
    return anim_world::RunAnim(anim_world::Kind::General, anim_world::kScriptEntry, budget);
}

}   // namespace effect_probe
