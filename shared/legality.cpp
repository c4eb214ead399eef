// The legality export: species, learnsets, evolutions, experience, wild
// encounters and items, read from the game's tables after the asset pack is
// applied, written as one JSON document in table order.
#include "legality.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "constants/characters.h"
#include "constants/items.h"
#include "critter/breeding.h"
#include "critter/critter_info.h"
#include "critter/critter_moves.h"
#include "critter/critter_traits.h"
#include "frontend/region_map.h"
#include "item/item.h"
#include "item/mail_data.h"
#include "overworld/overworld.h"
#include "overworld/wild_encounter.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_learn_move.h"
#include "pc_addr.h"
#include "pc_file.h"
#include "system/edition.h"
#include "system/save_blocks.h"

// Builds a JSON text by appending to one string, then writes it out in a single file operation.
// PcDumpLegality gets the text from LegalityDocument, which writes the header and experience
// tables, calls Species for each number from 1 to 411, and leaves the rest, including the closing
// brace, to WorldData. The helpers append fragments without checking the nesting, so commas,
// brackets and the order of calls have to match by hand. Wild relies on the save block pointer
// that WorldData puts in place.
enum
{
    LEGAL_SPECIES_LAST = 411,
    LEGAL_GROWTH_RATES = 6,
    LEGAL_TMHM_COUNT = 58,
    LEGAL_TUTOR_COUNT = 18,
    LEGAL_FIRST_TM_ITEM = 289,
    LEGAL_MAP_NAME_SIZE = 32,
};

static void Num(std::string *out, unsigned long value)
{
    out->append(std::to_string(value));
}

// One game character as JSON text; false for a code without a mapping.
static bool CharText(u8 c, std::string *out)
{
    // The ranges rely on the game's letter and digit codes being contiguous: CHAR_A + 2 becomes C.
    if (c >= CHAR_A && c <= CHAR_Z)
        out->push_back((char)('A' + (c - CHAR_A)));
    else if (c >= CHAR_a && c <= CHAR_z)
        out->push_back((char)('a' + (c - CHAR_a)));
    else if (c >= CHAR_0 && c <= CHAR_0 + 9)
        out->push_back((char)('0' + (c - CHAR_0)));
    else
    {
        switch (c)
        {
        case CHAR_SPACE: out->push_back(' '); break;
        case CHAR_EXCL_MARK: out->push_back('!'); break;
        case CHAR_QUESTION_MARK: out->push_back('?'); break;
        case CHAR_PERIOD: out->push_back('.'); break;
        case CHAR_HYPHEN: out->push_back('-'); break;
        // Left and right quotes both become the straight one, which needs a backslash inside a
        // JSON string.
        case CHAR_DBL_QUOTE_LEFT:
        case CHAR_DBL_QUOTE_RIGHT: out->append("\\\""); break;
        case CHAR_SGL_QUOTE_LEFT:
        case CHAR_SGL_QUOTE_RIGHT: out->push_back('\''); break;
        case CHAR_COMMA: out->push_back(','); break;
        case CHAR_SLASH: out->push_back('/'); break;
        case CHAR_COLON: out->push_back(':'); break;
        // Signs outside ASCII are written as JSON escapes, so the text does not depend on a file
        // encoding.
        case CHAR_e_ACUTE: out->append("\\u00e9"); break;
        case CHAR_MALE: out->append("\\u2642"); break;
        case CHAR_FEMALE: out->append("\\u2640"); break;
        default: return false;
        }
    }
    return true;
}

// Stops at EOS or after size characters, so a name that fills its whole array needs no terminator.
// Null text gives an empty string, and codes that CharText cannot map are left out without a
// trace.
void Name(std::string *out, const u8 *text, size_t size)
{
    out->push_back('"');
    for (size_t i = 0; text != nullptr && i < size && text[i] != EOS; i++)
        CharText(text[i], out);
    out->push_back('"');
}

// Writes one member with a list of numbers, also used for species numbers. An empty list gives
// just the brackets and never reads the pointer. The comma after the member is the caller's task.
static void Moves(std::string *out, const char *key, const u16 *moves, size_t count)
{
    out->append("\"").append(key).append("\":[");
    for (size_t i = 0; i < count; i++)
    {
        if (i > 0)
            out->push_back(',');
        Num(out, moves[i]);
    }
    out->push_back(']');
}

static void Species(std::string *out, u16 species)
{
    const SpeciesInfo &info = gSpeciesInfo[species];
    out->append("{\"base\":[");
    const u8 base[6] = {info.baseHP, info.baseAttack, info.baseDefense, info.baseSpeed, info.baseSpAttack,
                        info.baseSpDefense};
    for (int i = 0; i < 6; i++)
    {
        if (i > 0)
            out->push_back(',');
        Num(out, base[i]);
    }
    out->append("],\"growth\":");
    Num(out, info.growthRate);
    out->append(",\"abilities\":[");
    Num(out, info.abilities[0]);
    out->push_back(',');
    Num(out, info.abilities[1]);
    out->append("],\"gender\":");
    Num(out, info.genderRatio);

    out->append(",\"levelup\":[");
    // The list ends at its count or at an entry of 0xFFFF, whichever comes first.
    Learnset learnset = GetLevelUpLearnset(species);
    for (u32 i = 0; i < learnset.count; i++)
    {
        u16 entry = GetLearnsetEntry(learnset, i);
        if (entry == 0xFFFF)
            break;
        if (i > 0)
            out->push_back(',');
        out->push_back('[');
        // An entry packs the move into the low 9 bits and the level into the 7 above. 0x0E21 gives
        // move 0x21 = 33 and level 7, written as [33,7].
        Num(out, entry & 0x1FF);
        out->push_back(',');
        Num(out, entry >> 9);
        out->push_back(']');
    }
    out->append("],");

    // The buffer is reused for machines, tutors and evolutions, with n reset each time. It is
    // sized for the longest of the move lists, so a raised tutor count or longer evolution row
    // must still fit in 58 entries.
    u16 moves[LEGAL_TMHM_COUNT];
    size_t n = 0;
    // Machine numbers count from 0 and their items follow one another from 289, so number 3 is
    // looked up as item 292.
    for (u8 tm = 0; tm < LEGAL_TMHM_COUNT; tm++)
        if (PcSpeciesCanLearnTMHM(species, tm))
            moves[n++] = ItemIdToBattleMoveId((u16)(LEGAL_FIRST_TM_ITEM + tm));
    Moves(out, "tmhm", moves, n);
    out->push_back(',');
    n = 0;
    for (u8 tutor = 0; tutor < LEGAL_TUTOR_COUNT; tutor++)
        if (PcSpeciesCanLearnTutor(species, tutor))
            moves[n++] = PcTutorMove(tutor);
    Moves(out, "tutor", moves, n);
    out->push_back(',');

    // The egg table is one flat list: a marker of offset plus species, then that species' moves,
    // then the next marker. A species without a marker gets an empty list.
    std::vector<u16> egg;
    for (u32 i = 0; i < EGG_MOVES_COUNT && gEggMoves[i] != 0xFFFF; i++)
    {
        if (gEggMoves[i] != EGG_MOVES_SPECIES_OFFSET + species)
            continue;
        // Any value from the offset upward ends the moves, which covers both the next marker and
        // the closing 0xFFFF.
        for (u32 j = i + 1; j < EGG_MOVES_COUNT && gEggMoves[j] < EGG_MOVES_SPECIES_OFFSET; j++)
            egg.push_back(gEggMoves[j]);
        break;
    }
    Moves(out, "egg", egg.data(), egg.size());
    out->push_back(',');

    n = 0;
    // Unused slots have method 0 and are skipped. A target reachable by two methods is listed
    // twice.
    for (const Evolution &evo : gEvolutionTable[species])
        if (evo.method != 0)
            moves[n++] = evo.targetSpecies;
    Moves(out, "evolves_to", moves, n);
    out->push_back('}');
}

static void Wild(std::string *out)
{
    out->append("\n\"wild\":[");
    // A map group of 0xFF closes the table, and the capacity bounds the loop if that mark is
    // absent.
    for (u32 i = 0; i < WILD_HEADERS_CAPACITY && gWildCritterHeaders[i].mapGroup != 0xFF; i++)
    {
        const WildCritterHeader &header = gWildCritterHeaders[i];
        if (i > 0)
            out->push_back(',');
        out->append("\n{\"map\":[");
        Num(out, header.mapGroup);
        out->push_back(',');
        Num(out, header.mapNum);
        out->append("],\"name\":");
        u8 name[LEGAL_MAP_NAME_SIZE];
        // Filling with EOS makes the name empty when no map header is found, and the last byte is
        // set again afterwards so the text always ends inside the buffer.
        memset(name, EOS, sizeof(name));
        const MapHeader *map = Overworld_GetMapHeaderByGroupAndId(header.mapGroup, header.mapNum);
        if (map != nullptr)
            GetMapName(name, map->regionMapSectionId, 0);
        name[sizeof(name) - 1] = EOS;
        Name(out, name, sizeof(name));
        out->append(",\"land\":[");
        // The header's land reference is turned into a pointer here. When no slots result, the map
        // still appears, with an empty land list.
        const WildCritterInfo *info =
            (const WildCritterInfo *)PcPtrAtChecked(header.landCrittersInfo, sizeof(WildCritterInfo));
        const WildCritter *slots = WildCritterSlots(info, LAND_WILD_COUNT);
        for (u32 s = 0; slots != nullptr && s < LAND_WILD_COUNT; s++)
        {
            if (s > 0)
                out->push_back(',');
            out->push_back('[');
            Num(out, slots[s].species);
            out->push_back(',');
            Num(out, slots[s].minLevel);
            out->push_back(',');
            Num(out, slots[s].maxLevel);
            out->push_back(']');
        }
        out->append("]}");
    }
    out->append("],");
}

// The members after the species: wild encounters, names, type names, items
// and types. The map-name lookup reads the first save block, so a zeroed
// stand-by record takes its place when the game has not set one up.
static void WorldData(std::string *out)
{
    static SaveBlock1 sStandBy;
    SaveBlock1 *saved = gSaveBlock1Ptr;
    if (gSaveBlock1Ptr == nullptr)
    {
        memset(&sStandBy, 0, sizeof(sStandBy));
        gSaveBlock1Ptr = &sStandBy;
    }
    Wild(out);
    // Put back right after the only step that needs it, so the rest of the game still sees a null
    // pointer if no save block was set up.
    gSaveBlock1Ptr = saved;

    out->append("\n\"names\":{");
    for (u16 s = 1; s <= LEGAL_SPECIES_LAST; s++)
    {
        if (s > 1)
            out->push_back(',');
        // JSON object keys must be strings, so the species number is quoted.
        out->push_back('"');
        Num(out, s);
        out->append("\":");
        Name(out, gSpeciesNames[s], sizeof(gSpeciesNames[s]));
    }
    out->append("},\n\"type_names\":[");
    // Type names form a plain array, so a type's number is its position, as with the items below.
    for (int t = 0; t < NUM_TYPE_NAMES; t++)
    {
        if (t > 0)
            out->push_back(',');
        Name(out, gTypeNames[t], sizeof(gTypeNames[t]));
    }
    out->append("],\n\"items\":[");
    for (u16 item = 0; item < ITEMS_COUNT; item++)
    {
        if (item > 0)
            out->push_back(',');
        out->push_back('[');
        Num(out, ItemId_GetPocket(item));
        out->push_back(',');
        Num(out, ItemId_GetImportance(item));
        out->push_back(',');
        Num(out, ItemId_GetPrice(item));
        out->push_back(',');
        // Each item is a row of pocket, importance, price, mail flag and name, in that fixed order
        // without keys.
        Num(out, ItemIsMail(item) ? 1 : 0);
        out->push_back(',');
        const u8 *name = ItemId_GetName(item);
        // A null name gets length 0 and comes out as an empty string, keeping the row at five
        // values.
        Name(out, name, name != nullptr ? ITEM_NAME_LENGTH : 0);
        out->push_back(']');
    }
    out->append("],\n\"types\":{");
    for (u16 s = 1; s <= LEGAL_SPECIES_LAST; s++)
    {
        if (s > 1)
            out->push_back(',');
        out->push_back('"');
        Num(out, s);
        out->append("\":[");
        Num(out, gSpeciesInfo[s].types[0]);
        out->push_back(',');
        Num(out, gSpeciesInfo[s].types[1]);
        out->push_back(']');
    }
    out->push_back('}');
}

std::string LegalityDocument(void)
{
    std::string out;
    // These counts are literals, not derived from the constants: 412 is LEGAL_SPECIES_LAST plus
    // one for the unused number 0. A change to the tables needs a change here too.
    out.append("{\"game\":\"").append(gEdition.id).append("\",\"region\":\"varda\",\"num_species\":412,");
    out.append("\"moves_count\":355,\"items_count\":375,\"old_glyphet\":[252,276],\"max_level\":100,\n");
    out.append("\"exp\":[");
    for (int g = 0; g < LEGAL_GROWTH_RATES; g++)
    {
        if (g > 0)
            out.push_back(',');
        out.push_back('[');
        // Starts at level 0 and includes MAX_LEVEL, so a level is directly the index into its row.
        for (int level = 0; level <= MAX_LEVEL; level++)
        {
            if (level > 0)
                out.push_back(',');
            Num(&out, gExperienceTables[g][level]);
        }
        out.push_back(']');
    }
    out.append("],\n\"species\":{\n");
    for (u16 s = 1; s <= LEGAL_SPECIES_LAST; s++)
    {
        if (s > 1)
            out.append(",\n");
        out.push_back('"');
        Num(&out, s);
        out.append("\":");
        Species(&out, s);
    }
    out.append("\n},");
    WorldData(&out);
    // WorldData has already closed the outer object, so only the line end is added.
    out.append("}\n");
    return out;
}

// Returns 0 on success and 1 on failure, in the manner of a process exit code.
int PcDumpLegality(const char *path)
{
    std::string document = LegalityDocument();
    if (path == nullptr || path[0] == '\0' || !PcWriteFileAtomic(path, document.data(), document.size()))
    {
        fprintf(stderr, "The legality export could not be written to %s: %s.\n", path != nullptr ? path : "",
                strerror(errno));
        return 1;
    }
    return 0;
}
