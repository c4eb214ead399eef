// The battle backgrounds. Placeholder until the battle scene lands: the
// templates, as tests set them, and their fields.
#include "battle/battle_bg.h"

BgTemplate gBattleBgTemplates[BATTLE_BG_TEMPLATE_COUNT];

u8 GetBattleBgTemplateData(u8 bg, u8 field)
{
    if (bg >= BATTLE_BG_TEMPLATE_COUNT)
        return 0;
    const BgTemplate &t = gBattleBgTemplates[bg];
    switch (field)
    {
    case BATTLE_BG_FIELD_BG:
        return t.bg;
    case BATTLE_BG_FIELD_CHAR_BASE:
        return t.charBaseIndex;
    case BATTLE_BG_FIELD_MAP_BASE:
        return t.mapBaseIndex;
    case BATTLE_BG_FIELD_SCREEN_SIZE:
        return t.screenSize;
    case BATTLE_BG_FIELD_PALETTE_MODE:
        return t.paletteMode;
    case BATTLE_BG_FIELD_PRIORITY:
        return t.priority;
    case BATTLE_BG_FIELD_BASE_TILE:
        return (u8)t.baseTile;
    }
    return 0;
}
