// The roaming creature: its stored record, where it is, how it moves when
// the player changes maps, its encounters and what a battle leaves of it.
#pragma once
#include "critter/critter.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define MAPSEC_NONE 197
#define ROAMER_MAP_GROUP 3
#define ROAMER_LOCATION_SETS 25
#define ROAMER_LOCATION_COLUMNS 7
#define ROAMER_NO_MAP 0xFF

// Each set: column 0 its own map (in the roamer's group), columns 1-6 the
// maps it can move to from there (0xFF: none).
PC_ASSET_EXTERN(u8, sRoamerLocations, ROAMER_LOCATION_SETS *ROAMER_LOCATION_COLUMNS);

extern u8 sRoamerLocation[2];
extern u8 sLocationHistory[3][2];

u16 InitRoamer(void);
void ClearRoamerData(void);
void CreateInitialRoamerCritter(void);
void UpdateLocationHistoryForRoamer(void);
void RoamerMoveToOtherLocationSet(void);
void RoamerMove(void);
bool8 IsRoamerAt(u8 mapGroup, u8 mapNum);
void GetRoamerLocation(u8 *mapGroup, u8 *mapNum);
u8 GetRoamerLocationMapSectionId(void);
bool8 TryStartRoamerEncounter(void);
void CreateRoamerCritterInstance(void);
void UpdateRoamerHPStatus(Critter *critter);
void SetRoamerInactive(void);
// The roaming species of this game: 244 for starter 1, 245 for starter 4,
// 243 otherwise.
u16 GetRoamerSpecies(void);
