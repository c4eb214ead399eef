// Fixture of the party screens' tests: the specials' fixture (script engine,
// creature world, party builder) with box and party helpers; and the party
// menu's world: a built party, flat-colour menu graphics, layer and button
// window templates, box rectangles, sprite coordinates, texts, icons whose
// bytes encode species and frame, and a recorder
// of the traced calls with the frame each ran in.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "critter_world.h"
#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/window.h"
#include "lz77_support.h"
#include "overworld/overworld.h"
#include "party/critter_icons.h"
#include "party/critter_storage.h"
#include "party/party_menu.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_messages.h"
#include "script/script_menu.h"
#include "critter/move_relearner.h"
#include "specials_support.h"
#include "pc_asset.h"

namespace orvane_test {

class PartyTest : public SpecialsTest
{
protected:
    // A creature of the species at the box position; an egg when asked.
    static void PutInBox(u8 box, u8 position, u16 species, bool egg = false)
    {
        BoxCritter *record = GetBoxedCritterPtr(box, position);
        CreateBoxCritter(record, species, 5, 0, TRUE, 0x2000u + position, OT_ID_PLAYER_ID, 0);
        if (egg)
        {
            u8 isEgg = TRUE;
            SetBoxCritterData(record, CRITTER_FIELD_IS_EGG, &isEgg);
        }
    }

    // The game text of an ASCII string with its end mark, into a fixed object.
    static void SetGameText(u8 *dest, size_t size, const char *ascii)
    {
        std::vector<u8> text = Text(ascii);
        memset(dest, EOS, size);
        memcpy(dest, text.data(), text.size() < size ? text.size() : size);
    }
};

}   // namespace orvane_test

namespace party_world {

// Background palette p, colour c reads 0x4000 + 16p + c.
inline u16 BgColour(int p, int c)
{
    return (u16)(0x4000 + 16 * p + c);
}
constexpr u32 kGfxBytes = 0x1000;   // the background tiles once decompressed: tile n is colour n & 15

// Traced calls with the frame each ran in (frames counted by CB1_Count).
struct Call
{
    std::string name;
    int frame;
};
inline std::vector<Call> gCalls;
inline int gFrame;

inline void CB1_Count()
{
    gFrame++;
}

inline void RecordCall(const char *name)
{
    gCalls.push_back({name, gFrame});
}

inline std::vector<std::string> CallNames()
{
    std::vector<std::string> names;
    for (const Call &c : gCalls)
        names.push_back(c.name);
    return names;
}

inline int CountCalls(const char *name)
{
    int n = 0;
    for (const Call &c : gCalls)
        n += c.name == name;
    return n;
}

template <size_t N>
inline void SetText(u8 (&dest)[N], const char *ascii)
{
    std::vector<u8> text = orvane_test::Text(ascii);
    memset(dest, EOS, N);
    memcpy(dest, text.data(), text.size() < N ? text.size() : N);
}

// Every game data object the menu reads, zero as without a pack.
inline void ClearMenuData()
{
    memset(gPartyMenuBg_Gfx, 0, sizeof(gPartyMenuBg_Gfx));
    memset(gPartyMenuBg_Tilemap, 0, sizeof(gPartyMenuBg_Tilemap));
    memset(gPartyMenuBg_Pal, 0, sizeof(gPartyMenuBg_Pal));
    memset(sPartyMenuSpriteCoords, 0, sizeof(sPartyMenuSpriteCoords));
    memset(sPartyBoxInfoRectsData, 0, sizeof(sPartyBoxInfoRectsData));
    memset(sFontColorTable, 0, sizeof(sFontColorTable));
    memset(gText_PartyMenu_OK, 0, sizeof(gText_PartyMenu_OK));
    // The slot and prompt windows party_windows::Install adds.
    for (WindowTemplate *list : {sSinglePartyMenuWindowTemplate, sDoublePartyMenuWindowTemplate,
                                 sMultiPartyMenuWindowTemplate, sShowcaseMultiPartyMenuWindowTemplate})
        memset(list, 0, sizeof(WindowTemplate) * PARTY_MENU_WINDOW_LIST_COUNT);
    for (WindowTemplate *one : {sDefaultPartyMsgWindowTemplate, sDoWhatWithCritterMsgWindowTemplate,
                                sWhichMoveMsgWindowTemplate, sDoWhatWithItemMsgWindowTemplate,
                                sDoWhatWithMailMsgWindowTemplate, sPartyMenuYesNoWindowTemplate,
                                sLevelUpStatsWindowTemplate, sFieldMoveDescriptionWindowTemplate})
        memset(one, 0, sizeof(WindowTemplate));
}

// Icon images whose bytes encode the entry and the frame: entry e, frame f
// is all (e * 2 + f) & 0xFF; species 410's two forms are 0xA0 and 0xB0, the
// first letter 0xC1, the question mark 0xD1. Palette p colour c is
// 0x100p + c; species s uses palette s % 6. The icons are 32 x 32 (size 2);
// animation 0 shows frame 0 for 3 frames, frame 1 for 2 and loops;
// animation 1 shows frame 1 and holds.
constexpr u32 kIconImage = CRITTER_ICON_IMAGE_BYTES;
inline u8 sIconImages[CRITTER_ICON_TABLE_COUNT][kIconImage];
PC_GAME_RECORD(sIconImages);
inline u8 sQuadrixIconImages[2 * kIconImage];
PC_GAME_RECORD(sQuadrixIconImages);

inline u8 Code(u32 entry, u32 frame)
{
    return (u8)(entry * 2 + frame);
}

inline void InstallIcons()
{
    for (u32 e = 0; e < CRITTER_ICON_TABLE_COUNT; e++)
    {
        memset(sIconImages[e], Code(e, 0), CRITTER_ICON_BYTES);
        memset(sIconImages[e] + CRITTER_ICON_BYTES, Code(e, 1), CRITTER_ICON_BYTES);
        gCritterIconTable[e] = PcAddrOf(sIconImages[e]);
    }
    memset(sQuadrixIconImages, 0xA0, kIconImage);
    memset(sQuadrixIconImages + kIconImage, 0xB0, kIconImage);
    gCritterIconTable[410] = PcAddrOf(sQuadrixIconImages);
    memset(gCritterIcon_GlyphetA, 0xC1, sizeof(gCritterIcon_GlyphetA));
    memset(gCritterIcon_QuestionMark, 0xD1, sizeof(gCritterIcon_QuestionMark));
    for (u32 s = 0; s < CRITTER_ICON_SPECIES; s++)
        gCritterIconPaletteIndices[s] = (u8)(s % 6);
    for (u32 i = 0; i < CRITTER_ICON_PALETTE_COUNT * 16; i++)
        gCritterIconPalettes[i] = (u16)(0x100 * (i / 16) + i % 16);
    sCritterIconOamData[0] = {};
    sCritterIconOamData[0].size = 2;   // 32 x 32
    for (u32 shape = 0; shape < 3; shape++)
        for (u32 size = 0; size < 4; size++)
            sSpriteImageSizes[shape * 4 + size] =
                (u16)(GetOamWidth((u8)shape, (u8)size) * GetOamHeight((u8)shape, (u8)size) / 2);
    memset(sCritterIconAnimCmds, 0, sizeof(sCritterIconAnimCmds));
    AnimCmd *fast = &sCritterIconAnimCmds[0];
    fast[0].word = AnimCmdFrameWord(0, 3);
    fast[1].word = AnimCmdFrameWord(1, 2);
    fast[2].word = (u16)ANIM_CMD_JUMP;
    AnimCmd *hold = &sCritterIconAnimCmds[CRITTER_ICON_ANIM_CMD_CAPACITY];
    hold[0].word = AnimCmdFrameWord(1, 1);
    hold[1].word = (u16)ANIM_CMD_END;
}

// The menu's game data, the icons and a party of three (slot 1 fainted).
inline void Install()
{
    critter_world::Install();
    orvane_test::InstallFrameAndMenuData();
    ClearMenuData();
    InstallIcons();
    for (u8 i = 0; i < 3; i++)
        CreateCritter(&gPlayerParty[i], critter_world::kPlain, 10, 0, TRUE, 0x100u + i, OT_ID_PLAYER_ID, 0);
    u16 zero = 0;
    SetCritterData(&gPlayerParty[1], CRITTER_FIELD_HP, &zero);
    CalculatePlayerPartyCount();

    std::vector<u8> tiles(kGfxBytes);
    for (u32 i = 0; i < kGfxBytes; i++)
        tiles[i] = (u8)(((i / 32) & 15) * 0x11);
    orvane_test::WriteLz77Literals(tiles.data(), kGfxBytes, (u8 *)gPartyMenuBg_Gfx, sizeof(gPartyMenuBg_Gfx));
    std::vector<u16> map(PARTY_BG_TILEMAP_SIZE / 2, (u16)(1 | 3 << 12));   // tile 1 in palette 3
    orvane_test::WriteLz77Literals(map.data(), PARTY_BG_TILEMAP_SIZE, (u8 *)gPartyMenuBg_Tilemap,
                                   sizeof(gPartyMenuBg_Tilemap));
    std::vector<u16> pal(11 * 16);
    for (int p = 0; p < 11; p++)
        for (int c = 0; c < 16; c++)
            pal[p * 16 + c] = BgColour(p, c);
    orvane_test::WriteLz77Literals(pal.data(), 11 * 32, (u8 *)gPartyMenuBg_Pal, sizeof(gPartyMenuBg_Pal));

    // Layers 0-2, all from tile block 0; layer 1 behind the others.
    sPartyMenuBgTemplates[0] = {};
    sPartyMenuBgTemplates[0].bg = 0;
    sPartyMenuBgTemplates[0].charBaseIndex = 1;
    sPartyMenuBgTemplates[0].mapBaseIndex = 31;
    sPartyMenuBgTemplates[0].priority = 1;
    sPartyMenuBgTemplates[1] = {};
    sPartyMenuBgTemplates[1].bg = 1;
    sPartyMenuBgTemplates[1].mapBaseIndex = 30;
    sPartyMenuBgTemplates[1].priority = 2;
    sPartyMenuBgTemplates[2] = {};
    sPartyMenuBgTemplates[2].bg = 2;
    sPartyMenuBgTemplates[2].charBaseIndex = 1;
    sPartyMenuBgTemplates[2].mapBaseIndex = 29;
    sPartyMenuBgTemplates[2].priority = 0;
    sConfirmButtonWindowTemplate[0] = {0, 23, 16, 6, 2, 3, 0x10};
    sMultiCancelButtonWindowTemplate[0] = {0, 23, 18, 6, 2, 3, 0x20};
    sCancelButtonWindowTemplate[0] = {0, 23, 17, 6, 2, 3, 0x30};

    for (u32 i = 0; i < sizeof(sPartyMenuSpriteCoords); i++)
        sPartyMenuSpriteCoords[i] = (u8)i;   // layout l, slot s, byte b: 48l + 8s + b
    for (u32 i = 0; i < sizeof(sPartyBoxInfoRectsData); i++)
        sPartyBoxInfoRectsData[i] = (u8)(100 + i);
    const u8 colours[] = {0, 1, 2, 0, 3, 4, 0, 5, 6, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    memcpy(sFontColorTable, colours, sizeof(colours));
    SetText(gText_PartyMenu_OK, "OK");
    SetText(gZovuVuzevizText_Cancel, "CANCEL");
    SetText(gOtherText_Exit, "EXIT");

    gCalls.clear();
    gFrame = -1;   // CB1_Count runs first: frame n counts n
    gFieldCallTrace = RecordCall;
}

}   // namespace party_world
