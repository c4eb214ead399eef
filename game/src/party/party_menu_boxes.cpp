// The party menu's slot boxes: each slot's box in its own window, built from
// the decompressed background tiles through the slot tilemaps; the data
// items (nickname, level, gender, HP, maximum HP, HP bar, description) with
// their draw modes; the boxes' colours by state; the cursor on slots and
// buttons; the choose-several buttons; the partner's boxes of the showcase.
#include "party/party_menu_boxes.h"

#include <cstring>

#include "battle/battle_main.h"
#include "battle_scene/battle_interface.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "critter/daycare.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/item.h"
#include "item/item_use.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_sprites.h"
#include "script/event_data.h"
#include "system/decompress.h"
#include "system/heap.h"

// Draws the party menu's boxes, each in a window of its own: background tiles come first, text and
// the HP bar go on top, and state is shown by changing the window's colours. RenderPartyMenuBox
// chooses what a slot shows from the menu type, the action and the record, and for an occupied
// slot sets the colours through AnimatePartySlot. Positions come from each box's infoRects, tiles
// from sPartyBgGfxTilemap and colours from the palette buffer in sPartyMenuInternal, so these must
// be set up before drawing. During set-up the boxes are drawn one slot per call.
PC_ASSET_DATA(u8, sFontColorTable, PARTY_FONT_COLOR_SETS * 3);
PC_ASSET_DATA(u8, sSlotTilemap_Main, PARTY_MAIN_BOX_WIDTH *PARTY_MAIN_BOX_HEIGHT);
PC_ASSET_DATA(u8, sSlotTilemap_MainNoHP, PARTY_MAIN_BOX_WIDTH *PARTY_MAIN_BOX_HEIGHT);
PC_ASSET_DATA(u8, sSlotTilemap_Wide, PARTY_WIDE_BOX_WIDTH *PARTY_WIDE_BOX_HEIGHT);
PC_ASSET_DATA(u8, sSlotTilemap_WideNoHP, PARTY_WIDE_BOX_WIDTH *PARTY_WIDE_BOX_HEIGHT);
PC_ASSET_DATA(u8, sSlotTilemap_WideEmpty, PARTY_WIDE_BOX_WIDTH *PARTY_WIDE_BOX_HEIGHT);
PC_ASSET_DATA(u16, sConfirmButton_Tilemap, PARTY_BUTTON_WIDTH *PARTY_BUTTON_HEIGHT);
PC_ASSET_DATA(u16, sCancelButton_Tilemap, PARTY_BUTTON_WIDTH *PARTY_BUTTON_HEIGHT);
PC_ASSET_DATA(u8, gText_MaleSymbol, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_FemaleSymbol, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Slash, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NoUse, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Able, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_First_PM, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Second_PM, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Third_PM, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Able2, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NotAble, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Able3, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NotAble2, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Learned, PARTY_TEXT_CAPACITY);

// Indexed by description id, so the entries must keep the order of the PARTYBOX_DESC constants.
// The First, Second and Third texts have to stay adjacent, because
// DisplayPartyCritterDataForChooseMultiple adds the pick's position to PARTYBOX_DESC_FIRST.
const u8 *const sDescriptionStringTable[PARTYBOX_DESC_COUNT] = {
    gText_NoUse,
    gText_Able,
    gText_First_PM,
    gText_Second_PM,
    gText_Third_PM,
    gText_Able2,
    gText_NotAble,
    gText_Able3,
    gText_NotAble2,
    gText_Learned,
};

#define TILE_BYTES 32
#define NO_PRINT_DELAY 0
#define COLOR_SET_TEXT 0
#define COLOR_SET_GENDER 2
#define HP_END_CHAR 0xBA
#define SPECIES_MALE_SYMBOL_NAME 29   // names that carry their own symbol
#define SPECIES_FEMALE_SYMBOL_NAME 32
#define MAX_TUTOR_WITH_DESCRIPTION 14
#define BUTTON_X 23
#define CONFIRM_BUTTON_Y 16
#define CANCEL_BUTTON_Y 17
#define MULTI_CANCEL_BUTTON_Y 18
#define BUTTON_PALETTE_ARG 17
#define TEXT_ROOM 32

// Offsets into a box's 24 bytes of rectangles.
#define RECT_NICKNAME 0
// Each item takes four bytes, x, y, width and height in pixels, so the next item starts four
// further on.
#define RECT_LEVEL 4
#define RECT_GENDER 8
#define RECT_HP 12
#define RECT_MAX_HP 16
#define RECT_HP_BAR 20

// Window colours the items load from palBuffer.
#define WIN_COLOR_HP_BAR 9    // 9 and 10: the bar's fill
#define WIN_COLOR_GENDER 11   // 11 and 12: the symbol
#define WIN_COLOR_BAR_EMPTY_TOP 13
#define WIN_COLOR_BAR_EMPTY 2

// A text of the game data copied with its end mark inside its object, so a
// text that fills it is never read past.
static u8 *CopyText(u8 *dest, u32 room, const u8 *src, u32 srcCapacity)
{
    // Returns the address of the end mark, so that a caller can append a number there. One byte of
    // room is kept for the mark: a room of 8 takes at most 7 characters. The room must be at least
    // 1, because the mark is written in any case.
    u32 i = 0;
    for (; i + 1 < room && i < srcCapacity && src[i] != EOS; i++)
        dest[i] = src[i];
    dest[i] = EOS;
    return &dest[i];
}

static const u8 *BoxRects(const PartyMenuBox *menuBox)
{
    // A null result means the box cannot be drawn. The display methods test it before they call
    // RestoreBox, which reads infoRects without a test of its own.
    if (menuBox == nullptr || menuBox->infoRects == nullptr)
        return nullptr;
    return menuBox->infoRects->dimensions;
}

// Restores the background of a rectangle in tiles, with or without the HP
// bar's frame.
static void RestoreBox(PartyMenuBox *menuBox, u8 x, u8 y, u8 width, u8 height, bool8 hideHP)
{
    // Both column functions take a width and height of 0 as the whole box, which is how the
    // callers redraw a full background.
    if (menuBox->infoRects->blitFunc != nullptr)
        menuBox->infoRects->blitFunc(menuBox->windowId, x, y, width, height, hideHP);
}

static bool8 IsEmptyCritter(Critter *critter)
{
    return GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE;
}

static u8 WindowPalette(u8 windowId)
{
    return (u8)GetWindowAttribute(windowId, WINDOW_PALETTE_NUM);
}

// Colours of palBuffer into consecutive colours of the window's palette.
static void LoadWindowColors(u8 windowId, u8 firstColor, u8 paletteId, u8 count)
{
    const u16 *src = GetPartyMenuPalBufferPtr(paletteId);
    // The pointer is null without a working record, and the second test keeps the whole run of
    // colours inside palBuffer, not just its first entry.
    if (src == nullptr || paletteId + count > ARRAY_COUNT(sPartyMenuInternal->palBuffer))
        return;
    // The target lies in the window's own row of 16 colours: palette 3 with first colour 4 gives
    // index 52. The size is given in bytes, two for each colour.
    LoadPalette(src, (u16)(WindowPalette(windowId) * 16 + firstColor), (u16)(count * sizeof(u16)));
}

// --- Whole boxes ---

void RenderPartyMenuBox(u8 slot)
{
    if (slot >= PARTY_SIZE || sPartyMenuBoxes == nullptr)
        return;
    PartyMenuBox *menuBox = &sPartyMenuBoxes[slot];
    // The partner's slots read gMultiPartnerParty, so they are handled before the test that looks
    // for an empty record in gPlayerParty. They also update background 2, where the other boxes
    // use background 0.
    if (gPartyMenu.menuType == PM_TYPE_MULTI_SHOWCASE && slot >= MULTI_PARTNER_PARTY_SIZE)
    {
        DisplayPartyCritterDataForMultiBattle(slot);
        LoadPartyBoxPalette(menuBox, PM_PAL_PARTNER);
        CopyWindowToVram(menuBox->windowId, COPYWIN_GFX);
        PutWindowTilemap(menuBox->windowId);
        ScheduleBgCopyTilemapToVram(2);
        return;
    }
    if (IsEmptyCritter(&gPlayerParty[slot]))
    {
        DrawEmptySlot(menuBox->windowId);
        CopyWindowToVram(menuBox->windowId, COPYWIN_GFX);
    }
    else
    {
        // The last two branches form a chain: the tutor and evolution method returns TRUE when it
        // has drawn the slot itself, and only on FALSE are the ordinary items drawn.
        if (gPartyMenu.menuType == PM_TYPE_PICK_FOR_BATTLE)
            DisplayPartyCritterDataForChooseMultiple(slot);
        else if (gPartyMenu.menuType == PM_TYPE_MINIGAME)
            DisplayPartyCritterDataForWirelessMinigame(slot);
        else if (!DisplayPartyCritterDataForMoveTutorOrEvolutionItem(slot))
            DisplayPartyCritterData(slot);
        // Sets the colours and starts the sprites' animation for the slot's state. In the showcase
        // no slot counts as selected, whatever slotId holds.
        AnimatePartySlot(slot, gPartyMenu.menuType != PM_TYPE_MULTI_SHOWCASE && slot == gPartyMenu.slotId);
    }
    PutWindowTilemap(menuBox->windowId);
    ScheduleBgCopyTilemapToVram(0);
}

void DisplayPartyCritterData(u8 slot)
{
    if (slot >= PARTY_SIZE || sPartyMenuBoxes == nullptr)
        return;
    Critter *critter = &gPlayerParty[slot];
    PartyMenuBox *menuBox = &sPartyMenuBoxes[slot];
    if (BoxRects(menuBox) == nullptr)
        return;
    // An egg shows nothing but its name, on the background without the HP bar's frame.
    if (GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
    {
        RestoreBox(menuBox, 0, 0, 0, 0, TRUE);
        DisplayPartyCritterNickname(critter, menuBox, DRAW_TEXT_ONLY);
        return;
    }
    // Restoring the whole background also removes the old text, so the items that follow need only
    // DRAW_TEXT_ONLY.
    RestoreBox(menuBox, 0, 0, 0, 0, FALSE);
    DisplayPartyCritterNickname(critter, menuBox, DRAW_TEXT_ONLY);
    DisplayPartyCritterLevelCheck(critter, menuBox, DRAW_TEXT_ONLY);
    DisplayPartyCritterGenderSpikeletCheck(critter, menuBox, DRAW_TEXT_ONLY);
    DisplayPartyCritterHPCheck(critter, menuBox, DRAW_TEXT_ONLY);
    DisplayPartyCritterMaxHPCheck(critter, menuBox, DRAW_TEXT_ONLY);
    // The bar ends with a copy of the window's pixels to VRAM, so it stands after the other items.
    DisplayPartyCritterHPBarCheck(critter, menuBox);
}

void DisplayPartyCritterDescriptionData(u8 slot, u8 descriptionId)
{
    if (slot >= PARTY_SIZE || sPartyMenuBoxes == nullptr)
        return;
    Critter *critter = &gPlayerParty[slot];
    PartyMenuBox *menuBox = &sPartyMenuBoxes[slot];
    if (BoxRects(menuBox) == nullptr)
        return;
    // The description replaces the HP items, hence the background without the bar's frame.
    RestoreBox(menuBox, 0, 0, 0, 0, TRUE);
    DisplayPartyCritterNickname(critter, menuBox, DRAW_TEXT_ONLY);
    // An egg keeps its level and gender hidden here too, but still gets the description.
    if (!GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
    {
        DisplayPartyCritterLevelCheck(critter, menuBox, DRAW_TEXT_ONLY);
        DisplayPartyCritterGenderSpikeletCheck(critter, menuBox, DRAW_TEXT_ONLY);
    }
    DisplayPartyCritterDescriptionText(descriptionId, menuBox, DRAW_TEXT_ONLY);
}

void DisplayPartyCritterDataForChooseMultiple(u8 slot)
{
    if (slot >= PARTY_SIZE)
        return;
    // Eligibility decides first, so a creature that fails the rules shows as not able whatever the
    // picks hold.
    if (!GetBattleEntryEligibility(&gPlayerParty[slot]))
    {
        DisplayPartyCritterDescriptionData(slot, PARTYBOX_DESC_NOT_ABLE);
        return;
    }
    // A union room battle takes two picks, so a third place is not looked at there.
    u8 positions = gPartyMenu.chooseCrittersBattleType == CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE ? 2 : 3;
    for (u8 i = 0; i < positions; i++)
    {
        // Picks are stored counted from 1. If party slot 4 was picked second, place 1 holds 5 and
        // the box shows the Second text.
        if (gSelectedOrderFromParty[i] == slot + 1)
        {
            DisplayPartyCritterDescriptionData(slot, (u8)(PARTYBOX_DESC_FIRST + i));
            return;
        }
    }
    DisplayPartyCritterDescriptionData(slot, PARTYBOX_DESC_ABLE);
}

void DisplayPartyCritterDataForWirelessMinigame(u8 slot)
{
    if (slot >= PARTY_SIZE)
        return;
    // The mask was built by SetPartyCrittersAllowedInMinigame, which must have run before the
    // boxes are drawn.
    bool8 allowed = (gPartyMenu.data[0] >> slot) & 1;
    DisplayPartyCritterDescriptionData(slot, allowed ? PARTYBOX_DESC_ABLE_2 : PARTYBOX_DESC_NOT_ABLE);
}

// TRUE means that the slot has been drawn here; FALSE leaves it to the caller, which then draws
// the ordinary items.
bool8 DisplayPartyCritterDataForMoveTutorOrEvolutionItem(u8 slot)
{
    if (slot >= PARTY_SIZE)
        return FALSE;
    Critter *critter = &gPlayerParty[slot];
    if (gPartyMenu.action == PM_ACTION_TUTOR)
    {
        gSpecialVar_Result = 0;
        // Tutors above this id get ordinary boxes with no word on who can learn.
        if (gSpecialVar_0x8005 > MAX_TUTOR_WITH_DESCRIPTION)
            return FALSE;
        // Item 0 lies below ITEM_TM01, which makes CanCritterLearnTMTutor take its tutor path.
        DisplayPartyCritterDataToTeachMove(slot, 0, (u8)gSpecialVar_0x8005);
        return TRUE;
    }
    if (gPartyMenu.action != PM_ACTION_USE_ITEM)
        return FALSE;
    u16 item = gPartyMenu.bagItem;
    switch (CheckIfItemIsTMHMOrEvolutionStone(item))
    {
    case ITEM_KIND_TM_HM:
        DisplayPartyCritterDataToTeachMove(slot, item, 0);
        return TRUE;
    case ITEM_KIND_EVOLUTION_ITEM:
        // A creature the item can evolve gets no special text and falls back to the ordinary box.
        // Eggs, and creatures without a target species for this item, are marked as having no use
        // for it.
        if (!GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr) &&
            GetEvolutionTargetSpecies(critter, EVO_MODE_ITEM_CHECK, item) != SPECIES_NONE)
            return FALSE;
        DisplayPartyCritterDescriptionData(slot, PARTYBOX_DESC_NO_USE);
        return TRUE;
    default:
        return FALSE;
    }
}

void DisplayPartyCritterDataToTeachMove(u8 slot, u16 item, u8 tutor)
{
    if (slot >= PARTY_SIZE)
        return;
    // The answer of CanCritterLearnTMTutor maps to three texts: an egg and a creature that cannot
    // learn the move share one, and the default case is the creature that can.
    switch (CanCritterLearnTMTutor(&gPlayerParty[slot], item, tutor))
    {
    case ALREADY_KNOWS_MOVE:
        DisplayPartyCritterDescriptionData(slot, PARTYBOX_DESC_LEARNED);
        break;
    case CANNOT_LEARN_MOVE:
    case CANNOT_LEARN_MOVE_IS_EGG:
        DisplayPartyCritterDescriptionData(slot, PARTYBOX_DESC_NOT_ABLE_2);
        break;
    default:
        DisplayPartyCritterDescriptionData(slot, PARTYBOX_DESC_ABLE_3);
        break;
    }
}

// Static: the conversion of a short name is bounded by the place that holds
// the text.
static u8 sPartnerNickname[TEXT_ROOM];

void DisplayPartyCritterDataForMultiBattle(u8 slot)
{
    if (slot < MULTI_PARTNER_PARTY_SIZE || slot >= PARTY_SIZE || sPartyMenuBoxes == nullptr)
        return;
    PartyMenuBox *menuBox = &sPartyMenuBoxes[slot];
    // The first partner slot reads record 0, hence the subtraction; the range test above keeps the
    // index from going negative.
    const MultiBattleCritterTx *record = &gMultiPartnerParty[slot - MULTI_PARTNER_PARTY_SIZE];
    // A peer's record: a species past the creature list is an empty slot.
    if (record->species == SPECIES_NONE || record->species > PARTY_PARTNER_MAX_SPECIES)
    {
        DrawEmptySlot(menuBox->windowId);
        return;
    }
    const u8 *rects = BoxRects(menuBox);
    if (rects == nullptr)
        return;
    RestoreBox(menuBox, 0, 0, 0, 0, FALSE);
    // Filling the buffer with end marks first closes a name that takes up the whole field of the
    // record.
    memset(sPartnerNickname, EOS, sizeof(sPartnerNickname));
    memcpy(sPartnerNickname, record->nickname, sizeof(record->nickname));
    StringGet_Nickname(sPartnerNickname);
    if (StringLength(sPartnerNickname) <= 5)
        ConvertInternationalString(sPartnerNickname, LANGUAGE_JAPANESE);
    // The record's plain values go straight to the drawing methods, as there is no Critter to read
    // from. Ailments are not looked at on this path, so the level is drawn in every case.
    DisplayPartyCritterBarDetail(menuBox->windowId, sPartnerNickname, COLOR_SET_TEXT, &rects[RECT_NICKNAME]);
    DisplayPartyCritterLevel(record->level, menuBox);
    DisplayPartyCritterGender(record->gender, record->species, sPartnerNickname, menuBox);
    DisplayPartyCritterHP(record->hp, menuBox);
    DisplayPartyCritterMaxHP(record->maxhp, menuBox);
    DisplayPartyCritterHPBar(record->hp, record->maxhp, menuBox);
}

// One set-up step: the slot in the working record's data word 0.
static bool8 RunForNextSlot(void (*func)(u8 slot))
{
    // Without a working record the loop counts as finished, so a caller that waits for TRUE does
    // not wait for ever.
    if (sPartyMenuInternal == nullptr)
        return TRUE;
    // A reference, so the increment below is kept for the next call. Starting from 0, five calls
    // return FALSE and the sixth handles slot 5 and returns TRUE. The word is not reset at the
    // end, so it must be set back to 0 before another loop uses it.
    s16 &slot = sPartyMenuInternal->data[0];
    if (slot >= 0 && slot < PARTY_SIZE)
        func((u8)slot);
    if (++slot < PARTY_SIZE)
        return FALSE;
    return TRUE;
}

bool8 RenderPartyMenuBoxes(void)
{
    return RunForNextSlot(RenderPartyMenuBox);
}

// Uses the same data word as RenderPartyMenuBoxes, so the two loops must run one after the other,
// with the word back at 0 in between.
bool8 CreatePartyCritterSpritesLoop(void)
{
    return RunForNextSlot(CreatePartyCritterSprites);
}

// --- Data items ---

void DisplayPartyCritterBarDetail(u8 windowId, const u8 *str, u8 colorSet, const u8 *rect)
{
    if (colorSet >= PARTY_FONT_COLOR_SETS)
        return;
    // A colour set is three consecutive bytes of the table, so set 2 starts at byte 6.
    AddTextPrinterParameterized3(windowId, FONT_SMALL, rect[0], rect[1], &sFontColorTable[colorSet * 3],
                                 NO_PRINT_DELAY, str);
}

void DisplayPartyCritterNickname(Critter *critter, PartyMenuBox *menuBox, u8 mode)
{
    const u8 *rects = BoxRects(menuBox);
    if (rects == nullptr || IsEmptyCritter(critter))
        return;
    u8 nickname[TEXT_ROOM];
    GetCritterNickname(critter, nickname);
    const u8 *r = &rects[RECT_NICKNAME];
    // Rectangles are in pixels and the restore works in tiles, so the shift by 3 divides by 8: an
    // x of 24 becomes tile 3. The name itself is printed in every mode, unlike the level and the
    // HP.
    if (mode == DRAW_MENU_BOX_AND_TEXT)
        RestoreBox(menuBox, r[0] >> 3, r[1] >> 3, r[2] >> 3, r[3] >> 3, FALSE);
    DisplayPartyCritterBarDetail(menuBox->windowId, nickname, COLOR_SET_TEXT, r);
}

void DisplayPartyCritterLevelCheck(Critter *critter, PartyMenuBox *menuBox, u8 mode)
{
    const u8 *rects = BoxRects(menuBox);
    if (rects == nullptr || IsEmptyCritter(critter))
        return;
    // With an ailment the status icon stands where the level would.
    u8 ailment = GetCritterAilment(critter);
    // AILMENT_PKRS does not count as a status here, so the level is still drawn with it.
    if (ailment != AILMENT_NONE && ailment != AILMENT_PKRS)
        return;
    const u8 *r = &rects[RECT_LEVEL];
    // The restored area begins one tile row below the row the text's y falls in: for a y of 20
    // that is row 3, not row 2. The gender and HP items do the same.
    if (mode != DRAW_TEXT_ONLY)
        RestoreBox(menuBox, r[0] >> 3, (u8)((r[1] >> 3) + 1), r[2] >> 3, r[3] >> 3, FALSE);
    if (mode != DRAW_MENU_BOX_ONLY)
        DisplayPartyCritterLevel((u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr), menuBox);
}

void DisplayPartyCritterLevel(u8 level, PartyMenuBox *menuBox)
{
    const u8 *rects = BoxRects(menuBox);
    if (rects == nullptr)
        return;
    u8 text[TEXT_ROOM];
    // With a room of 8 the prefix has at most 7 characters, so up to three digits and the end mark
    // always fit in the buffer.
    u8 *end = CopyText(text, 8, gText_Lv, sizeof(gText_Lv));
    ConvertIntToDecimalStringN(end, level, STR_CONV_MODE_LEFT_ALIGN, 3);
    DisplayPartyCritterBarDetail(menuBox->windowId, text, COLOR_SET_TEXT, &rects[RECT_LEVEL]);
}

void DisplayPartyCritterGenderSpikeletCheck(Critter *critter, PartyMenuBox *menuBox, u8 mode)
{
    const u8 *rects = BoxRects(menuBox);
    if (rects == nullptr)
        return;
    const u8 *r = &rects[RECT_GENDER];
    // The background is restored before the species test, so old text is removed in this mode even
    // when the record is empty.
    if (mode == DRAW_MENU_BOX_AND_TEXT)
        RestoreBox(menuBox, r[0] >> 3, (u8)((r[1] >> 3) + 1), r[2] >> 3, r[3] >> 3, FALSE);
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    if (species == SPECIES_NONE)
        return;
    u8 nickname[TEXT_ROOM];
    GetCritterNickname(critter, nickname);
    DisplayPartyCritterGender(GetCritterGender(critter), species, nickname, menuBox);
}

void DisplayPartyCritterGender(u8 gender, u16 species, const u8 *nickname, PartyMenuBox *menuBox)
{
    const u8 *rects = BoxRects(menuBox);
    if (rects == nullptr || species == SPECIES_NONE)
        return;
    // The names of these two species already show the symbol. It is left out only while the
    // creature bears its species name; with a nickname of its own the symbol is drawn as usual.
    if ((species == SPECIES_MALE_SYMBOL_NAME || species == SPECIES_FEMALE_SYMBOL_NAME) &&
        StringCompareN(nickname, gSpeciesNames[species], sizeof(gSpeciesNames[species])) == 0)
        return;
    u8 text[TEXT_ROOM];
    switch (gender)
    {
    case CRITTER_MALE:
        // Both symbols are printed with the same colour set. What differs is the pair of colours
        // loaded into window colours 11 and 12, taken from buffer entry 59 for a male and 75 for a
        // female.
        LoadWindowColors(menuBox->windowId, WIN_COLOR_GENDER, 59, 2);
        CopyText(text, sizeof(text), gText_MaleSymbol, sizeof(gText_MaleSymbol));
        break;
    case CRITTER_FEMALE:
        LoadWindowColors(menuBox->windowId, WIN_COLOR_GENDER, 75, 2);
        CopyText(text, sizeof(text), gText_FemaleSymbol, sizeof(gText_FemaleSymbol));
        break;
    // Any other gender draws nothing.
    default:
        return;
    }
    DisplayPartyCritterBarDetail(menuBox->windowId, text, COLOR_SET_GENDER, &rects[RECT_GENDER]);
}

void DisplayPartyCritterHPCheck(Critter *critter, PartyMenuBox *menuBox, u8 mode)
{
    const u8 *rects = BoxRects(menuBox);
    if (rects == nullptr || IsEmptyCritter(critter))
        return;
    const u8 *r = &rects[RECT_HP];
    if (mode != DRAW_TEXT_ONLY)
        RestoreBox(menuBox, r[0] >> 3, (u8)((r[1] >> 3) + 1), r[2] >> 3, r[3] >> 3, FALSE);
    if (mode != DRAW_MENU_BOX_ONLY)
        DisplayPartyCritterHP((u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr), menuBox);
}

void DisplayPartyCritterHP(u16 hp, PartyMenuBox *menuBox)
{
    const u8 *rects = BoxRects(menuBox);
    if (rects == nullptr)
        return;
    u8 text[TEXT_ROOM];
    // Right alignment gives the number three places whatever its size, so the closing character
    // stays in one column.
    u8 *end = ConvertIntToDecimalStringN(text, hp, STR_CONV_MODE_RIGHT_ALIGN, 3);
    // This overwrites the end mark of the conversion, so a new one has to follow it.
    end[0] = HP_END_CHAR;
    end[1] = EOS;
    DisplayPartyCritterBarDetail(menuBox->windowId, text, COLOR_SET_TEXT, &rects[RECT_HP]);
}

void DisplayPartyCritterMaxHPCheck(Critter *critter, PartyMenuBox *menuBox, u8 mode)
{
    const u8 *rects = BoxRects(menuBox);
    if (rects == nullptr || IsEmptyCritter(critter))
        return;
    const u8 *r = &rects[RECT_MAX_HP];
    // Here the restored area starts one tile further right as well as one lower, unlike the other
    // items.
    if (mode != DRAW_TEXT_ONLY)
        RestoreBox(menuBox, (u8)((r[0] >> 3) + 1), (u8)((r[1] >> 3) + 1), r[2] >> 3, r[3] >> 3, FALSE);
    if (mode != DRAW_MENU_BOX_ONLY)
        DisplayPartyCritterMaxHP((u16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr), menuBox);
}

void DisplayPartyCritterMaxHP(u16 maxHP, PartyMenuBox *menuBox)
{
    const u8 *rects = BoxRects(menuBox);
    if (rects == nullptr)
        return;
    u8 text[TEXT_ROOM];
    // The slash goes in first and the number is written over its end mark, giving one string with
    // a single position.
    u8 *end = CopyText(text, 8, gText_Slash, sizeof(gText_Slash));
    ConvertIntToDecimalStringN(end, maxHP, STR_CONV_MODE_RIGHT_ALIGN, 3);
    DisplayPartyCritterBarDetail(menuBox->windowId, text, COLOR_SET_TEXT, &rects[RECT_MAX_HP]);
}

// Takes no mode, because the bar is drawn over its full width, filled and empty part alike, and
// needs no restored background.
void DisplayPartyCritterHPBarCheck(Critter *critter, PartyMenuBox *menuBox)
{
    if (IsEmptyCritter(critter))
        return;
    DisplayPartyCritterHPBar((u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr),
                             (u16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr), menuBox);
}

// Values past the signed range of the bar's arithmetic count as its top.
static s16 BarValue(u16 value)
{
    // Without the limit, a value such as 40000 would become -25536 as an s16.
    return value > 0x7FFF ? (s16)0x7FFF : (s16)value;
}

void DisplayPartyCritterHPBar(u16 hp, u16 maxHP, PartyMenuBox *menuBox)
{
    const u8 *rects = BoxRects(menuBox);
    if (rects == nullptr)
        return;
    const u8 *r = &rects[RECT_HP_BAR];
    u8 x = r[0], y = r[1], width = r[2];
    u8 firstColor;
    // A full bar shares the colours of a green one, and every level without a case of its own
    // takes the last set.
    switch (GetHPBarLevel(BarValue(hp), BarValue(maxHP)))
    {
    case HP_BAR_GREEN:
    case HP_BAR_FULL:
        firstColor = 57;
        break;
    case HP_BAR_YELLOW:
        firstColor = 73;
        break;
    default:
        firstColor = 89;
        break;
    }
    // The fill is drawn in window colours 9 and 10 at every level, so it is this load that decides
    // how the bar looks.
    LoadWindowColors(menuBox->windowId, WIN_COLOR_HP_BAR, firstColor, 2);
    // The fraction keeps within the bar: HP above the maximum fills it, a
    // maximum of 0 leaves it empty.
    u8 filled = GetScaledHPFraction(BarValue(hp), BarValue(maxHP), width);
    if (filled > width)
        filled = width;
    u8 windowId = menuBox->windowId;
    // The bar is three pixels high: one row in colour 10 above two rows in colour 9. With a width
    // of 48 and 12 filled, the empty part below starts at x + 12 and is 36 wide; a full bar has no
    // empty part.
    FillWindowPixelRect(windowId, PIXEL_FILL(WIN_COLOR_HP_BAR + 1), x, y, filled, 1);
    FillWindowPixelRect(windowId, PIXEL_FILL(WIN_COLOR_HP_BAR), x, (u16)(y + 1), filled, 2);
    if (filled < width)
    {
        FillWindowPixelRect(windowId, PIXEL_FILL(WIN_COLOR_BAR_EMPTY_TOP), (u16)(x + filled), y, (u16)(width - filled),
                            1);
        FillWindowPixelRect(windowId, PIXEL_FILL(WIN_COLOR_BAR_EMPTY), (u16)(x + filled), (u16)(y + 1),
                            (u16)(width - filled), 2);
    }
    CopyWindowToVram(windowId, COPYWIN_GFX);
}

void DisplayPartyCritterDescriptionText(u8 descriptionId, PartyMenuBox *menuBox, u8 mode)
{
    if (BoxRects(menuBox) == nullptr)
        return;
    const PartyMenuBoxInfoRects *info = menuBox->infoRects;
    // Restores only the description's own area, and always without the HP bar's frame, since the
    // two share the box.
    if (mode != DRAW_TEXT_ONLY)
        RestoreBox(menuBox, info->descTextLeft >> 3, info->descTextTop >> 3, info->descTextWidth >> 3,
                   info->descTextHeight >> 3, TRUE);
    // An id past the string table prints nothing, though its background may already have been
    // restored.
    if (mode == DRAW_MENU_BOX_ONLY || descriptionId >= PARTYBOX_DESC_COUNT)
        return;
    u8 text[TEXT_ROOM];
    // The table holds bare pointers, so the size of the text cannot be taken from it.
    // PARTY_TEXT_CAPACITY fits because all the texts in the table are declared with that size.
    CopyText(text, sizeof(text), sDescriptionStringTable[descriptionId], PARTY_TEXT_CAPACITY);
    AddTextPrinterParameterized3(menuBox->windowId, FONT_NORMAL_COPY_1, info->descTextLeft, info->descTextTop,
                                 &sFontColorTable[COLOR_SET_TEXT * 3], NO_PRINT_DELAY, text);
}

// --- Selection and colours ---

static void AnimateButton(u8 top, u8 ballSpriteId, u8 selected)
{
    // Only the palette number of the button's tiles changes, 2 when selected and 1 when not; the
    // tiles drawn by DrawCancelConfirmButtons stay.
    SetBgTilemapPalette(1, BUTTON_X, top, PARTY_BUTTON_WIDTH, PARTY_BUTTON_HEIGHT, selected ? 2 : 1);
    PartyMenuStartSpriteAnim(ballSpriteId, selected ? 1 : 0);
    ScheduleBgCopyTilemapToVram(1);
}

void AnimatePartySlot(u8 slot, u8 selected)
{
    if (sPartyMenuInternal == nullptr)
        return;
    // The two buttons have slot ids of their own and must be handled before the range test below,
    // which turns away everything that is not a party slot.
    if (slot == PARTY_SLOT_CONFIRM)
    {
        AnimateButton(CONFIRM_BUTTON_Y, sPartyMenuInternal->spriteIdConfirmCritterBall, selected);
        return;
    }
    if (slot == PARTY_SLOT_CANCEL)
    {
        // In the choose-several menu the cancel button stands at row 18, under the confirm button,
        // and otherwise at row 17. The row must match where the tiles were drawn, or the wrong
        // tiles would change colour.
        AnimateButton(sPartyMenuInternal->chooseMultiple ? MULTI_CANCEL_BUTTON_Y : CANCEL_BUTTON_Y,
                      sPartyMenuInternal->spriteIdCancelCritterBall, selected);
        return;
    }
    // An empty slot keeps the look DrawEmptySlot gave it, whether the cursor is on it or not.
    if (slot >= PARTY_SIZE || sPartyMenuBoxes == nullptr || IsEmptyCritter(&gPlayerParty[slot]))
        return;
    PartyMenuBox *menuBox = &sPartyMenuBoxes[slot];
    LoadPartyBoxPalette(menuBox, GetPartyBoxPaletteFlags(slot, selected));
    AnimateSelectedPartyIcon(menuBox->critterSpriteId, selected);
    PartyMenuStartSpriteAnim(menuBox->critterballSpriteId, selected ? 1 : 0);
}

u8 GetPartyBoxPaletteFlags(u8 slot, u8 selected)
{
    // Collects every state that holds for the slot without ranking them; LoadPartyBoxPalette
    // decides which one shows.
    u8 flags = 0;
    if (selected)
        flags |= PM_PAL_SELECTED;
    if (slot < PARTY_SIZE && GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_HP, nullptr) == 0)
        flags |= PM_PAL_FAINTED;
    // These are the partner's positions in the multi layout, the same three that
    // TrySwitchInCritter refuses.
    if (gPartyMenu.layout == PM_LAYOUT_MULTI && (slot == 1 || slot == 4 || slot == 5))
        flags |= PM_PAL_PARTNER;
    if (gPartyMenu.action == PM_ACTION_SWITCH_TARGET && (slot == gPartyMenu.slotId || slot == gPartyMenu.slotId2))
        flags |= PM_PAL_SWITCH_PAIR;
    // Applies to every slot while the action lasts, where the switch pair above covers just the
    // two slots involved.
    if (gPartyMenu.action == PM_ACTION_SWITCHING)
        flags |= PM_PAL_SWITCHING;
    if (gPartyMenu.action == PM_ACTION_SOFTBOILED_TARGET && slot == gPartyMenu.slotId)
        flags |= PM_PAL_SOFTBOILED;
    return flags;
}

// The box colours by state, the first matching row deciding: flag, whether
// it needs the slot selected (1), unselected (0) or either (2), the first of
// the body's three colours and the frame's first colour (its other two
// follow six further on).
struct BoxPaletteRow
{
    u8 flag;
    u8 selected;
    u8 body;
    u8 frame;
};
// The order of the rows is the ranking. An unselected slot that is both fainted and the partner's
// matches the fainted row first and takes 84 and 81, not 68 and 65. The two rows with flag 0 must
// stay last, because they match any flags.
static const BoxPaletteRow sBoxPaletteRows[] = {
    {PM_PAL_SOFTBOILED, 1, 100, 97},
    {PM_PAL_SOFTBOILED, 0, 100, 161},
    {PM_PAL_SWITCHING, 2, 100, 161},
    {PM_PAL_SWITCH_PAIR, 1, 100, 97},
    {PM_PAL_SWITCH_PAIR, 0, 100, 161},
    {PM_PAL_FAINTED, 1, 148, 97},
    {PM_PAL_FAINTED, 0, 84, 81},
    {PM_PAL_PARTNER, 1, 132, 97},
    {PM_PAL_PARTNER, 0, 68, 65},
    {0, 1, 116, 97},
    {0, 0, 52, 49},
};

void LoadPartyBoxPalette(PartyMenuBox *menuBox, u8 flags)
{
    if (menuBox == nullptr)
        return;
    // The masked value is compared directly with the 1 and 0 of the rows, which works only while
    // PM_PAL_SELECTED is bit 0.
    u8 selected = flags & PM_PAL_SELECTED;
    for (const BoxPaletteRow &row : sBoxPaletteRows)
    {
        if (row.flag != 0 && !(flags & row.flag))
            continue;
        // A row marked 2 accepts both states, which is why PM_PAL_SWITCHING needs a single row.
        if (row.selected != 2 && row.selected != selected)
            continue;
        // The body fills window colours 4 to 6 and the frame colours 1, 7 and 8. For the plain
        // selected row, buffer entries 116 to 118 go to 4 to 6, entry 97 to 1, and entries 103 and
        // 104 to 7 and 8.
        LoadWindowColors(menuBox->windowId, 4, row.body, 3);
        LoadWindowColors(menuBox->windowId, 1, row.frame, 1);
        LoadWindowColors(menuBox->windowId, 7, (u8)(row.frame + 6), 2);
        return;
    }
}

void DrawCancelConfirmButtons(void)
{
    CopyToBgTilemapBufferRect_ChangePalette(1, sConfirmButton_Tilemap, BUTTON_X, CONFIRM_BUTTON_Y, PARTY_BUTTON_WIDTH,
                                            PARTY_BUTTON_HEIGHT, BUTTON_PALETTE_ARG);
    // Draws the cancel button at its choose-several row, so AnimatePartySlot finds it only while
    // chooseMultiple is set.
    CopyToBgTilemapBufferRect_ChangePalette(1, sCancelButton_Tilemap, BUTTON_X, MULTI_CANCEL_BUTTON_Y,
                                            PARTY_BUTTON_WIDTH, PARTY_BUTTON_HEIGHT, BUTTON_PALETTE_ARG);
    ScheduleBgCopyTilemapToVram(1);
}

// --- Backgrounds ---

// Tiles the set-up decompressed: the size in the data's header, nothing when
// it is above what the set-up accepts, at least one tile.
static u32 PartyBgTileCount(void)
{
    // With no tile buffer the count is 0, and GetPartyMenuBgTile then returns null for every tile.
    if (sPartyBgGfxTilemap == nullptr)
        return 0;
    u32 size = GetDecompressedDataSize(gPartyMenuBg_Gfx);
    if (size > PARTY_BG_GFX_MAX_BYTES)
        size = 0;
    // Only whole tiles count, so 100 bytes give 3. A size turned to 0 above still gives 1, which
    // leaves tile 0 readable.
    return (size < TILE_BYTES ? TILE_BYTES : size) / TILE_BYTES;
}

u8 *GetPartyMenuBgTile(u16 tile)
{
    // A tilemap entry past the data gives null instead of an address outside the buffer, and
    // callers must test for it. Tile 2 starts at byte 64.
    if (tile >= PartyBgTileCount())
        return nullptr;
    return &sPartyBgGfxTilemap[tile * TILE_BYTES];
}

u16 *GetPartyMenuPalBufferPtr(u8 paletteId)
{
    if (sPartyMenuInternal == nullptr)
        return nullptr;
    // The id is not checked here, so the caller makes sure that what it reads ends inside the
    // buffer, as LoadWindowColors does.
    return &sPartyMenuInternal->palBuffer[paletteId];
}

void BlitBitmapToPartyWindow(u8 windowId, const u8 *tilemap, u8 tilemapWidth, u8 tilemapHeight, u8 x, u8 y, u8 width,
                             u8 height)
{
    // The rectangle is in tiles, and a width or height of 0 draws nothing.
    u32 size = (u32)width * height * TILE_BYTES;
    if (size == 0)
        return;
    // The memory is zeroed because tiles outside the tilemap, or missing from the tile data, are
    // skipped below and then stay colour 0.
    u8 *pixels = (u8 *)AllocZeroed(size);
    // When memory runs short the window keeps its old pixels.
    if (pixels == nullptr)
        return;
    for (u32 i = 0; i < height; i++)
    {
        for (u32 j = 0; j < width; j++)
        {
            // The same x and y serve as the offset in the tilemap and in the window, so a part of
            // a box is always redrawn from the matching part of its tilemap.
            if (x + j >= tilemapWidth || y + i >= tilemapHeight)
                continue;
            // The tilemap is stored row by row: in one 10 tiles wide, x 2 and y 1 begin at entry
            // 12.
            const u8 *tile = GetPartyMenuBgTile(tilemap[(y + i) * tilemapWidth + x + j]);
            if (tile != nullptr)
                memcpy(&pixels[(i * width + j) * TILE_BYTES], tile, TILE_BYTES);
        }
    }
    // The window call works in pixels, hence the factor 8 on each tile measure.
    BlitBitmapToWindow(windowId, pixels, (u16)(x * 8), (u16)(y * 8), (u16)(width * 8), (u16)(height * 8));
    Free(pixels);
}

void BlitBitmapToPartyWindow_LeftColumn(u8 windowId, u8 x, u8 y, u8 width, u8 height, bool8 hideHP)
{
    // Only both being 0 asks for the whole box; a single 0 leaves an empty rectangle that draws
    // nothing. The position is not changed, so a caller that wants the whole box passes 0 for x
    // and y too.
    if (width == 0 && height == 0)
    {
        width = PARTY_MAIN_BOX_WIDTH;
        height = PARTY_MAIN_BOX_HEIGHT;
    }
    BlitBitmapToPartyWindow(windowId, hideHP ? sSlotTilemap_MainNoHP : sSlotTilemap_Main, PARTY_MAIN_BOX_WIDTH,
                            PARTY_MAIN_BOX_HEIGHT, x, y, width, height);
}

void BlitBitmapToPartyWindow_RightColumn(u8 windowId, u8 x, u8 y, u8 width, u8 height, bool8 hideHP)
{
    // Follows the same rule as the left column, with the measures of the wide box.
    if (width == 0 && height == 0)
    {
        width = PARTY_WIDE_BOX_WIDTH;
        height = PARTY_WIDE_BOX_HEIGHT;
    }
    BlitBitmapToPartyWindow(windowId, hideHP ? sSlotTilemap_WideNoHP : sSlotTilemap_Wide, PARTY_WIDE_BOX_WIDTH,
                            PARTY_WIDE_BOX_HEIGHT, x, y, width, height);
}

void DrawEmptySlot(u8 windowId)
{
    // There is only a wide tilemap for empty slots, so this size is used whichever window is
    // passed.
    BlitBitmapToPartyWindow(windowId, sSlotTilemap_WideEmpty, PARTY_WIDE_BOX_WIDTH, PARTY_WIDE_BOX_HEIGHT, 0, 0,
                            PARTY_WIDE_BOX_WIDTH, PARTY_WIDE_BOX_HEIGHT);
}
