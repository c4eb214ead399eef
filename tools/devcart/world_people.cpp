// The development cartridge's people: the player, the attendant, the clerk
// and the trainer, drawn from world/people.txt into the object graphics
// data, with their palettes, animations and the tables of object movement.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/movement_actions.h"
#include "field/movement_types.h"
#include "field/object_movement.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "overworld/player_avatar.h"
#include "pc_addr.h"
#include "pc_fatal.h"
#include "world_content.h"

namespace devcart_world {

static const char kPeopleSource[] =
#include "world/people.txt"
    ;

constexpr u32 kFrameWidth = 16, kFrameHeight = 32, kDrawnRows = 24;
constexpr u32 kFrameBytes = kFrameWidth * kFrameHeight / 2;
constexpr u32 kFramesPerPerson = 8;   // standing, then walking: south, north, west, east
constexpr u32 kSpeeds = 5;
// Animations: the four facings, then a walk per direction for each speed;
// the table is padded to kAnimTableSize with the fastest walks so a
// request past the walks still finds a walk.
constexpr u32 kAnimTableSize = 40;

// A person: its graphics ids, its palette (in people.txt) and palette tag.
struct PersonKind
{
    const char *palette;
    u16 tag;   // object palette tag of its slot
    u8 slot;
};
static const PersonKind kPeople[] = {
    {"player", 0x1100, PALSLOT_PLAYER},
    {"healer", 0x1103, 1},
    {"clerk", 0x1104, 2},
    {"trainer", 0x1105, 3},
};
constexpr u32 kPersonCount = sizeof(kPeople) / sizeof(kPeople[0]);

// --- Sources ---

typedef std::vector<std::string> FrameRows;

struct PeopleSource
{
    std::map<std::string, FrameRows> frames;
    std::map<std::string, std::vector<u16>> palettes;
};

static u16 Color555(const std::string &rgb, int line)
{
    char *end = nullptr;
    unsigned long v = std::strtoul(rgb.c_str(), &end, 16);
    if (rgb.size() != 6 || *end != '\0')
        SourceError("people.txt", line, "a colour is six hex digits RRGGBB");
    return (u16)(((v >> 19) & 0x1F) | (((v >> 11) & 0x1F) << 5) | (((v >> 3) & 0x1F) << 10));
}

static PeopleSource ReadPeople()
{
    PeopleSource src;
    std::string frame;
    for (const SourceLine &l : SourceLines(kPeopleSource))
    {
        std::vector<std::string> w = Words(l.text);
        if (w[0] == "frame")
        {
            if (w.size() != 2)
                SourceError("people.txt", l.number, "expected: frame NAME");
            frame = w[1];
            src.frames[frame].clear();
            continue;
        }
        if (w[0] == "palette")
        {
            if (w.size() != 18)
                SourceError("people.txt", l.number, "expected: palette NAME and 16 colours");
            std::vector<u16> colors;
            for (int c = 0; c < 16; c++)
                colors.push_back(Color555(w[2 + c], l.number));
            src.palettes[w[1]] = colors;
            frame.clear();
            continue;
        }
        if (frame.empty() || l.text.size() != kFrameWidth)
            SourceError("people.txt", l.number, "a frame row is 16 pixels, after a frame line");
        src.frames[frame].push_back(l.text);
    }
    for (const auto &f : src.frames)
        if (f.second.size() != kDrawnRows)
            PcFatal("development cartridge: world/people.txt frame %s is not 24 rows", f.first.c_str());
    return src;
}

// --- Graphics ---

// Frame rows as 4bpp tiles of a 16 x 32 sprite (two tiles a row), the drawn
// rows at the bottom, mirrored when asked.
static void DrawFrame(const FrameRows &rows, bool mirror, u8 *out)
{
    memset(out, 0, kFrameBytes);
    for (u32 y = 0; y < kDrawnRows; y++)
        for (u32 x = 0; x < kFrameWidth; x++)
        {
            char ch = rows[y][mirror ? kFrameWidth - 1 - x : x];
            u32 v = ch >= '0' && ch <= '9' ? (u32)(ch - '0') : ch >= 'A' && ch <= 'F' ? (u32)(ch - 'A' + 10)
                                                                                      : 0;
            u32 py = y + (kFrameHeight - kDrawnRows);
            u32 tile = (py / 8) * 2 + x / 8;
            u8 &b = out[tile * 32 + (py % 8) * 4 + (x % 8) / 2];
            b |= (u8)(x % 2 == 0 ? v : v << 4);
        }
}

static const FrameRows &FrameNamed(const PeopleSource &src, const char *name)
{
    auto it = src.frames.find(name);
    if (it == src.frames.end())
        PcFatal("development cartridge: world/people.txt has no frame %s", name);
    return it->second;
}

static void InstallAnimations()
{
    AnimCmd *cmds = gObjectEventAnimCmds;
    // Facings: frames 0-3 (south, north, west, east).
    for (u32 d = 0; d < 4; d++)
    {
        cmds[2 * d].word = AnimCmdFrameWord(d, 16);
        cmds[2 * d + 1].word = 0xFFFF;   // end
    }
    // Walks: a step frame, the standing one, the other step, standing again.
    // South and north step with the frame mirrored the second time.
    for (u32 k = 0; k < kSpeeds; k++)
        for (u32 d = 0; d < 4; d++)
        {
            AnimCmd *walk = &cmds[8 + (k * 4 + d) * 5];
            u32 duration = 8 >> (k < 3 ? k : 3);
            walk[0].word = AnimCmdFrameWord(4 + d, duration);
            walk[1].word = AnimCmdFrameWord(d, duration);
            walk[2].word = AnimCmdFrameWord(4 + d, duration, d < 2);
            walk[3].word = AnimCmdFrameWord(d, duration);
            walk[4].word = 0xFFFE;   // back to the first
        }
    for (u32 i = 0; i < kAnimTableSize; i++)
    {
        u32 cmd = i < 4 ? 2 * i : 8 + ((i < 4 + 4 * kSpeeds ? i - 4 : 4 * (kSpeeds - 1) + i % 4)) * 5;
        gObjectEventAnimTables[i] = PcAddrOf(&cmds[cmd]);
    }
    sStepAnimTables[0] = StepAnimTable{PcAddrOf(&gObjectEventAnimTables[0]), {1, 3, 0, 2}};
}

static void InstallGraphics(const PeopleSource &src)
{
    const char *const standing[4] = {"stand_south", "stand_north", "stand_west", "stand_west"};
    const char *const walking[4] = {"walk_south", "walk_north", "walk_west", "walk_west"};
    OamData &oam = gObjectEventOams[0];
    oam = OamData{};
    oam.shape = OAM_TALL;
    oam.size = 2;   // 16 x 32
    for (u32 p = 0; p < kPersonCount; p++)
    {
        for (u32 f = 0; f < kFramesPerPerson; f++)
        {
            u32 image = p * kFramesPerPerson + f;
            u8 *pic = &gObjectEventPics[image * kFrameBytes];
            u32 d = f % 4;
            DrawFrame(FrameNamed(src, f < 4 ? standing[d] : walking[d]), d == 3, pic);
            gObjectEventFrameImages[image] = ObjectFrameImage{PcAddrOf(pic), (u16)kFrameBytes, 0};
        }
        ObjectEventGraphicsInfo &g = gObjectEventGraphicsInfos[p];
        g = ObjectEventGraphicsInfo{};
        g.tileTag = SPRITE_TAG_NONE;
        g.paletteTag = kPeople[p].tag;
        g.reflectionPaletteTag = (u16)(kPeople[p].tag + (p == 0 ? 1 : 4));
        g.size = (u16)kFrameBytes;
        g.width = (s16)kFrameWidth;
        g.height = (s16)kFrameHeight;
        g.paletteSlot = kPeople[p].slot;
        g.shadowSize = 1;
        g.tracks = 1;
        g.oam = PcAddrOf(&oam);
        g.anims = PcAddrOf(&gObjectEventAnimTables[0]);
        g.images = PcAddrOf(&gObjectEventFrameImages[p * kFramesPerPerson]);
    }
    gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_RED_NORMAL] = PcAddrOf(&gObjectEventGraphicsInfos[0]);
    gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_GREEN_NORMAL] = PcAddrOf(&gObjectEventGraphicsInfos[0]);
    gObjectEventGraphicsInfoPointers[kGfxHealer] = PcAddrOf(&gObjectEventGraphicsInfos[1]);
    gObjectEventGraphicsInfoPointers[kGfxClerk] = PcAddrOf(&gObjectEventGraphicsInfos[2]);
    gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_LITTLE_BOY] = PcAddrOf(&gObjectEventGraphicsInfos[3]);
}

// --- Palettes ---

static void InstallPalettes(const PeopleSource &src)
{
    // Each person's palette under its own tag and its reflection tag (the
    // same colours); the player's also under its second tag.
    auto put = [&](u16 tag, const char *name) {
        u8 index = FindObjectEventPaletteIndexByTag(tag);
        auto it = src.palettes.find(name);
        if (index == 0xFF || it == src.palettes.end())
            PcFatal("development cartridge: world/people.txt has no palette %s", name);
        memcpy(&gObjectEventPaletteColors[index * 16], it->second.data(), 16 * sizeof(u16));
        sObjectEventSpritePaletteData[index] = PcAddrOf(&gObjectEventPaletteColors[index * 16]);
    };
    for (u32 p = 0; p < kPersonCount; p++)
    {
        put(kPeople[p].tag, kPeople[p].palette);
        put((u16)(kPeople[p].tag + (p == 0 ? 1 : 4)), kPeople[p].palette);
    }
    put(0x1110, "player");
    put(0x1111, "player");
    const u16 set[OBJ_PALETTE_SLOTS] = {0x1100, 0x1103, 0x1104, 0x1105, 0x1106, 0x1107, 0x1108, 0x1109, 0x110A, 0x1102};
    for (u32 s = 0; s < 4; s++)
        memcpy(gObjectPaletteTagSets[s], set, sizeof(set));
    for (u32 s = 0; s < 4; s++)
        gReflectionPaletteTagLists[0][s] = 0x1101;
    for (ReflectionPaletteSet &e : gPlayerReflectionPaletteSets)
        e = ReflectionPaletteSet{OBJ_EVENT_PAL_TAG_NONE, 0, 0};
    for (ReflectionPaletteSet &e : gSpecialObjectReflectionPaletteSets)
        e = ReflectionPaletteSet{OBJ_EVENT_PAL_TAG_NONE, 0, 0};
    gPlayerReflectionPaletteSets[0] = ReflectionPaletteSet{0x1100, 0, PcAddrOf(gReflectionPaletteTagLists[0])};
    // The reflection of a person's slot shows in the slot of its reflection
    // tag (1-4 in 5-8, the player's in 9); the region has no water to show
    // them, the palettes above hold them all the same.
    const u8 map[16] = {9, 5, 6, 7, 8, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15};
    memcpy(gReflectionEffectPaletteMap, map, sizeof(map));
}

// --- The player avatar and object movement ---

static void InstallAvatar()
{
    for (u32 kind = 0; kind < PLAYER_AVATAR_GFX_KINDS; kind++)
    {
        sPlayerAvatarGfxIds[kind][0] = OBJ_EVENT_GFX_RED_NORMAL;
        sPlayerAvatarGfxIds[kind][1] = OBJ_EVENT_GFX_GREEN_NORMAL;
    }
    // Only walking graphics exist: every state maps them to walking.
    const u8 flags[3] = {PLAYER_AVATAR_FLAG_ON_FOOT, PLAYER_AVATAR_FLAG_MACH_BIKE, PLAYER_AVATAR_FLAG_SURFING};
    for (u32 g = 0; g < 2; g++)
        for (u32 i = 0; i < 3; i++)
        {
            sPlayerAvatarGfxToStateFlag[g][i][0] =
                (u8)(i == 0 ? (g == 0 ? OBJ_EVENT_GFX_RED_NORMAL : OBJ_EVENT_GFX_GREEN_NORMAL) : 0xF0 + i);
            sPlayerAvatarGfxToStateFlag[g][i][1] = flags[i];
        }
}

static void InstallMovementTables()
{
    const Coords16 vectors[9] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    memcpy(sDirectionToVectors, vectors, sizeof(vectors));
    // Jump arcs (pixels above the ground at each of 16 points): high, low,
    // normal.
    const s8 arcs[3][16] = {
        {-4, -8, -12, -16, -18, -20, -21, -22, -22, -21, -20, -18, -16, -12, -8, -4},
        {0, -1, -2, -3, -4, -4, -5, -5, -5, -5, -4, -4, -3, -2, -1, 0},
        {-2, -4, -6, -8, -9, -10, -11, -12, -12, -11, -10, -9, -8, -6, -4, -2},
    };
    memcpy(sJumpYTable, arcs, sizeof(arcs));
    const s16 jumpInit[3] = {0, 1, 1}, jumpMiddle[3] = {0, 0, 1};
    memcpy(sJumpInitDisplacements, jumpInit, sizeof(jumpInit));
    memcpy(sJumpDisplacements, jumpMiddle, sizeof(jumpMiddle));
    const u8 face[5] = {0, 0, 1, 2, 3};
    memcpy(sFaceDirectionMovementActions, face, sizeof(face));
    const u8 opposite[8] = {DIR_NORTH, DIR_SOUTH, DIR_EAST, DIR_WEST, 8, 7, 6, 5};
    memcpy(gOppositeDirections, opposite, sizeof(opposite));
    // Copying the player: the same way (row: the copier's facing less one,
    // column: the player's direction less one) or mirrored.
    for (u32 i = 0; i < 4; i++)
        for (u32 j = 0; j < 4; j++)
        {
            sPlayerDirectionsForCopy[i][j] = (u8)(j + 1);
            sPlayerDirectionToCopyDirection[i][j] = (u8)(j + 1);
        }
    const u8 trainer[5] = {kMovementFaceSouth, kMovementFaceSouth, kMovementFaceNorth, kMovementFaceWest,
                           kMovementFaceEast};
    memcpy(sTrainerFacingDirectionMovementTypes, trainer, sizeof(trainer));
    for (u32 t = 0; t < MOVEMENT_TYPES_COUNT; t++)
    {
        gInitialMovementTypeFacingDirections[t] = DIR_SOUTH;
        gRangedMovementTypes[t] = t >= 2 && t <= 6;   // the wandering types
    }
    gInitialMovementTypeFacingDirections[kMovementFaceNorth] = DIR_NORTH;
    gInitialMovementTypeFacingDirections[kMovementFaceWest] = DIR_WEST;
    gInitialMovementTypeFacingDirections[kMovementFaceEast] = DIR_EAST;
    const u16 shortDelays[4] = {32, 48, 64, 80}, mediumDelays[4] = {32, 64, 96, 128};
    memcpy(gMovementDelaysShort, shortDelays, sizeof(shortDelays));
    memcpy(gMovementDelaysMedium, mediumDelays, sizeof(mediumDelays));
    const u8 directions[4] = {DIR_SOUTH, DIR_NORTH, DIR_WEST, DIR_EAST};
    memcpy(gStandardDirections, directions, sizeof(directions));
}

// The speech colour of each look, two to a byte (low nibble the even id):
// 0 a man's or boy's voice, 1 a woman's, 2 anyone else's. The message box
// picks its font and ink from the speaker's.
static void InstallTextColours()
{
    constexpr u8 kMale = 0, kFemale = 1, kNeutral = 2;
    u8 colours[NUM_TEXT_COLOR_GRAPHICS];
    memset(colours, kNeutral, sizeof(colours));
    colours[OBJ_EVENT_GFX_RED_NORMAL] = kMale;
    colours[OBJ_EVENT_GFX_GREEN_NORMAL] = kFemale;
    colours[OBJ_EVENT_GFX_LITTLE_BOY] = kMale;
    colours[kGfxClerk] = kMale;
    colours[kGfxHealer] = kFemale;
    for (int i = 0; i < NUM_TEXT_COLOR_GRAPHICS / 2; i++)
        sTextColorTable[i] = (u8)(colours[2 * i] | colours[2 * i + 1] << 4);
}

void InstallPeople()
{
    memset(gObjectEventGraphicsInfoPointers, 0, sizeof(gObjectEventGraphicsInfoPointers));
    memset(gObjectEventGraphicsInfos, 0, sizeof(gObjectEventGraphicsInfos));
    memset(gObjectEventOams, 0, sizeof(gObjectEventOams));
    memset(gObjectEventAnimTables, 0, sizeof(gObjectEventAnimTables));
    memset(gObjectEventAnimCmds, 0, sizeof(gObjectEventAnimCmds));
    memset(gObjectEventFrameImages, 0, sizeof(gObjectEventFrameImages));
    memset(gObjectEventPics, 0, sizeof(gObjectEventPics));
    memset(sStepAnimTables, 0, sizeof(sStepAnimTables));
    memset(gObjectEventPaletteColors, 0, sizeof(gObjectEventPaletteColors));
    memset(sObjectEventSpritePaletteData, 0, sizeof(sObjectEventSpritePaletteData));
    memset(gReflectionPaletteTagLists, 0, sizeof(gReflectionPaletteTagLists));
    PeopleSource src = ReadPeople();
    InstallAnimations();
    InstallGraphics(src);
    InstallPalettes(src);
    InstallAvatar();
    InstallMovementTables();
    InstallTextColours();
}

}   // namespace devcart_world
