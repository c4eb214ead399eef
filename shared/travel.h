// Travel between editions: the travel record, the role a run plays in a trip,
// and the hooks through which boot, new game, field, saving and the online
// screens drive it.
#pragma once

#include "pc_addr.h"
#include "pc_travel_io.h"
#include "vnt/types.h"

enum
{
    PC_TRAVEL_EDITIONS = 5,
};

// Called first by every party save: while hosting a visitor after the
// hand-over, the current party goes into the record and "travel.dat".
void PcTravelOnSave(void);

// A visiting player's sprite set, one per gender and state (walking, and
// the others in the set's order): frames, animation table and frame size.
enum
{
    PC_VISITOR_GENDERS = 2,
    PC_VISITOR_STATES = 5,
    PC_VISITOR_ANIMS = 48,
    PC_PLAYER_GFX_ROWS = 14,
};
struct PcVisitorState
{
    PcAddr images;   // ObjectFrameImage[]
    PcAddr anims;    // PcAddr[] of animation sequences
    u16 animCount;
    u16 size;        // bytes per frame
    u8 width;
    u8 height;
    u8 padding[2];
};
static_assert(sizeof(PcVisitorState) == 16);
// The player's own object graphics ids with the gender and visitor state
// each stands for.
struct PcPlayerGfxState
{
    u8 graphicsId;
    u8 gender;
    u8 state;
};
extern PcVisitorState gPcVisitorStates[PC_VISITOR_GENDERS * PC_VISITOR_STATES];
extern PcPlayerGfxState sPlayerGfxStates[PC_PLAYER_GFX_ROWS];

// The graphics record to show for an object graphics id; info itself unless
// a visitor's record stands in.
struct ObjectEventGraphicsInfo;
// The visitor record of gender and state, built on first use from base;
// base itself for a gender or state outside the set or a state without
// frames.
const ObjectEventGraphicsInfo *BuildVisitorInfo(u8 gender, u8 state, const ObjectEventGraphicsInfo *base);
const ObjectEventGraphicsInfo *PcTravelGraphicsInfo(int graphicsId, const ObjectEventGraphicsInfo *info);
// The standard animation table a visitor's table was built from; any other
// table unchanged.
PcAddr PcTravelBaseAnims(PcAddr anims);
// The player's trainer back picture: while hosting a visitor gender + 6 with
// the other edition's pack loaded, else gender + 2; otherwise picId.
u16 PcTravelBackPic(u8 gender, u16 picId);
// The trainer card's picture: while hosting a visitor with the other
// edition's pack loaded gender + 148; otherwise picId.
u16 PcTravelCardPic(u8 gender, u16 picId);
// While hosting a visitor, the game version of the visitor's edition;
// otherwise version.
u8 PcTravelGameVersion(u8 version);
u16 PcTravelPlayerGfx(u8 gender, u16 graphicsId);

// At boot, when the copyright screen ends: reads the record and takes the
// run's role; FALSE without a role or outside a travel leg (the normal title
// sequence follows); otherwise installs the new or the continued game.
bool8 PcTravelBoot(void);
// After a new game's data is set: a new visitor takes the traveller's id and
// arrives at the visitors' place (TRUE); otherwise FALSE, nothing changed.
bool8 PcTravelNewGame(void);
// Every overworld frame: the party hand-over once the field is idle.
void PcTravelFieldUpdate(void);
// Once per run, after a travel leg's hand-over: the server to rejoin.
const char *PcTravelTakeJoin(void);
// The visitor's home edition index while hosting one, else -1.
int PcTravelVisitor(void);
// Starts a leg to the region of server list entry index; FALSE when no leg
// can start (nothing written unless only the record's write failed).
bool8 PcTravelDepart(int serverIndex);

// Edition services.
int GameRegion(int game);
bool8 GameInstalled(int game);
int RegionGame(int region);
// Copies at most size - 1 characters and ends them with a NUL (nothing for a
// size below 2).
void CopyText(char *dest, size_t size, const char *src);

// At a run's end: forgets the loaded record, the role and the visitor
// records built from the pack, so a later run in the process starts afresh.
void PcTravelShutdown(void);
