// Creature pictures and palettes: the picture and palette tables, the
// spotted species' spots, the sprite templates of creature and trainer
// pictures, the sprite-graphics manager, trainer pictures of link and
// facility opponents, and the choice of battle music.
#include "critter/critter_gfx.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "constants/characters.h"
#include "critter/critter_info.h"
#include "gfx/string_util.h"
#include "link/link.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/map_music.h"
#include "system/sound.h"
#include "system/sound_driver.h"

#define CRITTER_LANGUAGE_HOME 2   // the language whose names evolve with the species
// A pixel of colour 1 to 3 is raised by 4 and becomes 5 to 7. The ranges don't overlap, so a
// raised pixel falls outside the test and can't be raised a second time.
#define SPOTS_MIN_COLOUR 1
#define SPOTS_MAX_COLOUR 3
#define SPOTS_COLOUR_RAISE 4

#define TRAINER_CLASS_GYM_LEADER 0x54
#define TRAINER_CLASS_ELITE_FOUR 0x57
#define TRAINER_CLASS_CHAMPION 0x5A
#define BATTLE_TYPE_SPECIAL_MUSIC 0x1000   // the legendary encounters' own music
// Two bits in one mask: 0x4000 and 0x0002. Either one alone is enough for the link song.
#define BATTLE_TYPE_LINK_MUSIC 0x4002

// --- Tables from the game data ---

PC_ASSET_DATA(StoredSpriteSheet, gCritterFrontPicTable, NUM_CRITTER_PIC_ENTRIES);
// Gives the place of the data field within an entry and the stride from one entry to the next.
// That field holds a pack address, not a plain pointer, so it has to go through PcPtrAtChecked
// before anything reads from it.
PC_ASSET_ADDRS(gCritterFrontPicTable, offsetof(StoredSpriteSheet, data), sizeof(StoredSpriteSheet));
PC_ASSET_DATA(StoredSpriteSheet, gCritterBackPicTable, NUM_CRITTER_PIC_ENTRIES);
PC_ASSET_ADDRS(gCritterBackPicTable, offsetof(StoredSpriteSheet, data), sizeof(StoredSpriteSheet));
PC_ASSET_DATA(StoredSpritePalette, gCritterPaletteTable, NUM_CRITTER_PIC_ENTRIES);
PC_ASSET_ADDRS(gCritterPaletteTable, offsetof(StoredSpritePalette, data), sizeof(StoredSpritePalette));
PC_ASSET_DATA(StoredSpritePalette, gCritterShinyPaletteTable, NUM_CRITTER_PIC_ENTRIES);
PC_ASSET_ADDRS(gCritterShinyPaletteTable, offsetof(StoredSpritePalette, data), sizeof(StoredSpritePalette));
PC_ASSET_DATA(u8, gCritterFrontPicData, CRITTER_PIC_DATA_CAPACITY);
PC_ASSET_DATA(u8, gCritterBackPicData, CRITTER_PIC_DATA_CAPACITY);
PC_ASSET_DATA(u8, gCritterPaletteData, CRITTER_PAL_DATA_CAPACITY);
PC_ASSET_DATA(u8, gCritterShinyPaletteData, CRITTER_PAL_DATA_CAPACITY);
PC_ASSET_DATA(CritterCoords, gCritterFrontPicCoords, NUM_CRITTER_PIC_ENTRIES);
PC_ASSET_DATA(CritterCoords, gCritterBackPicCoords, NUM_CRITTER_PIC_ENTRIES);
PC_ASSET_DATA(DizzpawSpot, sDizzpawSpotGraphics, DIZZPAW_SPOT_COUNT);

PC_ASSET_DATA(StoredSpriteSheet, gTrainerFrontPicTable, TRAINER_PIC_COUNT);
PC_ASSET_ADDRS(gTrainerFrontPicTable, offsetof(StoredSpriteSheet, data), sizeof(StoredSpriteSheet));
PC_ASSET_DATA(StoredSpriteSheet, gTrainerBackPicTable, TRAINER_BACK_PIC_COUNT);
PC_ASSET_ADDRS(gTrainerBackPicTable, offsetof(StoredSpriteSheet, data), sizeof(StoredSpriteSheet));
PC_ASSET_DATA(StoredSpritePalette, gTrainerFrontPicPaletteTable, TRAINER_PIC_COUNT);
PC_ASSET_ADDRS(gTrainerFrontPicPaletteTable, offsetof(StoredSpritePalette, data), sizeof(StoredSpritePalette));
PC_ASSET_DATA(u8, gTrainerFrontPicData, TRAINER_PIC_DATA_CAPACITY);
PC_ASSET_DATA(u8, gTrainerBackPicData, TRAINER_BACK_PIC_DATA_CAPACITY);
PC_ASSET_DATA(u8, gTrainerFrontPicPaletteData, TRAINER_PAL_DATA_CAPACITY);
// This table and the next are indexed by the same facility class, one giving the picture and the
// other the trainer class. An index picked for one is valid for the other.
PC_ASSET_DATA(u8, gFacilityClassToPicIndex, FACILITY_CLASSES_COUNT);
PC_ASSET_DATA(u8, gFacilityClassToTrainerClass, FACILITY_CLASSES_COUNT);
PC_ASSET_DATA(SecretBaseClassRow, sSecretBaseFacilityClasses, 2);
// Laid out in blocks of eight classes for each gender; UnionRoomFacilityClass computes the index.
PC_ASSET_DATA(u8, gUnionRoomFacilityClasses, UNION_ROOM_CLASS_COUNT);

// --- Sprite templates ---

static const AnimCmd sAnim_CritterPic_0[] = {ANIM_FRAME(0, 0), ANIM_END};
static const AnimCmd sAnim_CritterPic_1[] = {ANIM_FRAME(1, 0), ANIM_END};
static const AnimCmd sAnim_CritterPic_2[] = {ANIM_FRAME(2, 0), ANIM_END};
static const AnimCmd sAnim_CritterPic_3[] = {ANIM_FRAME(3, 0), ANIM_END};
// Animation n holds just frame n, so choosing an animation number is how a sprite switches between
// its picture's four frames.
const AnimSeq gAnims_CritterPic[4] = {sAnim_CritterPic_0, sAnim_CritterPic_1, sAnim_CritterPic_2,
                                      sAnim_CritterPic_3};

// 64 x 64 pictures; the battlers' are affine, so that they can grow and
// shrink.
static OamData MakePicOam(u8 affineMode)
{
    OamData oam = {};
    oam.affineMode = affineMode;
    // The square shape together with size 3 is what selects 64 x 64; neither field does so alone.
    oam.shape = OAM_SQUARE;
    oam.size = 3;
    return oam;
}
static const OamData sOamData_CritterPic = MakePicOam(OAM_AFFINE_OFF);
static const OamData sOamData_BattlerPic = MakePicOam(OAM_AFFINE_NORMAL);

// The images field is null here. The graphics manager copies these templates and gives each copy
// its own frames.
#define BATTLER_TEMPLATE                                                      \
    {                                                                         \
        SPRITE_TAG_NONE, 0, &sOamData_BattlerPic, gAnims_CritterPic, nullptr, \
            gDummySpriteAffineAnimTable, SpriteCallbackDummy                  \
    }
SpriteTemplate gSpriteTemplates_Battlers[MAX_BATTLERS_COUNT] = {BATTLER_TEMPLATE, BATTLER_TEMPLATE,
                                                                BATTLER_TEMPLATE, BATTLER_TEMPLATE};

// Trainer pictures show their first frame; the battle scene gives the back
// pictures their frames and motion.
static const AnimCmd sAnim_TrainerPic[] = {ANIM_FRAME(0, 0), ANIM_END};
static const AnimSeq sAnims_TrainerPic[] = {sAnim_TrainerPic};

// Back pictures: frame 0 stands; animation 1, the throw, plays frames 1-3
// and comes back to 0.
static const AnimCmd sAnim_TrainerBackThrow[] = {ANIM_FRAME(1, 24), ANIM_FRAME(2, 9), ANIM_FRAME(3, 24),
                                                 ANIM_FRAME(0, 9), ANIM_END};
// Animation 0 stands still. Animation 1 lasts 24 + 9 + 24 + 9 = 66 duration units, the last 9 of
// them back on the standing frame, where it ends.
static const AnimSeq sAnims_TrainerBack[] = {sAnim_TrainerPic, sAnim_TrainerBackThrow};

// The back pictures' four 64 x 64 frames, decompressed from the pack when a
// battle asks for a picture's template; the templates' images name them. A
// picture the pack does not hold shows nothing, and the battle goes on.
#define TRAINER_BACK_PIC_FRAMES 4
// Each picture id has its own buffer, so loading one back picture leaves the frames of another
// intact. Loading the same id again rewrites the frames that its template already names.
static u8 sTrainerBackPicFrames[TRAINER_BACK_PIC_COUNT][TRAINER_BACK_PIC_FRAMES * CRITTER_PIC_SIZE];
static SpriteFrameImage sTrainerBackPicImages[TRAINER_BACK_PIC_COUNT][TRAINER_BACK_PIC_FRAMES];

SpriteTemplate sTrainerBackSpriteTemplates[TRAINER_BACK_PIC_COUNT];
// Written out entry by entry, so a larger TRAINER_BACK_PIC_COUNT needs more entries here; the ones
// left out would be null.
const AnimTable gTrainerBackAnimsPtrTable[TRAINER_BACK_PIC_COUNT] = {
    sAnims_TrainerBack, sAnims_TrainerBack, sAnims_TrainerBack,
    sAnims_TrainerBack, sAnims_TrainerBack, sAnims_TrainerBack};
// Runs once during static initialisation. It has to stand below the arrays it fills, because
// objects in one source file are initialised from top to bottom. Only the frame addresses are set
// here; the pixels arrive later through LoadTrainerBackPicFrames.
[[maybe_unused]] static const bool sTrainerBackTemplatesFilled = [] {
    for (u32 id = 0; id < TRAINER_BACK_PIC_COUNT; id++)
    {
        for (u32 f = 0; f < TRAINER_BACK_PIC_FRAMES; f++)
            sTrainerBackPicImages[id][f] = {&sTrainerBackPicFrames[id][f * CRITTER_PIC_SIZE], CRITTER_PIC_SIZE};
        SpriteTemplate &t = sTrainerBackSpriteTemplates[id];
        t = {SPRITE_TAG_NONE, 0, &sOamData_BattlerPic, sAnims_TrainerBack, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
        t.images = sTrainerBackPicImages[id];
    }
    return true;
}();

// Decompresses back picture id from the pack into its frames, within them.
static void LoadTrainerBackPicFrames(u16 id)
{
    u8 *frames = sTrainerBackPicFrames[id];
    // Cleared first, so that a picture that can't be found leaves blank frames instead of whatever
    // was loaded before.
    memset(frames, 0, sizeof(sTrainerBackPicFrames[id]));
    PcAddr data = gTrainerBackPicTable[id].data;
    const void *src = PcPtrAtChecked(data, COMPRESSED_DATA_HEADER_SIZE);
    // The decompressor gets two limits: how much room the source has in the pack, and the size of
    // this picture's frame buffer.
    if (src != nullptr)
        PcLZ77UnComp(src, PcPlaceRoom(data), frames, sizeof(sTrainerBackPicFrames[id]));
}

// Every trainer's front picture shows its first frame until the battle
// scene gives them their own; filled when the library loads.
AnimTable gTrainerFrontAnimsPtrTable[TRAINER_PIC_COUNT];
[[maybe_unused]] static const bool sTrainerFrontAnimsFilled = [] {
    for (AnimTable &anims : gTrainerFrontAnimsPtrTable)
        anims = sAnims_TrainerPic;
    return true;
}();

// Holds just the latest result. Both setters below overwrite it whole, so it must be used or
// copied before the next one is called.
SpriteTemplate gMultiuseSpriteTemplate;

// The one manager that can exist at a time, or null. CreateCritterSpritesGfxManager sets it once
// everything is built, and DestroyCritterSpritesGfxManager clears it.
static CritterSpritesGfxManager *sCritterSpritesGfxManager;

// A non-null pointer is not enough; the active mark must also match before the manager's arrays
// may be used.
static bool ManagerActive(void)
{
    return sCritterSpritesGfxManager != nullptr && sCritterSpritesGfxManager->active == CRITTER_GFX_MANAGER_ACTIVE;
}

// The template of a battler position: the battle's buffers, else the active
// manager's, else the plain battler templates.
static const SpriteTemplate *BattlerTemplate(u8 battlerPosition)
{
    if (battlerPosition >= MAX_BATTLERS_COUNT)
        battlerPosition = 0;
    if (gCritterSpritesGfxPtr != nullptr)
        return &gCritterSpritesGfxPtr->templates[battlerPosition];
    if (ManagerActive())
    {
        const CritterSpritesGfxManager *gfx = sCritterSpritesGfxManager;
        // A manager made for a single battler has one template, at index 0, whatever that
        // battler's position. Asking for position 2 when numSprites is 1 therefore gives template
        // 0.
        return &gfx->templates[battlerPosition < gfx->numSprites ? battlerPosition : 0];
    }
    return &gSpriteTemplates_Battlers[battlerPosition];
}

void SetMultiuseSpriteTemplateToCritter(u16 paletteTag, u8 battlerPosition)
{
    gMultiuseSpriteTemplate = *BattlerTemplate(battlerPosition);
    gMultiuseSpriteTemplate.paletteTag = paletteTag;
    // Set again after the copy, so the creature animations apply whichever source the template
    // came from.
    gMultiuseSpriteTemplate.anims = gAnims_CritterPic;
}

// Positions 0 and 2 get a back picture, the others a front picture. The back branch decompresses
// the pixels itself. The front branch uses the id only to choose the animations; its images stay
// those of the position's template. Neither branch sets a palette tag, so the copied template's
// tag remains.
void SetMultiuseSpriteTemplateToTrainerBack(u16 trainerPicId, u8 battlerPosition)
{
    if (battlerPosition == 0 || battlerPosition == 2)
    {
        u16 id = trainerPicId < TRAINER_BACK_PIC_COUNT ? trainerPicId : 0;
        LoadTrainerBackPicFrames(id);
        gMultiuseSpriteTemplate = sTrainerBackSpriteTemplates[id];
        gMultiuseSpriteTemplate.anims = gTrainerBackAnimsPtrTable[id];
    }
    else
    {
        u16 id = trainerPicId < TRAINER_PIC_COUNT ? trainerPicId : 0;
        u8 position = battlerPosition < MAX_BATTLERS_COUNT ? battlerPosition : 0;
        // Only the battle's buffers or the plain battler templates are considered here; unlike
        // BattlerTemplate, this doesn't ask the graphics manager.
        gMultiuseSpriteTemplate = gCritterSpritesGfxPtr != nullptr ? gCritterSpritesGfxPtr->templates[position]
                                                                   : gSpriteTemplates_Battlers[position];
        gMultiuseSpriteTemplate.anims = gTrainerFrontAnimsPtrTable[id];
    }
}

// --- Palettes ---

static const StoredSpritePalette *PaletteEntry(u16 species, u32 otId, u32 personality)
{
    if (species > SPECIES_EGG)
        return &gCritterPaletteTable[0];
    if (IsShinyOtIdPersonality(otId, personality))
        return &gCritterShinyPaletteTable[species];
    return &gCritterPaletteTable[species];
}

// The result is still compressed, and it can be null when the address can't be resolved.
static const u32 *PaletteData(const StoredSpritePalette *entry)
{
    return (const u32 *)PcPtrAtChecked(entry->data, COMPRESSED_DATA_HEADER_SIZE);
}

const StoredSpritePalette *GetCritterSpritePalStructFromOtIdPersonality(u16 species, u32 otId, u32 personality)
{
    return PaletteEntry(species, otId, personality);
}

const StoredSpritePalette *GetCritterSpritePalStruct(Critter *critter)
{
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    u32 otId = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    return PaletteEntry(species, otId, personality);
}

const u32 *GetCritterSpritePalFromSpeciesAndPersonality(u16 species, u32 otId, u32 personality)
{
    return PaletteData(PaletteEntry(species, otId, personality));
}

const u32 *GetCritterFrontSpritePal(Critter *critter)
{
    return PaletteData(GetCritterSpritePalStruct(critter));
}

bool8 IsCritterSpriteNotFlipped(u16 species)
{
    return GetSpeciesInfo(species)->noFlip;
}

// --- Spots ---

void DrawDizzpawSpots(u16 species, u32 personality, u8 *dest, bool8 isFrontPic)
{
    if (species != SPECIES_DIZZPAW || !isFrontPic || dest == nullptr)
        return;
    // Each spot uses up one byte of the personality, lowest byte first; the shift brings the next
    // byte down for the next spot.
    for (int i = 0; i < DIZZPAW_SPOT_COUNT; i++, personality >>= 8)
    {
        const DizzpawSpot &spot = sDizzpawSpotGraphics[i];
        // The low four bits move the spot sideways and the high four move it down, each by -8 to
        // +7. A byte of 0x9C gives 12 - 8 = 4 pixels right and 9 - 8 = 1 pixel down from the
        // spot's base position.
        int left = spot.x + (int)(personality & 0x0F) - 8;
        int top = spot.y + (int)((personality & 0xF0) >> 4) - 8;
        for (int r = 0; r < 16; r++)
        {
            int y = top + r;
            // A shifted spot may hang over the picture's edge. Pixels outside are skipped, since
            // writing them would land in another tile or outside the picture.
            if (y < 0 || y >= CRITTER_PIC_WIDTH)
                continue;
            for (int c = 0; c < 16; c++)
            {
                int x = left + c;
                // Bit 0 of a row is the leftmost pixel, so a row's bits read mirrored against the
                // screen.
                if (!(spot.image[r] & (1 << c)) || x < 0 || x >= CRITTER_PIC_WIDTH)
                    continue;
                // The picture is stored as 8 x 8 tiles of 32 bytes, eight tiles to a row, hence
                // 256 bytes per tile row. Within a tile, a line takes 4 bytes and a byte holds two
                // pixels. For x = 13, y = 10 the offset is 256 + 32 + 2 * 4 + 5 / 2 = 298.
                u8 *byte = dest + (y / 8) * 256 + (x / 8) * 32 + (y % 8) * 4 + (x % 8) / 2;
                // The left pixel of a pair sits in the low half of the byte, the right one in the
                // high half.
                int shift = (x & 1) ? 4 : 0;
                int colour = (*byte >> shift) & 0xF;
                // Other colours, such as outlines or the transparent 0, keep their value. The
                // highest result is 7, so the addition never carries into the neighbouring pixel.
                if (colour >= SPOTS_MIN_COLOUR && colour <= SPOTS_MAX_COLOUR)
                    *byte = (u8)(*byte + (SPOTS_COLOUR_RAISE << shift));
            }
        }
    }
}

// Renames only a critter whose nickname is exactly its old species' name, so a different nickname
// survives evolution. The old species is a parameter, so the comparison doesn't depend on which
// species the critter currently holds.
void EvolutionRenameCritter(Critter *critter, u16 oldSpecies, u16 newSpecies)
{
    u8 nickname[CRITTER_NICKNAME_BUFFER_SIZE];
    u8 oldName[CRITTER_NAME_LENGTH + 1];
    // Critters of another language keep their name, even when it happens to match.
    if (GetCritterData3(critter, CRITTER_FIELD_LANGUAGE, nullptr) != CRITTER_LANGUAGE_HOME)
        return;
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, nickname);
    if (StringCompare(nickname, GetSpeciesName(oldName, oldSpecies)) != 0)
        return;
    u8 newName[CRITTER_NAME_LENGTH + 1];
    SetCritterData(critter, CRITTER_FIELD_NICKNAME, GetSpeciesName(newName, newSpecies));
}

// --- Trainer pictures ---

u16 GetTrainerEncounterMusicId(u16 trainerOpponentId)
{
    if (trainerOpponentId >= TRAINERS_COUNT)
        trainerOpponentId = 0;
    // The id is the low seven bits; bit 7 belongs to something else in the same byte. A value of
    // 0x85 gives music 5.
    return GetTrainerEncounterMusicGender(trainerOpponentId) & 0x7F;
}

// A class out of range falls back to entry 0, so there is always a picture to show.
u16 FacilityClassToPicIndex(u16 facilityClass)
{
    return gFacilityClassToPicIndex[facilityClass < FACILITY_CLASSES_COUNT ? facilityClass : 0];
}

static u8 FacilityClassToTrainerClass(u16 facilityClass)
{
    return gFacilityClassToTrainerClass[facilityClass < FACILITY_CLASSES_COUNT ? facilityClass : 0];
}

static u8 SecretBaseFacilityClass(void)
{
    // Stands in when there is no battle data or no secret base. All its fields are zero, which
    // selects the first class of the first row.
    static const SecretBaseRecord sNone = {};
    const SecretBaseRecord &base =
        gBattleResources != nullptr && gBattleResources->secretBase != nullptr ? *gBattleResources->secretBase : sNone;
    // Masking the gender to one bit keeps the row within the table's two, and the remainder keeps
    // the column within the row, whatever the record holds.
    return sSecretBaseFacilityClasses[base.gender & 1][base.trainerId[0] % SECRET_BASE_CLASS_COUNT];
}

u16 GetSecretBaseTrainerPicIndex(void)
{
    return FacilityClassToPicIndex(SecretBaseFacilityClass());
}

// Starts from the same facility class as GetSecretBaseTrainerPicIndex, so for one record the name
// and the picture belong together.
u8 GetSecretBaseTrainerNameIndex(void)
{
    return FacilityClassToTrainerClass(SecretBaseFacilityClass());
}

// The link partner's class: by its gender (0 or 1, from the peer) and the
// low bits of its trainer id.
static u8 UnionRoomFacilityClass(void)
{
    // Flipping the lowest bit turns player 0 into 1 and 1 into 0. The remainder keeps the index
    // within gLinkPlayers for higher ids too.
    u32 partner = (GetMultiplayerId() ^ 1u) % LINK_PLAYER_RECORDS;
    const LinkPlayer &player = gLinkPlayers[partner];
    // Gender 1 with a trainer id ending in the bits 101 gives 1 * 8 + 5 = 13. A peer could send a
    // gender above 1, so the index is checked before use and falls back to class 0.
    u32 index = player.gender * 8u + (player.trainerId & 7);
    return gUnionRoomFacilityClasses[index < UNION_ROOM_CLASS_COUNT ? index : 0];
}

u16 GetUnionRoomTrainerPic(void)
{
    return FacilityClassToPicIndex(UnionRoomFacilityClass());
}

u16 GetUnionRoomTrainerClass(void)
{
    return FacilityClassToTrainerClass(UnionRoomFacilityClass());
}

// --- Battle music ---

u16 GetBattleBGM(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_SPECIAL_MUSIC)
        return SONG_BATTLE_WILD;
    if (gBattleTypeFlags & BATTLE_TYPE_LINK_MUSIC)
        return SONG_BATTLE_LINK;
    if (!(gBattleTypeFlags & BATTLE_TYPE_TRAINER))
        return SONG_BATTLE_WILD;
    u16 opponent = gTrainerBattleOpponent_A < TRAINERS_COUNT ? gTrainerBattleOpponent_A : 0;
    switch (GetTrainerClassOf(opponent))
    {
    case TRAINER_CLASS_GYM_LEADER:
    case TRAINER_CLASS_ELITE_FOUR:
        return SONG_BATTLE_GYM_LEADER;
    case TRAINER_CLASS_CHAMPION:
        return SONG_BATTLE_CHAMPION;
    default:
        return SONG_BATTLE_TRAINER;
    }
}

// The song depends on gBattleTypeFlags and gTrainerBattleOpponent_A, so both must be set before
// this is called.
void PlayBattleBGM(void)
{
    ResetMapMusic();
    sq4MPlayAllStop();
    PlayBGM(GetBattleBGM());
}

// A song id of 0 means that none was chosen, and the battle's own song is played instead.
void PlayMapChosenOrBattleBGM(u16 songId)
{
    ResetMapMusic();
    sq4MPlayAllStop();
    PlayNewMapMusic(songId != 0 ? songId : GetBattleBGM());
}

// --- Sprite-graphics manager ---

static void FreeManagerParts(CritterSpritesGfxManager *gfx)
{
    Free(gfx->frameImages);
    Free(gfx->templates);
    Free(gfx->spritePointers);
    Free(gfx->spriteBuffer);
}

// Sprite `sprite`'s frames: the four quarters of its buffer.
static SpriteFrameImageTable SpriteFrames(CritterSpritesGfxManager *gfx, u32 sprite)
{
    // All sprites share one flat array, numFrames entries apiece; with four frames, sprite 2
    // starts at entry 8. The sprite's entry in spritePointers must already be set.
    SpriteFrameImage *frames = &gfx->frameImages[sprite * gfx->numFrames];
    for (u32 j = 0; j < gfx->numFrames; j++)
    {
        frames[j].data = gfx->spritePointers[sprite] + j * CRITTER_PIC_SIZE;
        frames[j].size = CRITTER_PIC_SIZE;
    }
    return SpriteFrameImageTable(frames, gfx->numFrames);
}

// Returns the pixel buffer, which the manager owns, or null on failure. While a manager is active
// a second call fails, so it must be destroyed first. In battle mode battlePosition names one
// battler, or all of them when it equals MAX_BATTLERS_COUNT; otherwise it is the number of sprites
// wanted.
u8 *CreateCritterSpritesGfxManager(u8 mode, u8 battlePosition)
{
    if (sCritterSpritesGfxManager != nullptr)
    {
        if (sCritterSpritesGfxManager->active == CRITTER_GFX_MANAGER_ACTIVE)
            return nullptr;
        memset(sCritterSpritesGfxManager, 0, sizeof(*sCritterSpritesGfxManager));
        sCritterSpritesGfxManager = nullptr;
    }
    if (mode == CRITTER_GFX_MODE_BATTLE && battlePosition > MAX_BATTLERS_COUNT)
        return nullptr;

    CritterSpritesGfxManager *gfx = (CritterSpritesGfxManager *)AllocZeroed(sizeof(CritterSpritesGfxManager));
    if (gfx == nullptr)
        return nullptr;
    u32 numSprites;
    if (mode == CRITTER_GFX_MODE_BATTLE)
    {
        numSprites = battlePosition == MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : 1;
        gfx->mode = CRITTER_GFX_MODE_BATTLE;
    }
    else
    {
        // Forced into the range 1 to CRITTER_GFX_MAX_SPRITES, so a request for 0 still gives one
        // sprite.
        numSprites = battlePosition < 1 ? 1 : battlePosition > CRITTER_GFX_MAX_SPRITES ? CRITTER_GFX_MAX_SPRITES
                                                                                       : battlePosition;
        gfx->mode = CRITTER_GFX_MODE_PLAIN;
    }
    gfx->numSprites = numSprites;
    gfx->battlePosition = battlePosition;
    gfx->numFrames = CRITTER_PIC_FRAMES;
    gfx->dataSize = CRITTER_GFX_SPRITE_SIZE;
    gfx->spriteBuffer = (u8 *)AllocZeroed(numSprites * gfx->dataSize);
    gfx->spritePointers = (u8 **)AllocZeroed(numSprites * sizeof(u8 *));
    gfx->templates = (SpriteTemplate *)AllocZeroed(numSprites * sizeof(SpriteTemplate));
    gfx->frameImages = (SpriteFrameImage *)AllocZeroed(numSprites * gfx->numFrames * sizeof(SpriteFrameImage));
    // If one allocation fails, everything is given back and the global pointer stays null, so a
    // later call can try again.
    if (gfx->spriteBuffer == nullptr || gfx->spritePointers == nullptr || gfx->templates == nullptr ||
        gfx->frameImages == nullptr)
    {
        FreeManagerParts(gfx);
        Free(gfx);
        return nullptr;
    }

    for (u32 i = 0; i < numSprites; i++)
    {
        gfx->spritePointers[i] = gfx->spriteBuffer + i * gfx->dataSize;
        SpriteTemplate &t = gfx->templates[i];
        if (gfx->mode == CRITTER_GFX_MODE_BATTLE)
        {
            // A single battler's template is copied from its own position: battlePosition 2 puts
            // battler template 2 at index 0, where BattlerTemplate finds it.
            t = gSpriteTemplates_Battlers[numSprites == 1 ? battlePosition : i];
        }
        else
        {
            t.tileTag = SPRITE_TAG_NONE;
            // Plain sprites get palette tags 0, 1, 2 and so on, one apiece.
            t.paletteTag = (u16)i;
            t.oam = &sOamData_CritterPic;
            t.anims = gAnims_CritterPic;
            t.affineAnims = gDummySpriteAffineAnimTable;
            t.callback = SpriteCallbackDummy;
        }
        // Must follow the battler copy, which would overwrite the images with null, and the
        // spritePointers entry, from which SpriteFrames reads.
        t.images = SpriteFrames(gfx, i);
    }
    // Marked active and published last, so ManagerActive can't report a manager that is only
    // partly built.
    gfx->active = CRITTER_GFX_MANAGER_ACTIVE;
    sCritterSpritesGfxManager = gfx;
    return gfx->spriteBuffer;
}

// Does nothing when there is no manager, so a repeated call is harmless. The pixel buffer and
// sprite pointers handed out earlier are invalid afterwards.
void DestroyCritterSpritesGfxManager(void)
{
    CritterSpritesGfxManager *gfx = sCritterSpritesGfxManager;
    if (gfx == nullptr)
        return;
    if (gfx->active == CRITTER_GFX_MANAGER_ACTIVE)
    {
        FreeManagerParts(gfx);
        // Must come after the parts are freed, because it wipes the pointers to them. It also
        // removes the active mark before the memory is returned.
        memset(gfx, 0, sizeof(*gfx));
        Free(gfx);
    }
    else
    {
        memset(gfx, 0, sizeof(*gfx));
    }
    sCritterSpritesGfxManager = nullptr;
}

u8 *CritterSpritesGfxManager_GetSpritePtr(u8 spriteNum)
{
    if (!ManagerActive())
        return nullptr;
    CritterSpritesGfxManager *gfx = sCritterSpritesGfxManager;
    // A sprite number out of range gives the first sprite's buffer; null is returned only when no
    // manager is active.
    return gfx->spritePointers[spriteNum < gfx->numSprites ? spriteNum : 0];
}
