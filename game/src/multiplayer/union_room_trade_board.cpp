// The union room's trading board: registering a creature for trade at the
// attendant, the board of the other players' offers, the party checks and
// the room's states that run them.
#include "multiplayer/union_room_trade_board.h"

#include <cstdio>
#include <cstring>

#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "gfx/field_message_box.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "link/wireless.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "party/party_menu_battle_entry.h"
#include "script/event_data.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"

// Runs the trading board as a set of union room states, one step per call. The registration path
// goes from the attendant's menu through the party screen and the type menu to publishing the
// player's offer. The trade path goes from the board through a party check and the party screen to
// a connection with the offering player. sUnionRoomTrade carries the purpose and the chosen
// creature across the party screen, and CheckSelectingCritter picks either path up again
// afterwards. The board draws and selects its rows through the same offer search, so both number
// the offers alike.
#define TRADE_BOARD_TEXT_DATA(name, forms) PC_ASSET_DATA(u8, name, (forms) * UR_TEXT_CAPACITY);
TRADE_BOARD_TEXTS(TRADE_BOARD_TEXT_DATA)
#undef TRADE_BOARD_TEXT_DATA

#define SE_WALL_HIT 7
#define tGroupIdx 1

const u8 sTradeBoardTypeOrder[TRADE_BOARD_TYPE_CHOICES] = {0, 10, 11, 13, 12, 15, 4, 5, 2, 14, 1, 3, 6, 7, 16, 8, 17};

// --- The record ---

void ResetUnionRoomTrade(UnionRoomTrade *trade)
{
    memset(trade, 0, sizeof(*trade));
}

u16 Script_ResetUnionRoomTrade(void)
{
    ResetUnionRoomTrade(&sUnionRoomTrade);
    return 0;
}

// A slot outside the party falls back to slot 0, so the pointer stays inside gPlayerParty.
static Critter *PartySlot(u32 partySlot)
{
    return &gPlayerParty[partySlot < PARTY_SIZE ? partySlot : 0];
}

// Fills the player fields, which describe the player's own registered offer. The result lets the
// caller skip the type menu for an egg; the requested type is not touched here.
bool8 RegisterTradeCritterAndGetIsEgg(u32 partySlot, UnionRoomTrade *trade)
{
    Critter *c = PartySlot(partySlot);
    trade->playerSpecies = (u16)GetCritterData3(c, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    trade->playerLevel = (u16)GetCritterData3(c, CRITTER_FIELD_LEVEL, nullptr);
    trade->playerPersonality = GetCritterData3(c, CRITTER_FIELD_PERSONALITY, nullptr);
    return trade->playerSpecies == SPECIES_EGG;
}

// Fills the second set of fields with the creature given for someone else's offer, so the player's
// own registration remains in the record beside it.
void RegisterTradeCritter(u32 partySlot, UnionRoomTrade *trade)
{
    Critter *c = PartySlot(partySlot);
    trade->species = (u16)GetCritterData3(c, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    trade->level = (u16)GetCritterData3(c, CRITTER_FIELD_LEVEL, nullptr);
    trade->personality = GetCritterData3(c, CRITTER_FIELD_PERSONALITY, nullptr);
}

// Finds the creature again by personality and species instead of by a stored slot, so it is still
// found if the party order has changed. Id 0 looks up the player's registered creature and any
// other id the one offered in a trade. A result of 0 means that slot 0 matched or that nothing
// did.
u8 GetPartyPositionOfRegisteredCritter(const UnionRoomTrade *trade, u8 multiplayerId)
{
    u16 species = multiplayerId == 0 ? trade->playerSpecies : trade->species;
    u32 personality = multiplayerId == 0 ? trade->playerPersonality : trade->personality;
    for (u8 i = 0; i < gPlayerPartyCount && i < PARTY_SIZE; i++)
    {
        Critter *c = &gPlayerParty[i];
        if (GetCritterData3(c, CRITTER_FIELD_PERSONALITY, nullptr) == personality &&
            GetCritterData3(c, CRITTER_FIELD_SPECIES_OR_EGG, nullptr) == species)
            return i;
    }
    return 0;
}

// Returns 0 when the party can answer the offer, 1 when no creature has the wanted type and 2 when
// an egg is offered but the party has none. For an egg the type argument is ignored, as eggs are
// traded for eggs.
u8 IsRequestedTradeInPlayerParty(u32 type, u32 species)
{
    if (species == SPECIES_EGG)
    {
        for (u8 i = 0; i < gPlayerPartyCount && i < PARTY_SIZE; i++)
            if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr) == SPECIES_EGG)
                return 0;
        return 2;
    }
    for (u8 i = 0; i < gPlayerPartyCount && i < PARTY_SIZE; i++)
    {
        u32 s = GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        // Empty slots and species numbers past the table are skipped before gSpeciesInfo is
        // indexed.
        if (s == 0 || s >= NUM_SPECIES_INFO)
            continue;
        // Either of the two types is enough, so a creature of types 10 and 2 answers a request for
        // type 2.
        if (gSpeciesInfo[s].types[0] == type || gSpeciesInfo[s].types[1] == type)
            return 0;
    }
    return 1;
}

// --- The board ---

// A peer's offer outside the species table or asking for a type past the
// last one is shown as an empty row (reported once per offer seen).
bool8 IsTradeBoardOfferValid(const WlxGameData *data)
{
    u16 species = WlxTradeSpecies(data);
    // Species 0 means that the player has no offer, which is an ordinary case and not a malformed
    // one.
    if (species == 0)
        return FALSE;
    // The egg number is let through whatever the table size, because the board prints a fixed text
    // for it and does not look up a species name.
    if ((species >= NUM_SPECIES_INFO && species != SPECIES_EGG) || WlxTradeType(data) > TRADE_BOARD_MAX_TYPE)
        return FALSE;
    return TRUE;
}

static void ReportBadOffer(const WlxPlayer *p)
{
    static u32 sLastReported;
    // Joins the trainer id and the packed offer into one key. The board searches the list again
    // for each row it draws, and the key keeps repeated finds of the same offer from filling the
    // log.
    u32 key = ((u32)WlxTrainerId16(&p->wlx.data) << 16) | p->wlx.data.trade;
    if (key == sLastReported)
        return;
    sLastReported = key;
    fprintf(stderr, "union room: refused trading board offer species %u type %u\n", WlxTradeSpecies(&p->wlx.data),
            WlxTradeType(&p->wlx.data));
}

// Turns a row number, counted from 0, into a slot of the player list by counting valid offers of
// present players. If only slots 1 and 3 hold such offers, row 0 gives 1, row 1 gives 3 and row 2
// gives -1.
s32 GetIndexOfNthTradeBoardOffer(const WlxPlayer *list, s32 n)
{
    s32 found = 0;
    for (s32 i = 0; i < TRADE_BOARD_OFFERS; i++)
    {
        const WlxPlayer *p = &list[i];
        if (WlxPlayerScheduledAnim(p) != WLX_PLAYER_PRESENT || WlxTradeSpecies(&p->wlx.data) == 0)
            continue;
        if (!IsTradeBoardOfferValid(&p->wlx.data))
        {
            // A refused offer is reported but not counted, so later offers move up and leave no
            // gap on the board.
            ReportBadOffer(p);
            continue;
        }
        if (found == n)
            return i;
        found++;
    }
    return -1;
}

// The list menu's print callback receives no list pointer, so the handler leaves the list here on
// each call. It is null while the board is closed.
static WlxPlayerList *sBoardList;

static void TradeBoardPrintItemInfo(u8 windowId, u8 y, const WlxGameData *data, const u8 *name, u8 color)
{
    u8 buf[16];
    PrintUnionRoomText(windowId, 2, name, 8, y, color);
    u16 species = WlxTradeSpecies(data);
    // An egg row ends after its text and shows neither a requested type nor a level.
    if (species == SPECIES_EGG)
    {
        PrintUnionRoomText(windowId, 2, sText_EggTrade, 68, y, color);
        return;
    }
    // The icon numbers run one above the type numbers, so type 10 uses icon 11.
    BlitMenuInfoIcon(windowId, (u8)(WlxTradeType(data) + 1), 68, y);
    GetSpeciesName(buf, species);
    PrintUnionRoomText(windowId, 2, buf, 118, y, color);
    ConvertIntToDecimalStringN(buf, WlxTradeLevel(data), STR_CONV_MODE_LEFT_ALIGN, 3);
    // The level is aligned to the right edge at 218 by subtracting its width: a text 12 pixels
    // wide starts at 206.
    u8 width = (u8)GetStringWidth(0, buf, 0);
    PrintUnionRoomText(windowId, 0, buf, (u8)(218 - width), y, color);
}

static void TradeBoardListMenuItemPrintFunc(u8 windowId, u32 itemIndex, u8 y)
{
    // The player's own offer comes from gHostWlxGameData and not from the list, so this row has to
    // be handled before the range test below.
    if ((s32)itemIndex == TRADE_BOARD_HEADER_ROW)
    {
        if (y == 2 && WlxTradeSpecies(&gHostWlxGameData) != 0)
            TradeBoardPrintItemInfo(windowId, y, &gHostWlxGameData, gSaveBlock2Ptr->playerName,
                                    UR_COLOR_TRADE_BOARD_SELF);
        return;
    }
    // The index is unsigned, so a negative row id becomes a very large number and is rejected here
    // along with other ids past the offers.
    if (sBoardList == nullptr || itemIndex >= TRADE_BOARD_OFFERS)
        return;
    s32 i = GetIndexOfNthTradeBoardOffer(sBoardList->players, (s32)itemIndex);
    if (i < 0)
        return;
    const WlxPlayer *p = &sBoardList->players[i];
    u8 name[WLX_NAME_SIZE + 4];
    // The name field may be filled to its last byte, so a terminator is added before the text is
    // converted and printed.
    memcpy(name, p->wlx.name, WLX_NAME_SIZE);
    name[WLX_NAME_SIZE] = EOS;
    ConvertInternationalString(name, (u8)(p->wlx.data.compatibility & WLX_COMPAT_LANGUAGE));
    TradeBoardPrintItemInfo(windowId, y, &p->wlx.data, name, UR_COLOR_TRADE_BOARD_OTHER);
}

// The list menu calls only registered functions.
PC_GAME_FUNC(TradeBoardListMenuItemPrintFunc);

// Returns WINDOW_NONE when no window could be added. DeleteTradeBoardWindow accepts that value, so
// the board can be closed without its header.
static u8 CreateTradeBoardWindow(const WindowTemplate *t)
{
    u8 id = (u8)AddWindow(t);
    if (id == WINDOW_NONE)
        return id;
    DrawStdWindowFrame(id, FALSE);
    FillWindowPixelBuffer(id, PIXEL_FILL(15));
    PrintUnionRoomText(id, 0, sText_BoardHeader, 8, 1, UR_COLOR_TRADE_BOARD_OTHER);
    PutWindowTilemap(id);
    CopyWindowToVram(id, COPYWIN_FULL);
    return id;
}

static void DeleteTradeBoardWindow(u8 windowId)
{
    if (windowId == WINDOW_NONE)
        return;
    ClearStdWindowAndFrame(windowId, FALSE);
    RemoveWindow(windowId);
}

// Ends the list task before removing the window it draws in, then drops the list pointer. The
// caller still has to set textState back to 0, or the next call would go on with a menu that no
// longer exists.
static void CloseTradeBoard(u8 *mainWindowId, u8 *listMenuId, u8 *headerWindowId)
{
    DestroyListMenuTask(*listMenuId, nullptr, nullptr);
    ClearStdWindowAndFrame(*mainWindowId, TRUE);
    RemoveWindow(*mainWindowId);
    DeleteTradeBoardWindow(*headerWindowId);
    sBoardList = nullptr;
}

// Called repeatedly while the board is open. It returns -1 while waiting, -2 after the player
// leaves and otherwise the chosen player's slot in the list, not the row. For the last two the
// board is already closed and textState is 0 again.
s32 TradeBoardMenuHandler(u8 *textState, u8 *mainWindowId, u8 *listMenuId, u8 *headerWindowId,
                          const WindowTemplate *mainWindowTemplate, const ListMenuTemplate *listMenuTemplate,
                          WlxPlayerList *list)
{
    sBoardList = list;
    if (*textState == 0)
    {
        *headerWindowId = CreateTradeBoardWindow(&mainWindowTemplate[1]);
        *mainWindowId = (u8)AddWindow(&mainWindowTemplate[0]);
        DrawStdWindowFrame(*mainWindowId, FALSE);
        // The template is copied because the window id is only known now and the caller's template
        // is const.
        ListMenuTemplate t = *listMenuTemplate;
        t.windowId = *mainWindowId;
        *listMenuId = ListMenuInit(&t, 1, 0);
        CopyWindowToVram(*mainWindowId, COPYWIN_FULL);
        (*textState)++;
        return -1;
    }
    s32 input = ListMenu_ProcessInput(*listMenuId);
    // The menu is processed on every call so that the cursor moves, but its result matters only on
    // a frame with a new A or B press.
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return -1;
    if (input == LIST_CANCEL || input == TRADE_BOARD_EXIT)
    {
        CloseTradeBoard(mainWindowId, listMenuId, headerWindowId);
        *textState = 0;
        return -2;
    }
    if (input >= 0 && input < TRADE_BOARD_OFFERS)
    {
        // The search is repeated at the moment of the press, so an offer that has gone since the
        // row was drawn is not returned from old data.
        s32 index = GetIndexOfNthTradeBoardOffer(list->players, input);
        if (index >= 0)
        {
            CloseTradeBoard(mainWindowId, listMenuId, headerWindowId);
            *textState = 0;
            return index;
        }
        // A row without an offer plays a sound and leaves the board open.
        PlaySE(SE_WALL_HIT);
    }
    return -1;
}

// --- Menus ---

static const WindowTemplate sWindowTemplate_RegisterMenu = {0, 18, 7, 11, 6, 15, 0x008};
static const WindowTemplate sWindowTemplate_TypeMenu = {0, 19, 1, 10, 14, 15, 0x008};
// TradeBoardMenuHandler uses entry 0 for the list window and entry 1 for the header above it.
static const WindowTemplate sWindowTemplates_TradeBoard[2] = {{0, 1, 4, 28, 14, 13, 0x098},
                                                              {0, 1, 1, 28, 2, 13, 0x001}};

// The item arrays are static because the list template stores their address and the menu goes on
// reading them after the function that filled them has returned.
static ListMenuItem sRegisterItems[3];
static ListMenuItem sTypeItems[TRADE_BOARD_TYPE_CHOICES + 1];
// One header row, one row per possible offer and one exit row.
static ListMenuItem sBoardItems[1 + TRADE_BOARD_OFFERS + 1];
PC_GAME_RECORD(sRegisterItems);
PC_GAME_RECORD(sTypeItems);
PC_GAME_RECORD(sBoardItems);

static ListMenuTemplate MenuTemplate(ListMenuItem *items, u16 count, u16 shown)
{
    // Fields not set below stay zero. That includes the print callback, which BoardMenu alone
    // fills in.
    ListMenuTemplate t{};
    t.items = PcAddrOf(items);
    t.totalItems = count;
    t.maxShowed = shown;
    t.item_X = 8;
    t.upText_Y = 1;
    t.cursorPal = 2;
    t.fillValue = 1;
    t.cursorShadowPal = 3;
    t.fontId = 2;
    return t;
}

static const ListMenuTemplate *RegisterMenu(void)
{
    static ListMenuTemplate t;
    // The ids 1, 2 and 3 are the values tested in UR_STATE_REGISTER_PROMPT_HANDLE_INPUT, so the
    // two places have to change together.
    sRegisterItems[0] = {PcAddrOf(sText_BoardRegister), 1};
    sRegisterItems[1] = {PcAddrOf(sText_BoardInfo), 2};
    sRegisterItems[2] = {PcAddrOf(sText_BoardExit), 3};
    t = MenuTemplate(sRegisterItems, 3, 3);
    return &t;
}

static const ListMenuTemplate *TypeMenu(void)
{
    static ListMenuTemplate t;
    for (u32 i = 0; i < TRADE_BOARD_TYPE_CHOICES; i++)
        sTypeItems[i] = {PcAddrOf(gTypeNames[sTradeBoardTypeOrder[i]]), sTradeBoardTypeOrder[i]};
    // The exit id is one more than the number of choices, 18 for the 17 listed types, and so lies
    // above the highest type number, 17.
    sTypeItems[TRADE_BOARD_TYPE_CHOICES] = {PcAddrOf(sText_BoardExit), TRADE_BOARD_TYPE_CHOICES + 1};
    t = MenuTemplate(sTypeItems, TRADE_BOARD_TYPE_CHOICES + 1, 6);
    return &t;
}

static const u8 sEmptyBoardLabel[1] = {EOS};

// Builds the rows with labels that hold just a terminator; the callback draws the offers when the
// menu prints each row. The id of an offer row is its number among the valid offers, which
// GetIndexOfNthTradeBoardOffer turns into a list slot.
static const ListMenuTemplate *BoardMenu(void)
{
    static ListMenuTemplate t;
    sBoardItems[0] = {PcAddrOf(sEmptyBoardLabel), TRADE_BOARD_HEADER_ROW};
    for (u32 i = 0; i < TRADE_BOARD_OFFERS; i++)
        sBoardItems[1 + i] = {PcAddrOf(sEmptyBoardLabel), (s32)i};
    sBoardItems[1 + TRADE_BOARD_OFFERS] = {PcAddrOf(sText_BoardExit), TRADE_BOARD_EXIT};
    t = MenuTemplate(sBoardItems, 1 + TRADE_BOARD_OFFERS + 1, 5);
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&TradeBoardListMenuItemPrintFunc));
    return &t;
}

// --- The room's states ---

static void WithdrawBeaconOffer(void)
{
    // The arguments are type, species and level. Species 0 is the value that the board and the
    // attendant's state read as no offer.
    SetTradeBoardRegisteredCritterInfo(0, 0, 0);
}

// Saves the player list while the party screen is open. That part of gDecompressionBuffer must not
// be overwritten until CopyPlayerListFromBuffer has run on the way back.
static void CopyPlayerListToBuffer(const WirelessLink_URoom *uroom)
{
    memcpy(&gDecompressionBuffer[TRADE_BOARD_LIST_COPY_OFFSET], uroom->playerList->players,
           TRADE_BOARD_LIST_COPY_SIZE);
}

static void CopyPlayerListFromBuffer(WirelessLink_URoom *uroom)
{
    memcpy(uroom->playerList->players, &gDecompressionBuffer[TRADE_BOARD_LIST_COPY_OFFSET],
           TRADE_BOARD_LIST_COPY_SIZE);
}

// The destination needs at least WLX_NAME_SIZE + 1 bytes for the added terminator.
static void CopyPlayerName(u8 *dst, const WlxPlayer *p)
{
    memcpy(dst, p->wlx.name, WLX_NAME_SIZE);
    dst[WLX_NAME_SIZE] = EOS;
    ConvertInternationalString(dst, (u8)(p->wlx.data.compatibility & WLX_COMPAT_LANGUAGE));
}

// The text is printed by the room's exit state, which then cancels.
static void PrintAndExit(WirelessLink_URoom *uroom, const u8 *text)
{
    StringExpandPlaceholders(gStringVar4, text);
    uroom->state = UR_STATE_PRINT_AND_EXIT;
}

// Meant to be called again on each run of a state: the printer keeps its progress in textState,
// and the room moves on only once it reports that the text is done.
static void PrintThen(WirelessLink_URoom *uroom, const u8 *text, u8 next)
{
    if (PrintOnTextbox(&uroom->textState, text))
        uroom->state = next;
}

// Continues after the party screen. The record's state tells whether the screen was opened to
// register a creature or to answer an offer, and the menu type has to be one of the two board
// types. If either test fails, the room goes back to its main state.
static void CheckSelectingCritter(WirelessLink_URoom *uroom, u8 taskId)
{
    u8 menuType = gPartyMenu.menuType;
    if (sUnionRoomTrade.state == URTRADE_STATE_NONE ||
        (menuType != PM_TYPE_BOARD_REGISTER && menuType != PM_TYPE_BOARD_TRADE))
    {
        uroom->state = UR_STATE_MAIN;
        return;
    }
    // A slot of PARTY_SIZE or more means that the player left the screen without choosing.
    u8 slot = GetCursorSelectionCritterId();
    if (sUnionRoomTrade.state == URTRADE_STATE_REGISTERING)
    {
        UpdateGameData_SetActivity(ACTIVITY_PLYRTALK, 0, TRUE);
        if (slot < PARTY_SIZE)
        {
            // An egg goes straight to completion. For another creature the player is first asked
            // which type they want in return.
            if (RegisterTradeCritterAndGetIsEgg(slot, &sUnionRoomTrade))
            {
                uroom->state = UR_STATE_REGISTER_COMPLETE;
            }
            else
            {
                StringExpandPlaceholders(gStringVar4, sText_ChooseTypeYouWant);
                uroom->state = UR_STATE_REGISTER_REQUEST_TYPE;
            }
        }
        else
        {
            // Leaving the screen during registration clears both the local record and the
            // published offer, so neither survives without the other.
            ResetUnionRoomTrade(&sUnionRoomTrade);
            WithdrawBeaconOffer();
            PrintAndExit(uroom, sText_RegistrationCancelled);
        }
    }
    else
    {
        // The list and the chosen player's slot come back from the buffer and the record before
        // anything else, because UR_STATE_TRADE_OFFER_CRITTER finds its partner through them.
        CopyPlayerListFromBuffer(uroom);
        gTasks[taskId].data[tGroupIdx] = sUnionRoomTrade.offerPlayerId;
        if (slot >= PARTY_SIZE)
        {
            // Cancelling an answer to someone else's offer leaves the player's own registration in
            // place.
            PrintAndExit(uroom, sText_TradeCancelled);
        }
        else
        {
            UpdateGameData_SetActivity(ACTIVITY_PLYRTALK, 0, TRUE);
            sPlayerCurrActivity = IN_UNION_ROOM | ACTIVITY_TRADE;
            RegisterTradeCritter(slot, &sUnionRoomTrade);
            uroom->state = UR_STATE_TRADE_OFFER_CRITTER;
        }
    }
    // The purpose is cleared once used, so a later entry into this state does not act on it again.
    sUnionRoomTrade.state = URTRADE_STATE_NONE;
}

// The slot is made unsigned and wrapped to the list's length, so even a negative task value gives
// an index inside the list.
static WlxPlayer *OfferingPlayer(WirelessLink_URoom *uroom, u8 taskId)
{
    return &uroom->playerList->players[(u16)gTasks[taskId].data[tGroupIdx] % UR_ROOM_PLAYERS];
}

// Runs one step of the current state. The result is TRUE if the state belongs to the trading board
// and FALSE if the caller has to handle it itself.
bool8 RunUnionRoomTradeBoardState(WirelessLink_URoom *uroom, u8 taskId)
{
    switch (uroom->state)
    {
    case UR_STATE_CHECK_SELECTING_CRITTER:
        CheckSelectingCritter(uroom, taskId);
        break;
    case UR_STATE_INTERACT_WITH_ATTENDANT:
        // Without a registered offer the attendant opens the registration menu. With one, the
        // player is asked whether to cancel it, since only one offer can stand at a time.
        if (WlxTradeSpecies(&gHostWlxGameData) == 0)
        {
            uroom->state = UR_STATE_REGISTER_PROMPT;
            break;
        }
        if (WlxTradeSpecies(&gHostWlxGameData) == SPECIES_EGG)
        {
            StringExpandPlaceholders(gStringVar4, sText_CancelEggRegistration);
        }
        else
        {
            GetSpeciesName(gStringVar1, WlxTradeSpecies(&gHostWlxGameData));
            ConvertIntToDecimalStringN(gStringVar2, WlxTradeLevel(&gHostWlxGameData), STR_CONV_MODE_LEFT_ALIGN, 3);
            StringExpandPlaceholders(gStringVar4, sText_CancelRegistration);
        }
        PrintThen(uroom, gStringVar4, UR_STATE_CANCEL_REGISTRATION_PROMPT);
        break;
    case UR_STATE_REGISTER_PROMPT:
        PrintThen(uroom, sText_RegisterAtBoard, UR_STATE_REGISTER_PROMPT_HANDLE_INPUT);
        break;
    case UR_STATE_CANCEL_REGISTRATION_PROMPT:
        // Answer 0 is yes; 1 is no and -1 is backing out, and both of those return to the main
        // state. Any other value means that the question is still open, so the state stays.
        switch (UnionRoomHandleYesNo(&uroom->textState, FALSE))
        {
        case 0:
            uroom->state = UR_STATE_CANCEL_REGISTRATION;
            break;
        case 1:
        case -1:
            HandleCancelActivity(TRUE);
            uroom->state = UR_STATE_MAIN;
            break;
        }
        break;
    case UR_STATE_CHECK_TRADING_BOARD:
        StringCopy(gStringVar1, gSaveBlock2Ptr->playerName);
        PrintThen(uroom, sText_LookedAtBoard, UR_STATE_TRADING_BOARD_LOAD);
        break;
    // Clears the background before the board opens. The messages about a missing type or egg also
    // come back here, so the board is shown again after them.
    case UR_STATE_TRADING_BOARD_LOAD:
        UR_ClearBg0();
        uroom->state = UR_STATE_TRADING_BOARD_HANDLE_INPUT;
        break;
    case UR_STATE_REGISTER_PROMPT_HANDLE_INPUT:
    {
        s32 input = ListMenuHandler_AllItemsAvailable(&uroom->textState, &uroom->topListMenuWindowId,
                                                      &uroom->topListMenuId, &sWindowTemplate_RegisterMenu,
                                                      RegisterMenu());
        if (input == -1)
            break;
        if (input == -2 || input == 3)
        {
            uroom->state = UR_STATE_MAIN;
            HandleCancelActivity(TRUE);
        }
        else if (input == 1)
        {
            ScheduleFieldMessageWithFollowupState(UR_STATE_REGISTER_SELECT_CRITTER_FADE, sText_WhichCritterToOffer);
        }
        else
        {
            // The information text returns to this same state, so the menu opens again afterwards.
            ScheduleFieldMessageWithFollowupState(UR_STATE_REGISTER_PROMPT_HANDLE_INPUT, sText_TradeBoardInfo);
        }
        DestroyHelpMessageWindow_();
        break;
    }
    case UR_STATE_TRADING_BOARD_HANDLE_INPUT:
    {
        s32 input = TradeBoardMenuHandler(&uroom->textState, &uroom->tradeBoardMainWindowId,
                                          &uroom->tradeBoardListMenuId, &uroom->tradeBoardHeaderWindowId,
                                          sWindowTemplates_TradeBoard, BoardMenu(), uroom->playerList);
        if (input == -1)
            break;
        if (input == -2)
        {
            HandleCancelActivity(TRUE);
            DestroyHelpMessageWindow_();
            uroom->state = UR_STATE_MAIN;
            break;
        }
        // The handler returned a slot whose offer passed IsTradeBoardOfferValid, so the type is no
        // higher than TRADE_BOARD_MAX_TYPE when it is used to look up a name.
        const WlxPlayer *offer = &uroom->playerList->players[input];
        u8 type = WlxTradeType(&offer->wlx.data);
        switch (IsRequestedTradeInPlayerParty(type, WlxTradeSpecies(&offer->wlx.data)))
        {
        case 1:
            CopyPlayerName(gStringVar1, offer);
            StringCopy(gStringVar2, gTypeNames[type]);
            ScheduleFieldMessageWithFollowupState(UR_STATE_TRADING_BOARD_LOAD, sText_NoCritterOfType);
            break;
        case 2:
            CopyPlayerName(gStringVar1, offer);
            StringCopy(gStringVar2, gTypeNames[type]);
            ScheduleFieldMessageWithFollowupState(UR_STATE_TRADING_BOARD_LOAD, sText_NoEggToTrade);
            break;
        default:
            CopyPlayerName(gStringVar1, offer);
            ScheduleFieldMessageWithFollowupState(UR_STATE_TRADE_PROMPT, sText_AskForTrade);
            // Remembers the chosen player for the trade states that follow, which read it through
            // OfferingPlayer.
            gTasks[taskId].data[tGroupIdx] = (s16)input;
            break;
        }
        break;
    }
    case UR_STATE_TRADE_PROMPT:
        switch (UnionRoomHandleYesNo(&uroom->textState, FALSE))
        {
        case 0:
            uroom->state = UR_STATE_TRADE_SELECT_CRITTER;
            break;
        case 1:
        case -1:
            HandleCancelActivity(TRUE);
            uroom->state = UR_STATE_MAIN;
            break;
        }
        break;
    case UR_STATE_TRADE_SELECT_CRITTER:
        if (PrintOnTextbox(&uroom->textState, sText_WhichCritterToOffer))
        {
            const WlxPlayer *offer = OfferingPlayer(uroom, taskId);
            // Marks the purpose for CheckSelectingCritter, which would otherwise return to the
            // main state after the party screen.
            sUnionRoomTrade.state = URTRADE_STATE_OFFERING;
            // The partner's compatibility data and the wanted type and species are set before the
            // party screen is opened for this offer.
            gWlxPartnerCompatibilityData = offer->wlx.data.compatibility;
            gUnionRoomRequestedCritterType = WlxTradeType(&offer->wlx.data);
            gUnionRoomOfferedSpecies = WlxTradeSpecies(&offer->wlx.data);
            gFieldCallback = FieldCB_ContinueScriptUnionRoom;
            ChooseCritterForTradingBoard(PM_TYPE_BOARD_TRADE, CB2_ReturnToField);
            // The list and the player's slot are kept outside the room's own state, to be restored
            // by CheckSelectingCritter.
            CopyPlayerListToBuffer(uroom);
            sUnionRoomTrade.offerPlayerId = (u8)gTasks[taskId].data[tGroupIdx];
        }
        break;
    // Starts the connection to the player whose offer was chosen, then leaves the waiting to
    // UR_STATE_TRY_COMMUNICATING.
    case UR_STATE_TRADE_OFFER_CRITTER:
    {
        const WlxPlayer *offer = OfferingPlayer(uroom, taskId);
        sPlayerCurrActivity = IN_UNION_ROOM | ACTIVITY_TRADE;
        TryConnectToUnionRoomParent(offer->wlx.name, &offer->wlx.data, IN_UNION_ROOM | ACTIVITY_TRADE);
        CopyPlayerName(gStringVar1, offer);
        UR_PrintFieldMessage(sText_PleaseWaitAWhile);
        uroom->state = UR_STATE_TRY_COMMUNICATING;
        break;
    }
    case UR_STATE_REGISTER_REQUEST_TYPE:
    {
        s32 input = ListMenuHandler_AllItemsAvailable(&uroom->textState, &uroom->topListMenuWindowId,
                                                      &uroom->topListMenuId, &sWindowTemplate_TypeMenu, TypeMenu());
        if (input == -1)
            break;
        if (input == -2 || input == TRADE_BOARD_TYPE_CHOICES + 1)
        {
            // Leaving the type menu drops the creature picked just before, so a registration
            // without a wanted type is not published.
            ResetUnionRoomTrade(&sUnionRoomTrade);
            WithdrawBeaconOffer();
            PrintAndExit(uroom, sText_RegistrationCancelled);
        }
        else
        {
            sUnionRoomTrade.type = (u16)input;
            uroom->state = UR_STATE_REGISTER_COMPLETE;
        }
        break;
    }
    case UR_STATE_REGISTER_SELECT_CRITTER_FADE:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        uroom->state = UR_STATE_REGISTER_SELECT_CRITTER;
        break;
    case UR_STATE_REGISTER_SELECT_CRITTER:
        // The party screen is opened only after the fade to black has finished, so the change of
        // screen is not seen.
        if (!gPaletteFade.active)
        {
            gFieldCallback = FieldCB_ContinueScriptUnionRoom;
            sUnionRoomTrade.state = URTRADE_STATE_REGISTERING;
            ChooseCritterForTradingBoard(PM_TYPE_BOARD_REGISTER, CB2_ReturnToField);
        }
        break;
    case UR_STATE_REGISTER_COMPLETE:
        // Publishes the type from the menu with the species and level stored by
        // RegisterTradeCritterAndGetIsEgg. Until this state runs, the choice exists only in the
        // local record.
        SetTradeBoardRegisteredCritterInfo(sUnionRoomTrade.type, sUnionRoomTrade.playerSpecies,
                                           sUnionRoomTrade.playerLevel);
        PrintAndExit(uroom, sText_RegistrationCompleted);
        break;
    case UR_STATE_CANCEL_REGISTRATION:
        // The offer is withdrawn and the record cleared once the message has been printed, so
        // these steps run a single time.
        if (PrintOnTextbox(&uroom->textState, sText_RegistrationCancelled))
        {
            WithdrawBeaconOffer();
            ResetUnionRoomTrade(&sUnionRoomTrade);
            HandleCancelActivity(TRUE);
            uroom->state = UR_STATE_MAIN;
        }
        break;
    default:
        return FALSE;
    }
    return TRUE;
}
