// The wireless status indicator: a small signal-strength icon in a screen
// corner while a wireless link stands. Load, create and destroy are declared
// with the link layer (link/wireless.h); the vertical-blank handler updates
// the icon every frame.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define WIRELESS_STATUS_ANIM_3_BARS 0
#define WIRELESS_STATUS_ANIM_2_BARS 1
#define WIRELESS_STATUS_ANIM_1_BAR 2
#define WIRELESS_STATUS_ANIM_SEARCHING 3
#define WIRELESS_STATUS_ANIM_ERROR 4
#define WIRELESS_STATUS_ANIM_COUNT 5

#define WIRELESS_INDICATOR_TILE_TAG 0xD431
#define WIRELESS_INDICATOR_PAL_TAG 0xD432
// The icon sprite carries this in data word 7.
#define WIRELESS_INDICATOR_MARK 0x1234
// The hardware sprite slot the icon is drawn into.
#define WIRELESS_INDICATOR_OAM_SLOT 125
// Where the icon goes when created at (0, 0).
#define WIRELESS_INDICATOR_DEFAULT_X 231
#define WIRELESS_INDICATOR_DEFAULT_Y 8

#define WIRELESS_LINK_ICON_PIC_SIZE 896
// chosen: 896 bytes of tiles as literals (1012 bytes)
#define WIRELESS_LINK_ICON_PIC_WORDS 253
// chosen: room for seven frames and the jump back in each animation
#define WIRELESS_INDICATOR_ANIM_CMDS 8

// The icon's sprite data words.
#define WSI_DATA_ANIM 0
#define WSI_DATA_LAST_ANIM 1
#define WSI_DATA_PLAYING_ANIM 2
#define WSI_DATA_TIMER 3
#define WSI_DATA_FRAME 4
#define WSI_DATA_TILE_START 6
#define WSI_DATA_MARK 7

PC_ASSET_EXTERN(u32, sWirelessLinkIconPic, WIRELESS_LINK_ICON_PIC_WORDS);
PC_ASSET_EXTERN(u16, sWirelessLinkIconPalette, 16);
PC_ASSET_EXTERN(OamData, sWirelessStatusIndicatorOamData, 1);
PC_ASSET_EXTERN(AnimCmd, sWirelessStatusIndicator_3Bars, WIRELESS_INDICATOR_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sWirelessStatusIndicator_2Bars, WIRELESS_INDICATOR_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sWirelessStatusIndicator_1Bar, WIRELESS_INDICATOR_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sWirelessStatusIndicator_Searching, WIRELESS_INDICATOR_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sWirelessStatusIndicator_Error, WIRELESS_INDICATOR_ANIM_CMDS);

// The icon's sprite id, 0xFF when there is none.
extern u8 sWirelessStatusIndicatorSpriteId;

// The strength of the first connected slot, 0 when none.
u8 GetParentSignalStrength(void);
// Restarts the icon's animation with `anim` unless that one is playing.
void SetAndRestartWirelessStatusIndicatorAnim(Sprite *sprite, s32 anim);
