// The boot road's test content carried through a synthetic cartridge: the
// content of frontend_support.h, installed in this process, written out one
// file per asset object and given to the cartridge maker; a copy of the
// development runner and the game library beside it whose layer table
// matches that cartridge; and flash images written as save files.
#pragma once
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "critter/critter.h"
#include "frontend_support.h"
#include "layer_support.h"
#include "system/save.h"
#include "test_support.h"

namespace orvane_test {

// --- The content's asset objects ---

struct BootRoadObject
{
    const char *name;
    const void *data;
    size_t size;
};

#define BOOT_ROAD_OBJECT(x) \
    BootRoadObject { #x, &x, sizeof(x) }

// Every object the boot road's content sets that holds no address (the user
// frames name places in this process; BootRoadFrameAddrs gives their words).
inline std::vector<BootRoadObject> BootRoadObjects()
{
    return {
        BOOT_ROAD_OBJECT(sCopyright_Pal),
        BOOT_ROAD_OBJECT(sBgTemplates),
        BOOT_ROAD_OBJECT(gGraphics_TitleScreen_GameTitleLogoPals),
        BOOT_ROAD_OBJECT(gGraphics_TitleScreen_BoxArtCritterPals),
        BOOT_ROAD_OBJECT(gGraphics_TitleScreen_BackgroundPals),
        BOOT_ROAD_OBJECT(gTitleScreen_Slash_Pal),
        BOOT_ROAD_OBJECT(sFlames_Pal),
        BOOT_ROAD_OBJECT(sLeaves_Pal),
        BOOT_ROAD_OBJECT(sFlameXPositions),
        BOOT_ROAD_OBJECT(sStreakYPositions),
        BOOT_ROAD_OBJECT(sTitleScreenAnims),
        BOOT_ROAD_OBJECT(gMenuMessageWindow_Gfx),
        BOOT_ROAD_OBJECT(gSignpostWindow_Gfx),
        BOOT_ROAD_OBJECT(gHelpMessageWindow_Gfx),
        BOOT_ROAD_OBJECT(gStdTextWindow_Gfx),
        BOOT_ROAD_OBJECT(gQuestLogWindow_Gfx),
        BOOT_ROAD_OBJECT(gTextWindowPalettes),
        BOOT_ROAD_OBJECT(gStandardMenuPalette),
        BOOT_ROAD_OBJECT(gMenuCursorDimensions),
        BOOT_ROAD_OBJECT(gText_SelectorArrow2),
        BOOT_ROAD_OBJECT(gText_YesNo),
        BOOT_ROAD_OBJECT(sFontHalfRowOffsets),
        BOOT_ROAD_OBJECT(sFontNormalLatinGlyphs),
        BOOT_ROAD_OBJECT(sFontNormalLatinGlyphWidths),
        BOOT_ROAD_OBJECT(sFontMaleLatinGlyphs),
        BOOT_ROAD_OBJECT(sFontMaleLatinGlyphWidths),
        BOOT_ROAD_OBJECT(sFontFemaleLatinGlyphs),
        BOOT_ROAD_OBJECT(sFontFemaleLatinGlyphWidths),
        BOOT_ROAD_OBJECT(sFontSmallLatinGlyphs),
        BOOT_ROAD_OBJECT(sFontSmallLatinGlyphWidths),
        BOOT_ROAD_OBJECT(sBgTemplate),
        BOOT_ROAD_OBJECT(sWindowTemplate),
        BOOT_ROAD_OBJECT(sMenuCursorYMax),
        BOOT_ROAD_OBJECT(sBg_Pal),
        BOOT_ROAD_OBJECT(sTextbox_Pal),
        BOOT_ROAD_OBJECT(sTextColor1),
        BOOT_ROAD_OBJECT(sTextColor2),
        BOOT_ROAD_OBJECT(gText_SaveFileHasBeenDeleted),
        BOOT_ROAD_OBJECT(gText_1MSubCircuitBoardNotInstalled),
        BOOT_ROAD_OBJECT(gText_SaveFileCorrupted),
        BOOT_ROAD_OBJECT(gText_WirelessNotConnected),
        BOOT_ROAD_OBJECT(gText_MysteryGiftCantUse),
        BOOT_ROAD_OBJECT(gText_Continue),
        BOOT_ROAD_OBJECT(gText_NewGame),
        BOOT_ROAD_OBJECT(gText_MysteryGift),
        BOOT_ROAD_OBJECT(gText_Player),
        BOOT_ROAD_OBJECT(gText_Time),
        BOOT_ROAD_OBJECT(gText_Critterdex),
        BOOT_ROAD_OBJECT(gText_Badges),
        BOOT_ROAD_OBJECT(gTextJPDummy_Hiki),
        BOOT_ROAD_OBJECT(gTextJPDummy_Ko),
    };
}

#undef BOOT_ROAD_OBJECT

// A folder holding a runner, games/kestrel.so and a cartridge for it: with
// content, the boot road's; without, the zero-filled one the build makes.
// The library's layer table is written from the cartridge's manifest, so the
// game builds its pack from that cartridge. Empty when all went well, else
// what failed.
// The cartridge maker's words for the user frame styles: each style is the
// standard frame, its tiles and the window palette the standard frame loads.
inline std::vector<std::string> BootRoadFrameAddrs()
{
    std::vector<std::string> args;
    for (int s = 0; s < NUM_USER_FRAME_STYLES; s++)
    {
        const size_t style = s * sizeof(TextWindowGraphics);
        args.insert(args.end(), {"--addr", "gUserFrames", std::to_string(style), "gStdTextWindow_Gfx", "0"});
        args.insert(args.end(), {"--addr", "gUserFrames", std::to_string(style + sizeof(PcAddr)),
                                 "gTextWindowPalettes", std::to_string(3 * 16 * sizeof(u16))});
    }
    return args;
}

inline std::string MakeBootRoadSite(const TempDir &dir, bool withContent)
{
    std::filesystem::create_directories(dir.file("games"));
    CopyFile(BuildDir() + "/orvane_run", dir.file("orvane_run"));
    std::filesystem::permissions(dir.file("orvane_run"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    const std::string lib = dir.file("games/kestrel.so");
    CopyFile(BuildDir() + "/games/kestrel.so", lib);
    if (!StripLayerTables(lib))
        return "cannot strip the library's layer table";

    std::vector<std::string> maker = {BuildDir() + "/orvane_synthetic_cartridge", lib, dir.file("road.vnt"),
                                      dir.file("road.manifest"), "--seed", "kestrel"};
    if (withContent)
    {
        InstallBootRoadData();
        std::filesystem::create_directories(dir.file("objects"));
        for (const BootRoadObject &object : BootRoadObjects())
        {
            const std::string file = dir.file(std::string("objects/") + object.name);
            WriteFile(file, std::string((const char *)object.data, object.size));
            maker.insert(maker.end(), {"--object", object.name, file});
        }
        const std::vector<std::string> frames = BootRoadFrameAddrs();
        maker.insert(maker.end(), frames.begin(), frames.end());
    }
    ProcessResult made = RunProcess(maker);
    if (made.exitCode != 0)
        return "the cartridge maker failed: " + made.output;
    ProcessResult table = RunProcess({BuildDir() + "/orvane_layer_table", lib, dir.file("road.manifest")});
    if (table.exitCode != 0)
        return "the layer-table writer failed: " + table.output;
    return "";
}

// --- Save files ---

// The flash image as a save file; the save blocks are zero but the saved
// location.
inline void WriteSaveFile(const std::string &path, FlashImage image, s8 mapGroup, s8 mapNum)
{
    PlaceSaveBlocksAtOffsetZero();
    memset(gSaveBlock2Ptr, 0, sizeof(SaveBlock2));
    memset(gSaveBlock1Ptr, 0, sizeof(SaveBlock1));
    gSaveBlock1Ptr->location.mapGroup = mapGroup;
    gSaveBlock1Ptr->location.mapNum = mapNum;
    MakeFlashImage(image);
    WriteFile(path, std::string((const char *)gPcFlash, sizeof(gPcFlash)));
}

// What a save file holds of the road: the slot counter of its newest save,
// the map, the player's position, the party's species, the player's name,
// gender and trainer id.
struct SavedGame
{
    bool loaded = false;
    u32 counter = 0;
    int mapGroup = -1, mapNum = -1, x = -1, y = -1;
    std::vector<u32> party;
    std::vector<u8> playerName;
    std::vector<u8> trainerId;
    int gender = -1;
};

// Reads a save file into the flash image and loads it with the game's own
// reader: false when the file is no flash image or the game refuses it. The
// newest slot's counter goes to *counter (0 when the file is no flash image).
inline bool LoadSaveFile(const std::string &path, u32 *counter)
{
    *counter = 0;
    const std::string bytes = ReadFile(path);
    if (bytes.size() != sizeof(gPcFlash))
        return false;
    memcpy(gPcFlash, bytes.data(), sizeof(gPcFlash));
    for (int p = 0; p < 28; p++)
    {
        const SaveSector *sector = (const SaveSector *)(gPcFlash + p * SECTOR_SIZE);
        if (sector->signature == SECTOR_SIGNATURE && sector->counter > *counter)
            *counter = sector->counter;
    }
    PlaceSaveBlocksAtOffsetZero();
    CheckForFlashMemory();
    return LoadGameSave(SAVE_NORMAL) == SAVE_STATUS_OK;
}

inline SavedGame ReadSavedGame(const std::string &path)
{
    SavedGame saved;
    if (ReadFile(path).size() != sizeof(gPcFlash))
        return saved;
    saved.loaded = LoadSaveFile(path, &saved.counter);
    saved.mapGroup = gSaveBlock1Ptr->location.mapGroup;
    saved.mapNum = gSaveBlock1Ptr->location.mapNum;
    saved.x = gSaveBlock1Ptr->pos.x;
    saved.y = gSaveBlock1Ptr->pos.y;
    for (int i = 0; i < gSaveBlock1Ptr->playerPartyCount && i < PARTY_SIZE; i++)
        saved.party.push_back(GetBoxCritterData3(&gSaveBlock1Ptr->playerParty[i].box, CRITTER_FIELD_SPECIES, nullptr));
    saved.playerName.assign(gSaveBlock2Ptr->playerName, gSaveBlock2Ptr->playerName + sizeof(gSaveBlock2Ptr->playerName));
    saved.gender = gSaveBlock2Ptr->playerGender;
    saved.trainerId.assign(gSaveBlock2Ptr->playerTrainerId,
                           gSaveBlock2Ptr->playerTrainerId + sizeof(gSaveBlock2Ptr->playerTrainerId));
    return saved;
}

}   // namespace orvane_test
