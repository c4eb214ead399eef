// The party menu's slot boxes. Not built yet: each routine records its call;
// the box texts' colour sets are game data already.
#include "party/party_menu_boxes.h"

#include "overworld/overworld.h"

PC_ASSET_DATA(u8, sFontColorTable, PARTY_FONT_COLOR_SETS * 3);

void RenderPartyMenuBox(u8 slot)
{
    (void)slot;
    FieldPlaceholderCalled("RenderPartyMenuBox");
}

void AnimatePartySlot(u8 slot, u8 animNum)
{
    (void)slot;
    (void)animNum;
    FieldPlaceholderCalled("AnimatePartySlot");
}

void DrawCancelConfirmButtons(void)
{
    FieldPlaceholderCalled("DrawCancelConfirmButtons");
}

void BlitBitmapToPartyWindow_LeftColumn(u8 windowId, u8 x, u8 y, u8 width, u8 height, bool8 hideHP)
{
    (void)windowId, (void)x, (void)y, (void)width, (void)height, (void)hideHP;
    FieldPlaceholderCalled("BlitBitmapToPartyWindow_LeftColumn");
}

void BlitBitmapToPartyWindow_RightColumn(u8 windowId, u8 x, u8 y, u8 width, u8 height, bool8 hideHP)
{
    (void)windowId, (void)x, (void)y, (void)width, (void)height, (void)hideHP;
    FieldPlaceholderCalled("BlitBitmapToPartyWindow_RightColumn");
}

// --- Box items other screens redraw (not built yet) ---

void DisplayPartyCritterData(u8 slot)
{
    (void)slot;
    FieldPlaceholderCalled("DisplayPartyCritterData");
}

void DisplayPartyCritterDescriptionText(u8 stringId, PartyMenuBox *menuBox, u8 drawMode)
{
    (void)stringId, (void)menuBox, (void)drawMode;
    FieldPlaceholderCalled("DisplayPartyCritterDescriptionText");
}

void DisplayPartyCritterHPCheck(Critter *critter, PartyMenuBox *menuBox, u8 drawMode)
{
    (void)critter, (void)menuBox, (void)drawMode;
    FieldPlaceholderCalled("DisplayPartyCritterHPCheck");
}

void DisplayPartyCritterHPBarCheck(Critter *critter, PartyMenuBox *menuBox)
{
    (void)critter, (void)menuBox;
    FieldPlaceholderCalled("DisplayPartyCritterHPBarCheck");
}
