// The union room on the avatar world's map A: positions, object events,
// figures, activity lists and marked texts.
#include "union_room_world.h"

#include <cstring>

#include "avatar_world.h"
#include "field/event_objects.h"
#include "game_text.h"
#include "gfx/string_util.h"
#include "link/wireless.h"
#include "multiplayer/link_groups.h"
#include "multiplayer/union_room_trade_board.h"
#include "multiplayer/union_room_lists.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "system/save_blocks.h"

namespace union_room_world {

using orvane_test::GameChar;

// Fills the room's asset tables with recognisable test values and turns an entered map into the
// room. InstallUnionRoomWorld comes first: it installs the avatar world, clears the assets and
// writes every text as its own tag and form number, so that expanded text can be compared with
// Mark. EnterUnionRoom then enters the map and lets ArrangeUnionRoom rewrite the location and
// object templates in the save block. Player builds a partner record for Hear to put into the
// shared link status, and Silence takes it out again.
struct TextEntry
{
    u8 *text;
    u32 forms;
    const char *tag;
};

// One row per text, with its address, its number of forms and its own name as a string, so that
// clearing, filling and Mark all walk the same list.
#define UR_WORLD_TEXT(name, forms) {name, forms, #name},
static const TextEntry kTexts[] = {UNION_ROOM_TEXTS(UR_WORLD_TEXT) LINK_GROUP_TEXTS(UR_WORLD_TEXT)
                                       TRADE_BOARD_TEXTS(UR_WORLD_TEXT)};
#undef UR_WORLD_TEXT

// The tag of a text: its name without the "sText_" or "gTexts_UR_" prefix.
static std::string Tag(const char *name)
{
    std::string s = name;
    // Searching backwards from position 0 can match only at the start, so a prefix in the middle
    // of a name stays. A name with neither prefix is returned whole.
    for (const char *prefix : {"sText_", "gTexts_UR_"})
        if (s.rfind(prefix, 0) == 0)
            s = s.substr(strlen(prefix));
    return s;
}

// The form is filled with EOS first, so the text ends wherever the copy stops. At most
// UR_TEXT_CAPACITY - 1 bytes are copied, which keeps an EOS in the last byte even when a text is
// cut.
static void WriteText(u8 *dst, const std::vector<u8> &bytes)
{
    memset(dst, EOS, UR_TEXT_CAPACITY);
    memcpy(dst, bytes.data(), bytes.size() < UR_TEXT_CAPACITY - 1 ? bytes.size() : UR_TEXT_CAPACITY - 1);
}

// Adds no terminator; WriteText supplies it.
static std::vector<u8> AsciiBytes(const std::string &s)
{
    std::vector<u8> out;
    for (char c : s)
        out.push_back(GameChar(c));
    return out;
}

// Appends a space, CHAR_DYNAMIC and the placeholder's index for each of `count` placeholders: "A0"
// with count 2 becomes A, 0, space, CHAR_DYNAMIC, 0, space, CHAR_DYNAMIC, 1.
static std::vector<u8> WithDynamics(const std::string &tag, u32 count)
{
    std::vector<u8> out = AsciiBytes(tag);
    for (u32 i = 0; i < count; i++)
    {
        out.push_back(GameChar(' '));
        out.push_back(CHAR_DYNAMIC);
        out.push_back((u8)i);
    }
    return out;
}

void ClearUnionRoomAssets()
{
    // The forms of a text lie back to back, and an entry holds only a pointer, so the size has to
    // come from the form count.
    for (const TextEntry &t : kTexts)
        memset(t.text, 0, t.forms * UR_TEXT_CAPACITY);
    memset(sUnionRoomPlayerCoords, 0, sizeof(sUnionRoomPlayerCoords));
    memset(sUnionRoomGroupOffsets, 0, sizeof(sUnionRoomGroupOffsets));
    memset(sUnionRoomObjGfxIds, 0, sizeof(sUnionRoomObjGfxIds));
    memset(sUnionRoomLocalIds, 0, sizeof(sUnionRoomLocalIds));
    memset(sAcceptedActivityIds, 0, sizeof(sAcceptedActivityIds));
    memset(sWlxPlayerData_Dummy, 0, sizeof(sWlxPlayerData_Dummy));
    memset(sResponseIdx_InviteToURoomActivity, 0, sizeof(sResponseIdx_InviteToURoomActivity));
    memset(sLinkGroupToActivityAndCapacity, 0, sizeof(sLinkGroupToActivityAndCapacity));
}

void InstallUnionRoomWorld()
{
    avatar_world::InstallAvatarWorld();
    // Has to run before the fills below, because it zeroes the same tables.
    ClearUnionRoomAssets();
    for (u32 g = 0; g < UR_GROUP_POSITIONS; g++)
    {
        sUnionRoomPlayerCoords[g] = kCoords[g];
        sUnionRoomLocalIds[g] = (u8)(kFirstLocalId + g);
    }
    for (u32 m = 0; m < UR_GROUP_FIGURES; m++)
        sUnionRoomGroupOffsets[m] = kOffsets[m];
    // Ten male entries are followed by ten female ones, all alike within a gender, so only the
    // gender decides which figure a player gets.
    for (u32 i = 0; i < 10; i++)
    {
        sUnionRoomObjGfxIds[i] = kMaleGfx;
        sUnionRoomObjGfxIds[10 + i] = kFemaleGfx;
    }
    // Numbers of the card summary and the trade offer.
    for (int d = 0; d < 10; d++)
        sDigits[d] = (u8)(CHAR_0 + d);
    s32 power = 1;
    for (int i = 0; i < 10; i++)
    {
        sPowersOfTen[i] = power;
        // The last entry is 1,000,000,000; one more multiplication would overflow s32.
        if (i < 9)
            power *= 10;
    }
    // The figures' graphics: drawn as the boy.
    gObjectEventGraphicsInfoPointers[UR_FIGURE_GFX] = gObjectEventGraphicsInfoPointers[kMaleGfx];
    // The room and its pre-entry search hear idle players, players in an
    // activity or talking; no other list is used here.
    static const u8 kRoomActivities[] = {0x40, 0x41, 0x44, 0x45, 0x48, 0x51, 0x52, 0x53, 0x54, 0x0C, 0xFF};
    // 0xFF also closes kRoomActivities, so a list that is not filled below stays empty, and a list
    // given one activity ends right after it.
    memset(sAcceptedActivityIds, 0xFF, sizeof(sAcceptedActivityIds));
    for (u32 list : {LINK_GROUP_UNION_ROOM_RESUME, LINK_GROUP_UNION_ROOM_INIT})
        memcpy(&sAcceptedActivityIds[list * ACCEPTED_ACTIVITY_CAPACITY], kRoomActivities, sizeof(kRoomActivities));
    // The waiting text: trade and the names-only values the battle form,
    // chat the chat form, the card the card form.
    static const u8 kInviteForms[5] = {0, 1, 0, 0, 2};
    // Value 1 selects form 1, value 4 form 2, and the other three form 0.
    memcpy(sResponseIdx_InviteToURoomActivity, kInviteForms, sizeof(kInviteForms));
    // The wireless groups: each link group's activity and capacity code.
    memcpy(sLinkGroupToActivityAndCapacity, kLinkGroupWords, sizeof(kLinkGroupWords));
    // A member's search for link group g hears leaders of that group's activity.
    for (u32 g = 0; g < NUM_LINK_GROUP_TYPES; g++)
        sAcceptedActivityIds[g * ACCEPTED_ACTIVITY_CAPACITY] = sLinkGroupToURoomActivity[g];
    for (const TextEntry &t : kTexts)
    {
        std::string tag = Tag(t.tag);
        for (u32 f = 0; f < t.forms; f++)
        {
            // Form 1 of the text tagged CardPage2 reads "CardPage21".
            std::string mark = tag + std::to_string(f);
            u32 dynamics = 0;
            // These texts are recognised by address. Placeholder indices start at 0, so a count of
            // 4 yields placeholders 0 to 3.
            if (t.text == sText_OfferToTrade)
                dynamics = 4;
            else if (t.text == sText_CardPage1)
                dynamics = 6;
            else if (t.text == sText_CardPage2)
                dynamics = 7;
            WriteText(t.text + f * UR_TEXT_CAPACITY, WithDynamics(mark, dynamics));
        }
    }
}

void EnterUnionRoom(Coords16 pos, u8 facing)
{
    // The map must be entered first, since ArrangeUnionRoom then replaces the location and objects
    // of the entered map.
    avatar_world::EnterWithAvatar(pos, facing);
    ArrangeUnionRoom();
}

void ArrangeUnionRoom()
{
    gSaveBlock1Ptr->location.mapGroup = MAP_GROUP_UNION_ROOM;
    gSaveBlock1Ptr->location.mapNum = MAP_NUM_UNION_ROOM;
    // The room's own objects: one hidden character per position.
    memset(gSaveBlock1Ptr->objectEventTemplates, 0, sizeof(gSaveBlock1Ptr->objectEventTemplates));
    // Position 2, for example, gets local id 13, cell (16, 6), flag 101 and variable 0x4012.
    for (u32 g = 0; g < UR_GROUP_POSITIONS; g++)
    {
        ObjectEventTemplate &t = gSaveBlock1Ptr->objectEventTemplates[g];
        t.localId = (u8)(kFirstLocalId + g);
        // The graphics id refers to a variable, so the character's look follows the value stored
        // there; it starts as the male figure.
        t.graphicsId = (u8)(OBJ_EVENT_GFX_VAR_FIRST + g);
        t.kind = OBJ_KIND_NORMAL;
        t.x = kCoords[g].x;
        t.y = kCoords[g].y;
        t.objUnion[0] = 3;   // elevation
        t.objUnion[1] = 0;   // movement type: none
        t.flagId = (u16)(UR_FLAG_HIDE_BASE + g);
        // A set flag keeps the character hidden until something clears it.
        FlagSet((u16)(UR_FLAG_HIDE_BASE + g));
        VarSet((u16)(UR_VAR_GFX_BASE + g), kMaleGfx);
    }
}

// Looks the text up by address, not by content, so `text` must be the start of a listed text and
// the form is passed separately. An address inside a text, such as that of its second form, gives
// "?".
std::string Mark(const u8 *text, u32 form)
{
    for (const TextEntry &t : kTexts)
        if (t.text == text)
            return Tag(t.tag) + std::to_string(form);
    return "?";
}

// Inverts GameChar by trying the printable ASCII characters in order and taking the first that
// encodes to the same byte. Reading stops at EOS or after 1000 characters, so text without a
// terminator still ends.
std::string Ascii(const u8 *text)
{
    std::string s;
    for (u32 i = 0; i < 1000 && text[i] != EOS; i++)
    {
        char c = '?';
        for (int a = 32; a < 127; a++)
            if (GameChar((char)a) == text[i])
            {
                c = (char)a;
                break;
            }
        s += c;
    }
    return s;
}

std::string StringVar4()
{
    return Ascii(gStringVar4);
}

WlxPlayerData Player(u8 activity, u16 trainerId, u8 gender, const char *name)
{
    WlxPlayerData p{};
    // The trainer id takes the upper 16 bits: id 0x1234 gives 0x12341002.
    p.data.compatibility = 0x1002u | ((u32)trainerId << 16);
    p.data.activity = activity;
    // Only bit 0 of the gender is kept, and the rest of the field stays 0.
    p.data.genderLevel = (u8)(gender & 1);
    memset(p.name, EOS, sizeof(p.name));
    // Longer names are cut after seven letters; shorter ones keep the EOS fill behind them.
    for (u32 i = 0; i < 7 && name[i] != '\0'; i++)
        p.name[i] = GameChar(name[i]);
    return p;
}

// Replaces whatever the slot held, with an id that differs per slot (slot 3 gets 0x103). The
// record is copied, so `player` need not outlive the call; `idx` must lie within the partner
// array.
void Hear(u8 idx, const WlxPlayerData &player)
{
    WlxTgtData *t = &gWlxLinkStatus->partner[idx];
    memset(t, 0, sizeof(*t));
    t->id = (u16)(0x100 + idx);
    t->slot = 0xFF;
    t->serialNo = WLX_SERIAL_THIS_GAME;
    memcpy(t->gname, &player.data, WLX_GAME_DATA_SIZE);
    memcpy(t->uname, player.name, WLX_NAME_SIZE);
}

void Silence(u8 idx)
{
    // Clears id, serial number and names together, so nothing of the earlier player remains.
    memset(&gWlxLinkStatus->partner[idx], 0, sizeof(gWlxLinkStatus->partner[idx]));
}

}   // namespace union_room_world
