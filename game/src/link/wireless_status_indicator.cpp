// The wireless status indicator: an icon showing the weakest link's signal
// strength, a searching symbol or an error symbol. The sprite itself stays
// invisible; every vertical blank the icon's own frame is written straight
// into hardware sprite slot 125, so it shows whatever the screen's sprite
// buffer holds.
#include "link/wireless_status_indicator.h"

#include <cstring>

#include "link/libwlx_wlx.h"
#include "link/link.h"
#include "link/wireless.h"
#include "system/decompress.h"
#include "system/main.h"
#include "vnt/hardware.h"

// Turns the link state into an animation number on each UpdateWirelessStatusIndicatorSprite call,
// steps that animation by hand and writes the sprite entry itself. The graphics have to be loaded
// before the sprite is created, because creation looks up the tile start by tag. The sprite's data
// words carry the state between calls: mark, tile start, animation, frame and timer. The stored
// sprite id counts only while the mark is in place, so updating or destroying does nothing without
// an icon.
PC_ASSET_DATA(u32, sWirelessLinkIconPic, WIRELESS_LINK_ICON_PIC_WORDS);
PC_ASSET_DATA(u16, sWirelessLinkIconPalette, 16);
PC_ASSET_DATA(OamData, sWirelessStatusIndicatorOamData, 1);
PC_ASSET_DATA(AnimCmd, sWirelessStatusIndicator_3Bars, WIRELESS_INDICATOR_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sWirelessStatusIndicator_2Bars, WIRELESS_INDICATOR_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sWirelessStatusIndicator_1Bar, WIRELESS_INDICATOR_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sWirelessStatusIndicator_Searching, WIRELESS_INDICATOR_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sWirelessStatusIndicator_Error, WIRELESS_INDICATOR_ANIM_CMDS);

// CurrentCommand indexes this table with the WIRELESS_STATUS_ANIM_ values, so its order has to
// follow theirs.
static const AnimSeq sWirelessStatusIndicatorAnims[WIRELESS_STATUS_ANIM_COUNT] = {
    sWirelessStatusIndicator_3Bars, sWirelessStatusIndicator_2Bars, sWirelessStatusIndicator_1Bar,
    sWirelessStatusIndicator_Searching, sWirelessStatusIndicator_Error};

static const CompressedSpriteSheet sWirelessStatusIndicatorSpriteSheet = {
    sWirelessLinkIconPic, WIRELESS_LINK_ICON_PIC_SIZE, WIRELESS_INDICATOR_TILE_TAG};
static const SpritePalette sWirelessStatusIndicatorSpritePalette = {sWirelessLinkIconPalette,
                                                                    WIRELESS_INDICATOR_PAL_TAG};
static const SpriteTemplate sWirelessStatusIndicatorSpriteTemplate = {
    WIRELESS_INDICATOR_TILE_TAG,       WIRELESS_INDICATOR_PAL_TAG,  sWirelessStatusIndicatorOamData,
    sWirelessStatusIndicatorAnims,     nullptr,                     gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};

u8 sWirelessStatusIndicatorSpriteId = 0xFF;

// The icon's sprite, or null when the stored id names no marked sprite.
static Sprite *IndicatorSprite(void)
{
    u8 id = sWirelessStatusIndicatorSpriteId;
    if (id >= MAX_SPRITES || gSprites[id].data[WSI_DATA_MARK] != WIRELESS_INDICATOR_MARK)
        return nullptr;
    return &gSprites[id];
}

// Call this before creating the icon: it forgets the stored id, so an icon that already exists
// could no longer be updated or destroyed from here.
void LoadWirelessStatusIndicatorSpriteGfx(void)
{
    // The sheet is loaded only if its tag is not present yet, so repeated calls do not use up
    // further tile space.
    if (GetSpriteTileStartByTag(WIRELESS_INDICATOR_TILE_TAG) == SPRITE_TAG_NONE)
        LoadCompressedSpriteSheet(&sWirelessStatusIndicatorSpriteSheet);
    LoadSpritePalette(&sWirelessStatusIndicatorSpritePalette);
    sWirelessStatusIndicatorSpriteId = 0xFF;
}

// The position 0, 0 asks for the default place, so the icon cannot be put at exactly that point.
void CreateWirelessStatusIndicatorSprite(u8 x, u8 y)
{
    if (x == 0 && y == 0)
    {
        x = WIRELESS_INDICATOR_DEFAULT_X;
        y = WIRELESS_INDICATOR_DEFAULT_Y;
    }
    u8 spriteId = CreateSprite(&sWirelessStatusIndicatorSpriteTemplate, x, y, 0);
    // With every slot taken there is no icon.
    if (spriteId >= MAX_SPRITES)
    {
        sWirelessStatusIndicatorSpriteId = 0xFF;
        return;
    }
    sWirelessStatusIndicatorSpriteId = spriteId;
    Sprite *sprite = &gSprites[spriteId];
    sprite->data[WSI_DATA_MARK] = WIRELESS_INDICATOR_MARK;
    sprite->data[WSI_DATA_TILE_START] = (s16)GetSpriteTileStartByTag(WIRELESS_INDICATOR_TILE_TAG);
    sprite->invisible = TRUE;
}

// The entry goes into the buffer as well as sprite memory, so a later copy of the buffer over that
// memory brings the same entry and not a stale one.
static void WriteSlotEntry(const OamData &entry)
{
    gMain.oamBuffer[WIRELESS_INDICATOR_OAM_SLOT] = entry;
    memcpy(gPcOam + WIRELESS_INDICATOR_OAM_SLOT * sizeof(OamData), &entry, sizeof(OamData));
}

void DestroyWirelessStatusIndicatorSprite(void)
{
    Sprite *sprite = IndicatorSprite();
    if (sprite == nullptr)
        return;
    // The stored id stays, so clearing the mark is what makes IndicatorSprite return null from now
    // on and a second call harmless.
    sprite->data[WSI_DATA_MARK] = 0;
    DestroySprite(sprite);
    // The icon was written into the slot by hand, so it has to be blanked by hand too or its last
    // frame would stay there.
    WriteSlotEntry(gDummyOamData[0]);
}

// Reads the lowest connected slot, or gives 0 when none is connected.
u8 GetParentSignalStrength(void)
{
    if (gWlxLinkStatus == nullptr)
        return 0;
    for (u8 slot = 0; slot < 4; slot++)
    {
        if (gWlxLinkStatus->connSlotFlag & (1 << slot))
            return gWlxLinkStatus->strength[slot];
    }
    return 0;
}

// Does nothing if the animation is already playing, so it can be called again without holding the
// icon on its first frame.
void SetAndRestartWirelessStatusIndicatorAnim(Sprite *sprite, s32 anim)
{
    if (sprite->data[WSI_DATA_PLAYING_ANIM] != anim)
    {
        sprite->data[WSI_DATA_PLAYING_ANIM] = (s16)anim;
        sprite->data[WSI_DATA_TIMER] = 0;
        sprite->data[WSI_DATA_FRAME] = 0;
    }
}

// The weakest link: as parent over the connected children, as child the
// link to the parent.
static u8 WeakestStrength(void)
{
    if (gWlxLinkStatus == nullptr)
        return 0;
    if (gWlxLinkStatus->parentChild != 1)
        return GetParentSignalStrength();
    // Starts at the top of the range so that any child's strength can lower it. If no child is
    // counted it stays 255, which AnimForStrength turns into three bars.
    u8 weakest = 255;
    u8 count = GetLinkPlayerCount();
    // Player 0 is the parent itself, so the children count from 1, as GetConnectedChildStrength
    // expects. A counted player without a connected slot yields 0 and pulls the icon down to
    // searching.
    for (u8 i = 1; i < count && i <= MAX_LINK_PLAYERS; i++)
    {
        u8 strength = GetConnectedChildStrength(i);
        if (strength < weakest)
            weakest = strength;
    }
    return weakest;
}

// Recovery from a lost link outranks any strength. Otherwise the limits are inclusive: 24 is still
// searching, 25 to 126 is one bar, 127 to 228 two bars, and 229 upwards three.
static s32 AnimForStrength(u8 strength)
{
    if (IsWlxRecoveringFromLinkLoss())
        return WIRELESS_STATUS_ANIM_ERROR;
    if (strength <= 24)
        return WIRELESS_STATUS_ANIM_SEARCHING;
    if (strength <= 126)
        return WIRELESS_STATUS_ANIM_1_BAR;
    if (strength <= 228)
        return WIRELESS_STATUS_ANIM_2_BARS;
    return WIRELESS_STATUS_ANIM_3_BARS;
}

// The command at the icon's frame index; an index past the sequence reads as
// the jump back.
static AnimCmd CurrentCommand(const Sprite *sprite)
{
    // The casts to u16 turn a negative value into a large one, so -1 becomes 65535 and fails the
    // range check instead of indexing before the table.
    u32 anim = (u16)sprite->data[WSI_DATA_PLAYING_ANIM];
    const AnimCmd *cmd = anim < WIRELESS_STATUS_ANIM_COUNT
                             ? sWirelessStatusIndicatorAnims[anim].At((u16)sprite->data[WSI_DATA_FRAME])
                             : nullptr;
    if (cmd == nullptr)
    {
        AnimCmd jump ANIM_JUMP(0);
        return jump;
    }
    return *cmd;
}

// The test is "greater than", and it comes before the count: with duration 5 and the timer at 0,
// six calls raise it to 6 and the seventh moves to the next frame.
static void StepAnimation(Sprite *sprite)
{
    AnimCmd cmd = CurrentCommand(sprite);
    u32 duration = cmd.type < 0 ? 0 : cmd.frame.duration;
    if (sprite->data[WSI_DATA_TIMER] > (s32)duration)
    {
        sprite->data[WSI_DATA_FRAME]++;
        sprite->data[WSI_DATA_TIMER] = 0;
        // Any command with a negative type sends the icon back to frame 0, so a jump's own target
        // is not used.
        if (CurrentCommand(sprite).type < 0)
            sprite->data[WSI_DATA_FRAME] = 0;
    }
    else
    {
        sprite->data[WSI_DATA_TIMER]++;
    }
}

void UpdateWirelessStatusIndicatorSprite(void)
{
    Sprite *sprite = IndicatorSprite();
    if (sprite == nullptr)
        return;

    s32 anim = AnimForStrength(WeakestStrength());
    sprite->data[WSI_DATA_ANIM] = (s16)anim;
    if (sprite->data[WSI_DATA_ANIM] != sprite->data[WSI_DATA_LAST_ANIM])
    {
        SetAndRestartWirelessStatusIndicatorAnim(sprite, anim);
        sprite->data[WSI_DATA_LAST_ANIM] = (s16)anim;
    }
    // Stepping follows the restart above, so a changed animation is drawn from its beginning in
    // this same call.
    StepAnimation(sprite);

    AnimCmd cmd = CurrentCommand(sprite);
    u32 image = cmd.type < 0 ? 0 : cmd.frame.imageValue;
    OamData entry = {};
    entry.y = (u32)(sprite->y + sprite->centerToCornerVecY);
    // The field has nine bits, so a place left of the screen wraps: -8 is stored as 504.
    entry.x = (u32)(sprite->x + sprite->centerToCornerVecX) & 0x1FF;
    entry.shape = OAM_SQUARE;
    entry.size = 1;   // 16 by 16
    entry.paletteNum = sprite->oam.paletteNum;
    // The frame's image value is an offset from where the sheet was loaded, and the sum is cut to
    // the ten bits of a tile number.
    entry.tileNum = ((u32)(u16)sprite->data[WSI_DATA_TILE_START] + image) & 0x3FF;
    entry.priority = 0;
    WriteSlotEntry(entry);

    // This has to come last: destroying blanks the slot, and writing the entry afterwards would
    // bring the icon back.
    if (WlxGetStatus() == WLX_STATUS_FATAL)
        DestroyWirelessStatusIndicatorSprite();
}
