// Travel between editions: the role this run plays in a trip, boot and
// new-game set-up for a traveller, the party hand-over, departures, and the
// hooks that show a visiting player.
#include "travel.h"

#include <cstdio>
#include <cstring>

#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critterdex.h"
#include "critter/critter_info.h"
#include "frontend/elder_speech.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "field/event_objects.h"
#include "pc_asset.h"
#include "pc_bytes.h"
#include "pc_file.h"
#include "pc_host.h"
#include "pc_net.h"
#include "pc_options.h"
#include "pc_rom_pack.h"
#include "pc_save_file.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/edition.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"

// Carries a player and party from one edition to another through a single travel record on disk.
// At boot the record is matched against this run's edition and save path, which settles a role
// that nearly all later calls test. The party is not taken at boot but by the field update, once
// the field is idle, and a pending flag holds back record writes and the server join until then. A
// departure fills the record, saves, writes the record and ends the run. The remaining hooks swap
// graphics, pictures and version numbers while the role is visitor, building object records on
// demand and caching them until shutdown.
enum
{
    ROLE_NONE = 0,
    ROLE_HOME = 1,
    ROLE_VISITOR = 2,
};

// Set at the hand-over: the party came from another edition.
#define FLAG_TRAVEL_PARTY_TAKEN 0x828
// The longest working directory a visit save path is built from.
#define TRAVEL_WORK_DIR_MAX 220

// The position in this table is the edition index used in the record, in the region lists of
// RegionGame and in the version table, so the order must not change alone.
static const char *const sGameIds[PC_TRAVEL_EDITIONS] = {"kestrel", "linnet", "osprey", "plover", "merlin"};
// Game versions by edition index: the delivered editions' are fixed here,
// the others come from the asset pack.
PC_ASSET_DATA(u8, versions, PC_TRAVEL_EDITIONS);

// All zero until LoadTravel accepts a record or FillOutbound completes one.
static PcTravelFile sTravel;
static u8 sRole;
// Set from boot until the hand-over in the field. While it is set, gPlayerParty does not yet hold
// the record's party.
static bool8 sPending;
// Set when boot starts a new game for a visitor; PcTravelNewGame consumes it.
static bool8 sNewVisitor;
static bool8 sJoinTaken;

// Only the first two editions are compared; an id that matches neither gives 0.
static int OwnGame(void)
{
    for (int i = 0; i < 2; i++)
        if (strcmp(gEdition.id, sGameIds[i]) == 0)
            return i;
    return 0;
}

// Editions 0 and 1 are region 0, and 2 to 4 are region 1.
int GameRegion(int game)
{
    return game > 1 ? 1 : 0;
}

bool8 GameInstalled(int game)
{
    if (game < 0 || game >= PC_TRAVEL_EDITIONS)
        return FALSE;
    return PcTravelGameInstalled(sGameIds[game]);
}

// Gives the first installed edition in list order, or -1 when the region has none. With 2 missing
// and 3 and 4 installed, region 1 gives 3.
int RegionGame(int region)
{
    static const int kRegion0[] = {0, 1, -1};
    static const int kRegion1[] = {2, 3, 4, -1};
    for (const int *g = region == 1 ? kRegion1 : kRegion0; *g >= 0; g++)
        if (GameInstalled(*g))
            return *g;
    return -1;
}

// Copies at most size - 1 characters and always ends the text. A size below 2 leaves dest
// untouched.
void CopyText(char *dest, size_t size, const char *src)
{
    if (size < 2)
        return;
    size_t n = strnlen(src, size - 1);
    memcpy(dest, src, n);
    dest[n] = '\0';
}

// Reads the record and decides the role. Every text field is ended inside
// its field and the party count is bounded, so later code can trust them.
static void LoadTravel(void)
{
    // Cleared first, so every early return below leaves the run without a role.
    sRole = ROLE_NONE;
    PcTravelFile record;
    if (!PcTravelRead(&record))
        return;
    record.homeId[sizeof(record.homeId) - 1] = '\0';
    record.destId[sizeof(record.destId) - 1] = '\0';
    record.homeSave[sizeof(record.homeSave) - 1] = '\0';
    record.destSave[sizeof(record.destSave) - 1] = '\0';
    record.server[sizeof(record.server) - 1] = '\0';
    // The player name is in the game's own text encoding, so it ends with EOS and not with a zero
    // byte.
    record.name[sizeof(record.name) - 1] = EOS;
    record.gender &= 1;
    if (record.partyCount > PARTY_SIZE)
        record.partyCount = PARTY_SIZE;
    // Both indexes later select table entries, so a record with either out of range is dropped
    // whole.
    if (record.homeGame >= PC_TRAVEL_EDITIONS || record.destGame >= PC_TRAVEL_EDITIONS)
        return;
    sTravel = record;
    const char *save = PcSaveGetPath();
    int own = OwnGame();
    // The edition alone is not enough: the save path must match too, so another save of the same
    // edition takes no part in the trip. The visit save counts only while the state is away; once
    // the trip is marked as returning, only the home save gets a role.
    if (sTravel.homeGame == own && PcTravelSamePath(sTravel.homeSave, save))
        sRole = ROLE_HOME;
    else if (sTravel.destGame == own && sTravel.state == PC_TRAVEL_AWAY && PcTravelSamePath(sTravel.destSave, save))
        sRole = ROLE_VISITOR;
}

// Returns TRUE only when it has set the main callback itself. On a start that is not an arrival,
// the role and the pending hand-over still stand, and the normal boot goes on.
bool8 PcTravelBoot(void)
{
    LoadTravel();
    if (sRole == ROLE_NONE)
        return FALSE;
    sPending = TRUE;
    PcNetSetGame((u8)(sRole == ROLE_VISITOR ? sTravel.homeGame : OwnGame()));
    if (!gPcTravelArrive)
        return FALSE;
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetPaletteFade();
    gMain.state = 0;
    if (sRole == ROLE_VISITOR && gSaveFileStatus != 1)
    {
        // Name and gender go in before the new game starts; the trainer id follows in
        // PcTravelNewGame.
        memcpy(gSaveBlock2Ptr->playerName, sTravel.name, sizeof(sTravel.name));
        gSaveBlock2Ptr->playerGender = sTravel.gender;
        GetDefaultName(1, 0);
        sNewVisitor = TRUE;
        SetMainCallback2(CB2_NewGame);
    }
    else
    {
        SetMainCallback2(CB2_ContinueSavedGame);
    }
    return TRUE;
}

// Works once per new visitor; in any other new game it returns FALSE and changes nothing.
bool8 PcTravelNewGame(void)
{
    if (!sNewVisitor)
        return FALSE;
    sNewVisitor = FALSE;
    memcpy(gSaveBlock2Ptr->playerTrainerId, sTravel.otId, sizeof(sTravel.otId));
    SetWarpDestination(3, 0, -1, 6, 8);   // the visitors' arrival place
    WarpIntoMap();
    return TRUE;
}

// The record's party replaces the party; a record failing the received-record
// check means nothing is taken.
static bool TakeParty(void)
{
    const Critter *records = (const Critter *)(const void *)sTravel.party;
    static_assert(sizeof(Critter) == PC_TRAVEL_CRITTER_SIZE);
    // All members are checked before the party is cleared, so a bad third record leaves the
    // current party whole instead of half replaced.
    for (int i = 0; i < sTravel.partyCount; i++)
    {
        Critter critter;
        // The check gets a copy, so the record's own bytes stay as they were read.
        memcpy(&critter, &records[i], sizeof(critter));
        if (!IsReceivedCritterValid(&critter))
        {
            fprintf(stderr, "Travel: the travel record's party member %d is not a sound record; the party is not taken.\n",
                    i + 1);
            return false;
        }
    }
    ZeroPlayerPartyCritters();
    for (int i = 0; i < sTravel.partyCount; i++)
        memcpy(&gPlayerParty[i], sTravel.party[i], sizeof(gPlayerParty[i]));
    CalculatePlayerPartyCount();
    if (gPlayerPartyCount == 0)
        return true;
    FlagSet(FLAG_TRAVEL_PARTY_TAKEN);
    for (int i = 0; i < gPlayerPartyCount; i++)
    {
        u16 species = (u16)GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr);
        u16 speciesOrEgg = (u16)GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        // An egg does not enter its species in the dex.
        if (species == SPECIES_NONE || speciesOrEgg == SPECIES_EGG)
            continue;
        u16 national = SpeciesToNationalCritterdexNum(species);
        GetSetCritterdexFlag(national, FLAG_SET_SEEN);
        GetSetCritterdexFlag(national, FLAG_SET_CAUGHT);
    }
    return true;
}

// Called repeatedly; it does nothing until the field is shown with controls free and no fade,
// script or quest log running, and then hands the party over once.
void PcTravelFieldUpdate(void)
{
    if (!sPending)
        return;
    if (!PcFieldIsOnScreen() || ArePlayerFieldControlsLocked() || gPaletteFade.active || ScriptContext_IsEnabled() ||
        gQuestLogState != 0)
        return;
    // Cleared before the save below, because PcTravelOnSave returns early while it is set.
    sPending = FALSE;
    if (!TakeParty())
        return;   // travel.dat stays for another try by hand
    TrySavingData(SAVE_NORMAL);
    if (sRole == ROLE_HOME)
    {
        PcTravelDelete();
        sRole = ROLE_NONE;
        PcNetSetGame((u8)OwnGame());
    }
}

// Every boot of a visit takes the party from the record again, so the record must follow each
// save; otherwise the next boot would bring back an older party.
void PcTravelOnSave(void)
{
    if (sRole != ROLE_VISITOR || sPending)
        return;
    memcpy(sTravel.party, gPlayerParty, sizeof(sTravel.party));
    sTravel.partyCount = gPlayerPartyCount > PARTY_SIZE ? PARTY_SIZE : gPlayerPartyCount;
    PcTravelWrite(&sTravel);
}

// Gives the server name once, and only after an arrival whose hand-over is done. The end of a trip
// home clears the role but leaves sTravel filled, so a returned player still gets the name. The
// magic test rejects the zeroed record of a run that loaded none.
const char *PcTravelTakeJoin(void)
{
    if (sJoinTaken || !gPcTravelArrive || sPending || sTravel.server[0] == '\0' ||
        memcmp(sTravel.magic, kPcTravelMagic, sizeof(kPcTravelMagic)) != 0)
        return nullptr;
    sJoinTaken = TRUE;
    return sTravel.server;
}

int PcTravelVisitor(void)
{
    return sRole == ROLE_VISITOR ? sTravel.homeGame : -1;
}

// The outbound record; false when a path does not fit its field (a cut path
// would name another file).
static bool FillOutbound(int dest)
{
    // Built in a local and copied to sTravel only at the end, so a failure leaves the current
    // trip's record unchanged.
    PcTravelFile record;
    memset(&record, 0, sizeof(record));
    memcpy(record.magic, kPcTravelMagic, sizeof(record.magic));
    record.state = PC_TRAVEL_AWAY;
    record.homeGame = (u8)OwnGame();
    record.destGame = (u8)dest;
    record.gender = gSaveBlock2Ptr->playerGender & 1;
    CopyText(record.homeId, sizeof(record.homeId), sGameIds[OwnGame()]);
    CopyText(record.destId, sizeof(record.destId), sGameIds[dest]);
    if (PcTravelFullPath(PcSaveGetPath(), record.homeSave, sizeof(record.homeSave)) == 0)
    {
        fprintf(stderr, "Travel: the save file's path does not fit the travel record.\n");
        return false;
    }
    char work[TRAVEL_WORK_DIR_MAX + 1];
    if (!PcWorkingDir(work, sizeof(work)))
    {
        fprintf(stderr, "Travel: the working folder's path does not fit the travel record.\n");
        return false;
    }
    // The name joins both ids, as in kestrel_visit_osprey.sav for home 0 and destination 2, so
    // each pair of editions has its own visit save.
    int n = snprintf(record.destSave, sizeof(record.destSave), "%s/%s_visit_%s.sav", work, record.homeId,
                     record.destId);
    // snprintf returns the length it needed, so a result equal to the field size already means a
    // cut path.
    if (n < 0 || (size_t)n >= sizeof(record.destSave))
        return false;
    memcpy(record.name, gSaveBlock2Ptr->playerName, sizeof(record.name));
    memcpy(record.otId, gSaveBlock2Ptr->playerTrainerId, sizeof(record.otId));
    sTravel = record;
    return true;
}

bool8 PcTravelDepart(int serverIndex)
{
    if (serverIndex < 0 || serverIndex >= PcNetServerCount())
        return FALSE;
    int region = PcNetServerRegion(serverIndex);
    bool hosting = sRole == ROLE_VISITOR;
    // A visitor heading for the home region keeps the existing record, with its home save path,
    // and only turns its state around. Every other trip needs a fresh outbound record.
    if (hosting && region == GameRegion(sTravel.homeGame))
    {
        sTravel.state = PC_TRAVEL_RETURNING;
    }
    else
    {
        // Region 0 is never an outbound destination; such a request is refused here.
        int dest = region == 0 ? -1 : RegionGame(region);
        if (dest < 0 || !FillOutbound(dest))
            return FALSE;
    }
    const char *server = PcNetServerName(serverIndex);
    // A missing name becomes empty text, which PcTravelTakeJoin treats as no server to join.
    CopyText(sTravel.server, sizeof(sTravel.server), server != nullptr ? server : "");
    memset(sTravel.party, 0, sizeof(sTravel.party));
    memcpy(sTravel.party, gPlayerParty, sizeof(sTravel.party));
    sTravel.partyCount = gPlayerPartyCount > PARTY_SIZE ? PARTY_SIZE : gPlayerPartyCount;
    // Without the visitor role, PcTravelOnSave does nothing during the save below, and the record
    // is written once by PcTravelWrite.
    if (hosting)
        sRole = ROLE_NONE;
    TrySavingData(SAVE_NORMAL);
    if (!PcTravelWrite(&sTravel))
        return FALSE;
    PcNetDisconnect();
    PcLauncherFinish(77, nullptr);
    return TRUE;
}

// --- Hooks that show a visiting player ---

PC_ASSET_DATA(PcVisitorState, gPcVisitorStates, PC_VISITOR_GENDERS *PC_VISITOR_STATES);
PC_ASSET_ADDRS(gPcVisitorStates, 0, sizeof(PcVisitorState));
PC_ASSET_ADDRS(gPcVisitorStates, 4, sizeof(PcVisitorState));
PC_ASSET_DATA(PcPlayerGfxState, sPlayerGfxStates, PC_PLAYER_GFX_ROWS);

static ObjectEventGraphicsInfo sVisitorInfo[PC_VISITOR_GENDERS][PC_VISITOR_STATES];
static PcAddr sVisitorAnims[PC_VISITOR_GENDERS][PC_VISITOR_STATES][PC_VISITOR_ANIMS];
// The object code reads the visitor records and their animation tables through
// their addresses, as it reads the pack's own records.
PC_GAME_RECORD(sVisitorInfo);
PC_GAME_RECORD(sVisitorAnims);
// The animation table of the standard record each slot was built from, kept for PcTravelBaseAnims.
static PcAddr sVisitorStepAnims[PC_VISITOR_GENDERS * PC_VISITOR_STATES];
static bool8 sVisitorReady[PC_VISITOR_GENDERS * PC_VISITOR_STATES];

static const ObjectEventGraphicsInfo *StandardRecord(int index)
{
    return (const ObjectEventGraphicsInfo *)PcPtrAtChecked(gObjectEventGraphicsInfoPointers[index],
                                                           sizeof(ObjectEventGraphicsInfo));
}

// Lays a visitor state over a copy of base and caches the result per gender and state. Fields not
// set here come from the base of the first successful call, and later calls return that same
// record. Whenever the state cannot be built, base itself comes back, which callers can test by
// comparing pointers.
const ObjectEventGraphicsInfo *BuildVisitorInfo(u8 gender, u8 state, const ObjectEventGraphicsInfo *base)
{
    if (gender >= PC_VISITOR_GENDERS || state >= PC_VISITOR_STATES || base == nullptr)
        return base;
    const int slot = gender * PC_VISITOR_STATES + state;
    if (sVisitorReady[slot])
        return &sVisitorInfo[gender][state];
    // A state without frames (none in the pack) is absent: the base shows.
    const PcVisitorState &vs = gPcVisitorStates[slot];
    // The standard record lends its OAM data and subsprite tables, so it is chosen by frame width:
    // record 0 for 16, record 1 for any other.
    const ObjectEventGraphicsInfo *standard = StandardRecord(vs.width == 16 ? 0 : 1);
    if (standard == nullptr || vs.images == 0 || PcPtrAtChecked(vs.images, 1) == nullptr)
        return base;
    ObjectEventGraphicsInfo info = *base;
    // Gender 0 gets tags 0x11F0 and 0x11F1, gender 1 gets 0x11F2 and 0x11F3. A base whose
    // reflection tag is 0x11FF keeps it.
    info.paletteTag = (u16)(0x11F0 + 2 * gender);
    if (base->reflectionPaletteTag != 0x11FF)
        info.reflectionPaletteTag = (u16)(0x11F1 + 2 * gender);
    info.size = vs.size;
    info.width = vs.width;
    info.height = vs.height;
    info.oam = standard->oam;
    info.subspriteTables = standard->subspriteTables;
    info.images = vs.images;

    // The state's own entries as far as they exist (state 1: the first 20);
    // the gaps take the walking entries of the direction.
    PcAddr *anims = sVisitorAnims[gender][state];
    u32 own = vs.animCount;
    // The count is bounded before the table is looked up, so the loop never reads or writes past
    // PC_VISITOR_ANIMS entries.
    if (own > PC_VISITOR_ANIMS)
        own = PC_VISITOR_ANIMS;
    if (state == 1 && own > 20)
        own = 20;
    const u8 *table = own != 0 ? (const u8 *)PcPtrAtChecked(vs.anims, own * 4) : nullptr;
    for (u32 i = 0; i < PC_VISITOR_ANIMS; i++)
    {
        PcAddr entry = table != nullptr && i < own ? PcLe32(table + 4 * i) : 0;
        if (entry == 0)
        {
            // Gaps borrow an entry already filled earlier in this loop: 5 takes entry 1, and 22
            // takes entry 10 (8 + 22 % 4). Entries 0 to 3 have nothing earlier to borrow, so an
            // empty one stays 0.
            u32 from = i >= 20 && i <= 23 ? 8 + i % 4 : i % 4;
            entry = from < i ? anims[from] : 0;
        }
        anims[i] = entry;
    }
    info.anims = PcAddrOf(anims);
    sVisitorStepAnims[slot] = standard->anims;
    sVisitorInfo[gender][state] = info;
    sVisitorReady[slot] = TRUE;
    return &sVisitorInfo[gender][state];
}

// The two visitor graphics ids are served in any role, while the player's own ids are replaced
// only when this run is the visitor. Without the foreign pack everything passes through.
const ObjectEventGraphicsInfo *PcTravelGraphicsInfo(int graphicsId, const ObjectEventGraphicsInfo *info)
{
    if (!PcRomPackForeignReady())
        return info;
    if (graphicsId == OBJ_EVENT_GFX_VISITOR_MALE || graphicsId == OBJ_EVENT_GFX_VISITOR_MALE + 1)
    {
        // Without the visitor set the record given stands.
        const ObjectEventGraphicsInfo *standard = StandardRecord(0);
        const ObjectEventGraphicsInfo *visitor =
            BuildVisitorInfo((u8)(graphicsId - OBJ_EVENT_GFX_VISITOR_MALE), 0, standard);
        // Getting the standard record back means the visitor state is absent, so the caller's
        // record is used. This also covers a null standard record.
        return visitor != standard ? visitor : info;
    }
    if (sRole != ROLE_VISITOR)
        return info;
    for (const PcPlayerGfxState &row : sPlayerGfxStates)
        if (row.graphicsId == graphicsId)
            return BuildVisitorInfo(row.gender, row.state, info);
    return info;
}

// Turns the address of a built visitor table back into the standard table behind it; any other
// address is returned as it came.
PcAddr PcTravelBaseAnims(PcAddr anims)
{
    for (int g = 0; g < PC_VISITOR_GENDERS; g++)
        for (int st = 0; st < PC_VISITOR_STATES; st++)
            if (sVisitorReady[g * PC_VISITOR_STATES + st] && anims == PcAddrOf(sVisitorAnims[g][st]))
                return sVisitorStepAnims[g * PC_VISITOR_STATES + st];
    return anims;
}

u16 PcTravelBackPic(u8 gender, u16 picId)
{
    if (sRole != ROLE_VISITOR)
        return picId;
    // Gender 1 gives 7 with the foreign pack and 3 without it.
    return (u16)((gender & 1) + (PcRomPackForeignReady() ? 6 : 2));
}

u16 PcTravelCardPic(u8 gender, u16 picId)
{
    if (sRole != ROLE_VISITOR || !PcRomPackForeignReady())
        return picId;
    return (u16)((gender & 1) + 148);
}

u8 PcTravelGameVersion(u8 version)
{
    if (sRole != ROLE_VISITOR || sTravel.homeGame >= PC_TRAVEL_EDITIONS)
        return version;
    static const u8 kOwnVersions[2] = {4, 5};
    // Home editions 0 and 1 give 4 and 5; higher indexes read the pack's table.
    return sTravel.homeGame < 2 ? kOwnVersions[sTravel.homeGame] : versions[sTravel.homeGame];
}

u16 PcTravelPlayerGfx(u8 gender, u16 graphicsId)
{
    (void)gender;
    return graphicsId;
}

// --- End of a run ---

void PcTravelShutdown(void)
{
    // Zeroing also clears the magic, so PcTravelTakeJoin gives nothing until a record is loaded
    // again.
    memset(&sTravel, 0, sizeof(sTravel));
    sRole = ROLE_NONE;
    sPending = FALSE;
    sNewVisitor = FALSE;
    sJoinTaken = FALSE;
    // The visitor records hold the pack's addresses; the next run's pack may differ.
    memset(sVisitorInfo, 0, sizeof(sVisitorInfo));
    memset(sVisitorAnims, 0, sizeof(sVisitorAnims));
    memset(sVisitorStepAnims, 0, sizeof(sVisitorStepAnims));
    // Must be cleared together with the records: a slot still marked ready would make
    // BuildVisitorInfo return a zeroed record.
    memset(sVisitorReady, 0, sizeof(sVisitorReady));
}
