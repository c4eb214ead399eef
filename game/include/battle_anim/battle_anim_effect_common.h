// What the move-effect families share: the storage of their animation and
// affine sequences in asset objects of the pack, the template definition
// with its registration, and the sprites' object modes.
#pragma once
#include <cstddef>
#include <utility>

#include "battle_anim/battle_anim.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// --- Sequence storage ---
// Each animation or affine sequence of an effect template is a fixed run of
// commands in an asset object of the pack; a sequence ends within it.
#define EFFECT_ANIM_CMDS 8
#define EFFECT_AFFINE_CMDS 8

template <typename Seq, size_t N>
struct EffectSeqTable
{
    Seq seqs[N];
};

template <typename Seq, typename Cmd, size_t... I>
constexpr EffectSeqTable<Seq, sizeof...(I)> EffectSeqsOf(const Cmd *cmds, u16 capacity, std::index_sequence<I...>)
{
    return {{Seq(cmds + I * capacity, capacity)...}};
}

// An animation table of n sequences over the object nameCmds, and an
// affine one over nameCmds.
#define EFFECT_ANIM_TABLE(name, n)                            \
    PC_ASSET_DATA(AnimCmd, name##Cmds, (n)*EFFECT_ANIM_CMDS); \
    static const EffectSeqTable<AnimSeq, n> name =            \
        EffectSeqsOf<AnimSeq>(name##Cmds, EFFECT_ANIM_CMDS, std::make_index_sequence<n>());
#define EFFECT_AFFINE_TABLE(name, n)                                  \
    PC_ASSET_DATA(AffineAnimCmd, name##Cmds, (n)*EFFECT_AFFINE_CMDS); \
    static const EffectSeqTable<AffineAnimSeq, n> name =              \
        EffectSeqsOf<AffineAnimSeq>(name##Cmds, EFFECT_AFFINE_CMDS, std::make_index_sequence<n>());
#define EFFECT_ANIM_EXTERN(name, n) PC_ASSET_EXTERN(AnimCmd, name##Cmds, (n)*EFFECT_ANIM_CMDS);
#define EFFECT_AFFINE_EXTERN(name, n) PC_ASSET_EXTERN(AffineAnimCmd, name##Cmds, (n)*EFFECT_AFFINE_CMDS);
// A view of another family's animation table of n sequences.
#define EFFECT_ANIM_VIEW(name, n)                  \
    static const EffectSeqTable<AnimSeq, n> name = \
        EffectSeqsOf<AnimSeq>(name##Cmds, EFFECT_ANIM_CMDS, std::make_index_sequence<n>());

// A sprite template of an effect with one tag for its tiles and palette,
// registered under its name.
#define EFFECT_TEMPLATE(name, tag, oam, anims, affines, callback)                    \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)
// An effect template with the linkage given (static for one a family's own
// code alone shows).
#define LINKED_EFFECT_TEMPLATE(linkage, name, tag, oam, anims, affines, callback) \
    linkage EFFECT_TEMPLATE(name, tag, oam, anims, affines, callback)

// The object modes of a sprite's attributes.
#define OBJ_MODE_NORMAL 0
#define OBJ_MODE_BLEND 1
